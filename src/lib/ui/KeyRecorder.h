#pragma once
// While it lives, every press of one key anywhere in the application goes into a key buffer
// instead of reaching a widget: the Space that stops a long run is recorded for the run to
// poll, and never presses the focused button or ticks the focused box. Its release is eaten
// too. `suspend()` lets the key through again (a question asked in the middle of the run).

#include <QObject>

class KeyBuffer;

class KeyRecorder : public QObject {
public:
    KeyRecorder(KeyBuffer& keys, int key);
    ~KeyRecorder() override;
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    void suspend(bool on) { m_suspended = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyBuffer& m_keys;
    int m_key;
    bool m_suspended = false;
};
