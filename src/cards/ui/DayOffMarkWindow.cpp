/*
 * Edits the "folga" mark of the day rows directly in the workspace's `dados` table, through a grid
 * whose other columns are read-only. The columns, painting, layout and go-to-day button come from
 * daytoolgrid; the window supplies the table, the remembered date and the closing steps. The table
 * is put on its first row on opening and again when "FECHAR" closes the window.
 */
#include "cards/ui/DayOffMarkWindow.h"

#include "app/Session.h"
#include "cards/ui/DayToolGrid.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"

#include <QEvent>
#include <QPushButton>

using namespace daytoolgrid;

DayOffMarkWindow::DayOffMarkWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("folgamarcar"));
    setWindowTitle(QStringLiteral("MARCAR AS FOLGAS "));
    setModal(true);

    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    dados.top();
    std::vector<ColumnSpec> cols;
    cols.push_back(dayColumn(this, false));
    cols.push_back(dayOffColumn(m_s, dados));
    cols.push_back(shownColumn(QStringLiteral("Trabalho"), QStringLiteral("trabalho")));
    for (int n = 1; n <= 3; ++n) {
        cols.push_back(shownColumn(QStringLiteral("E%1").arg(n), QStringLiteral("ent%1").arg(n), QStringLiteral("99:99")));
        cols.push_back(shownColumn(QStringLiteral("S%1").arg(n), QStringLiteral("saida%1").arg(n), QStringLiteral("99:99")));
    }
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdFolgas"));
    m_model = new DbTableModel(dados, std::move(cols), this);
    paintSundaysGrey(m_s, m_model);
    m_grid->setTableModel(m_model);

    // The go-to-day handler keeps a reference to m_dirpara, which is why the date is a member and
    // not a local.
    QPushButton* fechar = frameMarkWindow(m_s, this, dados, m_grid, m_dirpara, QStringLiteral("Marque as folgas digitando S ou N"));
    connect(fechar, &QPushButton::clicked, this, [this, &dados] {
        // A cell that refuses its text keeps the window open, and nothing below runs.
        if (!m_grid->commitCurrent())
            return;
        dados.flush();
        dados.top();
        accept();
    });
}

bool DayOffMarkWindow::event(QEvent* e)
{
    // The colours are worked out again each time it is activated (the row stays where "Ir para
    // o dia..." put it).
    if (e->type() == QEvent::WindowActivate)
        m_grid->repaintCells();
    return QDialog::event(e);
}
