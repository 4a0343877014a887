// The engine speaker on speech engines of the tests' own (testengine.cpp),
// each of which behaves in one way, well or badly.

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/enginespeaker.h"

using namespace std::chrono_literals;

// Drives the engine speaker through whole readings and checks it from three sides: its state, its
// signals, and the log in which a test engine notes when it is made and what it is given to say.
// Before each test init() points the engines at a new log. A test then builds a speaker, mostly
// with the short limits of Quick(), calls Read() and polls while the event loop runs, because the
// reading goes on after Read() returns. Slots ending in _data supply the rows for the test of the
// same name.
class TestEngineSpeaker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingIsLoaded_untilTheFirstRead();
    void parts_readInOrder_eachToItsEnd();
    void stop_endsTheReadingAtOnce_data();
    void stop_endsTheReadingAtOnce();
    void voice_followsTheLanguage_data();
    void voice_followsTheLanguage();
    void engineThatCannotStart_givesWayToTheNext();
    void engineThatCannotRead_makesItUnavailable_data();
    void engineThatCannotRead_makesItUnavailable();
    // Kept last, as Qt Test runs the slots in the order they are declared: an engine still being
    // made when its test ends could otherwise write its "create" into the log of a later test.
    void hangingEngine_neverHoldsUpTheEventLoop();

private:
    QStringList Log() const;

    // Replaced before each test, which deletes the former folder and the log in it.
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

// Engine("speak") gives "yarnspin-test-speak", the name put in Options::engines and the one the
// speaker reports back.
QString Engine(const char* mode) {
    return QStringLiteral("yarnspin-test-") + QString::fromLatin1(mode);
}

// Limits short enough for a failing engine to be given up well within the five seconds a QTRY
// macro waits by default, yet ample for the "speak" engine, which begins after about 10 ms and
// ends 40 ms later.
EngineSpeaker::Options Quick(const char* mode) {
    EngineSpeaker::Options options;
    options.engines = {Engine(mode)};
    options.startWithin = 500ms;
    options.finishWithin = 500ms;
    options.finishPerChar = 0ms;
    options.pause = 20ms;
    return options;
}

// The part index is the first argument of each signal. Order and duplicates are kept, so a part
// reported twice shows up in a comparison.
QList<int> Indexes(const QSignalSpy& spy) {
    QList<int> indexes;
    for (const QList<QVariant>& signal : spy)
        indexes.append(signal.at(0).toInt());
    return indexes;
}

}  // namespace

void TestEngineSpeaker::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // The engine looks this variable up at every note, not once when it is made, so the change
    // takes effect for the next line written.
    qputenv("YARNSPIN_TEST_ENGINE_LOG", dir_->filePath(QStringLiteral("engine.log")).toLocal8Bit());
}

QStringList TestEngineSpeaker::Log() const {
    QFile log(dir_->filePath(QStringLiteral("engine.log")));
    // The file exists only once an engine has noted something, so a missing one counts as an empty
    // log and not as a failure.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
    // Each note ends in a line break, so "create\n" splits into "create" and an empty string,
    // which would upset the comparisons.
    lines.removeAll(QString());
    return lines;
}

void TestEngineSpeaker::nothingIsLoaded_untilTheFirstRead() {
    EngineSpeaker speaker(Quick("speak"));
    // Gives an engine made too early, behind the constructor, time to betray itself in the log.
    QTest::qWait(50);
    QCOMPARE(Log(), QStringList());
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);

    speaker.Stop();
    speaker.Read({QStringLiteral(" "), QString()}, QStringLiteral("en"));  // nothing to say
    QTest::qWait(50);
    QCOMPARE(Log(), QStringList());
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);

    speaker.Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    // This waits for the end of the reading and cannot pass too soon, since Read() has set the
    // state to Reading before it returns.
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Log(), (QStringList{QStringLiteral("create"), QStringLiteral("say Ann: Hello.")}));
}

void TestEngineSpeaker::parts_readInOrder_eachToItsEnd() {
    EngineSpeaker speaker(Quick("speak"));
    QSignalSpy read(&speaker, &Speaker::PartRead);
    QStringList reports;  // each part's start and end, in the order they came
    // Both signals go into one list, because two separate spies would look right even if part 1
    // began before part 0 had ended.
    connect(&speaker, &Speaker::PartStarted, this,
            [&](int index) { reports.append(QStringLiteral("start %1").arg(index)); });
    connect(&speaker, &Speaker::PartRead, this,
            [&](int index) { reports.append(QStringLiteral("end %1").arg(index)); });
    // Parts are numbered after the empty text is dropped: these four texts give parts 0, 1 and 2,
    // and "One." is part 1.
    const QStringList parts{QStringLiteral("The Title"), QString(), QStringLiteral("One."),
                            QStringLiteral("Two.")};

    speaker.Read(parts, QStringLiteral("en"));
    QCOMPARE(speaker.CurrentState(), Speaker::State::Reading);  // at once, reading goes on behind
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Indexes(read), (QList<int>{0, 1, 2}));  // the empty part is left out
    QCOMPARE(reports, (QStringList{QStringLiteral("start 0"), QStringLiteral("end 0"),
                                   QStringLiteral("start 1"), QStringLiteral("end 1"),
                                   QStringLiteral("start 2"), QStringLiteral("end 2")}));
    // There is no "stop" among the lines: between parts and at the end the speaker lets the engine
    // finish by itself.
    QCOMPARE(Log(),
             (QStringList{QStringLiteral("create"), QStringLiteral("say Ann: The Title"),
                          QStringLiteral("say Ann: One."), QStringLiteral("say Ann: Two.")}));
    QCOMPARE(speaker.Engine(), Engine("speak"));
    QCOMPARE(speaker.Voice(), QStringLiteral("Ann"));

    // Again, on the same engine.
    speaker.Read({QStringLiteral("Again.")}, QStringLiteral("en"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Log().last(), QStringLiteral("say Ann: Again."));
    // The log covers both readings, so a single "create" shows that the engine was kept.
    QCOMPARE(Log().count(QStringLiteral("create")), 1);
}

void TestEngineSpeaker::stop_endsTheReadingAtOnce_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("partsRead");

    // The number also picks the moment to stop: with 0 the test waits for the engine to speak,
    // otherwise for the first part to have been read.
    QTest::newRow("while the engine speaks") << QStringLiteral("endless") << 0;
    QTest::newRow("in the pause after a part") << QStringLiteral("speak") << 1;
}

void TestEngineSpeaker::stop_endsTheReadingAtOnce() {
    QFETCH(QString, mode);
    QFETCH(int, partsRead);

    EngineSpeaker::Options options = Quick(mode.toLatin1().constData());
    // Long enough for Stop() to fall inside the pause although the test only polls for the end of
    // the part.
    options.pause = 300ms;
    // The "endless" engine never finishes. With the 500 ms of Quick() the speaker could give up on
    // it during the test and become Unavailable instead of Ready.
    options.finishWithin = 10s;
    EngineSpeaker speaker(options);
    QSignalSpy read(&speaker, &Speaker::PartRead);
    QSignalSpy started(&speaker, &Speaker::PartStarted);
    speaker.Read({QStringLiteral("One."), QStringLiteral("Two.")}, QStringLiteral("en"));
    if (partsRead == 0)
        QTRY_VERIFY(speaker.EngineSpeaking());
    else
        QTRY_COMPARE(read.size(), 1);

    speaker.Stop();
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);
    // The state changes within Stop(), but the engine may fall silent a little later, so this is
    // polled.
    QTRY_VERIFY(!speaker.EngineSpeaking());
    QTest::qWait(400);  // past the pause
    QCOMPARE(read.size(), partsRead);
    QCOMPARE(started.size(), 1);  // the first part only
    QVERIFY(!Log().contains(QStringLiteral("say Ann: Two.")));
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);
}

void TestEngineSpeaker::voice_followsTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("desktop");

    // The tests run in the C locale, which names no country.
    QTest::newRow("English: the usual country's")
        << QStringLiteral("en") << QStringLiteral("Ann") << QStringLiteral("C");
    QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("Didier")
                            << QStringLiteral("C");
    QTest::newRow("Spanish") << QStringLiteral("es") << QStringLiteral("Elena")
                             << QStringLiteral("C");
    // The test reads Spanish first, so a speaker that merely kept its last voice would answer
    // Elena here, not Ann.
    QTest::newRow("German: none, the default")
        << QStringLiteral("de") << QStringLiteral("Ann") << QStringLiteral("C");
    QTest::newRow("none given: the default")
        << QString() << QStringLiteral("Ann") << QStringLiteral("C");
    // English by name: this engine has a British voice of that name, second in its
    // country, and no American one, so America's first voice it is.
    QTest::newRow("English in Britain: by name")
        << QStringLiteral("en") << QStringLiteral("English (Great Britain)")
        << QStringLiteral("en_GB");
    QTest::newRow("English in Australia: by name, from another country")
        << QStringLiteral("en") << QStringLiteral("English (Great Britain)")
        << QStringLiteral("en_AU");
    QTest::newRow("English in America: no such name")
        << QStringLiteral("en") << QStringLiteral("Ann") << QStringLiteral("en_US");
    // The desktop's country counts only when the desktop's language is the one being read.
    QTest::newRow("French in Britain")
        << QStringLiteral("fr") << QStringLiteral("Didier") << QStringLiteral("en_GB");
}

void TestEngineSpeaker::voice_followsTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, voice);
    QFETCH(QString, desktop);

    EngineSpeaker::Options options = Quick("speak");
    options.desktop = QLocale(desktop);
    EngineSpeaker speaker(options);
    // From another language first, so that the voice must change.
    speaker.Read({QStringLiteral("Hola.")}, QStringLiteral("es"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    speaker.Read({QStringLiteral("Words.")}, language);
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Log().last(), QStringLiteral("say %1: Words.").arg(voice));
    QCOMPARE(speaker.Voice(), voice);
}

void TestEngineSpeaker::engineThatCannotStart_givesWayToTheNext() {
    EngineSpeaker::Options options = Quick("speak");
    options.engines = {QStringLiteral("no-such-engine"), Engine("broken"), Engine("speak")};
    EngineSpeaker speaker(options);
    speaker.Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(speaker.Engine(), Engine("speak"));
    // The unknown engine is never made and leaves no line. The broken one notes "create" before
    // its error is seen, and the third notes "create" and the text, so the text was given to one
    // engine only.
    QCOMPARE(Log(), (QStringList{QStringLiteral("create"), QStringLiteral("create"),
                                 QStringLiteral("say Ann: Hello.")}));
}

void TestEngineSpeaker::engineThatCannotRead_makesItUnavailable_data() {
    QTest::addColumn<QStringList>("engines");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not installed")
        << QStringList{QStringLiteral("no-such-engine")}
        << QStringLiteral("The speech engine could not start (no-such-engine: not installed).");
    QTest::newRow("fails to start")
        << QStringList{Engine("broken")}
        << QStringLiteral(
               "The speech engine could not start (yarnspin-test-broken: no sound card here).");
    QTest::newRow("reports an error")
        << QStringList{Engine("error")}
        << QStringLiteral("The speech engine reported an error: synthesis failed");
    QTest::newRow("never starts speaking")
        << QStringList{Engine("silent")}
        << QStringLiteral("The speech engine did not start speaking.");
    // This engine does start, so the first limit is met, and it is finishWithin that runs out.
    QTest::newRow("never ends") << QStringList{Engine("endless")}
                                << QStringLiteral("The speech engine stopped answering.");
}

void TestEngineSpeaker::engineThatCannotRead_makesItUnavailable() {
    QFETCH(QStringList, engines);
    QFETCH(QString, reason);

    EngineSpeaker::Options options = Quick("speak");
    options.engines = engines;
    EngineSpeaker speaker(options);
    QSignalSpy read(&speaker, &Speaker::PartRead);
    speaker.Read({QStringLiteral("One."), QStringLiteral("Two.")}, QStringLiteral("en"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Unavailable);
    QCOMPARE(speaker.Reason(), reason);
    // Holds for the "never ends" row too: a part that was started but not finished does not count
    // as read.
    QVERIFY(read.isEmpty());

    // For good: no more reading is tried.
    const qsizetype logged = Log().size();
    speaker.Read({QStringLiteral("Three.")}, QStringLiteral("en"));
    // Compared without waiting, so even a brief return to Reading would fail the test.
    QCOMPARE(speaker.CurrentState(), Speaker::State::Unavailable);
    QTest::qWait(100);
    QCOMPARE(Log().size(), logged);
    QCOMPARE(speaker.Reason(), reason);
}

void TestEngineSpeaker::hangingEngine_neverHoldsUpTheEventLoop() {
    // Held by pointer so that the test can destroy the speaker while the clock runs.
    auto speaker = std::make_unique<EngineSpeaker>(Quick("hang"));
    QElapsedTimer clock;
    clock.start();
    speaker->Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    // The engine takes half a minute to be made; the speaker gives up long before.
    QTRY_COMPARE_WITH_TIMEOUT(speaker->CurrentState(), Speaker::State::Unavailable, 5000);
    QCOMPARE(speaker->Reason(), QStringLiteral("The speech engine did not start speaking."));
    // The engine notes "create" only after its sleep, so an empty log shows that it was still
    // being made when the speaker gave up.
    QCOMPARE(Log(), QStringList());

    // Nor does its end wait for the engine.
    speaker.reset();
    // Waiting for the engine would take the full 30 seconds of its sleep, so ten seconds tells the
    // two cases apart even on a slow machine.
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestEngineSpeaker)
#include "tst_enginespeaker.moc"
