#pragma once
// The header of a .DBF file:
//   byte 0      version (0x03 for the files we write)
//   bytes 1-3   date of the last change (YY-1900, MM, DD)
//   bytes 4-7   record count (little-endian)
//   bytes 8-9   header length, bytes 10-11 record length
//   bytes 16-19 id of the change journal beside the table (ChangeJournal; 0: none yet),
//   bytes 20-23 change counter, bytes 24-27 record number of the last change (ours; other
//               readers treat these bytes as reserved). Appends change only the date and the
//               count; rewrites of a row change only the counter and the last-change row (and
//               the date once a day), so the two kinds of writer never touch each other's bytes.
//   byte 29     language driver (code page)
//   then one 32-byte descriptor per field (name, type, width at 16, decimals at 17), the
//   terminator 0x0D, the rows, and the end marker 0x1A.

#include "table/FieldDef.h"
#include "table/RecordLayout.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>

struct DbfHeaderWord {
    std::uint8_t version = 0x03;
    std::uint32_t count = 0;
    int headerLength = 0;
    int recordLength = 0;
    std::uint32_t changeCounter = 0;
    std::uint32_t lastChanged = 0;
    std::uint32_t journalId = 0;
    std::uint8_t languageDriver = 0x03;

    static constexpr int kSize = 32;
    static DbfHeaderWord read(const unsigned char* p);
    // Writes count, counter, last change and date into the first 32 bytes, keeping the others.
    void writeInto(unsigned char* p, QDate today) const;

    // Where the parts that writers change lie in the first 32 bytes, and how they are put.
    static constexpr int kDateAt = 1;     // 3 bytes
    static constexpr int kCountAt = 4;    // 4 bytes
    static constexpr int kJournalAt = 16; // 4 bytes
    static constexpr int kChangeAt = 20;  // 8 bytes: counter, then the row of the last change
    static void putDate(unsigned char* p, QDate today);
    static void putCount(unsigned char* p, std::uint32_t count);
    static void putChange(unsigned char* p, std::uint32_t counter, std::uint32_t lastChanged);
    static void putJournalId(unsigned char* p, std::uint32_t id);
};

class DbfHeader {
public:
    DbfHeaderWord word;
    RecordLayout layout;

    // Reads and checks the whole header; `bytes` holds at least the first headerLength bytes
    // of the file (or all of a shorter file). Any inconsistency throws TableError naming `path`.
    static DbfHeader parse(const QByteArray& bytes, qint64 fileSize, const QString& path);
    // The header of a new empty file; checks the field list (TableError naming `path`).
    static QByteArray build(const FieldList& fields, std::uint8_t languageDriver, QDate today,
                            const QString& path, bool allowWideText = false);
    static void checkFields(const FieldList& fields, const QString& path, bool allowWideText);
};
