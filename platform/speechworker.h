#pragma once

#include <memory>

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/speechengine.h"

class SpeechHandOver;

// Makes and drives the speech engine in the speech thread. The window's thread
// calls it only by queued calls, and hears from it only by its signals.
class SpeechWorker : public QObject {
    Q_OBJECT

public:
    // engines: tried in turn until one starts; empty: speech-dispatcher, then
    // the others Qt has.
    SpeechWorker(QStringList engines, QLocale desktop, std::shared_ptr<SpeechHandOver> handOver);
    ~SpeechWorker() override;

    // Says the piece with this id, if it is still wanted once the engine is there.
    void Say(quint64 id, const QString& text, const QString& language);
    void Stop();
    // The engine has gone: the next Say makes another.
    void Drop();
    // The last call. An engine that stopped answering is left as it is: its
    // close could hang as well, and the process's end closes its connection.
    void Shutdown(bool leaveEngine);

Q_SIGNALS:
    void Started(quint64 id);
    void Finished(quint64 id);
    void Failed(const QString& reason);
    void Died();
    void Chosen(const QString& engine, const QString& voice);
    void Speaking(bool speaking);

private:
    bool MakeEngine();
    std::unique_ptr<SpeechEngine> MakeOne(const QString& name, const QStringList& installed,
                                          QString* trouble);

    QStringList engines_;
    QLocale desktop_;
    std::shared_ptr<SpeechHandOver> handOver_;
    std::unique_ptr<SpeechEngine> engine_;
    bool failed_ = false;
    bool languageSet_ = false;
    QString language_;
};
