/*
 * Turns a table's tag definitions into a compact byte image and back, and stores that image as a
 * file. write encodes and hands the bytes to AtomicFile; read loads them and leaves the content to
 * decode, which checks magic, checksum and version before it walks the tags. encode and decode
 * must change together, since both rely on the same offsets, crc32 and signature. The caller's
 * record layout decides between Ok and Stale.
 */
#include "table/CdxFile.h"

#include "table/AtomicFile.h"
#include "table/RegularFile.h"
#include "table/TableError.h"

#include <QFile>

#include <array>

namespace {
const char kMagic[8] = {'Z', 'P', 'C', 'D', 'X', '\r', '\n', '\x1a'};

void put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The unsigned cast matters where char is signed: a byte 0x80 would otherwise widen to 0xFFFFFF80
// and spoil the higher bytes. The caller checks the bounds.
std::uint32_t get32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
int get16(const QByteArray& b, qsizetype at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
} // namespace

// The table is built once, on the first call, by running each byte value through eight shift
// steps, so the main loop needs one lookup per byte. Empty input gives 0, because the starting
// value and the final inversion cancel.
std::uint32_t CdxFile::crc32(const char* data, qsizetype len)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < len; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Names are upper-cased, so a change of case leaves the sum as it was; the order of the fields
// counts.
std::uint32_t CdxFile::signature(const RecordLayout& layout)
{
    QByteArray b;
    for (const FieldSlot& s : layout.fieldSlots()) {
        b += s.def.name.toUpper().toLatin1();
        b += s.fileType;
        b += static_cast<char>(s.def.width & 0xFF);
        b += static_cast<char>(s.def.decimals & 0xFF);
        b += ';';
    }
    return crc32(b.constData(), b.size());
}

// Tag and field names need 1 to 10 characters and a tag at least one part, or decode refuses the
// file. One tag NOME with one plain field NOME takes 1+4+1+1+1+4 = 12 bytes, which makes a file of
// 20+12+4 = 36.
QByteArray CdxFile::encode(const TagList& tags, const RecordLayout& layout)
{
    QByteArray b(kMagic, 8);
    put16(b, 1);
    put16(b, static_cast<int>(tags.size()));
    put32(b, static_cast<std::uint32_t>(layout.recordLength()));
    put32(b, signature(layout));
    for (const TagDef& t : tags) {
        const QByteArray name = t.name.toLatin1();
        b.append(static_cast<char>(name.size()));
        b += name;
        b.append(static_cast<char>(t.parts.size()));
        for (const KeyPart& p : t.parts) {
            const QByteArray f = p.field.toUpper().toLatin1();
            b.append(static_cast<char>(static_cast<int>(p.kind)));
            b.append(static_cast<char>(f.size()));
            b += f;
        }
    }
    put32(b, crc32(b.constData(), b.size()));
    return b;
}

CdxFile::Contents CdxFile::decode(const QByteArray& b, const RecordLayout& layout)
{
    Contents c;
    auto damaged = [&](const QString& why) {
        c.status = Status::Damaged;
        c.tags.clear();
        c.problem = why;
        return c;
    };
    // The 24 bytes are the 20 of the header and the 4 of the checksum, a file with no tags. The
    // test also keeps the fixed reads below inside the array.
    if (b.size() < 24 || !b.startsWith(QByteArray(kMagic, 8)))
        return damaged(QStringLiteral("não é um arquivo de índice"));
    if (crc32(b.constData(), b.size() - 4) != get32(b, b.size() - 4))
        return damaged(QStringLiteral("soma de verificação errada"));
    if (get16(b, 8) != 1)
        return damaged(QStringLiteral("versão desconhecida"));
    const int n = get16(b, 10);
    // A differing layout does not stop the reading: the tags are still returned, marked Stale,
    // provided their fields exist in the table.
    const bool sameLayout = get32(b, 12) == static_cast<std::uint32_t>(layout.recordLength())
        && get32(b, 16) == signature(layout);
    qsizetype at = 20;
    const qsizetype end = b.size() - 4;
    auto need = [&](qsizetype k) { return at + k <= end; };
    for (int i = 0; i < n; ++i) {
        if (!need(1))
            return damaged(QStringLiteral("truncado"));
        const int nameLen = static_cast<unsigned char>(b[at++]);
        // One byte more than the name is asked for, because the count of parts behind it is read
        // without another test.
        if (nameLen == 0 || nameLen > 10 || !need(nameLen + 1))
            return damaged(QStringLiteral("nome de índice inválido"));
        TagDef t;
        t.name = QString::fromLatin1(b.constData() + at, nameLen);
        at += nameLen;
        const int parts = static_cast<unsigned char>(b[at++]);
        if (parts == 0)
            return damaged(QStringLiteral("índice sem chave"));
        for (int k = 0; k < parts; ++k) {
            if (!need(2))
                return damaged(QStringLiteral("truncado"));
            const int kind = static_cast<unsigned char>(b[at++]);
            const int fl = static_cast<unsigned char>(b[at++]);
            if (kind > 3 || fl == 0 || fl > 10 || !need(fl))
                return damaged(QStringLiteral("chave inválida"));
            KeyPart p;
            p.kind = static_cast<KeyPart::Kind>(kind);
            p.field = QString::fromLatin1(b.constData() + at, fl);
            at += fl;
            if (layout.indexOf(p.field) < 0)
                return damaged(QStringLiteral("o índice %1 usa o campo %2, que a tabela não tem").arg(t.name, p.field));
            t.parts.push_back(p);
        }
        c.tags.push_back(t);
    }
    if (at != end)
        return damaged(QStringLiteral("tamanho errado"));
    c.status = sameLayout ? Status::Ok : Status::Stale;
    return c;
}

CdxFile::Contents CdxFile::read(const QString& path, const RecordLayout& layout)
{
    if (!QFile::exists(path))
        return {};
    bool ok = false;
    QString why;
    const QByteArray bytes = RegularFile::readAll(path, 1 << 20, &ok, &why);
    if (!ok) {
        Contents c;
        c.status = Status::Damaged;
        c.problem = why;
        return c;
    }
    return decode(bytes, layout);
}

void CdxFile::write(const QString& path, const TagList& tags, const RecordLayout& layout)
{
    AtomicFile::place(encode(tags, layout), path, AtomicFile::Replace::Always);
}
