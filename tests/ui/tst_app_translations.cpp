// The toolkit's own texts in Portuguese: the program loads Qt's Brazilian Portuguese
// translation (Debian's qt6-translations-l10n) from Qt's translations folder, so the right-click
// menu of every box and Qt's dialogs ("Impressoras") speak the program's language.
#include "app/ui/ZApplication.h"

#include <QAction>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

// Checks Qt's own texts once the application has loaded its translations. initTestCase() runs a
// single time before the tests, which all rely on the translations it loads. One test reads the
// context menu of a real edit box, the other looks texts up directly by context and English
// source.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Checked before loading, so that a missing package is reported by name and not as a wrong
        // text later.
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/qtbase_pt_BR.qm")),
                 "qtbase_pt_BR.qm missing: install qt6-translations-l10n (scripts/deps.sh)");
        static_cast<ZApplication*>(qApp)->loadTranslations();
    }

    void boxMenuInPortuguese()
    {
        QLineEdit box(QStringLiteral("texto"));
        // The caller owns the menu that createStandardContextMenu() returns.
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList entries;
        // Qt may put the shortcut after a tab in the caption; only the part before it is kept.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                entries << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(!entries.isEmpty(), "no context menu");
        QVERIFY2(!entries.contains(QStringLiteral("&Undo")), qPrintable(entries.join(QLatin1Char('|'))));
        QVERIFY2(!entries.contains(QStringLiteral("&Paste")), qPrintable(entries.join(QLatin1Char('|'))));
        // translate() gives back the English source when it finds no translation, so the literal
        // on the next line is what proves the Portuguese.
        QCOMPARE(entries.first(), QCoreApplication::translate("QLineEdit", "&Undo"));
        QCOMPARE(entries.first(), QStringLiteral("&Desfazer"));
    }

    void toolkitTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("portuguese");
        QTest::newRow("undo") << "QLineEdit" << "&Undo" << "&Desfazer";
        QTest::newRow("paste") << "QLineEdit" << "&Paste" << "C&olar";
        QTest::newRow("cancel") << "QPlatformTheme" << "Cancel" << "Cancelar";
        QTest::newRow("print") << "QPrintDialog" << "Print" << "Imprimir";
    }
    void toolkitTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, portuguese);
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), english.toUtf8().constData()), portuguese);
    }
};

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    TestTranslations t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_app_translations.moc"
