// The engine speaker on speech engines of the tests' own (testengine.cpp),
// each of which behaves in one way, well or badly, and on a speech-dispatcher
// of the tests' own (fakedispatcher.cpp).

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/application.h"
#include "platform/enginespeaker.h"
#include "platform/speechpieces.h"
#include "tests/speech/fakedispatcher.h"

using namespace std::chrono_literals;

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
    void hangingEngine_neverHoldsUpTheEventLoop();

    void pieceEnd_atASentenceEndElseAWordEnd_data();
    void pieceEnd_atASentenceEndElseAWordEnd();
    void textPieces_sayTheWholeTextInPiecesThatFit();
    void longPart_saidInPiecesBackToBack_reportedAsOnePart();
    void longPart_eachPieceHasItsOwnTimeToFinish();

    void dispatcher_readsInPieces_voiceByLocaleAndEnglishByName();
    void dispatcher_givenUp_cancelsWhatItWasGiven_data();
    void dispatcher_givenUp_cancelsWhatItWasGiven();
    void dispatcher_speakerEnd_cancelsAndWaitsNoLongerThanASecond();
    void dispatcher_gone_readingEndsWithinTwoSeconds_nextReadStartsAnew();

private:
    QStringList Log() const;
    QString Socket() const;

    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

QString Engine(const char* mode) {
    return QStringLiteral("yarnspin-test-") + QString::fromLatin1(mode);
}

EngineSpeaker::Options Quick(const char* mode) {
    EngineSpeaker::Options options;
    options.engines = {Engine(mode)};
    options.startWithin = 500ms;
    options.finishWithin = 500ms;
    options.finishPerChar = 0ms;
    options.pause = 20ms;
    return options;
}

QList<int> Indexes(const QSignalSpy& spy) {
    QList<int> indexes;
    for (const QList<QVariant>& signal : spy)
        indexes.append(signal.at(0).toInt());
    return indexes;
}

// Sentences of about 40 characters, numbered, to about size characters.
QString Sentences(int size) {
    QString text;
    for (int i = 1; text.size() < size; ++i)
        text += QStringLiteral("This is sentence number %1 of the text. ").arg(i, 4);
    return text.trimmed();
}

// The speaker's start and end reports, in the order they came.
QStringList* Reports(Speaker& speaker, QObject* context) {
    auto* reports = new QStringList;
    QObject::connect(&speaker, &Speaker::PartStarted, context, [reports](int index) {
        reports->append(QStringLiteral("start %1").arg(index));
    });
    QObject::connect(&speaker, &Speaker::PartRead, context, [reports](int index) {
        reports->append(QStringLiteral("end %1").arg(index));
    });
    QObject::connect(&speaker, &QObject::destroyed, context, [reports] { delete reports; });
    return reports;
}

// The texts the fake daemon was given, in order.
QStringList Said(const FakeDispatcher& daemon) {
    QStringList said;
    for (const std::string& line : daemon.Lines()) {
        const QString text = QString::fromStdString(line);
        if (text.section(u' ', 1, 1) == u"say")
            said.append(text.section(u' ', 2));
    }
    return said;
}

bool HasLine(const FakeDispatcher& daemon, const QString& command) {
    for (const std::string& line : daemon.Lines()) {
        if (QString::fromStdString(line).section(u' ', 1) == command)
            return true;
    }
    return false;
}

EngineSpeaker::Options Dispatcher() {
    EngineSpeaker::Options options;
    options.engines = {QStringLiteral("speechd")};
    options.startWithin = 500ms;
    options.finishWithin = 2s;
    options.finishPerChar = 0ms;
    options.pause = 20ms;
    options.desktop = QLocale(QStringLiteral("en_GB"));
    return options;
}

}  // namespace

void TestEngineSpeaker::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("YARNSPIN_TEST_ENGINE_LOG", dir_->filePath(QStringLiteral("engine.log")).toLocal8Bit());
    // libspeechd finds the tests' daemon there, and starts no real one when none answers.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + Socket().toLocal8Bit());
    qputenv("SPEECHD_CMD", "/bin/false");
}

QString TestEngineSpeaker::Socket() const {
    return dir_->filePath(QStringLiteral("speechd.sock"));
}

QStringList TestEngineSpeaker::Log() const {
    QFile log(dir_->filePath(QStringLiteral("engine.log")));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

void TestEngineSpeaker::nothingIsLoaded_untilTheFirstRead() {
    EngineSpeaker speaker(Quick("speak"));
    QTest::qWait(50);
    QCOMPARE(Log(), QStringList());
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);

    speaker.Stop();
    speaker.Read({QStringLiteral(" "), QString()}, QStringLiteral("en"));  // nothing to say
    QTest::qWait(50);
    QCOMPARE(Log(), QStringList());
    QCOMPARE(speaker.CurrentState(), Speaker::State::Ready);

    speaker.Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Log(), (QStringList{QStringLiteral("create"), QStringLiteral("say Ann: Hello.")}));
}

void TestEngineSpeaker::parts_readInOrder_eachToItsEnd() {
    EngineSpeaker speaker(Quick("speak"));
    QSignalSpy read(&speaker, &Speaker::PartRead);
    QStringList reports;  // each part's start and end, in the order they came
    connect(&speaker, &Speaker::PartStarted, this,
            [&](int index) { reports.append(QStringLiteral("start %1").arg(index)); });
    connect(&speaker, &Speaker::PartRead, this,
            [&](int index) { reports.append(QStringLiteral("end %1").arg(index)); });
    const QStringList parts{QStringLiteral("The Title"), QString(), QStringLiteral("One."),
                            QStringLiteral("Two.")};

    speaker.Read(parts, QStringLiteral("en"));
    QCOMPARE(speaker.CurrentState(), Speaker::State::Reading);  // at once, reading goes on behind
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Indexes(read), (QList<int>{0, 1, 2}));  // the empty part is left out
    QCOMPARE(reports, (QStringList{QStringLiteral("start 0"), QStringLiteral("end 0"),
                                   QStringLiteral("start 1"), QStringLiteral("end 1"),
                                   QStringLiteral("start 2"), QStringLiteral("end 2")}));
    QCOMPARE(Log(),
             (QStringList{QStringLiteral("create"), QStringLiteral("say Ann: The Title"),
                          QStringLiteral("say Ann: One."), QStringLiteral("say Ann: Two.")}));
    QCOMPARE(speaker.Engine(), Engine("speak"));
    QCOMPARE(speaker.Voice(), QStringLiteral("Ann"));

    // Again, on the same engine.
    speaker.Read({QStringLiteral("Again.")}, QStringLiteral("en"));
    QTRY_COMPARE(speaker.CurrentState(), Speaker::State::Ready);
    QCOMPARE(Log().last(), QStringLiteral("say Ann: Again."));
    QCOMPARE(Log().count(QStringLiteral("create")), 1);
}

void TestEngineSpeaker::stop_endsTheReadingAtOnce_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("partsRead");

    QTest::newRow("while the engine speaks") << QStringLiteral("endless") << 0;
    QTest::newRow("in the pause after a part") << QStringLiteral("speak") << 1;
}

void TestEngineSpeaker::stop_endsTheReadingAtOnce() {
    QFETCH(QString, mode);
    QFETCH(int, partsRead);

    EngineSpeaker::Options options = Quick(mode.toLatin1().constData());
    options.pause = 300ms;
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
    QVERIFY(read.isEmpty());

    // For good: no more reading is tried.
    const qsizetype logged = Log().size();
    speaker.Read({QStringLiteral("Three.")}, QStringLiteral("en"));
    QCOMPARE(speaker.CurrentState(), Speaker::State::Unavailable);
    QTest::qWait(100);
    QCOMPARE(Log().size(), logged);
    QCOMPARE(speaker.Reason(), reason);
}

void TestEngineSpeaker::hangingEngine_neverHoldsUpTheEventLoop() {
    auto speaker = std::make_unique<EngineSpeaker>(Quick("hang"));
    QElapsedTimer clock;
    clock.start();
    speaker->Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    // The engine takes half a minute to be made; the speaker gives up long before.
    QTRY_COMPARE_WITH_TIMEOUT(speaker->CurrentState(), Speaker::State::Unavailable, 5000);
    QCOMPARE(speaker->Reason(), QStringLiteral("The speech engine did not start speaking."));
    QCOMPARE(Log(), QStringList());

    // Nor does its end wait for the engine.
    speaker.reset();
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
}

void TestEngineSpeaker::pieceEnd_atASentenceEndElseAWordEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("piece");  // at most 24 characters

    QTest::newRow("short enough") << QStringLiteral("All of it fits.") << 0
                                  << QStringLiteral("All of it fits.");
    QTest::newRow("the last sentence that fits")
        << QStringLiteral("One cat. Two cats sat. Three cats sat down.") << 0
        << QStringLiteral("One cat. Two cats sat. ");
    QTest::newRow("from further on")
        << QStringLiteral("One cat. Two cats sat. Three cats sat down. Four.") << 23
        << QStringLiteral("Three cats sat down. ");
    QTest::newRow("a quote closes the sentence")
        << QStringLiteral("\"Wow!\" said Ann. \"Oh no!\" said Bob at once.") << 0
        << QStringLiteral("\"Wow!\" said Ann. ");
    QTest::newRow("Spanish marks") << QStringLiteral("¿Qué tal? ¡Muy bien! Y tú, ¿qué tal estás?")
                                   << 0 << QStringLiteral("¿Qué tal? ¡Muy bien! ");
    QTest::newRow("French spaces before the marks")
        << QStringLiteral("Tu viens\u00a0? Oui\u00a0! Je viens tout de suite.") << 0
        << QStringLiteral("Tu viens\u00a0? Oui\u00a0! ");
    QTest::newRow("no sentence end: the last word")
        << QStringLiteral("one two three four five six seven eight") << 0
        << QStringLiteral("one two three four five ");
    QTest::newRow("one long word: at the size")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz") << 0
        << QStringLiteral("abcdefghijklmnopqrstuvwx");
    QTest::newRow("not between the halves of a pair")
        << QStringLiteral("abcdefghijklmnopqrstuvw\U0001F600\U0001F600\U0001F600") << 0
        << QStringLiteral("abcdefghijklmnopqrstuvw");
}

void TestEngineSpeaker::pieceEnd_atASentenceEndElseAWordEnd() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, piece);
    const qsizetype end = PieceEnd(text, from, 24);
    QCOMPARE(text.mid(from, end - from), piece);
}

void TestEngineSpeaker::textPieces_sayTheWholeTextInPiecesThatFit() {
    const QString text = Sentences(5000) + QStringLiteral(" X") + QString(1499, u'x') +
                         QStringLiteral("  The end. ");
    TextPieces pieces(text);
    QStringList said;
    while (!pieces.AtEnd())
        said.append(pieces.Next());
    // All of it, spaces aside: a word too long for a piece is cut in two.
    const auto letters = [](QString text) { return text.remove(u' '); };
    QCOMPARE(letters(said.join(QString())), letters(text));
    for (const QString& piece : said) {
        QVERIFY2(!piece.isEmpty() && piece.size() <= kMostPieceChars, qPrintable(piece));
        QCOMPARE(piece, piece.trimmed());
    }
    // The sentences' pieces end with one; the long word is cut where it must be,
    // and its rest goes with what follows.
    QCOMPARE(said.size(), 8);
    for (qsizetype i = 0; i < 6; ++i)
        QVERIFY2(said[i].endsWith(u'.'), qPrintable(said[i].right(20)));
    QCOMPARE(said[6], u'X' + QString(kMostPieceChars - 1, u'x'));
    QCOMPARE(said[7], QString(500, u'x') + QStringLiteral("  The end."));
}

void TestEngineSpeaker::longPart_saidInPiecesBackToBack_reportedAsOnePart() {
    EngineSpeaker::Options options = Quick("speak");
    options.pause = 1500ms;  // between the parts only
    EngineSpeaker speaker(options);
    QStringList* reports = Reports(speaker, this);
    const QString part = Sentences(2600);

    QElapsedTimer clock;
    clock.start();
    speaker.Read({part, QStringLiteral("Two.")}, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 10'000);
    // Three pieces and a part take a moment each, and there is one pause, between the parts.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(*reports, (QStringList{QStringLiteral("start 0"), QStringLiteral("end 0"),
                                    QStringLiteral("start 1"), QStringLiteral("end 1")}));
    QStringList said = Log();
    said.removeAll(QStringLiteral("create"));
    QCOMPARE(said.size(), 4);
    QString joined;
    for (qsizetype i = 0; i < 3; ++i) {
        QVERIFY(said[i].startsWith(QStringLiteral("say Ann: ")));
        const QString piece = said[i].mid(9);
        QVERIFY2(piece.size() <= kMostPieceChars && piece.endsWith(u'.'), qPrintable(piece));
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
    }
    QCOMPARE(joined, part);
    QCOMPARE(said[3], QStringLiteral("say Ann: Two."));
}

void TestEngineSpeaker::longPart_eachPieceHasItsOwnTimeToFinish() {
    // Five thousand characters at a millisecond each, with 100 ms more: a piece has
    // 1.1 s, where the whole part would have 5.1 s.
    EngineSpeaker::Options options = Quick("endless");
    options.finishWithin = 100ms;
    options.finishPerChar = 1ms;
    EngineSpeaker speaker(options);
    QElapsedTimer clock;
    clock.start();
    speaker.Read({Sentences(5000)}, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Unavailable, 10'000);
    QCOMPARE(speaker.Reason(), QStringLiteral("The speech engine stopped answering."));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Log().contains(QStringLiteral("stop")));  // what it was given is stopped
}

void TestEngineSpeaker::dispatcher_readsInPieces_voiceByLocaleAndEnglishByName() {
    FakeDispatcher daemon(Socket().toStdString(), FakeDispatcher::Mode::Speaks);
    EngineSpeaker speaker(Dispatcher());
    QStringList* reports = Reports(speaker, this);
    const QString part = Sentences(1500);

    speaker.Read({QStringLiteral("The Title"), part}, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 10'000);
    QCOMPARE(*reports, (QStringList{QStringLiteral("start 0"), QStringLiteral("end 0"),
                                    QStringLiteral("start 1"), QStringLiteral("end 1")}));
    const QStringList said = Said(daemon);
    QCOMPARE(said.size(), 3);
    QCOMPARE(said[0], QStringLiteral("The Title"));
    QCOMPARE(said[1] + u' ' + said[2], part);
    QVERIFY(HasLine(daemon, QStringLiteral("SET SELF LANGUAGE en-GB")));
    QVERIFY(HasLine(daemon, QStringLiteral("SET SELF SYNTHESIS_VOICE English (Great Britain)")));
    QCOMPARE(speaker.Engine(), QStringLiteral("speechd"));
    QCOMPARE(speaker.Voice(), QStringLiteral("English (Great Britain)"));

    // Another language by its locale alone, on a connection where no name was set.
    speaker.Read({QStringLiteral("Bonjour.")}, QStringLiteral("fr"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 10'000);
    QCOMPARE(Said(daemon).last(), QStringLiteral("Bonjour."));
    QCOMPARE(speaker.Voice(), QStringLiteral("fr-FR"));
    const std::vector<std::string> lines = daemon.Lines();
    const QString client = QString::fromStdString(lines.back()).section(u' ', 0, 0);
    QVERIFY(HasLine(daemon, QStringLiteral("SET SELF LANGUAGE fr-FR")));
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        QVERIFY2(
            !(text.startsWith(client + u' ') && text.contains(QStringLiteral("SYNTHESIS_VOICE"))),
            qPrintable(text));
    }
}

void TestEngineSpeaker::dispatcher_givenUp_cancelsWhatItWasGiven_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("takes it and never begins") << int(FakeDispatcher::Mode::Mute);
    QTest::newRow("never answers") << int(FakeDispatcher::Mode::Stuck);
}

void TestEngineSpeaker::dispatcher_givenUp_cancelsWhatItWasGiven() {
    QFETCH(int, mode);
    FakeDispatcher daemon(Socket().toStdString(), FakeDispatcher::Mode(mode));
    auto speaker = std::make_unique<EngineSpeaker>(Dispatcher());
    speaker->Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker->CurrentState(), Speaker::State::Unavailable, 5000);
    QCOMPARE(speaker->Reason(), QStringLiteral("The speech engine did not start speaking."));
    QCOMPARE(Said(daemon), QStringList{QStringLiteral("Hello.")});
    // Cancelled for that client, from a connection of its own if need be.
    QTRY_VERIFY(daemon.Cancels() >= 1);

    const int left = EngineSpeaker::ThreadsLeft();
    QElapsedTimer clock;
    clock.start();
    speaker.reset();
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    // A thread stuck on a daemon that never answers is left, until that daemon goes.
    QCOMPARE(EngineSpeaker::ThreadsLeft(), left + (mode == int(FakeDispatcher::Mode::Stuck)));
    daemon.Die();
    QTRY_COMPARE(EngineSpeaker::ThreadsLeft(), left);
}

void TestEngineSpeaker::dispatcher_speakerEnd_cancelsAndWaitsNoLongerThanASecond() {
    FakeDispatcher daemon(Socket().toStdString(), FakeDispatcher::Mode::Speaks, 10s);
    auto speaker = std::make_unique<EngineSpeaker>(Dispatcher());
    QSignalSpy started(speaker.get(), &Speaker::PartStarted);
    speaker->Read({QStringLiteral("A long, long sentence.")}, QStringLiteral("en"));
    QTRY_COMPARE(started.size(), 1);
    QCOMPARE(daemon.Cancels(), 0);

    const int left = EngineSpeaker::ThreadsLeft();
    QElapsedTimer clock;
    clock.start();
    speaker.reset();
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY(daemon.Cancels() >= 1);
    QCOMPARE(EngineSpeaker::ThreadsLeft(), left);
}

void TestEngineSpeaker::dispatcher_gone_readingEndsWithinTwoSeconds_nextReadStartsAnew() {
    auto daemon =
        std::make_unique<FakeDispatcher>(Socket().toStdString(), FakeDispatcher::Mode::Speaks, 30s);
    EngineSpeaker::Options options = Dispatcher();
    options.finishWithin = 60s;
    EngineSpeaker speaker(options);
    QSignalSpy started(&speaker, &Speaker::PartStarted);
    speaker.Read({QStringLiteral("A long, long sentence."), QStringLiteral("Never.")},
                 QStringLiteral("en"));
    QTRY_COMPARE(started.size(), 1);

    QElapsedTimer clock;
    clock.start();
    daemon->Die();
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 2000);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    // Another daemon in its place: the next reading reaches it.
    daemon.reset();
    daemon = std::make_unique<FakeDispatcher>(Socket().toStdString(), FakeDispatcher::Mode::Speaks);
    speaker.Read({QStringLiteral("Again.")}, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.CurrentState(), Speaker::State::Ready, 5000);
    QCOMPARE(Said(*daemon), QStringList{QStringLiteral("Again.")});
    QCOMPARE(started.size(), 2);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TestEngineSpeaker test;
    const int failures = QTest::qExec(&test, argc, argv);
    // The hanging engine's thread is still stuck in it: end as the game does.
    return TApplication::End(failures);
}
#include "tst_enginespeaker.moc"
