// Reading aloud with the speech engines installed on the machine, run by
// soundserver.sh: into a PulseAudio null sink, or with no sound output at all.
// Without an engine or a sink to play into the tests are skipped, except
// under CI, which installs them.

#include <signal.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>
#include <QToolButton>

#include "platform/application.h"
#include "platform/enginespeaker.h"
#include "tests/support/modaldriver.h"
#include "tests/support/soundrecording.h"
#include "ui/speechtext.h"
#include "ui/tform1.h"
#include "ui/wordhints.h"

using namespace std::chrono_literals;

// Reads texts through real engines and checks that every reading comes to an end: read through,
// stopped, or given up. YARNSPIN_TEST_SINK chooses what runs: with "1" the tests that play sound,
// with "0" the one for a machine without sound output. Most tests build an EngineSpeaker for one
// named engine and go through ReadToTheEnd() or poll its state; one drives the main window and its
// dialogs instead. The dispatcher tests look past the speaker, at the recorded sound and at the
// daemon's process, because the daemon lives on its own. Wait limits are generous, as real engines
// differ in speed.
class TestRealSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void engine_readsStoryAndQuestionToTheEnd_stopStopsIt_data();
    void engine_readsStoryAndQuestionToTheEnd_stopStopsIt();
    void window_readsThePromptAndTheStoryToTheEnd();
    void voice_byTheStoryAndTheDesktop_data();
    void voice_byTheStoryAndTheDesktop();
    void noSoundOutput_neverLeavesItReading_data();
    void noSoundOutput_neverLeavesItReading();
    void dispatcher_hugePart_heardAtOnce_nothingHeardAfterTheSpeakersEnd();
    void dispatcher_killed_readingEndsWithinTwoSeconds_nextStartsAnother();
};

namespace {

constexpr int kToTheEnd = 60'000;  // ms; a short story takes a few seconds

// Blank lines divide it into three parts. The single line break in "A red fox\nran." does not, so
// that sentence has to be read as one part.
const QString kStory = QStringLiteral("The Fox\n\nA red fox\nran.\n\nThe end.");

// Skipped on a machine that lacks it, failed under CI, which installs it.
#define REQUIRE(condition, what)                                               \
    do {                                                                       \
        if (!(condition)) {                                                    \
            if (qEnvironmentVariable("CI") == u"true")                         \
                QFAIL(qPrintable(QStringLiteral("CI lacks ") + (what)));       \
            QSKIP(qPrintable(QStringLiteral("this machine lacks ") + (what))); \
        }                                                                      \
    } while (false)

// Unset, this matches neither "1" nor "0": the tests that need sound are then skipped, or fail
// under CI, and the one without sound output is skipped.
QString Sink() {
    return qEnvironmentVariable("YARNSPIN_TEST_SINK");
}

QString Engines() {
    return QTextToSpeech::availableEngines().join(QStringLiteral(", "));
}

QList<int> Indexes(const QSignalSpy& spy) {
    QList<int> indexes;
    for (const QList<QVariant>& signal : spy)
        indexes.append(signal.at(0).toInt());
    return indexes;
}

// Upto(3) gives 0, 1, 2, the indexes that a complete reading of three parts reports.
QList<int> Upto(int count) {
    QList<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes.append(i);
    return indexes;
}

// The speech daemon the tests started, in their own runtime folder.
pid_t Dispatcher() {
    QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") +
               QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    // Gives 0 when the file is missing or holds no number, so a caller must check for that before
    // using the result as a process id.
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

EngineSpeaker::Options Engine(const QString& engine) {
    EngineSpeaker::Options options;
    options.engines = {engine};
    return options;
}

// Eight sentences in one part, so that the engine is still busy with it when the daemon is killed.
const QString kLongSentences =
    QString(QStringLiteral("A very long sentence that goes on and on. ")).repeated(8);

// True only if each part was started and read once, in order. The parts must all have text, since
// the speaker leaves empty ones out of its numbering and the count would then fall short. The
// spies are set up before Read() so that no signal is missed.
bool ReadToTheEnd(Speaker& speaker, const QStringList& parts,
                  const QString& language = QStringLiteral("en")) {
    QSignalSpy started(&speaker, &Speaker::PartStarted);
    QSignalSpy read(&speaker, &Speaker::PartRead);
    speaker.Read(parts, language);
    QElapsedTimer clock;
    clock.start();
    while (speaker.CurrentState() == Speaker::State::Reading && clock.elapsed() < kToTheEnd)
        QTest::qWait(20);
    // Catches both a speaker that became Unavailable and one still Reading when the minute is
    // over.
    if (speaker.CurrentState() != Speaker::State::Ready) {
        qWarning("not read to the end: %s", qPrintable(speaker.Reason()));
        return false;
    }
    // Ready alone does not prove a full reading: a speaker whose daemon dies also goes back to
    // Ready, with parts left unread.
    if (Indexes(read) != Upto(int(parts.size())) || Indexes(started) != Indexes(read)) {
        qWarning("parts started: %d, read: %d, of %d", int(started.size()), int(read.size()),
                 int(parts.size()));
        return false;
    }
    return true;
}

}  // namespace

void TestRealSpeech::engine_readsStoryAndQuestionToTheEnd_stopStopsIt_data() {
    QTest::addColumn<QString>("engine");
    QTest::newRow("flite") << QStringLiteral("flite");
    // "speechd" is the name under which Qt lists its speech-dispatcher engine.
    QTest::newRow("speech-dispatcher") << QStringLiteral("speechd");
}

void TestRealSpeech::engine_readsStoryAndQuestionToTheEnd_stopStopsIt() {
    QFETCH(QString, engine);
    REQUIRE(Sink() == u"1", QStringLiteral("PulseAudio to play into"));
    REQUIRE(QTextToSpeech::availableEngines().contains(engine),
            QStringLiteral("the %1 speech engine (installed: %2)").arg(engine, Engines()));

    EngineSpeaker::Options options;
    options.engines = {engine};
    EngineSpeaker speaker(options);
    const QStringList story = StoryParts(kStory);
    QCOMPARE(story.size(), 3);
    QVERIFY(ReadToTheEnd(speaker, story));
    qInfo("%s read %d parts with the voice %s", qPrintable(speaker.Engine()), int(story.size()),
          qPrintable(speaker.Voice()));
    QCOMPARE(speaker.Engine(), engine);
    QVERIFY(!speaker.EngineSpeaking());

    // A second reading on the same speaker, so the engine must still be usable after it has
    // finished a story.
    QVERIFY(ReadToTheEnd(
        speaker, QuestionParts(QStringLiteral("adjective"), WordHint(QStringLiteral("adjective")),
                               QStringLiteral("en"))));

    // Stopped while it speaks, the engine falls silent and nothing more is read.
    QSignalSpy read(&speaker, &Speaker::PartRead);
    speaker.Read({QString(QStringLiteral("A very long sentence that goes on and on. ")).repeated(5),
                  QStringLiteral("Never read.")},
                 QStringLiteral("en"));
    // Waits for the engine itself, since the state is Reading from the moment Read() returns and
    // says nothing about sound.
    QTRY_VERIFY_WITH_TIMEOUT(speaker.EngineSpeaking(), 10'000);
    speaker.Stop();
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QTRY_VERIFY_WITH_TIMEOUT(!speaker.EngineSpeaking(), 5'000);
    // Leaves time for a late report, or for "Never read." to be started by mistake, before the
    // checks.
    QTest::qWait(1000);
    QVERIFY(read.isEmpty());
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);
}

void TestRealSpeech::window_readsThePromptAndTheStoryToTheEnd() {
    REQUIRE(Sink() == u"1", QStringLiteral("PulseAudio to play into"));
    REQUIRE(!QTextToSpeech::availableEngines().isEmpty(), QStringLiteral("a speech engine"));

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A failed check inside the dialog step returns from the lambda only, not from the test. This
    // flag, set near the step's end, lets the test see that the step got that far.
    bool promptRead = false;
    ModalDriver driver(30s);
    driver.Then(ModalDriver::TypeAndAccept(QStringLiteral(YARNSPIN_SPEECH_TEST_STORY)));
    driver.Then([&](QWidget* dialog) {
        // The first prompt, "adjective": its question and its hint, to the end.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))->click();
        Speaker* speaker = form.Speech->CurrentSpeaker();
        QVERIFY(speaker);
        // Set up right after the click, before the event loop runs again, so the reports of the
        // first part are still to come.
        QSignalSpy read(speaker, &Speaker::PartRead);
        QTRY_VERIFY_WITH_TIMEOUT(speaker->CurrentState() != Speaker::State::Reading, kToTheEnd);
        QCOMPARE(speaker->Reason(), QString());
        QCOMPARE(Indexes(read), Upto(2));
        // Pressing the speak button must leave the keyboard focus in the edit, so that the player
        // can go on typing.
        QCOMPARE(QApplication::focusWidget(), edit);
        promptRead = true;
        ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
    });
    // With "red" above, these answer the story's four prompts.
    for (const char* word : {"fox", "blue", "Ann"})
        driver.Then(ModalDriver::TypeAndAccept(QString::fromUtf8(word)));
    // The steps are queued beforehand because this click returns only when the dialogs have been
    // dealt with.
    form.BitBtn1->click();
    QVERIFY2(driver.Finished() && driver.Failures().isEmpty(),
             qPrintable(driver.Failures().join(u'\n')));
    QVERIFY(promptRead);

    Speaker* speaker = form.Speech->CurrentSpeaker();
    QSignalSpy read(speaker, &Speaker::PartRead);
    QStringList marked;  // what the view marked as each part began
    // The marks are read inside the signal, as they are gone again once the reading is over.
    // Anything but exactly one mark is recorded as an empty string, which fails the comparison
    // below.
    connect(speaker, &Speaker::PartStarted, this, [&] {
        const QList<QTextEdit::ExtraSelection> marks = form.Memo1->extraSelections();
        // selectedText() gives a line break as U+2029, not "\n", so the expected text is converted
        // in the same way.
        marked.append(marks.size() == 1 ? marks[0].cursor.selectedText() : QString());
    });
    QAction* story = form.Speech->StoryAction();
    story->trigger();
    QCOMPARE(story->text(), QStringLiteral("Starting to Read\u2026"));
    story->trigger();  // pressed again while it starts: it goes on starting
    QCOMPARE(speaker->CurrentState(), Speaker::State::Reading);
    // The caption changes in two steps: "Starting to Read…" as soon as the action is triggered,
    // and "Stop Reading" once the reading is under way. Only in the second step does triggering it
    // again stop the reading.
    QTRY_COMPARE_WITH_TIMEOUT(story->text(), QStringLiteral("&Stop Reading"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(speaker->CurrentState() != Speaker::State::Reading, kToTheEnd);
    QCOMPARE(speaker->Reason(), QString());
    QCOMPARE(Indexes(read), Upto(int(StoryParts(form.Memo1->toPlainText()).size())));
    QCOMPARE(story->text(), QStringLiteral("&Read Aloud"));
    // The story is one paragraph of two lines.
    QCOMPARE(marked,
             QStringList{form.Memo1->toPlainText().replace(u'\n', QChar::ParagraphSeparator)});
    QVERIFY(form.Memo1->extraSelections().isEmpty());
    // The window hands out a plain Speaker, while Engine(), Voice() and EngineSpeaking() are
    // called on EngineSpeaker. The cast is unchecked and holds only as long as the window's
    // speaker is one.
    qInfo("the window read with %s, voice %s",
          qPrintable(static_cast<EngineSpeaker*>(speaker)->Engine()),
          qPrintable(static_cast<EngineSpeaker*>(speaker)->Voice()));

    // Stop Reading stops it.
    story->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(story->text(), QStringLiteral("&Stop Reading"), 10'000);
    QVERIFY(static_cast<EngineSpeaker*>(speaker)->EngineSpeaking());
    story->trigger();
    QCOMPARE(story->text(), QStringLiteral("&Read Aloud"));
    QTRY_VERIFY_WITH_TIMEOUT(!static_cast<EngineSpeaker*>(speaker)->EngineSpeaking(), 5'000);
}

void TestRealSpeech::voice_byTheStoryAndTheDesktop_data() {
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("voice");  // empty: the engine's first for the language's country

    // speech-dispatcher files espeak-ng's Caribbean, American and New York voices all
    // under en_US, the Caribbean one first.
    const QString british = QStringLiteral("English (Great Britain)");
    const QString american = QStringLiteral("English (America)");
    // Britain, Australia and New Zealand expect the British voice. The American one serves
    // America, the C locale, which names no country, and a French desktop, whose country says
    // nothing about English.
    for (const auto& [desktop, voice] :
         {std::pair{"en_GB", british}, std::pair{"en_AU", british}, std::pair{"en_NZ", british},
          std::pair{"en_US", american}, std::pair{"C", american}, std::pair{"fr_FR", american}}) {
        QTest::addRow("speech-dispatcher, %s", desktop)
            << QStringLiteral("speechd") << QString::fromUtf8(desktop) << QStringLiteral("en")
            << voice;
    }
    // Flite has American voices only, none of them named so.
    for (const char* desktop : {"en_GB", "C"}) {
        // The voice's name depends on the flite installed, so it is left empty and the test asks
        // the engine for it.
        QTest::addRow("flite, %s", desktop) << QStringLiteral("flite") << QString::fromUtf8(desktop)
                                            << QStringLiteral("en") << QString();
    }
    // speech-dispatcher is given the locale, and the daemon picks its voice: the
    // names are known only to a list that takes it seconds to make.
    QTest::newRow("speech-dispatcher, French on C")
        << QStringLiteral("speechd") << QStringLiteral("C") << QStringLiteral("fr")
        << QStringLiteral("fr-FR");
    // The desktop's language is the story's, so its country is kept: fr-CA here, against fr-FR on
    // the C locale above.
    QTest::newRow("speech-dispatcher, French on fr_CA")
        << QStringLiteral("speechd") << QStringLiteral("fr_CA") << QStringLiteral("fr")
        << QStringLiteral("fr-CA");
    // An English desktop gives no country for German, so the language's usual one is taken.
    QTest::newRow("speech-dispatcher, German on en_GB")
        << QStringLiteral("speechd") << QStringLiteral("en_GB") << QStringLiteral("de")
        << QStringLiteral("de-DE");
    QTest::newRow("speech-dispatcher, Spanish on C")
        << QStringLiteral("speechd") << QStringLiteral("C") << QStringLiteral("es")
        << QStringLiteral("es-ES");
}

void TestRealSpeech::voice_byTheStoryAndTheDesktop() {
    QFETCH(QString, engine);
    QFETCH(QString, desktop);
    QFETCH(QString, language);
    QFETCH(QString, voice);
    REQUIRE(Sink() == u"1", QStringLiteral("PulseAudio to play into"));
    REQUIRE(QTextToSpeech::availableEngines().contains(engine),
            QStringLiteral("the %1 speech engine (installed: %2)").arg(engine, Engines()));

    EngineSpeaker::Options options;
    options.engines = {engine};
    options.desktop = QLocale(desktop);
    EngineSpeaker speaker(options);
    // The language is passed twice: once to word the question, once for the speaker to choose its
    // voice. With no hint given, the question is all there is to read.
    QVERIFY(ReadToTheEnd(speaker, QuestionParts(QStringLiteral("animal"), {}, language), language));
    // A second engine, set to American English, supplies the expected name. That fits because only
    // the flite rows leave the voice empty, and they all read English.
    if (voice.isEmpty()) {
        QTextToSpeech tts(engine);
        tts.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        voice = tts.voice().name();
    }
    QCOMPARE(speaker.Voice(), voice);
}

void TestRealSpeech::noSoundOutput_neverLeavesItReading_data() {
    QTest::addColumn<QString>("engine");
    QTest::newRow("flite") << QStringLiteral("flite");
    QTest::newRow("speech-dispatcher") << QStringLiteral("speechd");
}

void TestRealSpeech::noSoundOutput_neverLeavesItReading() {
    QFETCH(QString, engine);
    // A plain skip and not REQUIRE, which would fail the run under CI whenever there is a sink to
    // play into.
    if (Sink() != u"0")
        QSKIP("only where there is no sound output");
    REQUIRE(QTextToSpeech::availableEngines().contains(engine),
            QStringLiteral("the %1 speech engine (installed: %2)").arg(engine, Engines()));

    EngineSpeaker::Options options;
    options.engines = {engine};
    // A flat three seconds for a part, with nothing added for its length, so that a stuck engine
    // is given up well within the 20 seconds waited below.
    options.finishWithin = 3s;
    options.finishPerChar = 0ms;
    auto speaker = std::make_unique<EngineSpeaker>(options);
    speaker->Read(StoryParts(kStory), QStringLiteral("en"));
    // Read to the end somewhere, or given up on: never left reading, never a wait.
    QTRY_VERIFY_WITH_TIMEOUT(speaker->CurrentState() != Speaker::State::Reading, 20'000);
    // Either outcome passes, so the one that came about is printed for whoever reads the test's
    // output.
    qInfo("%s without sound output: %s", qPrintable(engine),
          speaker->CurrentState() == Speaker::State::Ready ? "read to the end"
                                                           : qPrintable(speaker->Reason()));
    QElapsedTimer clock;
    clock.start();
    // Destroying the speaker is timed apart from the reading: it must be quick even if the engine
    // is still stuck on its output.
    speaker.reset();
    QVERIFY2(clock.elapsed() < 5'000, qPrintable(QString::number(clock.elapsed())));
}

// A paragraph of a hundred thousand lines once took the engine so long to take
// that the game gave up on it, and the daemon then read it after the game's end.
void TestRealSpeech::dispatcher_hugePart_heardAtOnce_nothingHeardAfterTheSpeakersEnd() {
    // The sound itself is recorded because the speaker's signals cannot tell what the daemon goes
    // on playing once the speaker is gone.
    SoundRecording recording;
    REQUIRE(Sink() == u"1" && recording.IsOpen(), QStringLiteral("PulseAudio to record from"));
    REQUIRE(QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")),
            QStringLiteral("speech-dispatcher"));

    auto speaker = std::make_unique<EngineSpeaker>(Engine(QStringLiteral("speechd")));
    QSignalSpy started(speaker.get(), &Speaker::PartStarted);
    // 24 characters repeated 200,000 times make 4.8 million in a single part, far more than can be
    // spoken during the test.
    const QString part = QStringLiteral("The cat sat on the mat. ").repeated(200'000);
    QElapsedTimer clock;
    clock.start();
    speaker->Read({part}, QStringLiteral("en"));
    // The daemon may have been started by an earlier test; the benchmark times a cold start.
    QVERIFY(recording.SoundWithin(3s));
    qInfo("%lld characters heard after %lld ms", qlonglong(part.size()), clock.elapsed());
    // However long it is, the text counts as one part and is reported as started once.
    QCOMPARE(started.size(), 1);
    QVERIFY(recording.SoundWithin(500ms));  // still speaking

    // Ends the speaker with nearly all of the text unread, so a daemon that had been left with it
    // would still be heard in the two seconds checked at the end.
    speaker.reset();
    QTest::qWait(300);  // the end of what was on its way
    recording.SoundCame();
    QVERIFY(!recording.SoundWithin(2s));
}

void TestRealSpeech::dispatcher_killed_readingEndsWithinTwoSeconds_nextStartsAnother() {
    REQUIRE(Sink() == u"1", QStringLiteral("PulseAudio to play into"));
    REQUIRE(QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")),
            QStringLiteral("speech-dispatcher"));

    EngineSpeaker speaker(Engine(QStringLiteral("speechd")));
    QSignalSpy started(&speaker, &Speaker::PartStarted);
    speaker.Read({kLongSentences, QStringLiteral("Never read.")}, QStringLiteral("en"));
    // Once the first part has started the daemon must be running, so its process id can be looked
    // up.
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10'000);
    const pid_t daemon = Dispatcher();
    // Guards the call below: kill() with 0 would signal the test's own process group.
    QVERIFY(daemon > 0);
    QElapsedTimer clock;
    clock.start();
    // SIGKILL cannot be caught, so the daemon has no chance to say goodbye and the speaker has to
    // notice the loss by itself.
    QCOMPARE(kill(daemon, SIGKILL), 0);
    // Ready and not Unavailable: losing the daemon ends this reading but does not rule out the
    // next, unlike an engine that fails to start or to answer.
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 2000);
    qInfo("the reading ended %lld ms after the daemon", clock.elapsed());
    QCOMPARE(speaker.Reason(), QString());

    // The next reading starts a daemon again.
    QVERIFY(ReadToTheEnd(speaker, {QStringLiteral("Hello again.")}));
    // A different process id shows that a new daemon did the second reading.
    QVERIFY(Dispatcher() != daemon);
}

// Written out instead of using QTEST_MAIN, because the window and the speakers are to run under
// the game's own TApplication. The result of qExec(), not zero when a test failed, goes through
// End() on its way out.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestRealSpeech test;
    return TApplication::End(QTest::qExec(&test, argc, argv));
}

#include "tst_realspeech.moc"
