#pragma once
// The user-interface port over real windows: message boxes (icon, buttons, default button),
// the bell, the wait box "aguarde" and the file-name choosers (Qt's own, not the system's,
// file dialog, so that captions and button texts are ours on every platform).
//
// While the wait box is open it blocks input to the other windows, as a running loop of a
// single-threaded program does: events that come during the loop (repaint, keys typed into the
// wait box) are processed, but no menu entry or button of another window can start a second
// operation in the middle of the first.

#include "lib/ui/Aguarde.h"
#include "platform/UiPort.h"

#include <QPointer>
#include <QWidget>

class WidgetUi : public UiPort {
public:
    WidgetUi();
    ~WidgetUi() override;

    // Message boxes with no modal window above them are centred on this window.
    void setMainWindow(QWidget* w) { m_main = w; }

    MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok,
                      MsgResult defaultButton = MsgResult::Ok) override;
    void bell(int times) override;
    void waitOpen(const QString& caption) override;
    void waitText(const QString& progress) override;
    void waitClose() override;
    void processEvents() override;
    QString chooseFile(const FileRequest& request) override;

    Aguarde* waitBox() const { return m_wait; }

private:
    QWidget* dialogParent() const;
    static void giveBackTo(QWidget* w);

    QPointer<QWidget> m_main;
    QPointer<Aguarde> m_wait;
    QPointer<QWidget> m_beforeWait;   // the window that was active when the wait box opened
};
