#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/speaker.h"
#include "platform/speechpieces.h"

class QThread;
class SpeechHandOver;
class SpeechWorker;

// A Speaker on the installed speech engines: speech-dispatcher through its own
// client library, else one of Qt's (Flite).
//
// Nothing is started before the first Read. The engine is then made and driven
// in a thread of its own and the window never waits for it: a speech service
// without sound output can take many seconds to answer, or never answer. A
// part is said in pieces of at most kMostPieceChars, cut at sentence ends,
// back to back; the pause comes between parts. An engine that cannot be made,
// reports an error, has not started speaking a piece within startWithin or
// does not finish it makes the speaker Unavailable, and what it was given is
// cancelled. While it reads, speech-dispatcher's socket is tried every
// checkEvery: when it has gone, so has the reading, and the next Read starts
// another daemon.
//
// A language gets a voice of the desktop's country, else of its most usual
// one. English is chosen by the voice's name, as engines may file several
// accents under one country: "English (Great Britain)" for desktops in Britain,
// Ireland, Australia and New Zealand, "English (America)" for all others; an
// engine with no voice of that name keeps the first voice of the country.
class EngineSpeaker final : public Speaker {
public:
    struct Options {
        // Tried in turn until one starts ("speechd", "flite"); empty: speech-dispatcher,
        // then Qt's others.
        QStringList engines;
        std::chrono::milliseconds startWithin{5000};
        // A piece has finishWithin, and finishPerChar for each of its characters, to end.
        std::chrono::milliseconds finishWithin{10000};
        std::chrono::milliseconds finishPerChar{150};
        std::chrono::milliseconds pause{600};  // between parts
        std::chrono::milliseconds checkEvery{1000};
        // Whose country's voice of a language to prefer.
        QLocale desktop = QLocale::system();
    };

    EngineSpeaker();
    explicit EngineSpeaker(Options options);
    // Cancels what the engine was given, and waits a moment for its thread.
    ~EngineSpeaker() override;

    void ReadParts(std::unique_ptr<SpeechParts> parts, const QString& language) override;
    void Stop() override;

    // The engine and voice last chosen, once known ("speechd", "English (Great Britain)").
    QString Engine() const { return engine_; }
    QString Voice() const { return voice_; }
    // Whether the engine itself, as it last reported, is speaking.
    bool EngineSpeaking() const { return engineSpeaking_; }

    // How many threads of speakers that are gone still run, stuck in their
    // engines: Qt must not be torn down under them.
    static int ThreadsLeft();

private:
    void StartThread();
    bool TakePart();
    void SayPiece();
    void Halt();
    void Started(quint64 id);
    void Finished(quint64 id);
    void Fail(const QString& reason, bool hung);
    void Died();
    void Check();

    Options options_;
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
    std::shared_ptr<SpeechHandOver> handOver_;
    std::unique_ptr<SpeechParts> parts_;
    QString language_;
    std::optional<TextPieces> pieces_;  // of the part being read
    int part_ = -1;                     // its index
    bool heard_ = false;                // its start reported
    qsizetype pieceSize_ = 0;
    // Every piece handed to the engine gets a new id, so reports about one
    // stopped or replaced since are told apart; 0: none is being said.
    quint64 lastId_ = 0;
    quint64 current_ = 0;
    quint64 reading_ = 0;  // counts Reads and Stops, for a report that starts another
    bool hung_ = false;    // the engine stopped answering: closing it may hang too
    QTimer startTimer_;
    QTimer finishTimer_;
    QTimer pauseTimer_;
    QTimer checkTimer_;
    QString engine_;
    QString voice_;
    bool engineSpeaking_ = false;
};
