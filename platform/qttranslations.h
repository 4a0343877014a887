#pragma once

#include <QLocale>

// Qt's own texts, such as the labels and buttons of the file dialog, the
// message box and the prompt, in the language the locale asks for messages in
// (Qt reads LANGUAGE, then LC_ALL, LC_MESSAGES and LANG), from the translations
// installed with Qt. The game's own texts stay as they are written.
//
// A later call takes the earlier one's translation away, also when it finds
// none. Returns whether a translation was found.
bool InstallQtTranslations(const QLocale& locale);
