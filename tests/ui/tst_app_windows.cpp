// Every window of the program on a 1024x768 screen, as on many office machines: its size hint
// and minimum size fit the screen with the window manager's frame, it opens with its whole
// frame on the screen and nothing cut off, it is owned by the main window (so it stays above
// it), a registry chosen again brings its open window forward, the card window opens inside
// the main window's area below the menu bar, captions have room, the card list shows every
// column, disabled boxes keep readable text, and the footer boxes show what the card holds.
#include "../core/tst_cards_fixture.h"
#include "tst_card_ui_support.h"

#include "app/ui/AboutWindow.h"
#include "app/ui/Calculadora.h"
#include "app/ui/Calendario.h"
#include "app/ui/DeskTools.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainMenu.h"
#include "app/ui/MainWindow.h"
#include "cards/ui/CardEditWindow.h"
#include "cards/ui/CardSearchList.h"
#include "cards/ui/CardWindow.h"
#include "cards/ui/CompanyCardControlWindow.h"
#include "clock/ClockTransfer.h"
#include "clock/ui/ClockImportWindow.h"
#include "clock/ui/ClockLayoutWindow.h"
#include "clock/ui/ClockTransferWindow.h"
#include "clock/ui/ManualTransferWindow.h"
#include "lib/ui/Aguarde.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/IrPara.h"
#include "lib/ui/PickList.h"
#include "lib/ui/RegistryWindow.h"
#include "lib/ui/WidgetUi.h"
#include "lib/ui/WindowPlacement.h"
#include "registries/ui/CidadesWindow.h"
#include "registries/ui/FeriadoMuniDialog.h"
#include "registries/ui/RegistryOpeners.h"
#include "registries/ui/RodapeLis.h"
#include "transfer/CardImport.h"
#include "transfer/ui/CardImportList.h"
#include "transfer/ui/MaintenanceWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>

using cardfixture::Folder;
using namespace cardui;

namespace {

const QSize kScreen(1024, 768);
// What a window manager's frame takes: thin borders and a title bar.
const QSize kFrame(8, 30);

// The program's windows over a main window shown maximised on the small screen, with a card,
// its day file and a few registry rows.
struct Desk {
    Desk()
    {
        f.addCardWithDays(1, {{QStringLiteral("empregado"), QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA")},
                              {QStringLiteral("roda1"), QStringLiteral("Reclamante: Maria Aparecida")},
                              {QStringLiteral("roda2"), QStringLiteral("Vara do Trabalho de São José")}});
        main = std::make_unique<MainWindow>(f.s);
        tools = std::make_unique<DeskTools>(f.s, main.get());
        main->dress();
        main->installMenu(*tools);
        main->showMaximized();
        ok = QTest::qWaitForWindowExposed(main.get());
        settle();
    }
    ~Desk()
    {
        tools.reset();
        main.reset();
    }

    Folder f;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<DeskTools> tools;
    bool ok = false;
};

using Maker = std::function<QWidget*(Desk&)>;

// A clock file of two punches read for the desk's card, kept as long as `owner` lives.
ClockImport& clockImport(Desk& d, QObject* owner)
{
    auto* imp = new ClockImport;
    QObject::connect(owner, &QObject::destroyed, [imp] { delete imp; });
    const QString p = d.f.path(QStringLiteral("MOV.TXT"));
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write("00000000000000022120808000\r\n00000000000000022120812001\r\n");
    f.close();
    imp->layout = seedClockLayout();
    imp->file = p;
    imp->read = readClockFile(d.f.s.ws, imp->layout, p);
    return *imp;
}

template <class W>
QWidget* clockWindow(Desk& d, bool manual)
{
    auto* holder = new QObject;
    ClockImport& imp = clockImport(d, holder);
    d.f.cartao().go(1);
    if (manual)
        openManualTransfer(d.f.s, imp);
    QWidget* w;
    if constexpr (std::is_same_v<W, ClockTransferWindow>)
        w = new ClockTransferWindow(d.f.s, imp, d.main.get());
    else
        w = new ManualTransferWindow(d.f.s, d.main.get());
    holder->setParent(w);
    return w;
}

struct Kind {
    const char* name;
    Maker make;
    bool maximised = false;
};

// The windows, each made as the program makes it, over the main window.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"about", [](Desk& d) -> QWidget* { return new AboutWindow(d.f.s, d.main.get()); }},
        {"ajuda", [](Desk& d) -> QWidget* { return new HelpWindow(d.f.s, d.main.get()); }},
        {"calculadora", [](Desk& d) -> QWidget* { return new Calculadora(d.f.s, d.main.get()); }},
        {"calendario", [](Desk& d) -> QWidget* { return new Calendario(d.f.s, d.main.get()); }},
        {"aguarde", [](Desk& d) -> QWidget* { return new Aguarde(d.main.get()); }},
        {"irpara", [](Desk& d) -> QWidget* { return new IrPara(d.f.s, d.main.get(), QDate(2008, 12, 25)); }},
        {"busca", [](Desk& d) -> QWidget* { return new BuscaDialog(d.f.s, d.f.cartao(), d.main.get()); }},
        {"empresas", [](Desk& d) -> QWidget* { return new RegistryWindow(d.f.s, empresasSpec(d.f.s), d.main.get()); }},
        {"reducoes", [](Desk& d) -> QWidget* { return new RegistryWindow(d.f.s, reducoesSpec(d.f.s), d.main.get()); }},
        {"rodapes", [](Desk& d) -> QWidget* { return new RegistryWindow(d.f.s, rodapesSpec(d.f.s), d.main.get()); }},
        {"rodapelis", [](Desk& d) -> QWidget* { return new RodapeLis(d.f.s, d.main.get()); }, true},
        {"cidades", [](Desk& d) -> QWidget* { return new CidadesWindow(d.f.s, d.main.get()); }},
        {"feriadomuni",
         [](Desk& d) -> QWidget* { return new FeriadoMuniDialog(d.f.s, 0, QStringLiteral("FERIADOS NACIONAIS"), d.main.get()); }},
        {"listaempresas", [](Desk& d) -> QWidget* { return new PickList(d.f.s, listaempresasSpec(), d.main.get()); }},
        {"listacidades", [](Desk& d) -> QWidget* { return new PickList(d.f.s, listacidadesSpec(), d.main.get()); }},
        {"reducoestipo", [](Desk& d) -> QWidget* { return new PickList(d.f.s, reducoestipoSpec(d.f.s), d.main.get()); }},
        {"criacartaoemp", [](Desk& d) -> QWidget* { return new CardWindow(d.f.s, d.main.get()); }},
        {"cartaobusca", [](Desk& d) -> QWidget* { return new CardSearchList(d.f.s, d.main.get()); }},
        {"cadascartaoemp",
         [](Desk& d) -> QWidget* {
             d.f.addCompany(1, QStringLiteral("TRANSPORTES E LOGÍSTICA SÃO JOSÉ DOS CAMPOS LTDA"));
             d.f.addEmployeeCard(2, 1, QStringLiteral("JOSÉ CARLOS DE OLIVEIRA"));
             return new CardWindow(d.f.s, d.main.get(), CardWindowLinks::standard(), CardWindowMode::Company);
         },
         true},
        {"cartaoempresa",
         [](Desk& d) -> QWidget* {
             d.f.addCompany(1, QStringLiteral("TRANSPORTES E LOGÍSTICA SÃO JOSÉ DOS CAMPOS LTDA"));
             d.f.addEmployeeCard(2, 1, QStringLiteral("JOSÉ CARLOS DE OLIVEIRA"));
             return new CompanyCardControlWindow(d.f.s, d.main.get());
         }},
        {"pontoele", [](Desk& d) -> QWidget* { return new RegistryWindow(d.f.s, pontoeleSpec(d.f.s), d.main.get()); }},
        {"pontoelet", [](Desk& d) -> QWidget* { return new ClockImportWindow(d.f.s, d.main.get()); }},
        {"lepontoma", [](Desk& d) -> QWidget* { return clockWindow<ClockTransferWindow>(d, false); }},
        {"lepontoemp", [](Desk& d) -> QWidget* { return clockWindow<ManualTransferWindow>(d, true); }},
        {"manutencao", [](Desk& d) -> QWidget* { return new MaintenanceWindow(d.f.s, d.main.get()); }},
        {"cartaeditafol2",
         [](Desk& d) -> QWidget* {
             d.f.cartao().go(1);
             d.f.openDays(1);
             return new CardEditWindow(d.f.s, d.main.get());
         },
         true},
        {"cartaoimp",
         [](Desk& d) -> QWidget* {
             ITable& imp = d.f.s.ws.createCursor(QStringLiteral("IMPCARTAO"), cardImportFields());
             imp.append({{QStringLiteral("protocolo"), 10.0}, {QStringLiteral("empregado"), QStringLiteral("JOÃO")}});
             return new CardImportList(imp, d.main.get());
         },
         true},
    };
    return all;
}

// Shows the window as the program does: maximised, or placed over the main window.
void showAsTheProgram(QWidget* w, const Kind& k, QWidget* main)
{
    if (k.maximised) {
        w->showMaximized();
    } else {
        WindowPlacement::placeInside(w, main);
        w->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(w));
    settle();
}

QString sizeText(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// How far apart two colours are for the eye (1 to 21; text wants 4.5 or more).
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The visible windows named `name` that the main window owns.
int openCount(QWidget* main, const QString& name)
{
    int n = 0;
    for (QWidget* w : main->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly))
        n += w->isWindow() && w->isVisible() ? 1 : 0;
    return n;
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(0, 0), kScreen));
    }

    void mainWindowFitsTheScreen()
    {
        Desk d;
        QVERIFY(d.ok);
        const QSize room = kScreen - kFrame;
        const QSize least = d.main->minimumSize().expandedTo(d.main->minimumSizeHint());
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(), qPrintable(sizeText(least)));
        QVERIFY(QRect(QPoint(0, 0), kScreen).contains(d.main->frameGeometry()));
        // Every entry of the menu bar is in sight.
        QMenuBar* bar = d.main->menuBar();
        for (QAction* a : bar->actions())
            QVERIFY2(bar->rect().contains(bar->actionGeometry(a)), qPrintable(a->text()));
    }

    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(kinds().size()); ++i)
            QTest::newRow(kinds()[size_t(i)].name) << i;
    }
    void everyWindowFitsTheScreen()
    {
        QFETCH(int, which);
        const Kind& k = kinds()[size_t(which)];
        Desk d;
        QVERIFY(d.ok);
        std::unique_ptr<QWidget> w(k.make(d));
        QCOMPARE(w->objectName(), QString::fromLatin1(k.name));
        const QSize room = kScreen - kFrame;
        // What the window asks for, and the least it can take, fit with a frame.
        const QSize hint = w->sizeHint();
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
        QVERIFY2(hint.width() <= room.width() && hint.height() <= room.height(), qPrintable(sizeText(hint)));
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(), qPrintable(sizeText(least)));

        // Shown as the program shows it: the whole frame on the screen, every box and button
        // in sight, and no scroll bar needed.
        showAsTheProgram(w.get(), k, d.main.get());
        const QRect screen(QPoint(0, 0), kScreen);
        QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(sizeText(w->frameGeometry().size())));
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)))
                continue;
            if (c->parentWidget() && qobject_cast<QAbstractItemView*>(c->parentWidget()->parentWidget()))
                continue;   // a cell editor scrolls with its grid
            if (qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
                continue;   // the text part of a spin box is the spin box's
            const QRect inWindow(c->mapTo(w.get(), QPoint(0, 0)), c->size());
            QVERIFY2(w->rect().contains(inWindow), qPrintable(c->objectName() + QLatin1Char(' ') + sizeText(inWindow.size())));
            QVERIFY2(c->visibleRegion().boundingRect() == c->rect(), qPrintable(c->objectName()));
        }
        // A grid shows its own scroll bar inside the window.
        for (DbGrid* g : w->findChildren<DbGrid*>()) {
            const QRect grid(g->mapTo(w.get(), QPoint(0, 0)), g->size());
            QVERIFY2(w->rect().contains(grid), qPrintable(g->objectName()));
        }

        // The window belongs to the main window: a dialog window of it, which the window
        // manager keeps above it.
        QVERIFY(w->windowType() == Qt::Dialog);
        QVERIFY(w->windowHandle());
        QCOMPARE(w->windowHandle()->transientParent(), d.main->windowHandle());

        // The caption has room in the title bar.
        QVERIFY2(w->width() >= WindowPlacement::captionWidth(w.get(), w->windowTitle()),
                 qPrintable(QString::number(w->width())));
        w->close();
    }

    void aMessageBoxHasRoomForItsCaption()
    {
        Desk d;
        QVERIFY(d.ok);
        WidgetUi ui;
        ui.setMainWindow(d.main.get());
        int width = 0;
        int needed = 0;
        QWidget* owner = nullptr;
        WhenShown modal1(QStringLiteral("messagebox"), [&](QWidget* box) {
            width = box->width();
            needed = WindowPlacement::captionWidth(box, box->windowTitle());
            owner = box->windowHandle() ? box->windowHandle()->transientParent() == d.main->windowHandle() ? d.main.get() : nullptr
                                        : nullptr;
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        ui.message(QStringLiteral("Hora superior a 24"), QStringLiteral("Tecle Algo"), MsgIcon::None, MsgButtons::Ok,
                   MsgResult::Ok);
        QVERIFY(needed > 0);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
        QCOMPARE(owner, d.main.get());
    }

    // Choosing a registry (or "Cartão Processos") while its window is open brings that window
    // forward: no second window, and it is the active one again.
    void choosingAnOpenWindowBringsItForward_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("Empresas") << "act_empresas" << "empresas";
        QTest::newRow("Cidades/Feriados") << "act_cidades" << "cidades";
        QTest::newRow("Reduções") << "act_reducoes" << "reducoes";
        QTest::newRow("Cartão Processos") << "act_EDITACARTAO" << "criacartaoemp";
        QTest::newRow("Ajuda") << "act_ajuda" << "ajuda";
    }
    void choosingAnOpenWindowBringsItForward()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        Desk d;
        QVERIFY(d.ok);
        QAction* a = d.main->menu()->action(entry);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        settle();
        QCOMPARE(openCount(d.main.get(), window), 1);
        QPointer<QWidget> first = WindowPlacement::openWindow(d.main.get(), window);
        QVERIFY(first);
        QVERIFY(first->windowType() == Qt::Dialog);
        QCOMPARE(first->windowHandle()->transientParent(), d.main->windowHandle());

        // The user clicks the main window, then chooses the entry again.
        d.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.main.get()));
        a->trigger();
        settle();
        QCOMPARE(openCount(d.main.get(), window), 1);
        QCOMPARE(WindowPlacement::openWindow(d.main.get(), window), first.data());
        QTRY_COMPARE(QApplication::activeWindow(), first.data());
        first->close();
    }

    // "CARTAO" opens inside the main window's area, below its menu bar.
    void cardWindowOpensBelowTheMenuBar()
    {
        Desk d;
        QVERIFY(d.ok);
        EDITACARTAO(d.f.s, d.main.get());
        settle();
        auto* w = qobject_cast<CardWindow*>(WindowPlacement::openWindow(d.main.get(), QStringLiteral("criacartaoemp")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect bar(d.main->menuBar()->mapToGlobal(QPoint(0, 0)), d.main->menuBar()->size());
        const QRect area(d.main->centralWidget()->mapToGlobal(QPoint(0, 0)), d.main->centralWidget()->size());
        QVERIFY(bar.height() > 0);
        // The window's frame, with the title bar a window manager puts on it.
        const QMargins frame = WindowPlacement::frameAllowance(w);
        const QRect framed = w->geometry().marginsAdded(frame);
        QVERIFY2(framed.top() > bar.bottom(), qPrintable(QStringLiteral("%1 <= %2").arg(framed.top()).arg(bar.bottom())));
        QVERIFY2(area.contains(framed), qPrintable(sizeText(framed.size())));
        w->close();
    }

    // "Busca Cartão" at 1024 pixels shows every column, the lawsuit number whole.
    void cardListShowsEveryColumn()
    {
        Desk d;
        QVERIFY(d.ok);
        d.f.addCard(2, {{QStringLiteral("nr"), QStringLiteral("0001234-56.2008.5.02.0001")},
                        {QStringLiteral("junta"), QStringLiteral("1ª VARA DO TRABALHO")}});
        CardSearchList list(d.f.s, d.main.get());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        settle();
        QVERIFY(list.frameGeometry().width() <= kScreen.width());
        DbGrid* g = list.grid();
        QHeaderView* header = g->horizontalHeader();
        QCOMPARE(header->count(), 5);
        QVERIFY(!g->horizontalScrollBar()->isVisible());
        const QFontMetrics fm = g->fontMetrics();
        for (int c = 0; c < header->count(); ++c) {
            const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header->sectionViewportPosition(c) + header->sectionSize(c) <= g->viewport()->width(), qPrintable(title));
            QVERIFY2(header->sectionSize(c) >= fm.horizontalAdvance(title) + 12, qPrintable(title));
        }
        QVERIFY(header->sectionSize(1) >= fm.horizontalAdvance(QStringLiteral("0001234-56.2008.5.02.0001")) + 12);
        // The company and the employee have the widest columns.
        QVERIFY(header->sectionSize(3) > header->sectionSize(1));
        QVERIFY(header->sectionSize(4) > header->sectionSize(1));
    }

    // In browse mode the boxes stay disabled, with text a user can read.
    void disabledBoxesStayReadable_data()
    {
        QTest::addColumn<int>("which");
        for (const char* name : {"criacartaoemp", "empresas", "rodapelis", "feriadomuni"})
            for (int i = 0; i < int(kinds().size()); ++i)
                if (qstrcmp(kinds()[size_t(i)].name, name) == 0)
                    QTest::newRow(name) << i;
    }
    void disabledBoxesStayReadable()
    {
        QFETCH(int, which);
        Desk d;
        QVERIFY(d.ok);
        std::unique_ptr<QWidget> w(kinds()[size_t(which)].make(d));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int disabled = 0;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (e->isEnabled() || !e->isVisible())
                continue;
            ++disabled;
            const QPalette p = e->palette();
            const double ratio = contrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base));
            QVERIFY2(ratio >= 4.5, qPrintable(e->objectName() + QStringLiteral(" %1").arg(ratio)));
        }
        QVERIFY(disabled > 0);
    }

    // The footer boxes show what the card holds; letters typed are still capitals.
    void footerBoxesShowWhatTheCardHolds()
    {
        Desk d;
        QVERIFY(d.ok);
        d.f.cartao().go(1);
        CardWindow w(d.f.s, d.main.get());
        QVERIFY(showActive(&w));
        auto* roda1 = qobject_cast<QLineEdit*>(w.box(QStringLiteral("roda1")));
        auto* roda2 = qobject_cast<QLineEdit*>(w.box(QStringLiteral("roda2")));
        QVERIFY(roda1 && roda2);
        QCOMPARE(roda1->text().trimmed(), QStringLiteral("Reclamante: Maria Aparecida"));
        QCOMPARE(roda2->text().trimmed(), QStringLiteral("Vara do Trabalho de São José"));

        QTest::mouseClick(w.button(QStringLiteral("Edita")), Qt::LeftButton);
        settle();
        // Passing through a box leaves its mixed case alone.
        roda1->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(roda1, Qt::Key_Tab);
        settle();
        QCOMPARE(d.f.cartao().trimmed(QStringLiteral("roda1")), QStringLiteral("Reclamante: Maria Aparecida"));
        // A typed letter is a capital.
        roda2->setFocus(Qt::TabFocusReason);
        settle();
        roda2->setText(roda2->text().trimmed());
        roda2->end(false);
        QTest::keyClicks(roda2, QStringLiteral(" sp"));
        QTest::keyClick(roda2, Qt::Key_Tab);
        settle();
        QCOMPARE(d.f.cartao().trimmed(QStringLiteral("roda2")), QStringLiteral("Vara do Trabalho de São José SP"));
        QTest::mouseClick(w.button(QStringLiteral("Desfaz")), Qt::LeftButton);
        settle();
    }
};

int main(int argc, char** argv)
{
    // The offscreen window system with one screen of 1024x768.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("tela.json"));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_app_windows.moc"
