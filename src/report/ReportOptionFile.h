#pragma once
// The report option files: the array `asalva` of 150 typed elements in a saved-variables file.
// A card's file is named by the version text, the card's protocol and ".mem" ("9.0342.mem"):
//   1-2 the period, 3 the column counter, 4 the day each month starts on, 5 the weekly-rest
//   option (1-6), 6 the layout (1-5), 7-66 `saida` 1-60, 67-125 the boxes 1-59, 126 `intermax`,
//   127 `intermin`, 128 `qualinterv`, 129 `vqtde10`, 130 `hacomodacao`, 131 `interfixa` (a text,
//   or the logical false while never set), 149 the version as a number, 150 the version caption.
// A company's file is named by the version text, the first eight characters of the company's
// name filled up with "E", and ".MEM" ("9.03LUZEEEEE.MEM"); it holds 1-66 as the card file,
// 67-123 the boxes 1-57, 124 `intermax`, 125 `intermin`, 126 `qualinterv`, 127 `vqtde10`,
// 128 `hacomodacao`, 149 and 150 as the card file, and no `interfixa`.

#include "lib/Arr1.h"
#include "report/MemFile.h"
#include "report/ReportState.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class Globals;

inline constexpr int kAsalva = 150;
inline constexpr int kAcheck = 150;   // the boxes' array; 1-36 are boxes, 1-59 are saved

struct ReportOptions {
    QDate dinicio;
    QDate dfinal;
    int nrcolunasaida = 0;
    int ndiames = 1;
    int restOption = 1;   // "Rep. Sem. Remunerado", 1 "SEM RSR" .. 6 "FIXO/CALCULADO"
    int layout = 1;       // "Cartões Por Página", 1 .. 5
    Arr1<int, kNtammatriz> saida;
    Arr1<int, kAcheck> acheck;
    double intermax = 2.0;
    double intermin = 1.0;
    double qualinterv = 2.0;
    double vqtde10 = 10.0;
    double hacomodacao = 0.17;
    std::optional<QString> interfixa;   // unset: the break dialog never ran

    ReportOptions()
    {
        saida.fill(0);
        acheck.fill(0);
    }
};

class ReportOptionFile {
public:
    enum class Status {
        Missing,        // no file, or one that is not a readable option file: defaults, no message
        OlderVersion,   // element 149 below 4.02: defaults and the message
        Loaded,
    };
    struct Read {
        Status status = Status::Missing;
        ReportOptions options;
    };

    // Which of the two layouts above.
    enum class Layout { Card, Company };

    // "9.0342.mem".
    static QString fileName(const Globals& g, int protocolo);
    // "9.03LUZEEEEE.MEM": the name trimmed, its first eight characters filled up with "E"; a
    // character that cannot stand in a file name (/ \ : * ? " < > |) becomes "_".
    static QString companyFileName(const Globals& g, const QString& empresa);
    // "As definições deste relatório" CR "FORAM SALVAS COM A VERSÃO ANTERIOR" CR "E FORAM DESCONSIDERADAS".
    static QString olderVersionMessage();

    static MemArray toArray(const ReportOptions& o, const Globals& g, Layout layout = Layout::Card);
    // The options of an array read back; nothing when the array is not an option array
    // (short, a period or box of the wrong type or out of range). The company layout leaves
    // `interfixa` unset.
    static std::optional<ReportOptions> fromArray(const MemArray& a, Layout layout = Layout::Card);

    // Reads the file at `path` (already found without regard to case; empty: none).
    static Read read(const QString& path, Layout layout = Layout::Card);
    // Writes atomically; the error text, empty when written.
    static QString write(const QString& path, const ReportOptions& o, const Globals& g, Layout layout = Layout::Card);
};
