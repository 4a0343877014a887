#include "platform/enginespeaker.h"

#include <atomic>
#include <mutex>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "platform/dispatcherlink.h"
#include "platform/leavenotrace.h"
#include "platform/speechhandover.h"
#include "platform/speechworker.h"

using namespace std::chrono_literals;

namespace {

// How long the window's end waits for the engine to close.
constexpr std::chrono::milliseconds kCloseWait{1000};

std::atomic<int> threadsLeft{0};

QString DidNotStart() {
    return QCoreApplication::translate("EngineSpeaker",
                                       "The speech engine did not start speaking.");
}

QString StoppedAnswering() {
    return QCoreApplication::translate("EngineSpeaker", "The speech engine stopped answering.");
}

}  // namespace

EngineSpeaker::EngineSpeaker() : EngineSpeaker(Options()) {}

EngineSpeaker::EngineSpeaker(Options options)
    : options_(std::move(options)), handOver_(std::make_shared<SpeechHandOver>()) {
    for (QTimer* timer : {&startTimer_, &finishTimer_, &pauseTimer_})
        timer->setSingleShot(true);
    connect(&startTimer_, &QTimer::timeout, this, [this] { Fail(DidNotStart(), true); });
    connect(&finishTimer_, &QTimer::timeout, this, [this] { Fail(StoppedAnswering(), true); });
    connect(&pauseTimer_, &QTimer::timeout, this, &EngineSpeaker::SayPiece);
    connect(&checkTimer_, &QTimer::timeout, this, &EngineSpeaker::Check);
}

EngineSpeaker::~EngineSpeaker() {
    if (!thread_)
        return;
    QObject::disconnect(worker_, nullptr, this, nullptr);
    handOver_->Want(0);
    handOver_->CancelAtDispatcher();  // at once, even if the speech thread is stuck
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, leave = hung_] { worker->Shutdown(leave); },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kCloseWait))) {
        delete thread_;  // its end took the worker with it
        return;
    }
    // Stuck inside the engine: left to the process's end, as destroying a
    // running thread would abort; should it end before, it deletes itself.
    ++threadsLeft;
    connect(
        thread_, &QThread::finished, thread_, [] { --threadsLeft; }, Qt::DirectConnection);
}

int EngineSpeaker::ThreadsLeft() {
    return threadsLeft.load();
}

void EngineSpeaker::StartThread() {
    if (thread_)
        return;
    // Nothing said to speech-dispatcher outlives the program, however it ends: the
    // speaker's end cancels it too, but exit() and the signals skip that.
    static std::once_flag atEnd;
    std::call_once(atEnd, [] { AtEnd(CancelNotedClients); });
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    worker_ = new SpeechWorker(options_.engines, options_.desktop, handOver_);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    connect(worker_, &SpeechWorker::Started, this, &EngineSpeaker::Started);
    connect(worker_, &SpeechWorker::Finished, this, &EngineSpeaker::Finished);
    connect(worker_, &SpeechWorker::Failed, this,
            [this](const QString& reason) { Fail(reason, false); });
    connect(worker_, &SpeechWorker::Died, this, &EngineSpeaker::Died);
    connect(worker_, &SpeechWorker::Chosen, this,
            [this](const QString& engine, const QString& voice) {
                engine_ = engine;
                voice_ = voice;
            });
    connect(worker_, &SpeechWorker::Speaking, this,
            [this](bool speaking) { engineSpeaking_ = speaking; });
    thread_->start();
}

void EngineSpeaker::ReadParts(std::unique_ptr<SpeechParts> parts, const QString& language) {
    if (CurrentState() == State::Unavailable)
        return;
    Halt();
    const quint64 reading = reading_;
    parts_ = std::move(parts);
    language_ = language;
    part_ = -1;
    if (!TakePart()) {
        SetState(State::Ready);
        return;
    }
    StartThread();
    SetState(State::Reading);
    if (reading == reading_)
        SayPiece();
}

void EngineSpeaker::Stop() {
    if (CurrentState() != State::Reading)
        return;
    Halt();
    SetState(State::Ready);
}

// The next part that is not only spaces.
bool EngineSpeaker::TakePart() {
    while (parts_) {
        std::optional<QString> part = parts_->Next();
        if (!part)
            break;
        if (part->trimmed().isEmpty())
            continue;
        pieces_.emplace(std::move(*part));
        ++part_;
        heard_ = false;
        return true;
    }
    parts_.reset();
    pieces_.reset();
    return false;
}

void EngineSpeaker::SayPiece() {
    const QString piece = pieces_->Next();
    pieceSize_ = piece.size();
    current_ = ++lastId_;
    handOver_->Want(current_);
    startTimer_.start(options_.startWithin);
    if (options_.checkEvery > 0ms && !checkTimer_.isActive())
        checkTimer_.start(options_.checkEvery);
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, id = current_, piece, language = language_] {
            worker->Say(id, piece, language);
        },
        Qt::QueuedConnection);
}

void EngineSpeaker::Halt() {
    ++reading_;
    const bool handedOver = current_ != 0 || pauseTimer_.isActive();
    current_ = 0;
    handOver_->Want(0);
    for (QTimer* timer : {&startTimer_, &finishTimer_, &pauseTimer_, &checkTimer_})
        timer->stop();
    parts_.reset();
    pieces_.reset();
    if (handedOver && worker_)
        QMetaObject::invokeMethod(worker_, &SpeechWorker::Stop, Qt::QueuedConnection);
}

void EngineSpeaker::Started(quint64 id) {
    if (id != current_)
        return;
    startTimer_.stop();
    finishTimer_.start(options_.finishWithin + options_.finishPerChar * pieceSize_);
    if (!heard_) {
        heard_ = true;
        // Last: whoever hears it may start another reading.
        Q_EMIT PartStarted(part_);
    }
}

void EngineSpeaker::Finished(quint64 id) {
    if (id != current_)
        return;
    current_ = 0;
    startTimer_.stop();
    finishTimer_.stop();
    if (!pieces_->AtEnd()) {
        SayPiece();  // the next piece of the part, without a pause
        return;
    }
    // Whoever hears of the part may start another reading, or stop this one.
    const quint64 reading = reading_;
    if (!heard_) {
        heard_ = true;
        Q_EMIT PartStarted(part_);
        if (reading != reading_)
            return;
    }
    Q_EMIT PartRead(part_);
    if (reading != reading_)
        return;
    if (TakePart()) {
        pauseTimer_.start(options_.pause);
    } else {
        checkTimer_.stop();
        SetState(State::Ready);
    }
}

void EngineSpeaker::Fail(const QString& reason, bool hung) {
    if (CurrentState() == State::Unavailable)
        return;  // the first reason is the one to tell
    hung_ = hung;
    const bool handedOver = current_ != 0 || pauseTimer_.isActive();
    Halt();
    if (handedOver)
        handOver_->CancelAtDispatcher();  // the speech thread may be stuck
    SetState(State::Unavailable, reason);
}

// The engine has gone: so has the reading. The next Read makes another engine.
void EngineSpeaker::Died() {
    Halt();
    if (worker_)
        QMetaObject::invokeMethod(worker_, &SpeechWorker::Drop, Qt::QueuedConnection);
    if (CurrentState() == State::Reading)
        SetState(State::Ready);
}

void EngineSpeaker::Check() {
    const std::string socket = handOver_->Socket();
    if (!socket.empty() && !TakesConnections(socket.c_str()))
        Died();
}
