// Qt's own texts in the dialogs speak the player's language; the game's own
// texts and the window's layout stay as they are.

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/qttranslations.h"
#include "tests/ui/windowtest.h"

// Each of the three tests installs a translation before it builds a form, because the translators
// and the layout direction belong to the whole application, not to one window. Two of them then
// play the same pair of Opens through PlayAndLook and compare every text it collected; the third
// looks at the geometry of the window instead.
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void dialogs_speakTheLanguage_gameTextsStay_data();
    void dialogs_speakTheLanguage_gameTextsStay();
    void rightToLeftLanguage_keepsTheWindowsLayout();
    void noTranslation_keepsQtsEnglish();
};

namespace {

// A missing label gives a marker such as "(no lookInLabel)" instead of a null access, so the
// failed comparison names the label that was not found.
QString LabelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QLatin1StringView(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1StringView(name));
}

// QMessageBox is tried first because it has its own buttons(); other dialogs are searched for a
// button box. The texts keep the order buttons() reports, and the expected lists rely on that
// order. A dialog with neither gives an empty list.
QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        for (QAbstractButton* button : box->buttons())
            texts.append(button->text());
    } else if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons())
            texts.append(button->text());
    }
    return texts;
}

// What the player reads in each dialog of an Open that asks one word and is
// cancelled, and of an Open of a missing file.
struct Seen {
    QStringList fileDialog;  // look in, file name, files of type, its buttons
    QString promptTitle;
    QStringList promptButtons;
    QString errorTitle;
    QString errorMessage;
    QStringList errorButtons;
};

// The steps are queued before each click, since the dialogs run inside click() and the code after
// it waits until they are closed. Each step reads its texts first and closes the dialog last.
Seen PlayAndLook(TForm1& form) {
    Seen seen;
    ModalDriver driver;
    driver
        .Then([&](QWidget* dialog) {
            // Gives five entries when all is found: three labels, then the two buttons, as in
            // "Suchen in:", "Datei&name:", "Dateien des Typs:", "&Öffnen", "Abbrechen".
            seen.fileDialog =
                QStringList{LabelText(dialog, "lookInLabel"), LabelText(dialog, "fileNameLabel"),
                            LabelText(dialog, "fileTypeLabel")} +
                ButtonTexts(dialog);
            ModalDriver::TypeAndAccept(DataFile("long.yrn"))(dialog);
        })
        .Then([&](QWidget* dialog) {
            seen.promptTitle = dialog->windowTitle();
            seen.promptButtons = ButtonTexts(dialog);
            ModalDriver::Reject()(dialog);
        });
    form.BitBtn1->click();
    // The second Open gets a driver of its own, so that Finished can be asked for each of the two
    // runs.
    ModalDriver missing;
    missing.Then(ModalDriver::TypeAndAccept(DataFile("no such story.yrn")))
        .Then([&](QWidget* dialog) {
            seen.errorTitle = dialog->windowTitle();
            seen.errorMessage = qobject_cast<QMessageBox*>(dialog)->text();
            seen.errorButtons = ButtonTexts(dialog);
            ModalDriver::Reject()(dialog);
        });
    form.BitBtn1->click();
    // QVERIFY returns without a value when it fails, so it does not fit a function that returns
    // Seen. The warning explains the cause, and the fields left empty make the caller's
    // comparisons fail.
    if (!driver.Finished() || !missing.Finished())
        qWarning("a dialog did not come");
    return seen;
}

// Read from the live form after the dialogs have been played, so a caption changed along the way
// would show. The ampersands of the shortcuts are part of the texts.
QStringList Captions(const TForm1& form) {
    return {form.windowTitle(), form.BitBtn1->text(), form.btnPrint->text(), form.btnClose->text()};
}

}  // namespace

void TestTranslations::cleanup() {
    // QtTest calls cleanup after each test function and each data row, also after a failed one, so
    // a language cannot leak into the next row.
    InstallQtTranslations(QLocale::c());
}

void TestTranslations::dialogs_speakTheLanguage_gameTextsStay_data() {
    // Only Qt's own texts get columns. The game's texts are the same in each row and are compared
    // with fixed strings in the test itself.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("fileDialog");
    QTest::addColumn<QStringList>("promptButtons");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{QStringLiteral("Suchen in:"),
                                           QStringLiteral("Datei&name:"),
                                           QStringLiteral("Dateien des Typs:"),
                                           QStringLiteral("&Öffnen"), QStringLiteral("Abbrechen")}
                            << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")};
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringList{QStringLiteral("Voir dans :"),
                                           QStringLiteral("&Nom de fichier :"),
                                           QStringLiteral("Fichiers de type :"),
                                           QStringLiteral("&Ouvrir"), QStringLiteral("Annuler")}
                            << QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")};
    // Swiss German finds the German of Germany.
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland)
                                  << QStringList{QStringLiteral("Suchen in:"),
                                                 QStringLiteral("Datei&name:"),
                                                 QStringLiteral("Dateien des Typs:"),
                                                 QStringLiteral("&Öffnen"),
                                                 QStringLiteral("Abbrechen")}
                                  << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")};
}

void TestTranslations::dialogs_speakTheLanguage_gameTextsStay() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, fileDialog);
    QFETCH(QStringList, promptButtons);
    // True means that a translation was found. Without this check a missing one would show up
    // later as puzzling English texts.
    QVERIFY(InstallQtTranslations(locale));
    auto form = ShownForm();
    const Seen seen = PlayAndLook(*form);

    QCOMPARE(seen.fileDialog, fileDialog);
    QCOMPARE(seen.promptButtons, promptButtons);
    // "OK" is the same in all three rows, so it needs no column.
    QCOMPARE(seen.errorButtons, QStringList{QStringLiteral("OK")});
    // From here on the expected texts are the game's own, in English whatever the row's locale.
    QCOMPARE(seen.promptTitle, QStringLiteral("Give me a"));
    QCOMPARE(seen.errorTitle, QStringLiteral("Yarnspin"));
    QCOMPARE(seen.errorMessage, QStringLiteral("File not found"));
    QCOMPARE(Captions(*form),
             (QStringList{QStringLiteral("Yarnspin, by Pendlewick"), QStringLiteral("&Open"),
                          QStringLiteral("&Print"), QStringLiteral("&Quit")}));
}

void TestTranslations::rightToLeftLanguage_keepsTheWindowsLayout() {
    QVERIFY(InstallQtTranslations(QLocale(QLocale::Hebrew)));
    // Makes sure the application really has turned round; otherwise the checks on the form below
    // would pass without proving anything.
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    auto form = ShownForm();
    QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
    // The button sits at the left edge, from x 16 to 104. A mirrored window would have moved it to
    // the other side.
    QCOMPARE(form->BitBtn1->geometry(), QRect(16, 272, 89, 25));
    // The view's scroll bar stays on its right.
    QScrollBar* bar = form->Memo1->verticalScrollBar();
    // The bar's left edge is measured in the view's coordinates. Comparing it with the middle
    // leaves the style free to choose the widths of bar and frame.
    QVERIFY(bar->mapTo(form->Memo1, QPoint(0, 0)).x() > form->Memo1->width() / 2);
}

void TestTranslations::noTranslation_keepsQtsEnglish() {
    // French goes in first so that the next call has something to take away; the English texts
    // below then show that it is gone.
    QVERIFY(InstallQtTranslations(QLocale(QLocale::French)));
    // False is the expected answer here: there is no translation for the C locale, and Qt keeps
    // its built-in English.
    QVERIFY(!InstallQtTranslations(QLocale::c()));
    auto form = ShownForm();
    const Seen seen = PlayAndLook(*form);
    QCOMPARE(seen.fileDialog,
             (QStringList{QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                          QStringLiteral("Files of type:"), QStringLiteral("&Open"),
                          QStringLiteral("Cancel")}));
    QCOMPARE(seen.promptButtons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

// A class with Q_OBJECT in a .cpp file needs its moc output included in that file, after the
// class; hence the include at the end.
YARNSPIN_WINDOW_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
