#pragma once
// The folder where the benchmarks keep their big files between runs: $ZP_BENCH_DIR, by default
// /tmp/zepran-bench; made when missing.
#include <QDir>
#include <QString>

inline QString benchDir()
{
    const QString d = qEnvironmentVariableIsSet("ZP_BENCH_DIR") ? qEnvironmentVariable("ZP_BENCH_DIR")
                                                                : QDir::tempPath() + QStringLiteral("/zepran-bench");
    QDir().mkpath(d);
    return d;
}
