#include "platform/qtspeechengine.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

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

QString ReportedError(const QString& error) {
    if (error.isEmpty())
        return QCoreApplication::translate("EngineSpeaker", "The speech engine reported an error.");
    return QCoreApplication::translate("EngineSpeaker", "The speech engine reported an error: %1")
        .arg(error);
}

}  // namespace

std::unique_ptr<QtSpeechEngine> QtSpeechEngine::Make(const QString& name, const QLocale& desktop,
                                                     QString* trouble) {
    auto* tts = name.isEmpty() ? new QTextToSpeech() : new QTextToSpeech(name);
    *trouble = Trouble(*tts);
    if (!trouble->isEmpty())
        return nullptr;  // not deleted: closing an engine that failed to start can hang as its
                         // start did
    return std::unique_ptr<QtSpeechEngine>(new QtSpeechEngine(tts, desktop));
}

QtSpeechEngine::QtSpeechEngine(QTextToSpeech* tts, const QLocale& desktop)
    : tts_(tts), desktop_(desktop), defaultVoice_(tts->voice()) {
    tts_->setParent(this);
    connect(tts_, &QTextToSpeech::stateChanged, this, &QtSpeechEngine::EngineState);
}

QtSpeechEngine::~QtSpeechEngine() {
    tts_->stop();
}

// A voice of the language: the desktop's country for it, else its most usual
// one, else any; English by name first. The engine's default voice when it has
// none.
QString QtSpeechEngine::UseLanguage(const QString& code) {
    const VoiceWish wish = WishFor(code, desktop_);
    QList<QLocale> matches;
    for (const QLocale& locale : tts_->availableLocales()) {
        if (locale.language() == wish.language)
            matches.append(locale);
    }
    choosing_ = true;  // an engine may report a voice it cannot take as an error
    bool chosen = false;
    if (wish.language != QLocale::AnyLanguage && !matches.isEmpty()) {
        std::sort(matches.begin(), matches.end(),
                  [](const QLocale& a, const QLocale& b) { return a.name() < b.name(); });
        const auto named = [&](const QString& name) {
            return std::find_if(matches.cbegin(), matches.cend(),
                                [&](const QLocale& l) { return l.name() == name; });
        };
        auto best = named(desktop_.name());
        if (best == matches.cend())
            best = named(QLocale(wish.language).name());
        if (best != matches.cend())
            matches.move(best - matches.cbegin(), 0);
        tts_->setLocale(matches.first());
        if (!wish.name.isEmpty())
            UseVoiceNamed(wish.name, matches);
        chosen = tts_->voice().locale().language() == wish.language;
    }
    if (!chosen && tts_->voice() != defaultVoice_)
        tts_->setVoice(defaultVoice_);
    choosing_ = false;
    return tts_->voice().name();
}

// The voice of that name in the first of the locales that has one; else the
// first voice of the first locale.
void QtSpeechEngine::UseVoiceNamed(const QString& name, const QList<QLocale>& locales) {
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

void QtSpeechEngine::Say(quint64 id, const QString& text) {
    id_ = id;
    begun_ = false;
    tts_->say(text);
}

void QtSpeechEngine::Stop() {
    id_ = 0;
    begun_ = false;
    tts_->stop();
}

void QtSpeechEngine::EngineState(QTextToSpeech::State state) {
    Q_EMIT Speaking(state == QTextToSpeech::Speaking);
    if (choosing_)
        return;
    switch (state) {
        case QTextToSpeech::Speaking:
            if (id_ != 0 && !begun_) {
                begun_ = true;
                Q_EMIT Began(id_);
            }
            break;
        case QTextToSpeech::Ready:
            // Only after its start: a report of the text stopped before can come late.
            if (id_ != 0 && begun_) {
                const quint64 id = id_;
                id_ = 0;
                begun_ = false;
                Q_EMIT Ended(id);
            }
            break;
        case QTextToSpeech::Error:
            Q_EMIT Failed(ReportedError(tts_->errorString()));
            break;
        case QTextToSpeech::Paused:
            break;
    }
}
