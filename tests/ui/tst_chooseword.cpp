/*
 * Plays stories through the real word prompt and checks what Ctrl+G and the choose button put in
 * its field. The tests queue one ModalDriver step for the file dialog and one for each prompt,
 * then click BitBtn1; the steps run inside that click, while a dialog is open, and hand their
 * findings out through captured variables that are checked once it returns. Word lists are the
 * built-in ones unless a test gives the form's Chooser a source of its own, and reading aloud goes
 * to a FakeSpeaker where a test looks at it.
 */
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "tests/support/fakespeaker.h"
#include "tests/ui/windowtest.h"
#include "ui/wordhints.h"
#include "ui/wordlists.h"

// "Choose a word for me" in the word prompt: Ctrl+G or the button beside the
// speaker puts a word of the asked kind in the field.
class TestChooseWord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void button_offersWordsOfTheRightList_data();
    void button_offersWordsOfTheRightList();
    void words_noRepeatUntilTheListIsUsedUp();
    void lists_readWhenTheFirstPromptAsks();
    void chosenWord_readAloudWhenTheQuestionWas();
    void shippedStory_playsByCtrlGAndEnterAlone_data();
    void shippedStory_playsByCtrlGAndEnterAlone();

private:
    // Holds the story files the tests write; it is removed with its contents when the test object
    // goes.
    QTemporaryDir dir_;
    // Keyed by language and kind, as in "en:adjective"; value() gives an empty list for a key that
    // is not there.
    WordLists lists_;
};

namespace {

// Looks the field up by object name. The result is null in a dialog without such a field, so steps
// use it on word prompts only.
QLineEdit* Edit(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
}

QToolButton* ChooseButton(QWidget* dialog) {
    return dialog->findChild<QToolButton*>(QStringLiteral("InputQueryChoose"));
}

// As a child presses it: once the prompt is the active window, where its shortcuts work.
bool PressCtrl(QWidget* dialog, Qt::Key key) {
    // A dialog just handed to a step may not be active yet. The wait gives up after a few seconds
    // and returns false, which is why callers wrap this in QVERIFY.
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        return false;
    QTest::keyClick(Edit(dialog), key, Qt::ControlModifier);
    return true;
}

// What a screen reader is told about a widget.
QString Accessible(QWidget* widget, QAccessible::Text text) {
    // Null when Qt has no accessible interface for the widget. The interface belongs to Qt and
    // must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QString();
}

// Plays a story, each prompt answered by its step; steps left over fail the test.
void Play(TForm1& form, const QString& story, const QList<ModalDriver::Step>& prompts) {
    // All steps have to be queued before the click, which returns only when the whole command has
    // ended.
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(story));
    for (const ModalDriver::Step& step : prompts)
        driver.Then(step);
    form.BitBtn1->click();
    // Steps left over mean that fewer prompts came than expected; a prompt too many finds no step,
    // is rejected at the driver's deadline and shows up in Failures().
    QVERIFY2(driver.Finished() && driver.Failures().isEmpty(),
             qPrintable(driver.Failures().join(u'\n')));
    Reactivate(&form);
}

}  // namespace

void TestChooseWord::initTestCase() {
    QVERIFY(dir_.isValid());
    lists_ = BuiltInWordLists();
}

void TestChooseWord::button_offersWordsOfTheRightList_data() {
    QTest::addColumn<QString>("story");        // one line of blanks
    QTest::addColumn<QString>("description");  // the prompt looked at
    QTest::addColumn<QString>("list");         // empty: none, the button is disabled

    // Makes a row whose story has the description as its only blank: "adjective" gives "Hello
    // [adjective]." and is also the prompt to look for.
    const auto alone = [](const char* description, const char* list) {
        const QString text = QString::fromUtf8(description);
        return std::tuple{QStringLiteral("Hello [%1].").arg(text), text, QString::fromUtf8(list)};
    };
    const auto add = [](const char* name, const std::tuple<QString, QString, QString>& row) {
        QTest::newRow(name) << std::get<0>(row) << std::get<1>(row) << std::get<2>(row);
    };
    add("English", alone("adjective", "en:adjective"));
    add("another form of the line", alone("plural nouns", "en:plural noun"));
    add("asked once", alone("Animal", "en:animal"));
    // The list is found in spite of the capitals and extra spaces, while the prompt has to show
    // the blank just as written, since the step compares the label with this very text.
    add("case and spaces", alone(" Body   PART ", "en:body part"));
    add("French", alone("prénom", "fr:prénom"));
    add("German", alone("Vorname", "de:vorname"));
    add("Spanish", alone("nombre de persona", "es:nombre de persona"));
    add("closed kind", alone("Day of the week", "en:day of the week"));
    // From here three kinds have no list, so the button must be disabled and Ctrl+G must leave the
    // field empty.
    add("preposition", alone("preposition", ""));
    add("pronoun", alone("Pronoun", ""));
    add("no hint", alone("dance move", ""));
    // "animal" stands in English, French and Spanish: the story's language decides.
    add("shared form, English story", {QStringLiteral("[animal] [adjective] [noun]"),
                                       QStringLiteral("animal"), QStringLiteral("en:animal")});
    // Only the other two blanks differ from the English story, so they alone can turn the list for
    // "animal" from English to French.
    add("shared form, French story", {QStringLiteral("[animal] [adjectif] [couleur]"),
                                      QStringLiteral("animal"), QStringLiteral("fr:animal")});
    add("shared form, Spanish story", {QStringLiteral("[animal] [adjetivo] [verbo]"),
                                       QStringLiteral("animal"), QStringLiteral("es:animal")});
}

void TestChooseWord::button_offersWordsOfTheRightList() {
    QFETCH(QString, story);
    QFETCH(QString, description);
    QFETCH(QString, list);
    const QStringList words = lists_.value(list);
    // Two words at least, because the step below asks twice and expects a different word the
    // second time.
    QVERIFY(list.isEmpty() || words.size() >= 2);

    const std::unique_ptr<TForm1> form = ShownForm();
    const QString path = WriteStory(dir_, QStringLiteral("one.yrn"), story + u'\n');
    QString chosen;
    int looked = 0;
    // The same step serves every prompt of the story. It examines the one whose label is the
    // description and answers "x" to the others, so "[animal] [adjective] [noun]" gets two plain
    // answers and one look. The captures are by reference, so the copies in the list share one
    // count and one chosen word.
    const ModalDriver::Step step = [&](QWidget* dialog) {
        QLineEdit* edit = Edit(dialog);
        if (dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt"))->text() != description) {
            ModalDriver::TypeAndAccept(QStringLiteral("x"))(dialog);
            return;
        }
        ++looked;
        QToolButton* button = ChooseButton(dialog);
        QVERIFY(button);
        // Focus arrives only once the dialog is active, so it is polled for rather than read once.
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QString());  // nothing is chosen unless asked
        QCOMPARE(button->isEnabled(), !list.isEmpty());
        QCOMPARE(Accessible(button, QAccessible::Name), QStringLiteral("Choose a word for me"));

        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
        if (list.isEmpty()) {
            // A disabled button has to say why, to the eye in its tooltip and to a screen reader
            // in its description.
            QVERIFY(!button->toolTip().isEmpty());
            QCOMPARE(Accessible(button, QAccessible::Description), button->toolTip());
            QCOMPARE(edit->text(), QString());
            ModalDriver::TypeAndAccept(QStringLiteral("x"))(dialog);
            return;
        }
        QCOMPARE(button->toolTip(), QStringLiteral("Choose a word for me (Ctrl+G)"));
        const QString first = edit->text();
        QVERIFY2(words.contains(first), qPrintable(first));
        QCOMPARE(edit->selectedText(), first);  // typing replaces it
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::mouseClick(button, Qt::LeftButton);
        chosen = edit->text();
        QVERIFY2(words.contains(chosen), qPrintable(chosen));
        // Two words in a row must differ, even when one came by the key and the other by the
        // button.
        QVERIFY(chosen != first);
        QCOMPARE(edit->selectedText(), chosen);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Enter closes the prompt; left open, the same dialog would be handed to the next step.
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // One step for each opening bracket, which is one for each prompt, as every blank is asked
    // separately.
    Play(*form, path, QList<ModalDriver::Step>(story.count(u'['), step));
    // Without this the row would pass even if the prompt never came and none of the checks in the
    // step ran.
    QCOMPARE(looked, 1);
    if (!list.isEmpty())
        QVERIFY(form->Memo1->toPlainText().contains(chosen));
}

// A list of three, through prompts of two stories: every word once, then again in a
// new order that does not start with the word given last.
void TestChooseWord::words_noRepeatUntilTheListIsUsedUp() {
    const QStringList colours{QStringLiteral("red"), QStringLiteral("green"),
                              QStringLiteral("blue")};
    const std::unique_ptr<TForm1> form = ShownForm();
    // Replaces the built-in lists with a single one, short enough to be used up several times
    // over.
    form->Chooser->SetListsSource([&] {
        return WordLists{{WordListKey(QStringLiteral("en"), QStringLiteral("colour")), colours}};
    });

    QStringList given;
    // Makes a step that presses Ctrl+G the given number of times, notes the word after each press,
    // and accepts the last. The number is captured by value because the step runs after this call
    // has returned; the notes go to the one shared list.
    const auto press = [&](int times) {
        return [&given, times](QWidget* dialog) {
            for (int i = 0; i < times; ++i) {
                QVERIFY(PressCtrl(dialog, Qt::Key_G));
                given.append(Edit(dialog)->text());
            }
            QTest::keyClick(Edit(dialog), Qt::Key_Return);
        };
    };
    // Colour is asked once, colour twice: three prompts, and the same list.
    const QString story = WriteStory(dir_, QStringLiteral("colours.yrn"),
                                     QStringLiteral("[Colour], [colour] and [colour].\n"));
    // The three plays ask for 5, 7 and 18 words, 30 in all, or ten rounds of the three colours.
    // The rounds deliberately straddle prompts and stories: the first play ends two words into its
    // second round, and the first word of the next play has to complete it.
    Play(*form, story, {press(2), press(1), press(2)});
    Play(*form, story, {press(3), press(1), press(3)});
    Play(*form, story, {press(6), press(6), press(6)});

    QCOMPARE(given.size(), 30);
    // Each group of three must hold every colour once. From the second group on, its first word is
    // also compared with the word before it: at round 3, given[3] with given[2].
    for (qsizetype round = 0; round < given.size(); round += 3) {
        const QStringList three = given.mid(round, 3);
        QCOMPARE(QSet<QString>(three.cbegin(), three.cend()),
                 QSet<QString>(colours.cbegin(), colours.cend()));
        if (round > 0)
            QVERIFY2(given[round] != given[round - 1], qPrintable(given.join(u',')));
    }
}

// Reading the lists is put off until a word prompt needs them, and then done once for the life of
// the form: not at start, not for the file dialog, not again for a second story.
void TestChooseWord::lists_readWhenTheFirstPromptAsks() {
    const std::unique_ptr<TForm1> form = ShownForm();
    int reads = 0;
    // Counts its calls and returns no lists at all, so ListsRead() has to turn true even when
    // there was nothing to read.
    form->Chooser->SetListsSource([&] {
        ++reads;
        return WordLists();
    });
    QVERIFY(!form->Chooser->ListsRead());
    {
        // The block ends this driver before Play makes its own; two alive at once would both try
        // to answer the same dialogs.
        ModalDriver driver;
        driver.Then(ModalDriver::Reject());  // the file dialog
        form->BitBtn1->click();
        QVERIFY(driver.Finished());
    }
    Reactivate(form.get());
    QCOMPARE(reads, 0);

    const QString story =
        WriteStory(dir_, QStringLiteral("two.yrn"), QStringLiteral("[noun] [noun]\n"));
    bool disabled = false;
    // The second prompt is the one looked at; by then the lists have been asked for, and an empty
    // result must leave the button disabled.
    Play(*form, story, {ModalDriver::TypeAndAccept(QStringLiteral("a")), [&](QWidget* dialog) {
                            disabled = !ChooseButton(dialog)->isEnabled();
                            ModalDriver::TypeAndAccept(QStringLiteral("b"))(dialog);
                        }});
    Play(*form, story,
         {ModalDriver::TypeAndAccept(QStringLiteral("c")),
          ModalDriver::TypeAndAccept(QStringLiteral("d"))});
    // Four prompts in two plays, and still a single read.
    QCOMPARE(reads, 1);
    QVERIFY(form->Chooser->ListsRead());
    QVERIFY(disabled);  // the test's lists have no nouns
}

// A chosen word is spoken only at a prompt whose question was read aloud. The first prompt stays
// silent throughout; the second is read with Ctrl+R before any word is chosen.
void TestChooseWord::chosenWord_readAloudWhenTheQuestionWas() {
    const std::unique_ptr<TForm1> form = ShownForm();
    FakeSpeaker* speaker = nullptr;
    // Runs when the form first needs a speaker, so the pointer stays null until then. The returned
    // unique_ptr hands the fake over, and the test keeps only a plain pointer to look at it.
    form->Speech->SetSpeakerFactory([&] {
        auto fake = std::make_unique<FakeSpeaker>();
        speaker = fake.get();
        return fake;
    });
    const QString story =
        WriteStory(dir_, QStringLiteral("read.yrn"), QStringLiteral("[Vorname] und [Nachname].\n"));
    QString second;
    Play(*form, story,
         {[&](QWidget* dialog) {
              // Not read: choosing reads nothing and makes no speaker.
              QVERIFY(PressCtrl(dialog, Qt::Key_G));
              QVERIFY(!Edit(dialog)->text().isEmpty());
              // Still null: the factory has not been called.
              QVERIFY(!speaker);
              QTest::keyClick(Edit(dialog), Qt::Key_Return);
          },
          [&](QWidget* dialog) {
              QVERIFY(PressCtrl(dialog, Qt::Key_R));
              QVERIFY(speaker);
              QCOMPARE(speaker->reads.size(), 1);
              QCOMPARE(speaker->CurrentState(), Speaker::State::Reading);

              // The question stops; the word is read in the story's voice.
              QVERIFY(PressCtrl(dialog, Qt::Key_G));
              // Choosing while the question is being read stops it first, then starts a second
              // read that holds just the word, in German like the story's blanks.
              QCOMPARE(speaker->stopped, 1);
              QCOMPARE(speaker->reads.size(), 2);
              QCOMPARE(speaker->reads[1].parts, QStringList{Edit(dialog)->text()});
              QCOMPARE(speaker->reads[1].language, QStringLiteral("de"));
              speaker->Finish();

              // The button must read its word too, not only the shortcut.
              QTest::mouseClick(ChooseButton(dialog), Qt::LeftButton);
              second = Edit(dialog)->text();
              QCOMPARE(speaker->reads.size(), 3);
              QCOMPARE(speaker->reads[2].parts, QStringList{second});
              QTest::keyClick(Edit(dialog), Qt::Key_Return);
          }});
    // Asked second, as the questions come in alphabetical order.
    QVERIFY(form->Memo1->toPlainText().startsWith(second + QStringLiteral(" und ")));
}

void TestChooseWord::shippedStory_playsByCtrlGAndEnterAlone_data() {
    QTest::addColumn<QString>("path");
    const QDir stories(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    const QStringList names = stories.entryList({QStringLiteral("*.yrn")}, QDir::Files, QDir::Name);
    // A wrong or empty directory would give no rows, and then no story would be checked at all.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << stories.filePath(name);
}

// A child who cannot spell: at every prompt, Ctrl+G and Enter. A shipped story asks
// for no kind without a list, pronouns and prepositions included: those are reworded.
void TestChooseWord::shippedStory_playsByCtrlGAndEnterAlone() {
    QFETCH(QString, path);
    const std::unique_ptr<TForm1> form = ShownForm();

    QStringList noList;
    int prompts = 0;
    // Answers a prompt by Ctrl+G and Enter. A field still empty after Ctrl+G means the kind has no
    // list; its description is noted instead of failing at once, so that one run names every such
    // blank, and "here" lets the story play on.
    const std::function<void(QWidget*)> answer = [&](QWidget* dialog) {
        ++prompts;
        const QString description =
            dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt"))->text();
        QVERIFY(PressCtrl(dialog, Qt::Key_G));
        if (Edit(dialog)->text().isEmpty()) {
            noList.append(description);
            Edit(dialog)->setText(QStringLiteral("here"));
        }
        QTest::keyClick(Edit(dialog), Qt::Key_Return);
    };
    // Play cannot be used here, as it fails when steps are left over, and this test does not know
    // how many prompts a story has.
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path));
    for (int i = 0; i < 40; ++i)  // more than any story asks; the rest go unused
        driver.Then(answer);
    form->BitBtn1->click();

    QVERIFY2(driver.Failures().isEmpty(), qPrintable(driver.Failures().join(u'\n')));
    // A step must be left over, as proof that the 40 were enough: a story of 12 prompts uses 13 of
    // the 41 steps queued. At least one prompt must have come, or the empty noList would mean
    // nothing.
    QVERIFY(prompts > 0 && !driver.Finished());
    QVERIFY2(
        noList.isEmpty(),
        qPrintable(QStringLiteral("no words for [%1]").arg(noList.join(QStringLiteral("], [")))));
    QVERIFY(form->btnPrint->isEnabled());
    const QString story = form->Memo1->toPlainText();
    // A bracket left in the view would be a blank that was never filled in.
    QVERIFY(!story.contains(u'[') && !story.contains(u']'));
}

YARNSPIN_WINDOW_TEST_MAIN(TestChooseWord)
#include "tst_chooseword.moc"
