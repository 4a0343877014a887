// The window's Print command takes the view as it is shown, at its text size and in
// its font, and ends a job whole whatever happens meanwhile: a PDF printout of the
// window's view, printed through its Print button and read back with poppler's tools.

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "tests/support/runtool.h"
#include "ui/storyprint.h"
#include "ui/tform1.h"

namespace {

// Checks that printing a zoomed view keeps its rows and its text size. WindowWithStory makes a
// window with three lines of text, the tests zoom it by key presses, and Print sends the displayed
// rows and the view's font to a PDF. What poppler's tools read back from that PDF fills this
// struct, which the tests compare with the rows and font of the same window. The one value not
// read from the PDF is fontSpacing, worked out from the font itself as the measure for
// lineSpacing.
struct Printout {
    QStringList lines;        // of all pages, in order
    QList<double> fontSizes;  // in points, as pdftohtml names them: whole points
    double lineSpacing = 0;   // on the first page, in points
    double fontSpacing = 0;   // what the view's font at its point size spaces lines by on paper
};

// The distance between the tops of the first page's lines, in points.
double LineSpacing(const QString& bboxXml) {
    // Words of one line share nearly the same top, so a top counts as a new line once it lies more
    // than half a point below the last one kept.
    QList<double> tops;
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\""));
    const QString firstPage = bboxXml.section(QStringLiteral("</page>"), 0, 0);
    for (const QRegularExpressionMatch& match : word.globalMatch(firstPage)) {
        const double top = match.captured(1).toDouble();
        if (tops.isEmpty() || top - tops.last() > 0.5)
            tops.append(top);
    }
    // The average gap: tops at 72, 87 and 102 give (102 - 72) / 2 = 15. A page with fewer than two
    // lines has no gap and gives 0.
    return tops.size() < 2 ? 0 : (tops.last() - tops.first()) / double(tops.size() - 1);
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(file);
    return printer;
}

// Prints the window's view with a click on its Print button, into a PDF file; fails the
// test when an error box comes instead.
Printout Print(TForm1& form) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("story.pdf"));
    SetPrinterSource([pdf] { return PdfPrinter(pdf); });
    QString error;
    {
        ModalDriver driver;
        driver.Then(ModalDriver::ReadAndAccept(&error));
        form.btnPrint->click();
    }
    SetPrinterSource({});
    if (!error.isEmpty())
        qFatal("Print showed an error: %s", qPrintable(error));

    Printout printout;
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = QString(line).remove(u'\f').trimmed();
        if (!trimmed.isEmpty())
            printout.lines.append(trimmed);
    }
    const QString xml =
        RunTool(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-zoom"),
                 QStringLiteral("1"), QStringLiteral("-i"), QStringLiteral("-q"), pdf});
    const QRegularExpression fontSize(QStringLiteral("<fontspec [^>]*size=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch& match : fontSize.globalMatch(xml))
        printout.fontSizes.append(match.captured(1).toDouble());
    printout.lineSpacing = LineSpacing(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const auto printer = PdfPrinter(pdf);
    printout.fontSpacing =
        QFontMetricsF(QFont(form.Memo1->font(), printer.get()), printer.get()).lineSpacing() *
        72.0 / printer->resolution();
    return printout;
}

std::unique_ptr<TForm1> WindowWithStory() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("window not shown");
    for (const char* line :
         {"The Fox and the Owl",
          "Once upon a time a quick brown fox jumped over the lazy dog and ran into the woods.",
          "There it met an old owl who knew every path between the hills."})
        form->AppendLine(line);
    form->EnablePrint();
    return form;
}

// Makes rows comparable with Printout::lines. Empty rows stay in here while Print drops them, so
// the story must have none.
QStringList Trimmed(const QStringList& rows) {
    QStringList result;
    for (const QString& row : rows)
        result.append(row.trimmed());
    return result;
}

}  // namespace

class ZoomPrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zoomedView_printsItsRowsAtItsSize_data();
    void zoomedView_printsItsRowsAtItsSize();
    void ctrl0_printsAsAViewNeverZoomed();
    void viewAt30Points_printsAt30Points();
    // Last: an exit of the application ends every event loop started after it too.
    void closedAndQuitDuringAPrint_printsTheWholeStory();
};

// The zoom steps are not even: three presses lead to 150 %, five to 200 %.
void ZoomPrintTest::zoomedView_printsItsRowsAtItsSize_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("percent");

    QTest::newRow("150 %") << int(Qt::Key_Plus) << 3 << 150;
    QTest::newRow("200 %") << int(Qt::Key_Plus) << 5 << 200;
    QTest::newRow("400 %") << int(Qt::Key_Plus) << 20 << 400;
    QTest::newRow("80 %") << int(Qt::Key_Minus) << 2 << 80;
    QTest::newRow("50 %, at six points") << int(Qt::Key_Minus) << 10 << 50;
}

void ZoomPrintTest::zoomedView_printsItsRowsAtItsSize() {
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, percent);

    const auto form = WindowWithStory();
    // Counted before the first key press, as the measure for the wrapping afterwards.
    const qsizetype normalRows = form->Memo1->DisplayedLines().size();
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(form->Zoom->Percent(), percent);
    const QStringList rows = form->Memo1->DisplayedLines();
    if (percent > 100)
        QVERIFY(rows.size() > normalRows);  // the wrapped rows of the bigger text

    // The text is 13 pixels high at 100 %. At 96 dpi that is 9.75 points, so 150 % gives 14.625;
    // 50 % would give 4.875 and is held at 6.
    const double points = std::max(6.0, 13 * 72.0 / form->Memo1->logicalDpiY() * percent / 100);
    QCOMPARE(form->Memo1->font().pointSizeF(), points);
    const Printout printout = Print(*form);
    QCOMPARE(printout.lines, Trimmed(rows));
    QCOMPARE(printout.fontSizes.size(), 1);
    // Half a point is allowed because the reported size is rounded: 14.625 is named 15. A font
    // wrongly rounded before printing would pass here, but not the spacing check below, where 20
    // instead of 19.5 points is off by 2.5 %.
    QVERIFY2(qAbs(printout.fontSizes.first() - points) <= 0.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(printout.fontSizes.first()).arg(points)));
    // The lines are as far apart as the font at exactly that size wants: 19.5 points, not 20.
    QVERIFY2(
        qAbs(printout.lineSpacing - printout.fontSpacing) < 0.005 * printout.fontSpacing,
        qPrintable(QStringLiteral("%1 vs %2").arg(printout.lineSpacing).arg(printout.fontSpacing)));
}

// Compares a window zoomed in and set back with a second one that was never zoomed, first on
// screen and then on paper.
void ZoomPrintTest::ctrl0_printsAsAViewNeverZoomed() {
    const auto never = WindowWithStory();
    const Printout before = Print(*never);
    QCOMPARE(before.fontSizes, QList<double>{10});  // 13 pixels print at 10 points

    const auto form = WindowWithStory();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->Memo1->DisplayedLines(), never->Memo1->DisplayedLines());
    const Printout after = Print(*form);
    QCOMPARE(after.lines, before.lines);
    QCOMPARE(after.fontSizes, before.fontSizes);
}

void ZoomPrintTest::viewAt30Points_printsAt30Points() {
    const auto form = WindowWithStory();
    QFont big = form->Memo1->font();
    big.setPointSize(30);
    form->Memo1->setFont(big);
    const QStringList rows = form->Memo1->DisplayedLines();
    QVERIFY(rows.size() > 6);  // a row or two of each line at that size

    const Printout printout = Print(*form);
    QCOMPARE(printout.lines, Trimmed(rows));
    QCOMPARE(printout.fontSizes, QList<double>{30});
    QVERIFY2(
        qAbs(printout.lineSpacing - printout.fontSpacing) < 0.005 * printout.fontSpacing,
        qPrintable(QStringLiteral("%1 vs %2").arg(printout.lineSpacing).arg(printout.fontSpacing)));
}

void ZoomPrintTest::closedAndQuitDuringAPrint_printsTheWholeStory() {
    const auto form = WindowWithStory();
    for (int i = 1; i <= 400; ++i)
        form->AppendLine(QStringLiteral("Line %1 of a story of many pages.").arg(i).toStdString());
    const QStringList rows = form->Memo1->DisplayedLines();

    // As the window's close button does to the game: the window goes, and with the last
    // window the application is told to quit, which ends every event loop running.
    QTimer::singleShot(0, form.get(), [&form] {
        form->close();
        QCoreApplication::exit(0);
    });
    const Printout printout = Print(*form);
    QVERIFY(!form->isVisible());
    QCOMPARE(printout.lines, Trimmed(rows));
}

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made before any test runs.
    TApplication application(argc, argv);
    ZoomPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomprint.moc"
