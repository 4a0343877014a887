#pragma once

#include <libspeechd.h>

#include <memory>
#include <string>

#include <QLocale>
#include <QString>

#include "platform/speechengine.h"

class SpeechHandOver;

// speech-dispatcher through its own client library, which starts the daemon
// when none runs. A language is set by its locale and English by the voice's
// name, without listing the voices first: the daemon takes seconds to list
// espeak-ng's thousands, and answers nothing else meanwhile.
class DispatcherEngine final : public SpeechEngine {
    Q_OBJECT

public:
    // A connection, or null and why not. The hand-over learns where it is.
    static std::unique_ptr<DispatcherEngine> Open(const QLocale& desktop, SpeechHandOver& handOver,
                                                  QString* trouble);
    ~DispatcherEngine() override;

    QString Name() const override { return QStringLiteral("speechd"); }
    QString UseLanguage(const QString& code) override;
    void Say(quint64 id, const QString& text) override;
    void Stop() override;
    bool CloseMayHang() const override { return false; }  // the daemon's answer is not awaited

private:
    DispatcherEngine(const QLocale& desktop, SpeechHandOver& handOver);
    bool Connect(QString* trouble);
    void Disconnect();
    static void OnEvent(size_t message, size_t client, int type);
    void Event(int message, int type);

    QLocale desktop_;
    SpeechHandOver& handOver_;
    SPDConnection* connection_ = nullptr;
    std::string socket_;
    int client_ = -1;
    bool named_ = false;  // a voice's name was set on this connection
    int message_ = -1;    // the one being said
    quint64 id_ = 0;
    bool begun_ = false;
};
