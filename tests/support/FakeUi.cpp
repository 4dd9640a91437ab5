/*
 * Plays the user from queues filled beforehand and logs each call in one `events` list, so a test
 * can check the order of messages, wait-box steps and file choosers against each other.
 */
#include "FakeUi.h"

MsgResult FakeUi::message(const QString& text, const QString& title, MsgIcon icon,
                          MsgButtons buttons, MsgResult defaultButton)
{
    messages.push_back({text, title, icon, buttons, defaultButton});
    events << QStringLiteral("msg:") + text;
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return defaultButton;
}

void FakeUi::waitOpen(const QString& caption)
{
    waitIsOpen = true;
    ++waitOpenCount;
    waitCaptions << caption;
    events << QStringLiteral("wait:") + caption;
}

void FakeUi::waitText(const QString& progress)
{
    lastWaitText = progress;
    // Logs only the length, so a bar of 12 characters gives "waittext:12"; the text itself is in
    // `lastWaitText`.
    events << QStringLiteral("waittext:%1").arg(progress.size());
}

void FakeUi::waitClose()
{
    waitIsOpen = false;
    events << QStringLiteral("waitclose");
}

QString FakeUi::chooseFile(const FileRequest& request)
{
    fileRequests.push_back(request);
    events << QStringLiteral("file:") + request.caption;
    if (fileAnswers.empty())
        return {};
    const QString name = fileAnswers.front();
    fileAnswers.pop_front();
    return name;
}
