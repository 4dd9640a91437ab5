#pragma once
// A scripted user interface for logic tests: records every message, bell and wait-box
// update, and answers questions from a queue (or with the default button).

#include "platform/UiPort.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class FakeUi : public UiPort {
public:
    struct Message {
        QString text, title;
        MsgIcon icon;
        MsgButtons buttons;
        MsgResult defaultButton;
    };

    MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgResult defaultButton) override;
    void bell(int times) override { bells += times; events << QStringLiteral("bell:%1").arg(times); }
    void waitOpen(const QString& caption) override;
    void waitText(const QString& progress) override;
    void waitClose() override;
    QString chooseFile(const FileRequest& request) override;

    // Answers for the next questions, in order; when empty, the default button answers.
    std::deque<MsgResult> answers;

    // Names for the next file choosers, in order; when empty, the chooser is cancelled ("").
    std::deque<QString> fileAnswers;
    std::vector<FileRequest> fileRequests;   // every chooser asked for, in order

    std::vector<Message> messages;
    QStringList events;        // "msg:<text>", "bell:<n>", "wait:<caption>", "waittext:<len>", "waitclose", "file:<caption>"
    int bells = 0;
    bool waitIsOpen = false;
    QStringList waitCaptions;
    QString lastWaitText;
    int waitOpenCount = 0;
};
