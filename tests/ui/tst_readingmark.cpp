#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "platform/memo.h"
#include "platform/readingmark.h"
#include "tests/ui/windowtest.h"

// The mark on the part of the story being read aloud.
class TestReadingMark : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mark_scrollsIntoViewOnlyWhenOutOfSight_keepsCursorAndSelection();
    void mark_isNoPartOfTheDocument_clearGoes();
    void colour_highlightOverBase_textStaysReadable_data();
    void colour_highlightOverBase_textStaysReadable();
};

namespace {

// A view of 40 paragraphs of two lines each, with an empty line after each,
// much more than it shows at once.
std::unique_ptr<TMemo> LongView() {
    auto view = std::make_unique<TMemo>();
    view->resize(400, 200);
    {
        const TMemo::Batch batch(*view);
        for (int i = 0; i < 40; ++i) {
            view->AppendLine(QStringLiteral("Paragraph %1 starts here.").arg(i));
            view->AppendLine(QStringLiteral("It ends here."));
            view->AppendLine(QString());
        }
    }
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        qWarning("view not shown");
    return view;
}

// Whether the lines first to last are all inside the viewport.
bool InSight(const QPlainTextEdit& view, int first, int last) {
    QTextCursor end(view.document()->findBlockByNumber(last));
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect top = view.cursorRect(QTextCursor(view.document()->findBlockByNumber(first)));
    const QRect bottom = view.cursorRect(end);
    return top.top() >= 0 && bottom.bottom() <= view.viewport()->height();
}

}  // namespace

void TestReadingMark::mark_scrollsIntoViewOnlyWhenOutOfSight_keepsCursorAndSelection() {
    const auto view = LongView();
    QScrollBar* scroll = view->verticalScrollBar();
    QTextCursor selection(view->document());
    selection.setPosition(3);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    view->setTextCursor(selection);
    ReadingMark mark(view.get());

    mark.Mark(0, 1);  // in sight already
    QCOMPARE(MarkedText(*view), QStringLiteral("Paragraph 0 starts here.\u2029It ends here."));
    QCOMPARE(scroll->value(), 0);

    for (const int paragraph : {30, 12, 39}) {
        const int first = paragraph * 3;
        mark.Mark(first, first + 1);
        QVERIFY2(InSight(*view, first, first + 1), qPrintable(QString::number(paragraph)));
        QVERIFY(MarkedText(*view).startsWith(QStringLiteral("Paragraph %1 ").arg(paragraph)));
        QCOMPARE(view->textCursor().anchor(), 3);
        QCOMPARE(view->textCursor().position(), 9);
    }

    // The next paragraph down, in sight too, moves nothing.
    mark.Mark(12 * 3, 12 * 3 + 1);
    const int at = scroll->value();
    QVERIFY(InSight(*view, 13 * 3, 13 * 3 + 1));
    mark.Mark(13 * 3, 13 * 3 + 1);
    QCOMPARE(scroll->value(), at);

    // Bigger text: fewer rows in sight, and still the marked ones.
    view->setFont(QFont(view->font().family(), 30));
    mark.Mark(25 * 3, 25 * 3 + 1);
    QVERIFY(InSight(*view, 25 * 3, 25 * 3 + 1));
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("agraph"));
}

void TestReadingMark::mark_isNoPartOfTheDocument_clearGoes() {
    const auto view = LongView();
    const QString html = view->document()->toHtml();
    const QStringList rows = view->DisplayedLines();
    ReadingMark mark(view.get());

    mark.Mark(3, 4);
    QVERIFY(mark.IsMarked());
    QCOMPARE(view->document()->toHtml(), html);  // what Copy and Print read is as it was
    QCOMPARE(view->DisplayedLines(), rows);
    QCOMPARE(view->extraSelections()[0].format.background().color(),
             ReadingMarkColour(view->palette()));

    // A new palette, a new colour.
    QPalette dark = view->palette();
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    view->setPalette(dark);
    QCOMPARE(view->extraSelections()[0].format.background().color(), ReadingMarkColour(dark));

    mark.Clear();
    QVERIFY(!mark.IsMarked());
    QVERIFY(view->extraSelections().isEmpty());
}

void TestReadingMark::colour_highlightOverBase_textStaysReadable_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<double>("least");  // contrast of the text on the mark, at least

    // Body text wants 4.5:1.

    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black) << QColor(0x30, 0x8c, 0xc6)
                           << 4.5;
    QTest::newRow("dark") << QColor(0x2a, 0x2a, 0x2a) << QColor(Qt::white)
                          << QColor(0x2a, 0x82, 0xda) << 4.5;
    QTest::newRow("dark text, dark highlight")
        << QColor(Qt::white) << QColor(0x20, 0x20, 0x20) << QColor(0x00, 0x00, 0x80) << 4.5;
    QTest::newRow("light text, light highlight")
        << QColor(0x00, 0x00, 0x60) << QColor(Qt::white) << QColor(0xff, 0xff, 0xa0) << 4.5;
    QTest::newRow("high contrast")
        << QColor(Qt::black) << QColor(Qt::yellow) << QColor(Qt::cyan) << 4.5;
    // Text that is faint already (2.1:1) gets a faint mark, which costs it little.
    QTest::newRow("grey on grey") << QColor(0x80, 0x80, 0x80) << QColor(0x50, 0x50, 0x50)
                                  << QColor(0x30, 0x60, 0xff) << 1.9;
}

void TestReadingMark::colour_highlightOverBase_textStaysReadable() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    QFETCH(double, least);

    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    const QColor mark = ReadingMarkColour(palette);

    QVERIFY(mark != base);  // it shows
    QVERIFY2(
        ContrastRatio(text, mark) >= least,
        qPrintable(mark.name() + QStringLiteral(" ") + QString::number(ContrastRatio(text, mark))));
    // Between the base and the highlight, nearer the base.
    for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        const int b = (base.*channel)();
        const int h = (highlight.*channel)();
        const int m = (mark.*channel)();
        QVERIFY(m >= std::min(b, h) - 1 && m <= std::max(b, h) + 1);
        QVERIFY(std::abs(m - b) <= std::abs(h - b) / 2 + 1);
    }
}

YARNSPIN_WINDOW_TEST_MAIN(TestReadingMark)
#include "tst_readingmark.moc"
