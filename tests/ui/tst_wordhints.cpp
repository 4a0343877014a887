#include <QFile>
#include <QTest>
#include <stdexcept>

#include "ui/wordhints.h"

class TestWordHints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matching_data();
    void matching();
    void commonKinds_allHaveHints_data();
    void commonKinds_allHaveHints();
    void table_everyHintIsOneShortLine();
    void parse_skipsCommentsAndBlankLines();
    void parse_readsLanguages();
    void table_everyFormNamesItsLanguage();
    void parse_malformedLine_throws_data();
    void parse_malformedLine_throws();
};

namespace {

const QString kAdverb =
    QStringLiteral("A word that tells how something is done, like loudly, happily or sleepily.");
const QString kPluralNoun =
    QStringLiteral("More than one thing (no \"the\"), like apples, shoes or dragons.");
const QString kIngVerb =
    QStringLiteral("A doing word ending in -ing, like running, eating or singing.");

QString TableText() {
    QFile file(QStringLiteral(":/data/wordkinds.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

void TestWordHints::matching_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hint");

    QTest::newRow("exact") << QStringLiteral("adverb") << kAdverb;
    QTest::newRow("capitalised") << QStringLiteral("Adverb") << kAdverb;
    QTest::newRow("upper case") << QStringLiteral("ADVERB") << kAdverb;
    QTest::newRow("surrounding spaces") << QStringLiteral("  adverb\t ") << kAdverb;
    QTest::newRow("listed plural") << QStringLiteral("adverbs") << kAdverb;
    QTest::newRow("two words") << QStringLiteral("Plural Noun") << kPluralNoun;
    QTest::newRow("inner spaces") << QStringLiteral("plural   noun") << kPluralNoun;
    QTest::newRow("-ing listed") << QStringLiteral("verb ending in ing") << kIngVerb;
    QTest::newRow("-ing with hyphen") << QStringLiteral("Verb ending in -ing") << kIngVerb;
    QTest::newRow("-ing first") << QStringLiteral("-ing verb") << kIngVerb;

    QTest::newRow("contains a kind word") << QStringLiteral("noun phrase of doom") << QString();
    QTest::newRow("kind word at the end") << QStringLiteral("scary adverb") << QString();
    QTest::newRow("longer word") << QStringLiteral("adverbial") << QString();
    QTest::newRow("unlisted plural") << QStringLiteral("silly wordses") << QString();
    QTest::newRow("unlisted -ing") << QStringLiteral("verbing") << QString();
    QTest::newRow("brackets kept") << QStringLiteral("[adverb]") << QString();
    QTest::newRow("unknown") << QStringLiteral("xyzzy") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
}

void TestWordHints::matching() {
    QFETCH(QString, description);
    QFETCH(QString, hint);
    QCOMPARE(WordHint(description), hint);
}

void TestWordHints::commonKinds_allHaveHints_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"plural noun",
                             "verb ending in ing",
                             "past tense verb",
                             "noun",
                             "adjective",
                             "adverb",
                             "verb",
                             "number",
                             "color",
                             "colour",
                             "body part",
                             "animal",
                             "place",
                             "person",
                             "name",
                             "exclamation",
                             "food",
                             "liquid",
                             "occupation",
                             "silly word",
                             "vehicle",
                             "article of clothing",
                             "emotion"}) {
        QTest::newRow(kind) << QString::fromUtf8(kind);
    }
}

void TestWordHints::commonKinds_allHaveHints() {
    QFETCH(QString, kind);
    QVERIFY(!WordHint(kind).isEmpty());
}

// The prompt has room for one line; the table must parse as shipped.
void TestWordHints::table_everyHintIsOneShortLine() {
    const QString text = TableText();
    QVERIFY(!text.isEmpty());
    const QHash<QString, QString> table = ParseWordKinds(text);
    QVERIFY(table.size() > 20);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        QVERIFY2(it.value().size() <= 90 && !it.value().contains(u'\n'), qPrintable(it.key()));
    }
}

void TestWordHints::parse_skipsCommentsAndBlankLines() {
    const QHash<QString, QString> table = ParseWordKinds(
        QStringLiteral("# a comment = not a kind\r\n\r\n  Noun | NOUNS  =  A thing. \r\n"));
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.value(QStringLiteral("noun")), QStringLiteral("A thing."));
    QCOMPARE(table.value(QStringLiteral("nouns")), QStringLiteral("A thing."));
}

void TestWordHints::parse_readsLanguages() {
    const WordKinds table = ParseWordKindTable(
        QStringLiteral("fr: nom d'animal | Animaux = Un animal.\nnoun = A thing.\n"
                       "de:Vorname = Ein Name.\nab:c = x\n"));
    QCOMPARE(table.hints.value(QStringLiteral("nom d'animal")), QStringLiteral("Un animal."));
    QCOMPARE(table.languages.value(QStringLiteral("animaux")), QStringLiteral("fr"));
    QCOMPARE(table.languages.value(QStringLiteral("vorname")), QStringLiteral("de"));
    QCOMPARE(table.hints.value(QStringLiteral("vorname")), QStringLiteral("Ein Name."));
    QVERIFY(!table.languages.contains(QStringLiteral("noun")));
    QCOMPARE(table.languages.value(QStringLiteral("c")), QStringLiteral("ab"));
    // Only two small letters make a language; anything else stays part of the form.
    const WordKinds plain = ParseWordKindTable(QStringLiteral("EN: x = y\nfre: z = w\n"));
    QVERIFY(plain.hints.contains(QStringLiteral("en: x")));
    QVERIFY(plain.hints.contains(QStringLiteral("fre: z")));
    QVERIFY(plain.languages.isEmpty());
}

// Reading aloud picks its voice from these, so no shipped line may leave its language out.
void TestWordHints::table_everyFormNamesItsLanguage() {
    const WordKinds table = ParseWordKindTable(TableText());
    const QStringList known = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
                               QStringLiteral("es")};
    for (auto it = table.hints.cbegin(); it != table.hints.cend(); ++it) {
        QVERIFY2(known.contains(table.languages.value(it.key())), qPrintable(it.key()));
    }
    QCOMPARE(WordHintLanguage(QStringLiteral("Plural Noun")), QStringLiteral("en"));
    QCOMPARE(WordHintLanguage(QStringLiteral("xyzzy")), QString());
}

void TestWordHints::parse_malformedLine_throws_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no hint") << QStringLiteral("noun\n");
    QTest::newRow("empty hint") << QStringLiteral("noun = \n");
    QTest::newRow("no form") << QStringLiteral(" = A thing.\n");
    QTest::newRow("empty form") << QStringLiteral("noun | | nouns = A thing.\n");
    QTest::newRow("listed twice") << QStringLiteral("noun = A thing.\nNoun = Another.\n");
}

void TestWordHints::parse_malformedLine_throws() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParseWordKinds(text));
}

QTEST_GUILESS_MAIN(TestWordHints)
#include "tst_wordhints.moc"
