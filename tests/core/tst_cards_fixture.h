#pragma once
// A data folder with every permanent table, for the card window and day grid tests: a session
// over a temporary folder, cards appended with the fields a test needs, and day files built as
// the card window builds them.

#include "FakeUi.h"

#include "app/Session.h"
#include "app/StartUp.h"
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
        NamedValues v{
            {QStringLiteral("inclusao"), clock.today()},
            {QStringLiteral("protocolo"), double(protocolo)},
            {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
            {QStringLiteral("empresa"), QStringLiteral("METALURGICA BOA VISTA LTDA")},
            {QStringLiteral("colunas"), 3.0},
            {QStringLiteral("portuario"), QStringLiteral("N")},
            {QStringLiteral("dtinicio"), QDate(2008, 12, 22)},
            {QStringLiteral("dtfinal"), QDate(2009, 1, 11)},
            {QStringLiteral("excsemanal"), QStringLiteral("44:00")},
            {QStringLiteral("domingo"), QStringLiteral("00:00")},
            {QStringLiteral("segunda"), QStringLiteral("08:00")},
            {QStringLiteral("terca"), QStringLiteral("08:00")},
            {QStringLiteral("quarta"), QStringLiteral("08:00")},
            {QStringLiteral("quinta"), QStringLiteral("08:00")},
            {QStringLiteral("sexta"), QStringLiteral("08:00")},
            {QStringLiteral("sabado"), QStringLiteral("04:00")},
            {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
            {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
            {QStringLiteral("reducao"), QStringLiteral("S")},
            {QStringLiteral("prorroga"), QStringLiteral("N")},
            {QStringLiteral("decimal"), QStringLiteral("H")},
            {QStringLiteral("ativo"), true},
        };
        for (const auto& [name, value] : extra) {
            bool replaced = false;
            for (auto& e : v)
                if (e.first == name) {
                    e.second = value;
                    replaced = true;
                }
            if (!replaced)
                v.emplace_back(name, value);
        }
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
