/*
 * Checks how ParseWordLists turns lines such as "en: animal = cat | owl" into lists of words,
 * found by language and kind through WordListKey. One test looks up the lists of a well-formed
 * text; the other gives the parser a broken text in each row and expects an exception.
 */
#include <QTest>
#include <stdexcept>

#include "ui/wordlists.h"

// Reading resources/wordlists.txt, to which story writers append lines of their own.
class TestWordLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_readsListsByLanguageAndForm();
    void parse_malformedLine_throws_data();
    void parse_malformedLine_throws();
};

void TestWordLists::parse_readsListsByLanguageAndForm() {
    const WordLists lists =
        ParseWordLists(QStringLiteral("# Words\r\n\r\nen: Animal = cat |  guinea   pig | owl\r\n"
                                      "fr: animal = chat|hibou\n"
                                      "# Kinds of the shipped stories: German\n"
                                      "  de: etwas, das stinkt  = Käse | Socken  \n"
                                      "de: große Zahl = tausend\n"));
    // Seven lines make four lists: the two comments, one of them with a colon in it, and the blank
    // line add none.
    QCOMPARE(lists.size(), 4);
    QCOMPARE(
        lists.value(WordListKey(QStringLiteral("en"), QStringLiteral("animal"))),
        (QStringList{QStringLiteral("cat"), QStringLiteral("guinea pig"), QStringLiteral("owl")}));
    // Written out instead of built by WordListKey, to pin down what a key looks like.
    QCOMPARE(lists.value(QStringLiteral("fr:animal")),
             (QStringList{QStringLiteral("chat"), QStringLiteral("hibou")}));
    // WordListKey folds case and inner spaces as the parser does, and the comma stays part of the
    // kind.
    QCOMPARE(lists.value(WordListKey(QStringLiteral("de"), QStringLiteral("Etwas, das   stinkt"))),
             (QStringList{QStringLiteral("Käse"), QStringLiteral("Socken")}));
    QVERIFY(lists.contains(WordListKey(QStringLiteral("de"), QStringLiteral("Große Zahl"))));
}

void TestWordLists::parse_malformedLine_throws_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no language") << QStringLiteral("animal = cat | owl\n");
    QTest::newRow("language in capitals") << QStringLiteral("EN: animal = cat\n");
    QTest::newRow("no words") << QStringLiteral("en: animal\n");
    QTest::newRow("no kind") << QStringLiteral("en: = cat\n");
    QTest::newRow("empty word") << QStringLiteral("en: animal = cat || owl\n");
    QTest::newRow("nothing after '='") << QStringLiteral("en: animal = \n");
    // Words are compared without regard to case, as kinds are in the next row.
    QTest::newRow("a word twice") << QStringLiteral("en: animal = Owl | cat | owl\n");
    QTest::newRow("a list twice") << QStringLiteral("en: animal = cat\nen: Animal = owl\n");
}

void TestWordLists::parse_malformedLine_throws() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParseWordLists(text));
}

QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
