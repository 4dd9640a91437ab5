#pragma once
// The main window "controle": maximised, grey RGB(192,192,192) with the picture LOGOMARCA.BMP
// in its middle, the icon ZEPRAN2.ico, the caption "ZEPRAN - SISTEMA DE APURAÇÃO DE CARTÃO
// PONTO", no status bar and no close control. It cannot be closed except by "Fim", which ends
// the event loop without a question.

#include <QColor>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>

#include "report/ui/CardReportPrinter.h"
#include "report/ui/ReportPrintService.h"

#include <memory>

class DeskTools;
class HelpWindow;
class MainMenu;
class QLabel;
class QPrinter;
class Session;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& s, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up step 9: colour, picture, caption, icon, border without a close control.
    void dress();
    // Start-up step 15: the menu bar, with every entry whose window exists bound to it.
    void installMenu(DeskTools& tools);
    // Shut-down step 1: the menu bar goes.
    void removeMenu();
    // Shut-down step 4: the earlier colour, no picture, no caption, the usual border.
    void undress();

    MainMenu* menu() const { return m_menu; }
    QColor backgroundColour() const;   // of the window's area (invalid when not dressed)
    QLabel* backdrop() const { return m_backdrop; }
    bool isQuitting() const { return m_quitting; }

    // The printer of the run ("Impressoras" sets it up; reports print on it).
    QPrinter& printer();

    static QPixmap logo();
    static QIcon appIcon();

public slots:
    void fim();                 // ends the event loop at once, without a question
    void showAbout();           // the About window, modal
    void showHelp();            // the help window, modeless, one at a time
    void printerSetup();        // the printer set-up dialog on the run's printer

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Session& m_s;
    MainMenu* m_menu = nullptr;
    QLabel* m_backdrop = nullptr;
    QPalette m_savedPalette;
    bool m_savedAutoFill = false;
    bool m_quitting = false;
    QPointer<HelpWindow> m_help;
    std::unique_ptr<QPrinter> m_printer;
    ReportPrintService m_printService;            // every report prints through it
    CardReportPrinter m_cardPrinter{m_printService};
};
