#include "platform/speechworker.h"

#include <csignal>

#include <QCoreApplication>
#include <QSet>
#include <QTextToSpeech>
#include <QThread>

#include "platform/dispatcherengine.h"
#include "platform/qtspeechengine.h"
#include "platform/speechhandover.h"

namespace {

const QString kDispatcher = QStringLiteral("speechd");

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

// A write to a daemon that has just gone raises SIGPIPE, which would end the
// program: in this thread, and the library's that it starts, it fails instead.
void KeepSigpipeOff() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

SpeechWorker::SpeechWorker(QStringList engines, QLocale desktop,
                           std::shared_ptr<SpeechHandOver> handOver)
    : engines_(std::move(engines)), desktop_(std::move(desktop)), handOver_(std::move(handOver)) {}

SpeechWorker::~SpeechWorker() = default;

void SpeechWorker::Say(quint64 id, const QString& text, const QString& language) {
    if (!handOver_->Wanted(id) || !MakeEngine())
        return;
    // Given up on while the engine started, or during an earlier piece.
    if (!handOver_->Wanted(id))
        return;
    if (!languageSet_ || language != language_) {
        const QString voice = engine_->UseLanguage(language);
        if (!engine_)
            return;  // lost on the way
        languageSet_ = true;
        language_ = language;
        Q_EMIT Chosen(engine_->Name(), voice);
    }
    engine_->Say(id, text);
    // The window may have given up on it while the engine took it.
    if (!handOver_->Wanted(id))
        engine_->Stop();
}

void SpeechWorker::Stop() {
    if (engine_)
        engine_->Stop();
}

void SpeechWorker::Drop() {
    engine_.reset();
    languageSet_ = false;
}

void SpeechWorker::Shutdown(bool leaveEngine) {
    if (leaveEngine && engine_ && engine_->CloseMayHang())
        (void)engine_.release();
    engine_.reset();
    thread()->quit();
}

bool SpeechWorker::MakeEngine() {
    if (engine_)
        return true;
    if (failed_)
        return false;
    KeepSigpipeOff();
    QStringList names = engines_;
    QStringList installed;
    if (names.isEmpty())
        names = {kDispatcher, QString()};  // then Qt's others
    QSet<QString> tried;
    QStringList errors;
    for (qsizetype i = 0; i < names.size() && !engine_; ++i) {
        const QString name = names[i];
        if (tried.contains(name))
            continue;
        tried.insert(name);
        if (name != kDispatcher && installed.isEmpty())
            installed = QTextToSpeech::availableEngines();
        if (name.isEmpty() && engines_.isEmpty()) {
            // Qt's engines, but its speech-dispatcher one: the library above does that faster.
            for (const QString& other : installed) {
                if (other != kDispatcher && !names.contains(other))
                    names.append(other);
            }
            continue;
        }
        QString trouble;
        engine_ = MakeOne(name, installed, &trouble);
        if (!engine_)
            //: An engine's name, and why it cannot be used
            errors.append(
                QCoreApplication::translate("EngineSpeaker", "%1: %2").arg(name, trouble));
    }
    if (!engine_) {
        failed_ = true;
        Q_EMIT Failed(errors.isEmpty() ? NoEngine() : CouldNotStart(errors));
        return false;
    }
    connect(engine_.get(), &SpeechEngine::Began, this, &SpeechWorker::Started);
    connect(engine_.get(), &SpeechEngine::Ended, this, &SpeechWorker::Finished);
    connect(engine_.get(), &SpeechEngine::Speaking, this, &SpeechWorker::Speaking);
    connect(engine_.get(), &SpeechEngine::Failed, this, &SpeechWorker::Failed);
    // After the call in which it went, never inside it.
    connect(
        engine_.get(), &SpeechEngine::Lost, this,
        [this] {
            Drop();
            Q_EMIT Died();
        },
        Qt::QueuedConnection);
    return true;
}

std::unique_ptr<SpeechEngine> SpeechWorker::MakeOne(const QString& name,
                                                    const QStringList& installed,
                                                    QString* trouble) {
    if (name == kDispatcher)
        return DispatcherEngine::Open(desktop_, *handOver_, trouble);
    if (!installed.contains(name)) {
        *trouble = QCoreApplication::translate("EngineSpeaker", "not installed");
        return nullptr;
    }
    return QtSpeechEngine::Make(name, desktop_, trouble);
}
