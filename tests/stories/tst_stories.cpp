#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include "storyrules.h"
#include "ui/storylanguage.h"
#include "ui/wordhints.h"
#include "ui/wordlists.h"

// The stories we ship: plain UTF-8 text a child can play at once, where every
// prompt explains its kind of word and no finished line is cut.
class TestStories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void story_isCleanText_data();
    void story_isCleanText();
    void story_readsWithAnyAnswer_data();
    void story_readsWithAnyAnswer();
    void rules_catchTheirCase_data();
    void rules_catchTheirCase();
    void story_playsThrough_data();
    void story_playsThrough();
    void hints_areBareAndOurOwn();
    void lists_coverEveryHintLine();
    void lists_areBareAndOurOwn();
    void lists_fitWhereTheBlankStands_data();
    void lists_fitWhereTheBlankStands();
    void readme_listsEveryStory();
    void readme_countsTheStories();
    void manual_listsEveryStory();

private:
    QTemporaryDir scratch_;
    QString answers_;
    QString longAnswers_;
};

namespace {

// Lines and answers keep at most 255 characters; a story line must stay below
// that so nothing of it is ever dropped.
constexpr qsizetype kLineLimit = 255;

// Longer than most children's answers, so a line that fits with these fits in play.
const QByteArray kAnswer = "wibble-wobble";
// As long as an answer the story book still promises room for.
const QByteArray kLongAnswer(40, 'w');

// Up to this many prompts a story is for the youngest and may keep to one kind of blank.
constexpr qsizetype kYoungestPrompts = 6;
// A paragraph longer than this many lines reads as one dense block again.
constexpr qsizetype kParagraphLines = 6;

qsizetype Characters(const QString& text) {
    return text.toUcs4().size();
}

QStringList ShippedStories() {
    return QDir(QStringLiteral(YARNSPIN_SHIPPED_STORIES))
        .entryList({QStringLiteral("*.yrn")}, QDir::Files, QDir::Name);
}

void AddStoryRows() {
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    for (const QString& name : ShippedStories()) {
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
}

// The names the README and the manual give the languages.
const QHash<QString, QString>& LanguageNames() {
    static const QHash<QString, QString> names = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("es"), QStringLiteral("Spanish")}};
    return names;
}

QString FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The README's table: | story | language | blanks | ages | file |
constexpr qsizetype kLanguage = 2;
constexpr qsizetype kPrompts = 3;
constexpr qsizetype kAges = 4;
constexpr qsizetype kCells = 7;  // with the empty ones outside the first and last bar

QStringList ReadmeRows(const QString& fileName) {
    static const QStringList readme = FileText(QStringLiteral(YARNSPIN_README)).split(u'\n');
    return readme.filter(QStringLiteral("| `") + fileName + QStringLiteral("` |"));
}

// The cells of the story's one row, or none.
QStringList ReadmeRow(const QString& fileName) {
    const QStringList rows = ReadmeRows(fileName);
    const QStringList cells = rows.size() == 1 ? rows.first().split(u'|') : QStringList();
    return cells.size() == kCells ? cells : QStringList();
}

// The ages cell, "4–6", gives the oldest reader; 0 when it says something else.
int OldestReader(const QString& ages) {
    static const QRegularExpression range(QStringLiteral("^(\\d+)–(\\d+)$"));
    const QRegularExpressionMatch match = range.match(ages.trimmed());
    return match.hasMatch() ? match.captured(2).toInt() : 0;
}

// How many prompts the story asks: once per shared description, once per other blank.
qsizetype PromptCount(const QString& text) {
    QSet<QString> shared;
    qsizetype count = 0;
    for (const QString& line : text.split(u'\n')) {
        for (const Blank& blank : Blanks(line)) {
            if (IsPerOccurrence(blank.description)) {
                ++count;
            } else if (!shared.contains(blank.description)) {
                shared.insert(blank.description);
                ++count;
            }
        }
    }
    return count;
}

// The language of a story: the one its descriptions vote for on any desktop, when every
// one of them has a hint of that language; else empty.
QString HintLanguage(const QString& text) {
    QStringList descriptions;
    for (const QString& line : text.split(u'\n')) {
        for (const Blank& blank : Blanks(line)) {
            descriptions.append(blank.description);
        }
    }
    const QString language = StoryLanguage(descriptions, QStringLiteral("en"));
    if (StoryLanguage(descriptions, QStringLiteral("fr")) != language) {
        return {};
    }
    for (const QString& description : descriptions) {
        const WordKind* kind = FindWordKind(ShippedWordKinds(), description, {language});
        if (!kind || kind->language != language) {
            return {};
        }
    }
    return language;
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

// Characters of other people's books and shows, which a hint or a list must not name.
QStringList OthersCharacters() {
    QStringList names;
    for (const char* character :
         {"Miss Honey", "Grandpa Joe",  "Trunchbull", "Wonka",      "Oompa",    "Charlie Bucket",
          "Matilda",    "Harry Potter", "Hermione",   "Dumbledore", "Gruffalo", "Peppa",
          "Paddington", "Pooh",         "Mickey",     "Pikachu",    "Shrek",    "Pinocchio",
          "Cinderella", "Mr Men",       "Moomin",     "Tintin",     "Asterix",  "Heidi",
          "Pippi",      "Babar",        "Spider-Man", "Batman",     "Elmo"}) {
        names.append(QString::fromUtf8(character));
    }
    return names;
}

// The hint lines, as the key of the list each one gets.
QSet<QString> HintLines() {
    QSet<QString> lines;
    for (const QList<WordKind>& kinds : ShippedWordKinds()) {
        for (const WordKind& kind : kinds) {
            lines.insert(WordListKey(kind.language, kind.firstForm));
        }
    }
    return lines;
}

// No one word of these fits wherever the blank stands, so they have no list.
bool UnlistedByDesign(const QString& key) {
    const QString form = key.section(u':', 1);
    return form == u"pronoun" || form == u"preposition";
}

// Closed kinds list every member, however few.
const QHash<QString, qsizetype> kClosedKinds = {
    {QStringLiteral("en:day of the week"), 7},
    {QStringLiteral("en:month"), 12},
    {QStringLiteral("en:letter"), 26},
    {QStringLiteral("fr:jour de la semaine"), 7},
    {QStringLiteral("fr:mois"), 12},
    {QStringLiteral("de:wochentag"), 7},
    {QStringLiteral("de:monat"), 12},
    {QStringLiteral("es:día de la semana"), 7},
    {QStringLiteral("es:mes"), 12},
};

}  // namespace

void TestStories::initTestCase() {
    QVERIFY(scratch_.isValid());
    QVERIFY2(!ShippedStories().isEmpty(), "no stories found");
    answers_ = scratch_.filePath(QStringLiteral("answers"));
    longAnswers_ = scratch_.filePath(QStringLiteral("long answers"));
    for (const auto& [path, answer] : {std::pair{answers_, kAnswer}, {longAnswers_, kLongAnswer}}) {
        QFile answers(path);
        QVERIFY(answers.open(QIODevice::WriteOnly));
        for (int i = 0; i < 40; ++i) {
            answers.write(answer + '\n');
        }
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
        QVERIFY2(lines[i] == lines[i].trimmed() || lines[i].trimmed().isEmpty(),
                 qPrintable(QStringLiteral("line %1 has spaces around it").arg(i + 1)));
    }

    // Title, an empty line, then paragraphs parted by one empty line each.
    QVERIFY2(lines.size() > 2 && lines[1].isEmpty(), "no empty line after the title");
    qsizetype paragraphs = 0;
    qsizetype paragraphLines = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) {
            QVERIFY2(paragraphLines > 0,
                     qPrintable(QStringLiteral("line %1: empty line out of place").arg(i + 1)));
            paragraphLines = 0;
            continue;
        }
        paragraphs += paragraphLines == 0;
        ++paragraphLines;
        QVERIFY2(paragraphLines <= kParagraphLines,
                 qPrintable(QStringLiteral("line %1: paragraph too long").arg(i + 1)));
    }
    QVERIFY2(paragraphLines > 0, "empty line at the end");
    QVERIFY2(paragraphs >= 2, "the story is one paragraph");

    if (PromptCount(text) > kYoungestPrompts) {
        QVERIFY2(!RecurringSharedBlanks(text).isEmpty(), "no shared blank occurs twice");
    }
}

void TestStories::story_readsWithAnyAnswer_data() {
    AddStoryRows();
}

// The answer goes in literally, so nothing around a blank may depend on what it is.
void TestStories::story_readsWithAnyAnswer() {
    QFETCH(QString, path);
    const QString text = FileText(path);
    const QString language = HintLanguage(text);
    QVERIFY2(!AgreeingWords(language).isEmpty(), "descriptions not all hinted in one language");
    const QStringList row = ReadmeRow(QFileInfo(path).fileName());
    QVERIFY2(!row.isEmpty(), "no row in the README");
    const int oldestReader = OldestReader(row[kAges]);
    QVERIFY2(oldestReader > 0, qPrintable(row[kAges]));
    const QStringList problems = StoryProblems(text, language, oldestReader);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestStories::rules_catchTheirCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("oldestReader");
    QTest::addColumn<QString>("problem");  // empty: the text keeps every rule

    const auto row = [](const char* name, const char* text, const char* language, int oldest,
                        const char* problem) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromLatin1(language) << oldest
                            << QString::fromUtf8(problem);
    };
    row("article", "There was a [adjective] cat.", "en", 10, "line 1: [adjective] after \"a\"");
    row("article, fixed", "There was a very [adjective] cat.", "en", 10, "");
    row("German article", "Da kam der [Vorname] vorbei.", "de", 10, "after \"der\"");
    row("elided", "Il mange de l'[nourriture].", "fr", 10, "after an elided word");
    row("small letter, any age", "The end.\n[noun] fell over.", "en", 12,
        "line 2: [noun] starts a sentence in small letters");
    row("small letter in a quote", "He said, \"No.\" \"[exclamation]!\"", "en", 12,
        "[exclamation] starts a sentence in small letters");
    row("small letter quoted mid-sentence", "She said \"[exclamation]\" twice.", "en", 6, "");
    row("name, young", "[Name] could not sleep.", "en", 6,
        "[Name] starts a sentence in a story for young children");
    row("name after a quote, young", "\"Ready?\" [Name] asked.", "en", 8,
        "[Name] starts a sentence in a story for young children");
    row("name, young, reworded", "One night, [Name] could not sleep.", "en", 6, "");
    row("name, older", "[Name] could not sleep.", "en", 9, "");
    row("number times", "She blew her nose [number] times.", "en", 10, "[number] before \"times\"");
    row("number of them", "The apples fell, all [number] of them.", "en", 10, "before \"of them\"");
    row("number of its", "It waved with [number] of its eyes.", "en", 10, "before \"of its\"");
    row("Zahl Liter", "Wir tranken [Zahl] Liter Saft.", "de", 10, "before \"Liter\"");
    row("número veces", "Saltó [número] veces.", "es", 10, "before \"veces\"");
    row("number, any number reads", "They stopped counting at [number].", "en", 10, "");
    row("oh", "\"Oh, [exclamation]!\" said Gran.", "en", 10, "after \"Oh,\"");
    row("the famous", "It looked like the famous [famous person].", "en", 10,
        "after \"the famous\"");
    row("the most", "It was the most [adjective] dragon.", "en", 10, "after \"the most\"");
    row("hint example", "The [animal] chased the cat.", "en", 10,
        "[animal] beside its hint's example \"cat\"");
    row("hint example in other words", "The [animal] chased the postman.", "en", 10, "");
    row("hint example of a pronoun", "Then [pronoun] and she went home.", "en", 10, "");
}

// Each rule catches the case it was written for, and lets its rewording pass.
void TestStories::rules_catchTheirCase() {
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(int, oldestReader);
    QFETCH(QString, problem);
    const QStringList problems = StoryProblems(text, language, oldestReader);
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    } else {
        QVERIFY2(problems.size() == 1 && problems.first().contains(problem),
                 qPrintable(problems.join(u'\n')));
    }
}

void TestStories::story_playsThrough_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("longAnswers");
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    for (const QString& name : ShippedStories()) {
        for (const bool longAnswers : {false, true}) {
            QTest::addRow("%s, %s", qPrintable(name), longAnswers ? "40 letters" : "13 letters")
                << dir.filePath(name) << longAnswers;
        }
    }
}

void TestStories::story_playsThrough() {
    QFETCH(QString, path);
    QFETCH(bool, longAnswers);
    QProcess run;
    run.start(QStringLiteral(YARNSPIN_FILL_STORY), {path, longAnswers ? longAnswers_ : answers_});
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
    if (prompts.size() > kYoungestPrompts) {
        QVERIFY2(perOccurrence && shared, "uses only one kind of blank");
    }

    QFile story(path);
    QVERIFY(story.open(QIODevice::ReadOnly));
    QCOMPARE(lines.size(), story.readAll().count('\n'));
    for (const QString& line : lines) {
        QVERIFY2(Characters(line) < kLineLimit, qPrintable(QStringLiteral("cut: ") + line));
        QVERIFY2(!line.contains(u'[') && !line.contains(u']'), qPrintable(line));
    }
}

// Children copy a hint's examples as they stand, and teachers copy the hints: bare words
// that fit wherever the blank stands, and our own words only.
void TestStories::hints_areBareAndOurOwn() {
    QFile file(QStringLiteral(":/data/wordkinds.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(file.readAll());
    static const QRegularExpression examples(
        QStringLiteral("^(\\w\\w):.*=.*\\b(?:like|comme|wie|como|z\\. ?B\\.|par exemple|por "
                       "ejemplo)\\b(.*)$"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = examples.globalMatch(table); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringList articles =
            AgreeingWords(match.captured(1)) +
            (match.captured(1) == u"en" ? QStringList{QStringLiteral("the")} : QStringList{});
        for (const QString& word : match.captured(2).split(QRegularExpression(
                 QStringLiteral("[^\\w']+"), QRegularExpression::UseUnicodePropertiesOption))) {
            QVERIFY2(!articles.contains(word.toLower()) && !word.toLower().startsWith(u"l'"),
                     qPrintable(QStringLiteral("article in the examples: ") + match.captured(0)));
        }
    }
    for (const QString& character : OthersCharacters()) {
        QVERIFY2(!table.contains(character, Qt::CaseInsensitive), qPrintable(character));
    }
}

// Every hint line but the pronoun and preposition kinds gets a list, and every list belongs
// to a hint line: a list keyed by a form that is not its line's first form is never offered.
void TestStories::lists_coverEveryHintLine() {
    const WordLists lists = BuiltInWordLists();
    const QSet<QString> lines = HintLines();
    QVERIFY(lines.size() > 20);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QVERIFY2(lines.contains(it.key()), qPrintable(QStringLiteral("no hint line: ") + it.key()));
        QVERIFY2(!UnlistedByDesign(it.key()), qPrintable(it.key()));
    }
    for (const QString& line : lines) {
        QVERIFY2(UnlistedByDesign(line) || lists.contains(line),
                 qPrintable(QStringLiteral("no list: ") + line));
    }
}

// Words a child keeps as they are: bare, short enough for any line, our own, and enough of
// them that a class does not see the same ones all morning.
void TestStories::lists_areBareAndOurOwn() {
    const WordLists lists = BuiltInWordLists();
    static const QRegularExpression firstWord(QStringLiteral("^(\\w+)\\s"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        const QString language = it.key().left(2);
        const qsizetype least = language == u"en" ? 30 : 20;
        if (kClosedKinds.contains(it.key())) {
            QCOMPARE(it.value().size(), kClosedKinds.value(it.key()));
        } else {
            QVERIFY2(
                it.value().size() >= least,
                qPrintable(QStringLiteral("%1: %2 words").arg(it.key()).arg(it.value().size())));
        }
        const QStringList articles =
            AgreeingWords(language) +
            (language == u"en" ? QStringList{QStringLiteral("the")} : QStringList{});
        for (const QString& word : it.value()) {
            const QString where = it.key() + QStringLiteral(": ") + word;
            const QRegularExpressionMatch first = firstWord.match(word);
            QVERIFY2(!first.hasMatch() || !articles.contains(first.captured(1).toLower()),
                     qPrintable(QStringLiteral("article in ") + where));
            QVERIFY2(!word.toLower().startsWith(u"l'") && !word.toLower().startsWith(u"l’"),
                     qPrintable(QStringLiteral("article in ") + where));
            // An answer's brackets are filled in like the story's.
            QVERIFY2(!word.contains(u'[') && !word.contains(u']'), qPrintable(where));
            QVERIFY2(Characters(word) <= kLongAnswer.size(), qPrintable(where));
            for (const QString& character : OthersCharacters()) {
                QVERIFY2(!word.contains(character, Qt::CaseInsensitive), qPrintable(where));
            }
        }
    }
}

void TestStories::lists_fitWhereTheBlankStands_data() {
    AddStoryRows();
}

// A chosen word must not meet itself: "Nip the crab and a friendly crab", a countdown of
// "Ten, nine, eight" that lands on "nine". No word of a blank's list stands as a fixed word
// in the blank's line.
void TestStories::lists_fitWhereTheBlankStands() {
    QFETCH(QString, path);
    const WordLists lists = BuiltInWordLists();
    static const QRegularExpression blanks(QStringLiteral("\\[[^\\]]*\\]"));
    const QString text = FileText(path);
    const QString language = HintLanguage(text);
    const QStringList lines = text.split(u'\n');
    QStringList met;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString fixed = QString(lines[i]).replace(blanks, QStringLiteral(" "));
        for (const Blank& blank : Blanks(lines[i])) {
            const QString list = WordListKeyFor(blank.description, language);
            if (kClosedKinds.contains(list)) {
                continue;  // every member belongs, whatever the line says
            }
            for (const QString& word : lists.value(list)) {
                const QRegularExpression alone(QStringLiteral("(^|\\W)") +
                                                   QRegularExpression::escape(word) +
                                                   QStringLiteral("($|\\W)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::UseUnicodePropertiesOption);
                if (alone.match(fixed).hasMatch()) {
                    met << QStringLiteral("line %1: [%2] and \"%3\" of %4")
                               .arg(i + 1)
                               .arg(blank.description, word, list);
                }
            }
        }
    }
    met.removeDuplicates();  // a line may hold the blank twice
    QVERIFY2(met.isEmpty(), qPrintable(met.join(QStringLiteral("; "))));
}

// The README's table says which stories there are, in which language, with how many blanks.
void TestStories::readme_listsEveryStory() {
    const QHash<QString, QString>& languageNames = LanguageNames();
    // The file dialog sorts them by language and ages: "en-4-6-counting-sheep.yrn".
    static const QRegularExpression fileName(
        QStringLiteral("^([a-z]{2})-(\\d+)-(\\d+)-[a-z0-9]+(?:-[a-z0-9]+)*\\.yrn$"));
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    for (const QString& name : ShippedStories()) {
        const QStringList rows = ReadmeRows(name);
        QVERIFY2(rows.size() == 1, qPrintable(name));
        const QString text = FileText(dir.filePath(name));
        const QStringList cells = ReadmeRow(name);
        QVERIFY2(cells.size() == kCells, qPrintable(rows.first()));
        QCOMPARE(cells[kLanguage].trimmed(), languageNames.value(HintLanguage(text)));
        QCOMPARE(cells[kPrompts].trimmed(), QString::number(PromptCount(text)));

        const QRegularExpressionMatch parts = fileName.match(name);
        QVERIFY2(parts.hasMatch(), qPrintable(name));
        QCOMPARE(parts.captured(1), HintLanguage(text));
        QCOMPARE(cells[kAges].trimmed(), parts.captured(2) + u'–' + parts.captured(3));
        QVERIFY2(OldestReader(cells[kAges]) >= parts.captured(2).toInt(), qPrintable(name));

        // Reading aloud picks its voice by the same languages.
        QStringList descriptions;
        for (const QString& line : text.split(u'\n')) {
            for (const Blank& blank : Blanks(line))
                descriptions.append(blank.description);
        }
        QCOMPARE(StoryLanguage(descriptions), HintLanguage(text));
    }
}

// "The game comes with 44 stories of our own ...: 38 in English, 2 in French, ..."
void TestStories::readme_countsTheStories() {
    const QString readme = FileText(QStringLiteral(YARNSPIN_README));
    const QStringList stories = ShippedStories();
    static const QRegularExpression total(QStringLiteral("(\\d+)\\s+stories\\s+of\\s+our\\s+own"));
    QCOMPARE(total.match(readme).captured(1), QString::number(stories.size()));
    for (auto it = LanguageNames().cbegin(); it != LanguageNames().cend(); ++it) {
        const QRegularExpression count(QStringLiteral("(\\d+)\\s+in\\s+") + it.value() +
                                       QStringLiteral("\\b"));
        const auto inLanguage =
            std::count_if(stories.cbegin(), stories.cend(),
                          [&](const QString& name) { return name.startsWith(it.key() + u'-'); });
        QCOMPARE(count.match(readme).captured(1), QString::number(inLanguage));
    }
}

// The manual page lists every story under its language, with its ages and its file:
// ".SS English", ".TP", ".B Counting Sheep", "ages 4\(en6, \fIen\-4\-6\-counting\-sheep.yrn\fR".
void TestStories::manual_listsEveryStory() {
    static const QRegularExpression section(QStringLiteral("^\\.SS (.+)$"));
    static const QRegularExpression entry(
        QStringLiteral("^ages (\\d+)\\\\\\(en(\\d+), \\\\fI(.+)\\\\fR$"));
    static const QRegularExpression fileName(QStringLiteral("^([a-z]{2})-(\\d+)-(\\d+)-"));
    QString language;
    QStringList listed;
    for (const QString& line : FileText(QStringLiteral(YARNSPIN_MANUAL)).split(u'\n')) {
        if (line.startsWith(QStringLiteral(".SH "))) {
            language.clear();
        } else if (const QRegularExpressionMatch match = section.match(line); match.hasMatch()) {
            language = match.captured(1);
        } else if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch()) {
            const QString name =
                match.captured(3).replace(QStringLiteral("\\-"), QStringLiteral("-"));
            const QRegularExpressionMatch parts = fileName.match(name);
            QVERIFY2(parts.hasMatch(), qPrintable(line));
            QCOMPARE(language, LanguageNames().value(parts.captured(1)));
            QCOMPARE(match.captured(1), parts.captured(2));
            QCOMPARE(match.captured(2), parts.captured(3));
            listed << name;
        }
    }
    listed.sort();
    QCOMPARE(listed, ShippedStories());
}

QTEST_GUILESS_MAIN(TestStories)
#include "tst_stories.moc"
