/*
 * Lets the user pick a company and a clock layout, then runs the import on them. The grids, the
 * boxes below them and LEPONTO all work on the same two session tables, so choosing means moving a
 * table's current row and nothing is passed along. Each move refreshes the boxes, and confirming
 * opens the transfer window from inside LEPONTO, which prepares the tables before it and closes
 * them after.
 */
#include "clock/ui/ClockImportWindow.h"

#include "app/Session.h"
#include "clock/ClockTransfer.h"
#include "clock/ui/ClockTransferWindow.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both the model and the column specs bar editing, since these grids serve only to move the
// current row.
DbGrid* readOnlyGrid(QWidget* parent, DbTableModel* model, const QString& name)
{
    model->setReadOnly(true);
    auto* g = new DbGrid(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setTableModel(model);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

ClockImportWindow::ClockImportWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("pontoelet"));
    setWindowTitle(QStringLiteral("PONTO ELETRÔNICO"));
    setModal(true);
    ITable& pontoele = s.ws.get(QStringLiteral("pontoele"));
    // Order and position are set on the session's own tables before the models are built, so each
    // opening starts on the first row and any earlier position is lost.
    pontoele.setOrder(QStringLiteral("pontoele1"));
    pontoele.top();
    ITable& empresas = s.ws.get(QStringLiteral("empresas"));
    empresas.setOrder(1);
    empresas.top();

    m_companyModel = std::make_unique<DbTableModel>(
        empresas, std::vector<ColumnSpec>{ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("id_empresa")).readOnlyCell(),
                                          ColumnSpec::of(QStringLiteral("Empresa"), QStringLiteral("empresa")).readOnlyCell().withWidth(300)});
    m_layoutModel = std::make_unique<DbTableModel>(
        pontoele, std::vector<ColumnSpec>{
                      ColumnSpec::of(QStringLiteral("Layout do Ponto Eletrônico"), QStringLiteral("relogio")).readOnlyCell()});
    m_companies = readOnlyGrid(this, m_companyModel.get(), QStringLiteral("grid_empresas"));
    m_layouts = readOnlyGrid(this, m_layoutModel.get(), QStringLiteral("grid_layouts"));

    // A disabled box shows the current row's field as confirmation of the choice; it does not
    // follow the table by itself, hence refresh().
    auto disabledBox = [this](ITable& t, const QString& field, const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        auto* b = new BoundField(e, t, field);
        b->setEnabled(false);
        return b;
    };
    m_company = disabledBox(empresas, QStringLiteral("empresa"), QStringLiteral("box_empresa"));
    m_layout = disabledBox(pontoele, QStringLiteral("relogio"), QStringLiteral("box_relogio"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Selecione a empresa"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selecione o layout do ponto eletrônico"), this), 0, 1);
    grid->addWidget(m_companies, 1, 0);
    grid->addWidget(m_layouts, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Empresa Selecionada"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Ponto Eletrônico"), this), 2, 1);
    grid->addWidget(m_company->box(), 3, 0);
    grid->addWidget(m_layout->box(), 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const QString& caption : {QStringLiteral("Confirme a Importação"), QStringLiteral("Fechar")}) {
        auto* b = new QPushButton(caption, this);
        // The caption is part of the object name by which button() finds the widget, so a caption
        // changed here must change in the connect calls too, or they get a null pointer.
        b->setObjectName(QStringLiteral("btn_") + caption);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(button(QStringLiteral("Confirme a Importação")), &QPushButton::clicked, this, [this] { confirm(); });
    connect(button(QStringLiteral("Fechar")), &QPushButton::clicked, this, [this] { accept(); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid, 1);
    lay->addLayout(buttons);

    // Clicks and record changes are both followed, so the boxes keep up with the keyboard as well
    // as the mouse.
    for (DbGrid* g : {m_companies, m_layouts}) {
        connect(g, &DbGrid::cellClicked, this, [this] { refresh(); });
        connect(g, &DbGrid::currentRecnoChanged, this, [this] { refresh(); });
    }
    resize(WindowPlacement::withCaptionRoom(this, QSize(720, 460)));
    // Needed once by hand, as the signals were connected after the tables had been positioned.
    refresh();
    m_companies->setFocus();
}

// Defined here, where DbTableModel is a complete type, as deleting through the unique_ptr members
// requires.
ClockImportWindow::~ClockImportWindow() = default;

QPushButton* ClockImportWindow::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

void ClockImportWindow::refresh()
{
    m_company->refresh();
    m_layout->refresh();
}

void ClockImportWindow::confirm()
{
    // The callback runs only if the import gets as far as the transfer window. exec() blocks until
    // that window closes and `w` is destroyed on return, so LEPONTO closes `CODIN` and `dados`
    // with no window left showing them, and `imp` stays valid throughout.
    LEPONTO(m_s, [this](ClockImport& imp) {
        ClockTransferWindow w(m_s, imp, this);
        w.exec();
    });
    // Done whether the import ran or stopped early, so the grids and boxes show the tables as they
    // now stand.
    m_companies->reload();
    m_layouts->reload();
    refresh();
}

void openPontoelet(Session& s, QWidget* parent)
{
    ClockImportWindow w(s, parent);
    WindowPlacement::placeInside(&w, parent);
    // Modal and on the stack: the call returns once the user closes the window, and the dialog's
    // result is not used.
    w.exec();
}
