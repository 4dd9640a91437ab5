#pragma once
// Where each field lies in a row of a table: the row starts with the deleted flag ('*' or
// blank), then the fields in order at their widths. Fields of types this engine does not know
// (legacy files) keep their place in the row but are not offered to the program.

#include "table/FieldDef.h"

#include <QHash>
#include <QString>

#include <vector>

struct FieldSlot {
    FieldDef def;        // for unknown types: the name and width only
    char fileType = 'C'; // the type letter in the file
    int offset = 0;      // from the start of the row (the deleted flag is byte 0)
    bool known = true;
};

class RecordLayout {
public:
    RecordLayout() = default;
    explicit RecordLayout(const std::vector<FieldSlot>& fieldSlots);
    static RecordLayout fromFields(const FieldList& fields);

    int recordLength() const { return m_recordLength; }
    const std::vector<FieldSlot>& fieldSlots() const { return m_slots; }
    // The fields offered to the program (known types only), and their fieldSlots.
    const FieldList& fields() const { return m_fields; }
    const FieldSlot& slot(int field) const { return m_slots[m_visible[field]]; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    int indexOf(const QString& name) const;   // without case; -1 when absent
    // The same, checking first whether `name` is the stored (upper-case) name of field `pos`:
    // a record written field by field in table order needs no hash look-up.
    int indexOf(const QString& name, int pos) const;

private:
    std::vector<FieldSlot> m_slots;
    std::vector<int> m_visible;
    FieldList m_fields;
    QHash<QString, int> m_byName;
    int m_recordLength = 1;
    bool m_namesUnique = true;   // no two fields share a name
};
