/*
 * Drives the story window and its word prompts with clicks and keys, then checks what a fake
 * speaker was told to read and how the button, menu entry, cursor and text marking follow it. A
 * window test builds a Window, whose factory hands the form a FakeSpeaker and keeps a pointer to
 * it, and Play runs the open dialog and the prompts through a ModalDriver. The test then acts as
 * the speech engine itself: StartPart says a part is heard, Finish ends the reading,
 * MakeUnavailable gives up. Order matters, since the speaker pointer is null until the first
 * reading is asked for, and a reading counts as starting until StartPart. The last tests pass
 * table rows straight to the functions that split a story, word a question and pick a language.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/support/fakespeaker.h"
#include "tests/ui/windowtest.h"
#include "ui/speechtext.h"
#include "ui/storylanguage.h"
#include "ui/wordhints.h"

// Reading the story and the prompt's question aloud, through a speaker that
// notes what it would say.
class TestReadAloud : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void start_makesNoSpeakerUntilAsked();
    void story_readAsTitleThenParagraphs_ctrlRStartsAndStops();
    void story_partBeingReadIsMarked_untilTheReadingEnds();
    void start_showsItIsStarting_untilHeard_aSecondPressKeepsIt();
    void contextMenu_readAloudBesideCopyAndSelectAll();
    void openAndClosingTheWindow_stopTheReading();
    // Qt Test runs a slot ending in _data before its namesake, then calls the namesake once for
    // each row, so the two names must change together.
    void prompt_speakerButtonReadsTheQuestion_data();
    void prompt_speakerButtonReadsTheQuestion();
    void prompts_readThemselvesOnceOneWasRead_untilTheRunEnds();
    void prompts_typingStopsTheReading_data();
    void prompts_typingStopsTheReading();
    void unavailable_entriesDisabledAndSayWhy();
    void ownStory_hintsQuestionAndVoiceInItsLanguage_data();
    void ownStory_hintsQuestionAndVoiceInItsLanguage();

    // From here on the slots call the text functions directly and build no Window.
    void storyParts_data();
    void storyParts();
    void storyParagraphs_nameTheirLines_data();
    void storyParagraphs_nameTheirLines();
    void questionParts_data();
    void questionParts();
    void storyLanguage_data();
    void storyLanguage();
};

namespace {

// A window whose speaker is a FakeSpeaker, made when the window first asks.
struct Window {
    // Initialised before the constructor body runs, so Speech is there to take the factory.
    std::unique_ptr<TForm1> form = ShownForm();
    // Not owned here. Null until the factory has run, so a test may follow it only after something
    // asked for a reading, and only while the form lives.
    FakeSpeaker* speaker = nullptr;
    // Counts factory calls, so a test can tell a speaker that was reused from one made anew.
    int made = 0;

    // The factory keeps this Window's address and writes to its members later, so a Window has to
    // stay where it was built; moving it would leave the factory writing to the old object.
    Window() {
        form->Speech->SetSpeakerFactory([this] {
            auto fake = std::make_unique<FakeSpeaker>();
            // The address has to be taken before the return below gives the ownership away.
            speaker = fake.get();
            ++made;
            return fake;
        });
    }

    // The action's text, tool tip and enabled state are what the tests read to learn how the
    // window shows the reading.
    QAction* Story() const { return form->Speech->StoryAction(); }

    // Plays the story, each prompt answered by its step.
    void Play(const QString& story, const QList<ModalDriver::Step>& prompts) {
        // The steps are queued before the click because the dialogs open and close inside it. The
        // first step answers the open dialog with the story's path, and the others follow in the
        // order in which the prompts come.
        ModalDriver driver;
        driver.Then(ModalDriver::TypeAndAccept(story));
        for (const ModalDriver::Step& step : prompts)
            driver.Then(step);
        form->BitBtn1->click();
        // Finished fails the run when a step is left over, so the number of steps has to fit the
        // prompts. A failed check in this helper returns from Play only; the calling test carries
        // on with its next line.
        QVERIFY2(driver.Finished() && driver.Failures().isEmpty(),
                 qPrintable(driver.Failures().join(u'\n')));
        QVERIFY(form->btnPrint->isEnabled());
        // Comes after the last dialog has closed, because callers go on to press keys through
        // PressKey, which is given no widget to aim at.
        Reactivate(form.get());
    }

    // Short form for runs where the prompts only need answers: story is a name for DataFile, and
    // the answers are UTF-8, in asking order. Tests that look inside a prompt use the other
    // overload with their own steps.
    void Play(const char* story, std::initializer_list<const char*> answers) {
        QList<ModalDriver::Step> steps;
        for (const char* answer : answers)
            steps.append(ModalDriver::TypeAndAccept(QString::fromUtf8(answer)));
        Play(DataFile(story), steps);
    }
};

// Opens the view's context menu, hands it to look, and closes it.
void WithContextMenu(TForm1& form, const std::function<void(QMenu*)>& look) {
    // Set only when look has run, so a menu that never opened fails the check at the end instead
    // of passing unnoticed.
    bool looked = false;
    // Queued before the event is sent, since the menu runs its own event loop and the timer fires
    // inside it. The lambda uses this function's locals by reference, which holds as long as the
    // menu has closed before sendEvent returns.
    QTimer::singleShot(0, &form, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A check that fails inside look returns from look alone, so the menu is still closed
        // below and the test doesn't hang on it.
        look(menu);
        looked = true;
        menu->close();
    });
    // The event goes to the viewport, the child widget that gets the mouse in a scrolling view;
    // its position is in viewport coordinates, with the screen position beside it.
    QWidget* viewport = form.Memo1->viewport();
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QVERIFY(looked);
}

// Gives the entries as a reader sees them: separators are skipped, the & of the access key is
// removed and a shortcut after a tab is cut off, so "&Copy\tCtrl+C" becomes "Copy".
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
    }
    return texts;
}

// The text the view marks as being read, or "<none>".
QString Marked(const QPlainTextEdit& view) {
    const QList<QTextEdit::ExtraSelection> marks = view.extraSelections();
    return marks.size() == 1 ? marks[0].cursor.selectedText() : QStringLiteral("<none>");
}

// What paragraphs.yrn should be read as when answered with Big, Wow and Ann. Line breaks and runs
// of spaces are single spaces here, while the view keeps them as written.
const QStringList kParagraphs{
    QStringLiteral("The Big Picnic"),
    QStringLiteral("Ann packed a basket. It was very heavy."),
    QStringLiteral("\"Wow!\" said Ann."),
};

}  // namespace

// A speaker is made on the first request to read, not when the window opens or a story is
// finished.
void TestReadAloud::start_makesNoSpeakerUntilAsked() {
    Window window;
    QVERIFY(!window.Story()->isEnabled());  // nothing to read yet
    QCOMPARE(window.Story()->text(), QStringLiteral("&Read Aloud"));
    // Pressed while there is no story; the count of 0 checked after the run covers this key press
    // too.
    PressKey(Qt::Key_R, Qt::ControlModifier);

    window.Play("fox.yrn", {"red", "fox", "blue", "Ann"});
    QCOMPARE(window.made, 0);
    QVERIFY(window.form->Speech->CurrentSpeaker() == nullptr);
    QVERIFY(window.Story()->isEnabled());

    // The first real request: one speaker is made and it gets one reading.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.made, 1);
    QCOMPARE(window.speaker->reads.size(), 1);
}

void TestReadAloud::story_readAsTitleThenParagraphs_ctrlRStartsAndStops() {
    Window window;
    window.Play("paragraphs.yrn", {"Big", "Wow", "Ann"});
    // Puts the text cursor inside the story, so that the check after the key press can tell
    // whether reading moved it or began from it.
    QTextCursor cursor = window.form->Memo1->textCursor();
    cursor.setPosition(20);
    window.form->Memo1->setTextCursor(cursor);

    // With the focus on a button, the key has to work for the whole window and not just for the
    // text view.
    window.form->BitBtn1->setFocus();
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.speaker->reads.size(), 1);
    QCOMPARE(window.speaker->reads[0].parts, kParagraphs);
    QCOMPARE(window.speaker->reads[0].language, QStringLiteral("en"));
    // Without this the reading would still be starting, the entry would not yet say Stop Reading,
    // and the next Ctrl+R would be ignored instead of stopping it.
    window.speaker->StartPart(0);  // heard
    QCOMPARE(window.Story()->text(), QStringLiteral("&Stop Reading"));
    QCOMPARE(window.form->Memo1->textCursor().position(), 20);  // the view keeps its place

    // From the view as well: the key stops the reading.
    window.form->Memo1->setFocus();
    PressKey(Qt::Key_R, Qt::ControlModifier);
    // Counts stops asked for by the window. Finish below is the speaker's own end and must not
    // raise it, so it is still 1 at the end of the test.
    QCOMPARE(window.speaker->stopped, 1);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Ready);
    QCOMPARE(window.Story()->text(), QStringLiteral("&Read Aloud"));

    // A reading that ends gives the entry back.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    window.speaker->StartPart(0);
    QCOMPARE(window.Story()->text(), QStringLiteral("&Stop Reading"));
    window.speaker->Finish();
    QCOMPARE(window.Story()->text(), QStringLiteral("&Read Aloud"));
    QCOMPARE(window.speaker->reads.size(), 2);
    QCOMPARE(window.speaker->stopped, 1);
    QVERIFY(window.form->isVisible());
}

// Follows the mark through three endings: stopped by key, read to the end, and stopped by opening
// a file.
void TestReadAloud::story_partBeingReadIsMarked_untilTheReadingEnds() {
    Window window;
    window.Play("paragraphs.yrn", {"Big", "Wow", "Ann"});
    const TMemo& view = *window.form->Memo1;
    const QString none = QStringLiteral("<none>");

    PressKey(Qt::Key_R, Qt::ControlModifier);
    // The speaker has its parts by now, but marking waits for StartPart, so the view doesn't point
    // at words that are not yet spoken.
    QCOMPARE(Marked(view), none);  // nothing heard yet
    window.speaker->StartPart(1);
    // The mark covers the story's own text, with its line break, three spaces and tab, although
    // the spoken part is the tidied "Ann packed a basket. It was very heavy." A part's index
    // therefore has to lead back to lines of the view.
    QCOMPARE(Marked(view), QStringLiteral("Ann packed a basket.\u2029It was   very\theavy."));
    window.speaker->StartPart(2);
    QCOMPARE(Marked(view), QStringLiteral("\"Wow!\" said Ann."));
    PressKey(Qt::Key_R, Qt::ControlModifier);  // stops
    QCOMPARE(Marked(view), none);

    // To its end.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    window.speaker->StartPart(0);
    QCOMPARE(Marked(view), QStringLiteral("The Big Picnic"));
    // The speaker ends by itself here, and the mark has to go without a key press.
    window.speaker->Finish();
    QCOMPARE(Marked(view), none);

    // Open stops it too.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    window.speaker->StartPart(2);
    {
        ModalDriver driver;
        // The file dialog is cancelled, so no new story replaces the text; the mark must go
        // because the reading stopped, not because the text changed.
        driver.Then(ModalDriver::Reject());
        window.form->BitBtn1->click();
        QVERIFY(driver.Finished());
    }
    QCOMPARE(Marked(view), none);
}

// Covers the time between asking for a reading and hearing it, first at a prompt's button and then
// for the story. A second press in that time must neither cancel the reading nor queue another.
void TestReadAloud::start_showsItIsStarting_untilHeard_aSecondPressKeepsIt() {
    Window window;
    // overrideCursor is null when no override is set, so it is tested before its shape is read.
    const auto busy = [] {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    };
    // Noted inside the step and checked after the run: a failed check inside would return from the
    // step before the prompt is answered. The values start out such that a step that never ran
    // fails the checks.
    bool buttonChecked = false;
    bool buttonKeptChecked = false;
    QString buttonTip;
    int readsWhileStarting = 0;
    window.Play(DataFile("fox.yrn"),
                {[&](QWidget* dialog) {
                     auto* button =
                         dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"));
                     // This click also makes the speaker, so window.speaker may be followed only
                     // from here on.
                     button->click();
                     buttonChecked = button->isChecked() && busy();
                     buttonTip = button->toolTip();
                     // A click on a checkable button would normally uncheck it, so the state is
                     // noted again afterwards: it has to stay checked while the reading starts.
                     button->click();  // again, before it is heard
                     readsWhileStarting = int(window.speaker->reads.size());
                     buttonKeptChecked = button->isChecked();
                     window.speaker->StartPart(0);
                     // Joins both halves in one flag: checked and busy before the part is heard,
                     // neither of them after.
                     buttonChecked = buttonChecked && !button->isChecked() && !busy();
                     ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
                 },
                 ModalDriver::TypeAndAccept(QStringLiteral("fox")),
                 ModalDriver::TypeAndAccept(QStringLiteral("blue")),
                 ModalDriver::TypeAndAccept(QStringLiteral("Ann"))});
    QVERIFY(buttonChecked);
    QVERIFY(buttonKeptChecked);
    QCOMPARE(buttonTip, QStringLiteral("The question will be heard in a moment."));
    QCOMPARE(readsWhileStarting, 1);
    // The later prompts read themselves once the first was read, and no StartPart follows for
    // them, so this also shows that answering a prompt takes the busy cursor away.
    QVERIFY(!busy());

    // The story: Ctrl+R again while it starts neither stops it nor starts it again.
    const int reads = int(window.speaker->reads.size());
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.Story()->text(), QStringLiteral("Starting to Read\u2026"));
    QCOMPARE(window.Story()->toolTip(), QStringLiteral("The story will be heard in a moment."));
    QVERIFY(window.Story()->isEnabled());
    QVERIFY(busy());
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Reading);
    QCOMPARE(int(window.speaker->reads.size()), reads + 1);
    // Taken as a base too, because closing the prompts has already stopped some readings.
    const int stopped = window.speaker->stopped;
    window.speaker->StartPart(0);
    QCOMPARE(window.Story()->text(), QStringLiteral("&Stop Reading"));
    QVERIFY(!busy());
    PressKey(Qt::Key_R, Qt::ControlModifier);  // heard: now it stops
    QCOMPARE(window.speaker->stopped, stopped + 1);

    // A speaker that gives up while it starts leaves nothing of the start behind.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    // Checked first, so that the check after MakeUnavailable shows a cursor being taken away and
    // not one that was never set.
    QVERIFY(busy());
    window.speaker->MakeUnavailable(QStringLiteral("The speech engine did not start speaking."));
    QVERIFY(!busy());
    QCOMPARE(window.Story()->text(), QStringLiteral("&Read Aloud"));
    QVERIFY(!window.Story()->isEnabled());
}

// The entry is found by its place, last in the menu, and has to act like Ctrl+R and change its
// text with the reading.
void TestReadAloud::contextMenu_readAloudBesideCopyAndSelectAll() {
    Window window;
    window.Play("fox.yrn", {"red", "fox", "blue", "Ann"});

    WithContextMenu(*window.form, [&](QMenu* menu) {
        const QStringList texts = Texts(menu->actions());
        QVERIFY2(texts.contains(QStringLiteral("Copy")), qPrintable(texts.join(u',')));
        QVERIFY(texts.contains(QStringLiteral("Select All")));
        QCOMPARE(texts.last(), QStringLiteral("Read Aloud"));
        // QMenu shows no tool tips for its actions unless told to, and the tool tip is where the
        // entry explains why it is disabled.
        QVERIFY(menu->toolTipsVisible());
        menu->actions().last()->trigger();
    });
    QCOMPARE(window.made, 1);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Reading);
    // Once the part is heard, the menu opened next has to offer Stop Reading instead.
    window.speaker->StartPart(0);

    WithContextMenu(*window.form, [&](QMenu* menu) {
        QCOMPARE(Texts(menu->actions()).last(), QStringLiteral("Stop Reading"));
        menu->actions().last()->trigger();
    });
    QCOMPARE(window.speaker->stopped, 1);
}

// Stops a reading in two ways, by the open dialog and by closing the window, with the stop count
// going from 1 to 2.
void TestReadAloud::openAndClosingTheWindow_stopTheReading() {
    Window window;
    window.Play("fox.yrn", {"red", "fox", "blue", "Ann"});
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Reading);

    {
        ModalDriver driver;
        // Cancelling leaves the old story in place, so the reading ends but the entry stays
        // usable.
        driver.Then(ModalDriver::Reject());
        window.form->BitBtn1->click();
        QVERIFY(driver.Finished());
    }
    QCOMPARE(window.speaker->stopped, 1);
    QCOMPARE(window.Story()->text(), QStringLiteral("&Read Aloud"));
    QVERIFY(window.Story()->isEnabled());  // the story is still shown

    // The dialog took the activation, and the key press below needs the window to have it again.
    Reactivate(window.form.get());
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Reading);
    // Closing hides the form but doesn't destroy it, so the speaker pointer can still be followed
    // for the last check.
    window.form->btnClose->click();
    QVERIFY(!window.form->isVisible());
    QCOMPARE(window.speaker->stopped, 2);
}

// Each row gives a description as it stands in the story's brackets and the parts the speaker
// should get: the question and, for a known kind, its hint.
void TestReadAloud::prompt_speakerButtonReadsTheQuestion_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("said");

    // Takes the hint from the table, so that rows don't break when its wording changes. The first
    // row spells its hint out, which keeps one check independent of the lookup.
    const auto hinted = [](const char* question, const char* description) {
        return QStringList{QString::fromUtf8(question), WordHint(QString::fromUtf8(description))};
    };
    QTest::newRow("vowel") << QStringLiteral("adjective")
                           << QStringList{QStringLiteral("Give me an adjective"),
                                          QStringLiteral("A describing word, like fluffy, green "
                                                         "or enormous.")};
    QTest::newRow("capital vowel")
        << QStringLiteral("Animal") << hinted("Give me an Animal", "animal");
    QTest::newRow("consonant") << QStringLiteral("plural noun")
                               << hinted("Give me a plural noun", "plural noun");
    QTest::newRow("vowel after a hyphen")
        << QStringLiteral("-ing verb") << hinted("Give me an -ing verb", "-ing verb");
    // The spaces are tidied only in what is spoken; the prompt's label still shows the description
    // as written.
    QTest::newRow("spaces tidied")
        << QStringLiteral("body   part") << hinted("Give me a body part", "body part");
    // No hint: the story's language, from the desktop here, is English.
    QTest::newRow("no hint") << QStringLiteral("elephant's name")
                             << QStringList{QStringLiteral("Give me an elephant's name")};
    // By the first sound, not the first letter.
    for (const auto& [description, question] :
         {std::pair{"useful thing", "Give me a useful thing"},
          std::pair{"unicorn's name", "Give me a unicorn's name"},
          std::pair{"European city", "Give me a European city"},
          std::pair{"one-word answer", "Give me a one-word answer"},
          std::pair{"unidentified object", "Give me an unidentified object"},
          std::pair{"hour of the day", "Give me an hour of the day"},
          std::pair{"happy word", "Give me a happy word"},
          std::pair{"umbrella colour", "Give me an umbrella colour"}}) {
        // The description doubles as the row's name. "useful thing" starts with a vowel letter but
        // a y sound and takes "a"; "hour of the day" starts with a silent h and takes "an".
        QTest::newRow(description)
            << QString::fromUtf8(description) << QStringList{QString::fromUtf8(question)};
    }
}

void TestReadAloud::prompt_speakerButtonReadsTheQuestion() {
    QFETCH(QString, description);
    QFETCH(QStringList, said);

    // Removes its folder when destroyed, so it has to outlive Play, which opens the file.
    QTemporaryDir dir;
    // One pair of brackets makes one prompt, so the single step below is enough.
    const QString story = WriteStory(dir, QStringLiteral("one.yrn"),
                                     QStringLiteral("Hello [%1].\n").arg(description));
    QVERIFY(!story.isEmpty());

    Window window;
    window.Play(
        story, {[&](QWidget* dialog) {
            // The prompt keeps its parts.
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Give me a"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt"))->text(),
                     description);
            QVERIFY(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            QVERIFY(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
            // Waits, because the focus may arrive only after the step has begun. The later focus
            // check would mean nothing without this starting point.
            QTRY_COMPARE(QApplication::focusWidget(), edit);

            auto* button = dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"));
            QVERIFY(button && button->isEnabled());
            QCOMPARE(button->toolTip(), QStringLiteral("Read the question aloud (Ctrl+R)"));
            // A simulated mouse click, unlike click(), can move the focus. The check below makes
            // sure the answer field keeps it, so the user can type straight away.
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(window.made, 1);
            QCOMPARE(window.speaker->reads.size(), 1);
            QCOMPARE(window.speaker->reads[0].parts, said);
            QCOMPARE(window.speaker->reads[0].language, QStringLiteral("en"));
            QCOMPARE(QApplication::focusWidget(), edit);

            // While a reading is starting, another press does nothing, so the part has to be heard
            // before the key can ask again. In a prompt the key repeats the question, where in the
            // story window it stops the reading.
            window.speaker->StartPart(0);  // heard: the key reads it again
            QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(window.speaker->reads.size(), 2);
            QCOMPARE(window.speaker->reads[1].parts, said);
            QCOMPARE(edit->text(), QString());  // the key typed nothing
            ModalDriver::TypeAndAccept(QStringLiteral("x"))(dialog);
        }});
    // A closed prompt is no longer read.
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Ready);
    // Two readings but one stop: asking again does not count as a stop, and closing the prompt
    // accounts for the one.
    QCOMPARE(window.speaker->stopped, 1);
    QCOMPARE(window.form->Memo1->toPlainText(), QStringLiteral("Hello x."));
}

// Asking once to hear a prompt makes the later prompts of that run read themselves. The choice
// must not outlast the run, whether it is finished or cancelled.
void TestReadAloud::prompts_readThemselvesOnceOneWasRead_untilTheRunEnds() {
    Window window;
    QStringList heard;  // the question read when each prompt appeared, or "-"
    // Makes a step that first notes what is being read and then answers. The word is captured by
    // value because the parameter is gone when the step runs; the rest is captured by reference
    // and outlives the run.
    const auto answer = [&](const char* word) -> ModalDriver::Step {
        return [&, word](QWidget* dialog) {
            // The speaker is null until a prompt is asked to read, so the first prompt of the
            // first run depends on the test for it.
            const bool reading =
                window.speaker && window.speaker->CurrentState() == Speaker::State::Reading;
            heard.append(reading ? window.speaker->reads.last().parts.first()
                                 : QStringLiteral("-"));
            ModalDriver::TypeAndAccept(QString::fromUtf8(word))(dialog);
        };
    };
    // Leaves the prompt open, so the next step meets the same prompt. That is why the five prompts
    // below take six steps.
    const auto askToHear = [&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak")),
                          Qt::LeftButton);
    };

    // Asked in sorted order: animal, body part, colour, dance move, Exclamation.
    window.Play(DataFile("fiveprompts.yrn"), {answer("cat"), askToHear, answer("nose"),
                                              answer("green"), answer("twirl"), answer("Wow")});
    // The first prompt came before the request and is silent. The second is noted after the click
    // that asked for it, and the last three were read without a click.
    QCOMPARE(heard, (QStringList{QStringLiteral("-"), QStringLiteral("Give me a body part"),
                                 QStringLiteral("Give me a colour"),
                                 QStringLiteral("Give me a dance move"),
                                 QStringLiteral("Give me an Exclamation")}));
    // Each prompt's end stopped its reading; the finished story is not read.
    QCOMPARE(window.speaker->reads.size(), 4);
    QCOMPARE(window.speaker->stopped, 4);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Ready);

    // The next run starts quiet, and a cancelled one ends it as well.
    heard.clear();
    // The "-" expected first shows that the request made in the previous run was forgotten.
    window.Play(DataFile("fox.yrn"),
                {answer("red"), askToHear, answer("fox"), answer("blue"), answer("Ann")});
    QCOMPARE(heard,
             (QStringList{QStringLiteral("-"), QStringLiteral("Give me an adjective"),
                          QStringLiteral("Give me an Animal"), QStringLiteral("Give me a Name")}));
    {
        ModalDriver driver;
        // The first prompt is read and then cancelled, so the run ends while reading by itself is
        // switched on. The run after this one must be silent at all four prompts.
        driver.Then(ModalDriver::TypeAndAccept(DataFile("fox.yrn")))
            .Then(askToHear)
            .Then(ModalDriver::Reject());
        window.form->BitBtn1->click();
        QVERIFY(driver.Finished());
    }
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Ready);
    heard.clear();
    window.Play(DataFile("fox.yrn"), {answer("red"), answer("blue"), answer("fox"), answer("Ann")});
    QCOMPARE(heard, QStringList(4, QStringLiteral("-")));
}

// Keys that put text in the field should stop the reading; keys that only move, repeat or resize
// should not. Keys and modifiers travel as int and are turned back into Qt's types in the test.
void TestReadAloud::prompts_typingStopsTheReading_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("stops");

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << true;
    QTest::newRow("a capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
    QTest::newRow("a space") << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("Left moves the cursor only") << int(Qt::Key_Left) << 0 << false;
    QTest::newRow("Ctrl+R reads it again") << int(Qt::Key_R) << ctrl << false;
    QTest::newRow("Ctrl+Plus makes it bigger") << int(Qt::Key_Plus) << ctrl << false;
}

void TestReadAloud::prompts_typingStopsTheReading() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, stops);

    Window window;
    bool reading = false;
    window.Play(DataFile("fox.yrn"),
                {[&](QWidget* dialog) {
                     auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
                     // Gives the Left key some text to move through. It is set before the reading
                     // starts, so it can't be what stops it.
                     edit->setText(QStringLiteral("re"));
                     // The shortcut needs an active window, and activation may come a little later
                     // than the step.
                     QTRY_COMPARE(QApplication::activeWindow(), dialog);
                     // No StartPart follows, so the key under test arrives while the reading is
                     // still starting: typing has to stop it even then, and a second Ctrl+R has to
                     // leave it going.
                     QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
                     QCOMPARE(window.speaker->CurrentState(), Speaker::State::Reading);
                     QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                     // Noted before the prompt is answered, since closing the prompt stops the
                     // reading in every row.
                     reading = window.speaker->CurrentState() == Speaker::State::Reading;
                     ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
                 },
                 ModalDriver::TypeAndAccept(QStringLiteral("blue")),
                 ModalDriver::TypeAndAccept(QStringLiteral("fox")),
                 ModalDriver::TypeAndAccept(QStringLiteral("Ann"))});
    QCOMPARE(reading, !stops);
}

// After the speaker gives up, each place that offers reading has to be disabled and give the
// speaker's own reason as its tool tip.
void TestReadAloud::unavailable_entriesDisabledAndSayWhy() {
    const QString why = QStringLiteral("The speech engine did not start speaking.");
    Window window;
    window.Play(
        DataFile("fox.yrn"),
        {[&](QWidget* dialog) {
             auto* button = dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"));
             // Makes the speaker, which must exist before it can be made unavailable.
             button->click();
             window.speaker->MakeUnavailable(why);
             QVERIFY(!button->isEnabled());
             QCOMPARE(button->toolTip(), why);
             auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
             // The key has to be as dead as the button: the count stays at the one reading asked
             // for before the failure.
             QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
             QCOMPARE(window.speaker->reads.size(), 1);
             ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
         },
         ModalDriver::TypeAndAccept(QStringLiteral("fox")),
         [&](QWidget* dialog) {
             // The next prompt's button too.
             auto* button = dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"));
             QVERIFY(!button->isEnabled());
             QCOMPARE(button->toolTip(), why);
             ModalDriver::TypeAndAccept(QStringLiteral("blue"))(dialog);
         },
         ModalDriver::TypeAndAccept(QStringLiteral("Ann"))});

    QVERIFY(!window.Story()->isEnabled());
    QCOMPARE(window.Story()->toolTip(), why);
    PressKey(Qt::Key_R, Qt::ControlModifier);
    // Still 1 after the later prompts and the story: a prompt that was read does not make the next
    // ones read themselves when the speaker is unavailable.
    QCOMPARE(window.speaker->reads.size(), 1);
    // No second speaker is made in the hope that it might work.
    QCOMPARE(window.made, 1);
    WithContextMenu(*window.form, [&](QMenu* menu) {
        QAction* entry = menu->actions().last();
        // Read straight from the action and not through Texts, so the & is still there.
        QCOMPARE(entry->text(), QStringLiteral("&Read Aloud"));
        QVERIFY(!entry->isEnabled());
        QCOMPARE(entry->toolTip(), why);
    });
    QVERIFY(window.form->isVisible());
}

// A family's own story, written with the words its teacher uses, some of which stand
// in other languages too.
void TestReadAloud::ownStory_hintsQuestionAndVoiceInItsLanguage_data() {
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("asks");

    QTest::newRow("French")
        << QStringLiteral(
               "Un matin, [Prénom] vit passer [animal], tout [adjectif] et [couleur], qui filait "
               "vers [lieu].\n")
        << QStringLiteral("fr") << QStringLiteral("Donne-moi un mot\u00a0: ");
    QTest::newRow("German")
        << QStringLiteral("[Name] wollte [Verb], da kam [ein Tier] und rief: „[Ausruf]!“\n")
        << QStringLiteral("de") << QStringLiteral("Sag mir ein Wort: ");
    QTest::newRow("Spanish")
        << QStringLiteral(
               "[Nombre] vio [animal] muy [adjetivo] en [lugar] y gritó: «¡[exclamación]!»\n")
        << QStringLiteral("es") << QStringLiteral("Dime una palabra: ");
    QTest::newRow("English") << QStringLiteral("[Name] saw [animal] in [place]. [exclamation]!\n")
                             << QStringLiteral("en") << QStringLiteral("Give me a");
}

void TestReadAloud::ownStory_hintsQuestionAndVoiceInItsLanguage() {
    QFETCH(QString, story);
    QFETCH(QString, language);
    QFETCH(QString, asks);

    QTemporaryDir dir;
    const QString path = WriteStory(dir, QStringLiteral("ours.yrn"), story);
    QVERIFY(!path.isEmpty());

    Window window;
    int prompts = 0;
    // One step serves all prompts of the story, reading the description off the prompt instead of
    // knowing the order in which they are asked.
    const ModalDriver::Step prompt = [&](QWidget* dialog) {
        const QString description =
            dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt"))->text();
        // Looks the kind up in the expected language only, which gives the hint that the prompt
        // and the speaker are then compared with.
        const WordKind* kind = FindWordKind(ShippedWordKinds(), description, {language});
        QVERIFY2(kind && kind->language == language, qPrintable(description));
        const QString details =
            dialog->findChild<QLabel*>(QStringLiteral("InputQueryDetails"))->text();
        // The first line of the details is the progress, such as "Word 3 of 5"; the hint is
        // everything after it.
        QCOMPARE(details.section(u'\n', 1), kind->hint);

        dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))->click();
        // Takes the last reading instead of a count, because from the second prompt on the
        // question may already be read without the click. The reference points into the list, so
        // it is used before the answer leads to another reading.
        const FakeSpeaker::Reading& read = window.speaker->reads.last();
        QCOMPARE(read.language, language);
        QCOMPARE(read.parts.size(), 2);
        // Only the start is compared, so the English "Give me a" fits "Give me an animal" as well;
        // the description is checked at the other end.
        QVERIFY2(read.parts[0].startsWith(asks), qPrintable(read.parts[0]));
        QVERIFY(read.parts[0].endsWith(description));
        // The spoken hint has its white space tidied, while the one in the table may hold line
        // breaks or double spaces.
        QCOMPARE(read.parts[1], kind->hint.simplified());
        ++prompts;
        ModalDriver::TypeAndAccept(QStringLiteral("x"))(dialog);
    };
    // The descriptions within each story differ, so there is one prompt for each opening bracket:
    // five in the French story, four in the German. Too few or too many steps would fail in Play.
    window.Play(path, QList<ModalDriver::Step>(story.count(u'['), prompt));
    QCOMPARE(prompts, story.count(u'['));

    // The story's own reading has to use the same language as its questions did.
    window.Story()->trigger();
    QCOMPARE(window.speaker->reads.last().language, language);
}

// A part is a run of lines without a blank one between them. Lines holding only spaces or tabs
// count as blank, and blank lines in a row make no empty parts.
void TestReadAloud::storyParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("blank lines only") << QStringLiteral("\n  \n\t\n") << QStringList{};
    QTest::newRow("one line") << QStringLiteral("Hello.") << QStringList{QStringLiteral("Hello.")};
    QTest::newRow("title, then paragraphs")
        << QStringLiteral("Title\n\nOne.\nTwo.\n\nThree.")
        << QStringList{QStringLiteral("Title"), QStringLiteral("One. Two."),
                       QStringLiteral("Three.")};
    QTest::newRow("blank lines around and between")
        << QStringLiteral("\n\nTitle\n \n\t\n\nEnd.\n\n")
        << QStringList{QStringLiteral("Title"), QStringLiteral("End.")};
    QTest::newRow("spaces and tabs tidied")
        << QStringLiteral("  A\t\tlong   line  \n  and its rest ")
        << QStringList{QStringLiteral("A long line and its rest")};
}

void TestReadAloud::storyParts() {
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(StoryParts(text), parts);
}

void TestReadAloud::storyParagraphs_nameTheirLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines");  // first-last of each part

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << QStringLiteral("Hello.") << QStringLiteral("0-0");
    QTest::newRow("title, then paragraphs")
        << QStringLiteral("Title\n\nOne.\nTwo.\n\nThree.") << QStringLiteral("0-0 2-3 5-5");
    QTest::newRow("blank lines around and between")
        << QStringLiteral("\n\nTitle\n \n\t\n\nEnd.\nMore\n\n") << QStringLiteral("2-2 6-7");
    // Lines of 100 characters: the part that reaches the most ends with its line.
    QString lines = QStringLiteral("Title\n\n");
    for (int i = 0; i < 450; ++i)
        lines += QString(99, u'a') + u'\n';
    lines += QStringLiteral("\nEnd.");
    QTest::newRow("a paragraph too long for one part")
        << lines << QStringLiteral("0-0 2-202 203-403 404-451 453-453");
}

void TestReadAloud::storyParagraphs_nameTheirLines() {
    QFETCH(QString, text);
    QFETCH(QString, lines);
    QStringList got;
    for (const StoryParagraph& paragraph : StoryParagraphs(text))
        got.append(QStringLiteral("%1-%2").arg(paragraph.firstLine).arg(paragraph.lastLine));
    QCOMPARE(got.join(u' '), lines);
    // The n-th spoken part is matched with the n-th range of lines when the view marks it, so both
    // functions have to cut a story into the same number of parts.
    QCOMPARE(StoryParagraphs(text).size(), StoryParts(text).size());
}

// Checks the wording by itself, with description, hint and language given by the row instead of
// found through a story.
void TestReadAloud::questionParts_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("parts");

    const QString title = QStringLiteral("Give me a");
    QTest::newRow("English vowel") << QStringLiteral("owl") << QString() << QStringLiteral("en")
                                   << QStringList{QStringLiteral("Give me an owl")};
    QTest::newRow("English capital vowel")
        << QStringLiteral("Ear") << QString() << QStringLiteral("en")
        << QStringList{QStringLiteral("Give me an Ear")};
    QTest::newRow("English consonant")
        << QStringLiteral("name") << QStringLiteral("Someone's name.") << QStringLiteral("en")
        << QStringList{QStringLiteral("Give me a name"), QStringLiteral("Someone's name.")};
    // Asked in a sentence that no description changes, also one with an English hint.
    QTest::newRow("a story in French")
        << QStringLiteral("oiseau") << QString() << QStringLiteral("fr")
        << QStringList{QStringLiteral("Donne-moi un mot\u00a0: oiseau")};
    // The story's language decides the sentence, even when the description is a word of another
    // language.
    QTest::newRow("English description in a French story")
        << QStringLiteral("adjective") << QString() << QStringLiteral("fr")
        << QStringList{QStringLiteral("Donne-moi un mot\u00a0: adjective")};
    // The double space in "ein  Tier" is reduced to one in the question.
    QTest::newRow("a story in German")
        << QStringLiteral("ein  Tier") << QStringLiteral("Ein Tier, wie Eule.")
        << QStringLiteral("de")
        << QStringList{QStringLiteral("Sag mir ein Wort: ein Tier"),
                       QStringLiteral("Ein Tier, wie Eule.")};
    QTest::newRow("a story in Spanish")
        << QStringLiteral("Animal") << QStringLiteral("Un animal.") << QStringLiteral("es")
        << QStringList{QStringLiteral("Dime una palabra: Animal"), QStringLiteral("Un animal.")};
    // Falls back to the English sentence as a whole, including the choice between "a" and "an".
    QTest::newRow("a language without a sentence: English")
        << QStringLiteral("owl") << QString() << QStringLiteral("it")
        << QStringList{QStringLiteral("Give me an owl")};
    // With nothing to name, the sentence ends without a trailing space; in the French row below,
    // the space after the colon goes too.
    QTest::newRow("empty description")
        << QString() << QString() << QStringLiteral("en") << QStringList{title};
    QTest::newRow("empty description in French")
        << QString() << QString() << QStringLiteral("fr")
        << QStringList{QStringLiteral("Donne-moi un mot\u00a0:")};
    // A hint of spaces alone counts as no hint, so the speaker gets no empty part.
    QTest::newRow("blank hint") << QStringLiteral("toy") << QStringLiteral("  ")
                                << QStringLiteral("en")
                                << QStringList{QStringLiteral("Give me a toy")};
}

void TestReadAloud::questionParts() {
    QFETCH(QString, description);
    QFETCH(QString, hint);
    QFETCH(QString, language);
    QFETCH(QStringList, parts);
    QCOMPARE(QuestionParts(description, hint, language), parts);
}

void TestReadAloud::storyLanguage_data() {
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("language");

    // The tests run under the C locale, whose language is English.
    QTest::newRow("none") << QStringList{} << QStringLiteral("en");
    // Neither word has a hint to point to a language, so the answer comes from the locale, as it
    // does for an empty list.
    QTest::newRow("no hints") << QStringList{QStringLiteral("dance move"), QStringLiteral("zork")}
                              << QStringLiteral("en");
    // "dance move" has no hint and must not upset the language that the other two words point to.
    QTest::newRow("English hints")
        << QStringList{QStringLiteral("Name"), QStringLiteral("dance move"),
                       QStringLiteral("adjective")}
        << QStringLiteral("en");
}

void TestReadAloud::storyLanguage() {
    QFETCH(QStringList, descriptions);
    QFETCH(QString, language);
    QCOMPARE(StoryLanguage(descriptions), language);
}

// The test class with its Q_OBJECT is declared in a .cpp file, so the code moc generates for it
// has to be included here, after the class.
YARNSPIN_WINDOW_TEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
