/*
 * Lists the rows of an import table in a modal grid where the user ticks the cards wanted. The
 * ticks are written to the `importar` field of the table itself and are the dialog's only result,
 * as `run` returns nothing. Importar closes with the ticks in place, while Fechar clears them
 * first.
 */
#include "transfer/ui/CardImportList.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kImportar = QStringLiteral("importar");

} // namespace

CardImportList::CardImportList(ITable& impcartao, QWidget* parent) : QDialog(parent), m_imp(impcartao)
{
    setObjectName(QStringLiteral("cartaoimp"));
    setWindowTitle(QStringLiteral("Importar os cartões do sistema ZPR - versão DOS - cartão1"));
    setModal(true);

    std::vector<ColumnSpec> cols{ColumnSpec::of(QStringLiteral("Importar"), kImportar)};
    const std::pair<const char*, const char*> shown[] = {{"Nr Processo", "nr"},    {"Junta", "junta"},
                                                         {"Empresa", "empresa"},   {"Empregado", "empregado"},
                                                         {"Dtinicio", "dtinicio"}, {"Dtfinal", "dtfinal"}};
    // Only the tick column, added above, can be edited; these cells are read-only and take no
    // focus.
    for (const auto& [title, field] : shown)
        cols.push_back(ColumnSpec::of(QString::fromUtf8(title), QString::fromLatin1(field)).readOnlyCell().notFocusable());
    m_model = new DbTableModel(m_imp, std::move(cols), this);
    m_model->setRowBackground([](const ITable&) { return QColor(); });
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grdImpCartao"));
    m_grid->setTableModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(false);

    auto* importar = new QPushButton(QStringLiteral("&Importar"), this);
    importar->setObjectName(QStringLiteral("btn_Importar"));
    // With autoDefault off on both buttons, Enter keeps meaning Importar even when Fechar has the
    // focus.
    importar->setAutoDefault(false);
    importar->setDefault(true);
    connect(importar, &QPushButton::clicked, this, &QDialog::accept);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, [this] {
        // The ticks go before the dialog closes, because `run` drops the result code and a caller
        // could not tell the two buttons apart.
        clearTicks();
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(importar);
    row->addWidget(fechar);
    layout->addLayout(row);

    // The columns share the width: the texts as wide as the screen lets them, the dates as
    // their text.
    const QFontMetrics fm = m_grid->fontMetrics();
    m_grid->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Importar")) + 24);
    const int date = fm.horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    m_grid->setColumnWidth(5, date);
    m_grid->setColumnWidth(6, date);
    // What remains after the tick column, the two dates and 80 pixels of margin is shared 2:2:3:3.
    // With 1000 left the texts get 200, 200, 300 and 300; with 300 left the first would get 60 and
    // is held at its minimum of 80.
    const int usable = WindowPlacement::usableSize(this).width() - 80 - m_grid->columnWidth(0) - 2 * date;
    m_grid->setColumnWidth(1, std::max(80, usable * 2 / 10));
    m_grid->setColumnWidth(2, std::max(60, usable * 2 / 10));
    m_grid->setColumnWidth(3, std::max(80, usable * 3 / 10));
    m_grid->setColumnWidth(4, std::max(80, usable * 3 / 10));
    m_grid->setFocus();
}

// Goes over every row the cursor reaches but writes only the ticked ones, so the others are not
// touched.
void CardImportList::clearTicks()
{
    const int field = m_imp.requireField(kImportar);
    auto c = m_imp.cursor();
    for (c->top(); !c->eof(); c->skip(1))
        if (c->logical(kImportar))
            c->set(field, false);
}

void CardImportList::run(ITable& impcartao, QWidget* parent)
{
    CardImportList list(impcartao, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    // Blocks until the dialog is closed; the list lives on the stack and is gone on return.
    list.exec();
}
