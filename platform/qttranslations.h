#pragma once

#include <QLocale>

// The program's texts in the language the locale asks for messages in (Qt reads
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG): Qt's own, such as the labels and
// buttons of the file dialog, the message box and the prompt, from the
// translations installed with Qt; and the game's own, from the translations
// built into the program (":/i18n/yarnspin_LANG.qm"). The game's texts stay
// as they are written for English, and for a language the game has no
// translation for, unless a later language of the locale has one.
//
// A later call takes the earlier one's translations away, also when it finds
// none. Returns whether a translation of Qt's texts was found.
bool InstallQtTranslations(const QLocale& locale);
