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
    QByteArray rows;
    int n = 0;
    qsizetype i = 0;
    const qsizetype size = data.size();
    int lineNo = 0;
    while (i < size) {
        qsizetype e = i;
        while (e < size && data[e] != '\n' && data[e] != '\r' && data[e] != '\x1a')
            ++e;
        const bool endMark = e < size && data[e] == '\x1a';
        ++lineNo;
        const QByteArray line = data.mid(i, e - i);
        if (!(endMark && line.isEmpty())) {
            QByteArray row = m_blank;
            qsizetype col = 0;
            for (const FieldSlot& s : layout().fieldSlots()) {
                const QByteArray piece = col < line.size() ? line.mid(col, s.def.width) : QByteArray();
                col += s.def.width;
                if (!s.known)
                    continue;
                const QString text = cp.decode(piece.constData(), static_cast<int>(piece.size()));
                const QString note = FieldConversion::fromText(text, s, row.data(), cp);
                if (!note.isEmpty())
                    m_notes << QStringLiteral("Linha %1, campo %2: %3").arg(lineNo).arg(s.def.name, note);
            }
            rows += row;
            ++n;
        }
        if (endMark)
            break;
        if (e < size && data[e] == '\r' && e + 1 < size && data[e + 1] == '\n')
            ++e;
        i = e + 1;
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
