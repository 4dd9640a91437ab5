#pragma once
// Read access to the raw rows of a table, one row at a time (record numbers from 1).

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual const char* rawRow(int recno) = 0;   // valid until the next call
    // Rows from `first` on as they come in one piece: sets `rows` to the first and returns
    // how many follow it there, whole, one after the other (at least one); valid until the
    // next call.
    virtual int rawRows(int first, const char** rows)
    {
        *rows = rawRow(first);
        return 1;
    }
};
