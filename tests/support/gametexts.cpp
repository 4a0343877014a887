/*
 * Gathers the texts a window's widgets and actions carry, and finds those that still hold English
 * from a translation file. ShownTexts makes the list. The EnglishTexts constructor turns the
 * file's source texts into patterns, which FoundIn then tries on each text in the list.
 */
#include "tests/support/gametexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QXmlStreamReader>

namespace {

void AddText(QStringList& texts, const QString& text) {
    if (!text.trimmed().isEmpty())
        texts.append(text);
}

void AddActionTexts(QStringList& texts, const QAction* action) {
    AddText(texts, action->text());
    AddText(texts, action->iconText());
    AddText(texts, action->toolTip());
    AddText(texts, action->statusTip());
    AddText(texts, action->whatsThis());
}

// As shown: without the marks of mnemonics.
QString Plain(QString text) {
    // Drops every ampersand, doubled ones too. Patterns and shown texts both pass through here, so
    // "&Open" matches "O&pen".
    return text.remove(u'&');
}

// The English text with each %1 standing for anything.
QRegularExpression PatternFor(const QString& source) {
    QString pattern = QRegularExpression::escape(Plain(source));
    // Escaping has already turned "%1" into "\%1", so the backslash is part of what is replaced.
    pattern.replace(QRegularExpression(QStringLiteral(R"(\\%\d)")), QStringLiteral(".*"));
    // The lookarounds keep to whole words: "Open" is not found in "Reopen" or "Opening".
    return QRegularExpression(QStringLiteral(R"((?<!\w))") + pattern + QStringLiteral(R"((?!\w))"));
}

}  // namespace

QStringList ShownTexts(QWidget* window) {
    QStringList texts;
    QList<QWidget*> widgets{window};
    // findChildren goes down through all levels but leaves out the window itself, so the list
    // starts with it.
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->isWindow())
            AddText(texts, widget->windowTitle());
        AddText(texts, widget->toolTip());
        AddText(texts, widget->statusTip());
        AddText(texts, widget->whatsThis());
        AddText(texts, widget->accessibleName());
        AddText(texts, widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            AddText(texts, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            AddText(texts, button->text());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            AddText(texts, edit->placeholderText());
        for (const QAction* action : widget->actions())
            AddActionTexts(texts, action);
    }
    return texts;
}

EnglishTexts::EnglishTexts(const QString& tsFile) {
    QFile file(tsFile);
    // Without a readable file there are no patterns, and FoundIn returns an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            // Kept for the translation element that follows it in the same message.
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString translation = xml.readElementText();
            const bool hasWord = source.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
            // A translation equal to its source is rightly shown in English, so it gets no
            // pattern. An empty one differs and gets one.
            if (hasWord && translation != source)
                patterns_.append({source, PatternFor(source)});
        }
    }
}

EnglishTexts EnglishTexts::OfTheGame(const QString& language) {
    return EnglishTexts(QStringLiteral(YARNSPIN_TRANSLATIONS_DIR "/yarnspin_") + language +
                        QStringLiteral(".ts"));
}

QStringList EnglishTexts::FoundIn(const QStringList& shown) const {
    QStringList found;
    for (const QString& text : shown) {
        const QString plain = Plain(text);
        for (const Pattern& pattern : patterns_) {
            // A text is reported once for each pattern it matches.
            if (pattern.expression.match(plain).hasMatch())
                found.append(QStringLiteral("\"%1\" holds \"%2\"").arg(text, pattern.source));
        }
    }
    return found;
}
