/*
 * Works out, once in the constructor, where each field lies in a row and how names lead to fields.
 * Two numberings are kept: slots count every field in the row, while program field numbers count
 * the known ones only, and m_visible leads from the second to the first.
 */
#include "table/RecordLayout.h"

RecordLayout::RecordLayout(const std::vector<FieldSlot>& fieldSlots)
    : m_slots(fieldSlots)
{
    // Byte 0 is the deleted flag. Widths 10 and 5 give offsets 1 and 11 and a record length of 16;
    // unknown fields advance the offset too.
    int offset = 1;
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) {
        FieldSlot& s = m_slots[i];
        s.offset = offset;
        offset += s.def.width;
        if (!s.known)
            continue;
        // Upper and lower spellings both go in, so the usual lookups need no case folding.
        const QString key = s.def.name.toUpper();
        if (!m_byName.contains(key)) {
            m_byName.insert(key, static_cast<int>(m_fields.size()));
            m_byName.insert(s.def.name.toLower(), static_cast<int>(m_fields.size()));
        } else {
            // The first field of a repeated name keeps it. The position shortcut in indexOf is
            // then turned off, since it could answer with a later one.
            m_namesUnique = false;
        }
        m_visible.push_back(i);
        m_fields.push_back(s.def);
    }
    m_recordLength = offset;
}

RecordLayout RecordLayout::fromFields(const FieldList& fields)
{
    std::vector<FieldSlot> fieldSlots;
    fieldSlots.reserve(fields.size());
    for (const FieldDef& f : fields) {
        FieldSlot s;
        s.def = f;
        // Stored in upper case because indexOf with a position compares names exactly.
        s.def.name = f.name.toUpper();
        s.fileType = static_cast<char>(f.type);
        fieldSlots.push_back(s);
    }
    return RecordLayout(fieldSlots);
}

int RecordLayout::indexOf(const QString& name) const
{
    auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd())
        it = m_byName.constFind(name.toUpper());
    return it == m_byName.constEnd() ? -1 : it.value();
}

int RecordLayout::indexOf(const QString& name, int pos) const
{
    if (m_namesUnique && pos >= 0 && pos < fieldCount() && m_fields[static_cast<size_t>(pos)].name == name)
        return pos;
    return indexOf(name);
}
