// The clock import over a data folder: the starting layout, the file chooser (cancelled, then
// chosen), the cursor, the company's cards and the day file left for the transfer window and
// put back afterwards, the bad-line message, a file that cannot be read, no layout, a layout
// that cannot be read by, and a company without a day file.
#include "ClockLine.h"
#include "tst_cards_fixture.h"

#include "clock/ClockLayoutTable.h"
#include "clock/ClockTransfer.h"

using cardfixture::Folder;

namespace {

constexpr int kEmpresa = 7;

// A folder with company 7, a card of it (registration 1234) with its day file, and a movement
// file MOV.TXT.
struct Import {
    Folder f;
    QString file;
    Import()
    {
        f.table("empresas").append({{QStringLiteral("id_empresa"), double(kEmpresa)},
                                    {QStringLiteral("empresa"), QStringLiteral("FUNDIÇÃO SETE")}});
        f.addWinterCardWithDays(1, {{QStringLiteral("id_empresa"), double(kEmpresa)}, {QStringLiteral("matricula"), QStringLiteral("1234")}});
        // leftNothing() takes a filter on the cards as one that the import forgot, so the table
        // has to start without any.
        f.cartao().clearFilter();
        ITable& e = f.table("empresas");
        // LEPONTO gets no company as an argument and works from the current row of this table. It
        // must stand on company 7 before the import starts, just as the clock table below must
        // stand on its layout row.
        QVERIFY(e.locate([](const ITable& t) { return t.num(QStringLiteral("id_empresa")) == kEmpresa; }));
        f.table("pontoele").top();
        const ClockLayout l = seedClockLayout();
        file = f.path(QStringLiteral("MOV.TXT"));
        // Three lines: a good entry, a bad one and a good exit. A QDate cannot hold 31 February,
        // so the second line is made with a real date and its day is then overwritten with 31.
        QVERIFY(writeClockFile(file, clockFileBytes({ClockLine(l).punch(1234, QDate(2009, 3, 14), "08:00", "0").bytes(),
                                                     ClockLine(l).punch(1234, QDate(2009, 2, 28), "12:00", "1").set(ClockItem::Dia, "31").bytes(),
                                                     ClockLine(l).punch(1234, QDate(2009, 3, 14), "12:00", "1").bytes()})));
        // Drops what the setup may have said, so the tests can count messages from zero.
        f.ui.messages.clear();
    }
    // True when the punch table and the day file are closed and the cards are unfiltered, the
    // state that an import has to restore on every way out.
    bool leftNothing()
    {
        return !f.s.ws.isOpen(QString::fromLatin1(kCodinAlias)) && !f.s.ws.isOpen(QStringLiteral("dados"))
            && !f.cartao().hasFilter();
    }
};

} // namespace

// LEPONTO takes the transfer window as a callback and calls it once the file is read. The tests
// pass a function that notes whether it was called, and one of them runs the real transfer inside
// it.
class TstClockImport : public QObject {
    Q_OBJECT
private slots:
    void freshFolderHoldsTheStartingLayout()
    {
        Folder f;
        ITable& p = f.table("pontoele");
        QCOMPARE(p.order(), QStringLiteral("pontoele1"));
        int rows = 0;
        for (p.top(); !p.eof(); p.skip())
            ++rows;
        QCOMPARE(rows, 1);
        p.top();
        const ClockLayout l = clockLayoutFrom(p);
        const ClockLayout seed = seedClockLayout();
        QCOMPARE(l.relogio, QStringLiteral("PONTO1"));
        // Every item's start and width is compared, because one column out of place would shift
        // what is read from each line.
        for (int k = 0; k < kClockItems; ++k) {
            QCOMPARE(l.items[size_t(k)].start, seed.items[size_t(k)].start);
            QCOMPARE(l.items[size_t(k)].width, seed.items[size_t(k)].width);
        }
        QCOMPARE(p.trimmed(QStringLiteral("codigoent")), QStringLiteral("00/02/04/06/08/10"));
        QCOMPARE(p.trimmed(QStringLiteral("codigosai")), QStringLiteral("01/03/05/07/09/11"));
    }

    void cancelTwiceThenImport()
    {
        Import x;
        int windows = 0;
        // Runs while LEPONTO is still at work, so it sees what the transfer window may rely on:
        // the punches, the day file and the cards filtered to one company. Two punches remain of
        // the three lines, as the bad one is left out.
        const auto window = [&](ClockImport& imp) {
            ++windows;
            QVERIFY(x.f.s.ws.isOpen(QString::fromLatin1(kCodinAlias)));
            QVERIFY(x.f.s.ws.isOpen(QStringLiteral("dados")));
            QVERIFY(x.f.cartao().hasFilter());
            QCOMPARE(x.f.cartao().num(QStringLiteral("id_empresa")), double(kEmpresa));
            QCOMPARE(imp.read.punches.size(), std::size_t(2));
            QCOMPARE(imp.idEmpresa, kEmpresa);
            TRANSFEREPONTO(x.f.s, imp);
        };
        // No file answer is queued, so the chooser counts as cancelled. Doing it twice shows that
        // the first cancelled run leaves nothing that disturbs the second.
        LEPONTO(x.f.s, window);
        LEPONTO(x.f.s, window);
        QCOMPARE(x.f.messageTexts(), (QStringList{QStringLiteral("Ação cancelada"), QStringLiteral("Ação cancelada")}));
        QCOMPARE(x.f.ui.messages[0].icon, MsgIcon::None);
        QVERIFY(x.leftNothing());
        QCOMPARE(x.f.ui.fileRequests.size(), std::size_t(2));
        const FileRequest& r = x.f.ui.fileRequests[0];
        QCOMPARE(r.kind, FileRequest::Kind::Open);
        QCOMPARE(r.caption, QStringLiteral("Procurar pelo arquivo de movimento (TXT)"));
        QCOMPARE(r.acceptText, QStringLiteral("Selecionar"));
        QCOMPARE(r.fileType, QStringLiteral("TXT"));
        QCOMPARE(r.label, QStringLiteral("C:\\ZEPRAN"));
        QCOMPARE(windows, 0);

        x.f.ui.messages.clear();
        x.f.ui.fileAnswers.push_back(x.file);
        LEPONTO(x.f.s, window);
        QCOMPARE(windows, 1);
        QVERIFY(x.leftNothing());
        // The data folder must still be the work folder after a file has been chosen, since tables
        // are opened relative to it.
        QCOMPARE(x.f.s.ws.dataFolder(), x.f.s.workFolder);
        // The bad line was told, naming the file and the line; the good ones went in.
        QCOMPARE(x.f.ui.messages.size(), std::size_t(1));
        QVERIFY(x.f.ui.messages[0].text.contains(QStringLiteral("MOV.TXT")));
        QVERIFY(x.f.ui.messages[0].text.contains(QStringLiteral("\nLinha 2: data inválida (31/02/09)")));
        // The day file is opened afresh after the import has closed it, so the times compared here
        // were really stored.
        ITable& d = x.f.openDays(1);
        QVERIFY(d.locate([](const ITable& t) { return t.date(QStringLiteral("dia")) == QDate(2009, 3, 14); }));
        QCOMPARE(d.text(QStringLiteral("ent1")), QStringLiteral("08:00"));
        QCOMPARE(d.text(QStringLiteral("saida1")), QStringLiteral("12:00"));
    }

    void unreadableFileChangesNothing()
    {
        // The chosen name does not exist. The import says so once, naming the file, and ends
        // before the transfer window opens.
        Import x;
        x.f.ui.fileAnswers.push_back(x.f.path(QStringLiteral("NAOEXISTE.TXT")));
        bool opened = false;
        LEPONTO(x.f.s, [&](ClockImport&) { opened = true; });
        QVERIFY(!opened);
        QCOMPARE(x.f.ui.messages.size(), std::size_t(1));
        QVERIFY(x.f.ui.messages[0].text.contains(QStringLiteral("NAOEXISTE.TXT")));
        QVERIFY(x.leftNothing());
    }

    void noLayout()
    {
        Import x;
        ITable& p = x.f.table("pontoele");
        p.top();
        // Marks the single layout row as deleted; the top() after it then finds no row. With no
        // layout the import stops before it even asks for a file.
        p.remove();
        p.top();
        bool opened = false;
        LEPONTO(x.f.s, [&](ClockImport&) { opened = true; });
        QVERIFY(!opened);
        QVERIFY(x.f.ui.fileRequests.empty());
        QCOMPARE(x.f.ui.messages.size(), std::size_t(1));
        QVERIFY(x.f.ui.messages[0].text.contains(QStringLiteral("Tipos de Ponto Eletrônico")));
    }

    void layoutThatCannotBeReadBy()
    {
        Import x;
        ITable& p = x.f.table("pontoele");
        p.top();
        // Moves the second to column 25 with a width of 2, a layout that the import refuses in a
        // message naming the minute and the second. This too comes before the file chooser.
        p.set(QStringLiteral("segundoini"), 25);
        p.set(QStringLiteral("segundotam"), 2);
        LEPONTO(x.f.s, [](ClockImport&) {});
        QVERIFY(x.f.ui.fileRequests.empty());
        QCOMPARE(x.f.ui.messages.size(), std::size_t(1));
        QVERIFY(x.f.ui.messages[0].text.contains(QStringLiteral("Minuto e Segundo")));
        QVERIFY(x.leftNothing());
    }

    void companyWithoutDayFile()
    {
        Import x;
        // The card stays and just its day file goes. The import then behaves as if the company had
        // no employee, because there are no day rows to write into.
        QFile::remove(x.f.path(dayFileName(1)));
        x.f.ui.fileAnswers.push_back(x.file);
        bool opened = false;
        LEPONTO(x.f.s, [&](ClockImport&) { opened = true; });
        QVERIFY(!opened);
        // Takes the last message, as the bad line in the file can bring one of its own before it.
        QCOMPARE(x.f.messageTexts().last(), QStringLiteral("Não tem nenhum empregado cadastrado"));
        QVERIFY(x.leftNothing());
    }

    void readingShowsTheWaitBox()
    {
        Import x;
        x.f.ui.fileAnswers.push_back(x.file);
        LEPONTO(x.f.s, [](ClockImport&) {});
        QVERIFY(x.f.ui.waitCaptions.contains(QStringLiteral("Lendo o arquivo de movimento")));
        // The wait box must be closed again when the import returns, or it would stay over the
        // program.
        QVERIFY(!x.f.ui.waitIsOpen);
    }
};

QTEST_GUILESS_MAIN(TstClockImport)
#include "tst_clock_import.moc"
