/*
 * Reads a worksheet out of a compound file in two stages. The sector table and directory lead to
 * the workbook stream, which is joined into one buffer; its records are then walked once for the
 * sheet's offset and once more, from there, for the cells. A failure returns early with `error`
 * set.
 */
#include "XlsReader.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

namespace {
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

QString cp1252(const QByteArray& b)
{
    // The upper half of code page 1252 that differs from Latin-1 (0x80..0x9F).
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        // Outside 0x80 to 0x9F the byte is already the Unicode value. 0x80 becomes U+20AC, and the
        // unassigned 0x81 becomes U+FFFD.
        s += (u >= 0x80 && u < 0xA0) ? QChar(high[u - 0x80]) : QChar(u);
    }
    return s;
}
} // namespace

XlsSheet readXls(const QString& path)
{
    XlsSheet out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot open");
        return out;
    }
    const QByteArray file = f.readAll();
    static const QByteArray sig("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (file.size() < 512 || file.left(8) != sig) {
        out.error = QStringLiteral("not a compound document");
        return out;
    }
    // The header stores the size as a power of two: 9 means 512 bytes.
    const int sectorSize = 1 << u16(file, 30);
    // Sector 0 follows the 512-byte header, so with 512-byte sectors number 2 starts at 1536.
    auto sector = [&](quint32 n) { return 512 + static_cast<qsizetype>(n) * sectorSize; };
    const quint32 fatCount = u32(file, 44);
    QList<quint32> fat;
    // The header has room for 109 sector numbers: 76 + 109 * 4 = 512.
    for (quint32 i = 0; i < fatCount && i < 109; ++i) {
        const qsizetype at = sector(u32(file, 76 + i * 4));
        for (int k = 0; k < sectorSize / 4 && at + k * 4 + 4 <= file.size(); ++k)
            fat << u32(file, at + k * 4);
    }
    auto chain = [&](quint32 start) {
        QByteArray data;
        int guard = 0;
        // Numbers from 0xFFFFFFF0 up are markers such as end of chain, and the guard stops a chain
        // that loops.
        for (quint32 s = start; s < 0xFFFFFFF0u && s < static_cast<quint32>(fat.size()) && guard < 1000000; s = fat[s], ++guard)
            data += file.mid(sector(s), sectorSize);
        return data;
    };
    const QByteArray dir = chain(u32(file, 48));
    QByteArray book;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameBytes = u16(dir, e + 64);
        QString name;
        // The length counts bytes and includes the closing zero: "Book" has 10, so the loop takes
        // offsets 0, 2, 4 and 6.
        for (int i = 0; i + 2 < nameBytes; i += 2)
            name += QChar(u16(dir, e + i));
        if (dir[e + 66] == 2 && (name == QLatin1String("Book") || name == QLatin1String("Workbook"))) {
            out.streamName = name;
            // A chain yields whole sectors, so the stream is cut to the size in its directory
            // entry.
            book = chain(u32(dir, e + 116)).left(u32(dir, e + 120));
        }
    }
    if (book.isEmpty()) {
        out.error = QStringLiteral("no workbook stream");
        return out;
    }
    // Globals: BOF, CODEPAGE, BOUNDSHEET; then the first sheet's records at its offset.
    qsizetype sheetAt = -1;
    qsizetype p = 0;
    while (p + 4 <= book.size()) {
        const quint16 id = u16(book, p), len = u16(book, p + 2);
        const QByteArray body = book.mid(p + 4, len);
        if (id == 0x0809 && p == 0)
            out.biffVersion = u16(body, 0);
        else if (id == 0x0042)
            out.codePage = u16(body, 0);
        else if (id == 0x0085 && sheetAt < 0) {
            // Only the first sheet entry is taken. Its body holds the offset, two bytes of flags,
            // the name's length at 6 and the name from 7.
            sheetAt = u32(body, 0);
            out.sheetName = cp1252(body.mid(7, static_cast<unsigned char>(body[6])));
        } else if (id == 0x000A)
            break;
        p += 4 + len;
    }
    if (sheetAt < 0 || sheetAt + 4 > book.size()) {
        out.error = QStringLiteral("no sheet");
        return out;
    }
    p = sheetAt;
    while (p + 4 <= book.size()) {
        const quint16 id = u16(book, p), len = u16(book, p + 2);
        const QByteArray body = book.mid(p + 4, len);
        if (id == 0x0200) {
            // The upper bounds are one past the last used row and column, so 0 and 5 mean five
            // rows.
            out.dimensionRows = u16(body, 2) - u16(body, 0);
            out.dimensionColumns = u16(body, 6) - u16(body, 4);
        } else if (id == 0x0204) {
            const int row = u16(body, 0), col = u16(body, 2), n = u16(body, 6);
            // The grid grows as cells arrive, so they may come in any order and gaps stay "".
            while (out.rows.size() <= row)
                out.rows << QStringList();
            QStringList& r = out.rows[row];
            while (r.size() <= col)
                r << QString();
            r[col] = cp1252(body.mid(8, n));
        } else if (id == 0x000A)
            break;
        p += 4 + len;
    }
    return out;
}

} // namespace testsupport
