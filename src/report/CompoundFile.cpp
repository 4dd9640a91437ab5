/*
 * Builds an OLE compound file in memory that holds a single stream under the root. The parts
 * follow one another as header, stream data, one directory sector and the sector table, and sector
 * numbers count from just after the header. All sizes are settled first, because the header and
 * the table both point at these positions.
 */
#include "report/CompoundFile.h"

#include <QtEndian>

#include <cstring>

namespace compoundfile {

namespace {
constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFFu;
constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kFatSector = 0xFFFFFFFDu;
constexpr quint32 kNoStream = 0xFFFFFFFFu;
constexpr int kHeaderFatSlots = 109;
constexpr int kMiniCutoff = 4096;

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

QByteArray dirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    // The name field holds 31 UTF-16 characters and a terminator. The stored length is in bytes
    // with the terminator counted: "Root Entry" gives 22, an unused entry 0.
    const int chars = std::min<int>(name.size(), 31);
    for (int i = 0; i < chars; ++i)
        put16(e, i * 2, name.at(i).unicode());
    put16(e, 64, name.isEmpty() ? 0 : static_cast<quint16>((chars + 1) * 2));
    e[66] = static_cast<char>(type);
    e[67] = 1;   // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}
} // namespace

QByteArray withStream(const QString& streamName, const QByteArray& source)
{
    QByteArray stream = source;
    // Shorter streams would have to live in the mini stream, which is not built here. They are
    // filled with zeros to 4096 bytes, and the directory records that padded size.
    if (stream.size() < kMiniCutoff)
        stream.append(QByteArray(kMiniCutoff - stream.size(), '\0'));
    const int dataSectors = static_cast<int>((stream.size() + kSector - 1) / kSector);
    const int dirSectors = 1;
    int fatSectors = 1;
    // The table must also cover its own sectors, at 128 entries each. With 127 data sectors, one
    // directory and one table sector make 129, so a second table sector is needed.
    while ((dataSectors + dirSectors + fatSectors) > fatSectors * (kSector / 4))
        ++fatSectors;
    // The header lists at most 109 table sectors, and no further list is written, so a larger
    // source gives an empty result.
    if (fatSectors > kHeaderFatSlots)
        return {};

    const int dirStart = dataSectors;
    const int fatStart = dataSectors + dirSectors;
    const int total = fatStart + fatSectors;

    QByteArray header(kSector, '\0');
    static const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), sig, 8);
    put16(header, 24, 0x003E);           // minor version
    put16(header, 26, 0x0003);           // major version 3
    put16(header, 28, 0xFFFE);           // little-endian
    put16(header, 30, 9);                // 512-byte sectors
    put16(header, 32, 6);                // 64-byte mini sectors
    put32(header, 44, static_cast<quint32>(fatSectors));
    put32(header, 48, static_cast<quint32>(dirStart));
    put32(header, 56, kMiniCutoff);
    put32(header, 60, kEndOfChain);      // no mini sector table
    put32(header, 68, kEndOfChain);      // no further sector-table list
    for (int i = 0; i < kHeaderFatSlots; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? static_cast<quint32>(fatStart + i) : kFree);

    QByteArray data = stream;
    // Fills the last sector: 5000 bytes take 10 sectors, so 120 zeros are added.
    data.append(QByteArray(dataSectors * kSector - stream.size(), '\0'));

    QByteArray dir;
    // Child 1 is the index of the stream's entry just below. Two unused entries complete the four
    // of 128 bytes that fill the sector.
    dir += dirEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    dir += dirEntry(streamName, 2, kNoStream, 0, static_cast<quint32>(stream.size()));
    dir += dirEntry(QString(), 0, kNoStream, 0, 0);
    dir += dirEntry(QString(), 0, kNoStream, 0, 0);

    QByteArray fat(fatSectors * kSector, '\0');
    // Each data sector names the next. With 10 of them, entries 0 to 8 hold 1 to 9, entry 9 ends
    // the chain, 10 is the directory, 11 the table itself, and the rest are free.
    for (int i = 0; i < fatSectors * (kSector / 4); ++i) {
        quint32 v = kFree;
        if (i < dataSectors)
            v = (i + 1 < dataSectors) ? static_cast<quint32>(i + 1) : kEndOfChain;
        else if (i == dirStart)
            v = kEndOfChain;
        else if (i >= fatStart && i < total)
            v = kFatSector;
        put32(fat, i * 4, v);
    }
    return header + data + dir + fat;
}

} // namespace compoundfile
