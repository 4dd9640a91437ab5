#pragma once
// What the error box says about one error.
#include <QString>

struct ErrorInfo {
    QString message;                               // the error's own text
    QString routine;                               // where it was raised (or caught)
    int line = 0;                                  // line within the routine's file; 0 = unknown
    QString sourceLine = QStringLiteral("...");   // the failing statement; "..." = not available
};
