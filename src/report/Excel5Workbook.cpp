/*
 * Builds an Excel 5 workbook as two runs of records, one for the workbook globals and one for the
 * sheet, and joins them into a single stream that the compound document wraps. The sheet comes
 * first in the code because its cells can still fail the size check, but it follows the globals in
 * the stream. The globals carry the sheet's byte offset, so the two runs have to stay adjacent and
 * in that order. A failure sets the error text and ends the build, and write then leaves the disk
 * alone.
 */
#include "report/Excel5Workbook.h"

#include "report/CompoundFile.h"
#include "report/ReportText.h"
#include "report/SavedFile.h"
#include "table/CodePage.h"

#include <QtEndian>

namespace excel5 {

namespace {

// Frames each record as a 2-byte id, a 2-byte body length and the body. The length is cut to 16
// bits, so a body has to stay below 65536 bytes; the cell limit sees to that for labels.
class Records {
public:
    void add(quint16 id, const QByteArray& body)
    {
        char h[4];
        qToLittleEndian<quint16>(id, h);
        qToLittleEndian<quint16>(static_cast<quint16>(body.size()), h + 2);
        m_bytes.append(h, 4);
        m_bytes.append(body);
    }
    qsizetype size() const { return m_bytes.size(); }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Collects a record's fields in little-endian order through chained calls. The conversion returns
// a reference to the member, which for a temporary Body lasts only to the end of the full
// expression; that is enough for Records::add, which copies the bytes.
class Body {
public:
    Body& u8(quint8 v) { m_b.append(static_cast<char>(v)); return *this; }
    Body& u16(quint16 v) { char c[2]; qToLittleEndian(v, c); m_b.append(c, 2); return *this; }
    Body& u32(quint32 v) { char c[4]; qToLittleEndian(v, c); m_b.append(c, 4); return *this; }
    Body& bytes(const QByteArray& b) { m_b.append(b); return *this; }
    operator const QByteArray&() const { return m_b; }

private:
    QByteArray m_b;
};

constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kFont = 0x0031, kXf = 0x00E0,
                  kBoundsheet = 0x0085, kDimensions = 0x0200, kLabel = 0x0204, kWindow1 = 0x003D;
// Index of the cell format, counted from 0: build writes 15 style records (0 to 14) before the
// single cell record. Changing that count means changing this number.
constexpr quint16 kCellXf = 15;

QByteArray bof(quint16 type)
{
    return Body().u16(0x0500).u16(type).u16(0x0CF9).u16(0x07C9);   // BIFF5, build 3321 of 1993: Excel 5.0
}

QByteArray font()
{
    // The name's length byte is taken from the name itself, so another font needs no second edit.
    const QByteArray name("Arial");
    return Body().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0)
        .u8(static_cast<quint8>(name.size())).bytes(name);
}

QByteArray xf(bool style)
{
    return Body().u16(0).u16(0).u16(style ? 0xFFF5 : 0x0001).u16(0x0020).u32(0x000020C0).u32(0);
}

} // namespace

Built build(const QString& sheetName, const QStringList& header, const QList<QStringList>& rows)
{
    Built out;
    // The names' row takes one of the 16384 rows, so 16383 records fit and 16384 are refused.
    if (rows.size() + 1 > kMaxRows) {
        out.error = QStringLiteral("O relatório tem %1 linhas; uma planilha do Excel 5 aceita no máximo %2.")
                        .arg(rows.size())
                        .arg(kMaxRows - 1);
        return out;
    }
    if (header.size() > kMaxColumns) {
        out.error = QStringLiteral("O relatório tem %1 colunas; uma planilha do Excel 5 aceita no máximo %2.")
                        .arg(header.size())
                        .arg(kMaxColumns);
        return out;
    }
    const CodePage& cp = CodePage::windows1252();

    Records sheet;
    sheet.add(kBof, bof(0x0010));
    int columns = static_cast<int>(header.size());
    for (const QStringList& r : rows)
        columns = std::max(columns, static_cast<int>(r.size()));
    // A row may be wider than the header and then widens the sheet, up to the limit at which the
    // cell loop also stops.
    columns = std::min(columns, kMaxColumns);
    // The upper bounds are one past the last row and column: 10 records of 3 columns give rows 0
    // to 11 and columns 0 to 3.
    sheet.add(kDimensions, Body().u16(0).u16(static_cast<quint16>(rows.size() + 1)).u16(0)
                               .u16(static_cast<quint16>(columns)).u16(0));
    // Adds one cell, or sets the error and returns false, on which the callers leave build. The
    // size is checked after trimming and encoding, since the record holds bytes of the code page.
    // Rows count from 0 here and from 1 in the message, as the user sees them.
    auto label = [&](int row, int col, const QString& text) -> bool {
        const QByteArray b = cp.encode(ReportText::withoutTrailingBlanks(text));
        if (b.size() > kMaxCellBytes) {
            out.error = QStringLiteral("A linha %1 tem %2 caracteres; uma célula do Excel 5 aceita no máximo %3.")
                            .arg(row + 1)
                            .arg(b.size())
                            .arg(kMaxCellBytes);
            return false;
        }
        // A blank text needs no record and still counts as success.
        if (b.isEmpty())
            return true;
        sheet.add(kLabel, Body().u16(static_cast<quint16>(row)).u16(static_cast<quint16>(col)).u16(kCellXf)
                              .u16(static_cast<quint16>(b.size())).bytes(b));
        return true;
    };
    for (int c = 0; c < header.size(); ++c)
        if (!label(0, c, header.at(c)))
            return out;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < std::min<int>(rows.at(r).size(), kMaxColumns); ++c)
            if (!label(r + 1, c, rows.at(r).at(c)))
                return out;
    sheet.add(kEof, {});

    // Excel allows 31 characters in a sheet name; the cut also keeps the length within its single
    // byte.
    const QByteArray name = cp.encode(sheetName.left(31));
    Records globals;
    globals.add(kBof, bof(0x0005));
    globals.add(kCodepage, Body().u16(1252));
    globals.add(kWindow1, Body().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600));
    for (int i = 0; i < 4; ++i)
        globals.add(kFont, font());
    for (int i = 0; i < 15; ++i)
        globals.add(kXf, xf(true));
    globals.add(kXf, xf(false));
    // Where the sheet's BOF will stand once the two records below are added: header 4, offset 4,
    // flags 2, length byte 1, the name, then the empty EOF record 4. A 5-byte name gives the
    // present size plus 20. A record added after this line has to be counted here too.
    const qsizetype sheetOffset = globals.size() + 4 + 4 + 2 + 1 + name.size() + 4;
    globals.add(kBoundsheet, Body().u32(static_cast<quint32>(sheetOffset)).u8(0).u8(0)
                                 .u8(static_cast<quint8>(name.size())).bytes(name));
    globals.add(kEof, {});

    out.bytes = compoundfile::withStream(QStringLiteral("Book"), globals.bytes() + sheet.bytes());
    if (out.bytes.isEmpty())
        out.error = QStringLiteral("O relatório é grande demais para um arquivo do Excel 5.");
    return out;
}

QString write(const QString& path, const QString& sheetName, const QStringList& header,
              const QList<QStringList>& rows)
{
    const Built b = build(sheetName, header, rows);
    if (!b.error.isEmpty())
        return b.error;
    return writeWholeFile(path, b.bytes);
}

} // namespace excel5
