/*
 * Offers the rows of `cartao` in a modal grid and hands back the record number of the one picked.
 * The grid reads the live table, so sorting changes the order of `cartao` itself and the grid is
 * then reloaded. Whichever way the dialog ends, control passes through done(), which notes the
 * record first and puts the order back afterwards. The caller then reads the answer, which lives
 * on in the dialog object after exec() has returned.
 */
#include "cards/ui/CardSearchList.h"

#include "app/Session.h"
#include "cards/ui/ToolButton.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

CardSearchList::CardSearchList(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("cartaobusca"));
    setWindowTitle(QStringLiteral("Busca Cartão"));
    setModal(true);

    ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    std::vector<ColumnSpec> cols{
        ColumnSpec::of(QStringLiteral("Protocolo"), QStringLiteral("protocolo")),
        ColumnSpec::of(QStringLiteral("Nr"), QStringLiteral("nr")),
        ColumnSpec::of(QStringLiteral("Junta"), QStringLiteral("junta")),
        ColumnSpec::of(QStringLiteral("Empresa"), QStringLiteral("empresa")),
        ColumnSpec::of(QStringLiteral("Empregado"), QStringLiteral("empregado")),
    };
    for (ColumnSpec& c : cols)
        c.readOnly = true;
    m_model = new DbTableModel(cartao, std::move(cols), this);
    m_model->setReadOnly(true);
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdCartoes"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setTableModel(m_model);
    connect(m_grid, &DbGrid::cellDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Listar por"), this));
    const std::pair<const char*, const char*> orders[] = {
        {"Protocolo", "protocolo"}, {"Número/Junta", "processo"}, {"Empresa", "empresa"}, {"Empregado", "empregado"}};
    for (const auto& [caption, tag] : orders) {
        auto* b = toolButton(QString::fromUtf8(caption), this);
        // Each button keeps its own copy of the tag, since the loop variables are gone by the time
        // it is clicked.
        const QString t = QString::fromLatin1(tag);
        connect(b, &QPushButton::clicked, this, [this, t] { sortBy(t); });
        row->addWidget(b);
    }
    row->addStretch(1);
    auto* fechar = toolButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(fechar);
    layout->addLayout(row);

    // As wide as the screen allows (up to 1000 pixels), the columns sharing that width so
    // that every one of them is in sight: the protocol as wide as its title, the lawsuit
    // number (room for a whole court number) and the court a fifth each, the company and the
    // employee the rest.
    resize(std::min(1000, WindowPlacement::usableSize(this).width()), 480);
    const QFontMetrics fm = m_grid->fontMetrics();
    const int protocolo = fm.horizontalAdvance(QStringLiteral("Protocolo")) + 24;
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    // width() already reflects the resize above. Frame and scroll bar are taken off even when no
    // bar shows, so that a long list does not push the last column out of sight.
    const int rest = std::max(0, width() - margins - 2 * m_grid->frameWidth() - bar - protocolo);
    // With a rest of 800 a fifth is 160. If the sample number needs 190, this column gets 190, the
    // court 160, and company and employee 225 each.
    const int nr = std::max(rest / 5, fm.horizontalAdvance(QStringLiteral("0000000-00.0000.0.00.0000")) + 16);
    const int junta = std::max(rest / 5, fm.horizontalAdvance(QStringLiteral("Junta")) + 24);
    const int empresa = std::max((rest - nr - junta) / 2, fm.horizontalAdvance(QStringLiteral("Empresa")) + 24);
    m_grid->setColumnWidth(0, protocolo);
    m_grid->setColumnWidth(1, nr);
    m_grid->setColumnWidth(2, junta);
    m_grid->setColumnWidth(3, empresa);
    // Not below zero: on a narrow screen the minimum widths before it may already use up the rest.
    m_grid->setColumnWidth(4, std::max(0, rest - nr - junta - empresa));
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void CardSearchList::sortBy(const QString& tag)
{
    ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    cartao.setOrder(tag);
    m_grid->reload();
    m_grid->setFocus();
}

// Accept, reject and Escape all end here, so leaving with Escape also yields the highlighted card;
// run() does not look at the dialog's result code.
void CardSearchList::done(int r)
{
    ITable& cartao = m_s.ws.get(QStringLiteral("cartao"));
    m_result = m_model->rowCount() > 0 ? m_grid->currentRecno() : 0;
    // Rows exist but the grid names none: the table's own position is used, unless it stands past
    // the end.
    if (m_result == 0 && m_model->rowCount() > 0 && !cartao.eof())
        m_result = cartao.recno();
    // Must follow the reading of the record above, because changing the order could affect where
    // the table stands.
    cartao.setOrder(QStringLiteral("protocolo"));
    QDialog::done(r);
}

int CardSearchList::run(Session& s, QWidget* parent)
{
    CardSearchList list(s, parent);
    list.exec();
    return list.chosenRecno();
}
