#include "platform/enginespeaker.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QSet>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace {

// How long the window's end waits for the engine to close.
constexpr std::chrono::milliseconds kCloseWait{1000};

QString NoEngine() {
    return QCoreApplication::translate(
        "EngineSpeaker", "Reading aloud needs a speech engine, and none is installed.");
}

QString CouldNotStart(const QStringList& errors) {
    //: Between the troubles of the engines tried, in "The speech engine could not start (%1)."
    const QString separator = QCoreApplication::translate("EngineSpeaker", "; ");
    return QCoreApplication::translate("EngineSpeaker", "The speech engine could not start (%1).")
        .arg(errors.join(separator));
}

QString ReportedError(const QString& error) {
    if (error.isEmpty())
        return QCoreApplication::translate("EngineSpeaker", "The speech engine reported an error.");
    return QCoreApplication::translate("EngineSpeaker", "The speech engine reported an error: %1")
        .arg(error);
}

QString DidNotStart() {
    return QCoreApplication::translate("EngineSpeaker",
                                       "The speech engine did not start speaking.");
}

QString StoppedAnswering() {
    return QCoreApplication::translate("EngineSpeaker", "The speech engine stopped answering.");
}

// Why a new engine cannot be used, or an empty string. Not by its errorReason:
// one engine leaves that at Initialization also when it has started well.
QString Trouble(const QTextToSpeech& tts) {
    if (tts.state() == QTextToSpeech::Error || !tts.errorString().isEmpty())
        return tts.errorString().isEmpty()
                   ? QCoreApplication::translate("EngineSpeaker", "it reports an error")
                   : tts.errorString();
    if (tts.availableLocales().isEmpty())
        return QCoreApplication::translate("EngineSpeaker", "it has no voices");
    return {};
}

// The English voice a desktop's children are likeliest to know.
QString EnglishVoiceName(const QLocale& desktop) {
    static const QList<QLocale::Territory> british = {QLocale::UnitedKingdom, QLocale::Ireland,
                                                      QLocale::Australia, QLocale::NewZealand};
    return desktop.language() == QLocale::English && british.contains(desktop.territory())
               ? QStringLiteral("English (Great Britain)")
               : QStringLiteral("English (America)");
}

}  // namespace

// Owns the engine, in the speech thread. Every call and report crosses
// between the threads as a queued call or signal.
class SpeechWorker : public QObject {
    Q_OBJECT

public:
    SpeechWorker(QStringList engines, QLocale desktop)
        : engines_(std::move(engines)), desktop_(std::move(desktop)) {}

    void Say(quint64 id, const QString& text, const QString& language) {
        // The attempt that failed has already emitted Failed, so later calls can return silently.
        if (!MakeEngine())
            return;
        // The voice is set before id_, so state changes it causes are not taken for the start of
        // this part.
        UseLanguage(language);
        id_ = id;
        begun_ = false;
        tts_->say(text);
    }

    void Stop() {
        // Cleared before the engine is stopped, so the Ready that follows is not reported as a
        // finished part.
        id_ = 0;
        begun_ = false;
        if (tts_)
            tts_->stop();
    }

    // The last call. An engine that stopped answering is left as it is: its
    // close could hang as well, and the process's end closes its connection.
    void Shutdown(bool leaveEngine) {
        if (tts_ && !leaveEngine) {
            tts_->stop();
            // Deleted here because the engine belongs to this thread, where MakeEngine created it.
            delete tts_;
        }
        tts_ = nullptr;
        // Ends the thread's event loop, which lets the wait in ~EngineSpeaker return.
        thread()->quit();
    }

Q_SIGNALS:
    void Started(quint64 id);
    void Finished(quint64 id);
    void Failed(const QString& reason);
    void Chosen(const QString& engine, const QString& voice);
    void Speaking(bool speaking);

private:
    bool MakeEngine() {
        if (tts_)
            return true;
        if (failed_)
            return false;
        const QStringList installed = QTextToSpeech::availableEngines();
        QStringList names = engines_;
        if (names.isEmpty()) {
            if (installed.isEmpty()) {
                failed_ = true;
                Q_EMIT Failed(NoEngine());
                return false;
            }
            names = installed;
            names.prepend(QString());  // Qt's preferred engine first
        }
        QSet<QString> tried;
        QStringList errors;
        for (const QString& name : names) {
            if (tried.contains(name))
                continue;
            tried.insert(name);
            if (!name.isEmpty() && !installed.contains(name)) {
                errors.append(
                    QCoreApplication::translate("EngineSpeaker", "%1: not installed").arg(name));
                continue;
            }
            auto* tts = name.isEmpty() ? new QTextToSpeech() : new QTextToSpeech(name);
            tried.insert(tts->engine());
            const QString trouble = Trouble(*tts);
            if (trouble.isEmpty()) {
                tts_ = tts;
                break;
            }
            //: An engine's name, and why it cannot be used
            errors.append(
                QCoreApplication::translate("EngineSpeaker", "%1: %2").arg(tts->engine(), trouble));
            // Not deleted: closing an engine that failed to start can hang as its start did.
        }
        if (!tts_) {
            failed_ = true;
            Q_EMIT Failed(CouldNotStart(errors));
            return false;
        }
        defaultVoice_ = tts_->voice();
        connect(tts_, &QTextToSpeech::stateChanged, this, &SpeechWorker::EngineState);
        return true;
    }

    // A voice of the language: the desktop's country for it, else its most
    // usual one, else any; English by name first. The engine's default voice
    // when it has none.
    void UseLanguage(const QString& code) {
        if (code == language_)
            return;
        language_ = code;
        const QLocale::Language language = QLocale::codeToLanguage(code);
        QList<QLocale> matches;
        for (const QLocale& locale : tts_->availableLocales()) {
            if (locale.language() == language)
                matches.append(locale);
        }
        choosing_ = true;  // an engine may report a voice it cannot take as an error
        bool chosen = false;
        if (language != QLocale::AnyLanguage && !matches.isEmpty()) {
            std::sort(matches.begin(), matches.end(),
                      [](const QLocale& a, const QLocale& b) { return a.name() < b.name(); });
            const auto named = [&](const QString& name) {
                return std::find_if(matches.cbegin(), matches.cend(),
                                    [&](const QLocale& l) { return l.name() == name; });
            };
            auto best = named(desktop_.name());
            if (best == matches.cend())
                best = named(QLocale(language).name());
            if (best != matches.cend())
                matches.move(best - matches.cbegin(), 0);
            tts_->setLocale(matches.first());
            if (language == QLocale::English)
                UseVoiceNamed(EnglishVoiceName(desktop_), matches);
            chosen = tts_->voice().locale().language() == language;
        }
        if (!chosen && tts_->voice() != defaultVoice_)
            tts_->setVoice(defaultVoice_);
        choosing_ = false;
        Q_EMIT Chosen(tts_->engine(), tts_->voice().name());
    }

    // The voice of that name in the first of the locales that has one; else the
    // first voice of the first locale.
    void UseVoiceNamed(const QString& name, const QList<QLocale>& locales) {
        for (const QLocale& locale : locales) {
            if (tts_->locale() != locale)
                tts_->setLocale(locale);
            const QList<QVoice> voices = tts_->availableVoices();
            const auto voice = std::find_if(voices.cbegin(), voices.cend(),
                                            [&](const QVoice& v) { return v.name() == name; });
            if (voice != voices.cend()) {
                if (tts_->voice() != *voice)
                    tts_->setVoice(*voice);
                return;
            }
        }
        if (tts_->locale() != locales.first())
            tts_->setLocale(locales.first());
    }

    void EngineState(QTextToSpeech::State state) {
        // Sent even while a voice is being chosen, since it tells what the engine does and not how
        // a part is going.
        Q_EMIT Speaking(state == QTextToSpeech::Speaking);
        if (choosing_)
            return;
        switch (state) {
            case QTextToSpeech::Speaking:
                // begun_ makes Started go out once per part, even if the engine enters Speaking
                // again.
                if (id_ != 0 && !begun_) {
                    begun_ = true;
                    Q_EMIT Started(id_);
                }
                break;
            case QTextToSpeech::Ready:
                // Only after its start: a report of the part stopped before can come late.
                if (id_ != 0 && begun_) {
                    const quint64 id = id_;
                    id_ = 0;
                    begun_ = false;
                    Q_EMIT Finished(id);
                }
                break;
            case QTextToSpeech::Error:
                Q_EMIT Failed(ReportedError(tts_->errorString()));
                break;
            case QTextToSpeech::Paused:
                break;
        }
    }

    QStringList engines_;
    QLocale desktop_;
    QTextToSpeech* tts_ = nullptr;
    bool failed_ = false;
    QVoice defaultVoice_;
    QString language_;
    bool choosing_ = false;
    quint64 id_ = 0;
    bool begun_ = false;
};

EngineSpeaker::EngineSpeaker() : EngineSpeaker(Options()) {}

EngineSpeaker::EngineSpeaker(Options options) : options_(std::move(options)) {
    for (QTimer* timer : {&startTimer_, &finishTimer_, &pauseTimer_})
        timer->setSingleShot(true);
    // A timeout counts as hung: the engine gets no further calls, and the destructor leaves it
    // open.
    connect(&startTimer_, &QTimer::timeout, this, [this] { Fail(DidNotStart(), true); });
    connect(&finishTimer_, &QTimer::timeout, this, [this] { Fail(StoppedAnswering(), true); });
    connect(&pauseTimer_, &QTimer::timeout, this, &EngineSpeaker::SayNext);
}

EngineSpeaker::~EngineSpeaker() {
    if (!thread_)
        return;
    // Keeps the worker's signals from reaching an object that is being destroyed.
    QObject::disconnect(worker_, nullptr, this, nullptr);
    // Queued behind calls already posted, so Shutdown runs last. The lambda copies what it needs,
    // as this object may be gone when it runs.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, leave = hung_] { worker->Shutdown(leave); },
        Qt::QueuedConnection);
    // Once the thread has finished, nothing else uses the worker, so it can be deleted from this
    // thread.
    if (thread_->wait(QDeadlineTimer(kCloseWait))) {
        delete worker_;
        delete thread_;
    }
    // Otherwise the thread is stuck inside the engine: both are left to the
    // process's end, as destroying a running thread would abort.
}

void EngineSpeaker::StartThread() {
    if (thread_)
        return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    worker_ = new SpeechWorker(options_.engines, options_.desktop);
    worker_->moveToThread(thread_);
    connect(worker_, &SpeechWorker::Started, this, &EngineSpeaker::Started);
    connect(worker_, &SpeechWorker::Finished, this, &EngineSpeaker::Finished);
    connect(worker_, &SpeechWorker::Failed, this,
            [this](const QString& reason) { Fail(reason, false); });
    connect(worker_, &SpeechWorker::Chosen, this,
            [this](const QString& engine, const QString& voice) {
                engine_ = engine;
                voice_ = voice;
            });
    connect(worker_, &SpeechWorker::Speaking, this,
            [this](bool speaking) { engineSpeaking_ = speaking; });
    thread_->start();
}

void EngineSpeaker::Read(const QStringList& parts, const QString& language) {
    if (CurrentState() == State::Unavailable)
        return;
    // The Stop this may post comes before the new Say in the worker's queue, so it cannot cut off
    // the new reading.
    Halt();
    parts_.clear();
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            parts_.append(part);
    }
    // With nothing but blank parts, the thread and engine are not started.
    if (parts_.isEmpty()) {
        SetState(State::Ready);
        return;
    }
    StartThread();
    language_ = language;
    next_ = 0;
    SetState(State::Reading);
    SayNext();
}

void EngineSpeaker::Stop() {
    if (CurrentState() != State::Reading)
        return;
    Halt();
    SetState(State::Ready);
}

void EngineSpeaker::Halt() {
    // Between parts current_ is 0 and the pause timer runs, so both must be looked at before they
    // are reset.
    const bool reading = current_ != 0 || pauseTimer_.isActive();
    current_ = 0;
    startTimer_.stop();
    finishTimer_.stop();
    pauseTimer_.stop();
    if (reading && worker_)
        QMetaObject::invokeMethod(worker_, &SpeechWorker::Stop, Qt::QueuedConnection);
}

void EngineSpeaker::SayNext() {
    if (next_ >= parts_.size()) {
        SetState(State::Ready);
        return;
    }
    // Ids start at 1 and are not reused, so a late report about part 3 cannot match part 4, nor
    // the 0 that means none.
    current_ = ++lastId_;
    // Runs from the posting of the call, so for the first part it also covers making the engine.
    startTimer_.start(options_.startWithin);
    // Text and language are copied into the call, because Read may replace them before the worker
    // gets to it.
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, id = current_, text = parts_[next_], language = language_] {
            worker->Say(id, text, language);
        },
        Qt::QueuedConnection);
    // From here on next_ is one past the part being read, which is why Started and Finished use
    // next_ - 1.
    ++next_;
}

void EngineSpeaker::Started(quint64 id) {
    if (id != current_)
        return;
    startTimer_.stop();
    finishTimer_.start(options_.finishWithin + options_.finishPerChar * parts_[next_ - 1].size());
    // Last: whoever hears it may start another reading.
    Q_EMIT PartStarted(int(next_ - 1));
}

void EngineSpeaker::Finished(quint64 id) {
    if (id != current_)
        return;
    current_ = 0;
    startTimer_.stop();
    finishTimer_.stop();
    Q_EMIT PartRead(int(next_ - 1));
    if (next_ < parts_.size())
        pauseTimer_.start(options_.pause);
    else
        SetState(State::Ready);
}

void EngineSpeaker::Fail(const QString& reason, bool hung) {
    if (CurrentState() == State::Unavailable)
        return;  // the first reason is the one to tell
    hung_ = hung;
    const bool reading = current_ != 0 || pauseTimer_.isActive();
    current_ = 0;
    startTimer_.stop();
    finishTimer_.stop();
    pauseTimer_.stop();
    // Stop is not posted to a hung engine. After a reported error it is, to silence a part that
    // may still be playing.
    if (reading && !hung_ && worker_)
        QMetaObject::invokeMethod(worker_, &SpeechWorker::Stop, Qt::QueuedConnection);
    SetState(State::Unavailable, reason);
}

#include "enginespeaker.moc"
