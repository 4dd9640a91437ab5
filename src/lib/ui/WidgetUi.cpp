/*
 * Carries out the program's requests for messages, waiting and file names with Qt dialogs, and
 * hands the answers back in the port's own types. message() and chooseFile() share one course:
 * dialogParent() picks the window beneath, a modal dialog runs over it, and giveBackTo()
 * reactivates it. The wait box lives across calls in m_wait: waitOpen() creates or reuses it, and
 * waitClose() lets it go and reactivates the window noted at the first opening. processEvents()
 * lets user input through only while that box is visible.
 */
#include "lib/ui/WidgetUi.h"

#include "lib/ui/Aguarde.h"
#include "lib/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// message() uses this mapping twice, to add the buttons and to find which result the clicked one
// stands for, so each result needs its own Qt button.
QMessageBox::StandardButton toStandard(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The last entry is what message() returns when no button matches, so the refusing answer stands
// last where there is one.
std::vector<MsgResult> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    }
    return {MsgResult::Ok};
}

// The text also goes into the button's object name, as in "btn_Sim", so changing a caption changes
// that name.
QString captionOf(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QStringLiteral("OK");
    case MsgResult::Cancel: return QStringLiteral("Cancelar");
    case MsgResult::Yes: return QStringLiteral("Sim");
    case MsgResult::No: return QStringLiteral("Não");
    case MsgResult::Retry: return QStringLiteral("Repetir");
    }
    return {};
}

QMessageBox::Icon toIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

WidgetUi::WidgetUi() = default;

// The wait box may be a child of the main window and already gone with it; the QPointer is null
// then, and deleting null does nothing.
WidgetUi::~WidgetUi()
{
    delete m_wait.data();
}

// A modal window comes first because it blocks the others: a message raised while the wait box is
// open is placed over the wait box. The result can be null when no window is active and no main
// window is set.
QWidget* WidgetUi::dialogParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_main.data();
}

// A null or hidden window is left alone. The callers hold QPointers, which turn null when the
// window has been destroyed meanwhile.
void WidgetUi::giveBackTo(QWidget* w)
{
    // A box that closes leaves no active window until the window manager gives the focus to
    // one; the next box would then go over the main window and raise it above the window
    // that asked. The window beneath takes the focus back at once.
    if (w && w->isVisible()) {
        // The first call changes Qt's own idea of the active window at once, so dialogParent()
        // finds it; the second asks the window system, which may answer later.
        QApplication::setActiveWindow(w->window());
        w->window()->activateWindow();
    }
}

// Runs a modal box and returns one of the results belonging to the given button set, also when the
// box is closed without a button.
MsgResult WidgetUi::message(const QString& text, const QString& title, MsgIcon icon,
                            MsgButtons buttons, MsgResult defaultButton)
{
    QPointer<QWidget> beneath = dialogParent();
    QMessageBox box(beneath);
    box.setObjectName(QStringLiteral("messagebox"));
    box.setIcon(toIcon(icon));
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("ZEPRAN") : title);
    box.setText(text);
    // Plain text keeps characters such as "<" in a message visible instead of having them read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    const std::vector<MsgResult> list = buttonsOf(buttons);
    QAbstractButton* escape = nullptr;
    // A defaultButton that is not in the set leaves the choice of default to Qt.
    for (MsgResult r : list) {
        QPushButton* b = box.addButton(toStandard(r));
        b->setText(captionOf(r));
        b->setObjectName(QStringLiteral("btn_") + captionOf(r));
        if (r == defaultButton)
            box.setDefaultButton(b);
    }
    // Closing the box without a button: Cancel, else No, else the only button.
    for (MsgResult want : {MsgResult::Cancel, MsgResult::No, MsgResult::Ok}) {
        // button() is null for a result this box lacks, so the first one present stays: Yes/No
        // ends on No, Retry/Cancel on Cancel.
        if (!escape)
            escape = box.button(toStandard(want));
    }
    if (escape)
        box.setEscapeButton(escape);
    // The box sizes itself to its layout: a row as wide as the caption needs keeps the window
    // manager from cutting the caption of a short message.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(WindowPlacement::withCaptionRoom(&box, QSize(0, 0)).width(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    giveBackTo(beneath);
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        clicked = escape;
    // The clicked button is compared by pointer with the box's own buttons to get back to the
    // port's result.
    for (MsgResult r : list) {
        if (box.button(toStandard(r)) == clicked)
            return r;
    }
    return list.back();
}

void WidgetUi::bell(int times)
{
    for (int i = 0; i < times; ++i)
        QApplication::beep();
}

// A second call while the box exists changes its caption and clears the progress text but keeps
// m_beforeWait, which would otherwise become the wait box itself.
void WidgetUi::waitOpen(const QString& caption)
{
    if (!m_wait) {
        m_beforeWait = QApplication::activeWindow();
        m_wait = new Aguarde(m_main.data());
        // Closing the box must only hide it: m_wait stays valid until waitClose(), and
        // processEvents() tests its visibility.
        m_wait->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_wait->setWindowTitle(caption.isEmpty() ? QStringLiteral("AGUARDE") : caption);
    m_wait->setProgress(QString());
    // Qt applies a change of modality when a window is shown, so this precedes show().
    m_wait->setWindowModality(Qt::ApplicationModal);
    m_wait->centre();
    m_wait->show();
    m_wait->raise();
    // Lets the box paint before the caller starts its work, while keys and clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetUi::waitText(const QString& progress)
{
    if (m_wait)
        m_wait->setProgress(progress);
}

void WidgetUi::waitClose()
{
    if (!m_wait)
        return;
    Aguarde* w = m_wait.data();
    // Cleared first, so a later waitOpen() builds a new box. deleteLater() puts off the deletion
    // until control is back in the event loop, as this call may come from within one of the box's
    // own events.
    m_wait.clear();
    w->hide();
    w->deleteLater();
    giveBackTo(m_beforeWait);
}

// The visible wait box is application-modal, so all events can run without reaching other windows.
// Without it, or once it is hidden, input events are held back; Qt keeps them for later.
void WidgetUi::processEvents()
{
    if (m_wait && m_wait->isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns an empty string when the user cancels, and otherwise the first selected path.
QString WidgetUi::chooseFile(const FileRequest& request)
{
    QPointer<QWidget> beneath = dialogParent();
    QFileDialog dialog(beneath, request.caption, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setObjectName(QStringLiteral("filechooser"));
    switch (request.kind) {
    case FileRequest::Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileRequest::Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!request.fileType.isEmpty() && request.kind != FileRequest::Kind::Folder) {
        // Both spellings: files of the older systems carry upper-case extensions.
        const QString t = request.fileType;
        // The type is a bare extension without a dot: "txt" gives "TXT (*.txt *.TXT)".
        dialog.setNameFilter(QStringLiteral("%1 (*.%2 *.%3)").arg(t.toUpper(), t.toLower(), t.toUpper()));
    }
    if (!request.acceptText.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptText);
    if (!request.label.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, request.label);
    // Qt adds this only to a name without a suffix: with "txt", "lista" becomes "lista.txt" and
    // "lista.csv" stays as it is.
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.defaultName.isEmpty())
        dialog.selectFile(request.defaultName);
    const int done = dialog.exec();
    giveBackTo(beneath);
    if (done != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
