// Fuzz target for the saved-variables reader and the report option array: any bytes must
// decode to variables or be refused, and any decoded array must give options or be refused;
// never a crash or an out-of-bounds read.
#include "report/MemFile.h"
#include "report/ReportOptionFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<MemVariables> vars = MemFile::decode(bytes);
    if (!vars)
        return 0;
    for (auto it = vars->cbegin(); it != vars->cend(); ++it) {
        const std::optional<ReportOptions> o = ReportOptionFile::fromArray(it.value());
        if (o && (o->layout < 1 || o->layout > 5))
            __builtin_trap();
    }
    return 0;
}
