/*
 * Runs two linked grids, one of cities and one of the holidays of the current city. The city grid
 * works on the shared `cidade` table; the holiday grid works on a private cursor whose filter
 * compares each row with m_cityId. A move in the city grid reaches followCity(), which renews that
 * id and reads the holidays again. The button steps commit the cell being edited before they
 * change a table, and reload the grid afterwards. The functions at the end open the window, or
 * bring forward the one already open, and run the city pick list.
 */
#include "registries/ui/CidadesWindow.h"

#include "app/Session.h"
#include "lib/ui/ColumnSpec.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/PickList.h"
#include "lib/ui/WindowPlacement.h"
#include "registries/CityRegistry.h"
#include "registries/ui/CityWindows.h"
#include "registries/ui/FeriadoMuniDialog.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
QPushButton* makeButton(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Push buttons inside a QDialog are auto-default, so Enter typed while a grid is in use could
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

void tell(Session& s, const QString& text)
{
    s.ui.message(text, QStringLiteral("Cadastro de Feriados e Cidades"), MsgIcon::Exclamation, MsgButtons::Ok,
                 MsgResult::Ok);
}
} // namespace

CidadesWindow::CidadesWindow(Session& s, QWidget* parent)
    : QDialog(parent), m_s(s), m_cidade(s.ws.get(QStringLiteral("cidade")))
{
    setObjectName(QStringLiteral("cidades"));
    setWindowTitle(QStringLiteral("Cadastro de Feriados e Cidades"));
    // A dialog window of the window that opened it, so that it stays above that one.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    // The city table in id order, the holiday table in city order.
    ITable& feriado = s.ws.get(QStringLiteral("feriado"));
    m_cidade.setOrder(QStringLiteral("idcidade"));
    feriado.setOrder(QStringLiteral("idcidade"));
    m_holidays = feriado.cursor();
    m_holidays->setOrder(QStringLiteral("idcidade"));
    // The filter reads m_cityId through `this` each time it is evaluated, so a change of city
    // needs only a new id and a fresh read, not a new filter. Ids come out of the table as
    // floating-point numbers and are rounded before the comparison: 12.0 matches city 12.
    m_holidays->setFilter([this](const ITable& r) { return std::llround(r.num(QStringLiteral("id_cidade"))) == m_cityId; },
                          QStringLiteral("feriados da cidade"));

    auto sink = [this](const QString& msg) { tell(m_s, msg); };
    m_cityModel = std::make_unique<DbTableModel>(
        m_cidade, std::vector<ColumnSpec>{
                      ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("id_cidade")).readOnlyCell(),
                      ColumnSpec::of(QStringLiteral("Cidade"), QStringLiteral("cidade")).upperCase().withWidth(320),
                      ColumnSpec::of(QStringLiteral("Uf"), QStringLiteral("uf")).upperCase()});
    m_cityModel->setErrorSink(sink);
    m_holidayModel = std::make_unique<DbTableModel>(
        *m_holidays, std::vector<ColumnSpec>{
                         ColumnSpec::of(QStringLiteral("Data"), QStringLiteral("data")).withPicture(QStringLiteral("99/99/9999")),
                         ColumnSpec::of(QStringLiteral("Descricao"), QStringLiteral("descricao")).upperCase().withWidth(320)});
    m_holidayModel->setErrorSink(sink);

    m_cityGrid = new DbGrid;
    m_cityGrid->setObjectName(QStringLiteral("grid_cidades"));
    m_holidayGrid = new DbGrid;
    m_holidayGrid->setObjectName(QStringLiteral("grid_feriados"));
    // A table at its end has no current row, so it goes to the first city; otherwise the window
    // opens on the row where the table already stood.
    if (m_cidade.eof())
        m_cidade.top();
    m_cityGrid->setTableModel(m_cityModel.get());
    m_holidayGrid->setTableModel(m_holidayModel.get());
    m_cityGrid->horizontalHeader()->setStretchLastSection(true);
    m_holidayGrid->horizontalHeader()->setStretchLastSection(true);
    // Connected after both grids have their models, because followCity() reloads the holiday grid.
    // The first call is made by hand at the end of the constructor.
    connect(m_cityGrid, &DbGrid::currentRecnoChanged, this, [this] { followCity(); });

    auto* incluirCid = makeButton(QStringLiteral("Incluir"), QStringLiteral("btn_Incluir_cidades"));
    auto* apagarCid = makeButton(QStringLiteral("Apagar"), QStringLiteral("btn_Apagar_cidades"));
    auto* incluirFer = makeButton(QStringLiteral("Incluir"), QStringLiteral("btn_Incluir_feriados"));
    auto* apagarFer = makeButton(QStringLiteral("Apagar"), QStringLiteral("btn_Apagar_feriados"));
    auto* municipais = makeButton(QStringLiteral("Feriados Municipais."), QStringLiteral("btn_Feriados Municipais."));
    auto* fechar = makeButton(QStringLiteral("Fechar"), QStringLiteral("btn_Fechar"));
    // Wraps a member function into a slot that turns a TableError into a message, since an
    // exception must not escape into Qt's event loop. The inner lambda copies `step`, because
    // guard() has long returned when the button is clicked.
    auto guard = [this](auto step) {
        return [this, step] {
            try {
                (this->*step)();
            } catch (const TableError& e) {
                tell(m_s, e.message());
            }
        };
    };
    connect(incluirCid, &QPushButton::clicked, this, guard(&CidadesWindow::incluirCidade));
    connect(apagarCid, &QPushButton::clicked, this, guard(&CidadesWindow::apagarCidade));
    connect(incluirFer, &QPushButton::clicked, this, guard(&CidadesWindow::incluirFeriado));
    connect(apagarFer, &QPushButton::clicked, this, guard(&CidadesWindow::apagarFeriado));
    connect(municipais, &QPushButton::clicked, this, guard(&CidadesWindow::feriadosMunicipais));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("Cidades")), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("Feriados")), 0, 1);
    grids->addWidget(m_cityGrid, 1, 0);
    grids->addWidget(m_holidayGrid, 1, 1);
    auto* cityButtons = new QHBoxLayout;
    cityButtons->addWidget(incluirCid);
    cityButtons->addWidget(apagarCid);
    cityButtons->addStretch();
    auto* holidayButtons = new QHBoxLayout;
    holidayButtons->addWidget(incluirFer);
    holidayButtons->addWidget(apagarFer);
    holidayButtons->addWidget(municipais);
    holidayButtons->addStretch();
    grids->addLayout(cityButtons, 2, 0);
    grids->addLayout(holidayButtons, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(fechar);
    // The labels, grids and buttons were created without a parent; they become children of the
    // window, and are deleted with it, once their layouts are attached to this one.
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grids);
    lay->addLayout(bottom);
    resize(1000, 480);

    followCity();
    m_cityGrid->setFocus();
}

// Defined here because the unique_ptr members need ITable and DbTableModel as complete types.
// Members are destroyed in reverse order of declaration, so the holiday model goes before the
// cursor it reads.
CidadesWindow::~CidadesWindow() = default;

// Takes the id from the current row of the shared table, not from the grid. At the end of the
// table or on a deleted row the id becomes -1 and not 0, because 0 is the id that incluirFeriado()
// gives to holidays without a city.
void CidadesWindow::followCity()
{
    m_cityId = (m_cidade.eof() || m_cidade.isDeleted()) ? -1
                                                         : static_cast<int>(std::llround(m_cidade.num(QStringLiteral("id_cidade"))));
    // The cursor may still stand on a holiday of the previous city, so it starts again from the
    // top under the new id before the grid reads it.
    m_holidays->top();
    m_holidayGrid->reload();
}

void CidadesWindow::incluirCidade()
{
    if (!m_cityGrid->commitCurrent())
        return;
    appendCity(m_s);
    m_cityGrid->reload();
    followCity();
    m_cityGrid->setFocus();
    // The row is looked up by record number only after the reload, when the model knows the new
    // record. Column 1 is the city name; column 0, the id, is read-only.
    m_cityGrid->moveToCell(m_cityModel->rowOfRecno(m_cidade.recno()), 1);
}

void CidadesWindow::apagarCidade()
{
    if (!m_cityGrid->commitCurrent())
        return;
    // The step back moves the table off the record just deleted. With any other result the row is
    // still there and the position stays.
    if (deleteCity(m_s) == CityDeletion::Deleted)
        m_cidade.skip(-1);
    m_cityGrid->reload();
    followCity();
    m_cityGrid->setFocus();
}

void CidadesWindow::incluirFeriado()
{
    if (!m_holidayGrid->commitCurrent())
        return;
    // Without a highlighted city m_cityId is -1, and the holiday is added under id 0 as a national
    // one.
    appendHoliday(*m_holidays, m_cityId < 0 ? 0 : m_cityId);
    m_holidayGrid->reload();
    m_holidayGrid->setFocus();
}

void CidadesWindow::apagarFeriado()
{
    if (!m_holidayGrid->commitCurrent())
        return;
    if (deleteHoliday(m_s, *m_holidays))
        m_holidays->skip(-1);
    m_holidayGrid->reload();
    m_holidayGrid->setFocus();
}

void CidadesWindow::feriadosMunicipais()
{
    if (!m_cityGrid->commitCurrent() || !m_holidayGrid->commitCurrent())
        return;
    if (m_cityId < 0) {
        // Without a highlighted city the holidays would land on the national holidays.
        tell(m_s, QStringLiteral("Escolha na lista a cidade dos feriados municipais."));
        return;
    }
    FeriadoMuniDialog d(m_s, m_cityId, m_cidade.trimmed(QStringLiteral("cidade")), this);
    d.exec();
    // The dialog can change the holidays of this city, so the cursor returns to the top and the
    // grid is read again. The city is the same, so m_cityId needs no update.
    m_holidays->top();
    m_holidayGrid->reload();
    m_holidayGrid->setFocus();
}

CidadesWindow* openCidades(Session& s, QWidget* parent)
{
    // Open already: that window comes forward.
    if (auto* open = qobject_cast<CidadesWindow*>(WindowPlacement::openWindow(parent, QStringLiteral("cidades")))) {
        WindowPlacement::bringForward(open);
        return open;
    }
    auto* w = new CidadesWindow(s, parent);
    // The window deletes itself when closed, so the returned pointer is good only until then.
    w->setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::fitToScreen(w);
    WindowPlacement::bringForward(w);
    return w;
}

PickSpec listacidadesSpec()
{
    PickSpec p;
    p.name = QStringLiteral("listacidades");
    p.caption = QStringLiteral("CIDADES");
    p.alias = QStringLiteral("cidade");
    p.columns = {ColumnSpec::of(QStringLiteral("Código"), QStringLiteral("id_cidade")),
                 ColumnSpec::of(QStringLiteral("cidade"), QStringLiteral("cidade")),
                 ColumnSpec::of(QStringLiteral("UF"), QStringLiteral("uf"))};
    p.note = QStringLiteral("Obs.: Não faça o cadastramento da cidade com a tela do cartão aberta. Feche o cartão e depois cadastre.");
    return p;
}

void listacidades(Session& s, QWidget* parent)
{
    PickList::run(s, listacidadesSpec(), parent);
}
