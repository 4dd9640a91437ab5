#pragma once
// Read access to the raw rows of a table, one row at a time (record numbers from 1).

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual const char* rawRow(int recno) = 0;   // valid until the next call
};
