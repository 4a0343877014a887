/*
 * Parses the lists of words on offer and builds the keys that tie them to hint lines.
 * ParseWordLists and WordListKeyFor both make their keys with WordListKey, which is what lets a
 * prompt find its list. Any malformed line stops the whole parse with an exception, so no partial
 * set of lists is returned.
 */
#include "ui/wordlists.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <stdexcept>
#include <string>

#include "ui/wordhints.h"

namespace {

[[noreturn]] void Malformed(qsizetype line, const QString& why) {
    throw std::runtime_error("wordlists.txt line " + std::to_string(line) + ": " +
                             why.toStdString());
}

}  // namespace

// For example, "en" and " Proper  Noun " give "en:proper noun".
QString WordListKey(const QString& language, const QString& form) {
    return language + u':' + WordHintKey(form);
}

QString WordListKeyFor(const QString& description, const QString& storyLanguage) {
    const WordKind* kind = ShownWordKind(description, storyLanguage);
    // A hint line without a language gives a key that starts with the colon. ParseWordLists
    // insists on a language, so no list it returns matches such a key.
    return kind ? WordListKey(kind->language, kind->firstForm) : QString();
}

WordLists ParseWordLists(const QString& text) {
    WordLists lists;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString language = TakeLanguage(line);
        if (language.isEmpty())
            Malformed(i + 1, QStringLiteral("no language before the kind"));
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            Malformed(i + 1, QStringLiteral("no '=' before the words"));
        const QString form = line.left(equals).trimmed();
        if (form.isEmpty())
            Malformed(i + 1, QStringLiteral("no kind"));
        const QString key = WordListKey(language, form);
        if (lists.contains(key))
            Malformed(i + 1, QStringLiteral("\"%1\" is listed twice").arg(key));

        QStringList words;
        QSet<QString> seen;
        // Splitting yields at least one entry, so "en: noun =" fails with an empty word, as does a
        // trailing '|'. Every list stored therefore holds a word, which WordChooser::Next needs
        // when it takes one from a new round.
        for (const QString& entry : line.mid(equals + 1).split(u'|')) {
            const QString word = entry.simplified();
            if (word.isEmpty())
                Malformed(i + 1, QStringLiteral("empty word"));
            // Words are compared case folded but stored as written, so "Cat" and "cat" clash in
            // one list.
            if (seen.contains(WordHintKey(word)))
                Malformed(i + 1, QStringLiteral("\"%1\" is listed twice").arg(word));
            seen.insert(WordHintKey(word));
            words.append(word);
        }
        lists.insert(key, words);
    }
    return lists;
}

WordLists BuiltInWordLists() {
    QFile file(QStringLiteral(":/data/wordlists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QCoreApplication::translate("WordChooser", "The word lists are missing.")
                .toStdString());
    return ParseWordLists(QString::fromUtf8(file.readAll()));
}
