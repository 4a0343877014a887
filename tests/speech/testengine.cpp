// A speech engine for the tests, one behaviour for each build of it, named by
// YARNSPIN_TEST_ENGINE_MODE:
//   speak    speaks each text for a moment
//   broken   reports an error as soon as it is made
//   silent   takes every text and never starts speaking
//   error    reports an error when it is to speak
//   endless  starts speaking and never ends
//   hang     takes half a minute to be made, as a speech service without
//            sound output can, then speaks
// Its voices: Ann and Bob (en_US, Ann the default), Cat (en_GB), Didier
// (fr_FR), Elena (es_ES). It notes what it is made to do, a line each, in the
// file that YARNSPIN_TEST_ENGINE_LOG names.

#include <chrono>
#include <string_view>
#include <thread>

#include <QFile>
#include <QMultiHash>
#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QTimer>

namespace {

constexpr std::string_view kMode = YARNSPIN_TEST_ENGINE_MODE;

void Note(const QString& line) {
    QFile log(qEnvironmentVariable("YARNSPIN_TEST_ENGINE_LOG"));
    if (log.fileName().isEmpty() || !log.open(QIODevice::Append | QIODevice::Text))
        return;
    log.write((line + u'\n').toUtf8());
}

class TestEngine : public QTextToSpeechEngine {
    Q_OBJECT

public:
    TestEngine() {
        if (kMode == "hang")
            std::this_thread::sleep_for(std::chrono::seconds(30));
        for (const auto& [name, locale] : {std::pair{"Ann", "en_US"},
                                           {"Bob", "en_US"},
                                           {"Cat", "en_GB"},
                                           {"English (Great Britain)", "en_GB"},
                                           {"Didier", "fr_FR"},
                                           {"Elena", "es_ES"}}) {
            const QLocale l(QString::fromLatin1(locale));
            voices_.insert(l, createVoice(QString::fromLatin1(name), l, QVoice::Female,
                                          QVoice::Adult, QVariant()));
            order_.append(createVoice(QString::fromLatin1(name), l, QVoice::Female, QVoice::Adult,
                                      QVariant()));
        }
        voice_ = order_.first();
        if (kMode == "broken") {
            state_ = QTextToSpeech::Error;
            reason_ = QTextToSpeech::ErrorReason::Initialization;
            error_ = QStringLiteral("no sound card here");
        }
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &TestEngine::Step);
        Note(QStringLiteral("create"));
    }

    QList<QLocale> availableLocales() const override { return voices_.uniqueKeys(); }
    QList<QVoice> availableVoices() const override {
        QList<QVoice> voices;
        for (const QVoice& voice : order_) {
            if (voice.locale() == voice_.locale())
                voices.append(voice);
        }
        return voices;
    }

    void say(const QString& text) override {
        Note(QStringLiteral("say %1: %2").arg(voice_.name(), text));
        if (kMode == "silent")
            return;
        if (kMode == "error") {
            state_ = QTextToSpeech::Error;
            reason_ = QTextToSpeech::ErrorReason::Input;
            error_ = QStringLiteral("synthesis failed");
            Q_EMIT stateChanged(state_);
            Q_EMIT errorOccurred(reason_, error_);
            return;
        }
        timer_.start(10);  // starts a moment later, as a real one does
    }

    void stop(QTextToSpeech::BoundaryHint) override {
        Note(QStringLiteral("stop"));
        timer_.stop();
        SetState(QTextToSpeech::Ready);
    }
    void pause(QTextToSpeech::BoundaryHint) override {}
    void resume() override {}

    double rate() const override { return 0; }
    bool setRate(double) override { return true; }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return true; }
    double volume() const override { return 1; }
    bool setVolume(double) override { return true; }

    QLocale locale() const override { return voice_.locale(); }
    bool setLocale(const QLocale& locale) override {
        for (const QVoice& voice : order_) {
            if (voice.locale() == locale)
                return setVoice(voice);
        }
        return false;
    }
    QVoice voice() const override { return voice_; }
    bool setVoice(const QVoice& voice) override {
        if (!order_.contains(voice))
            return false;
        voice_ = voice;
        return true;
    }

    QTextToSpeech::State state() const override { return state_; }
    QTextToSpeech::ErrorReason errorReason() const override { return reason_; }
    QString errorString() const override { return error_; }

private:
    void Step() {
        if (state_ != QTextToSpeech::Speaking) {
            SetState(QTextToSpeech::Speaking);
            if (kMode != "endless")
                timer_.start(40);
        } else {
            SetState(QTextToSpeech::Ready);
        }
    }

    void SetState(QTextToSpeech::State state) {
        if (state == state_)
            return;
        state_ = state;
        Q_EMIT stateChanged(state);
    }

    QMultiHash<QLocale, QVoice> voices_;
    QList<QVoice> order_;
    QVoice voice_;
    QTextToSpeech::State state_ = QTextToSpeech::Ready;
    QTextToSpeech::ErrorReason reason_ = QTextToSpeech::ErrorReason::NoError;
    QString error_;
    QTimer timer_;
};

class TestEnginePlugin : public QObject, public QTextToSpeechPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "engine.json")
    Q_INTERFACES(QTextToSpeechPlugin)

public:
    QTextToSpeechEngine* createTextToSpeechEngine(const QVariantMap&, QObject* parent,
                                                  QString*) const override {
        auto* engine = new TestEngine;
        engine->setParent(parent);
        return engine;
    }
};

}  // namespace

#include "testengine.moc"
