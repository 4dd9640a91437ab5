// Bulk transfer of the table cursor: append from another table by field names, append the
// lines of a fixed-column text file, copy rows to a new table file.
#include "table/TableCursor.h"

#include "table/DbfStore.h"
#include "table/FieldCodec.h"
#include "table/FieldConversion.h"
#include "table/RegularFile.h"
#include "table/TableError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr qint64 kMaxSdfBytes = qint64(512) * 1024 * 1024;
}

std::vector<int> TableCursor::appendFrom(const ITable& source, const RowPredicate& only)
{
    m_notes.clear();
    requireWritable();
    struct Map {
        int dst;
        int src;
        FieldType type;
        int decimals;
    };
    std::vector<Map> map;
    const FieldList& srcFields = source.fields();
    for (int d = 0; d < layout().fieldCount(); ++d) {
        const int s = source.fieldIndex(layout().fields()[d].name);
        if (s >= 0)
            map.push_back({d, s, srcFields[s].type, srcFields[s].decimals});
    }
    std::unique_ptr<ITable> src = source.cursor();
    QByteArray rows;
    int n = 0;
    const CodePage& cp = m_store->codePage();
    for (src->top(); !src->eof(); src->skip(1)) {
        if (only && !only(*src))
            continue;
        QByteArray row = m_blank;
        for (const Map& m : map) {
            const QString note = FieldConversion::convert(src->value(m.src), m.type, m.decimals, layout().slot(m.dst),
                                                          row.data(), cp);
            if (!note.isEmpty())
                m_notes << QStringLiteral("Registro %1, campo %2: %3").arg(src->recno()).arg(layout().fields()[m.dst].name, note);
        }
        rows += row;
        ++n;
    }
    // One append for all rows: none of them is visible until all are in the file.
    return appendBuilt(rows, n);
}

std::vector<int> TableCursor::appendFromSdf(const QString& path)
{
    m_notes.clear();
    requireWritable();
    if (!QFile::exists(path))
        throw TableError(QStringLiteral("Arquivo %1 não encontrado").arg(path));
    bool ok = false;
    QString why;
    const QByteArray data = RegularFile::readAll(path, kMaxSdfBytes, &ok, &why);
    if (!ok)
        throw TableError(QStringLiteral("Não consegui abrir o arquivo %1: %2").arg(path, why));
    const CodePage& cp = m_store->codePage();
    // A text field takes the line's bytes as the cursor's code page reads and writes them back:
    // one table of the 256 bytes, built by that same decoding and encoding, so the bytes are
    // carried without a text in between, and neighbouring text fields are carried as one run
    // (they lie side by side in the line and in the row). Other fields are read from their text.
    std::array<char, 256> recode{};
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        cp.encodeInto(cp.decode(&in, 1), &recode[static_cast<size_t>(b)], 1);
    }
    struct Piece {
        qsizetype col;                // first column of the line, from 0
        qsizetype width;
        int offset;                   // in the row
        const FieldSlot* slot;        // null for a run of text fields
    };
    std::vector<Piece> pieces;
    qsizetype col = 0;
    bool inRun = false;
    for (const FieldSlot& s : layout().fieldSlots()) {
        const qsizetype width = s.def.width;
        if (!s.known) {
            inRun = false;
        } else if (s.def.type != FieldType::Character) {
            pieces.push_back({col, width, s.offset, &s});
            inRun = false;
        } else if (inRun && pieces.back().col + pieces.back().width == col
                   && pieces.back().offset + pieces.back().width == s.offset) {
            pieces.back().width += width;
        } else {
            pieces.push_back({col, width, s.offset, nullptr});
            inRun = true;
        }
        col += width;
    }
    const qsizetype rl = m_blank.size();
    const char* const begin = data.constData();
    const char* const end = begin + data.size();
    // Room for the rows at once, from the count of line ends (a hint only, kept within bounds).
    QByteArray rows;
    qsizetype ends = std::count(begin, end, '\n');
    if (ends == 0)
        ends = std::count(begin, end, '\r');
    rows.reserve(std::min((ends + 1) * rl, kMaxSdfBytes));
    int n = 0;
    const char* p = begin;
    int lineNo = 0;
    while (p < end) {
        const char* e = p;
        while (e < end && *e != '\n' && *e != '\r' && *e != '\x1a')
            ++e;
        const bool endMark = e < end && *e == '\x1a';
        ++lineNo;
        const qsizetype lineSize = e - p;
        if (!(endMark && lineSize == 0)) {
            rows.append(m_blank);
            char* row = rows.data() + qsizetype(n) * rl;
            for (const Piece& c : pieces) {
                const qsizetype len = c.col < lineSize ? std::min(c.width, lineSize - c.col) : 0;
                const char* in = p + std::min(c.col, lineSize);
                if (!c.slot) {
                    char* out = row + c.offset;
                    for (qsizetype k = 0; k < len; ++k)
                        out[k] = recode[static_cast<unsigned char>(in[k])];
                    std::memset(out + len, ' ', static_cast<size_t>(c.width - len));
                    continue;
                }
                const QString text = cp.decode(in, static_cast<int>(len));
                const QString note = FieldConversion::fromText(text, *c.slot, row, cp);
                if (!note.isEmpty())
                    m_notes << QStringLiteral("Linha %1, campo %2: %3").arg(lineNo).arg(c.slot->def.name, note);
            }
            ++n;
        }
        if (endMark)
            break;
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            ++e;
        p = e + 1;
    }
    return appendBuilt(rows, n);
}

void TableCursor::copyTo(const QString& path, const RowPredicate& only, const QStringList& fieldNames,
                         bool overwrite) const
{
    std::vector<int> chosen;
    FieldList out;
    if (fieldNames.isEmpty()) {
        for (int i = 0; i < layout().fieldCount(); ++i)
            chosen.push_back(i);
    } else {
        for (const QString& name : fieldNames) {
            const int i = fieldIndex(name);
            if (i < 0)
                throw TableError(QStringLiteral("Campo %1 não existe na tabela %2").arg(name.toUpper(), m_where));
            chosen.push_back(i);
        }
    }
    for (int i : chosen)
        out.push_back(layout().fields()[i]);
    if (!overwrite && QFileInfo::exists(path))
        throw TableError(QStringLiteral("Não consegui criar o arquivo %1: o arquivo já existe").arg(path));

    const RecordLayout target = RecordLayout::fromFields(out);
    const CodePage& cp = CodePage::windows1252();
    TableCursor c(m_store, m_settings, m_alias);
    c.m_order = effectiveOrder();
    c.m_filter = m_filter;
    QByteArray rows;
    int n = 0;
    for (c.top(); !c.eof(); c.skip(1)) {
        if (only && !only(c))
            continue;
        QByteArray row(target.recordLength(), ' ');
        for (int k = 0; k < static_cast<int>(chosen.size()); ++k)
            FieldCodec::encode(target.slot(k), c.value(chosen[k]), row.data(), cp, path);
        rows += row;
        ++n;
    }
    DbfStore::writeWholeFile(path, out, rows, n, overwrite);
}
