/*
 * Keeps key codes in one list, oldest first: put appends at the end, take and drain serve from the
 * front, and takeKey picks a key out from any position.
 */
#include "lib/KeyBuffer.h"

void KeyBuffer::put(int key) { m_keys.append(key); }

void KeyBuffer::put(std::initializer_list<int> keys)
{
    for (int k : keys)
        m_keys.append(k);
}

bool KeyBuffer::isEmpty() const { return m_keys.isEmpty(); }

int KeyBuffer::size() const { return static_cast<int>(m_keys.size()); }

int KeyBuffer::take() { return m_keys.isEmpty() ? 0 : m_keys.takeFirst(); }

QList<int> KeyBuffer::drain()
{
    QList<int> keys;
    // Swapping with an empty list hands over the keys and empties the buffer.
    keys.swap(m_keys);
    return keys;
}

bool KeyBuffer::takeKey(int key)
{
    const qsizetype i = m_keys.indexOf(key);
    if (i < 0)
        return false;
    m_keys.removeAt(i);
    return true;
}

void KeyBuffer::clear() { m_keys.clear(); }
