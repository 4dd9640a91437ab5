#pragma once
// A temporary cursor: rows in private memory under an alias, discarded when closed. No other
// workstation sees it, so it needs no locks; its text fields may be wider than 254. Many rows
// of text can be appended in one step, each field encoded straight into its row.

#include "table/MemStore.h"
#include "table/TableCursor.h"

#include <QStringView>

#include <functional>
#include <vector>

class MemTable : public TableCursor {
public:
    MemTable(const QString& alias, const FieldList& fields, std::shared_ptr<EngineSettings> settings = {});

    // The text fields of one row of a bulk append.
    class RowTexts {
    public:
        // Text field `field` (a C field) of the row: cut to the field's width or padded with
        // blanks, as a single write would store it.
        void set(int field, QStringView text);
        // The same with the text already in the table's code page (codePage()).
        void setEncoded(int field, const char* bytes, int len);

    private:
        friend class MemTable;
        const FieldSlot& textSlot(int field) const;
        RowTexts(const RecordLayout& layout, const CodePage& cp) : m_layout(layout), m_cp(cp) {}
        const RecordLayout& m_layout;
        const CodePage& m_cp;
        char* m_row = nullptr;
    };

    // Room for `rows` rows in all, so that appends up to there move no row.
    void reserveRows(int rows);
    const CodePage& codePage() const { return m_mem->codePage(); }
    // Appends `n` rows, row k (from 0) written by `fill`(k, row); fields it does not set stay
    // blank. Stands on the last new row, as an append does.
    void appendTextRows(int n, const std::function<void(int k, RowTexts& row)>& fill);
    // The same, row k's bytes written in place by `fill`(k, row) in the table's record layout
    // (fields at store().layout()'s offsets, texts in codePage(), the row blank before).
    void appendRawRows(int n, const std::function<void(int k, char* row)>& fill);
    // Takes `rows`, `n` rows laid out as store().layout() lays a record out, as the rows of
    // this empty cursor without copying them (MemStore::adoptRows); stands on the last.
    void adoptRows(std::vector<char>&& rows, int n);

private:
    MemStore* m_mem;
};
