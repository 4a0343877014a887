/*
 * Checks how a description such as "Plural Noun" finds its hint, how the language of a story is
 * voted from its descriptions, and how the text of the table is parsed. Some tests ask the
 * built-in table, through WordHint, WordHintLanguage, ShippedWordKinds or the resource's text; the
 * others parse small tables of their own with ParseWordKinds, so that a change of the built-in one
 * can't break them. A form is looked up by its folded key, which leads to a list of entries, one
 * for each language that has the form. The tests share no state, so their order doesn't matter.
 */
#include <QFile>
#include <QTest>
#include <stdexcept>

#include "ui/storylanguage.h"
#include "ui/wordhints.h"

// Qt Test runs the private slots in the order of their declaration. It doesn't run a slot ending
// in _data as a test: it calls it first to fill the rows of the slot with the same name, so both
// names have to change together.
class TestWordHints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matching_data();
    void matching();
    void commonKinds_allHaveHints_data();
    void commonKinds_allHaveHints();
    void ownStoryKinds_haveHintsOfTheirLanguage_data();
    void ownStoryKinds_haveHintsOfTheirLanguage();
    void storyLanguageAndHints_data();
    void storyLanguageAndHints();
    void table_everyHintIsOneShortLine();
    void parse_skipsCommentsAndBlankLines();
    void parse_readsLanguages();
    void parse_formInSeveralLanguages();
    void table_everyFormNamesItsLanguage();
    void parse_malformedLine_throws_data();
    void parse_malformedLine_throws();
};

namespace {

// These three texts are compared in full with the hints of the built-in table, so a hint reworded
// there has to be reworded here too.
const QString kAdverb =
    QStringLiteral("A word that tells how something is done, like loudly, happily or sleepily.");
const QString kPluralNoun =
    QStringLiteral("More than one thing (no \"the\"), like apples, shoes or dragons.");
const QString kIngVerb =
    QStringLiteral("A doing word ending in -ing, like running, eating or singing.");

// Reads the table from the program's resources, as UTF-8 because forms like "Prénom" go beyond
// ASCII. A resource that can't be opened gives an empty text.
QString TableText() {
    QFile file(QStringLiteral(":/data/wordkinds.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The hint of the first line a form stands on.
QString Hint(const WordKinds& table, const char* description) {
    // A form that isn't in the table gives an empty list, on which first() must not be called.
    const QList<WordKind> kinds = table.value(WordHintKey(QString::fromUtf8(description)));
    return kinds.isEmpty() ? QString() : kinds.first().hint;
}

// Splits at bars, not commas, as a description may hold a comma: "etwas, das stinkt|etwas
// Stinkiges" is two descriptions. Empty parts are dropped, so an empty text gives an empty list
// and no description in it is empty.
QStringList Words(const char* words) {
    return QString::fromUtf8(words).split(u'|', Qt::SkipEmptyParts);
}

}  // namespace

void TestWordHints::matching_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hint");

    // Neither case nor spacing decides a match: "ADVERB", "  adverb\t " and "plural   noun" all
    // reach the entry of the plain form.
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

    // From here on no hint is expected. A form has to match the whole description: "scary adverb"
    // ends in a listed kind and still gets nothing, as a hint for a part of it could explain the
    // wrong thing.
    QTest::newRow("contains a kind word") << QStringLiteral("noun phrase of doom") << QString();
    QTest::newRow("kind word at the end") << QStringLiteral("scary adverb") << QString();
    QTest::newRow("longer word") << QStringLiteral("adverbial") << QString();
    QTest::newRow("unlisted plural") << QStringLiteral("silly wordses") << QString();
    QTest::newRow("unlisted -ing") << QStringLiteral("verbing") << QString();
    QTest::newRow("brackets kept") << QStringLiteral("[adverb]") << QString();
    QTest::newRow("unknown") << QStringLiteral("xyzzy") << QString();
    // An empty description is no error; like an unknown one, it has an empty hint.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
}

// No language is passed here, unlike in ownStoryKinds_haveHintsOfTheirLanguage, so this covers the
// lookup with the default one.
void TestWordHints::matching() {
    QFETCH(QString, description);
    QFETCH(QString, hint);
    QCOMPARE(WordHint(description), hint);
}

// Each kind is both the name of its row and the description looked up, so a failure names the
// missing kind. "color" and "colour" are separate rows because a match needs the exact spelling.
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

// Only asks that there is a hint, so the wording in the table can change freely.
void TestWordHints::commonKinds_allHaveHints() {
    QFETCH(QString, kind);
    QVERIFY(!WordHint(kind).isEmpty());
}

// A family writes its own stories with the words its teacher uses: capitalised, asked once
// for the whole story, or in small letters, asked every time.
void TestWordHints::ownStoryKinds_haveHintsOfTheirLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("descriptions");
    // The first field only names the row and isn't looked up, which is why it can be a remark like
    // "plural noun, as written for older children". The other three hold descriptions for Words to
    // split. The same text may stand in two languages with different meanings: "un nombre" is a
    // number in French and a first name in Spanish.
    static const struct {
        const char* kind;
        const char* fr;
        const char* de;
        const char* es;
    } kinds[] = {
        {"noun", "nom|un nom|Nom commun", "Nomen|ein Nomen|Namenwort|ein Namenwort",
         "sustantivo|un sustantivo|Sustantivo"},
        {"plural noun", "nom au pluriel|Noms au pluriel|un nom au pluriel",
         "Mehrzahl|Nomen in der Mehrzahl|ein Nomen in der Mehrzahl",
         "sustantivo en plural|un sustantivo en plural"},
        {"adjective", "adjectif|un adjectif|Adjectif",
         "Adjektiv|ein Adjektiv|Eigenschaftswort|ein Wiewort", "adjetivo|un adjetivo|Adjetivo"},
        {"verb", "verbe|un verbe|Verbe à l'infinitif", "Verb|ein Verb|Tuwort|ein Tuwort",
         "verbo|un verbo|verbo en infinitivo"},
        {"colour", "couleur|une couleur", "Farbe|eine Farbe", "color|un color"},
        {"animal", "animal|un animal|Animal", "Tier|ein Tier", "animal|un animal"},
        {"food", "nourriture|un aliment", "Essen|etwas zu essen", "comida|algo de comer"},
        {"drink", "boisson|une boisson", "Getränk|ein Getränk", "bebida|una bebida"},
        {"body part", "partie du corps|une partie du corps", "Körperteil|ein Körperteil",
         "parte del cuerpo|una parte del cuerpo"},
        {"place", "lieu|un lieu|un endroit", "Ort|ein Ort", "lugar|un lugar"},
        {"town", "ville|une ville", "Stadt|eine Stadt", "ciudad|una ciudad"},
        {"country", "pays|un pays", "Land|ein Land", "país|un país"},
        {"first name", "Prénom|un prénom", "Vorname|ein Vorname", "Nombre|un nombre"},
        {"number", "nombre|un nombre", "Zahl|eine Zahl", "número|un número"},
        {"sound", "bruit|un bruit", "Geräusch|ein Geräusch", "ruido|un ruido|sonido"},
        {"animal sound", "cri d'animal|un cri d'animal", "Tierlaut|ein Tierlaut",
         "sonido de animal|un sonido de animal"},
        {"exclamation", "exclamation|une exclamation", "Ausruf|ein Ausruf",
         "exclamación|una exclamación"},
        {"job", "métier|un métier", "Beruf|ein Beruf", "profesión|un oficio"},
        {"vehicle", "véhicule|un véhicule", "Fahrzeug|ein Fahrzeug", "vehículo|un vehículo"},
        {"piece of clothing", "vêtement|un vêtement", "Kleidungsstück|ein Kleidungsstück",
         "prenda de ropa|una prenda"},
        {"sport", "sport|un sport", "Sportart|eine Sportart|Sport", "deporte|un deporte"},
        {"fruit", "fruit|un fruit", "Obst|eine Frucht", "fruta|una fruta"},
        {"vegetable", "légume|un légume", "Gemüse|eine Gemüsesorte", "verdura|una verdura"},
        {"toy", "jouet|un jouet", "Spielzeug|ein Spielzeug", "juguete|un juguete"},
        {"silly word", "mot rigolo|un mot inventé", "Quatschwort|ein Quatschwort",
         "palabra inventada|una palabra graciosa"},
        {"something smelly", "quelque chose qui pue", "etwas, das stinkt|etwas Stinkiges",
         "algo que huele mal"},
        {"plural noun, as written for older children", "nom pluriel|noms pluriels",
         "Nomen im Plural|ein Nomen im Plural|Plural", "sustantivo plural|nombre en plural"},
        {"adverb", "adverbe|un adverbe", "Adverb|ein Adverb|Umstandswort", "adverbio|un adverbio"},
        {"object", "objet|un objet|une chose", "Gegenstand|ein Gegenstand|ein Ding",
         "objeto|un objeto|una cosa"},
        {"musical instrument", "instrument de musique|un instrument",
         "Musikinstrument|ein Instrument", "instrumento musical|un instrumento"},
        {"insect", "insecte|un insecte", "Insekt|ein Insekt", "insecto|un insecto"},
        {"day of the week", "jour de la semaine|un jour de la semaine", "Wochentag|ein Wochentag",
         "día de la semana|un día de la semana"},
        {"month", "mois|un mois", "Monat|ein Monat", "mes|un mes"},
        {"room", "pièce de la maison|une pièce de la maison", "Zimmer|ein Zimmer",
         "habitación|una habitación"},
        {"boy's name", "prénom de garçon|un prénom de garçon", "Jungenname|ein Jungenname",
         "nombre de niño|un nombre de niño"},
        {"girl's name", "prénom de fille|un prénom de fille", "Mädchenname|ein Mädchenname",
         "nombre de niña|un nombre de niña"},
        {"onomatopoeia", "onomatopée|une onomatopée", "Geräuschwort|ein Geräuschwort",
         "onomatopeya|una onomatopeya"},
    };
    // One row for each language, named like "fr: noun", so that a gap in one language doesn't hide
    // the others. addRow is used because it formats its name, which newRow does not.
    for (const auto& kind : kinds) {
        QTest::addRow("fr: %s", kind.kind) << QStringLiteral("fr") << Words(kind.fr);
        QTest::addRow("de: %s", kind.kind) << QStringLiteral("de") << Words(kind.de);
        QTest::addRow("es: %s", kind.kind) << QStringLiteral("es") << Words(kind.es);
    }
}

void TestWordHints::ownStoryKinds_haveHintsOfTheirLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, descriptions);
    bool smallLetters = false;
    for (const QString& description : descriptions) {
        // Only the row's language is asked for. Finding an entry isn't enough, as the form may
        // exist in another language too, so the entry's own language is compared as well; the null
        // check has to come first.
        const WordKind* kind = FindWordKind(ShippedWordKinds(), description, {language});
        QVERIFY2(kind && kind->language == language, qPrintable(description));
        // WordHint must choose the same entry as the direct lookup when it gets the same language.
        QCOMPARE(WordHint(description, language), kind->hint);
        // at(0) needs a text that isn't empty, which Words ensures.
        smallLetters = smallLetters || description.at(0).isLower();
    }
    // Guards the rows themselves: each must hold at least one description that starts with a small
    // letter. For German nouns that is the one with the article, "ein Nomen" beside "Nomen".
    QVERIFY(smallLetters);
}

// One table of the tests' own, as the built-in one may change: the story's language and,
// in the order of the descriptions, the hint each prompt shows.
void TestWordHints::storyLanguageAndHints_data() {
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("hints");

    const auto row = [](const char* name, const char* descriptions, const char* desktop,
                        const char* language, const char* hints) {
        // Empty parts of the hints are kept, as they stand for prompts without a hint: "Un
        // nom.|||" is one hint and three empty ones. Splitting an empty text still gives one empty
        // part, which is right for a single description without a hint but not for none at all,
        // hence the separate empty list.
        QTest::newRow(name) << Words(descriptions) << QString::fromUtf8(desktop)
                            << QString::fromUtf8(language)
                            << (*descriptions ? QString::fromUtf8(hints).split(u'|')
                                              : QStringList());
    };
    // French wins by three votes (nom, prenom, adjectif) to two for Vorname. The German
    // descriptions still show their German hint, as they have no other.
    row("most", "nom|Vorname|prenom|Vorname|adjectif", "en", "fr",
        "Un nom.|Ein Vorname.|Un prénom.|Ein Vorname.|Un adjectif.");
    // "noun" votes twice, so English has two votes and French one; counted once it would be a tie.
    // "Name" is a form of both English and German and votes for neither, then takes the hint of
    // the story's language, not of the German desktop.
    row("repeats count", "nom|noun|noun|Name", "de", "en", "Un nom.|A thing.|A thing.|A name.");
    // A description that isn't in the table has no vote, so a single "nom" outweighs three unknown
    // ones.
    row("no language counts for none", "nom|zork|zork|zork", "de", "fr", "Un nom.|||");
    // "animal" stands in three languages and doesn't vote; the two French descriptions decide, and
    // with them which of its hints is shown.
    row("shared forms outvoted", "animal|adjectif|couleur", "en", "fr",
        "Un animal.|Un adjectif.|Une couleur.");
    // Nobody votes, so the desktop's language is taken. "animal" has no German line in this table
    // and falls back to the English hint, while "Name" gets its German one.
    row("shared forms alone: the desktop's", "animal|Name", "de", "de", "Any animal.|Ein Name.");
    row("shared form alone, French desktop", "Animal", "fr", "fr", "Un animal.");
    row("shared form alone, Spanish desktop", "animal", "es", "es", "Un animal, como gato.");
    // The table has no line in the desktop's language, so the story counts as English.
    row("shared form alone, another desktop", "animal", "it", "en", "Any animal.");
    // "Name" has neither a Spanish line for the story nor a French one for the desktop. Of the
    // English and German ones that are left, English goes first.
    row("shared form in none of the story's: English first", "Name|sustantivo|sustantivo", "fr",
        "es", "A name.|Una cosa.|Una cosa.");
    // Two votes each for German and French; the desktop's language settles it.
    row("a tie: the desktop's", "Vorname|nom|nom|Vorname", "de", "de",
        "Ein Vorname.|Un nom.|Un nom.|Ein Vorname.");
    // One vote each for German and French, and the desktop's Spanish is taken although no
    // description voted for it. The hint of "animal" follows it.
    row("a tie, desktop in neither", "Vorname|nom|animal", "es", "es",
        "Ein Vorname.|Un nom.|Un animal, como gato.");
    // With a tie and a desktop language that isn't in the table, the result is English, even
    // though no description is English.
    row("a tie, another desktop", "Vorname|nom", "it", "en", "Ein Vorname.|Un nom.");
    // Without any votes the desktop's language stands, and each of the two prompts stays without a
    // hint.
    row("no hinted form", "dance move|zork", "fr", "fr", "|");
    row("no hinted form, C desktop", "zork", "en", "en", "");
    row("no descriptions", "", "ja", "en", "");
}

void TestWordHints::storyLanguageAndHints() {
    QFETCH(QStringList, descriptions);
    QFETCH(QString, desktop);
    QFETCH(QString, language);
    QFETCH(QStringList, hints);
    // "animal" is shared by three languages and "name" by two, so that the rows can mix forms that
    // vote with forms that don't.
    const WordKinds table = ParseWordKinds(QStringLiteral(
        "en: animal = Any animal.\nfr: animal | un animal = Un animal.\n"
        "es: animal = Un animal, como gato.\nen: noun = A thing.\nen: name = A name.\n"
        "de: Name = Ein Name.\nde: Vorname = Ein Vorname.\nfr: nom = Un nom.\n"
        "fr: prenom | prénom = Un prénom.\nfr: adjectif = Un adjectif.\n"
        "fr: couleur = Une couleur.\nes: sustantivo = Una cosa.\n"));
    // StoryLanguage gets its votes through this function, which is how the test can count with its
    // own table. SingleLanguage gives an empty string for a form of several languages or of none,
    // and that is no vote.
    const QString story = StoryLanguage(descriptions, desktop, [&](const QString& description) {
        return SingleLanguage(table, description);
    });
    QCOMPARE(story, language);
    QStringList shown;
    for (const QString& description : descriptions) {
        // HintLanguages turns the voted language and the desktop's into the languages to look in.
        // A null entry means a prompt without a hint and has to keep its place in the list, or the
        // later hints would be compared with the wrong descriptions.
        const WordKind* kind = FindWordKind(table, description, HintLanguages(story, desktop));
        shown.append(kind ? kind->hint : QString());
    }
    QCOMPARE(shown, hints);
}

// The prompt has room for one line; the table must parse as shipped.
void TestWordHints::table_everyHintIsOneShortLine() {
    const QString text = TableText();
    // Tells a resource that is absent or empty from a table that is wrong.
    QVERIFY(!text.isEmpty());
    const WordKinds table = ParseWordKinds(text);
    // Keeps the loop below from passing on a table that has hardly anything in it. The size counts
    // forms, not lines: a line with three new forms adds three.
    QVERIFY(table.size() > 20);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        for (const WordKind& kind : it.value()) {
            // size() counts UTF-16 units, not bytes, so accents don't shorten the room for a hint.
            QVERIFY2(kind.hint.size() <= 90 && !kind.hint.contains(u'\n'), qPrintable(it.key()));
        }
    }
}

void TestWordHints::parse_skipsCommentsAndBlankLines() {
    // The comment holds a '=', so it would be read as a kind if it weren't skipped first. The
    // lines end in \r\n, and neither that nor the spaces round the forms and the hint may end up
    // in the result.
    const WordKinds table = ParseWordKinds(
        QStringLiteral("# a comment = not a kind\r\n\r\n  Noun | NOUNS  =  A thing. \r\n"));
    // Two keys from one line, one for each form; a third would mean that the comment was read.
    QCOMPARE(table.size(), 2);
    QCOMPARE(Hint(table, "noun"), QStringLiteral("A thing."));
    QCOMPARE(Hint(table, "nouns"), QStringLiteral("A thing."));
    // The key is folded to small letters, but firstForm keeps the line's first form as it was
    // written, also for an entry found by a later form.
    QCOMPARE(table.value(QStringLiteral("nouns")).first().firstForm, QStringLiteral("Noun"));
}

void TestWordHints::parse_readsLanguages() {
    // Covers a language with and without a space after its colon, a line without any, and "ab",
    // which no shipped line uses: the parser goes by the shape of the prefix, not by a list of
    // known languages.
    const WordKinds table =
        ParseWordKinds(QStringLiteral("fr: nom d'animal | Animaux = Un animal.\nnoun = A thing.\n"
                                      "de:Vorname = Ein Name.\nab:c = x\n"));
    QCOMPARE(Hint(table, "nom d'animal"), QStringLiteral("Un animal."));
    QCOMPARE(SingleLanguage(table, QStringLiteral("Animaux")), QStringLiteral("fr"));
    QCOMPARE(SingleLanguage(table, QStringLiteral("vorname")), QStringLiteral("de"));
    QCOMPARE(Hint(table, "vorname"), QStringLiteral("Ein Name."));
    // An empty language is also what an unknown form gives, so the next check makes sure that the
    // line was read at all.
    QCOMPARE(SingleLanguage(table, QStringLiteral("noun")), QString());
    QCOMPARE(Hint(table, "noun"), QStringLiteral("A thing."));
    QCOMPARE(SingleLanguage(table, QStringLiteral("c")), QStringLiteral("ab"));
    // Only two small letters make a language; anything else stays part of the form.
    const WordKinds plain = ParseWordKinds(QStringLiteral("EN: x = y\nfre: z = w\n"));
    // The rejected prefix is folded along with the rest of the form, so "EN: x" is found as "en:
    // x".
    QCOMPARE(Hint(plain, "en: x"), QStringLiteral("y"));
    QCOMPARE(Hint(plain, "fre: z"), QStringLiteral("w"));
    QCOMPARE(plain.value(QStringLiteral("en: x")).first().language, QString());
}

// Reading aloud picks its voice from these, so no shipped line may leave its language out.
void TestWordHints::table_everyFormNamesItsLanguage() {
    const WordKinds table = ParseWordKinds(TableText());
    // A table that gains a language needs its two letters added here.
    const QStringList known = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
                               QStringLiteral("es")};
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        for (const WordKind& kind : it.value()) {
            QVERIFY2(known.contains(kind.language), qPrintable(it.key()));
        }
    }
    QCOMPARE(WordHintLanguage(QStringLiteral("Plural Noun")), QStringLiteral("en"));
    QCOMPARE(WordHintLanguage(QStringLiteral("xyzzy")), QString());
    // A form of several languages votes for none.
    QCOMPARE(WordHintLanguage(QStringLiteral("Animal")), QString());
}

// Each row has one kind of mistake, so that a row can't throw for another reason than its name
// says.
void TestWordHints::parse_malformedLine_throws_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no hint") << QStringLiteral("noun\n");
    QTest::newRow("empty hint") << QStringLiteral("noun = \n");
    QTest::newRow("no form") << QStringLiteral(" = A thing.\n");
    QTest::newRow("empty form") << QStringLiteral("noun | | nouns = A thing.\n");
    // Repeats are found by the folded key: "noun" and "Noun" are the same form, and neither line
    // names a language.
    QTest::newRow("listed twice") << QStringLiteral("noun = A thing.\nNoun = Another.\n");
    // The same form in French and in Spanish is allowed; it is the third line that clashes with
    // the first, though another line stands between them.
    QTest::newRow("twice in one language") << QStringLiteral(
        "fr: animal = Un animal.\nes: animal = Un animal.\n"
        "fr: Animal = Encore.\n");
    // "Tier" and "tier" clash within one line, while "ein Tier" is a form of its own.
    QTest::newRow("twice on one line")
        << QStringLiteral("de: Tier | ein Tier | tier = Ein Tier.\n");
}

// One bad line refuses the whole text: the exception leaves the caller without any table, not with
// the lines read so far.
void TestWordHints::parse_malformedLine_throws() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParseWordKinds(text));
}

void TestWordHints::parse_formInSeveralLanguages() {
    const WordKinds table = ParseWordKinds(
        QStringLiteral("en: animal = Any animal.\nfr: Animal | un animal = Un animal.\n"
                       "es: animal = Un animal, como gato.\nde: Tier = Ein Tier.\n"));
    // The entries of a shared form keep the order of their lines, which Hint relies on when it
    // takes the first.
    const QList<WordKind> kinds = table.value(QStringLiteral("animal"));
    // Has to come before the indexing below: a failed QCOMPARE leaves the test, so a shorter list
    // isn't read past its end.
    QCOMPARE(kinds.size(), 3);
    QCOMPARE(kinds[0].language, QStringLiteral("en"));
    QCOMPARE(kinds[1].language, QStringLiteral("fr"));
    QCOMPARE(kinds[1].firstForm, QStringLiteral("Animal"));
    QCOMPARE(kinds[2].hint, QStringLiteral("Un animal, como gato."));
    // The language belongs to the form, not to the line: "animal" is ambiguous, but "un animal"
    // from the same French line is not.
    QCOMPARE(SingleLanguage(table, QStringLiteral("animal")), QString());
    QCOMPARE(SingleLanguage(table, QStringLiteral("un animal")), QStringLiteral("fr"));
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestWordHints)
#include "tst_wordhints.moc"
