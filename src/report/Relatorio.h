#pragma once
// The card report: RELATORIO lays the current card (`cartao`, its day file open as `dados`) out
// in the chosen columns over the period and options of the report state, into the line
// cursor `SAIDAREL` (`mesano`, `linharel`) and the cell cursor `SAIDAEXCEL` (one field per
// printed column), and hands both to the output step. The cursors are closed and the wait box
// released on every way out.

#include "lib/Arr1.h"
#include "report/ReportState.h"

#include <functional>

class ITable;
class Session;

enum class ReportResult {
    Written,          // the lines were handed to the output step
    NothingToPrint,   // no worked day in the period (a blank card: no row in it); no output
};

// Called once the lines are written, before the wait box is released and the cursors are
// closed: preview, printer or file. Both cursors stand on their first record.
using ReportOutputStep = std::function<void(ITable& saidarel, ITable& saidaexcel, bool blankCard)>;

// `saida` is read, never changed. A blank card when the report state's `embranco` is set.
ReportResult RELATORIO(Session& s, const Arr1<int, kNtammatriz>& saida, const ReportOutputStep& output);
