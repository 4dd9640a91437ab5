/*
 * Converts a group of named arrays to bytes and back. encode and decode walk the same sequence of
 * fields, so a change to one needs the same change in the other, and a new format number if old
 * files are to be told apart. decode fills a local map and returns it only after the last byte has
 * been accounted for. save and restore add only the file access around them.
 */
#include "report/MemFile.h"

#include "report/SavedFile.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {
const QByteArray kMagic("ZPMEM\x1A", 6);
constexpr quint16 kFormat = 1;
// restore compares the file's size with this limit before reading it into memory.
constexpr qint64 kMaxFile = 16 * 1024 * 1024;

// The template argument fixes how many bytes a field takes, so callers name the type instead of
// leaving it to deduction.
class Writer {
public:
    template <typename T> void put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        m_b.append(b, sizeof(T));
    }
    void bytes(const QByteArray& b) { m_b.append(b); }
    QByteArray m_b;
};

// Reads fields in sequence from bytes it only refers to, so the array has to outlive it. A failed
// read moves neither the position nor the output.
class Reader {
public:
    explicit Reader(const QByteArray& b) : m_b(b) {}
    template <typename T> bool get(T& v)
    {
        if (m_b.size() - m_at < static_cast<qsizetype>(sizeof(T)))
            return false;
        v = qFromLittleEndian<T>(m_b.constData() + m_at);
        m_at += sizeof(T);
        return true;
    }
    bool bytes(qsizetype n, QByteArray& out)
    {
        // Comparing with what is left avoids adding n to the position, which could overflow. The
        // test for a negative n matters where qsizetype has 32 bits and a large stored length
        // turns negative in the cast.
        if (n < 0 || m_b.size() - m_at < n)
            return false;
        out = m_b.mid(m_at, n);
        m_at += n;
        return true;
    }
    qsizetype left() const { return m_b.size() - m_at; }

private:
    const QByteArray& m_b;
    qsizetype m_at = 0;
};
} // namespace

QByteArray MemFile::encode(const MemVariables& vars)
{
    Writer w;
    w.bytes(kMagic);
    w.put<quint16>(kFormat);
    w.put<quint32>(static_cast<quint32>(vars.size()));
    for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        w.put<quint16>(static_cast<quint16>(name.size()));
        w.bytes(name);
        w.put<quint32>(static_cast<quint32>(it.value().size()));
        for (const MemValue& v : it.value()) {
            // The enum's numbers go into the file, and decode tests for them as literals 0 to 3;
            // renumbering the enum would make saved files unreadable or misread.
            w.put<quint8>(static_cast<quint8>(v.type()));
            switch (v.type()) {
            case MemValue::Type::Number: {
                quint64 bits;
                const double d = v.toNumber();
                // The bit pattern is copied, not the value converted, so fractions come back
                // exactly.
                std::memcpy(&bits, &d, sizeof bits);
                w.put<quint64>(bits);
                break;
            }
            case MemValue::Type::Text: {
                const QByteArray t = v.toText().toUtf8();
                w.put<quint32>(static_cast<quint32>(t.size()));
                w.bytes(t);
                break;
            }
            case MemValue::Type::Date:
                w.put<qint64>(v.toDate().isValid() ? v.toDate().toJulianDay() : -1);
                break;
            case MemValue::Type::Logical:
                w.put<quint8>(v.toLogical() ? 1 : 0);
                break;
            }
        }
    }
    return w.m_b;
}

std::optional<MemVariables> MemFile::decode(const QByteArray& bytes)
{
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    const QByteArray body = bytes.mid(kMagic.size());
    Reader r(body);
    quint16 format = 0;
    quint32 count = 0;
    if (!r.get(format) || format != kFormat || !r.get(count))
        return std::nullopt;
    MemVariables vars;
    for (quint32 i = 0; i < count; ++i) {
        quint16 nameLen = 0;
        QByteArray name;
        quint32 n = 0;
        if (!r.get(nameLen) || !r.bytes(nameLen, name) || !r.get(n))
            return std::nullopt;
        // Checked before reserve, so that a damaged count cannot ask for a huge allocation: a
        // count of 1000 with 20 bytes left is refused here.
        if (static_cast<qsizetype>(n) > r.left())   // every element takes at least a byte
            return std::nullopt;
        MemArray values;
        values.reserve(n);
        for (quint32 k = 0; k < n; ++k) {
            quint8 type = 0;
            if (!r.get(type))
                return std::nullopt;
            switch (type) {
            case 0: {
                quint64 bits = 0;
                if (!r.get(bits))
                    return std::nullopt;
                double d;
                std::memcpy(&d, &bits, sizeof d);
                values << MemValue::number(d);
                break;
            }
            case 1: {
                quint32 len = 0;
                QByteArray t;
                if (!r.get(len) || !r.bytes(static_cast<qsizetype>(len), t))
                    return std::nullopt;
                values << MemValue::text(QString::fromUtf8(t));
                break;
            }
            case 2: {
                qint64 jd = 0;
                if (!r.get(jd))
                    return std::nullopt;
                // Any negative day reads as the empty date, not just the -1 that encode writes; a
                // day outside QDate's range becomes empty as well.
                const QDate d = jd < 0 ? QDate() : QDate::fromJulianDay(jd);
                values << MemValue::date(d.isValid() ? d : QDate());
                break;
            }
            case 3: {
                quint8 b = 0;
                if (!r.get(b))
                    return std::nullopt;
                values << MemValue::logical(b != 0);
                break;
            }
            // The length of an unknown type is not known, so it cannot be skipped and the whole
            // file is refused.
            default:
                return std::nullopt;
            }
        }
        // Names that differ only in case fall on one key, and the later one replaces the earlier.
        vars.insert(QString::fromUtf8(name).toUpper(), values);
    }
    // Bytes after the last variable mean that the counts do not describe the file.
    if (r.left() != 0)
        return std::nullopt;
    return vars;
}

QString MemFile::save(const QString& path, const MemVariables& vars)
{
    return writeWholeFile(path, encode(vars));
}

std::optional<MemVariables> MemFile::restore(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFile)
        return std::nullopt;
    return decode(f.readAll());
}
