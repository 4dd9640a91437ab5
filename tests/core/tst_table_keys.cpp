// The keys of a tag kept in step with every change: the ordered sequence of record numbers
// against a plain vector, a tag against a sort of the rows after random rewrites, deletes and
// appends, writes that keep a row's key touching no entry, and next numbers taken from the id
// tag agreeing with a scan.
#include "table/MemTable.h"
#include "table/RecnoSequence.h"
#include "table/TableCursor.h"
#include "table/Workspace.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>

namespace {
FieldList fields()
{
    return {FieldDef::N(QStringLiteral("id"), 7), FieldDef::C(QStringLiteral("nome"), 12), FieldDef::D(QStringLiteral("dia"))};
}

// The record numbers of the live rows in (field, recno) order, from the rows themselves.
std::vector<int> expectedOrderOf(ITable& t, const QString& field);

// The same by nome.
std::vector<int> expectedOrder(ITable& t) { return expectedOrderOf(t, QStringLiteral("nome")); }

std::vector<int> expectedOrderOf(ITable& t, const QString& field)
{
    std::vector<std::pair<QString, int>> rows;
    const int n = t.reccount();
    auto c = t.cursor();
    for (int r = 1; r <= n; ++r) {
        c->go(r);
        if (!c->isDeleted())
            rows.emplace_back(c->text(field), r);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int k = a.first.toLatin1().compare(b.first.toLatin1());
        return k < 0 || (k == 0 && a.second < b.second);
    });
    std::vector<int> out;
    for (const auto& [k, r] : rows)
        out.push_back(r);
    return out;
}

std::vector<int> walked(ITable& t)
{
    std::vector<int> out;
    for (t.top(); !t.eof(); t.skip())
        out.push_back(t.recno());
    return out;
}
} // namespace

class TstTableKeys : public QObject {
    Q_OBJECT

private slots:
    void sequenceFollowsInsertsAndErasesAnywhere()
    {
        std::mt19937 rnd(7);
        RecnoSequence s;
        std::vector<int> ref;
        for (int i = 0; i < 3000; ++i)
            ref.push_back(i);
        s.assign(ref);
        for (int step = 0; step < 20000; ++step) {
            const bool grow = ref.size() < 100 || rnd() % 3 != 0;
            if (grow) {
                const int pos = static_cast<int>(rnd() % (ref.size() + 1));
                ref.insert(ref.begin() + pos, step);
                s.insert(pos, step);
            } else {
                const int pos = static_cast<int>(rnd() % ref.size());
                ref.erase(ref.begin() + pos);
                s.erase(pos);
            }
            if (step % 997 == 0) {
                QCOMPARE(s.size(), static_cast<int>(ref.size()));
                for (int p = 0; p < s.size(); ++p)
                    QCOMPARE(s.at(p), ref[static_cast<size_t>(p)]);
            }
        }
        // a lower bound over an ordered sequence
        std::vector<int> ordered;
        for (int i = 0; i < 5000; ++i)
            ordered.push_back(i * 2);
        s.assign(ordered);
        QCOMPARE(s.lowerBound([](int v) { return v < 1001; }), 501);
        QCOMPARE(s.lowerBound([](int v) { return v < 0; }), 0);
        QCOMPARE(s.lowerBound([](int) { return true; }), 5000);
    }

    void tagStaysInKeyOrderThroughRandomChanges()
    {
        MemTable t(QStringLiteral("m"), fields());
        std::mt19937 rnd(11);
        auto name = [&] { return QStringLiteral("N%1").arg(rnd() % 300, 3, 10, QLatin1Char('0')); };
        for (int i = 1; i <= 2500; ++i)
            t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), name()}});
        t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        t.setOrder(QStringLiteral("NOME"));
        QCOMPARE(walked(t), expectedOrder(t));
        for (int step = 0; step < 3000; ++step) {
            const int r = static_cast<int>(rnd() % t.reccount()) + 1;
            t.go(r);
            switch (rnd() % 4) {
            case 0: t.remove(); break;
            case 1: t.recall(); break;
            case 2: t.append({{QStringLiteral("nome"), name()}}); break;
            default: t.set(QStringLiteral("nome"), name()); break;
            }
        }
        QCOMPARE(walked(t), expectedOrder(t));
        // seeks land on the first of equal keys
        t.seek(QStringLiteral("N150"));
        if (!t.eof()) {
            const int here = t.recno();
            t.skip(-1);
            QVERIFY(t.bof() || t.text(QStringLiteral("nome")) < QStringLiteral("N150") || t.recno() == here);
        }
    }

    // Keys built at once over rows whose texts share a beginning of any length and then differ
    // at any place, equal ones and deleted rows among them, are in (key, record) order.
    void tagBuiltOverKeysSharingTheirBeginnings_data()
    {
        QTest::addColumn<int>("shared");
        for (const int n : {0, 1, 7, 8, 9, 15, 16, 17, 24, 30})
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes shared").arg(n))) << n;
    }
    void tagBuiltOverKeysSharingTheirBeginnings()
    {
        QFETCH(int, shared);
        MemTable t(QStringLiteral("m"), {FieldDef::C(QStringLiteral("nome"), 34)});
        std::mt19937 rnd(static_cast<unsigned>(shared) + 3);
        const QString start = QStringLiteral("EMPRESA DE TRANSPORTES LIMITADA").left(shared);
        for (int i = 1; i <= 3000; ++i) {
            // a few letters at a place of their own after the shared start, often the same
            QString tail(static_cast<int>(rnd() % 4), QLatin1Char('A' + rnd() % 3));
            tail += QString(static_cast<int>(rnd() % 6), QLatin1Char(' ')) + QLatin1Char('A' + rnd() % 2);
            t.append({{QStringLiteral("nome"), start + tail}});
            if (rnd() % 7 == 0)
                t.remove();
        }
        t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        t.setOrder(QStringLiteral("NOME"));
        QCOMPARE(walked(t), expectedOrderOf(t, QStringLiteral("nome")));
    }

    // A tag built over a table file of many blocks, whose keys differ before, between and
    // after places every key shares, equal keys and deleted rows among them, walks in (key,
    // record) order, under a filter too, and stays so through changes taken in afterwards.
    void tagBuiltFromTheFileBlocksIsInKeyOrder_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firsts");   // how many different leading numbers
        QTest::addColumn<int>("lasts");    // how many different trailing numbers
        QTest::newRow("many equal keys") << 7000 << 40 << 3;
        QTest::newRow("few equal keys") << 7000 << 5000 << 100000;
        QTest::newRow("alike in the first places that differ") << 7000 << 3 << 1000;
        QTest::newRow("every key equal") << 3000 << 1 << 1;
        QTest::newRow("keys alike but at the end") << 3000 << 1 << 50;
        QTest::newRow("one row") << 1 << 10 << 10;
    }
    void tagBuiltFromTheFileBlocksIsInKeyOrder()
    {
        QFETCH(int, rows);
        QFETCH(int, firsts);
        QFETCH(int, lasts);
        QTemporaryDir dir;
        std::mt19937 rnd(static_cast<unsigned>(rows + firsts + lasts));
        auto name = [&] {
            // leading numbers that differ in every digit, so that keys alike in the first places
            // where any differ are common
            const unsigned lead = rnd() % static_cast<unsigned>(firsts) * 111111u % 1000000u;
            return QStringLiteral("EMPRESA %1 LTDA %2").arg(lead, 6, 10, QLatin1Char('0'))
                .arg(rnd() % static_cast<unsigned>(lasts));
        };
        {
            Workspace ws(dir.path());
            ITable& t = ws.create(QStringLiteral("BLOCOS"), {FieldDef::N(QStringLiteral("id"), 7), FieldDef::C(QStringLiteral("nome"), 70)},
                                  QStringLiteral("t"));
            MemTable m(QStringLiteral("m"), {FieldDef::N(QStringLiteral("id"), 7), FieldDef::C(QStringLiteral("nome"), 70)});
            for (int i = 1; i <= rows; ++i)
                m.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), name()}});
            t.appendFrom(m);
            for (int r = 1; r <= rows; r += 7) {
                t.go(r);
                t.remove();
            }
            t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        }
        Workspace ws(dir.path());
        ITable& t = ws.open(QStringLiteral("BLOCOS"), QStringLiteral("t"));
        t.setOrder(QStringLiteral("NOME"));
        const std::vector<int> all = expectedOrder(t);
        QCOMPARE(walked(t), all);
        QCOMPARE(dynamic_cast<TableCursor&>(t).store().keyBuilds(), quint64(1));

        const auto odd = [](const ITable& c) { return c.num(QStringLiteral("id")) > 0 && int(c.num(QStringLiteral("id"))) % 2 == 1; };
        t.setFilter(odd, QStringLiteral("ímpares"));
        std::vector<int> expected;
        for (const int r : all)
            if (r % 2 == 1)
                expected.push_back(r);
        QCOMPARE(walked(t), expected);
        t.clearFilter();

        Workspace other(dir.path());
        ITable& w = other.open(QStringLiteral("BLOCOS"), QStringLiteral("w"));
        for (int k = 0; k < 20; ++k) {
            w.go(1 + static_cast<int>(rnd() % static_cast<unsigned>(rows)));
            w.set(QStringLiteral("nome"), name());
        }
        w.append({{QStringLiteral("id"), rows + 1}, {QStringLiteral("nome"), name()}});
        QCOMPARE(walked(t), expectedOrder(t));
    }

    void writesThatKeepTheKeyTouchNoEntry()
    {
        MemTable t(QStringLiteral("m"), fields());
        for (int i = 1; i <= 50; ++i)
            t.append({{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("N%1").arg(i % 7)}});
        t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        t.createTag(TagDef::on(QStringLiteral("ID"), QStringLiteral("id")));
        t.setOrder(QStringLiteral("NOME"));
        t.top();
        t.setOrder(QStringLiteral("ID"));
        t.top();
        RowStore& store = t.store();
        const quint64 nomeBefore = store.index(1).entryMoves();
        const quint64 idBefore = store.index(2).entryMoves();
        t.go(10);
        t.set(QStringLiteral("dia"), QDate(2024, 5, 1));          // in no key
        t.set(QStringLiteral("nome"), t.text(QStringLiteral("nome")));   // the same key
        t.recall();                                               // live already
        QCOMPARE(store.index(1).entryMoves(), nomeBefore);
        QCOMPARE(store.index(2).entryMoves(), idBefore);
        t.set(QStringLiteral("nome"), QStringLiteral("ZZZ"));    // one tag's key moves
        QCOMPARE(store.index(1).entryMoves(), nomeBefore + 2);
        QCOMPARE(store.index(2).entryMoves(), idBefore);
        t.remove();                                               // leaves both
        QCOMPARE(store.index(2).entryMoves(), idBefore + 1);
        QCOMPARE(store.keyBuilds(), quint64(2));
    }

    void openingBuildsNoTagUntilTheFirstLook()
    {
        QTemporaryDir dir;
        {
            Workspace ws(dir.path());
            ITable& t = ws.create(QStringLiteral("T"), fields(), QStringLiteral("t"));
            for (const char* n : {"CARLA", "ANA", "BETO"})
                t.append({{QStringLiteral("nome"), QString::fromLatin1(n)}});
            t.createTag(TagDef::on(QStringLiteral("NOME"), QStringLiteral("nome")));
        }
        Workspace ws(dir.path());
        auto& t = dynamic_cast<TableCursor&>(ws.open(QStringLiteral("T"), QStringLiteral("t")));
        QCOMPARE(t.store().keyBuilds(), quint64(0));
        QCOMPARE(t.order(), QStringLiteral("NOME"));
        // the first look stands on the first row in tag order, as a top() at the open would
        QCOMPARE(t.recno(), 2);
        QCOMPARE(t.trimmed(QStringLiteral("nome")), QStringLiteral("ANA"));
        QCOMPARE(t.store().keyBuilds(), quint64(1));
        // moved on at once, it is built only once
        Workspace ws2(dir.path());
        auto& u = dynamic_cast<TableCursor&>(ws2.open(QStringLiteral("T"), QStringLiteral("u")));
        u.go(1);
        QCOMPARE(u.store().keyBuilds(), quint64(0));
        u.skip();
        QVERIFY(u.eof());   // CARLA is last in name order
        QCOMPARE(u.store().keyBuilds(), quint64(1));
    }

    void nextNumbersFromTheIdTagAgreeWithAScan_data()
    {
        QTest::addColumn<bool>("withTag");
        QTest::newRow("id tag") << true;
        QTest::newRow("no tag") << false;
    }
    void nextNumbersFromTheIdTagAgreeWithAScan()
    {
        QFETCH(bool, withTag);
        QTemporaryDir dir;
        Workspace ws(dir.path());
        ITable& t = ws.create(QStringLiteral("EMP"), fields(), QStringLiteral("e"));
        if (withTag)
            t.createTag(TagDef::on(QStringLiteral("ID"), QStringLiteral("id")));
        QCOMPARE(t.appendNextNumber(QStringLiteral("id")), qint64(1));
        for (const int id : {5, 3, 9, 2})
            t.append({{QStringLiteral("id"), id}});
        QCOMPARE(t.appendNextNumber(QStringLiteral("id")), qint64(10));
        t.remove();   // the 10 goes: the highest live is 9 again
        QCOMPARE(t.appendNextNumber(QStringLiteral("id")), qint64(10));
        t.go(4);      // 9
        t.remove();
        t.go(7);      // 10
        t.remove();
        QCOMPARE(t.maxValue(QStringLiteral("id")), 5.0);
        QCOMPARE(t.appendNextNumber(QStringLiteral("id"), [](qint64 n) { return n + 100; }), qint64(106));
        QCOMPARE(t.num(QStringLiteral("id")), 106.0);
    }
};

QTEST_GUILESS_MAIN(TstTableKeys)
#include "tst_table_keys.moc"
