#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

// A speech engine as the speech thread drives it: made, used and destroyed in
// that thread, and reporting there through its signals.
class SpeechEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // As Qt names engines: "speechd", "flite".
    virtual QString Name() const = 0;
    // Chooses a voice for the language, a two-letter code (none: the engine's
    // default), and returns what it chose, as a voice's name or a locale.
    virtual QString UseLanguage(const QString& code) = 0;
    // Says the text at once, instead of anything it was saying; reports Began
    // and then Ended with the id.
    virtual void Say(quint64 id, const QString& text) = 0;
    virtual void Stop() = 0;
    // Whether closing it could hang, as its start or its speech did.
    virtual bool CloseMayHang() const { return true; }

Q_SIGNALS:
    void Began(quint64 id);
    void Ended(quint64 id);
    void Speaking(bool speaking);
    // The engine reports an error: it cannot be used any more.
    void Failed(const QString& reason);
    // The engine went away (its service ended): another may be made.
    void Lost();
};

// The voice a language is read in: a locale (the desktop's country where the
// desktop speaks that language, else the language's most usual one) and, for
// English, a voice's name, as engines may file several accents under one
// country: "English (Great Britain)" for desktops in Britain, Ireland,
// Australia and New Zealand, "English (America)" for all others.
struct VoiceWish {
    QLocale::Language language = QLocale::AnyLanguage;  // none: the engine's default
    QLocale locale;
    QString name;  // empty: any of the locale
};
VoiceWish WishFor(const QString& code, const QLocale& desktop);
