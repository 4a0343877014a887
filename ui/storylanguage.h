#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "ui/wordhints.h"

// The languages the game speaks, and has hints and word lists in: en, fr, de and es, in
// that order.
const QStringList& GameLanguages();

// The desktop's language as a two-letter code; English for the C locale, whose
// texts are English.
QString DesktopLanguage();

// The language a story is in: the one most of its descriptions stand in, by
// languageOf, where a description that stands in several languages or none
// counts for none. With no such description, or a tie, the desktop's language
// if it is en, fr, de or es, else English.
QString StoryLanguage(const QStringList& descriptions,
                      const QString& desktopLanguage = DesktopLanguage(),
                      const std::function<QString(const QString&)>& languageOf = WordHintLanguage);
