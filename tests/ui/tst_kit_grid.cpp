// The grid of the widget kit over a real table file: rows follow the table's order, filter and
// deleted marks; the current cell and the table's row move together; the current writable cell
// always has an editor whose column check runs on every leave; keys, hooks and row painting.

#include "tst_kit_support.h"

#include "lib/ui/ColumnSpec.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"

#include <QBrush>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

struct GridFixture {
    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock{QDate(2009, 3, 15)};
    Session s{dir.path(), ui, clock};
    ITable* t = nullptr;
    QWidget window;
    DbGrid* grid = nullptr;
    std::unique_ptr<DbTableModel> model;
    int leaves = 0;
    int plusKeys = 0;
    double alert = 24;
    QStringList leftTexts;

    GridFixture()
    {
        t = &s.ws.create(QStringLiteral("GRADE.DBF"),
                         {FieldDef::D(QStringLiteral("dia")), FieldDef::C(QStringLiteral("ent1"), 5),
                          FieldDef::C(QStringLiteral("saida1"), 5), FieldDef::C(QStringLiteral("nome"), 20),
                          FieldDef::C(QStringLiteral("folga"), 1), FieldDef::N(QStringLiteral("trabalho"), 5, 2),
                          FieldDef::L(QStringLiteral("marca")), FieldDef::C(QStringLiteral("calcular"), 1)},
                         QStringLiteral("grade"));
        for (int i = 0; i < 6; ++i)
            t->append({{QStringLiteral("dia"), QDate(2009, 3, 1).addDays(i)},
                       {QStringLiteral("ent1"), QStringLiteral("08:00")},
                       {QStringLiteral("saida1"), QStringLiteral("12:00")},
                       {QStringLiteral("folga"), QStringLiteral("N")},
                       {QStringLiteral("trabalho"), 4.0 + i * 5},
                       {QStringLiteral("calcular"), QStringLiteral("N")}});
        t->top();
    }

    // The columns of a day grid: a label that never takes the focus, two time cells with a
    // check that refuses hours above 24 and completes the text, a hidden column, an upper-case
    // one-letter cell, a read-only number, a logical field and a last column that sends the
    // typing on to the next day.
    void build()
    {
        auto timeCheck = [this](QString& text) {
            ++leaves;
            leftTexts << text;
            if (text.left(2).trimmed().toInt() > 24) {
                ui.message(QStringLiteral("Hora superior a 24"), QStringLiteral("Tecle Algo"), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
                return false;
            }
            t->set(QStringLiteral("calcular"), QStringLiteral("S"));
            text = (text.trimmed() + QStringLiteral("00")).left(5);
            return true;
        };
        auto plus = [this](QKeyEvent* e) {
            if (e->text() == QLatin1String("+")) {
                ++plusKeys;
                return true;
            }
            return false;
        };
        std::vector<ColumnSpec> cols;
        cols.push_back(ColumnSpec::of(QStringLiteral("DIA"), QStringLiteral("dia")).notFocusable().readOnlyCell());
        cols.push_back(ColumnSpec::of(QStringLiteral("E-1"), QStringLiteral("ent1"))
                           .withPicture(QStringLiteral("99:99"))
                           .withLeave(timeCheck)
                           .withKeyHook(plus));
        cols.push_back(ColumnSpec::of(QStringLiteral("S-1"), QStringLiteral("saida1"))
                           .withPicture(QStringLiteral("99:99"))
                           .withLeave(timeCheck)
                           .withKeyHook(plus));
        cols.push_back(ColumnSpec::of(QStringLiteral("Nome"), QStringLiteral("nome")).hiddenColumn());
        cols.push_back(ColumnSpec::of(QStringLiteral("Folga"), QStringLiteral("folga")).upperCase());
        cols.push_back(ColumnSpec::of(QStringLiteral("H.TRAB."), QStringLiteral("trabalho")).readOnlyCell());
        cols.push_back(ColumnSpec::of(QStringLiteral("Marca"), QStringLiteral("marca")));
        ColumnSpec wrap;
        wrap.title = QString();
        wrap.beforeEnter = [this] {
            grid->postKeys({Qt::Key_Right, Qt::Key_Down});
            return true;
        };
        cols.push_back(wrap);
        model = std::make_unique<DbTableModel>(*t, std::move(cols));
        model->setRowBackground([this](const ITable& r) {
            return r.num(QStringLiteral("trabalho")) > alert ? QColor(255, 0, 0) : QColor(Qt::white);
        });
        model->setRowBold([](const ITable& r) { return r.date(QStringLiteral("dia")).day() == 3; });
        grid = new DbGrid(&window);
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(grid);
        window.resize(900, 400);
        grid->setTableModel(model.get());
    }

    QString field(int recno, const char* name)
    {
        auto c = t->cursor();
        c->go(recno);
        return c->trimmed(QString::fromLatin1(name));
    }
};

// The keys that reach a window: what its grid lets go on to it.
class KeysReaching : public QObject {
public:
    QList<int> keys;   // key code with its modifiers

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Control && k->key() != Qt::Key_Shift && k->key() != Qt::Key_Alt)
                keys << (k->key() | int(k->modifiers()));
        }
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Rows 1..6 named FABIO, ANA, EDU, BIA, CAIO, DORA, the table in the order of a tag on the
// name, and row 3 (EDU) deleted.
void nameRowsInNameOrderWithoutEdu(ITable& t)
{
    const char* names[] = {"FABIO", "ANA", "EDU", "BIA", "CAIO", "DORA"};
    for (int r = 1; r <= 6; ++r) {
        t.go(r);
        t.set(QStringLiteral("nome"), QString::fromLatin1(names[r - 1]));
    }
    t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
    t.setOrder(QStringLiteral("NOME"));
    t.go(3);
    t.remove();   // EDU
}

} // namespace

class TestKitGrid : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowOrderFilterAndDeletedMarks();
    void pastTheEndThereIsNoCurrentCell();
    void gridAndTableMoveTogether();
    void leaveCheckRunsOnEveryLeaveChangedOrNot();
    void refusedValueKeepsTheCellAndIsNotStored();
    void leavingTheGridForAButtonChecksTheCell();
    void keyHookActsOnlyInItsColumn();
    void wrapColumnSendsTypingToTheNextDay();
    void hiddenColumnTakesNoRoomAndIsSkipped();
    void rowPaintingIsWorkedOutOnEveryRepaint();
    void logicalCellIsTickedWithSpace();
    void deletionMarkColumnDeletesAndRecalls();
    void escapeUndoesTheCellThenGoesToTheWindow();
    void readOnlyCellTakesTheFocusButNoTyping();
    void readOnlyModelInATagsOrderTakesItsRowsFromTheTag();
    void filteredModelWalksAsRowsAreFetched();
    void writableModelInATagsOrderKeepsTheTagsOrderUntilItReloads();
};

void TestKitGrid::rowsFollowOrderFilterAndDeletedMarks()
{
    GridFixture f;
    f.t->go(2);
    f.t->remove();
    f.t->setFilter([](const ITable& r) { return r.num(QStringLiteral("trabalho")) < 20; });
    f.t->go(5);
    f.build();
    QCOMPARE(f.model->recnos(), (std::vector<int>{1, 3, 4}));
    QCOMPARE(f.model->cellText(1, 5), QStringLiteral("14.00"));
    QCOMPARE(f.model->cellText(0, 0), QStringLiteral("01/03/2009"));
    // The table is left where it stood; a row that the filter hides is no current cell.
    QCOMPARE(f.t->recno(), 5);
    QVERIFY(!f.grid->currentIndex().isValid());
    // Rows are read live: a change made through another cursor shows at once.
    auto other = f.t->cursor();
    other->go(3);
    other->set(QStringLiteral("ent1"), QStringLiteral("07:15"));
    QCOMPARE(f.model->cellText(1, 1), QStringLiteral("07:15"));
}

void TestKitGrid::pastTheEndThereIsNoCurrentCell()
{
    GridFixture f;
    f.build();
    QVERIFY(f.grid->currentIndex().isValid());
    QVERIFY(f.grid->currentEditor());
    f.t->goEof();
    f.grid->syncToTable();
    QVERIFY(!f.grid->currentIndex().isValid());
    QVERIFY(!f.grid->currentEditor());
    QCOMPARE(f.grid->currentRecno(), 0);
    // An empty table: no rows, no current cell, nothing to crash on.
    for (f.t->top(); !f.t->eof(); f.t->top())
        f.t->remove();
    f.grid->reload();
    QCOMPARE(f.model->rowCount(), 0);
    QVERIFY(f.grid->commitCurrent());
    QVERIFY(!f.grid->moveToCell(0, 1));
}

void TestKitGrid::gridAndTableMoveTogether()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    QCOMPARE(f.t->recno(), 1);
    QCOMPARE(f.grid->currentIndex().column(), 1);   // "DIA" never takes the focus
    QTest::keyClick(f.grid->currentEditor(), Qt::Key_Down);
    QCOMPARE(f.t->recno(), 2);
    QCOMPARE(f.grid->currentIndex().row(), 1);
    // The table moved by someone else: the grid follows.
    f.t->go(5);
    f.grid->syncToTable();
    QCOMPARE(f.grid->currentIndex().row(), 4);
    // A click on a cell moves the table.
    const QRect r = f.grid->visualRect(f.model->index(2, 2));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, r.center());
    settle();
    QCOMPARE(f.t->recno(), 3);
    QCOMPARE(f.grid->currentIndex(), f.model->index(2, 2));
}

void TestKitGrid::leaveCheckRunsOnEveryLeaveChangedOrNot()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    // Unchanged: the check runs and marks the row, nothing else is written.
    QTest::keyClick(f.grid->currentEditor(), Qt::Key_Tab);
    QCOMPARE(f.leaves, 1);
    QCOMPARE(f.field(1, "calcular"), QStringLiteral("S"));
    QCOMPARE(f.field(1, "ent1"), QStringLiteral("08:00"));
    QCOMPARE(f.grid->currentIndex().column(), 2);
    // Three digits typed: the completed text is stored.
    MaskedEdit* e = f.grid->currentEditor();
    QVERIFY(e);
    QVERIFY(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("083"));
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(f.leaves, 2);
    QCOMPARE(f.leftTexts.last(), QStringLiteral("08:3"));   // the check sees the cell's text as typed
    QCOMPARE(f.field(1, "saida1"), QStringLiteral("08:30"));
    // Tab goes on to "Folga", past the hidden column.
    QCOMPARE(f.grid->currentIndex().column(), 4);
}

void TestKitGrid::refusedValueKeepsTheCellAndIsNotStored()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    MaskedEdit* e = f.grid->currentEditor();
    QTest::keyClicks(e, QStringLiteral("2500"));
    QTest::keyClick(e, Qt::Key_Down);
    settle();
    QCOMPARE(f.ui.messages.size(), size_t(1));
    QCOMPARE(f.ui.messages[0].text, QStringLiteral("Hora superior a 24"));
    QCOMPARE(f.field(1, "ent1"), QStringLiteral("08:00"));
    QCOMPARE(f.t->recno(), 1);
    QCOMPARE(f.grid->currentIndex(), f.model->index(0, 1));
    QCOMPARE(f.grid->currentEditor(), e);
    QVERIFY(e->hasFocus());
    QCOMPARE(e->text(), QStringLiteral("25:00"));
    // Corrected, the cell is left and stored.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("2230"));
    QTest::keyClick(e, Qt::Key_Down);
    QCOMPARE(f.field(1, "ent1"), QStringLiteral("22:30"));
    QCOMPARE(f.t->recno(), 2);
}

void TestKitGrid::leavingTheGridForAButtonChecksTheCell()
{
    GridFixture f;
    f.build();
    auto* button = new QPushButton(QStringLiteral("Atualizar"), &f.window);
    f.window.layout()->addWidget(button);
    QVERIFY(kittest::showActive(&f.window));
    MaskedEdit* e = f.grid->currentEditor();
    QTest::keyClicks(e, QStringLiteral("0945"));
    button->setFocus(Qt::MouseFocusReason);
    settle();
    QCOMPARE(f.leaves, 1);
    QCOMPARE(f.field(1, "ent1"), QStringLiteral("09:45"));
    // The cell is still current with an editor; it is left again only when left again.
    QCOMPARE(f.grid->currentIndex(), f.model->index(0, 1));
    QVERIFY(f.grid->currentEditor());
    QVERIFY(f.grid->commitCurrent());
    QCOMPARE(f.leaves, 2);
}

void TestKitGrid::keyHookActsOnlyInItsColumn()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    QTest::keyClick(f.grid->currentEditor(), Qt::Key_Plus);
    QCOMPARE(f.plusKeys, 1);
    QCOMPARE(f.grid->currentEditor()->text(), QStringLiteral("08:00"));
    QVERIFY(f.grid->moveToCell(0, 4));
    MaskedEdit* folga = f.grid->currentEditor();
    QVERIFY(folga);
    folga->selectAll();
    QTest::keyClicks(folga, QStringLiteral("+"));
    QCOMPARE(f.plusKeys, 1);
    QCOMPARE(folga->text(), QStringLiteral("+"));
    // An upper-case cell turns letters to capitals.
    folga->selectAll();
    QTest::keyClicks(folga, QStringLiteral("s"));
    QTest::keyClick(folga, Qt::Key_Tab);
    QCOMPARE(f.field(1, "folga"), QStringLiteral("S"));
}

void TestKitGrid::wrapColumnSendsTypingToTheNextDay()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    QVERIFY(f.grid->moveToCell(2, 6));   // "Marca", the last column before the wrap column
    QTest::keyClick(f.grid, Qt::Key_Tab);
    settle();
    // Right from the last column goes to the row's first cell, then Down to the next day.
    QCOMPARE(f.grid->currentIndex(), f.model->index(3, 1));
    QCOMPARE(f.t->recno(), 4);
    QVERIFY(f.grid->currentEditor());
    QVERIFY(f.grid->currentEditor()->hasFocus());
}

void TestKitGrid::hiddenColumnTakesNoRoomAndIsSkipped()
{
    GridFixture f;
    f.build();
    QVERIFY(f.grid->isColumnHidden(3));
    QCOMPARE(f.grid->columnViewportPosition(4), f.grid->columnViewportPosition(2) + f.grid->columnWidth(2));
    QVERIFY(!f.grid->moveToCell(0, 3) || f.grid->currentIndex().column() != 3);
    f.grid->setColumnShown(3, true);
    QVERIFY(!f.grid->isColumnHidden(3));
    QVERIFY(f.grid->moveToCell(0, 3));
    QCOMPARE(f.grid->currentIndex().column(), 3);
    f.grid->setColumnShown(3, false);
    QVERIFY(f.grid->currentIndex().column() != 3);
}

void TestKitGrid::rowPaintingIsWorkedOutOnEveryRepaint()
{
    GridFixture f;
    f.build();
    auto brush = [&](int row) { return f.model->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color(); };
    QCOMPARE(brush(4), QColor(Qt::white));   // 24.00 hours is not above the alert
    QCOMPARE(brush(5), QColor(255, 0, 0));
    QCOMPARE(brush(3), QColor(Qt::white));
    f.alert = 10;
    QCOMPARE(brush(2), QColor(255, 0, 0));
    QCOMPARE(brush(1), QColor(Qt::white));
    QVERIFY(f.model->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!f.model->index(1, 0).data(Qt::FontRole).isValid());
}

void TestKitGrid::logicalCellIsTickedWithSpace()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    QVERIFY(f.grid->moveToCell(1, 6));
    QVERIFY(!f.grid->currentEditor());
    QCOMPARE(f.model->index(1, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QTest::keyClick(f.grid, Qt::Key_Space);
    auto c = f.t->cursor();
    c->go(2);
    QVERIFY(c->logical(QStringLiteral("marca")));
    QCOMPARE(f.model->index(1, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestKitGrid::deletionMarkColumnDeletesAndRecalls()
{
    GridFixture f;
    ColumnSpec mark;
    mark.title = QStringLiteral("Apaga");
    mark.deletionMark = true;
    DbTableModel m(*f.t, {ColumnSpec::of(QStringLiteral("DIA"), QStringLiteral("dia")), mark});
    const QModelIndex cell = m.index(2, 1);
    QVERIFY(m.flags(cell) & Qt::ItemIsUserCheckable);
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(m.setData(cell, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));   // marked until the next reload
    QVERIFY(m.setData(cell, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(m.setData(cell, Qt::Checked, Qt::CheckStateRole));
    m.reload();
    QCOMPARE(m.rowCount(), 5);
    QCOMPARE(m.rowOfRecno(3), -1);
}

void TestKitGrid::escapeUndoesTheCellThenGoesToTheWindow()
{
    GridFixture f;
    f.build();
    QVERIFY(kittest::showActive(&f.window));
    KeysReaching reach;
    f.window.installEventFilter(&reach);
    MaskedEdit* e = f.grid->currentEditor();   // E-1 of day 1
    QVERIFY(e);
    QTest::keyClicks(e, QStringLiteral("0730"));
    QCOMPARE(e->value(), QStringLiteral("07:30"));
    // Escape undoes the typing; the cell stays current and nothing is written or checked.
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(e->value(), QStringLiteral("08:00"));
    QVERIFY(reach.keys.isEmpty());
    // With nothing typed, Escape, Ctrl+Q and Ctrl+W go on to the window, each once, whether
    // typed into the cell or posted to the grid.
    QTest::keyClick(e, Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_W, Qt::ControlModifier);
    f.grid->postKeys({Qt::Key_Escape, int(Qt::ControlModifier) | Qt::Key_W});
    settle();
    const int ctrl = int(Qt::ControlModifier);
    QCOMPARE(reach.keys,
             (QList<int>{Qt::Key_Escape, ctrl | Qt::Key_Q, ctrl | Qt::Key_W, Qt::Key_Escape, ctrl | Qt::Key_W}));
    QCOMPARE(f.grid->currentEditor(), e);
    QCOMPARE(f.grid->currentIndex(), f.model->index(0, 1));
    QCOMPARE(f.leaves, 0);
    QCOMPARE(f.field(1, "ent1"), QStringLiteral("08:00"));
    QCOMPARE(f.field(1, "calcular"), QStringLiteral("N"));
}

void TestKitGrid::readOnlyCellTakesTheFocusButNoTyping()
{
    GridFixture f;
    f.build();
    f.window.layout()->addWidget(new QPushButton(QStringLiteral("Atualizar"), &f.window));   // where Tab could go
    QVERIFY(kittest::showActive(&f.window));
    auto rows = [&f] {
        QStringList out;
        for (int recno : {3, 4})
            for (const char* field : {"ent1", "saida1", "folga", "calcular"})
                out << f.field(recno, field);
        return out;
    };
    const QStringList before = rows();
    QVERIFY(f.grid->moveToCell(2, 5));   // "H.TRAB." of day 3
    QVERIFY(!f.grid->currentEditor());
    QVERIFY(f.grid->hasFocus());
    QTest::keyClicks(f.grid, QStringLiteral("0800"));
    QTest::keyClicks(f.grid, QStringLiteral("s"));
    settle();
    QCOMPARE(f.grid->currentIndex(), f.model->index(2, 5));
    QCOMPARE(rows(), before);
    // Tab goes on to the next cell of the row, as from a cell with an editor.
    QTest::keyClick(f.grid, Qt::Key_Tab);
    settle();
    QCOMPARE(f.grid->currentIndex(), f.model->index(2, 6));
    QVERIFY(f.grid->hasFocus());
    QTest::keyClick(f.grid, Qt::Key_Backtab);
    settle();
    QCOMPARE(f.grid->currentIndex(), f.model->index(2, 5));
}

void TestKitGrid::readOnlyModelInATagsOrderTakesItsRowsFromTheTag()
{
    GridFixture f;
    ITable& t = *f.t;
    nameRowsInNameOrderWithoutEdu(t);
    t.go(6);
    std::vector<ColumnSpec> cols{ColumnSpec::of(QStringLiteral("Nome"), QStringLiteral("nome"))};
    DbTableModel pick(t, cols);
    pick.setReadOnly(true);
    DbTableModel walked(t, cols);
    // the same rows as a walk of the table, in name order, the deleted one left out
    QCOMPARE(pick.rowCount(), 5);
    QCOMPARE(pick.recnos(), (std::vector<int>{2, 4, 5, 6, 1}));
    QCOMPARE(pick.recnos(), walked.recnos());
    QCOMPARE(pick.cellText(0, 0).trimmed(), QStringLiteral("ANA"));
    QCOMPARE(pick.recnoAt(4), 1);
    QCOMPARE(pick.recnoAt(5), 0);
    QCOMPARE(pick.rowOfRecno(6), 3);
    QCOMPARE(pick.rowOfRecno(3), -1);
    QCOMPARE(t.recno(), 6);   // the table did not move
    // a filter (only a walk can tell) is still walked
    t.setFilter([](const ITable& r) { return r.trimmed(QStringLiteral("nome")) != QLatin1String("BIA"); });
    pick.reload();
    QCOMPARE(pick.recnos(), (std::vector<int>{2, 5, 6, 1}));
}

// Under a filter the rows come as the views ask for them: the first batch at the first look,
// more at each fetch, as far as a record asked for, all of them when the list is wanted; the
// filter is tried only on the rows walked to, and the table never moves.
void TestKitGrid::filteredModelWalksAsRowsAreFetched()
{
    GridFixture f;
    ITable& t = *f.t;
    for (int i = 7; i <= 2000; ++i)
        t.append({{QStringLiteral("dia"), QDate(2009, 3, 1).addDays(i)}, {QStringLiteral("trabalho"), double(i % 10)}});
    int tried = 0;
    t.setFilter([&tried](const ITable& r) {
        ++tried;
        return r.recno() % 2 == 0;
    });
    t.go(7);
    std::vector<ColumnSpec> cols{ColumnSpec::of(QStringLiteral("Dia"), QStringLiteral("dia"))};
    DbTableModel m(t, cols);
    const int first = m.rowCount();
    QVERIFY(first > 0 && first < 1000);
    QVERIFY(tried < 2000);
    QVERIFY(m.canFetchMore({}));
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    m.fetchMore({});
    QVERIFY(m.rowCount() > first);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m.recnoAt(0), 2);
    QCOMPARE(m.recnoAt(m.rowCount() - 1), 2 * m.rowCount());
    QCOMPARE(m.rowOfRecno(1600), 799);   // walked on as far as it
    QVERIFY(m.rowCount() >= 800);
    QCOMPARE(m.rowOfRecno(1601), -1);
    QCOMPARE(m.rowsThrough(999), 1000);
    QVERIFY(!m.canFetchMore({}));
    std::vector<int> even;
    for (int r = 2; r <= 2000; r += 2)
        even.push_back(r);
    QCOMPARE(m.recnos(), even);
    QCOMPARE(t.recno(), 7);   // the table did not move
    m.reload();
    QCOMPARE(m.rowCount(), first);
}

// A writable grid in a tag's order takes the tag's order when it loads and keeps each row
// where it was when a write moves its key, until it reloads.
void TestKitGrid::writableModelInATagsOrderKeepsTheTagsOrderUntilItReloads()
{
    GridFixture f;
    ITable& t = *f.t;
    nameRowsInNameOrderWithoutEdu(t);
    std::vector<ColumnSpec> cols{ColumnSpec::of(QStringLiteral("Nome"), QStringLiteral("nome"))};
    DbTableModel m(t, cols);
    QCOMPARE(m.recnos(), (std::vector<int>{2, 4, 5, 6, 1}));
    QCOMPARE(m.rowOfRecno(6), 3);
    QVERIFY(m.writeCell(0, 0, QStringLiteral("ZECA")));   // ANA moves to the end of the tag
    QCOMPARE(m.recnos(), (std::vector<int>{2, 4, 5, 6, 1}));
    QCOMPARE(m.cellText(0, 0).trimmed(), QStringLiteral("ZECA"));
    m.reload();
    QCOMPARE(m.recnos(), (std::vector<int>{4, 5, 6, 1, 2}));
    QCOMPARE(m.rowOfRecno(2), 4);
}

QTEST_MAIN(TestKitGrid)
#include "tst_kit_grid.moc"
