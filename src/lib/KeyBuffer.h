#pragma once
// The keyboard buffer: keys that logic puts in for the focused window to act on as if
// they had been typed, and keys that a window records for a long run to poll (the Space
// that stops a batch). Key codes are Qt::Key values, optionally or'ed with modifier bits
// (QKeyCombination::toCombined). The window that has the focus drains the buffer in order.

#include <QList>
#include <initializer_list>

class KeyBuffer {
public:
    void put(int key);
    void put(std::initializer_list<int> keys);

    bool isEmpty() const;
    int size() const;
    // The oldest key, removed from the buffer; 0 when the buffer is empty.
    int take();
    // Every key in the order put, the buffer left empty.
    QList<int> drain();
    // Removes the first occurrence of `key`; true when there was one.
    bool takeKey(int key);
    void clear();

private:
    QList<int> m_keys;
};
