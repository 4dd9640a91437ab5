// The card transfer windows driven as a user drives them: the save and repair windows browse
// the cards with every box disabled and hold the menu interlock while open; their moves wait
// for the card window's edit; "Salvar" goes through the drive chooser, which opens on the drive
// chosen before and offers no "C:"; the restore window takes its number from the file chooser
// and restores; each window fits a 1024x768 screen; one window of each at a time.
#include "../core/tst_transfer_fixture.h"
#include "tst_card_ui_support.h"
#include "tst_kit_support.h"

#include "cards/CardEditGuard.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/WidgetUi.h"
#include "transfer/ui/CardBrowseWindow.h"
#include "transfer/ui/CardRestoreWindow.h"
#include "transfer/ui/DriveButtons.h"
#include "transfer/ui/DriveChooser.h"
#include "transfer/ui/TransferOpeners.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using cardfixture::Folder;
using transferfixture::Drive;
using namespace cardui;

namespace {

// A failed check here marks the test as failed but returns only from this helper, so the calling
// test goes on to its next line.
void click(QPushButton* b)
{
    QVERIFY(b);
    // A disabled button swallows the click without any sign, so it is caught here rather than by a
    // puzzling later comparison.
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// Gives an empty string when the box is missing or is not a line edit, so a comparison with
// expected text fails instead of crashing. Trimming keeps padding out of the comparisons.
QString shown(const CardBrowseWindow& w, const char* field)
{
    auto* e = qobject_cast<QLineEdit*>(w.box(QString::fromLatin1(field)));
    return e ? e->text().trimmed() : QString();
}

// Resizes the window to its size hint as a side effect, then allows at most 1024 by 728 pixels
// (768 less 40).
bool fits(QWidget& w)
{
    w.adjustSize();
    // The frame geometry counts the title bar and borders once the window has them; taking the
    // larger of both sizes never measures less than the window itself.
    const QSize s = w.frameGeometry().size().expandedTo(w.size());
    return s.width() <= 1024 && s.height() <= 768 - 40;   // room for a taskbar
}

} // namespace

// The class has no fields: each test builds its own Folder or temporary directory, so a card or
// file made by one is not relied on by another.
class TstTransferWindows : public QObject {
    Q_OBJECT

private slots:
    // The kind travels as an int column and is cast back to the enum in the test, which spares
    // registering the enum as a metatype.
    void browsingWindowsShowTheCardDisabled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << int(CardBrowseWindow::Kind::Save) << QStringLiteral("cartaosalva")
                              << QStringLiteral("SALVA CARTÃO EM DISQUETE") << QStringLiteral("Salvar");
        QTest::newRow("repair") << int(CardBrowseWindow::Kind::Repair) << QStringLiteral("cartaorevisa")
                                << QStringLiteral("REPARA OS CARTÕES") << QStringLiteral("Reparar");
    }
    void browsingWindowsShowTheCardDisabled()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        Folder f;
        f.addCard(1, {{QStringLiteral("empregado"), QStringLiteral("PRIMEIRO")}});
        // The gap between 1 and 1234 shows that ">" goes to the next record, not the next number,
        // and 1234 is large enough to need a thousands separator, shown as "1,234".
        f.addCard(1234, {{QStringLiteral("empregado"), QStringLiteral("SEGUNDO")}});
        f.cartao().top();
        {
            // The window lives in an inner block so that its destructor has run before the last
            // check of the interlock.
            CardBrowseWindow w(f.s, static_cast<CardBrowseWindow::Kind>(kind));
            QVERIFY(showActive(&w));
            QCOMPARE(w.objectName(), name);
            QCOMPARE(w.windowTitle(), caption);
            // This is the menu interlock: 1 while the window is open, 0 once it is closed.
            QCOMPARE(f.s.g.digiempresa, 1);
            QVERIFY(fits(w));
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
            for (QCheckBox* c : w.findChildren<QCheckBox*>())
                QVERIFY(!c->isEnabled());
            QVERIFY(w.button(action));
            // The action button of the other kind must be absent, not merely disabled.
            QVERIFY(!w.button(kind == int(CardBrowseWindow::Kind::Save) ? QStringLiteral("Reparar") : QStringLiteral("Salvar")));
            QCOMPARE(shown(w, "protocolo"), QStringLiteral("1"));
            QCOMPARE(shown(w, "empregado"), QStringLiteral("PRIMEIRO"));
            QCOMPARE(shown(w, "nomecidade"), QStringLiteral("FERIADOS NACIONAIS"));
            // Both sides are booleans, so this asks for the date box in the save window and for
            // its absence in the repair window.
            QCOMPARE(w.box(QStringLiteral("dtinicio")) != nullptr, kind == int(CardBrowseWindow::Kind::Save));

            click(w.button(QStringLiteral(">")));
            QCOMPARE(shown(w, "empregado"), QStringLiteral("SEGUNDO"));
            QCOMPARE(shown(w, "protocolo"), QStringLiteral("1,234"));
            click(w.button(QStringLiteral(">")));   // stays on the last
            QCOMPARE(shown(w, "empregado"), QStringLiteral("SEGUNDO"));
            click(w.button(QStringLiteral("|<")));
            QCOMPARE(shown(w, "empregado"), QStringLiteral("PRIMEIRO"));
            click(w.button(QStringLiteral("<")));   // stays on the first
            QCOMPARE(shown(w, "empregado"), QStringLiteral("PRIMEIRO"));
            click(w.button(QStringLiteral(">|")));
            QCOMPARE(shown(w, "empregado"), QStringLiteral("SEGUNDO"));

            // While the card window edits a card, nothing here moves the card table.
            setCardBeingEdited(f.s, true);
            // The table stands on the last card here, so a "|<" that got through would change the
            // record number.
            const int at = f.cartao().recno();
            click(w.button(QStringLiteral("|<")));
            QCOMPARE(f.cartao().recno(), at);
            click(w.button(QStringLiteral("Busca")));
            // One message for each refused click, the move and the search, in that order.
            QCOMPARE(f.messageTexts(), (QStringList{cardBeingEditedMessage(), cardBeingEditedMessage()}));
            setCardBeingEdited(f.s, false);

            click(w.button(QStringLiteral("Fechar")));
            // Checked after the close and again after the destructor, so a release done twice that
            // moved the value off 0 would show.
            QCOMPARE(f.s.g.digiempresa, 0);
        }
        QCOMPARE(f.s.g.digiempresa, 0);
    }

    void repairWindowTexts()
    {
        Folder f;
        f.addCard(1);
        CardBrowseWindow w(f.s, CardBrowseWindow::Kind::Repair);
        QStringList texts;
        for (QLabel* l : w.findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("CARTAO")));
        // The whole label must match, including the two spaces after "cartões".
        QVERIFY(texts.contains(QStringLiteral("Repara os cartões  onde aparecem dias em branco.")));
        QVERIFY(texts.contains(QStringLiteral("Atenção:")));
        QVERIFY(texts.filter(QStringLiteral("sugerimos uma revisão por um técnico especializado.")).size() == 1);
        // A card without its day file: the question, and No keeps it.
        f.ui.answers = {MsgResult::No};
        click(w.button(QStringLiteral("Reparar")));
        QCOMPARE(f.messageTexts(), QStringList{missingDayFileQuestion()});
        QVERIFY(!f.cartao().isDeleted());
    }

    void salvarGoesThroughTheDriveChooser()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(123);
        f.s.g.cdisco = QStringLiteral("A:\\");
        CardBrowseWindow w(f.s, CardBrowseWindow::Kind::Save);
        // The drive map and the free-space source come from the fixture and must be set before
        // "Salvar", so that the save to "E:" lands where e.has() looks.
        w.saveDrive().drives = e.map;
        w.saveDrive().freeBytes = e.save.freeBytes;
        QVERIFY(showActive(&w));
        QStringList letters;
        QString pressedAtOpen;
        // Must exist before the click on "Salvar", which does not return until the modal chooser
        // closes. The script copies what it sees into locals, and these are compared afterwards.
        WhenShown modal1(QStringLiteral("digitadiscosalva"), [&](QWidget* m) {
            auto* chooser = qobject_cast<DriveChooser*>(m);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), QStringLiteral("ESCOLHA O DRIVE"));
            QVERIFY(fits(*chooser));
            // Read before "E:" is clicked, since that click changes the pressed button.
            pressedAtOpen = chooser->drives()->pressed();
            for (QAbstractButton* b : chooser->findChildren<QAbstractButton*>())
                if (b->isCheckable())
                    letters << b->text();
            QTest::mouseClick(chooser->drives()->button(QStringLiteral("E:")), Qt::LeftButton);
            QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("btn_Fechar")), Qt::LeftButton);
        });
        click(w.button(QStringLiteral("Salvar")));
        QCOMPARE(pressedAtOpen, QStringLiteral("A:"));
        // The comparison covers the order as well as the missing "C:".
        QCOMPARE(letters, (QStringList{"A:", "B:", "D:", "E:", "F:", "G:", "H:"}));
        QCOMPARE(f.s.g.cdisco, QStringLiteral("E:\\"));
        // Card 123 is padded to seven digits after "P" and to six after "CA".
        QVERIFY(e.has(QStringLiteral("P0000123.DBF")));
        QVERIFY(e.has(QStringLiteral("CA000123.DBF")));
        QCOMPARE(shown(w, "protocolo"), QStringLiteral("123"));

        // The next time it opens on "E:".
        DriveChooser again(f.s);
        QCOMPARE(again.drives()->pressed(), QStringLiteral("E:"));
        // Closing without a click keeps the drive.
        again.reject();
        QCOMPARE(f.s.g.cdisco, QStringLiteral("E:\\"));
    }

    void driveButtonsFollowCdisco_data()
    {
        QTest::addColumn<QString>("cdisco");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("A") << QStringLiteral("A:\\") << QStringLiteral("A:");
        QTest::newRow("lower-case h") << QStringLiteral("h:\\") << QStringLiteral("H:");
        // With no button for "C:", none is pressed and the result is empty; another drive must not
        // be picked in its place.
        QTest::newRow("C is not offered") << QStringLiteral("C:\\") << QString();
    }
    void driveButtonsFollowCdisco()
    {
        QFETCH(QString, cdisco);
        QFETCH(QString, pressed);
        Folder f;
        f.s.g.cdisco = cdisco;
        DriveButtons b(f.s);
        QCOMPARE(b.pressed(), pressed);
        QVERIFY(!b.button(QStringLiteral("C:")));
    }

    // Saves a card, removes both its record and its day file, then restores, so the day file found
    // at the end can only have come from the restore.
    void restoreWindowFindsTheNumberAndRestores()
    {
        Folder f;
        Drive e(f);
        f.addCardWithDays(123, {{QStringLiteral("empregado"), QStringLiteral("RESTAURADO")}});
        QCOMPARE(e.salva(), CardSaveResult::Saved);
        f.cartao().remove();
        QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("CA000123.DBF"))));
        // Drops whatever the save reported, because the message list is later compared as a whole.
        f.ui.messages.clear();
        f.s.setDigiempresa(0);

        CardRestoreWindow w(f.s);
        w.setDriveMap(e.map);
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Recupera Cartão Ponto"));
        QVERIFY(fits(w));
        QCOMPARE(w.number(), qint64(0));
        QCOMPARE(w.drives()->pressed(), QStringLiteral("E:"));
        QVERIFY(w.folderButton()->text().isEmpty());
        QVERIFY(!w.folderButton()->icon().isNull());

        // One answer is queued for two clicks: the first gets the path, and the second finds none
        // left and counts as cancelled.
        f.ui.fileAnswers = {e.path(QStringLiteral("P0000123.DBF"))};
        click(w.folderButton());
        // The number is read from the file name: P0000123.DBF gives 123, without the leading
        // zeros.
        QCOMPARE(w.number(), qint64(123));
        QCOMPARE(f.ui.fileRequests.back().acceptText, QStringLiteral(" ABRIR"));
        click(w.folderButton());   // cancelled: the number stays
        QCOMPARE(w.number(), qint64(123));

        // The box takes digits only, seven at most.
        w.numberBox()->setFocus();
        // Selecting the text makes the typing replace the 123 already there.
        w.numberBox()->selectAll();
        // The "A" is refused, leaving 1234567890, and the box stops after seven digits: 1234567.
        QTest::keyClicks(w.numberBox(), QStringLiteral("12A34567890"));
        QCOMPARE(w.numberBox()->text(), QStringLiteral("1234567"));
        // The last six digits of 1000123 are 000123, so card 123 is the one restored and its day
        // file is looked for below.
        w.numberBox()->setValue(QStringLiteral("1000123"));   // read by its last six digits

        click(w.button(QStringLiteral("Recupera")));
        QCOMPARE(f.messageTexts(), QStringList{QStringLiteral("RESTAURAÇAO TERMINADA")});
        QVERIFY(f.dayFileThere(123));
        QCOMPARE(f.s.g.digiempresa, 0);
        click(w.button(QStringLiteral("Fechar")));
        QVERIFY(!w.isVisible());
    }

    void widgetFileChooser_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    // Runs the real WidgetUi chooser, where the restore test above uses scripted answers.
    void widgetFileChooser()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QFile file(QDir(dir.path()).filePath(QStringLiteral("P0000123.DBF")));
        // Opening for writing creates the empty file on disk, so the dialog has an existing file
        // to choose.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        WidgetUi ui;
        FileRequest r;
        r.kind = FileRequest::Kind::Open;
        r.caption = QStringLiteral("ESCOLHA O ARQUIVO A SER IMPORTADO");
        r.acceptText = QStringLiteral(" ABRIR");
        r.fileType = QStringLiteral("DBF");
        r.folder = dir.path();
        QString title, acceptText, filters, folder;
        bool nonNative = false;
        bool existingFile = false;
        // The script only records and closes; the checks wait until chooseFile has returned. This
        // local hides the shown() helper within the test.
        kittest::WhenShown shown(QStringLiteral("filechooser"), [&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d)
                return;
            title = d->windowTitle();
            nonNative = d->testOption(QFileDialog::DontUseNativeDialog);
            acceptText = d->labelText(QFileDialog::Accept);
            existingFile = d->fileMode() == QFileDialog::ExistingFile;
            filters = d->nameFilters().join(QLatin1Char(' '));
            // Canonical paths are compared on both sides because a temporary directory may be
            // reached through a symbolic link.
            folder = QDir(d->directory()).canonicalPath();
            if (accept) {
                if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QFileInfo(file.fileName()).fileName());
                // As the accept button does once the name is checked.
                QMetaObject::invokeMethod(d, "done", Qt::QueuedConnection, Q_ARG(int, QDialog::Accepted));
            } else {
                QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
            }
        });
        const QString chosen = ui.chooseFile(r);
        // Confirms that the script ran, since the values below come from it.
        QVERIFY(shown.seen());
        QCOMPARE(QFileInfo(chosen).fileName(), accept ? QStringLiteral("P0000123.DBF") : QString());
        QCOMPARE(title, r.caption);
        QVERIFY(nonNative);
        QCOMPARE(acceptText, QStringLiteral(" ABRIR"));
        QVERIFY(existingFile);
        QVERIFY(filters.contains(QStringLiteral("*.DBF")));
        QCOMPARE(folder, QDir(dir.path()).canonicalPath());
    }

    void oneWindowOfEachAtATime()
    {
        Folder f;
        f.addCard(1);
        QWidget main;
        // Pairs each opener with the object name of its window. The list needs a single element
        // type, so the openers must share one signature.
        for (const auto& [open, name] :
             {std::pair{&openCartaoSalva, "cartaosalva"}, std::pair{&openCartaoRecupera, "cartaorecupera"},
              std::pair{&openCartaoRevisa, "cartaorevisa"}}) {
            open(f.s, &main);
            open(f.s, &main);
            settle();
            // Counts just the windows parented directly to main, not widgets nested inside them;
            // the second open must not have added another.
            const auto shownNow = main.findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
            QCOMPARE(shownNow.size(), qsizetype(1));
            QVERIFY(shownNow.front()->isVisible());
            shownNow.front()->close();
            settle();
        }
        // Carries out pending deleteLater() calls now, so a window that deletes itself on closing
        // is gone before the interlock is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.s.g.digiempresa, 0);
    }
};

QTEST_MAIN(TstTransferWindows)
#include "tst_transfer_windows.moc"
