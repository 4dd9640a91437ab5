// A card's day file never has an index file: opening, making, building and repairing one look
// for none (counted by the engine), in a folder of many files and whatever the names' case; one
// that stands beside a day file is neither read nor touched, and the day file opens in file
// order all the same.

#include "tst_dayfile_fixture.h"

#include "engine/Calculo.h"
#include "table/DbfStore.h"
#include "table/FolderNames.h"
#include "table/TagDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace dayfixture;

namespace {

const QString kDados = QStringLiteral("dados");

// Empty files around the day files, as an office's data folder has them.
void fillFolder(const QString& folder)
{
    for (int i = 0; i < 3000; ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("Ca%1.dbf").arg(100000 + i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The day file of card 42: five days whose first entries fall from row to row, so that an
// order on ent1 is the reverse of file order; with an index file on ent1 when `indexName` is
// given, both spelt as asked.
void writeDays(Folder& f, const QString& dayName, const QString& indexName)
{
    ITable& d = f.writeDayFile(42, daysFrom(QDate(2009, 3, 1), QDate(2009, 3, 5)));
    for (int k = 0; k < 5; ++k) {
        QVERIFY(d.go(k + 1));
        d.set(QStringLiteral("ent1"), QStringLiteral("0%1:00").arg(9 - k));
    }
    if (!indexName.isEmpty())
        d.createTag(TagDef::on(QStringLiteral("ENT1"), QStringLiteral("ent1")));
    f.s.ws.close(kDados);
    if (dayName != QLatin1String("CA000042.DBF"))
        QVERIFY(QFile::rename(f.path(QStringLiteral("CA000042.DBF")), f.path(dayName)));
    if (!indexName.isEmpty() && indexName != QLatin1String("CA000042.CDX"))
        QVERIFY(QFile::rename(f.path(QStringLiteral("CA000042.CDX")), f.path(indexName)));
}

QList<QDate> daysInWalk(ITable& t)
{
    QList<QDate> out;
    for (t.top(); !t.eof(); t.skip())
        out << t.date(QStringLiteral("dia"));
    return out;
}

} // namespace

class TestDayFileIndex : public QObject {
    Q_OBJECT

private slots:
    void openingLooksForNoIndex_data()
    {
        QTest::addColumn<QString>("dayName");
        QTest::addColumn<QString>("indexName");
        QTest::newRow("no index") << "CA000042.DBF" << QString();
        QTest::newRow("no index, lower case") << "ca000042.dbf" << QString();
        QTest::newRow("no index, mixed case") << "Ca000042.Dbf" << QString();
        QTest::newRow("index beside") << "CA000042.DBF" << "CA000042.CDX";
        QTest::newRow("index beside, lower case") << "ca000042.dbf" << "ca000042.cdx";
        QTest::newRow("index beside, mixed case") << "Ca000042.dBf" << "cA000042.CdX";
    }
    void openingLooksForNoIndex()
    {
        QFETCH(QString, dayName);
        QFETCH(QString, indexName);
        Folder f;
        fillFolder(f.dir.path());
        writeDays(f, dayName, indexName);
        const QByteArray indexBytes = indexName.isEmpty() ? QByteArray() : bytesOf(f.path(indexName));
        const QList<QDate> fileOrder{QDate(2009, 3, 1), QDate(2009, 3, 2), QDate(2009, 3, 3), QDate(2009, 3, 4),
                                     QDate(2009, 3, 5)};

        const quint64 lookups = DbfStore::indexLookups();
        for (const OpenMode mode : {OpenMode::Shared, OpenMode::ReadOnly, OpenMode::Exclusive}) {
            ITable* d = openDayFile(f.s, 42, mode);
            QVERIFY(d);
            QVERIFY(!d->hasIndexFile());
            QVERIFY(d->tags().empty());
            QCOMPARE(d->order(), QString());
            QCOMPARE(daysInWalk(*d), fileOrder);
            QVERIFY(QFileInfo(d->filePath()).fileName() == dayName);
            f.s.ws.close(kDados);
        }
        // Opened again, the folder is not listed again either.
        const quint64 listings = FolderNames::listings();
        QVERIFY(openDayFile(f.s, 42, OpenMode::Shared));
        QCOMPARE(FolderNames::listings(), listings);
        QCOMPARE(DbfStore::indexLookups(), lookups);
        QVERIFY(f.ui.messages.empty());

        // The index file beside it is left as it was, and a table opened as any other still
        // takes its tags from it.
        f.s.ws.close(kDados);
        if (!indexName.isEmpty()) {
            QCOMPARE(bytesOf(f.path(indexName)), indexBytes);
            ITable& t = f.s.ws.open(dayName, QStringLiteral("outro"));
            QCOMPARE(t.order(), QStringLiteral("ENT1"));
            t.top();
            QCOMPARE(t.date(QStringLiteral("dia")), QDate(2009, 3, 5));
            QVERIFY(DbfStore::indexLookups() > lookups);
        }
    }

    void makingBuildingAndRepairingLookForNoIndex()
    {
        Folder f;
        fillFolder(f.dir.path());
        // A stale index file where the new day files go.
        ITable& probe = f.s.ws.create(QStringLiteral("CA000043.DBF"), dayFileFields(), QStringLiteral("probe"));
        probe.createTag(TagDef::on(QStringLiteral("ENT1"), QStringLiteral("ent1")));
        f.s.ws.close(QStringLiteral("probe"));
        QVERIFY(QFile::rename(f.path(QStringLiteral("CA000043.CDX")), f.path(QStringLiteral("ca000044.cdx"))));
        QVERIFY(QFile::remove(f.path(QStringLiteral("CA000043.DBF"))));

        const quint64 lookups = DbfStore::indexLookups();
        QVERIFY(CR_PONTO(f.s, QStringLiteral("CA000043.DBF")));
        QVERIFY(isDayFile(f.s.ws.get(kDados)));
        QVERIFY(f.s.ws.get(kDados).tags().empty());
        f.s.ws.close(kDados);

        f.addCard(cardFor(44, QDate(2009, 3, 1), QDate(2009, 3, 10)));
        QVERIFY(CRIAPONTO(f.s));
        QVERIFY(REVISACARTAO(f.s));
        ITable* d = openDayFile(f.s, 44, OpenMode::Shared);
        QVERIFY(d);
        QVERIFY(d->tags().empty());
        QCOMPARE(d->reccount(), 10);
        d->top();
        QCOMPARE(d->date(QStringLiteral("dia")), QDate(2009, 3, 1));
        QCOMPARE(DbfStore::indexLookups(), lookups);
        // The stale index file stands where it was.
        QVERIFY(QFile::exists(f.path(QStringLiteral("ca000044.cdx"))));
        QVERIFY(f.ui.messages.empty());
    }
};

QTEST_GUILESS_MAIN(TestDayFileIndex)
#include "tst_dayfile_index.moc"
