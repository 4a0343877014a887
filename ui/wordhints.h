#pragma once

#include <QHash>
#include <QString>

// A short explanation of a common kind of word, or an empty string.
QString WordHint(const QString& description);

// The language of the hint line a description matches ("en", "fr", "de", "es"),
// or an empty string when it matches none or its line names no language.
QString WordHintLanguage(const QString& description);

// The first form of the hint line a description matches, as WordHintKey makes it, or an
// empty string when it matches none: with the line's language, it names the line's word list.
QString WordHintForm(const QString& description);

// The table of resources/wordkinds.txt: hints, languages and first forms by description form.
struct WordKinds {
    QHash<QString, QString> hints;
    QHash<QString, QString> languages;
    QHash<QString, QString> firstForms;
};

// Keys are as WordHintKey makes them. Throws std::runtime_error naming the line on a
// malformed line or a form listed twice.
WordKinds ParseWordKindTable(const QString& text);

// The hints alone, as ParseWordKindTable reads them.
QHash<QString, QString> ParseWordKinds(const QString& text);

// The form in which descriptions are compared: trimmed, inner spaces single, case folded.
QString WordHintKey(const QString& description);
