#pragma once

#include <QHash>
#include <QString>

// A short explanation of a common kind of word, or an empty string.
QString WordHint(const QString& description);

// The hints by description form, from text in the format of resources/wordkinds.txt.
// Keys are as WordHintKey makes them. Throws std::runtime_error naming the line on a
// malformed line or a form listed twice.
QHash<QString, QString> ParseWordKinds(const QString& text);

// The form in which descriptions are compared: trimmed, inner spaces single, case folded.
QString WordHintKey(const QString& description);
