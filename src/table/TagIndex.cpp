/*
 * Keeps one tag of a table in memory as a sorted list of record numbers. Each row yields a key of
 * fixed width whose plain byte order is the tag's order; the keys lie side by side by record
 * number, with a flag telling which records are in the order. build fills all of this from the
 * rows, and update then carries single row changes into it. A search turns the sought value into
 * the same byte form with seekKey, finds a place with lowerBoundKey and confirms it with
 * startsWith.
 */
#include "table/TagIndex.h"

#include "table/FieldCodec.h"
#include "table/RowSource.h"
#include "table/TableError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
// Turns a double into eight bytes that sort as the number does. Positive values get the sign bit
// set and negative ones have all bits flipped, so a larger negative magnitude comes first. For
// example -1.0 gives 40 0F FF.., 0 gives 80 00 00.. and 1.0 gives BF F0 00...
std::string numberKey(double v)
{
    // Minus zero equals 0.0 but has other bits, and NaN has no place in an order; both take the
    // key of zero.
    if (v == 0.0 || v != v)
        v = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (bits & (1ULL << 63))
        bits = ~bits;
    else
        bits |= (1ULL << 63);
    std::string k(8, '\0');
    // The highest byte goes first, because keys are compared from their first byte on.
    for (int i = 0; i < 8; ++i)
        k[i] = static_cast<char>((bits >> (56 - 8 * i)) & 0xFF);
    return k;
}

void appendDate(const QDate& d, std::string& out)
{
    char buf[8];
    FieldCodec::putDate(d, buf);
    out.append(buf, 8);
}
} // namespace

TagIndex::TagIndex(const TagDef& def, const RecordLayout& layout, const CodePage& cp, const QString& where)
    : m_def(def), m_layout(layout), m_cp(&cp)
{
    if (def.parts.empty())
        throw TableError(QStringLiteral("Índice %1 de %2 sem chave").arg(def.name, where));
    // Field names are resolved once here, so writing a key later works with field numbers only. A
    // plain field part takes any type; the other kinds each demand the one type they can read.
    for (const KeyPart& p : def.parts) {
        const int f = layout.indexOf(p.field);
        if (f < 0)
            throw TableError(QStringLiteral("Índice %1 de %2: campo %3 não existe").arg(def.name, where, p.field.toUpper()));
        const FieldType t = layout.fields()[f].type;
        const bool ok = (p.kind == KeyPart::Kind::Field)
            || (p.kind == KeyPart::Kind::NumText10 && t == FieldType::Numeric)
            || (p.kind == KeyPart::Kind::DateKey && t == FieldType::Date)
            || (p.kind == KeyPart::Kind::DmyDate01 && t == FieldType::Character);
        if (!ok)
            throw TableError(QStringLiteral("Índice %1 de %2: o campo %3 não serve para essa chave").arg(def.name, where, p.field.toUpper()));
        m_parts.push_back({p.kind, f});
    }
    // Only a tag of a single part can be a number or date tag. The kind decides how seekKey reads
    // a sought value, so it has to match the bytes writeKey produces.
    if (m_parts.size() == 1) {
        const Part& p = m_parts.front();
        const FieldType t = layout.fields()[p.field].type;
        if (p.kind == KeyPart::Kind::Field && t == FieldType::Numeric)
            m_kind = Kind::Number;
        else if ((p.kind == KeyPart::Kind::Field && t == FieldType::Date) || p.kind == KeyPart::Kind::DateKey
                 || p.kind == KeyPart::Kind::DmyDate01)
            m_kind = Kind::Date;
    }
    if (m_kind == Kind::Number) {
        m_width = 8;
    } else {
        for (const Part& p : m_parts)
            m_width += partWidth(p);
    }
}

// The bytes a part takes in the key. It must agree with how far writePart moves its output, or the
// parts would overlap or leave gaps.
int TagIndex::partWidth(const Part& part) const
{
    const FieldDef& f = m_layout.slot(part.field).def;
    switch (part.kind) {
    case KeyPart::Kind::Field:
        switch (f.type) {
        case FieldType::Character:
        case FieldType::Numeric:
            return f.width;
        case FieldType::Date:
            return 8;
        case FieldType::Logical:
            return 1;
        }
        return f.width;
    case KeyPart::Kind::NumText10:
        return 10;
    case KeyPart::Kind::DateKey:
    case KeyPart::Kind::DmyDate01:
        return 8;
    }
    return f.width;
}

// Writes one part at out and returns the place just after it, where the next part begins.
char* TagIndex::writePart(const Part& part, const char* row, char* out) const
{
    const FieldSlot& s = m_layout.slot(part.field);
    const char* p = row + s.offset;
    const int w = s.def.width;
    switch (part.kind) {
    case KeyPart::Kind::Field:
        switch (s.def.type) {
        case FieldType::Character:
            std::memcpy(out, p, static_cast<size_t>(w));
            return out + w;
        case FieldType::Numeric: {
            char buf[64];
            // The number is decoded and formatted again rather than copied, so the key follows its
            // value and not the way it was typed into the row. One that does not fit becomes
            // asterisks, which keeps the width fixed.
            if (!FieldCodec::formatNumber(FieldCodec::decodeNumber(p, w), w, s.def.decimals, buf))
                std::memset(buf, '*', static_cast<size_t>(w));
            std::memcpy(out, buf, static_cast<size_t>(w));
            return out + w;
        }
        case FieldType::Date:
            FieldCodec::putDate(FieldCodec::decodeDate(p), out);
            return out + 8;
        case FieldType::Logical:
            *out = FieldCodec::decodeLogical(*p) ? 'T' : 'F';
            return out + 1;
        }
        return out + w;
    case KeyPart::Kind::NumText10: {
        char buf[16];
        if (!FieldCodec::formatNumber(FieldCodec::decodeNumber(p, w), 10, 0, buf))
            std::memset(buf, '*', 10);
        std::memcpy(out, buf, 10);
        return out + 10;
    }
    case KeyPart::Kind::DateKey:
        FieldCodec::putDate(FieldCodec::decodeDate(p), out);
        return out + 8;
    case KeyPart::Kind::DmyDate01: {
        const QString text = m_cp->decode(p, w).trimmed();
        bool ok = true;
        // A field holding 03/2024 is read as 01/03/2024 and gives the key 20240301.
        FieldCodec::putDate(FieldCodec::parseDate(QStringLiteral("01/") + text, &ok), out);
        return out + 8;
    }
    }
    return out;
}

// Fills exactly m_width bytes at out, without a terminator. A number tag stores the binary form of
// numberKey; the others join their parts in the order of the definition.
void TagIndex::writeKey(const char* row, char* out) const
{
    if (m_kind == Kind::Number) {
        const FieldSlot& s = m_layout.slot(m_parts.front().field);
        const std::string k = numberKey(FieldCodec::decodeNumber(row + s.offset, s.def.width));
        std::memcpy(out, k.data(), 8);
        return;
    }
    for (const Part& p : m_parts)
        out = writePart(p, row, out);
}

std::string TagIndex::keyOf(const char* row) const
{
    std::string k(static_cast<size_t>(m_width), '\0');
    writeKey(row, k.data());
    return k;
}

// Puts a sought value into the byte form of the stored keys. Text that is no number is sought as
// zero in a number tag. In a text tag the result keeps its own length, without padding, so a short
// value can match the start of longer keys.
std::string TagIndex::seekKey(const QVariant& v) const
{
    switch (m_kind) {
    case Kind::Number: {
        double d = 0.0;
        if (v.metaType().id() == QMetaType::QString) {
            if (!FieldCodec::parseNumber(v.toString(), &d))
                d = 0.0;
        } else {
            d = v.toDouble();
        }
        return numberKey(d);
    }
    case Kind::Date: {
        QDate d;
        if (v.metaType().id() == QMetaType::QDate)
            d = v.toDate();
        else if (v.metaType().id() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else
            d = FieldCodec::parseDate(v.toString());
        std::string k;
        appendDate(d, k);
        return k;
    }
    case Kind::Text:
        break;
    }
    QString s;
    if (v.metaType().id() == QMetaType::QDate) {
        std::string k;
        appendDate(v.toDate(), k);
        return k;
    }
    s = v.toString();
    const QByteArray b = m_cp->encode(s);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Besides emptying the index, this asks for the memory back. With m_built false, update does
// nothing until the next build.
void TagIndex::clear()
{
    m_built = false;
    m_rows = 0;
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_in.clear();
    m_in.shrink_to_fit();
    m_entries.clear();
}

namespace {
struct Item {
    std::uint64_t lead;
    int recno;
};
using Items = std::vector<Item, BulkAllocator<Item>>;

// Sorts by `lead`, keeping the order of equal ones (eight passes of a byte each, least
// significant first; a byte that is the same in every item costs no pass).
void sortByLead(Items& items)
{
    const size_t n = items.size();
    // The counts for all eight passes are taken in one go; they stay right because a pass moves
    // items without changing them.
    std::vector<std::array<size_t, 256>> counts(8);
    for (auto& c : counts)
        c.fill(0);
    for (const Item& it : items)
        for (int d = 0; d < 8; ++d)
            ++counts[static_cast<size_t>(d)][(it.lead >> (8 * d)) & 0xFF];
    Items other(n);
    for (int d = 0; d < 8; ++d) {
        std::array<size_t, 256>& c = counts[static_cast<size_t>(d)];
        if (c[(items.front().lead >> (8 * d)) & 0xFF] == n)
            continue;
        // Turns counts into starting places: counts 2, 0, 3 become 0, 2, 2.
        size_t at = 0;
        for (size_t& k : c)
            at += std::exchange(k, at);
        // Items are dealt out in their present order, so equal bytes keep the order of the earlier
        // passes; the whole sort rests on this.
        for (const Item& it : items)
            other[c[(it.lead >> (8 * d)) & 0xFF]++] = it;
        items.swap(other);
    }
}
} // namespace

// The keys are written by record number into the buffer straight from the blocks the rows
// come in. A byte place where every live key holds the same byte decides nothing, so the
// eight bytes sorted on first are those of the first eight places where keys differ; keys
// alike there (few, as a rule) are then ordered by the rest of their bytes, and equal keys
// stay in record order.
void TagIndex::build(RowSource& rows)
{
    const int n = rows.rowCount();
    const auto w = static_cast<size_t>(m_width);
    const auto rl = static_cast<size_t>(m_layout.recordLength());
    m_keys.clear();
    // The buffer gets its full size before the loop, since keys and firstLive point into it.
    m_keys.reserve(keyRoomFor(n));
    m_keys.resize(static_cast<size_t>(n) * w);
    m_in.assign(static_cast<size_t>(n), 0);
    Items items;
    items.reserve(static_cast<size_t>(n));
    std::vector<unsigned char> differs(w, 0);
    char* const keys = m_keys.data();
    const char* firstLive = nullptr;
    for (int r = 1; r <= n;) {
        const char* block = nullptr;
        // A block reaching past the rows counted at the start is cut there, as the buffers have
        // room for n rows only.
        const int got = std::min(rows.rawRows(r, &block), n - r + 1);
        for (int i = 0; i < got; ++i, ++r) {
            const char* row = block + static_cast<size_t>(i) * rl;
            char* k = keys + static_cast<size_t>(r - 1) * w;
            writeKey(row, k);
            // A deleted row has its key stored but enters neither the flags nor the sort.
            if (row[0] == '*')
                continue;
            m_in[static_cast<size_t>(r - 1)] = 1;
            items.push_back({0, r});
            if (!firstLive)
                firstLive = k;
            for (size_t b = 0; b < w; ++b)
                differs[b] |= static_cast<unsigned char>(k[b] ^ firstLive[b]);
        }
    }
    int places[8] = {};
    int used = 0;
    size_t restAt = w;
    // With 12 key bytes that all differ, places 0 to 7 are taken and restAt becomes 8, leaving
    // four bytes for the second sort. Places skipped before restAt are alike in all live keys and
    // need no comparing.
    for (size_t b = 0; b < w && used < 8; ++b) {
        if (differs[b] != 0) {
            places[used++] = static_cast<int>(b);
            restAt = b + 1;
        }
    }
    if (used < 8)
        restAt = w;   // every place where keys differ is among the eight
    for (Item& it : items) {
        const auto* k = reinterpret_cast<const unsigned char*>(keys + static_cast<size_t>(it.recno - 1) * w);
        std::uint64_t v = 0;
        // The first place lands in the highest byte, so comparing the integers equals comparing
        // the bytes in order. With two places holding 41 and 42, lead is 4142 followed by zeros.
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | (i < used ? k[places[i]] : 0u);
        it.lead = v;
    }
    if (items.size() > 1)
        sortByLead(items);
    const size_t rest = w - restAt;
    std::vector<int> ordered(items.size());
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && items[j].lead == items[i].lead)
            ++j;
        if (rest && j - i > 1) {
            std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                             [&](const Item& a, const Item& b) {
                                 return std::memcmp(keys + static_cast<size_t>(a.recno - 1) * w + restAt,
                                                    keys + static_cast<size_t>(b.recno - 1) * w + restAt, rest) < 0;
                             });
        }
        for (; i < j; ++i)
            ordered[i] = items[i].recno;
    }
    m_entries.assign(ordered);
    m_moves = 0;
    m_rows = n;
    m_built = true;
}

// Entries are ordered by key and then by record number, so a record has one exact place even among
// equal keys.
int TagIndex::lowerBound(std::string_view key, int recno) const
{
    return m_entries.lowerBound([&](int e) {
        const int c = storedKey(e).compare(key);
        return c < 0 || (c == 0 && e < recno);
    });
}

// A shorter text sorts before the longer ones it begins, so seeking AB among AA, ABA and ABC lands
// on ABA, the first key that starts with it.
int TagIndex::lowerBoundKey(std::string_view sought) const
{
    return m_entries.lowerBound([&](int e) { return storedKey(e).compare(sought) < 0; });
}

bool TagIndex::startsWith(int pos, std::string_view sought) const
{
    const std::string_view k = storedKey(m_entries.at(pos));
    return k.size() >= sought.size() && k.compare(0, sought.size(), sought) == 0;
}

// The place in the order, counted from 0, or -1 for a record that is not in it.
int TagIndex::positionOf(int recno) const
{
    if (!isLive(recno))
        return -1;
    const int p = lowerBound(storedKey(recno), recno);
    return p < size() && m_entries.at(p) == recno ? p : -1;
}

// The keys of `rows` rows and room for an eighth more (at least 256): the rows appended after a
// build, or after the last growth, move no key until then.
size_t TagIndex::keyRoomFor(int rows) const
{
    // For 10000 rows the spare room is 1250 rows; for 100 rows it is 256.
    const auto r = static_cast<size_t>(rows);
    return (r + std::max<size_t>(r / 8, 256)) * static_cast<size_t>(m_width);
}

// Brings the index in line with the new bytes of one row, whether changed, appended, deleted or
// recalled.
void TagIndex::update(int recno, const char* row)
{
    if (!m_built)
        return;
    const auto w = static_cast<size_t>(m_width);
    // Records skipped between the old end and recno get zero keys and stay out of the order until
    // their own update.
    if (recno > m_rows) {
        const size_t need = static_cast<size_t>(recno) * w;
        if (need > m_keys.capacity())
            m_keys.reserve(keyRoomFor(recno));
        m_keys.resize(need, '\0');
        m_in.resize(static_cast<size_t>(recno), 0);
        m_rows = recno;
    }
    // The new key is made aside because the old one is still needed to find the record's present
    // entry.
    m_scratch.resize(w);
    writeKey(row, m_scratch.data());
    const bool live = row[0] != '*';
    char* stored = m_keys.data() + static_cast<size_t>(recno - 1) * w;
    const bool wasIn = m_in[static_cast<size_t>(recno - 1)] != 0;
    if (wasIn == live && std::memcmp(stored, m_scratch.data(), w) == 0)
        return;
    // The old entry must go before its stored key is overwritten: the search reads the stored
    // keys, and they have to match the order of the entries.
    if (wasIn) {
        const int p = lowerBound(storedKey(recno), recno);
        if (p < size() && m_entries.at(p) == recno) {
            m_entries.erase(p);
            ++m_moves;
        }
    }
    // The new key is stored before the insert, which looks up the place by it. A changed key of a
    // live record thus counts two moves, one out and one in.
    std::memcpy(stored, m_scratch.data(), w);
    m_in[static_cast<size_t>(recno - 1)] = live ? 1 : 0;
    if (live) {
        m_entries.insert(lowerBound(storedKey(recno), recno), recno);
        ++m_moves;
    }
}
