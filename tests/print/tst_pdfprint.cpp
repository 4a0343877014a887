// The printout as a PDF file, read back with poppler's tools.

#include "platform/memo.h"
#include "tests/support/runtool.h"
#include "ui/storyprint.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <tuple>

namespace {

// Prints stories through PrintStory into PDF files in temporary folders, then checks pages, text,
// positions, fonts and margins by reading the files back. PageTexts supplies the printed lines and
// PageWords the word boxes in points, which LineTops and LineSpacing turn into line positions. The
// printing tests set up a PdfPrinter, call Print, and only then read File(). Where view and paper
// are compared, the text first goes through a TMemo and its DisplayedLines are what is printed.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

using Page = QList<Word>;

// The text of each page, line by line, as pdftotext lays it out.
QList<QStringList> PageTexts(const QString& pdf) {
    QStringList pages =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f');
    // Each page ends in a form feed, so two pages come as "A\fB\f" and split into three pieces,
    // the last of them no page.
    pages.removeLast();  // after the last form feed
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines = page.split(u'\n');
        // Only blank lines at the foot go; one at the top would stay and show up in a comparison.
        // A page with nothing but blank lines becomes an empty list.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        for (QString& line : lines)
            line = line.trimmed();
        result.append(lines);
    }
    return result;
}

// Every word with its box in points, page by page.
QList<Page> PageWords(const QString& pdf) {
    QXmlStreamReader xml(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<Page> pages;
    while (!xml.atEnd()) {
        // False comes at each closing tag too, not just at the end of the document, so the loop
        // goes on and leaves it to atEnd() to stop.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"page") {
            pages.append(Page());
        } else if (xml.name() == u"word") {
            const auto at = [&](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            // The box is read before the text: readElementText moves the reader on to the closing
            // tag, where the attributes are gone.
            Word word{QString(), at("xMin"), at("yMin"), at("xMax"), at("yMax")};
            word.text = xml.readElementText();
            // Relies on a page element having come before its words.
            pages.last().append(word);
        }
    }
    // In reading order, top to bottom and left to right.
    for (Page& page : pages) {
        // Tops are compared exactly, so xMin decides only between words with the very same yMin.
        std::sort(page.begin(), page.end(), [](const Word& a, const Word& b) {
            return std::tie(a.yMin, a.xMin) < std::tie(b.yMin, b.xMin);
        });
    }
    return pages;
}

// The field goes into the pattern as it is, so it must hold no characters special to regular
// expressions. A field that is not found gives an empty string, which toInt() turns into 0.
QString PdfInfo(const QString& pdf, const QString& field) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The window's font: 13 pixels high on a 96 dpi screen.
QFont ViewFont() {
    QFont font(QStringLiteral("System"));
    // 13 / 96 * 72 = 9.75 points, which viewFont_printsInPoints expects on paper as 10.
    font.setPixelSize(13);
    return font;
}

// A PDF printer on A4 with a folder of its own, so that several in one test can all write
// story.pdf without touching each other's file.
class PdfPrinter {
public:
    PdfPrinter() : printer_(QPrinter::HighResolution) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setOutputFileName(File());
    }
    QString File() const { return dir_.filePath(QStringLiteral("story.pdf")); }
    // Paper and margins are changed through this reference, before Print is called.
    QPrinter& Printer() { return printer_; }
    // The printable area in points, as the page's words are placed.
    QRectF Printable() { return printer_.pageRect(QPrinter::Point); }

    // The fixed name is the one lines_printAsTheViewShowsThem looks for as the PDF's title.
    void Print(const QStringList& lines, const QFont& font = ViewFont()) {
        PrintStory(printer_, lines, font, QStringLiteral("fox.yrn"));
    }

private:
    // Declared before printer_ and so destroyed after it: the folder is removed once the printer
    // is gone.
    QTemporaryDir dir_;
    QPrinter printer_;
};

QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1 of the story").arg(i, 4, 10, QLatin1Char('0')));
    return lines;
}

// The top of each printed line, in points.
QList<double> LineTops(const Page& page) {
    // Needs the words sorted as PageWords leaves them. A word starts a new line when its top is
    // more than half a point below the last one noted: tops 50, 50, 62 give 50 and 62. Empty lines
    // have no words and leave no entry.
    QList<double> tops;
    for (const Word& word : page) {
        if (tops.isEmpty() || word.yMin - tops.last() > 0.5)
            tops.append(word.yMin);
    }
    return tops;
}

// The vertical distance between the tops of consecutive printed lines, in points.
double LineSpacing(const Page& page) {
    // The mean over the page: tops 50, 62, 74 give 24 / 2 = 12. The page needs at least two
    // printed lines and no empty ones between them, since a gap would stretch the mean.
    const QList<double> tops = LineTops(page);
    return (tops.last() - tops.first()) / (tops.size() - 1);
}

}  // namespace

// Qt Test runs the private slots as tests. One whose name ends in _data is not a test itself but
// fills the table for the slot named before the suffix, which then runs once per row.
class PdfPrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void longStory_fillsPagesInOrder();
    void pageFilledExactly_endsWithoutBlankPage();
    void storyLineOfThreeRows_printsAsThreeLines();
    void lines_printAsTheViewShowsThem_data();
    void lines_printAsTheViewShowsThem();
    void emptyLines_keepTheirPlace();
    void tabs_advanceToStopsEightCharsApart();
    void lineWiderThanPage_goesOnInTheNextLine();
    void viewFont_printsInPoints_data();
    void viewFont_printsInPoints();
    void margins_keep15mmOrThePrintersOwn_data();
    void margins_keep15mmOrThePrintersOwn();
    void rowsOutsideTheBmp_printWhole_data();
    void rowsOutsideTheBmp_printWhole();
    void rowLongerThan255_isCutAtTheCharacter();
    void emojiAnswer_isDrawnInTheViewAndOnPaper();
};

void PdfPrintTest::longStory_fillsPagesInOrder() {
    PdfPrinter pdf;
    const QStringList story = Numbered(200);
    pdf.Print(story);

    const QList<QStringList> pages = PageTexts(pdf.File());
    // Even with no space between them, 200 lines of 10 points take 2000 points, and A4 is 842
    // high.
    QVERIFY2(pages.size() >= 2, "200 lines of 10 points do not fit one A4 page");
    QCOMPARE(PdfInfo(pdf.File(), QStringLiteral("Pages")).toInt(), pages.size());
    QStringList printed;
    for (const QStringList& page : pages)
        printed += page;
    // Every line has its own number, so one that is lost, doubled or out of order at a page break
    // shows here.
    QCOMPARE(printed, story);

    // Each page but the last is full: one more line would not have fitted below its last.
    const QList<Page> words = PageWords(pdf.File());
    const double spacing = LineSpacing(words.first());
    // pageRect follows the margins the printer has at the moment, so it is read after Print.
    const QRectF area = pdf.Printable();
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        // The top a further line would have; one more spacing gives its foot. With a spacing of 12
        // and the area ending at 799.5, a last top of 780 puts that foot at 804, so the page was
        // full. A last top of 770 would give 794, and the test fails.
        const double nextTop = LineTops(words[i]).last() + spacing;
        QVERIFY2(nextTop + spacing > area.bottom(), qPrintable(QString::number(i)));
    }
    // Every page starts at the top left of the printable area.
    for (const Page& page : words) {
        // The sort in PageWords makes the first word the topmost and leftmost one.
        QVERIFY(qAbs(page.first().xMin - area.left()) < 1.0);
        QVERIFY(page.first().yMin >= area.top() && page.first().yMin < area.top() + spacing);
    }
}

void PdfPrintTest::pageFilledExactly_endsWithoutBlankPage() {
    PdfPrinter probe;
    probe.Print(Numbered(200));
    // How many lines fit is measured from a real printout, so the test does not depend on the
    // height of the font installed.
    const qsizetype perPage = PageTexts(probe.File()).first().size();

    PdfPrinter pdf;
    pdf.Print(Numbered(perPage));
    // A page break may come only when another line follows. One made as soon as the page is full
    // would give 2 here.
    QCOMPARE(PdfInfo(pdf.File(), QStringLiteral("Pages")), QStringLiteral("1"));

    PdfPrinter more;
    more.Print(Numbered(perPage + 1));
    QCOMPARE(PageTexts(more.File()).last(), QStringList{Numbered(perPage + 1).last()});
}

void PdfPrintTest::storyLineOfThreeRows_printsAsThreeLines() {
    TMemo view;
    view.setFont(ViewFont());
    // The width decides where the story line wraps, and with the font it gives the three rows
    // checked below.
    view.resize(497, 257);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLine(QStringLiteral(
        "Once upon a time a quick brown fox jumped over the lazy dog, ran into the woods, met "
        "an old owl who knew every path between the hills and asked her the way to the river "
        "where the ferryman waited."));
    const QStringList rows = view.DisplayedLines();
    // Checks the premise before anything is printed: with another number of rows the comparison
    // would not test what its name says.
    QCOMPARE(rows.size(), 3);

    PdfPrinter pdf;
    pdf.Print(rows, view.font());
    QStringList expected;
    // PageTexts trims its lines, so a space kept at the end of a wrapped row has to go here too.
    for (const QString& row : rows)
        expected.append(row.trimmed());
    QCOMPARE(PageTexts(pdf.File()).first(), expected);
}

void PdfPrintTest::lines_printAsTheViewShowsThem_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("printed");

    // Rows of a wrapped story line, each its own printed line even where the page is wider.
    const QStringList rows{QStringLiteral("The quick brown fox jumps over"),
                           QStringLiteral("the lazy dog and runs into the"),
                           QStringLiteral("woods.")};
    QTest::newRow("wrapped rows") << rows << rows;
    // An empty line still makes a page, just one without text: the page count stays 1 and its list
    // of lines is empty.
    QTest::newRow("one empty line") << QStringList{QString()} << QStringList{};
}

void PdfPrintTest::lines_printAsTheViewShowsThem() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, printed);
    PdfPrinter pdf;
    pdf.Print(lines);

    const QList<QStringList> pages = PageTexts(pdf.File());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first(), printed);
    QCOMPARE(PdfInfo(pdf.File(), QStringLiteral("Title")), QStringLiteral("fox.yrn"));
}

void PdfPrintTest::emptyLines_keepTheirPlace() {
    PdfPrinter pdf;
    pdf.Print({QStringLiteral("one"), QStringLiteral("two"), QString(), QString(),
               QStringLiteral("five")});

    const Page words = PageWords(pdf.File()).first();
    // The two empty lines give no words, so words[2] is "five".
    QCOMPARE(words.size(), 3);
    const double spacing = words[1].yMin - words[0].yMin;
    QVERIFY(spacing > 0);
    // From the second line to the fifth are three steps: with a spacing of 12, "five" stands 36
    // below "two". Were the empty lines dropped, it would be 12.
    QVERIFY(qAbs(words[2].yMin - words[1].yMin - 3 * spacing) < 0.01);
}

void PdfPrintTest::tabs_advanceToStopsEightCharsApart() {
    PdfPrinter pdf;
    pdf.Print({QStringLiteral("a\tb"), QStringLiteral("abcdefghijklm\tc"), QStringLiteral("\td"),
               QStringLiteral("\t\te")});

    // The size on paper of the 10 point font that the view's 13 pixels become.
    QFont font(QStringLiteral("System"), 10);
    // The metrics are in the printer's dots, hence the step to points: an average width of 80 dots
    // at 1200 dpi is 4.8 points, and a stop is 38.4.
    const double stop = 8 * QFontMetricsF(font, &pdf.Printer()).averageCharWidth() * 72.0 /
                        pdf.Printer().resolution();
    const double left = pdf.Printable().left();
    const Page words = PageWords(pdf.File()).first();
    QCOMPARE(words.size(), 6);
    // A word's distance from the left margin counted in stops, so 1 is the first stop. The words
    // are numbered through the page: a, b, the thirteen letters, c, d, e.
    const auto column = [&](int i) { return (words[i].xMin - left) / stop; };
    QCOMPARE(words[1].text, QStringLiteral("b"));
    QVERIFY2(qAbs(column(1) - 1) < 0.01, qPrintable(QString::number(column(1))));
    QCOMPARE(words[3].text, QStringLiteral("c"));
    // Thirteen letters reach past the first stop, so the tab after them goes on to the second.
    QVERIFY2(qAbs(column(3) - 2) < 0.01, qPrintable(QString::number(column(3))));
    QVERIFY(qAbs(column(4) - 1) < 0.01);
    QVERIFY(qAbs(column(5) - 2) < 0.01);
}

void PdfPrintTest::lineWiderThanPage_goesOnInTheNextLine() {
    PdfPrinter pdf;
    QString longLine;
    for (int i = 0; i < 40; ++i)
        longLine += QStringLiteral("word%1 ").arg(i, 2, 10, QLatin1Char('0'));
    // 158 characters without a space, which word wrapping alone could not fit to the page.
    longLine += QStringLiteral("Unbroken") + QString(150, u'x');
    pdf.Print({longLine, QStringLiteral("after")});

    const QStringList printed = PageTexts(pdf.File()).first();
    // At least three pieces of the long line, and then "after" on a line of its own.
    QVERIFY2(printed.size() >= 4, qPrintable(printed.join(u'\n')));
    QCOMPARE(printed.last(), QStringLiteral("after"));
    // Broken where the page ends, not at words: nothing lost or added.
    QString joined;
    for (qsizetype i = 0; i + 1 < printed.size(); ++i)
        joined += printed[i];
    // Spaces are left out on both sides, since PageTexts trims those that fall at a break. The
    // copy keeps longLine itself unchanged.
    QCOMPARE(joined.remove(u' '), QString(longLine).remove(u' '));
    const Page words = PageWords(pdf.File()).first();
    for (const Word& word : words)
        QVERIFY2(word.xMax <= pdf.Printable().right() + 0.5, qPrintable(word.text));
}

void PdfPrintTest::viewFont_printsInPoints_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("points");

    // The pixels must be scaled from the screen: taken as dots of a 1200 dpi printer, 13 would be
    // 0.78 points.
    QTest::newRow("13 pixels at 96 dpi") << ViewFont() << 10;
    QTest::newRow("12 points") << QFont(QStringLiteral("System"), 12) << 12;
}

void PdfPrintTest::viewFont_printsInPoints() {
    QFETCH(QFont, font);
    QFETCH(int, points);
    PdfPrinter pdf;
    pdf.Print(Numbered(10), font);

    // pdftohtml names the size of each font the page uses, in points.
    const QString xml =
        RunTool(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-zoom"),
                 QStringLiteral("1"), QStringLiteral("-i"), QStringLiteral("-q"), pdf.File()});
    // Only the first fontspec is read, which is enough for a page in one font. With a zoom of 1
    // its size is not scaled.
    const QRegularExpression fontSize(QStringLiteral("<fontspec [^>]*size=\"([0-9.]+)\""));
    QCOMPARE(fontSize.match(xml).captured(1).toDouble(), double(points));

    // And the lines are as far apart as the font at that size wants on paper.
    QFont expected(font);
    // Replaces the pixel size where the font had one, as a QFont keeps only one of the two.
    expected.setPointSize(points);
    const double spacing =
        QFontMetricsF(expected, &pdf.Printer()).lineSpacing() * 72.0 / pdf.Printer().resolution();
    const double measured = LineSpacing(PageWords(pdf.File()).first());
    // One percent either way: 12 points may come out as 11.88 to 12.12.
    QVERIFY2(qAbs(measured - spacing) < 0.01 * spacing,
             qPrintable(QStringLiteral("%1 vs %2").arg(measured).arg(spacing)));
}

void PdfPrintTest::margins_keep15mmOrThePrintersOwn_data() {
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QMarginsF>("printers");  // left, top, right, bottom in mm
    QTest::addColumn<QMarginsF>("kept");
    QTest::addColumn<QString>("points");  // the paper as pdfinfo gives it

    const QMarginsF least(15, 15, 15, 15);
    QTest::newRow("A4 printable to its edges")
        << QPageSize(QPageSize::A4) << QMarginsF() << least << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("A4, printer's 6.35 mm")
        << QPageSize(QPageSize::A4) << QMarginsF(6.35, 6.35, 6.35, 6.35) << least
        << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("Letter printable to its edges")
        << QPageSize(QPageSize::Letter) << QMarginsF() << least
        << QStringLiteral("612 x 792 pts (letter)");
    // Each side is decided by itself: 25 and 20 are wider than 15 and stay, 10 and 5 are raised to
    // 15.
    QTest::newRow("A4, printer's wider on two sides")
        << QPageSize(QPageSize::A4) << QMarginsF(25, 20, 10, 5) << QMarginsF(25, 20, 15, 15)
        << QStringLiteral("595 x 842 pts (A4)");
}

void PdfPrintTest::margins_keep15mmOrThePrintersOwn() {
    QFETCH(QPageSize, paper);
    QFETCH(QMarginsF, printers);
    QFETCH(QMarginsF, kept);
    QFETCH(QString, points);
    PdfPrinter pdf;
    // Paper before margins, because the margins are checked against the page size in force.
    pdf.Printer().setPageSize(paper);
    pdf.Printer().setPageMargins(printers, QPageLayout::Millimeter);
    // Long lines too, which go to the right edge of the text area.
    QStringList story = Numbered(150);
    // Wider than any of the papers, and near the top, so that its rows fall on the first page.
    story.insert(3, QString(400, u'W'));
    pdf.Print(story);

    QCOMPARE(PdfInfo(pdf.File(), QStringLiteral("Page size")), points);
    const QSizeF size = paper.size(QPageSize::Point);
    const auto pt = [](qreal mm) { return mm / 25.4 * 72; };
    // Worked out from the margins expected, not asked of the printer, so a wrong margin there
    // cannot hide. A4 with 25, 20, 15 and 15 mm gives 70.9, 56.7 to 552.5, 799.5 points.
    const QRectF area(QPointF(pt(kept.left()), pt(kept.top())),
                      QPointF(size.width() - pt(kept.right()), size.height() - pt(kept.bottom())));
    const QList<Page> pages = PageWords(pdf.File());
    QVERIFY(pages.size() >= 2);
    const double spacing = LineSpacing(pages.first());
    double right = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        QVERIFY2(qAbs(page.first().xMin - area.left()) < 1.0, qPrintable(QString::number(p)));
        QVERIFY(page.first().yMin >= area.top() && page.first().yMin < area.top() + spacing);
        for (const Word& word : page) {
            QVERIFY2(
                area.adjusted(-0.5, -0.5, 0.5, 0.5)
                    .contains(QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax))),
                qPrintable(QStringLiteral("page %1: \"%2\" at %3, %4 to %5, %6")
                               .arg(p + 1)
                               .arg(word.text)
                               .arg(word.xMin)
                               .arg(word.yMin)
                               .arg(word.xMax)
                               .arg(word.yMax)));
            right = std::max(right, word.xMax);
        }
        // Full pages end within a line of the foot of the text area.
        if (p + 1 < pages.size())
            QVERIFY(LineTops(page).last() + 3 * spacing > area.bottom());
    }
    // A row of the long line breaks where the next W does not fit, so it ends less than one letter
    // short of the margin. At 10 points that is well under 20.
    QVERIFY2(right > area.right() - 20, "the long line reaches the right margin");
}

void PdfPrintTest::rowsOutsideTheBmp_printWhole_data() {
    QTest::addColumn<QString>("line");

    // Counts characters, not UTF-16 units: 240 tags are 480 units, so the first row below has 3 +
    // 240 + 8 = 251 characters in 491 units.
    const auto repeat = [](char32_t c, int n) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QString::fromUcs4(&c, 1);
        return text;
    };
    // As many characters as a finished line can have, 255, in more UTF-16 units: each fits
    // one row of the view and prints whole, its visible end too.
    QTest::newRow("tags, zero-width, outside the BMP")
        << QStringLiteral("Zoe") + repeat(U'\U000E0061', 240) + QStringLiteral(" the end");
    // 3 + 244 + 8 = 255 characters, exactly the limit.
    QTest::newRow("marks, zero-width")
        << QStringLiteral("Zoe") + repeat(U'\u0301', 244) + QStringLiteral(" the end");
    QTest::newRow("mathematical letters outside the BMP")
        << repeat(U'\U0001D400', 40) + QStringLiteral(" the end");
}

void PdfPrintTest::rowsOutsideTheBmp_printWhole() {
    QFETCH(QString, line);
    // Holds the table to the limit, counted in whole characters; size() would count a pair as two.
    QVERIFY(line.toUcs4().size() <= 255);
    TMemo view;
    view.setFont(ViewFont());
    view.resize(497, 257);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLine(line);

    const QStringList rows = view.DisplayedLines();
    // Nothing is lost where the view wraps, not even a space.
    QCOMPARE(rows.join(QString()), line);
    for (const QString& row : rows) {
        // A pair split between two rows would leave its second half at the start of one and its
        // first half at the end of the other.
        QVERIFY(!row.front().isLowSurrogate());
        QVERIFY(!row.back().isHighSurrogate());
    }
    PdfPrinter pdf;
    pdf.Print(rows, view.font());
    const QStringList printed = PageTexts(pdf.File()).first();
    // The end of the text is what a cut made by UTF-16 units would lose first.
    QVERIFY2(printed.last().endsWith(QStringLiteral("the end")), qPrintable(printed.join(u'\n')));
    QVERIFY2(!printed.join(QString()).contains(QChar::ReplacementCharacter),
             "no half of a pair printed on its own");
}

void PdfPrintTest::rowLongerThan255_isCutAtTheCharacter() {
    // Longer than a finished line can be: the row is read as its first 255 characters,
    // each pair of surrogates one of them and never split.
    TMemo view;
    view.setFont(ViewFont());
    view.resize(497, 257);
    const char32_t tag = U'\U000E0061';
    // One unit and then 299 pairs: 300 characters in 599 units.
    QString line = QStringLiteral("a");
    for (int i = 0; i < 299; ++i)
        line += QString::fromUcs4(&tag, 1);
    view.AppendLine(line);
    const QStringList rows = view.DisplayedLines();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().toUcs4().size(), 255);
    // The "a" and 254 whole pairs, 509 units. A cut at 255 units would have kept only the "a" and
    // 127 pairs, 128 characters.
    QCOMPARE(rows.first(), line.left(1 + 2 * 254));
}

void PdfPrintTest::emojiAnswer_isDrawnInTheViewAndOnPaper() {
    // The fonts the package recommends, which scripts/deps.sh installs for the tests.
    const char32_t dragon = U'\U0001F409';
    if (!QFontDatabase::families().contains(QStringLiteral("Symbola"))) {
        // On CI a missing font fails the test, as a skip there could go unnoticed; elsewhere the
        // test is skipped.
        if (qEnvironmentVariable("CI") == u"true")
            QFAIL("fonts-symbola is not installed");
        QSKIP("fonts-symbola is not installed");
    }
    const QString answer = QStringLiteral("Zo\u00eb ") + QString::fromUcs4(&dragon, 1);
    TMemo view;
    view.setFont(ViewFont());
    view.resize(497, 257);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLine(answer);

    // In the view: from a font that has the dragon, with outlines to print, and inked. The
    // view keeps no glyphs, so they are shaped again in its font.
    QTextLayout layout(answer, view.document()->defaultFont());
    // Glyph runs can be had only from a finished layout, so it gets its one line first.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString family;
    // Each run is in a single font. Where the view's font lacks a character another steps in, so
    // the name and the dragon may be in different runs.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        if (!font.supportsCharacter(dragon))
            continue;
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&dragon, 1));
        QCOMPARE(glyphs.size(), 1);
        QVERIFY(run.glyphIndexes().contains(glyphs.first()));
        // A font that holds only bitmaps can have the character and still give an empty path.
        QVERIFY2(!font.pathForGlyph(glyphs.first()).isEmpty(), qPrintable(font.familyName()));
        family = font.familyName();
    }
    QVERIFY2(!family.isEmpty(), "no font of the view's has the dragon");
    QTextCursor cursor(view.document());
    // Cursor positions count UTF-16 units: the answer has six, the dragon being the last two, so
    // the cursor stands at 4 before it and at 6 after it.
    cursor.setPosition(answer.size() - 2);
    const QRect before = view.cursorRect(cursor);
    cursor.setPosition(answer.size());
    const QRect after = view.cursorRect(cursor);
    // The viewport is grabbed, not the whole widget, because cursorRect is in the viewport's
    // coordinates.
    const QImage shown = view.viewport()->grab().toImage();
    // Counts the pixels darker than middle grey, the box's last row and column included.
    const auto ink = [](const QImage& image, const QRect& box) {
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    };
    const QRect glyph(QPoint(before.left() + 1, before.top()),
                      QPoint(after.left(), after.bottom()));
    QVERIFY2(glyph.width() > 4, "the dragon takes room in the view");
    QVERIFY2(ink(shown, glyph) > 10, "the dragon is drawn in the view");

    // On paper: right of the name, which pdftotext places, the page as pdftoppm renders it
    // is inked, in a font embedded with its outlines.
    PdfPrinter pdf;
    pdf.Print(view.DisplayedLines(), view.font());
    const Page words = PageWords(pdf.File()).first();
    QCOMPARE(words.first().text, QStringLiteral("Zo\u00eb"));
    // Font names in a PDF are written without spaces, and an embedded subset has a prefix, so the
    // name is looked for anywhere in the output. The remove() changes family itself, which is not
    // used again.
    QVERIFY(RunTool(QStringLiteral("pdffonts"), {pdf.File()}).contains(family.remove(u' ')));
    const int dpi = 288;
    // The file's name is given twice, as input and as the root of the output. With -singlefile no
    // page number is added, so the image is story.pdf.png.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf.File(), pdf.File()});
    const QImage page(pdf.File() + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    const double scale = dpi / 72.0;
    const Word& name = words.first();
    const double height = name.yMax - name.yMin;
    // From one point right of the name to twice its height beyond it. At 4 pixels a point, a name
    // ending at 60 with its box from 42 to 54 gives x 244 to 336 and y 168 to 216.
    const QRect printed(
        QPoint(qRound((name.xMax + 1) * scale), qRound(name.yMin * scale)),
        QPoint(qRound((name.xMax + 2 * height) * scale), qRound(name.yMax * scale)));
    // More than a twentieth of the box must be dark: for the 93 by 49 pixels of that example, at
    // least 228.
    QVERIFY2(ink(page, printed) > 0.05 * printed.width() * printed.height(),
             "the dragon is drawn on paper");
}

// Supplies main() with the application object that the widgets and fonts need. The .moc include
// has to stay, because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PdfPrintTest)
#include "tst_pdfprint.moc"
