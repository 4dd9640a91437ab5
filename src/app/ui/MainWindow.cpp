#include "app/ui/MainWindow.h"

#include "app/MainCaption.h"
#include "app/Session.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/DeskTools.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainMenu.h"
#include "app/ui/MenuBindings.h"
#include "lib/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>

// The artwork built into the program lives in a static library: name it so that it is linked.
static void initArtwork()
{
    Q_INIT_RESOURCE(zepran);
}

namespace {

// The artwork beside the program wins, so an office can put its own; the copy built into the
// program serves when there is none.
QString artwork(const QString& fileName)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(":/zepran/") + fileName;
}

} // namespace

MainWindow::MainWindow(Session& s, QWidget* parent) : QMainWindow(parent), m_s(s)
{
    setObjectName(QStringLiteral("controle"));
    m_backdrop = new QLabel(this);
    m_backdrop->setObjectName(QStringLiteral("img_logomarca"));
    m_backdrop->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_backdrop);
}

MainWindow::~MainWindow()
{
    if (m_s.reportPrinter == &m_cardPrinter)
        m_s.reportPrinter = nullptr;
}

QPixmap MainWindow::logo()
{
    initArtwork();
    QPixmap p(artwork(QStringLiteral("LOGOMARCA.BMP")));
    if (p.isNull())
        p.load(QStringLiteral(":/zepran/LOGOMARCA.BMP"));
    return p;
}

QIcon MainWindow::appIcon()
{
    initArtwork();
    QIcon icon(artwork(QStringLiteral("ZEPRAN2.ico")));
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/zepran/ZEPRAN2.ico"));
    return icon;
}

void MainWindow::dress()
{
    // The grey goes on the window's area, not on its menu bar, whose greyed entries must stay
    // readable.
    m_savedPalette = m_backdrop->palette();
    m_savedAutoFill = m_backdrop->autoFillBackground();
    QPalette grey = m_backdrop->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    m_backdrop->setPalette(grey);
    m_backdrop->setAutoFillBackground(true);
    m_backdrop->setPixmap(logo());
    setWindowTitle(mainCaption());
    setWindowIcon(appIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

QColor MainWindow::backgroundColour() const
{
    return m_backdrop->autoFillBackground() ? m_backdrop->palette().color(QPalette::Window) : QColor();
}

void MainWindow::installMenu(DeskTools& tools)
{
    if (m_menu)
        return;
    m_menu = new MainMenu(m_s, menuBar(), this);
    m_printService.setPrinter(&printer());
    m_s.reportPrinter = &m_cardPrinter;
    bindMenuWindows(*m_menu, m_s, *this, tools);
}

void MainWindow::removeMenu()
{
    if (!m_menu)
        return;
    delete m_menu;
    m_menu = nullptr;
    setMenuBar(nullptr);   // the old bar goes with its entries
}

void MainWindow::undress()
{
    removeMenu();
    m_backdrop->clear();
    m_backdrop->setPalette(m_savedPalette);
    m_backdrop->setAutoFillBackground(m_savedAutoFill);
    setWindowTitle(QString());
    setWindowIcon(QIcon());
    setWindowFlags(Qt::Window);   // the usual border and controls; the window stays hidden
}

QPrinter& MainWindow::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void MainWindow::fim()
{
    m_quitting = true;
    QCoreApplication::exit(0);
}

void MainWindow::showAbout()
{
    AboutWindow about(m_s, this);
    about.exec();
}

void MainWindow::showHelp()
{
    if (!m_help) {
        m_help = new HelpWindow(m_s, this);
        WindowPlacement::placeInside(m_help, this);
    }
    WindowPlacement::bringForward(m_help);
}

void MainWindow::printerSetup()
{
    QPrintDialog dlg(&printer(), this);
    dlg.setObjectName(QStringLiteral("impressoras"));
    dlg.setWindowTitle(QStringLiteral("Impressoras"));
    dlg.exec();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (m_quitting)
        e->accept();
    else
        e->ignore();   // no way out but "Fim"
}
