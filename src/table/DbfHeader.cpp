/*
 * Turns the leading bytes of a .DBF file into a checked header and row layout, and makes the
 * header bytes of a new table. Parsing reads the fixed 32-byte word, walks the field descriptors
 * to their terminator, builds the layout from them, and only then holds the record length and
 * count against that layout and the file size. Building goes the other way: the field list is
 * checked first, and the bytes are filled in afterwards. The put functions change one group of
 * bytes in a buffer the caller owns, so a writer can alter its part and leave the rest as read.
 * Nothing here does file I/O.
 */
#include "table/DbfHeader.h"

#include "table/TableError.h"

#include <QSet>

#include <cstring>

namespace {
std::uint32_t le32(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift: promoted to int, a high byte shifted by
    // 24 could reach the sign bit. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
int le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
void put32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
void put16(unsigned char* p, int v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

[[noreturn]] void damaged(const QString& path, const QString& why)
{
    throw TableError(QStringLiteral("O arquivo %1 está danificado ou não é uma tabela: %2").arg(path, why));
}

bool validNameChar(QChar c, bool first)
{
    // Tested first because isLetter() also accepts accented and other non-ASCII letters.
    if (c.unicode() > 127)
        return false;
    if (c.isLetter())
        return true;
    return !first && (c.isDigit() || c == QLatin1Char('_'));
}
} // namespace

DbfHeaderWord DbfHeaderWord::read(const unsigned char* p)
{
    // Reads up to byte 29 without any check, so the caller must supply the full 32 bytes.
    DbfHeaderWord w;
    w.version = p[0];
    w.count = le32(p + 4);
    w.headerLength = le16(p + 8);
    w.recordLength = le16(p + 10);
    w.changeCounter = le32(p + 20);
    w.lastChanged = le32(p + 24);
    w.journalId = le32(p + kJournalAt);
    w.languageDriver = p[29];
    return w;
}

void DbfHeaderWord::writeInto(unsigned char* p, QDate today) const
{
    putDate(p, today);
    putCount(p, count);
    putChange(p, changeCounter, lastChanged);
}

void DbfHeaderWord::putDate(unsigned char* p, QDate today)
{
    // An invalid date leaves the three bytes as they were. The year is stored as an offset from
    // 1900 in one byte: 2024 becomes 124.
    if (!today.isValid())
        return;
    p[kDateAt] = static_cast<unsigned char>((today.year() - 1900) & 0xFF);
    p[kDateAt + 1] = static_cast<unsigned char>(today.month());
    p[kDateAt + 2] = static_cast<unsigned char>(today.day());
}

void DbfHeaderWord::putCount(unsigned char* p, std::uint32_t n)
{
    put32(p + kCountAt, n);
}

void DbfHeaderWord::putJournalId(unsigned char* p, std::uint32_t id)
{
    put32(p + kJournalAt, id);
}

void DbfHeaderWord::putChange(unsigned char* p, std::uint32_t counter, std::uint32_t last)
{
    // Counter and row number lie side by side, which lets DbfStore send both to the file in a
    // single 8-byte write.
    put32(p + kChangeAt, counter);
    put32(p + kChangeAt + 4, last);
}

DbfHeader DbfHeader::parse(const QByteArray& bytes, qint64 fileSize, const QString& path)
{
    if (fileSize < DbfHeaderWord::kSize || bytes.size() < DbfHeaderWord::kSize)
        damaged(path, QStringLiteral("arquivo truncado (menor que o cabeçalho)"));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    DbfHeader h;
    h.word = DbfHeaderWord::read(p);
    const int hl = h.word.headerLength;
    // The least length is 32 + 32 + 1 = 65: the word, one descriptor and the terminator. The limit
    // by bytes.size() keeps the loop below inside the buffer.
    if (hl < DbfHeaderWord::kSize + 32 + 1 || hl > fileSize || hl > bytes.size())
        damaged(path, QStringLiteral("tamanho do cabeçalho inválido (%1)").arg(hl));

    std::vector<FieldSlot> fieldSlots;
    int pos = DbfHeaderWord::kSize;
    bool terminated = false;
    while (pos < hl) {
        // The terminator is looked for before a descriptor is read. Header bytes after it, up to
        // the header length, are skipped unread.
        if (p[pos] == 0x0D) {
            terminated = true;
            break;
        }
        // A descriptor cut off by the header's end leaves `terminated` false, so the check after
        // the loop refuses the file.
        if (pos + 32 > hl)
            break;
        const unsigned char* d = p + pos;
        int nameLen = 0;
        // A name may fill all 11 bytes with no zero after it, hence the explicit bound.
        while (nameLen < 11 && d[nameLen] != 0)
            ++nameLen;
        const QString name = QString::fromLatin1(reinterpret_cast<const char*>(d), nameLen).trimmed();
        const int fieldNo = static_cast<int>(fieldSlots.size()) + 1;
        if (name.isEmpty())
            damaged(path, QStringLiteral("descritor do campo %1 sem nome").arg(fieldNo));
        // Looser than checkFields, which governs new tables: a name such as A-B can be read here
        // but not created.
        for (QChar c : name)
            if (c.unicode() < 0x21 || c.unicode() > 0x7E)
                damaged(path, QStringLiteral("nome inválido no descritor do campo %1").arg(fieldNo));
        const char type = static_cast<char>(d[11]);
        const int width = d[16];
        const int decimals = d[17];
        FieldSlot s;
        s.def.name = name.toUpper();
        s.def.width = width;
        s.fileType = type;
        if (width == 0)
            damaged(path, QStringLiteral("campo %1 com largura zero").arg(name));
        switch (type) {
        case 'C':
            s.def.type = FieldType::Character;
            break;
        case 'N':
        case 'F':
            // Decimals need room for the point and one digit before it: width 10 allows at most 8.
            if (width > 20 || decimals >= width || (decimals > 0 && decimals > width - 2))
                damaged(path, QStringLiteral("campo numérico %1 com largura %2 e %3 decimais").arg(name).arg(width).arg(decimals));
            s.def.type = FieldType::Numeric;
            s.def.decimals = decimals;
            break;
        case 'D':
            if (width != 8)
                damaged(path, QStringLiteral("campo de data %1 com largura %2").arg(name).arg(width));
            s.def.type = FieldType::Date;
            break;
        case 'L':
            if (width != 1)
                damaged(path, QStringLiteral("campo lógico %1 com largura %2").arg(name).arg(width));
            s.def.type = FieldType::Logical;
            break;
        // Where char is signed, type bytes from 0x80 up are negative and fail the lower bound;
        // where it is unsigned, they fail the upper one.
        default:
            // A type we do not read (memo, binary, ...): its bytes keep their place in the row.
            if (type < 0x20 || type > 0x7E)
                damaged(path, QStringLiteral("tipo inválido no descritor do campo %1").arg(name));
            s.known = false;
            break;
        }
        fieldSlots.push_back(s);
        pos += 32;
    }
    if (!terminated)
        damaged(path, QStringLiteral("descritores de campo sem terminador"));
    if (fieldSlots.empty())
        damaged(path, QStringLiteral("tabela sem campos"));
    h.layout = RecordLayout(fieldSlots);
    // DbfStore steps through the rows by the layout's length, so a different stored length would
    // misplace every row after the first.
    if (h.layout.recordLength() != h.word.recordLength)
        damaged(path, QStringLiteral("tamanho do registro (%1) não confere com os campos (%2)")
                          .arg(h.word.recordLength).arg(h.layout.recordLength()));
    // The limit keeps the count within the int DbfStore holds it in, and the product is taken in
    // 64 bits. With a 97-byte header, 10 rows of 20 bytes need a file of at least 297; the end
    // marker is not demanded.
    if (h.word.count > 0x7FFFFFF0u
        || static_cast<qint64>(h.word.count) * h.word.recordLength + hl > fileSize)
        damaged(path, QStringLiteral("contagem de registros (%1) além do tamanho do arquivo").arg(h.word.count));
    return h;
}

void DbfHeader::checkFields(const FieldList& fields, const QString& path, bool allowWideText)
{
    if (fields.empty())
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: nenhum campo").arg(path));
    if (fields.size() > 1000)
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: campos demais").arg(path));
    QSet<QString> seen;
    // Starts at 1 for the deletion mark that precedes the fields in each row.
    int length = 1;
    for (const FieldDef& f : fields) {
        const QString n = f.name.toUpper();
        // Always throws, so the code after a call to it runs only for a field that passed.
        auto bad = [&](const QString& why) {
            throw TableError(QStringLiteral("Não consegui criar o arquivo %1: campo %2 %3").arg(path, n, why));
        };
        // Ten letters leave the last of the descriptor's 11 name bytes zero.
        if (n.isEmpty() || n.size() > 10)
            bad(QStringLiteral("com nome vazio ou maior que 10 letras"));
        for (int i = 0; i < n.size(); ++i)
            if (!validNameChar(n.at(i), i == 0))
                bad(QStringLiteral("com nome inválido"));
        // Compared in upper case, as the name is stored: "Nome" and "NOME" count as the same
        // field.
        if (seen.contains(n))
            bad(QStringLiteral("repetido"));
        seen.insert(n);
        switch (f.type) {
        case FieldType::Character:
            if (f.width < 1 || (!allowWideText && f.width > 254) || f.width > 65000)
                bad(QStringLiteral("com largura %1").arg(f.width));
            break;
        case FieldType::Numeric:
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                bad(QStringLiteral("com largura %1 e %2 decimais").arg(f.width).arg(f.decimals));
            break;
        case FieldType::Date:
            if (f.width != 8)
                bad(QStringLiteral("de data com largura %1").arg(f.width));
            break;
        case FieldType::Logical:
            if (f.width != 1)
                bad(QStringLiteral("lógico com largura %1").arg(f.width));
            break;
        default:
            bad(QStringLiteral("de tipo desconhecido"));
        }
        length += f.width;
    }
    if (!allowWideText && length > 65535)
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: registro longo demais").arg(path));
}

QByteArray DbfHeader::build(const FieldList& fields, std::uint8_t languageDriver, QDate today,
                            const QString& path, bool allowWideText)
{
    checkFields(fields, path, allowWideText);
    const int n = static_cast<int>(fields.size());
    const int hl = 32 + 32 * n + 1;
    if (hl > 65535)
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: campos demais").arg(path));
    // The zero fill matters: it leaves the journal id and change counter at 0, and pads the names
    // and unused descriptor bytes.
    QByteArray b(hl, '\0');
    auto* p = reinterpret_cast<unsigned char*>(b.data());
    int recLen = 1;
    for (const FieldDef& f : fields)
        recLen += f.width;
    p[0] = 0x03;
    DbfHeaderWord w;
    w.count = 0;
    // Sets only date, count and change bytes; the version, lengths and language driver are stored
    // separately around it.
    w.writeInto(p, today);
    put16(p + 8, hl);
    put16(p + 10, recLen);
    p[29] = languageDriver;
    for (int i = 0; i < n; ++i) {
        unsigned char* d = p + 32 + 32 * i;
        const QByteArray name = fields[i].name.toUpper().toLatin1();
        std::memcpy(d, name.constData(), static_cast<size_t>(name.size()));
        // The enumerator's value itself goes into the file, so it must stay the letter that
        // parse() switches on.
        d[11] = static_cast<unsigned char>(fields[i].type);
        d[16] = static_cast<unsigned char>(fields[i].width & 0xFF);
        // checkFields looks at decimals only for numeric fields, so whatever another type carries
        // is stored as 0.
        d[17] = static_cast<unsigned char>(fields[i].type == FieldType::Numeric ? fields[i].decimals : 0);
    }
    // The end marker is not part of the result: createFile appends it directly, writeWholeFile
    // after the rows.
    p[hl - 1] = 0x0D;
    return b;
}
