#pragma once

#include <chrono>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/speaker.h"

class QThread;
class SpeechWorker;

// A Speaker on Qt's text-to-speech engines, with whichever is installed.
//
// Nothing is loaded before the first Read. The engine is then made and driven
// in a thread of its own and the window never waits for it: a speech service
// without sound output can take many seconds to answer, or never answer.
// An engine that cannot be made, reports an error, has not started speaking
// within startWithin or does not finish a part makes the speaker Unavailable.
//
// A language gets a voice of the desktop's country, else of its most usual one.
// English is chosen by the voice's name, as engines may file several accents
// under one country: "English (Great Britain)" for desktops in Britain, Ireland,
// Australia and New Zealand, "English (America)" for all others; an engine with
// no voice of that name keeps the first voice of the country.
class EngineSpeaker final : public Speaker {
public:
    struct Options {
        // Tried in turn until one starts; empty: the one Qt prefers, then the others installed.
        QStringList engines;
        std::chrono::milliseconds startWithin{5000};
        // A part has finishWithin, and finishPerChar for each of its characters, to end.
        std::chrono::milliseconds finishWithin{10000};
        std::chrono::milliseconds finishPerChar{150};
        std::chrono::milliseconds pause{600};  // between parts
        // Whose country's voice of a language to prefer.
        QLocale desktop = QLocale::system();
    };

    EngineSpeaker();
    explicit EngineSpeaker(Options options);
    ~EngineSpeaker() override;

    void Read(const QStringList& parts, const QString& language) override;
    void Stop() override;

    // The engine and voice last chosen, once known ("speechd", "English (Great Britain)").
    QString Engine() const { return engine_; }
    QString Voice() const { return voice_; }
    // Whether the engine itself, as it last reported, is speaking.
    bool EngineSpeaking() const { return engineSpeaking_; }

private:
    void StartThread();
    void Halt();
    void SayNext();
    void Started(quint64 id);
    void Finished(quint64 id);
    void Fail(const QString& reason, bool hung);

    Options options_;
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
    // Every part handed to the engine gets a new id, so reports about a part
    // stopped or replaced since are told apart; 0: none is being read.
    quint64 lastId_ = 0;
    quint64 current_ = 0;
    QStringList parts_;
    QString language_;
    qsizetype next_ = 0;
    bool hung_ = false;  // the engine stopped answering: closing it may hang too
    QTimer startTimer_;
    QTimer finishTimer_;
    QTimer pauseTimer_;
    QString engine_;
    QString voice_;
    bool engineSpeaking_ = false;
};
