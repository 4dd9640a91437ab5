/*
 * Holds the tag definitions, their keys and a default lock list that a derived store can override.
 * Tag changes go through setTags, which swaps definitions and indexes together and raises the
 * generation and the epoch; index() then builds a tag's keys on first use. rowChanged and
 * dropAllKeys keep built keys in step with the rows.
 */
#include "table/RowStore.h"

#include "table/TableError.h"

#include <algorithm>

RowStore::RowStore(const RecordLayout& layout, const CodePage& cp)
    : m_layout(layout), m_cp(&cp)
{
}

RowStore::~RowStore() = default;

bool RowStore::lockRecord(int recno, int)
{
    // A row is listed once however often it is locked, so one unlockRecord releases it.
    if (!holdsRecordLock(recno))
        m_recordLocks.push_back(recno);
    return true;
}

bool RowStore::lockFile(int)
{
    m_fileLock = true;
    return true;
}

void RowStore::unlockRecord(int recno)
{
    m_recordLocks.erase(std::remove(m_recordLocks.begin(), m_recordLocks.end(), recno), m_recordLocks.end());
}

void RowStore::unlockAll()
{
    m_recordLocks.clear();
    m_fileLock = false;
}

bool RowStore::holdsRecordLock(int recno) const
{
    return std::find(m_recordLocks.begin(), m_recordLocks.end(), recno) != m_recordLocks.end();
}

int RowStore::rawRows(int first, const char** rows)
{
    *rows = row(first);
    // Asked for after row(), because the block's pointer is valid only until the next call on the
    // store.
    const WalkBlock b = walkBlock();
    if (!b.data || first < b.first || first >= b.first + b.rows)
        return 1;
    *rows = b.data + qsizetype(first - b.first) * m_layout.recordLength();
    // Capped at the last record: a block of rows 11 to 20 with 15 records, asked from 13, gives
    // min(21, 16) - 13 = 3.
    return std::min(b.first + b.rows, m_count + 1) - first;
}

void RowStore::writeRun(int first, int n, int lo, int hi, const char* rows)
{
    const int rl = m_layout.recordLength();
    for (int i = 0; i < n; ++i) {
        // Only the ends are cut: with n = 3 the first row starts at lo, the second goes whole and
        // the third stops before hi.
        const int from = i == 0 ? lo : 0;
        const int to = i == n - 1 ? hi : rl;
        writeSpan(first + i, from, rows + qsizetype(i) * rl + from, to - from);
    }
}

void RowStore::setTags(const TagList& tags)
{
    // Built aside first, so a constructor that throws leaves the old tags and indexes in place.
    std::vector<std::unique_ptr<TagIndex>> indexes;
    for (const TagDef& t : tags)
        indexes.push_back(std::make_unique<TagIndex>(t, m_layout, *m_cp, where()));
    m_tags = tags;
    m_indexes = std::move(indexes);
    ++m_tagGeneration;
    bumpEpoch();
}

void RowStore::requireTagNames(const TagList& tags) const
{
    for (size_t i = 0; i < tags.size(); ++i) {
        const QString& name = tags[i].name;
        if (name.trimmed().isEmpty() || name.size() > 10)
            throw TableError(QStringLiteral("Nome de índice inválido \"%1\" em %2").arg(name, where()));
        for (size_t k = 0; k < i; ++k)
            if (tags[k].name.compare(name, Qt::CaseInsensitive) == 0)
                throw TableError(QStringLiteral("O índice %1 aparece duas vezes em %2").arg(name.toUpper(), where()));
    }
}

void RowStore::buildAllKeys()
{
    for (int n = 1; n <= static_cast<int>(m_indexes.size()); ++n)
        index(n);
}

void RowStore::rebuildTagsInPlace(const TagList& tags)
{
    requireTagNames(tags);
    setTags(tags);
    buildAllKeys();
}

void RowStore::createTag(const TagDef& tag)
{
    requireTagNames({tag});
    TagList tags = m_tags;
    const int n = tagNumber(tag.name);
    if (n > 0)
        tags[n - 1] = tag;
    else
        tags.push_back(tag);
    setTags(tags);
}

void RowStore::deleteAllTags()
{
    setTags({});
}

int RowStore::tagNumber(const QString& name) const
{
    for (int i = 0; i < static_cast<int>(m_tags.size()); ++i)
        if (m_tags[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

TagIndex& RowStore::index(int tagNumber)
{
    // Tag number 0 wraps to a huge index, so at() throws instead of reading outside the vector.
    TagIndex& idx = *m_indexes.at(static_cast<size_t>(tagNumber - 1));
    if (!idx.built()) {
        idx.build(*this);
        ++m_keyBuilds;
    }
    return idx;
}

void RowStore::rowChanged(int recno)
{
    bool any = false;
    for (auto& idx : m_indexes)
        if (idx->built())
            any = true;
    // The row is fetched only when some tag has built keys; the epoch moves either way.
    if (any) {
        const char* r = row(recno);
        for (auto& idx : m_indexes)
            idx->update(recno, r);
    }
    bumpEpoch();
}

void RowStore::dropAllKeys()
{
    for (auto& idx : m_indexes)
        idx->clear();
    bumpEpoch();
}
