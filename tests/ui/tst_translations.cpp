// The program speaks the player's language: Qt's own texts in the dialogs and
// the game's own texts everywhere, from Qt's and the game's translations; an
// English player sees the game's texts as they are written, and the window's
// layout stays as it is.

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>

#include "platform/enginespeaker.h"
#include "platform/qttranslations.h"
#include "story/errors.h"
#include "story/wordtable.h"
#include "tests/support/fakespeaker.h"
#include "tests/support/gametexts.h"
#include "tests/ui/windowtest.h"

// Installed translations belong to the whole process, so each test here installs a language first
// and creates its forms after. One test compares a few dialogs with fixed texts; another walks
// through the game in English and again in the language and looks for English left over; the last
// two look at the layout and at the way back to English.
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void dialogs_speakTheLanguage_data();
    void dialogs_speakTheLanguage();
    void everyText_inTheLanguage_data();
    void everyText_inTheLanguage();
    void rightToLeftLanguage_keepsTheWindowsLayout();
    void noTranslation_keepsQtsAndTheGamesEnglish();

private:
    // Holds the story that is too big and gives the path for a print socket that is not created.
    // QTemporaryDir removes the folder and its files when the test object goes.
    QTemporaryDir dir_;
};

namespace {

// A label that is not there gives a text such as "(no lookInLabel)", so a comparison fails with
// the name in its message and nothing dereferences null.
QString LabelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QLatin1StringView(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1StringView(name));
}

// Texts keep their ampersands, and their order is the one the box returns, which the expected
// lists follow. A dialog with neither kind of box gives an empty list.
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
    QString promptDetails;
    QStringList promptButtons;
    QString errorTitle;
    QString errorMessage;
    QStringList errorButtons;
};

// Clicks Open twice, with a driver for each, and copies the texts while each dialog is up. The
// lambdas write to seen by reference, which holds because both clicks finish before this returns.
Seen PlayAndLook(TForm1& form) {
    Seen seen;
    ModalDriver driver;
    driver
        .Then([&](QWidget* dialog) {
            // Read before the dialog is answered, since accepting it closes it.
            seen.fileDialog =
                QStringList{LabelText(dialog, "lookInLabel"), LabelText(dialog, "fileNameLabel"),
                            LabelText(dialog, "fileTypeLabel")} +
                ButtonTexts(dialog);
            ModalDriver::TypeAndAccept(DataFile("long.yrn"))(dialog);
        })
        .Then([&](QWidget* dialog) {
            seen.promptTitle = dialog->windowTitle();
            seen.promptDetails = LabelText(dialog, "InputQueryDetails");
            seen.promptButtons = ButtonTexts(dialog);
            // Cancelling ends this Open at its first prompt, so the second click starts afresh.
            ModalDriver::Reject()(dialog);
        });
    form.BitBtn1->click();
    ModalDriver missing;
    missing.Then(ModalDriver::TypeAndAccept(DataFile("no such story.yrn")))
        .Then([&](QWidget* dialog) {
            seen.errorTitle = dialog->windowTitle();
            // The cast relies on the error being shown in a QMessageBox; the text is read without
            // the title, which is kept apart.
            seen.errorMessage = qobject_cast<QMessageBox*>(dialog)->text();
            seen.errorButtons = ButtonTexts(dialog);
            ModalDriver::Reject()(dialog);
        });
    form.BitBtn1->click();
    // Warns and goes on: what was not seen stays empty in the result, and the caller's comparisons
    // fail on it.
    if (!driver.Finished() || !missing.Finished())
        qWarning("a dialog did not come");
    return seen;
}

// The order is that of the captions column in the test data: the title, three button texts, then
// four accessible names. The accessible names carry no ampersand, so "&Open" and "Open" are both
// expected.
QStringList Captions(const TForm1& form) {
    return {form.windowTitle(),
            form.BitBtn1->text(),
            form.btnPrint->text(),
            form.btnClose->text(),
            form.Memo1->accessibleName(),
            form.BitBtn1->accessibleName(),
            form.btnPrint->accessibleName(),
            form.btnClose->accessibleName()};
}

// The texts of the view's context menu.
QStringList MenuTexts(TForm1& form) {
    QStringList texts;
    // The texts are copied inside the callback, while the menu is there to be read.
    WithContextMenu(form.Memo1, [&](QMenu* menu) { texts = ShownTexts(menu); });
    return texts;
}

// The texts of the dialogs the click shows, each answered by its step; the
// first dialog is the file dialog, whose texts are Qt's, and is not read.
QStringList DialogTexts(QAbstractButton* button, const QList<ModalDriver::Step>& steps,
                        int notRead = 1) {
    QStringList texts;
    ModalDriver driver;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // The index is captured by value, because the loop has moved on by the time the step runs.
        // The other locals are captured by reference and outlive the steps, which run inside the
        // click.
        driver.Then([&, i](QWidget* dialog) {
            // With notRead at 1 and two steps, the first dialog is answered unread and the second
            // is read and then answered. The texts have to be taken first, as the step closes the
            // dialog.
            if (i >= notRead)
                texts += ShownTexts(dialog);
            steps[i](dialog);
        });
    }
    button->click();
    if (!driver.Finished() || !driver.Failures().isEmpty())
        qWarning("dialogs not as expected: %s", qPrintable(driver.Failures().join(u'\n')));
    return texts;
}

// The texts of the error box for what the command throws.
QStringList ErrorTexts(TForm1& form, const std::function<void()>& command) {
    // RunCommand runs the command and shows what it throws in an error box. The driver has to be
    // ready before that, since the box is modal and the call returns after it is closed.
    QStringList texts;
    ModalDriver driver;
    driver.Then([&](QWidget* box) {
        texts = ShownTexts(box);
        ModalDriver::Reject()(box);
    });
    TApplication::RunCommand(&form, command);
    if (!driver.Finished())
        qWarning("no error box");
    return texts;
}

// One step for the file dialog and then one for each word, so a count of 3 gives four steps. The
// count has to match the blanks the story asks for, or the driver does not finish.
QList<ModalDriver::Step> Answers(const QString& story, int count) {
    QList<ModalDriver::Step> steps{ModalDriver::TypeAndAccept(story)};
    for (int i = 0; i < count; ++i)
        steps.append(ModalDriver::TypeAndAccept(QStringLiteral("word")));
    return steps;
}

// Every text the game shows, and names for a screen reader, by where it is
// shown: the window and its prompts, the view's context menu, the entries of
// a speech engine that cannot start, and every kind of error box.
QMap<QString, QStringList> WalkTheGame(const QString& scratch) {
    // The walk runs once in each language and has to pass the same places under the same keys. The
    // keys are therefore plain English names that are not translated. Later places build on the
    // state that earlier ones leave in the form, so their order matters.
    QMap<QString, QStringList> seen;
    auto form = ShownForm();
    // The engine's name matches none that exists, so speech fails when it is first tried. The
    // places before that show the form as it is while speech still seems possible.
    form->Speech->SetSpeakerFactory([] {
        EngineSpeaker::Options options;
        options.engines = {QStringLiteral("yarnspin-no-such-engine")};
        return std::make_unique<EngineSpeaker>(options);
    });
    seen[QStringLiteral("window")] = ShownTexts(form.get());
    seen[QStringLiteral("prompts")] =
        DialogTexts(form->BitBtn1, Answers(DataFile("nohints.yrn"), 3));
    // Read again because a finished story can change what the window shows.
    seen[QStringLiteral("window with a story")] = ShownTexts(form.get());
    seen[QStringLiteral("context menu")] = MenuTexts(*form);
    // Window() is null if the full view did not open; its place is then left out, and the
    // comparison of keys shows it if the two walks differ.
    form->FullView->Open();
    if (QWidget* full = form->FullView->Window()) {
        seen[QStringLiteral("full screen")] = ShownTexts(full);
        form->FullView->Close();
    }

    // A reading not heard yet: the prompt after one that was read, and the story.
    {
        // A second form with a speaker that works, since the first form's cannot start. The block
        // ends its life before the walk goes on with the first.
        auto starting = ShownForm();
        starting->Speech->SetSpeakerFactory([] { return std::make_unique<FakeSpeaker>(); });
        // Reads the first prompt aloud with its speaker button and then answers it, which brings
        // the prompts after it into the state that is to be read.
        const ModalDriver::Step readIt = [](QWidget* dialog) {
            dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))->click();
            ModalDriver::TypeAndAccept(QStringLiteral("word"))(dialog);
        };
        const QList<ModalDriver::Step> steps = Answers(DataFile("nohints.yrn"), 3);
        // The second of the four steps is replaced by readIt; the file dialog and the last two
        // words are answered as usual.
        seen[QStringLiteral("prompts that read themselves")] =
            DialogTexts(starting->BitBtn1, {steps[0], readIt, steps[2], steps[3]});
        // The menu is read straight after the trigger, to catch the text shown while the reading
        // is starting.
        starting->Speech->StoryAction()->trigger();
        seen[QStringLiteral("reading starts")] = MenuTexts(*starting);
    }

    form->Speech->StoryAction()->trigger();
    // The failure comes through the event loop, some time after the trigger. The action going
    // disabled is the sign that it has arrived, and the texts below need that state.
    if (!QTest::qWaitFor([&] { return !form->Speech->StoryAction()->isEnabled(); }))
        qWarning("the speaker did not give up");
    seen[QStringLiteral("no speech")] = ShownTexts(form.get()) + MenuTexts(*form);
    // One prompt is enough to read its texts without speech; cancelling it ends the story.
    seen[QStringLiteral("prompt without speech")] =
        DialogTexts(form->BitBtn1,
                    {ModalDriver::TypeAndAccept(DataFile("nohints.yrn")), ModalDriver::Reject()});

    // A bare name gets .txt; the story meant is named in the detail.
    seen[QStringLiteral("file not found")] = DialogTexts(
        form->BitBtn1, {ModalDriver::TypeAndAccept(DataFile("fox")), ModalDriver::Reject()});

    // More blanks than the table holds.
    const QString full = scratch + QStringLiteral("/full.yrn");
    // One blank a line, one more than kMaxEntries, so the last one goes over the limit. Opening
    // for writing empties the file, so the second walk, in the same folder, starts from the same
    // content.
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("[x]\n").repeated(story::WordTable::kMaxEntries + 1));
    // Closing writes out what is buffered, which has to happen before the game opens the file.
    file.close();
    seen[QStringLiteral("story too big")] =
        DialogTexts(form->BitBtn1, {ModalDriver::TypeAndAccept(full), ModalDriver::Reject()});

    // No print service where CUPS_SERVER points.
    form->Memo1->AppendLine(QStringLiteral("A line to print."));
    // Enabled by hand, so this place does not depend on how the Opens before it left the button. A
    // disabled button ignores click() and no dialog would come.
    form->btnPrint->setEnabled(true);
    // No file dialog comes first here, so 0 has the first dialog read as well.
    seen[QStringLiteral("print")] = DialogTexts(form->btnPrint, {ModalDriver::Reject()}, 0);

    for (const int code : {2, 3, 4, 5, 15, 42}) {
        // These errors are made from the number alone, without a path or a step. The number in the
        // key keeps each box apart in the result.
        seen[QStringLiteral("I/O error %1").arg(code)] =
            ErrorTexts(*form, [code] { throw story::InOutError(code); });
    }

    // Under a file's error: each step that fails, each reason it gives, each
    // kind of file that is no story.
    const std::string path = "/stories/fox.yrn";
    for (const int err : {ENOENT, EACCES, EPERM, ENOTDIR, ENAMETOOLONG, ELOOP, EMFILE, ENFILE,
                          ENXIO, EIO, ENOMEM, EAGAIN, EINVAL, ESTALE}) {
        // The path is only put into the error and no file is touched, so each reason can be shown
        // without bringing it about on the disk.
        seen[QStringLiteral("opening, errno %1").arg(err)] = ErrorTexts(
            *form, [&] { throw story::InOutError::FromErrno(err, story::FileStep::kOpen, path); });
    }
    // Opening is covered by the loop above; the other two steps are shown with one reason, as it
    // is the step's wording that differs.
    for (const story::FileStep step : {story::FileStep::kRead, story::FileStep::kClose}) {
        seen[QStringLiteral("step %1").arg(int(step))] =
            ErrorTexts(*form, [&] { throw story::InOutError::FromErrno(EIO, step, path); });
    }
    for (const story::FileKind kind : {story::FileKind::kFolder, story::FileKind::kDevice,
                                       story::FileKind::kPipe, story::FileKind::kSocket}) {
        // The kind is handed over directly, so no device, pipe or socket has to exist.
        seen[QStringLiteral("not a file %1").arg(int(kind))] =
            ErrorTexts(*form, [&] { throw story::InOutError::NotAFile(kind, path); });
    }
    // The view's limits.
    for (const qsizetype size : {0, 255}) {
        // Empty lines add to the number of lines and no characters, lines of 255 add both, so the
        // two runs can end at different limits. The loop has no end of its own: it stops when
        // AppendLine throws.
        seen[QStringLiteral("view full of lines of %1").arg(size)] = ErrorTexts(*form, [size] {
            TMemo memo;
            const TMemo::Batch batch(memo);
            try {
                for (;;)
                    memo.AppendLine(QString(size, u'x'));
            } catch (...) {
                memo.Clear();  // nothing to lay out
                // Passes the same exception on, so that RunCommand gets it and shows the box.
                throw;
            }
        });
    }
    // An int is no exception class, so it reaches the handling of what is not known.
    seen[QStringLiteral("unknown error")] = ErrorTexts(*form, [] { throw 42; });

    {
        // These lines come on top of those already there, at least the one added for printing, so
        // the view ends up over kMaxLines. The block closes the batch before the tool tip is read.
        const TMemo::Batch batch(*form->Memo1);
        for (int i = 0; i < FullScreen::kMaxLines; ++i)
            form->Memo1->AppendLine(QStringLiteral("A line."));
    }
    // The explanation is in the action's tool tip, so it is fetched from there.
    seen[QStringLiteral("story too long for the full screen")] =
        QStringList{form->FullView->Action()->toolTip()};
    return seen;
}

}  // namespace

void TestTranslations::initTestCase() {
    // Without the folder, neither the story that is too big nor the socket's path would be usable.
    QVERIFY(dir_.isValid());
    // Before the first use of CUPS in this process, which keeps what it read.
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath(QStringLiteral("no-cups.sock"))));
}

// Qt Test runs this after each test and each row, also when one fails halfway, so a language or a
// writing direction does not carry over into the next.
void TestTranslations::cleanup() {
    InstallQtTranslations(QLocale::c());
}

// One row for each locale, with the exact texts expected. The lists have to keep the order in
// which PlayAndLook and Captions gather them; an entry that is moved fails like a wrong
// translation.
void TestTranslations::dialogs_speakTheLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("fileDialog");
    QTest::addColumn<QStringList>("promptButtons");
    QTest::addColumn<QString>("promptTitle");
    QTest::addColumn<QString>("promptDetails");
    QTest::addColumn<QString>("errorMessage");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("filter");
    // Kept apart because the rows for Germany and Switzerland expect the same texts.
    const QStringList german{QStringLiteral("Suchen in:"), QStringLiteral("Datei&name:"),
                             QStringLiteral("Dateien des Typs:"), QStringLiteral("&Öffnen"),
                             QStringLiteral("Abbrechen")};
    const QStringList germanCaptions{QStringLiteral("Yarnspin, von Pendlewick"),
                                     QStringLiteral("&Öffnen"),
                                     QStringLiteral("&Drucken"),
                                     QStringLiteral("&Beenden"),
                                     QStringLiteral("Geschichte"),
                                     QStringLiteral("Öffnen"),
                                     QStringLiteral("Drucken"),
                                     QStringLiteral("Beenden")};
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << german
                            << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}
                            << QStringLiteral("Sag mir ein Wort") << QStringLiteral("Wort 1 von 1")
                            << QStringLiteral("Datei nicht gefunden") << germanCaptions
                            << QStringLiteral("Yarnspin-Geschichten (*.yrn)");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringList{QStringLiteral("Voir dans :"),
                                           QStringLiteral("&Nom de fichier :"),
                                           QStringLiteral("Fichiers de type :"),
                                           QStringLiteral("&Ouvrir"), QStringLiteral("Annuler")}
                            << QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}
                            << QStringLiteral("Donne-moi un mot") << QStringLiteral("Mot 1 sur 1")
                            << QStringLiteral("Fichier introuvable")
                            << QStringList{QStringLiteral("Yarnspin, par Pendlewick"),
                                           QStringLiteral("&Ouvrir"),
                                           QStringLiteral("&Imprimer"),
                                           QStringLiteral("&Quitter"),
                                           QStringLiteral("Histoire"),
                                           QStringLiteral("Ouvrir"),
                                           QStringLiteral("Imprimer"),
                                           QStringLiteral("Quitter")}
                            << QStringLiteral("Histoires Yarnspin (*.yrn)");
    // Here the accepting button reads "Aceptar" and not "OK", so the row also shows that the
    // button's text comes from the language.
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                             << QStringList{QStringLiteral("Ver en:"),
                                            QStringLiteral("&Nombre de fichero:"),
                                            QStringLiteral("Ficheros de tipo:"),
                                            QStringLiteral("&Abrir"), QStringLiteral("Cancelar")}
                             << QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}
                             << QStringLiteral("Dime una palabra")
                             << QStringLiteral("Palabra 1 de 1")
                             << QStringLiteral("No se encuentra el archivo")
                             << QStringList{QStringLiteral("Yarnspin, de Pendlewick"),
                                            QStringLiteral("&Abrir"),
                                            QStringLiteral("&Imprimir"),
                                            QStringLiteral("&Salir"),
                                            QStringLiteral("Historia"),
                                            QStringLiteral("Abrir"),
                                            QStringLiteral("Imprimir"),
                                            QStringLiteral("Salir")}
                             << QStringLiteral("Historias de Yarnspin (*.yrn)");
    // Swiss German finds the German of Germany, Qt's and the game's.
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << german
                                  << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}
                                  << QStringLiteral("Sag mir ein Wort")
                                  << QStringLiteral("Wort 1 von 1")
                                  << QStringLiteral("Datei nicht gefunden") << germanCaptions
                                  << QStringLiteral("Yarnspin-Geschichten (*.yrn)");
    // English homes see the game as it is written.
    const QStringList english{QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                              QStringLiteral("Files of type:"), QStringLiteral("&Open"),
                              QStringLiteral("Cancel")};
    const QStringList englishCaptions{QStringLiteral("Yarnspin, by Pendlewick"),
                                      QStringLiteral("&Open"),
                                      QStringLiteral("&Print"),
                                      QStringLiteral("&Quit"),
                                      QStringLiteral("Story"),
                                      QStringLiteral("Open"),
                                      QStringLiteral("Print"),
                                      QStringLiteral("Quit")};
    // Three English territories share their expected texts; Qt's name for the territory becomes
    // the row's name.
    for (const QLocale::Territory territory :
         {QLocale::UnitedKingdom, QLocale::UnitedStates, QLocale::Australia}) {
        QTest::newRow(qPrintable(QLocale::territoryToString(territory)))
            << QLocale(QLocale::English, territory) << english
            << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}
            << QStringLiteral("Give me a") << QStringLiteral("Word 1 of 1")
            << QStringLiteral("File not found") << englishCaptions
            << QStringLiteral("Yarnspin stories (*.yrn)");
    }
}

void TestTranslations::dialogs_speakTheLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, fileDialog);
    QFETCH(QStringList, promptButtons);
    QFETCH(QString, promptTitle);
    QFETCH(QString, promptDetails);
    QFETCH(QString, errorMessage);
    QFETCH(QStringList, captions);
    QFETCH(QString, filter);
    // True is expected for the English rows too. The plain C locale is the case that gives false,
    // as the last test shows.
    QVERIFY(InstallQtTranslations(locale));
    auto form = ShownForm();
    const Seen seen = PlayAndLook(*form);

    QCOMPARE(seen.fileDialog, fileDialog);
    QCOMPARE(seen.promptButtons, promptButtons);
    // The error box has a single button, and it reads like the prompt's accepting one: "OK" in
    // German, "Aceptar" in Spanish.
    QCOMPARE(seen.errorButtons, QStringList{promptButtons.first()});
    QCOMPARE(seen.promptTitle, promptTitle);
    QCOMPARE(seen.promptDetails, promptDetails);
    // The title is the program's name and is the same in each row.
    QCOMPARE(seen.errorTitle, QStringLiteral("Yarnspin"));
    QCOMPARE(seen.errorMessage, errorMessage);
    QCOMPARE(Captions(*form), captions);
    // The filter's name is translated; its pattern and the names the dialog starts with are not.
    const auto fresh = std::make_unique<TForm1>();
    // Asked of a form that has not opened anything, since the Opens above went through the other
    // form's dialog and could have changed its file name.
    QCOMPARE(fresh->OpenDialog1->Filter, filter);
    QCOMPARE(fresh->OpenDialog1->FileName, QStringLiteral("*.yrn"));
    QCOMPARE(fresh->OpenDialog1->DefaultExt, QStringLiteral("txt"));
}

// The short code tells EnglishTexts which translation to work with, while the locale is what gets
// installed.
void TestTranslations::everyText_inTheLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("fr");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("de");
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << QStringLiteral("es");
}

// The same walk in English finds the game's texts everywhere it looks, so the
// walk in the language, finding none, shows that each is translated.
void TestTranslations::everyText_inTheLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    const EnglishTexts english = EnglishTexts::OfTheGame(language);
    // With an empty list no English could be found anywhere.
    QVERIFY(english.Count() > 0);

    InstallQtTranslations(QLocale::c());
    const QMap<QString, QStringList> inEnglish = WalkTheGame(dir_.path());
    InstallQtTranslations(locale);
    const QMap<QString, QStringList> translated = WalkTheGame(dir_.path());

    // Needed before the loop: looking up a place that the second walk lacks gives an empty list,
    // in which no English is found, and the gap would pass for a translation.
    QCOMPARE(translated.keys(), inEnglish.keys());
    QStringList problems;
    for (auto place = inEnglish.cbegin(); place != inEnglish.cend(); ++place) {
        // A place where the English walk finds no text of the game proves nothing about the
        // translation, so it counts as a problem too.
        if (english.FoundIn(place.value()).isEmpty())
            problems.append(place.key() + QStringLiteral(": no text of the game in English: ") +
                            place.value().join(u" | "));
        // Whatever English text is still found in the translated walk is listed with its place,
        // such as "print: " and the text.
        for (const QString& left : english.FoundIn(translated[place.key()]))
            problems.append(place.key() + QStringLiteral(": ") + left);
    }
    // The problems are gathered over the whole walk and printed together, so one run shows each
    // missing translation before the test fails once.
    for (const QString& problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "game texts missing from the walk in English, or left in English");
}

void TestTranslations::rightToLeftLanguage_keepsTheWindowsLayout() {
    QVERIFY(InstallQtTranslations(QLocale(QLocale::Hebrew)));
    // Shows that the language did turn the application round; without this the checks on the form
    // would hold for no reason.
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    auto form = ShownForm();
    QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
    // The button keeps its place 16 pixels from the left edge; a mirrored layout would put it
    // towards the right.
    QCOMPARE(form->BitBtn1->geometry(), QRect(16, 272, 89, 25));
    // The view's scroll bar stays on its right.
    QScrollBar* bar = form->Memo1->verticalScrollBar();
    QVERIFY(bar->mapTo(form->Memo1, QPoint(0, 0)).x() > form->Memo1->width() / 2);
}

// French goes in first so that there is something to take out: the false that follows means no
// translation is in use, and the texts after it show that the French ones are gone.
void TestTranslations::noTranslation_keepsQtsAndTheGamesEnglish() {
    QVERIFY(InstallQtTranslations(QLocale(QLocale::French)));
    QVERIFY(!InstallQtTranslations(QLocale::c()));
    auto form = ShownForm();
    const Seen seen = PlayAndLook(*form);
    QCOMPARE(seen.fileDialog,
             (QStringList{QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                          QStringLiteral("Files of type:"), QStringLiteral("&Open"),
                          QStringLiteral("Cancel")}));
    QCOMPARE(seen.promptButtons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(seen.promptTitle, QStringLiteral("Give me a"));
    QCOMPARE(seen.errorMessage, QStringLiteral("File not found"));
    QCOMPARE(Captions(*form).first(), QStringLiteral("Yarnspin, by Pendlewick"));
    // Checked here as well because installing a language sets the direction for the whole
    // application.
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

YARNSPIN_WINDOW_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
