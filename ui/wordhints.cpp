#include "ui/wordhints.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Malformed(qsizetype line, const QString& why) {
    throw std::runtime_error("wordkinds.txt line " + std::to_string(line) + ": " +
                             why.toStdString());
}

// Read once: the table is compiled in and never changes while the program runs.
const WordKinds& Table() {
    static const WordKinds table = [] {
        QFile file(QStringLiteral(":/data/wordkinds.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("The table of word hints is missing");
        }
        return ParseWordKindTable(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

// A line may start with its language: two small letters and a colon ("fr: ...").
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

}  // namespace

QString WordHintKey(const QString& description) {
    return description.simplified().toCaseFolded();
}

WordKinds ParseWordKindTable(const QString& text) {
    WordKinds table;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QString language = TakeLanguage(line);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            Malformed(i + 1, QStringLiteral("no '=' before the hint"));
        }
        const QString hint = line.mid(equals + 1).trimmed();
        if (hint.isEmpty()) {
            Malformed(i + 1, QStringLiteral("empty hint"));
        }
        const QStringList forms = line.left(equals).split(u'|');
        const QString first = WordHintKey(forms.first());
        for (const QString& form : forms) {
            const QString key = WordHintKey(form);
            if (key.isEmpty()) {
                Malformed(i + 1, QStringLiteral("empty form"));
            }
            if (table.hints.contains(key)) {
                Malformed(i + 1, QStringLiteral("\"%1\" is listed twice").arg(key));
            }
            table.hints.insert(key, hint);
            table.firstForms.insert(key, first);
            if (!language.isEmpty())
                table.languages.insert(key, language);
        }
    }
    return table;
}

QHash<QString, QString> ParseWordKinds(const QString& text) {
    return ParseWordKindTable(text).hints;
}

QString WordHint(const QString& description) {
    return Table().hints.value(WordHintKey(description));
}

QString WordHintLanguage(const QString& description) {
    return Table().languages.value(WordHintKey(description));
}

QString WordHintForm(const QString& description) {
    return Table().firstForms.value(WordHintKey(description));
}
