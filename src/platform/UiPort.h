#pragma once
// What logic code may ask of the user interface: message boxes, the bell, the wait box and
// the file-name choosers.
// Windows implement it with real dialogs; tests use a scripted fake, so no logic test blocks.

#include <QString>

enum class MsgIcon { None, Information, Exclamation, Stop, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// A request for a file or folder name. Every text is shown as given; an empty one takes the
// dialog's own.
struct FileRequest {
    enum class Kind { Save, Open, Folder };
    Kind kind = Kind::Save;
    QString caption;         // the dialog's title
    QString acceptText;      // the accept button's text
    QString fileType;        // extension without the dot ("DBF", "XLS"); empty: every file
    QString label;           // the label beside the file name
    QString folder;          // the folder it opens in (a local path)
    QString defaultName;     // the name proposed at first (save dialogs)
    QString defaultSuffix;   // added to a typed name without an extension (save dialogs)
};

class UiPort {
public:
    virtual ~UiPort() = default;

    // A message box: text, title, icon, buttons and the default button. Closing the box
    // without a button gives Cancel (or No when there is no Cancel).
    virtual MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons = MsgButtons::Ok,
                              MsgResult defaultButton = MsgResult::Ok) = 0;

    // Sounds the bell `times` times (the bell is otherwise off).
    virtual void bell(int times) = 0;

    // The wait box "aguarde": opened with a caption, its text set as work goes on, closed
    // at the end. Only one is open at a time; closing one that is not open does nothing.
    virtual void waitOpen(const QString& caption) = 0;
    virtual void waitText(const QString& progress) = 0;
    virtual void waitClose() = 0;

    // Asks for a file or folder name and returns it as a local path; empty when cancelled
    // (a port without choosers cancels).
    virtual QString chooseFile(const FileRequest& request)
    {
        (void)request;
        return {};
    }

    // Lets queued events run during long loops (repaint, the Space key of a batch stop).
    virtual void processEvents() {}
};

// Opens the wait box for the life of a scope and grows its bar of `ch` to about `width`
// characters as steps are reported; closes it at the end only when it was opened.
class WaitBar {
public:
    WaitBar(UiPort& ui, const QString& caption, int total, QChar ch = QLatin1Char('>'), int width = 40)
        : m_ui(ui), m_total(total), m_ch(ch), m_width(width)
    {
        m_ui.waitOpen(caption);
        m_open = true;
    }
    ~WaitBar() { close(); }
    WaitBar(const WaitBar&) = delete;
    WaitBar& operator=(const WaitBar&) = delete;

    // Step `done` of `total`: the bar becomes done * width / total characters long.
    void step(int done)
    {
        if (!m_open || m_total <= 0)
            return;
        const int n = static_cast<int>(static_cast<long long>(done) * m_width / m_total);
        if (n != m_shown) {
            m_shown = n;
            m_ui.waitText(QString(n, m_ch));
            m_ui.processEvents();
        }
    }
    void close()
    {
        if (m_open) {
            m_ui.waitClose();
            m_open = false;
        }
    }

private:
    UiPort& m_ui;
    int m_total;
    QChar m_ch;
    int m_width;
    int m_shown = 0;   // an empty bar is never written over what the caller showed first
    bool m_open = false;
};
