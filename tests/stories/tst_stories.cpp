#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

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
    void story_playsThrough_data();
    void story_playsThrough();
    void hints_areBareAndOurOwn();
    void lists_coverEveryHintLine();
    void lists_areBareAndOurOwn();
    void lists_fitWhereTheBlankStands_data();
    void lists_fitWhereTheBlankStands();
    void readme_listsEveryStory();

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

void AddStoryRows() {
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    const QStringList names = dir.entryList({QStringLiteral("*.yrn")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
}

QString StoryText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A blank is asked every time when its description starts with a small letter or
// anything past ASCII; otherwise once for the whole story.
bool IsPerOccurrence(const QString& description) {
    return !description.isEmpty() && description.at(0).unicode() >= 97;
}

struct Blank {
    qsizetype open;  // where its "[" stands in the line
    QString description;
};

QList<Blank> Blanks(const QString& line) {
    QList<Blank> blanks;
    qsizetype open = line.indexOf(u'[');
    while (open >= 0) {
        const qsizetype close = line.indexOf(u']', open);
        if (close < 0) {
            break;
        }
        blanks.append({open, line.mid(open + 1, close - open - 1)});
        open = line.indexOf(u'[', close);
    }
    return blanks;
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

// The words that must agree with what follows them, so they never stand right before a
// blank: a child's answer can be of any gender or number, and start with any letter.
const QHash<QString, QStringList>& AgreeingWords() {
    static const QHash<QString, QStringList> words = {
        {QStringLiteral("en"), {QStringLiteral("a"), QStringLiteral("an")}},
        {QStringLiteral("fr"),
         {QStringLiteral("le"), QStringLiteral("la"), QStringLiteral("les"), QStringLiteral("un"),
          QStringLiteral("une"), QStringLiteral("des"), QStringLiteral("du"), QStringLiteral("au"),
          QStringLiteral("aux")}},
        {QStringLiteral("de"),
         {QStringLiteral("der"), QStringLiteral("die"), QStringLiteral("das"),
          QStringLiteral("den"), QStringLiteral("dem"), QStringLiteral("des"),
          QStringLiteral("ein"), QStringLiteral("eine"), QStringLiteral("einen"),
          QStringLiteral("einem"), QStringLiteral("einer"), QStringLiteral("eines")}},
        {QStringLiteral("es"),
         {QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"),
          QStringLiteral("del"), QStringLiteral("al"), QStringLiteral("un"), QStringLiteral("una"),
          QStringLiteral("unos"), QStringLiteral("unas")}},
    };
    return words;
}

// Words that change with the sound the next word starts with: French ones lose their vowel
// ("de orange" must be "d'orange"), Spanish "y" and "o" become "e" and "u".
const QHash<QString, QStringList>& SoundChangingWords() {
    static const QHash<QString, QStringList> words = {
        {QStringLiteral("fr"),
         {QStringLiteral("de"), QStringLiteral("que"), QStringLiteral("je"), QStringLiteral("ne"),
          QStringLiteral("se"), QStringLiteral("me"), QStringLiteral("te"), QStringLiteral("ce")}},
        {QStringLiteral("es"), {QStringLiteral("y"), QStringLiteral("o")}},
    };
    return words;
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
};

}  // namespace

void TestStories::initTestCase() {
    QVERIFY(scratch_.isValid());
    QVERIFY2(!QDir(QStringLiteral(YARNSPIN_SHIPPED_STORIES))
                  .entryList({QStringLiteral("*.yrn")}, QDir::Files)
                  .isEmpty(),
             "no stories found");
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
    const QString text = StoryText(path);
    const QString language = HintLanguage(text);
    QVERIFY2(AgreeingWords().contains(language), "descriptions not all hinted in one language");
    const QStringList agreeing =
        AgreeingWords().value(language) + SoundChangingWords().value(language);

    // The word right before a blank, and whether the blank starts a sentence (a quote that
    // starts one too; a word quoted in mid-sentence may be small).
    static const QRegularExpression lastWord(QStringLiteral("(\\w+)\\s+$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression elided(QStringLiteral("\\w['’]$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression sentenceStart(QStringLiteral("(^|[.!?]\\s+)[\"“„«¡¿—]*\\s*$"));
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Blank& blank : Blanks(lines[i])) {
            const QString before = lines[i].left(blank.open);
            const QString where = QStringLiteral("line %1: [%2]").arg(i + 1).arg(blank.description);
            const QRegularExpressionMatch word = lastWord.match(before);
            QVERIFY2(!word.hasMatch() || !agreeing.contains(word.captured(1).toLower()),
                     qPrintable(where + QStringLiteral(" after \"%1\"").arg(word.captured(1))));
            QVERIFY2(!elided.match(before).hasMatch(),
                     qPrintable(where + QStringLiteral(" after an elided word")));
            QVERIFY2(!IsPerOccurrence(blank.description) || !sentenceStart.match(before).hasMatch(),
                     qPrintable(where + QStringLiteral(" starts a sentence in small letters")));
        }
    }
}

void TestStories::story_playsThrough_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("longAnswers");
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    for (const QString& name : dir.entryList({QStringLiteral("*.yrn")}, QDir::Files, QDir::Name)) {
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
            AgreeingWords().value(match.captured(1)) +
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
            AgreeingWords().value(language) +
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
    const QString text = StoryText(path);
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
    QVERIFY2(met.isEmpty(), qPrintable(met.join(QStringLiteral("; "))));
}

// The README's table says which stories there are, in which language, with how many blanks.
void TestStories::readme_listsEveryStory() {
    QFile file(QStringLiteral(YARNSPIN_README));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList readme = QString::fromUtf8(file.readAll()).split(u'\n');
    const QHash<QString, QString> languageNames = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("es"), QStringLiteral("Spanish")}};
    const QDir dir(QStringLiteral(YARNSPIN_SHIPPED_STORIES));
    for (const QString& name : dir.entryList({QStringLiteral("*.yrn")}, QDir::Files)) {
        const QStringList rows =
            readme.filter(QStringLiteral("| `") + name + QStringLiteral("` |"));
        QVERIFY2(rows.size() == 1, qPrintable(name));
        const QString text = StoryText(dir.filePath(name));
        // | story | language | blanks | ages | file |
        const QStringList cells = rows.first().split(u'|');
        QVERIFY2(cells.size() == 7, qPrintable(rows.first()));
        QCOMPARE(cells[2].trimmed(), languageNames.value(HintLanguage(text)));
        QCOMPARE(cells[3].trimmed(), QString::number(PromptCount(text)));

        // Reading aloud picks its voice by the same languages.
        QStringList descriptions;
        for (const QString& line : text.split(u'\n')) {
            for (const Blank& blank : Blanks(line))
                descriptions.append(blank.description);
        }
        QCOMPARE(StoryLanguage(descriptions), HintLanguage(text));
    }
}

QTEST_GUILESS_MAIN(TestStories)
#include "tst_stories.moc"
