// The pick list "cartaoimp" of the card import driven as a user drives it: maximised and modal
// over IMPCARTAO, only the "Importar" ticks can be changed (Space or a click), "Importar" and
// the close box (and Escape) keep the ticks, "Fechar" clears them; and the menu's card import through it,
// over the committed fixture folder of an earlier installation.
#include "../core/tst_cards_fixture.h"
#include "tst_window_support.h"

#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "transfer/CardImport.h"
#include "transfer/ui/CardImportList.h"
#include "transfer/ui/TransferOpeners.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>

using cardfixture::Folder;
using uitest::settle;
using uitest::WhenShown;

namespace {

// ZP_FIXTURES_DIR must expand to a string literal, since it is joined to "/legacy" at compile
// time.
QString legacyFolder() { return QStringLiteral(ZP_FIXTURES_DIR "/legacy"); }

// IMPCARTAO with cards 10, 11 and 13, none ticked.
ITable& impcartao(Folder& f)
{
    ITable& imp = f.s.ws.createCursor(QStringLiteral("IMPCARTAO"), cardImportFields());
    for (int n : {10, 11, 13})
        imp.append({{QStringLiteral("protocolo"), double(n)},
                    {QStringLiteral("nr"), QStringLiteral("%1/2009").arg(n)},
                    {QStringLiteral("empregado"), QStringLiteral("EMPREGADO %1").arg(n)}});
    // Appending leaves the table on a later row. Going back to the top makes the list open on card
    // 10, where the tests press their first key.
    imp.top();
    return imp;
}

// Gives the card numbers in table order, so the expected lists must follow the order of appending.
// It reads through a cursor object and takes the table as const, and rounds because protocolo is
// held as a double.
QList<int> ticked(const ITable& imp)
{
    QList<int> out;
    auto c = imp.cursor();
    for (c->top(); !c->eof(); c->skip(1))
        if (c->logical(QStringLiteral("importar")))
            out << int(std::llround(c->num(QStringLiteral("protocolo"))));
    return out;
}

// Lets the events settle after each key, so that the next key or check sees the finished result.
void press(QWidget* w, Qt::Key key)
{
    QTest::keyClick(w, key);
    settle();
}

} // namespace

class TstTransferImportWindow : public QObject {
    Q_OBJECT

private slots:
    // Checks the list without showing it. Only column 0, the tick, may be edited or take the
    // focus; the other six are for reading.
    void dress()
    {
        Folder f;
        CardImportList w(impcartao(f), nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Importar os cartões do sistema ZPR - versão DOS - cartão1"));
        QVERIFY(w.isModal());
        DbTableModel* m = w.grid()->tableModel();
        const QStringList titles{"Importar", "Nr Processo", "Junta", "Empresa", "Empregado", "Dtinicio", "Dtfinal"};
        QCOMPARE(m->columnCount(), int(titles.size()));
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(m->column(c).title, titles[c]);
            QCOMPARE(m->column(c).readOnly, c != 0);
            QCOMPARE(m->column(c).focusable, c == 0);
        }
        QCOMPARE(m->rowCount(), 3);
    }

    // Space ticks the current card; Down goes to the next; typed letters change nothing.
    void keysTickAndButtonsClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("left");
        // The first value is the object name of the button to click, except for "close" and
        // "escape", which the script handles itself. The second is the cards still ticked after
        // the window has gone.
        QTest::newRow("Importar keeps the ticks") << "btn_Importar" << QList<int>{10, 11, 13};
        QTest::newRow("Fechar clears them") << "btn_Fechar" << QList<int>{};
        QTest::newRow("the close box keeps them") << "close" << QList<int>{10, 11, 13};
        QTest::newRow("Escape is the close box") << "escape" << QList<int>{10, 11, 13};
    }
    void keysTickAndButtonsClose()
    {
        QFETCH(QString, how);
        QFETCH(QList<int>, left);
        Folder f;
        ITable& imp = impcartao(f);
        bool shown = false;
        // Set up before run(), which does not return until the modal list is closed. All the
        // typing and clicking therefore happens inside this script.
        WhenShown script(QStringLiteral("cartaoimp"), [&](QWidget* w) {
            shown = true;
            // A failed check leaves only the script, not the test. The guard then closes the list,
            // as otherwise run() would wait for ever.
            auto closeOnFailure = qScopeGuard([w] {
                if (w->isVisible())
                    w->close();
            });
            auto* list = qobject_cast<CardImportList*>(w);
            QVERIFY(list);
            QVERIFY(w->isMaximized());
            QVERIFY(uitest::showActive(w));
            DbGrid* g = list->grid();
            g->setFocus();
            settle();
            QCOMPARE(g->currentCell().column(), 0);
            for (int i = 0; i < 3; ++i) {
                // A typed letter must leave the card's text as it was; the check on empregado
                // below would see it.
                press(g, Qt::Key_X);
                press(g, Qt::Key_Space);
                press(g, Qt::Key_Tab);   // no other column takes the focus
                QCOMPARE(g->currentCell().column(), 0);
                // Tab may already have moved to the next card. Down is pressed only if the focus
                // is still on row i, so that no card is skipped and Space ticks each of the three
                // once.
                if (g->currentCell().row() == i)
                    press(g, Qt::Key_Down);
            }
            QCOMPARE(ticked(imp), (QList<int>{10, 11, 13}));
            QCOMPARE(imp.trimmed(QStringLiteral("empregado")).left(9), QStringLiteral("EMPREGADO"));
            if (how == QLatin1String("close"))
                w->close();
            else if (how == QLatin1String("escape"))
                press(g, Qt::Key_Escape);
            else
                QTest::mouseClick(w->findChild<QPushButton*>(how), Qt::LeftButton);
            settle();
            // Checked before the guard runs at the end of the script, so the guard cannot hide a
            // button that failed to close the list.
            QVERIFY(!w->isVisible());   // closed by the action itself
        });
        CardImportList::run(imp, nullptr);
        settle();
        // Checks inside the script count only if it ran, and this flag shows that it did.
        QVERIFY(shown);
        // Only "Fechar" leaves the list empty; the other three ways out must keep 10, 11 and 13.
        QCOMPARE(ticked(imp), left);
    }

    // The menu's import: the folder asked, one card ticked in the list, that card imported.
    void menuImportThroughTheList()
    {
        Folder f;
        // The answer is queued before the import starts, because the folder is asked for before
        // the list appears.
        f.ui.fileAnswers.push_back(legacyFolder());
        // The fixture may already hold cards, so the import is measured as one more than this
        // count.
        const int before = f.cartao().reccount();
        WhenShown script(QStringLiteral("cartaoimp"), [&](QWidget* w) {
            auto closeOnFailure = qScopeGuard([w] {
                if (w->isVisible())
                    w->close();
            });
            auto* list = qobject_cast<CardImportList*>(w);
            QVERIFY(uitest::showActive(w));
            list->grid()->setFocus();
            // One Space ticks only the card the list opens on, so exactly one card may be added.
            press(list->grid(), Qt::Key_Space);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btn_Importar")), Qt::LeftButton);
            settle();
            QVERIFY(!w->isVisible());
        });
        openImportCartoes(f.s, nullptr);
        QVERIFY(script.seen());
        QCOMPARE(f.cartao().reccount(), before + 1);
        QCOMPARE(f.ui.messages.back().text, QStringLiteral("Acerte os dados dos cartões importados\nComo: Cidade, excedentes etc"));
        QCOMPARE(f.ui.fileRequests.front().caption, QStringLiteral("ORIGEM DADOS"));
        // The cards are read from the legacy folder, yet the workspace must still point at the
        // test's own folder afterwards.
        QCOMPARE(f.s.ws.dataFolder(), f.dir.path());
        // The pick list's working table must be closed again once the import is over.
        QVERIFY(!f.s.ws.isOpen(QStringLiteral("IMPCARTAO")));
    }
};

QTEST_MAIN(TstTransferImportWindow)
#include "tst_transfer_import_window.moc"
