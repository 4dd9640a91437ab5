/*
 * Filters the whole application's events from construction to destruction, moving one key's
 * presses into the buffer.
 */
#include "lib/ui/KeyRecorder.h"

#include "lib/KeyBuffer.h"

#include <QCoreApplication>
#include <QKeyEvent>

KeyRecorder::KeyRecorder(KeyBuffer& keys, int key) : m_keys(keys), m_key(key)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRecorder::~KeyRecorder()
{
    // The application object may already be gone by now.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyRecorder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_suspended || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != m_key)
        return QObject::eventFilter(watched, event);
    // A key held down is recorded once; its repeats and its release are still swallowed by the
    // return below.
    if (type == QEvent::KeyPress && !key->isAutoRepeat())
        m_keys.put(m_key);
    return true;
}
