#include "table/TagIndex.h"

#include "table/FieldCodec.h"
#include "table/RowSource.h"
#include "table/TableError.h"

#include <algorithm>
#include <cstring>

namespace {
std::string numberKey(double v)
{
    if (v == 0.0 || v != v)
        v = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (bits & (1ULL << 63))
        bits = ~bits;
    else
        bits |= (1ULL << 63);
    std::string k(8, '\0');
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
    if (m_parts.size() == 1) {
        const Part& p = m_parts.front();
        const FieldType t = layout.fields()[p.field].type;
        if (p.kind == KeyPart::Kind::Field && t == FieldType::Numeric)
            m_kind = Kind::Number;
        else if ((p.kind == KeyPart::Kind::Field && t == FieldType::Date) || p.kind == KeyPart::Kind::DateKey
                 || p.kind == KeyPart::Kind::DmyDate01)
            m_kind = Kind::Date;
    }
}

void TagIndex::appendPartText(const Part& part, const char* row, std::string& out) const
{
    const FieldSlot& s = m_layout.slot(part.field);
    const char* p = row + s.offset;
    const int w = s.def.width;
    switch (part.kind) {
    case KeyPart::Kind::Field:
        switch (s.def.type) {
        case FieldType::Character:
            out.append(p, static_cast<size_t>(w));
            return;
        case FieldType::Numeric: {
            char buf[64];
            if (!FieldCodec::formatNumber(FieldCodec::decodeNumber(p, w), w, s.def.decimals, buf))
                std::memset(buf, '*', static_cast<size_t>(w));
            out.append(buf, static_cast<size_t>(w));
            return;
        }
        case FieldType::Date:
            appendDate(FieldCodec::decodeDate(p), out);
            return;
        case FieldType::Logical:
            out.push_back(FieldCodec::decodeLogical(*p) ? 'T' : 'F');
            return;
        }
        return;
    case KeyPart::Kind::NumText10: {
        char buf[16];
        if (!FieldCodec::formatNumber(FieldCodec::decodeNumber(p, w), 10, 0, buf))
            std::memset(buf, '*', 10);
        out.append(buf, 10);
        return;
    }
    case KeyPart::Kind::DateKey:
        appendDate(FieldCodec::decodeDate(p), out);
        return;
    case KeyPart::Kind::DmyDate01: {
        QString text = m_cp->decode(p, w).trimmed();
        bool ok = true;
        const QDate d = FieldCodec::parseDate(QStringLiteral("01/") + text, &ok);
        appendDate(d, out);
        return;
    }
    }
}

std::string TagIndex::keyOf(const char* row) const
{
    if (m_kind == Kind::Number) {
        const FieldSlot& s = m_layout.slot(m_parts.front().field);
        return numberKey(FieldCodec::decodeNumber(row + s.offset, s.def.width));
    }
    std::string k;
    for (const Part& p : m_parts)
        appendPartText(p, row, k);
    return k;
}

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

void TagIndex::clear()
{
    m_built = false;
    m_keyOf.clear();
    m_in.clear();
    m_entries.clear();
}

void TagIndex::build(RowSource& rows)
{
    const int n = rows.rowCount();
    m_keyOf.assign(static_cast<size_t>(n), std::string());
    m_in.assign(static_cast<size_t>(n), 0);
    m_entries.clear();
    m_entries.reserve(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        const char* row = rows.rawRow(r);
        m_keyOf[r - 1] = keyOf(row);
        if (row[0] != '*') {
            m_in[r - 1] = 1;
            m_entries.push_back(r);
        }
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [this](int a, int b) { return m_keyOf[a - 1] < m_keyOf[b - 1]; });
    m_built = true;
}

int TagIndex::lowerBound(const std::string& key, int recno) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), 0, [&](int e, int) {
        const int c = m_keyOf[e - 1].compare(key);
        return c < 0 || (c == 0 && e < recno);
    });
    return static_cast<int>(it - m_entries.begin());
}

int TagIndex::lowerBoundKey(const std::string& sought) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), 0,
                                     [&](int e, int) { return m_keyOf[e - 1].compare(sought) < 0; });
    return static_cast<int>(it - m_entries.begin());
}

bool TagIndex::startsWith(int pos, const std::string& sought) const
{
    const std::string& k = m_keyOf[m_entries[pos] - 1];
    return k.size() >= sought.size() && k.compare(0, sought.size(), sought) == 0;
}

void TagIndex::update(int recno, const char* row)
{
    if (!m_built)
        return;
    if (recno > static_cast<int>(m_keyOf.size())) {
        m_keyOf.resize(static_cast<size_t>(recno));
        m_in.resize(static_cast<size_t>(recno), 0);
    }
    if (m_in[recno - 1]) {
        const int p = lowerBound(m_keyOf[recno - 1], recno);
        if (p < size() && m_entries[p] == recno)
            m_entries.erase(m_entries.begin() + p);
        m_in[recno - 1] = 0;
    }
    m_keyOf[recno - 1] = keyOf(row);
    if (row[0] != '*') {
        const int p = lowerBound(m_keyOf[recno - 1], recno);
        m_entries.insert(m_entries.begin() + p, recno);
        m_in[recno - 1] = 1;
    }
}
