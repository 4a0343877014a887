#pragma once

#include <memory>

#include <QLocale>
#include <QString>
#include <QTextToSpeech>
#include <QVoice>

#include "platform/speechengine.h"

// One of Qt's text-to-speech engines (Flite, or an engine of the tests' own).
class QtSpeechEngine final : public SpeechEngine {
    Q_OBJECT

public:
    // The engine of that name (empty: the one Qt prefers), or null and why not.
    static std::unique_ptr<QtSpeechEngine> Make(const QString& name, const QLocale& desktop,
                                                QString* trouble);
    ~QtSpeechEngine() override;

    QString Name() const override { return tts_->engine(); }
    QString UseLanguage(const QString& code) override;
    void Say(quint64 id, const QString& text) override;
    void Stop() override;

private:
    QtSpeechEngine(QTextToSpeech* tts, const QLocale& desktop);
    void UseVoiceNamed(const QString& name, const QList<QLocale>& locales);
    void EngineState(QTextToSpeech::State state);

    QTextToSpeech* tts_;
    QLocale desktop_;
    QVoice defaultVoice_;
    bool choosing_ = false;
    quint64 id_ = 0;
    bool begun_ = false;
};
