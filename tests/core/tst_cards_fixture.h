#pragma once
// A data folder with every permanent table, for the card window and day grid tests: a session
// over a temporary folder, cards appended with the fields a test needs, and day files built as
// the card window builds them.

#include "FakeUi.h"

#include "app/Session.h"
#include "app/StartUp.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/OpenTables.h"
#include "platform/Clock.h"
#include "table/ITable.h"
#include "table/Workspace.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace cardfixture {

// A field of row `recno` of `t`, read through a cursor of its own (`t` stays where it is).
inline QString rowText(const ITable& t, int recno, const char* field)
{
    auto c = t.cursor();
    c->go(recno);
    return c->text(QString::fromLatin1(field));
}

inline double rowNum(const ITable& t, int recno, const char* field)
{
    auto c = t.cursor();
    c->go(recno);
    return c->num(QString::fromLatin1(field));
}

class Folder {
public:
    Folder() : s(dir.path(), ui, clock)
    {
        QVERIFY(dir.isValid());
        StartUp::declareGlobals(s.g);
        QVERIFY(ABREARQUIVOS(s));
        ui.messages.clear();
        ui.events.clear();
    }

    ITable& table(const char* alias) { return s.ws.get(QString::fromLatin1(alias)); }
    ITable& cartao() { return table("cartao"); }

    // Appends a card with the values of a new card and `extra`; leaves `cartao` on it.
    int addCard(int protocolo, const NamedValues& extra = {})
    {
        NamedValues v = withOverrides(newCardValues(clock.today()),
                                      {{QStringLiteral("protocolo"), double(protocolo)},
                                       {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
                                       {QStringLiteral("empresa"), QStringLiteral("METALURGICA BOA VISTA LTDA")},
                                       {QStringLiteral("dtinicio"), QDate(2008, 12, 22)},
                                       {QStringLiteral("dtfinal"), QDate(2009, 1, 11)}});
        v = withOverrides(v, extra);
        return cartao().append(v);
    }

    // The card current in `cartao` gets its day file, as its first save builds it.
    void buildDayFile()
    {
        QVERIFY(CRIAPONTO(s));
        ui.messages.clear();
    }

    // A card with its day file, left current; the day file closed.
    int addCardWithDays(int protocolo, const NamedValues& extra = {})
    {
        const int recno = addCard(protocolo, extra);
        buildDayFile();
        cartao().go(recno);
        return recno;
    }

    // A card of 01/12/2008 .. 31/03/2009 with its day file: four months across the turn of
    // the year, with the fixed holidays 25/12 and 01/01 marked.
    int addWinterCardWithDays(int protocolo, const NamedValues& extra = {})
    {
        return addCardWithDays(protocolo, withOverrides({{QStringLiteral("dtinicio"), QDate(2008, 12, 1)},
                                                         {QStringLiteral("dtfinal"), QDate(2009, 3, 31)}},
                                                        extra));
    }

    ITable& openDays(int protocolo)
    {
        ITable* d = openDayFile(s, protocolo, OpenMode::Shared);
        if (!d)
            qFatal("day file missing");
        d->top();
        return *d;
    }

    bool dayFileThere(int protocolo) const { return QFile::exists(dir.filePath(dayFileName(protocolo))); }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : ui.messages)
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 4, 24)};
    Session s;
};

} // namespace cardfixture
