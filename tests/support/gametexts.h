#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QWidget;

// Every text a window shows or names for a screen reader: its title, the texts
// of its labels, buttons and line edits, every tooltip, status tip, accessible
// name and description, and those of its actions (a menu's entries among them).
QStringList ShownTexts(QWidget* window);

// The game's own texts in English, as a translation file lists them, for
// finding those left untranslated. A text whose translation there is the same
// as its English, or that holds no word, is not looked for.
class EnglishTexts {
public:
    // Empty when the file cannot be read.
    explicit EnglishTexts(const QString& tsFile);
    // From the game's translation file for language ("fr").
    static EnglishTexts OfTheGame(const QString& language);

    qsizetype Count() const { return patterns_.size(); }
    // Each shown text that holds one of the English texts, with the text it holds.
    QStringList FoundIn(const QStringList& shown) const;

private:
    struct Pattern {
        QString source;
        QRegularExpression expression;
    };
    QList<Pattern> patterns_;
};
