#include "platform/dispatcherengine.h"

#include <pthread.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QHash>

#include "platform/dispatcherlink.h"
#include "platform/speechhandover.h"

namespace {

// libspeechd reports to plain functions, in a thread of its own, with the
// client's id: each open engine by its id.
std::mutex engines;
QHash<int, DispatcherEngine*> byClient;

QString Taken(char* error) {
    const QString text = error ? QString::fromLocal8Bit(error) : QString();
    std::free(error);
    return text;
}

// As speech-dispatcher writes a language: "en-GB".
QByteArray Tag(const QLocale& locale) {
    return locale.name().replace(u'_', u'-').toUtf8();
}

}  // namespace

std::unique_ptr<DispatcherEngine> DispatcherEngine::Open(const QLocale& desktop,
                                                         SpeechHandOver& handOver,
                                                         QString* trouble) {
    std::unique_ptr<DispatcherEngine> engine(new DispatcherEngine(desktop, handOver));
    if (!engine->Connect(trouble))
        return nullptr;
    return engine;
}

DispatcherEngine::DispatcherEngine(const QLocale& desktop, SpeechHandOver& handOver)
    : desktop_(desktop), handOver_(handOver) {}

DispatcherEngine::~DispatcherEngine() {
    Disconnect();
}

bool DispatcherEngine::Connect(QString* trouble) {
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    if (!address) {
        *trouble = Taken(error);
        return false;
    }
    if (address->method == SPD_METHOD_UNIX_SOCKET && address->unix_socket_name)
        socket_ = address->unix_socket_name;
    connection_ = spd_open2("yarnspin", "main", nullptr, SPD_MODE_THREADED, address, 1, &error);
    SPDConnectionAddress__free(address);
    if (!connection_) {
        *trouble = Taken(error);
        if (trouble->isEmpty())
            *trouble = QCoreApplication::translate("EngineSpeaker", "it could not be reached");
        return false;
    }
    std::free(error);
    client_ = spd_get_client_id(connection_);
    {
        const std::lock_guard lock(engines);
        byClient.insert(client_, this);
    }
    connection_->callback_begin = connection_->callback_end =
        connection_->callback_cancel = [](size_t message, size_t client, SPDNotificationType type) {
            OnEvent(message, client, int(type));
        };
    if (spd_set_notification_on(connection_, SPDNotification(SPD_BEGIN | SPD_END | SPD_CANCEL)) !=
        0) {
        *trouble = QCoreApplication::translate("EngineSpeaker", "it does not report its speech");
        Disconnect();
        return false;
    }
    if (!socket_.empty()) {
        handOver_.Reached(socket_, client_);
        NoteClient(socket_.c_str(), client_);
    }
    named_ = false;
    return true;
}

void DispatcherEngine::Disconnect() {
    if (!connection_)
        return;
    {
        const std::lock_guard lock(engines);
        byClient.remove(client_);
    }
    ForgetClient(client_);
    handOver_.Reached({}, -1);
    // The library's reporting thread ends by itself once the socket is shut, as
    // when the daemon goes: the close then has no thread to cancel in a read.
    shutdown(connection_->socket, SHUT_RDWR);
    for (int i = 0; i < 500 && __atomic_load_n(&connection_->stream, __ATOMIC_ACQUIRE); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // and is past its last signal
    spd_close(connection_);
    connection_ = nullptr;
    message_ = -1;
    id_ = 0;
}

void DispatcherEngine::OnEvent(size_t message, size_t client, int type) {
    // Not ended half-way by the close, which cancels this thread: not inside Qt.
    int cancel;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel);
    if (!ProgramEnding()) {
        const std::lock_guard lock(engines);
        if (DispatcherEngine* engine = byClient.value(int(client))) {
            QMetaObject::invokeMethod(
                engine, [engine, message, type] { engine->Event(int(message), type); },
                Qt::QueuedConnection);
        }
    }
    pthread_setcancelstate(cancel, nullptr);
}

void DispatcherEngine::Event(int message, int type) {
    // Only the message being said: a daemon may report another client's on a
    // connection that reuses that client's socket.
    if (message != message_ || id_ == 0)
        return;
    if (type == SPD_EVENT_BEGIN) {
        if (!begun_) {
            begun_ = true;
            Q_EMIT Speaking(true);
            Q_EMIT Began(id_);
        }
        return;
    }
    // Its end, or cancelled by a message of more weight from another program.
    const quint64 id = id_;
    id_ = 0;
    message_ = -1;
    begun_ = false;
    Q_EMIT Speaking(false);
    Q_EMIT Ended(id);
}

QString DispatcherEngine::UseLanguage(const QString& code) {
    const VoiceWish wish = WishFor(code, desktop_);
    // A voice's name, once set, would win over the next language's voice.
    if (named_ && wish.name.isEmpty()) {
        Disconnect();
        QString trouble;
        if (!Connect(&trouble)) {
            Q_EMIT Lost();
            return {};
        }
    }
    if (wish.language == QLocale::AnyLanguage)
        return {};
    spd_set_language(connection_, Tag(wish.locale).constData());
    if (!wish.name.isEmpty()) {
        spd_set_synthesis_voice(connection_, wish.name.toUtf8().constData());
        named_ = true;
        return wish.name;
    }
    return QString::fromUtf8(Tag(wish.locale));
}

void DispatcherEngine::Say(quint64 id, const QString& text) {
    if (!connection_) {
        Q_EMIT Lost();
        return;
    }
    const int message = spd_say(connection_, SPD_TEXT, text.toUtf8().constData());
    if (message < 0) {
        Q_EMIT Lost();  // the daemon has gone
        return;
    }
    message_ = message;
    id_ = id;
    begun_ = false;
}

void DispatcherEngine::Stop() {
    if (id_ != 0 && connection_)
        spd_cancel(connection_);
    id_ = 0;
    message_ = -1;
    if (begun_) {
        begun_ = false;
        Q_EMIT Speaking(false);
    }
}
