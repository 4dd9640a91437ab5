// Fuzz target for the table-file reader: any bytes as a .DBF file (and as its index file) must
// either open and read row by row, or give a TableError; never a crash or an out-of-bounds read.
#include "table/CdxFile.h"
#include "table/DbfTable.h"
#include "table/TableError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace {
QString scratchPath()
{
    static const QString p = QDir::tempPath() + QStringLiteral("/zp_fuzz_%1.DBF").arg(::getpid());
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = scratchPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    try {
        auto t = DbfTable::open(path, QStringLiteral("f"), OpenMode::ReadOnly);
        const int n = static_cast<int>(t->fields().size());
        int rows = 0;
        for (t->top(); !t->eof() && rows < 5000; t->skip(), ++rows)
            for (int i = 0; i < n; ++i)
                (void)t->value(i);
        t->bottom();
        t->skip(-1);
        // The same bytes read as an index file for this table's fields.
        CdxFile::decode(bytes, t->store().layout());
    } catch (const TableError&) {
    }
    return 0;
}
