#pragma once
// A data folder for the report's column tests, over the shared data-folder fixture with every
// table: a card with its city, footers, limits and notation; weekly-rest months; cities and
// their holidays; day rows from pairs text, computed by the engine or given their stored
// values; and a day step that runs column procedures on one row.

#include "DataFolder.h"

#include "app/Session.h"
#include "engine/Calculo.h"
#include "lib/TimeHelpers.h"
#include "report/ColumnProcedures.h"
#include "report/ReportState.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QtTest>

#include <initializer_list>

namespace reportfixture {

using testsupport::PairsRow;
using testsupport::StoredDay;

class Folder : public testsupport::DataFolder {
public:
    Folder() : DataFolder({QDate(2009, 4, 24), testsupport::FolderTables::Every}) { QVERIFY(ok); }

    // The card (protocol 1, new-card values and `extra`: city, footers, limits, notation),
    // left current, with an empty day file open as `dados`.
    void card(const NamedValues& extra = {})
    {
        const int recno = addCard(1, extra);
        cartao().go(recno);
        createDayFile(1);
    }

    ITable& dados() { return table("dados"); }

    // One day row; returns its record number.
    int day(const QDate& dia, const PairsRow& r = {}) { return testsupport::appendPairsRow(dados(), dia, r); }
    // One day row with the engine's values given, not computed.
    int storedDay(const QDate& dia, const StoredDay& v, PairsRow r = {})
    {
        r.stored = v;
        r.calcular = QStringLiteral("N");
        return day(dia, r);
    }

    // Runs the engine over the marked rows.
    void compute()
    {
        const CalculoOutcome out = CALCULO(s);
        QVERIFY(!out.cancelled);
    }

    void addCity(int id, const QString& name)
    {
        table("cidade").append({{QStringLiteral("id_cidade"), double(id)},
                                {QStringLiteral("cidade"), name},
                                {QStringLiteral("uf"), QStringLiteral("SP")}});
    }

    // A month of the weekly-rest table: "MM/YYYY" and its four DU/RS texts.
    void addResere(const QString& mes, const QString& domfermen, const QString& sabdom = QStringLiteral("00/00"),
                   const QString& domfersem = QStringLiteral("00/00"), const QString& rsrBanca = QStringLiteral("00/00"))
    {
        table("resere").append({{QStringLiteral("mes"), mes},
                                {QStringLiteral("domfermen"), domfermen},
                                {QStringLiteral("sabdom"), sabdom},
                                {QStringLiteral("domfersem"), domfersem},
                                {QStringLiteral("rsr_banca"), rsrBanca}});
    }

    // Runs `procs` with 1 on row `recno` of `dados`, in order, as one day step.
    void step(int recno, std::initializer_list<ColumnProcedure> procs)
    {
        dados().go(recno);
        for (ColumnProcedure p : procs)
            p(s, 1);
    }
    // Runs `procs` with 0.
    void reset(std::initializer_list<ColumnProcedure> procs)
    {
        for (ColumnProcedure p : procs)
            p(s, 0);
    }
    // Every row from the first, each as one day step.
    void walk(std::initializer_list<ColumnProcedure> procs)
    {
        for (int r = 1; r <= dados().reccount(); ++r)
            step(r, procs);
    }

    ReportState& rpt() { return s.rpt; }
};

inline QString two(double v) { return QString::number(v, 'f', 2); }
// A total as the report prints it, in hours and whole minutes ("4:17").
inline QString hm(double v) { return (v < 0 ? QStringLiteral("-") : QString()) + DECXHORA2(v); }

} // namespace reportfixture
