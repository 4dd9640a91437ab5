#include "table/TableCursor.h"

#include "table/AppendLockGuard.h"
#include "table/FieldCodec.h"
#include "table/TableError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
// Takes the row's lock for one write unless the table already holds it (or the file lock),
// and gives it back afterwards.
class RowWriteLock {
public:
    RowWriteLock(RowStore& store, int recno, const QString& alias)
        : m_store(store), m_recno(recno)
    {
        if (store.exclusive() || store.holdsFileLock() || store.holdsRecordLock(recno))
            return;
        if (!store.lockRecord(recno, TableCursor::kAutoLockWaitMs))
            throw TableError(QStringLiteral("O registro %1 de %2 está bloqueado por outro usuário; a alteração não foi gravada")
                                 .arg(recno).arg(alias.toUpper()));
        m_taken = true;
    }
    ~RowWriteLock()
    {
        if (m_taken)
            m_store.unlockRecord(m_recno);
    }
    RowWriteLock(const RowWriteLock&) = delete;
    RowWriteLock& operator=(const RowWriteLock&) = delete;

    // Whether the lock was taken here; from now on whoever asked gives it back.
    bool handOver() { return std::exchange(m_taken, false); }

private:
    RowStore& m_store;
    int m_recno;
    bool m_taken = false;
};

// One rewrite step of a row under its write lock (RowStore::beginRowWrite / endRowWrite): the
// row as the file holds it, and at the end the step closed together with the row's lock.
class RowRewrite {
public:
    RowRewrite(RowStore& store, int recno, RowWriteLock& lock)
        : m_store(store), m_recno(recno), m_lock(lock), m_row(store.beginRowWrite(recno))
    {
    }
    ~RowRewrite() { m_store.endRowWrite(m_recno, m_lock.handOver()); }
    RowRewrite(const RowRewrite&) = delete;
    RowRewrite& operator=(const RowRewrite&) = delete;

    const char* row() const { return m_row; }

private:
    RowStore& m_store;
    int m_recno;
    RowWriteLock& m_lock;
    const char* m_row;
};

class FlagGuard {
public:
    explicit FlagGuard(bool& f) : m_f(f) { m_f = true; }
    ~FlagGuard() { m_f = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_f;
};
} // namespace

TableCursor::TableCursor(std::shared_ptr<RowStore> store, std::shared_ptr<EngineSettings> settings, const QString& alias)
    : m_store(std::move(store)), m_settings(std::move(settings)), m_alias(alias), m_where(alias.toUpper())
{
    if (!m_settings)
        m_settings = std::make_shared<EngineSettings>();
    const RecordLayout& l = layout();
    m_blank = QByteArray(l.recordLength(), ' ');
    m_row = m_blank;
    m_fieldCount = l.fieldCount();
    m_encodedRow = QByteArray(l.recordLength(), ' ');
    m_work = QByteArray(l.recordLength(), ' ');
    m_recno = m_store->count() + 1;
}

TableCursor::~TableCursor() = default;

// ---------------------------------------------------------------- positioning

int TableCursor::effectiveOrder() const
{
    if (m_tagsSeen != m_store->tagGeneration())
        const_cast<TableCursor*>(this)->followTags();
    if (m_order == 0)
        return 0;
    if (m_order > static_cast<int>(m_store->tags().size()))
        return 0;
    return m_order;
}

// The tags were defined again (rebuilt in place, created, deleted): the order is the tag of
// the same name, or file order while there is none, and the key of the row stood on is taken
// under the new definition.
void TableCursor::followTags()
{
    m_tagsSeen = m_store->tagGeneration();
    if (m_orderName.isEmpty())
        return;
    m_order = m_store->tagNumber(m_orderName);
    if (m_order > 0 && !m_eof && m_recno >= 1 && m_recno <= m_store->count())
        m_posKey = m_store->definition(m_order).keyOf(m_row.constData());
    else
        m_posKey.clear();
}

// A top() put off until the position is first looked at; relations are not fired, as none
// are set on a table just opened.
void TableCursor::settleAtTop() const
{
    auto* self = const_cast<TableCursor*>(this);
    self->m_pendingTop = false;
    self->m_store->sync();
    self->m_bof = false;
    const int r = self->nextAcceptable(1, true);
    if (r) {
        self->place(r);
    } else {
        self->standEof();
        self->m_bof = true;
    }
}

void TableCursor::loadRow(int recno)
{
    const char* r = m_store->row(recno);
    std::memcpy(m_row.data(), r, static_cast<size_t>(m_row.size()));
}

bool TableCursor::acceptable(int recno)
{
    loadRow(recno);
    m_recno = recno;
    m_eof = false;
    if (m_row.at(0) == '*')
        return false;
    return !m_filter || m_filter(*this);
}

void TableCursor::place(int recno)
{
    if (m_recno != recno || m_eof)
        loadRow(recno);
    m_recno = recno;
    m_eof = false;
    const int ord = effectiveOrder();
    if (ord > 0) {
        // Standing on a row needs its key, not the whole tag built.
        const TagIndex& idx = m_store->definition(ord);
        if (idx.built() && idx.hasRow(recno))
            m_posKey.assign(idx.storedKey(recno));
        else
            m_posKey = idx.keyOf(m_row.constData());
    } else {
        m_posKey.clear();
    }
}

void TableCursor::standEof()
{
    m_eof = true;
    m_recno = m_store->count() + 1;
    m_row = m_blank;
    m_posKey.clear();
}

// The next row in the current order, from the current one (or from the start or end when
// `fromEdge`), that is not deleted and meets the filter; 0 when there is none.
int TableCursor::nextAcceptable(int dir, bool fromEdge)
{
    const int ord = effectiveOrder();
    const int n = m_store->count();
    if (ord == 0) {
        int r;
        if (fromEdge)
            r = dir > 0 ? 1 : n;
        else if (m_eof)
            r = dir > 0 ? n + 1 : n;
        else
            r = m_recno + dir;
        for (; r >= 1 && r <= n; r += dir)
            if (acceptable(r))
                return r;
        return 0;
    }
    TagIndex& idx = m_store->index(ord);
    const int size = idx.size();
    int p;
    if (fromEdge) {
        p = dir > 0 ? 0 : size - 1;
    } else if (m_eof) {
        p = dir > 0 ? size : size - 1;
    } else {
        p = idx.lowerBound(m_posKey, m_recno);
        const bool on = p < size && idx.recnoAt(p) == m_recno && idx.storedKey(m_recno) == m_posKey;
        p = dir > 0 ? (on ? p + 1 : p) : p - 1;
    }
    for (; p >= 0 && p < size; p += dir) {
        const int r = idx.recnoAt(p);
        if (acceptable(r))
            return r;
    }
    return 0;
}

void TableCursor::top()
{
    goEdge(1);
}

void TableCursor::bottom()
{
    goEdge(-1);
}

// The first (dir > 0) or last row of the view; an empty view stands at the end, flagged both ways.
void TableCursor::goEdge(int dir)
{
    m_pendingTop = false;
    m_store->sync();
    m_bof = false;
    const int r = nextAcceptable(dir, true);
    if (r) {
        place(r);
    } else {
        standEof();
        m_bof = true;
    }
    fireRelations();
}

void TableCursor::skip(int n)
{
    // The plain step of a scan within the block last read: file order, no filter, nothing
    // related, straight to the next live row of the block, with no look at the header.
    if (n == 1 && !m_eof && !m_pendingTop && m_order == 0 && !m_filter && m_relations.empty()) {
        const RowStore::WalkBlock b = m_store->walkBlock();
        const qsizetype rl = m_row.size();
        const int end = b.first + b.rows;
        for (int r = m_recno + 1; r >= b.first && r < end; ++r) {
            const char* row = b.data + qsizetype(r - b.first) * rl;
            if (row[0] == '*')
                continue;
            std::memcpy(m_row.data(), row, static_cast<size_t>(rl));
            m_recno = r;
            m_bof = false;
            m_posKey.clear();
            return;
        }
    }
    settle();
    // A step in file order within the block last read needs no look at the header; a step
    // that found nothing looks again, in case rows were added meanwhile.
    bool looked = true;
    if (n != 0 && effectiveOrder() == 0 && !m_eof)
        looked = m_store->syncForStep(m_recno + (n > 0 ? 1 : -1));
    else
        m_store->sync();
    // The plain step of a scan: file order, no filter, nothing related, the next live row.
    if (n == 1 && !m_eof && !m_filter && m_relations.empty() && effectiveOrder() == 0) {
        const int count = m_store->count();
        for (int r = m_recno + 1; r <= count; ++r) {
            const char* row = m_store->row(r);
            if (row[0] == '*')
                continue;
            std::memcpy(m_row.data(), row, static_cast<size_t>(m_row.size()));
            m_recno = r;
            m_bof = false;
            m_posKey.clear();
            return;
        }
    }
    if (n == 0) {
        if (!m_eof) {
            if (m_recno <= m_store->count()) {
                loadRow(m_recno);   // the row afresh, as another workstation may have changed it
                place(m_recno);
            } else {
                standEof();
            }
        }
        fireRelations();
        return;
    }
    if (n > 0) {
        if (m_eof) {
            fireRelations();
            return;
        }
        m_bof = false;
        for (int i = 0; i < n; ++i) {
            int r = nextAcceptable(1, false);
            if (!r && !looked) {
                m_store->sync();
                looked = true;
                r = nextAcceptable(1, false);
            }
            if (!r) {
                standEof();
                fireRelations();
                return;
            }
            place(r);
        }
        fireRelations();
        return;
    }
    for (int i = 0; i < -n; ++i) {
        const int r = nextAcceptable(-1, false);
        if (!r) {
            // Before the first row: it stands on the first row of the view, flagged.
            const int first = nextAcceptable(1, true);
            if (first)
                place(first);
            else
                standEof();
            m_bof = true;
            fireRelations();
            return;
        }
        place(r);
    }
    m_bof = false;
    fireRelations();
}

bool TableCursor::go(int recno)
{
    m_pendingTop = false;
    m_store->syncForRow(recno);
    m_bof = false;
    if (recno < 1 || recno > m_store->count()) {
        standEof();
        fireRelations();
        return false;
    }
    m_eof = true;   // forces the row to be read afresh
    place(recno);
    fireRelations();
    return true;
}

void TableCursor::goEof()
{
    m_pendingTop = false;
    m_store->sync();
    m_bof = false;
    standEof();
    fireRelations();
}

int TableCursor::reccount() const
{
    m_store->sync();
    return m_store->count();
}

QVariant TableCursor::value(int field) const
{
    settle();
    const int f = requireFieldIndex(field);
    if (const QString* t = memoText(f))
        return *t;
    return FieldCodec::decode(layout().slot(f), m_row.constData(), m_store->codePage());
}

QString TableCursor::text(int field) const
{
    settle();
    const int f = requireFieldIndex(field);
    if (const QString* t = memoText(f))
        return *t;
    return FieldCodec::decode(layout().slot(f), m_row.constData(), m_store->codePage()).toString();
}

int TableCursor::textInto(int field, char16_t* out, int room) const
{
    if (m_pendingTop)
        settle();
    const FieldSlot& s = layout().slot(requireFieldIndex(field));
    if (s.def.type != FieldType::Character)
        return ITable::textInto(field, out, room);
    if (s.def.width > room)
        return -1;
    m_store->codePage().decodeInto(m_row.constData() + s.offset, s.def.width, out);
    return s.def.width;
}

// Short texts repeat from row to row (times, marks): the last text read from each such C field
// is kept and given again while the row holds the same bytes there. Null for other fields.
const QString* TableCursor::memoText(int f) const
{
    const FieldSlot& s = layout().slot(f);
    if (s.def.type != FieldType::Character || s.def.width > kMemoWidth)
        return nullptr;
    if (m_textMemo.empty())
        m_textMemo.resize(static_cast<size_t>(m_fieldCount));
    TextMemo& m = m_textMemo[static_cast<size_t>(f)];
    const char* p = m_row.constData() + s.offset;
    const auto width = static_cast<size_t>(s.def.width);
    if (m.bytes.size() != width || std::memcmp(m.bytes.data(), p, width) != 0) {
        m.bytes.assign(p, width);
        m.text = m_store->codePage().decode(p, s.def.width);
    }
    return &m.text;
}

int TableCursor::requireFieldIndex(int field) const
{
    if (field < 0 || field >= m_fieldCount)
        throw TableError(QStringLiteral("Campo número %1 não existe na tabela %2").arg(field + 1).arg(m_where));
    return field;
}

void TableCursor::requireWritable() const
{
    if (m_store->readOnly())
        throw TableError(QStringLiteral("A tabela %1 está aberta somente para leitura").arg(m_where));
}

void TableCursor::requireCurrentRow(const char* what) const
{
    settle();
    if (m_store->readOnly())
        throw TableError(QStringLiteral("A tabela %1 está aberta somente para leitura; não é possível %2")
                             .arg(m_where, QString::fromUtf8(what)));
    if (m_eof || m_recno < 1 || m_recno > m_store->count())
        throw TableError(QStringLiteral("Não há registro atual na tabela %1 para %2")
                             .arg(m_where, QString::fromUtf8(what)));
}

// ---------------------------------------------------------------- writing

// A write goes in two steps: every value is encoded first, so that one the field cannot hold
// fails before anything is locked; then, under the row's lock, the encoded fields go into the
// row as the file holds it and the span from the first to the last of them is written once.

void TableCursor::encodeField(int field, const QVariant& v)
{
    const int f = requireFieldIndex(field);
    FieldCodec::encode(layout().slot(f), v, m_encodedRow.data(), m_store->codePage(), m_where);
    m_encoded.push_back(f);
}

void TableCursor::writeEncoded()
{
    const RecordLayout& l = layout();
    const int rl = l.recordLength();
    int lo = rl;
    int hi = 0;
    for (const int f : m_encoded) {
        const FieldSlot& s = l.slot(f);
        lo = std::min(lo, s.offset);
        hi = std::max(hi, s.offset + s.def.width);
    }
    if (hi <= lo)
        return;
    const int r = m_recno;
    RowWriteLock lock(*m_store, r, m_alias);
    {
        const RowRewrite rewrite(*m_store, r, lock);
        char* out = m_work.data();
        std::memcpy(out, rewrite.row(), static_cast<size_t>(rl));
        for (const int f : m_encoded) {
            const FieldSlot& s = l.slot(f);
            std::memcpy(out + s.offset, m_encodedRow.constData() + s.offset, static_cast<size_t>(s.def.width));
        }
        m_store->writeSpan(r, lo, out + lo, hi - lo);
    }
    m_row.swap(m_work);
    place(r);
}

void TableCursor::set(int field, const QVariant& v)
{
    requireFieldIndex(field);
    requireCurrentRow("gravar");
    m_encoded.clear();
    encodeField(field, v);
    writeEncoded();
}

void TableCursor::setFields(const FieldValues& values)
{
    if (values.empty())
        return;
    requireCurrentRow("gravar");
    m_encoded.clear();
    for (const auto& [field, v] : values)
        encodeField(field, v);
    writeEncoded();
}

// A write of several rows in the making: per row its record number, the bytes its fields cover
// (first, past the last) and its fields, whose new bytes sit at their places in the row's
// slice of `bytes`. Every value is encoded here, so that one a field cannot hold fails before
// anything is written.
struct TableCursor::EncodedRows {
    EncodedRows(const TableCursor& t, size_t rows)
        : table(t), layout(t.layout()), rl(t.layout().recordLength()), count(t.m_store->count()),
          page(t.m_store->codePage())
    {
        recnos.reserve(rows);
        spans.reserve(rows);
        fieldsFrom.reserve(rows + 1);
        fieldsFrom.push_back(0);
        bytes = QByteArray(qsizetype(rows) * rl, Qt::Uninitialized);   // only the fields' bytes are read
    }

    void beginRow(int recno)
    {
        if (recno < 1 || recno > count || (!recnos.empty() && recno <= recnos.back()))
            throw TableError(QStringLiteral("Registro %1 fora da tabela %2").arg(recno).arg(table.m_where));
        recnos.push_back(recno);
        spans.emplace_back(rl, 0);
        fieldsFrom.push_back(fields.size());
    }

    void put(int field, const QVariant& v)
    {
        const FieldSlot& s = layout.slot(field);
        FieldCodec::encode(s, v, bytes.data() + qsizetype(recnos.size() - 1) * rl, page, table.m_where);
        fields.push_back(field);
        ++fieldsFrom.back();
        std::pair<int, int>& span = spans.back();
        span.first = std::min(span.first, s.offset);
        span.second = std::max(span.second, s.offset + s.def.width);
    }

    const TableCursor& table;
    const RecordLayout& layout;
    const int rl;
    const int count;
    const CodePage& page;
    std::vector<int> recnos;
    std::vector<std::pair<int, int>> spans;
    std::vector<int> fields;          // every row's fields, one row after the other
    std::vector<size_t> fieldsFrom;   // where row k's fields begin in `fields` (and row k + 1's)
    QByteArray bytes;
};

// Alone with the file or under the whole-file lock, the rows are built from the rows as the
// block cache holds them (no one else can have rewritten them) and each run of rows that
// follow one another is written at once.
void TableCursor::setFieldsOfRows(const std::vector<std::pair<int, FieldValues>>& rows)
{
    if (rows.empty())
        return;
    requireWritable();
    if (!m_store->exclusive() && !m_store->holdsFileLock()) {
        ITable::setFieldsOfRows(rows);
        return;
    }
    settle();
    EncodedRows encoded(*this, rows.size());
    for (const auto& [recno, values] : rows) {
        encoded.beginRow(recno);
        for (const auto& [field, v] : values)
            encoded.put(requireFieldIndex(field), v);
    }
    writeRowRuns(encoded);
}

void TableCursor::setFieldsOfRows(const std::vector<int>& fields, const std::vector<int>& recnos,
                                  const std::vector<QVariant>& values)
{
    if (recnos.empty())
        return;
    requireWritable();
    requireRowValues(fields, recnos, values);
    if (!m_store->exclusive() && !m_store->holdsFileLock()) {
        ITable::setFieldsOfRows(fields, recnos, values);
        return;
    }
    settle();
    for (const int f : fields)
        requireFieldIndex(f);
    EncodedRows encoded(*this, recnos.size());
    const QVariant* v = values.data();
    for (const int recno : recnos) {
        encoded.beginRow(recno);
        for (const int f : fields)
            encoded.put(f, *v++);
    }
    writeRowRuns(encoded);
}

void TableCursor::writeRowRuns(const EncodedRows& e)
{
    const RecordLayout& l = layout();
    const int rl = e.rl;
    const size_t rows = e.recnos.size();
    QByteArray run;
    size_t i = 0;
    while (i < rows) {
        size_t j = i;
        while (j + 1 < rows && e.recnos[j + 1] == e.recnos[j] + 1)
            ++j;
        const int first = e.recnos[i];
        const int n = static_cast<int>(j - i + 1);
        run.resize(qsizetype(n) * rl);
        for (size_t k = i; k <= j; ++k) {
            char* out = run.data() + qsizetype(k - i) * rl;
            const char* in = e.bytes.constData() + qsizetype(k) * rl;
            std::memcpy(out, m_store->rowForWrite(e.recnos[k]), static_cast<size_t>(rl));
            for (size_t x = e.fieldsFrom[k]; x < e.fieldsFrom[k + 1]; ++x) {
                const FieldSlot& s = l.slot(e.fields[x]);
                std::memcpy(out + s.offset, in + s.offset, static_cast<size_t>(s.def.width));
            }
        }
        const int lo = e.spans[i].second > e.spans[i].first ? e.spans[i].first : 0;
        const int hi = e.spans[j].second > e.spans[j].first ? e.spans[j].second : rl;
        if (n > 1 || hi > lo)
            m_store->writeRun(first, n, lo, hi, run.constData());
        i = j + 1;
    }
    m_pendingTop = false;
    m_bof = false;
    m_eof = true;   // the last row read afresh
    place(e.recnos.back());
    fireRelations();
}

void TableCursor::setRowValues(const std::vector<QVariant>& values)
{
    requireCurrentRow("gravar");
    const int n = layout().fieldCount();
    if (static_cast<int>(values.size()) != n)
        throw TableError(QStringLiteral("A tabela %1 tem %2 campos, não %3").arg(m_where).arg(n).arg(values.size()));
    m_encoded.clear();
    for (int i = 0; i < n; ++i)
        encodeField(i, values[i]);
    writeEncoded();
}

std::vector<int> TableCursor::appendBuilt(const QByteArray& rows, int n)
{
    std::vector<int> out;
    if (n <= 0)
        return out;
    requireWritable();
    const int first = m_store->appendRows(rows.constData(), n);
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(first + i);
    return out;
}

// Stands on the row just appended, read afresh.
void TableCursor::standOnAppended(int recno)
{
    m_pendingTop = false;
    m_bof = false;
    m_eof = true;   // forces the row to be read
    place(recno);
    fireRelations();
}

int TableCursor::appendBlank()
{
    const int r = appendBuilt(m_blank, 1).front();
    standOnAppended(r);
    return r;
}

int TableCursor::append(const NamedValues& values)
{
    QByteArray row = m_blank;
    int pos = 0;
    for (const auto& [name, v] : values) {
        const int f = layout().indexOf(name, pos++);
        if (f < 0)
            throw TableError(QStringLiteral("Campo %1 não existe na tabela %2").arg(name.toUpper(), m_where));
        FieldCodec::encode(layout().slot(f), v, row.data(), m_store->codePage(), m_where);
    }
    const int r = appendBuilt(row, 1).front();
    standOnAppended(r);
    return r;
}

void TableCursor::remove()
{
    writeDeletionMark('*', "excluir");
}

void TableCursor::recall()
{
    writeDeletionMark(' ', "recuperar");
}

// The first byte of a row: '*' marks it deleted, a blank keeps it.
void TableCursor::writeDeletionMark(char mark, const char* what)
{
    requireCurrentRow(what);
    const int r = m_recno;
    RowWriteLock lock(*m_store, r, m_alias);
    m_store->writeSpan(r, 0, &mark, 1);
    m_row[0] = mark;
    place(r);
}

void TableCursor::flush()
{
    m_store->flush();
}

qint64 TableCursor::appendNextNumber(const QString& field, const std::function<qint64(qint64)>& adjust)
{
    const int f = fieldIndex(field);
    if (f < 0 || fields()[f].type != FieldType::Numeric)
        throw TableError(QStringLiteral("Campo numérico %1 não existe na tabela %2").arg(field.toUpper(), m_where));
    requireWritable();
    int r = 0;
    qint64 number = 0;
    {
        const AppendLockGuard lock(*m_store);
        m_store->sync();
        const double mx = highestLive(f);
        number = static_cast<qint64>(std::llround(mx)) + 1;
        if (adjust)
            number = std::max(number, adjust(number));
        QByteArray row = m_blank;
        FieldCodec::encode(layout().slot(f), static_cast<double>(number), row.data(), m_store->codePage(), m_where);
        r = appendBuilt(row, 1).front();
    }
    standOnAppended(r);
    return number;
}

// The highest live value of numeric field `f`: the last entry of a tag on that field alone
// when the table has one, else a scan of every row.
double TableCursor::highestLive(int f) const
{
    const TagList& tags = m_store->tags();
    for (int i = 0; i < static_cast<int>(tags.size()); ++i) {
        const TagDef& t = tags[static_cast<size_t>(i)];
        if (t.parts.size() != 1 || t.parts.front().kind != KeyPart::Kind::Field || fieldIndex(t.parts.front().field) != f)
            continue;
        const TagIndex& idx = m_store->index(i + 1);
        if (idx.kind() != TagIndex::Kind::Number)
            continue;
        if (idx.size() == 0)
            return 0.0;
        const FieldSlot& s = layout().slot(f);
        return FieldCodec::decodeNumber(m_store->row(idx.recnoAt(idx.size() - 1)) + s.offset, s.def.width);
    }
    return maxValue(fields()[f].name, false);
}

double TableCursor::maxValue(const QString& field, bool includeDeleted) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        throw TableError(QStringLiteral("Campo %1 não existe na tabela %2").arg(field.toUpper(), m_where));
    const FieldSlot& s = layout().slot(f);
    m_store->sync();
    const int n = m_store->count();
    bool any = false;
    double mx = 0.0;
    for (int r = 1; r <= n; ++r) {
        const char* row = m_store->row(r);
        if (!includeDeleted && row[0] == '*')
            continue;
        const double v = FieldCodec::decodeNumber(row + s.offset, s.def.width);
        if (!any || v > mx)
            mx = v;
        any = true;
    }
    return any ? mx : 0.0;
}

std::unique_ptr<ITable> TableCursor::cursor() const
{
    auto c = std::make_unique<TableCursor>(m_store, m_settings, m_alias);
    c->top();
    return c;
}

// ---------------------------------------------------------------- tags, seek, locate

void TableCursor::createTag(const TagDef& tag)
{
    settle();
    requireWritable();
    m_store->createTag(tag);
    if (!m_eof && effectiveOrder() > 0)
        place(m_recno);
}

void TableCursor::deleteAllTags()
{
    requireWritable();
    m_store->deleteAllTags();
    m_order = 0;
    m_orderName.clear();
    m_posKey.clear();
}

void TableCursor::rebuildTagsInPlace(const TagList& tags)
{
    settle();
    requireWritable();
    m_store->rebuildTagsInPlace(tags);
    effectiveOrder();   // this cursor follows at once; the others at their next look
}

void TableCursor::setOrder(const QString& tag)
{
    if (tag.trimmed().isEmpty()) {
        setOrder(0);
        return;
    }
    const int n = m_store->tagNumber(tag.trimmed());
    if (n == 0)
        throw TableError(QStringLiteral("O índice %1 não existe na tabela %2").arg(tag.toUpper(), m_where));
    setOrder(n);
}

void TableCursor::setOrder(int tagNumber)
{
    if (tagNumber < 0 || tagNumber > static_cast<int>(m_store->tags().size()))
        throw TableError(QStringLiteral("O índice número %1 não existe na tabela %2").arg(tagNumber).arg(m_where));
    m_order = tagNumber;
    m_orderName = tagNumber > 0 ? m_store->tags()[static_cast<size_t>(tagNumber - 1)].name : QString();
    m_tagsSeen = m_store->tagGeneration();
    if (!m_eof && m_recno >= 1 && m_recno <= m_store->count())
        place(m_recno);
    else
        m_posKey.clear();
}

QString TableCursor::order() const
{
    const int o = effectiveOrder();
    return o > 0 ? m_store->tags()[o - 1].name : QString();
}

int TableCursor::orderNumber() const
{
    return effectiveOrder();
}

int TableCursor::orderedRowCount() const
{
    const int ord = effectiveOrder();
    if (ord == 0 || m_filter)
        return -1;
    m_store->sync();
    return m_store->index(ord).size();
}

int TableCursor::recnoInOrder(int pos) const
{
    const int ord = effectiveOrder();
    if (ord == 0)
        return 0;
    const TagIndex& idx = m_store->index(ord);
    return pos >= 0 && pos < idx.size() ? idx.recnoAt(pos) : 0;
}

int TableCursor::positionInOrder(int recno) const
{
    const int ord = effectiveOrder();
    if (ord == 0)
        return -1;
    return m_store->index(ord).positionOf(recno);
}

bool TableCursor::seek(const QVariant& key)
{
    return seekWith(key, m_settings->nearPositioning);
}

bool TableCursor::seekWith(const QVariant& key, bool near)
{
    m_pendingTop = false;
    m_store->sync();
    const int ord = effectiveOrder();
    if (ord == 0)
        throw TableError(QStringLiteral("A tabela %1 não tem índice ativo para a busca").arg(m_where));
    TagIndex& idx = m_store->index(ord);
    const std::string sought = idx.seekKey(key);
    int p = idx.lowerBoundKey(sought);
    const int size = idx.size();
    for (; p < size; ++p)
        if (acceptable(idx.recnoAt(p)))
            break;
    m_bof = false;
    const bool found = p < size && idx.startsWith(p, sought);
    if (found || (near && p < size))
        place(idx.recnoAt(p));   // the match, or with near positioning the next higher key
    else
        standEof();
    fireRelations();
    return found;
}

bool TableCursor::locate(const RowPredicate& pred)
{
    m_pendingTop = false;
    m_store->sync();
    m_bof = false;
    return locateFrom(nextAcceptable(1, true), pred);
}

bool TableCursor::continueLocate(const RowPredicate& pred)
{
    settle();
    m_store->sync();
    if (m_eof)
        return false;
    m_bof = false;
    return locateFrom(nextAcceptable(1, false), pred);
}

// Stands on the first acceptable row from `r` on that `pred` accepts, or past the end.
bool TableCursor::locateFrom(int r, const RowPredicate& pred)
{
    while (r) {
        place(r);
        if (!pred || pred(*this)) {
            fireRelations();
            return true;
        }
        r = nextAcceptable(1, false);
    }
    standEof();
    fireRelations();
    return false;
}

// ---------------------------------------------------------------- filter

void TableCursor::setFilter(const RowPredicate& pred, const QString& label)
{
    m_filter = pred;
    m_filterLabel = pred ? label : QString();
}

void TableCursor::clearFilter()
{
    m_filter = {};
    m_filterLabel.clear();
}

bool TableCursor::passesFilter() const
{
    settle();
    if (m_eof)
        return false;
    return !m_filter || m_filter(*this);
}

// ---------------------------------------------------------------- relations

void TableCursor::setRelation(ITable& child, const RelationKey& key)
{
    if (&child == this)
        throw TableError(QStringLiteral("A tabela %1 não pode se relacionar consigo mesma").arg(m_where));
    m_relations.push_back({&child, key});
}

void TableCursor::clearRelations()
{
    m_relations.clear();
}

void TableCursor::refreshRelations()
{
    settle();
    fireRelations();
}

void TableCursor::dropRelationsTo(const ITable* child)
{
    std::vector<Relation> kept;
    for (Relation& r : m_relations)
        if (r.child != child)
            kept.push_back(std::move(r));
    m_relations = std::move(kept);
}

void TableCursor::fireRelations()
{
    if (m_firing || m_relations.empty())
        return;
    FlagGuard guard(m_firing);   // a relation back into this table does not loop
    const std::vector<Relation> rels = m_relations;
    for (const Relation& r : rels) {
        const QVariant key = r.key ? r.key(*this) : QVariant();
        if (auto* tc = dynamic_cast<TableCursor*>(r.child))
            tc->positionByRelation(key);
        else
            r.child->seek(key);
    }
}

void TableCursor::positionByRelation(const QVariant& key)
{
    if (m_firing)
        return;
    if (effectiveOrder() == 0) {
        bool ok = false;
        const int n = key.toInt(&ok);
        if (ok && n >= 1)
            go(n);
        else
            goEof();
        return;
    }
    seekWith(key, false);
}

// ---------------------------------------------------------------- locks

bool TableCursor::lockRecord(int recno, int waitMs)
{
    settle();
    const int r = recno == 0 ? (m_eof ? 0 : m_recno) : recno;
    if (r < 1 || r > m_store->count())
        return false;
    return m_store->lockRecord(r, waitMs);
}

bool TableCursor::lockFile(int waitMs)
{
    return m_store->lockFile(waitMs);
}

void TableCursor::unlockRecord(int recno)
{
    settle();
    const int r = recno == 0 ? m_recno : recno;
    m_store->unlockRecord(r);
}

void TableCursor::unlockAll()
{
    m_store->unlockAll();
}

bool TableCursor::holdsRecordLock(int recno) const
{
    settle();
    const int r = recno == 0 ? m_recno : recno;
    return m_store->holdsFileLock() || m_store->holdsRecordLock(r);
}
