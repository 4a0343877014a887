#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include "ui/wordhints.h"

// The stories we ship: plain UTF-8 text a child can play at once, where every
// prompt explains its kind of word and no finished line is cut.
class TestStories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void story_isCleanText_data();
    void story_isCleanText();
    void story_playsThrough_data();
    void story_playsThrough();

private:
    QTemporaryDir scratch_;
    QString answers_;
};

namespace {

// Lines and answers keep at most 255 characters; a story line must stay below
// that so nothing of it is ever dropped.
constexpr qsizetype kLineLimit = 255;

// Longer than most children's answers, so a line that fits with these fits in play.
const QByteArray kAnswer = "wibble-wobble";

qsizetype Characters(const QString& text) {
    return text.toUcs4().size();
}

void AddStoryRows() {
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    const QStringList names = dir.entryList({QStringLiteral("*.yrn")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
}

// Shared blanks that appear more than once, in the way the run tells the kinds apart.
QSet<QString> RecurringSharedBlanks(const QString& text) {
    QSet<QString> seen;
    QSet<QString> recurring;
    for (const QString& line : text.split(u'\n')) {
        qsizetype open = line.indexOf(u'[');
        while (open >= 0) {
            const qsizetype close = line.indexOf(u']', open);
            if (close < 0) {
                break;
            }
            const QString name = line.mid(open + 1, close - open - 1);
            if (!name.isEmpty() && name.at(0).unicode() < 97) {
                if (seen.contains(name)) {
                    recurring.insert(name);
                }
                seen.insert(name);
            }
            open = line.indexOf(u'[', close);
        }
    }
    return recurring;
}

}  // namespace

void TestStories::initTestCase() {
    QVERIFY(scratch_.isValid());
    QVERIFY2(!QDir(QStringLiteral(YARNSPIN_SHIPPED_STORIES))
                  .entryList({QStringLiteral("*.yrn")}, QDir::Files)
                  .isEmpty(),
             "no stories found");
    answers_ = scratch_.filePath(QStringLiteral("answers"));
    QFile answers(answers_);
    QVERIFY(answers.open(QIODevice::WriteOnly));
    for (int i = 0; i < 40; ++i) {
        answers.write(kAnswer + '\n');
    }
}

void TestStories::story_isCleanText_data() {
    AddStoryRows();
}

void TestStories::story_isCleanText() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    QVERIFY2(!decoder.hasError(), "not valid UTF-8");
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "starts with a byte-order mark");
    QVERIFY2(!bytes.contains('\r') && !bytes.contains('\x1A'), "CR or Ctrl-Z in the text");
    QVERIFY2(bytes.endsWith('\n'), "last line has no line end");

    const QStringList lines = text.chopped(1).split(u'\n');
    const QString& title = lines.first();
    QVERIFY2(!title.trimmed().isEmpty() && title == title.trimmed(), "first line is no title");
    QVERIFY2(!title.contains(u'[') && !title.contains(u']'), "title has a blank");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVERIFY2(Characters(lines[i]) < kLineLimit,
                 qPrintable(QStringLiteral("line %1 is too long").arg(i + 1)));
    }
    QVERIFY2(!RecurringSharedBlanks(text).isEmpty(), "no shared blank occurs twice");
}

void TestStories::story_playsThrough_data() {
    AddStoryRows();
}

void TestStories::story_playsThrough() {
    QFETCH(QString, path);
    QProcess run;
    run.start(QStringLiteral(YARNSPIN_FILL_STORY), {path, answers_});
    QVERIFY(run.waitForFinished(10'000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QStringList output = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');
    QCOMPARE(output.takeLast(), QString());
    QCOMPARE(output.takeLast(), QStringLiteral("done"));

    QStringList prompts;
    QStringList lines;
    for (const QString& entry : output) {
        if (entry.startsWith(QStringLiteral("prompt: "))) {
            prompts << entry.mid(8);
        } else {
            QVERIFY2(entry.startsWith(QStringLiteral("line: ")), qPrintable(entry));
            lines << entry.mid(6);
        }
    }
    QVERIFY2(prompts.size() >= 4 && prompts.size() <= 30,
             qPrintable(QStringLiteral("%1 prompts").arg(prompts.size())));
    bool perOccurrence = false;
    bool shared = false;
    for (const QString& prompt : prompts) {
        QVERIFY2(!WordHint(prompt).isEmpty(),
                 qPrintable(QStringLiteral("no hint for [%1]").arg(prompt)));
        (prompt.at(0).unicode() >= 97 ? perOccurrence : shared) = true;
    }
    QVERIFY2(perOccurrence && shared, "uses only one kind of blank");

    QFile story(path);
    QVERIFY(story.open(QIODevice::ReadOnly));
    QCOMPARE(lines.size(), story.readAll().count('\n'));
    for (const QString& line : lines) {
        QVERIFY2(Characters(line) < kLineLimit, qPrintable(QStringLiteral("cut: ") + line));
        QVERIFY2(!line.contains(u'[') && !line.contains(u']'), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestStories)
#include "tst_stories.moc"
