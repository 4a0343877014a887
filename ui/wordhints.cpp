#include "wordhints.h"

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
const QHash<QString, QString>& Table() {
    static const QHash<QString, QString> table = [] {
        QFile file(QStringLiteral(":/data/wordkinds.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("The table of word hints is missing");
        }
        return ParseWordKinds(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

}  // namespace

QString WordHintKey(const QString& description) {
    return description.simplified().toCaseFolded();
}

QHash<QString, QString> ParseWordKinds(const QString& text) {
    QHash<QString, QString> table;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            Malformed(i + 1, QStringLiteral("no '=' before the hint"));
        }
        const QString hint = line.mid(equals + 1).trimmed();
        if (hint.isEmpty()) {
            Malformed(i + 1, QStringLiteral("empty hint"));
        }
        for (const QString& form : line.left(equals).split(u'|')) {
            const QString key = WordHintKey(form);
            if (key.isEmpty()) {
                Malformed(i + 1, QStringLiteral("empty form"));
            }
            if (table.contains(key)) {
                Malformed(i + 1, QStringLiteral("\"%1\" is listed twice").arg(key));
            }
            table.insert(key, hint);
        }
    }
    return table;
}

QString WordHint(const QString& description) {
    return Table().value(WordHintKey(description));
}
