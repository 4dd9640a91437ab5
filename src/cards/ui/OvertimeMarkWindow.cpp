/*
 * Shows the day rows of `dados` in a modal grid where the daily and weekly limits are typed
 * directly, each cell passing through overtimelimits::acceptLimitCell when it is left. The
 * constructor starts at the first row, builds the columns and lets frameMarkWindow lay out the
 * window and supply the closing button.
 */
#include "cards/ui/OvertimeMarkWindow.h"

#include "app/Session.h"
#include "cards/OvertimeLimits.h"
#include "cards/ui/DayToolGrid.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"

#include <QEvent>
#include <QPushButton>

using namespace daytoolgrid;

OvertimeMarkWindow::OvertimeMarkWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("excedemarcar"));
    setWindowTitle(QStringLiteral("Marcar os Excedentes Diários e Semanais"));
    setModal(true);

    ITable& dados = m_s.ws.get(QStringLiteral("dados"));
    dados.top();
    // Makes both limit columns alike: time mask, record lock and the same check on leaving.
    // `field` is captured by value because the check runs long after this helper has returned.
    auto limit = [this, &dados](const QString& title, const QString& field) {
        return ColumnSpec::of(title, field)
            .withPicture(QStringLiteral("99:99"))
            .withLock(LockPolicy::RecordLock)
            .withLeave([this, &dados, field](QString& text) {
                // The record number is read when the cell is left, so it is that of the row the
                // table stands on then, not of the row current at construction.
                return overtimelimits::acceptLimitCell(m_s, dados, dados.recno(), field, text);
            });
    };
    std::vector<ColumnSpec> cols;
    cols.push_back(dayColumn(this, true));
    cols.push_back(dayOffColumn(m_s, dados));
    cols.push_back(shownColumn(QStringLiteral("Trabalho"), QStringLiteral("trabalho")));
    cols.push_back(limit(QStringLiteral("Exc. Diário"), QStringLiteral("excdia")));
    cols.push_back(limit(QStringLiteral("Exc.Semanal"), QStringLiteral("excsem")));
    cols.push_back(shownColumn(QStringLiteral("Ent 1"), QStringLiteral("ent1"), QStringLiteral("99:99")));
    cols.push_back(shownColumn(QStringLiteral("Saída 1"), QStringLiteral("saida1"), QStringLiteral("99:99")));
    cols.push_back(shownColumn(QStringLiteral("Ent. 2"), QStringLiteral("ent2"), QStringLiteral("99:99")));
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdExcedentes"));
    m_model = new DbTableModel(dados, std::move(cols), this);
    paintSundaysGrey(m_s, m_model);
    m_grid->setTableModel(m_model);

    QPushButton* fechar = frameMarkWindow(m_s, this, dados, m_grid, m_dirpara,
        QStringLiteral("Para as folgas marcar com S ou N - Digite os valores diretamente nos excedentes."));
    // The window closes only once the open cell has been committed; a refused value keeps it open.
    connect(fechar, &QPushButton::clicked, this, [this] {
        if (m_grid->commitCurrent())
            accept();
    });
}

// Redraws the cells each time the window becomes active, for instance on return from a message
// box, then leaves the event to QDialog.
bool OvertimeMarkWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        m_grid->repaintCells();
    return QDialog::event(e);
}
