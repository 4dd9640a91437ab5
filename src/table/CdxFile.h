#pragma once
// The index file of a table: same base name, extension ".CDX". It holds the definitions of the
// table's tags in order (tag 1 first); the keys themselves are built in memory at the first
// move on a tag and kept current with every change, so they can never disagree with the rows.
//
// Layout (little-endian):
//   0   8  magic "ZPCDX\r\n\x1a"
//   8   2  format version (1)
//   10  2  number of tags
//   12  4  record length of the table the tags were written for
//   16  4  CRC-32 of the table's field list (names, types, widths, decimals)
//   20  .. per tag: name length (1), name (ASCII), number of key parts (1),
//          per part: kind (1: 0 field, 1 number as text of 10, 2 date as YYYYMMDD,
//          3 date read from "01/" + text), field-name length (1), field name (ASCII)
//   end 4  CRC-32 of every byte before it
// A file that is short, has another magic, fails its checksum or names fields the table lacks
// is damaged: the table then opens without tags and reports it, so that they are rebuilt.

#include "table/RecordLayout.h"
#include "table/TagDef.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CdxFile {
public:
    enum class Status { Missing, Ok, Damaged, Stale };   // Stale: written for another field list

    struct Contents {
        Status status = Status::Missing;
        TagList tags;
        QString problem;
    };

    static Contents read(const QString& path, const RecordLayout& layout);
    // Writes beside the old file and swaps it in, so a crash leaves the old or the new one.
    static void write(const QString& path, const TagList& tags, const RecordLayout& layout);

    static QByteArray encode(const TagList& tags, const RecordLayout& layout);
    static Contents decode(const QByteArray& bytes, const RecordLayout& layout);
    static std::uint32_t crc32(const char* data, qsizetype len);
    static std::uint32_t signature(const RecordLayout& layout);
};
