/*
 * Parses the table of word hints and finds the line that fits a description and a language.
 * Parsing files a line under each of its forms, and both parsing and lookup pass through
 * WordHintKey, so a change there affects the two alike. ShownWordKind joins the shipped table to
 * the language order, and WordHint takes its text from the line found there.
 */
#include "ui/wordhints.h"

#include <QFile>
#include <stdexcept>
#include <string>

#include "ui/storylanguage.h"

namespace {

[[noreturn]] void Malformed(qsizetype line, const QString& why) {
    throw std::runtime_error("wordkinds.txt line " + std::to_string(line) + ": " +
                             why.toStdString());
}

}  // namespace

// The line changes only after both letters pass: "fr: nom = x" returns "fr" and leaves "nom = x",
// while "Fr: nom = x" stays whole and returns nothing.
QString TakeLanguage(QString& line) {
    if (line.size() < 3 || line.at(2) != u':')
        return {};
    const QString code = line.left(2);
    for (const QChar c : code) {
        if (c < u'a' || c > u'z')
            return {};
    }
    line = line.mid(3).trimmed();
    return code;
}

QString WordHintKey(const QString& description) {
    return description.simplified().toCaseFolded();
}

WordKinds ParseWordKinds(const QString& text) {
    WordKinds table;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // This must come before the search for '=', because it shortens the line and would shift
        // the position found.
        const QString language = TakeLanguage(line);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            Malformed(i + 1, QStringLiteral("no '=' before the hint"));
        }
        // Only the first '=' divides the line, so a hint may itself contain one.
        WordKind kind{language, {}, line.mid(equals + 1).trimmed()};
        if (kind.hint.isEmpty()) {
            Malformed(i + 1, QStringLiteral("empty hint"));
        }
        const QStringList forms = line.left(equals).split(u'|');
        kind.firstForm = forms.first().simplified();
        for (const QString& form : forms) {
            const QString key = WordHintKey(form);
            if (key.isEmpty()) {
                Malformed(i + 1, QStringLiteral("empty form"));
            }
            // The first use of a key creates its empty list. As each form is filed before the next
            // is checked, "en: Noun | noun = x" fails too: its second form meets the first.
            QList<WordKind>& kinds = table[key];
            for (const WordKind& other : kinds) {
                if (other.language == language) {
                    Malformed(i + 1, QStringLiteral("\"%1\" is listed twice").arg(key));
                }
            }
            kinds.append(kind);
        }
    }
    return table;
}

// Read once: the table is compiled in and never changes while the program runs.
const WordKinds& ShippedWordKinds() {
    // If loading throws, the static stays uninitialised and the next call loads again.
    static const WordKinds table = [] {
        QFile file(QStringLiteral(":/data/wordkinds.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("The table of word hints is missing");
        }
        return ParseWordKinds(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

QStringList HintLanguages(const QString& storyLanguage, const QString& desktopLanguage) {
    QStringList order;
    for (const QString& language : QStringList{storyLanguage, desktopLanguage} + GameLanguages()) {
        if (!language.isEmpty() && !order.contains(language))
            order.append(language);
    }
    return order;
}

// The result points into the table, so it is valid only while the table lives and is not changed.
const WordKind* FindWordKind(const WordKinds& table, const QString& description,
                             const QStringList& languages) {
    const auto found = table.constFind(WordHintKey(description));
    if (found == table.cend())
        return nullptr;
    // The languages form the outer loop, so their order decides and not the order of lines in the
    // table. The empty string added at the end matches lines that name no language.
    for (const QString& language : languages + QStringList{QString()}) {
        for (const WordKind& kind : *found) {
            if (kind.language == language)
                return &kind;
        }
    }
    return nullptr;
}

const WordKind* ShownWordKind(const QString& description, const QString& storyLanguage) {
    return FindWordKind(ShippedWordKinds(), description,
                        HintLanguages(storyLanguage, DesktopLanguage()));
}

QString WordHint(const QString& description, const QString& storyLanguage) {
    const WordKind* kind = ShownWordKind(description, storyLanguage);
    return kind ? kind->hint : QString();
}

QString SingleLanguage(const WordKinds& table, const QString& description) {
    const auto found = table.constFind(WordHintKey(description));
    // Parsing allows one line per language under a key, so the size counts languages. A line
    // without a language counts as well: beside an "en" line it makes two, and the result is
    // empty.
    return found != table.cend() && found->size() == 1 ? found->first().language : QString();
}

QString WordHintLanguage(const QString& description) {
    return SingleLanguage(ShippedWordKinds(), description);
}
