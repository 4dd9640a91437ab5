// The protocol list: the temporary cursor PROTOCOLO made empty for each protocol, one line per
// click on a lawsuit's protocol (twice gives two lines), a click on a line's protocol deleting
// it, the dates of the last pair that was opened, texts cut to the line's widths, the names of
// the lawyer and expert read without moving their tables, and protocol order on any close.

#include "tst_lawsuit_support.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RegistryWindow.h"
#include "registries/ProtocolList.h"
#include "registries/ui/EmiteProtocoloWindow.h"
#include "registries/ui/RegistryOpeners.h"

using lawsuittest::click;
using lawsuittest::protocolOf;

namespace {
// Compares trimmed text because the protocol column is padded on the left, as "     30" for 30.
// The first match wins, and -1 means that no row shows the protocol, so a caller has to check
// before using the result as a row.
int rowOfProtocol(DbTableModel* m, int protocolo)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->cellText(r, 0).trimmed() == QString::number(protocolo))
            return r;
    return -1;
}

// Sends a real mouse click through the viewport, since visualRect gives viewport coordinates. The
// cell has to exist and be on screen: a row of -1 makes an invalid index with an empty rectangle,
// and the click then hits no cell.
void clickCell(DbGrid* g, int row, int column)
{
    const QRect cell = g->visualRect(g->tableModel()->index(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

// Lists the protocols in the order the cursor gives them, duplicates included. It walks with a
// cursor of its own instead of stepping the table that the window under test is showing.
QList<int> lineProtocols(ITable& lines)
{
    QList<int> out;
    auto c = lines.cursor();
    for (c->top(); !c->eof(); c->skip())
        out << protocolOf(*c);
    return out;
}
} // namespace

// The first two tests call the line functions directly and the last two go through the window.
// Each test, and each data row, builds its own folder, so no lawsuit or line carries over from one
// to the next.
class TestRegistryProtocol : public QObject {
    Q_OBJECT

private slots:
    void datesComeFromTheLastOpenedPair_data();
    void datesComeFromTheLastOpenedPair();
    void lineTextsAreCutToTheirWidths();
    void twoClicksThenOneDeleteLeaveOneLine();
    void eachProtocolStartsEmptyAndEndsInProtocolOrder();
};

// The first six columns are the dates stored in the lawsuit and the last two are the dates
// expected in its line. An in date opens a pair, so the highest pair with an in date supplies both
// values, even when its out date is empty.
void TestRegistryProtocol::datesComeFromTheLastOpenedPair_data()
{
    QTest::addColumn<QDate>("entrada");
    QTest::addColumn<QDate>("saida");
    QTest::addColumn<QDate>("entrada2");
    QTest::addColumn<QDate>("saida2");
    QTest::addColumn<QDate>("entrada3");
    QTest::addColumn<QDate>("saida3");
    QTest::addColumn<QDate>("lineIn");
    QTest::addColumn<QDate>("lineOut");
    const QDate a(2008, 1, 2), b(2008, 2, 3), c(2008, 3, 4), d(2008, 4, 5), e(2008, 5, 6), f(2008, 6, 7);
    QTest::newRow("all three pairs: the third") << a << b << c << d << e << f << e << f;
    // With c stored as entrada2 and no saida2, the line gets c and an empty out date. It does not
    // fall back to b, the out date of the first pair.
    QTest::newRow("entrada2 alone: it and an empty out date") << a << b << c << QDate() << QDate() << QDate() << c << QDate();
    QTest::newRow("first pair only") << a << b << QDate() << QDate() << QDate() << QDate() << a << b;
    // The out date f alone does not open the third pair, so the line takes c and d from the
    // second.
    QTest::newRow("saida3 without entrada3: the second") << a << b << c << d << QDate() << f << c << d;
    QTest::newRow("none: empty dates") << QDate() << QDate() << QDate() << QDate() << QDate() << QDate() << QDate() << QDate();
}

void TestRegistryProtocol::datesComeFromTheLastOpenedPair()
{
    QFETCH(QDate, entrada);
    QFETCH(QDate, saida);
    QFETCH(QDate, entrada2);
    QFETCH(QDate, saida2);
    QFETCH(QDate, entrada3);
    QFETCH(QDate, saida3);
    QFETCH(QDate, lineIn);
    QFETCH(QDate, lineOut);
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::addLawsuit(f, {1, QStringLiteral("1"), {}, {}, {}},
                            {{QStringLiteral("entrada"), entrada}, {QStringLiteral("saida"), saida},
                             {QStringLiteral("entrada2"), entrada2}, {QStringLiteral("saida2"), saida2},
                             {QStringLiteral("entrada3"), entrada3}, {QStringLiteral("saida3"), saida3}});
    ITable& lines = createProtocolCursor(f.s);
    appendProtocolLine(f.s, lines, f.t("processo"));
    // Goes to the line explicitly, so the checks do not depend on where the append left the table.
    lines.top();
    QCOMPARE(lines.date(QStringLiteral("entrada")), lineIn);
    QCOMPARE(lines.date(QStringLiteral("saida")), lineOut);
    // The reference in lines is not used after this call, because the drop also closes the
    // PROTOCOLO work area.
    dropProtocolCursor(f.s);
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("PROTOCOLO")));
}

void TestRegistryProtocol::lineTextsAreCutToTheirWidths()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::addLawyer(f, 4, QStringLiteral("ADVOGADA QUATRO"));
    lawsuittest::addExpert(f, 6, QString(70, QLatin1Char('P')));
    // The join between A and B at 35 shows where the cut falls: the 40 characters kept are 35 A
    // and 5 B, so the text is cut at its right end.
    const QString claimant = QStringLiteral("A").repeated(35) + QStringLiteral("B").repeated(35);
    // The number has 13 digits and the line keeps 10. The court name has 28 characters and the
    // line keeps 20, which ends in the space after "DE".
    lawsuittest::addLawsuit(f, {7, QStringLiteral("1234567890123"), QStringLiteral("VARA DO TRABALHO DE CAMPINAS"), claimant,
                                QStringLiteral("RECLAMADA"), 4, 6},
                            {{QStringLiteral("obispg"), QStringLiteral("PAGO EM DINHEIRO")}});
    // No lawyer 99 or expert 98 is added, so both lookups for this lawsuit fail.
    lawsuittest::addLawsuit(f, {8, QStringLiteral("8"), {}, {}, {}, 99, 98});
    ITable& adv = f.t("advogado");
    // Parks the lawyer table at its end as a marker. It is looked at again after both appends.
    adv.goEof();
    ITable& lines = createProtocolCursor(f.s);
    // The append reads whichever row the cursor stands on, so stepping this one cursor gives first
    // the line of lawsuit 7 and then that of lawsuit 8.
    auto lawsuit = f.t("processo").cursor();
    lawsuit->top();
    appendProtocolLine(f.s, lines, *lawsuit);
    lawsuit->skip();
    appendProtocolLine(f.s, lines, *lawsuit);
    lines.top();
    // Uses text and not trimmed for the cut fields, so that the exact width is compared, trailing
    // space included.
    QCOMPARE(lines.text(QStringLiteral("nr")), QStringLiteral("1234567890"));
    QCOMPARE(lines.text(QStringLiteral("junta")), QStringLiteral("VARA DO TRABALHO DE "));
    QCOMPARE(lines.text(QStringLiteral("reclam")), claimant.left(40));
    QCOMPARE(lines.trimmed(QStringLiteral("advogado")), QStringLiteral("ADVOGADA QUATRO"));
    QCOMPARE(lines.text(QStringLiteral("calculis")), QString(40, QLatin1Char('P')));
    QCOMPARE(lines.trimmed(QStringLiteral("obs1")), QStringLiteral("PAGO EM DINHEIRO"));
    // Ids that name no live row give empty names.
    lines.skip();
    QCOMPARE(lines.trimmed(QStringLiteral("advogado")), QString());
    QCOMPARE(lines.trimmed(QStringLiteral("calculis")), QString());
    // The lawyer table was not moved by the lookups.
    QVERIFY(adv.eof());
    dropProtocolCursor(f.s);
}

void TestRegistryProtocol::twoClicksThenOneDeleteLeaveOneLine()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    ITable& lines = createProtocolCursor(f.s);
    {
        // The window works on lines by reference, so it lives in an inner block and is destroyed
        // before the cursor is dropped.
        EmiteProtocoloWindow w(f.s, lines);
        QVERIFY(kittest::showActive(&w));
        DbTableModel* up = w.lawsuitGrid()->tableModel();
        // The row is looked up by protocol, so the test does not rely on the order in which the
        // upper grid shows the lawsuits.
        const int row30 = rowOfProtocol(up, 30);
        QVERIFY(row30 >= 0);
        // A click in another column adds nothing.
        clickCell(w.lawsuitGrid(), row30, 1);
        QCOMPARE(lineProtocols(lines), QList<int>());
        clickCell(w.lawsuitGrid(), row30, 0);
        clickCell(w.lawsuitGrid(), rowOfProtocol(up, 10), 0);
        clickCell(w.lawsuitGrid(), row30, 0);
        // Lines stay in the order of the clicks, and the second click on 30 adds another line
        // instead of being ignored.
        QCOMPARE(lineProtocols(lines), QList<int>({30, 10, 30}));
        QCOMPARE(w.lineGrid()->tableModel()->rowCount(), 3);
        // The cell is compared untrimmed here: the protocol is right-aligned in seven characters,
        // five spaces and then 30.
        QCOMPARE(w.lineGrid()->tableModel()->cellText(0, 0), QStringLiteral("     30"));
        QCOMPARE(w.lineGrid()->tableModel()->cellText(0, 5).trimmed(), QStringLiteral("BRUNO LIMA"));
        // The first line's protocol cell deletes that line; so does the one of the 10.
        clickCell(w.lineGrid(), 0, 0);
        // Only the clicked line goes, not every line of protocol 30: the later 30 is still there.
        // The 10 has moved up to row 0, so the next click on the same cell deletes it.
        QCOMPARE(lineProtocols(lines), QList<int>({10, 30}));
        clickCell(w.lineGrid(), 0, 0);
        QCOMPARE(lineProtocols(lines), QList<int>({30}));
        QCOMPARE(w.lineGrid()->tableModel()->rowCount(), 1);
        // Only the note is typed into.
        QVERIFY(!w.lineGrid()->tableModel()->isEditableColumn(1));
        QVERIFY(w.lineGrid()->tableModel()->isEditableColumn(9));
        // Typing needs the whole sequence: focus on the grid, the current cell on the note column
        // so that its editor opens, and a commit that writes the text to the table.
        w.lineGrid()->setFocus();
        QVERIFY(w.lineGrid()->moveToCell(0, 9));
        QVERIFY(w.lineGrid()->currentEditor());
        QTest::keyClicks(w.lineGrid()->currentEditor(), QStringLiteral("entregue"));
        QVERIFY(w.lineGrid()->commitCurrent());
        lines.top();
        // The note was typed in small letters and is stored in capitals.
        QCOMPARE(lines.trimmed(QStringLiteral("obs1")), QStringLiteral("ENTREGUE"));
        // "Imprime" previews the list (its print: tst_list_reports).
        auto* imprime = w.findChild<QPushButton*>(QStringLiteral("btn_Imprime"));
        QVERIFY(imprime && imprime->isEnabled());
    }
    dropProtocolCursor(f.s);
}

void TestRegistryProtocol::eachProtocolStartsEmptyAndEndsInProtocolOrder()
{
    kittest::Folder f;
    QVERIFY(f.ok);
    lawsuittest::fourLawsuits(f);
    RegistryWindow w(f.s, processoSpec(f.s));
    QVERIFY(kittest::showActive(&w));
    click(&w, QStringLiteral(">"));   // 20
    QList<int> rowsAtOpen;
    QStringList orderAfterButton;
    // Builds the handler for one opening of the window. The flag is captured by value because the
    // handler runs after this call has returned, when a reference to the parameter would dangle.
    // The lists live in the test itself and may be captured by reference.
    auto script = [&](bool byEscape) {
        return [&, byEscape](QWidget* d) {
            auto* p = static_cast<EmiteProtocoloWindow*>(d);
            // Counted before any line is added, so it shows what the window opened with. The two
            // lines added next would appear in the second count if the cursor were carried over.
            rowsAtOpen << p->lineGrid()->tableModel()->rowCount();
            p->addLine(0);
            p->addLine(1);
            click(p, QStringLiteral("Reclamante"));
            // Read while the window is still open, to prove that the button really changed the
            // order. Without this, the later check for protocol order could pass with nothing to
            // restore.
            orderAfterButton << f.t("processo").order();
            if (byEscape)
                QTest::keyClick(p, Qt::Key_Escape);
            else
                click(p, QStringLiteral("Fechar"));
            // Covers the case where the key or the button did not close the window, so that a
            // failed close does not leave it open behind the test.
            lawsuittest::closeIfOpen(p);
        };
    };
    {
        // The watcher has to exist before the click that opens the window. The block ends its life
        // before a second watcher is set on the same window name.
        kittest::WhenShown once(QStringLiteral("emiteprotocolo"), script(false));
        click(&w, QStringLiteral("Emit.Protocolo"));
        QVERIFY(once.seen());
    }
    QVERIFY(!f.s.ws.isOpen(QStringLiteral("PROTOCOLO")));
    // The registry and the list share the lawsuit table, so the order "reclamante" chosen in the
    // list would otherwise remain here.
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    {
        kittest::WhenShown twice(QStringLiteral("emiteprotocolo"), script(true));
        click(&w, QStringLiteral("Emit.Protocolo"));
        QVERIFY(twice.seen());
    }
    QCOMPARE(rowsAtOpen, QList<int>({0, 0}));
    QCOMPARE(orderAfterButton, QStringList({QStringLiteral("reclamante"), QStringLiteral("reclamante")}));
    QCOMPARE(w.table().order(), QStringLiteral("protocolo"));
    QVERIFY(!w.isEditing());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included
// below, after the class definition it needs.
QTEST_MAIN(TestRegistryProtocol)
#include "tst_registry_protocol.moc"
