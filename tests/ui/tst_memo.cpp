/*
 * Fills a TMemo through AppendLine, then compares its rows, plain text or text blocks with what
 * went in. Lines added while a TMemo::Batch lives are held back until the outermost batch ends, so
 * the tests open batches in inner scopes and mostly look at the view after the closing brace.
 * Going over a limit on lines or characters shows up as story::OutOfResources. Tab stops and
 * keyboard focus are tested apart from this, without any text.
 */
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "platform/memo.h"
#include "story/errors.h"
#include "tests/ui/windowtest.h"

class TestMemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batches_joinAsLines_data();
    void batches_joinAsLines();
    void batch_endingInAnError_showsTheLinesSoFar();
    void clear_dropsLinesOfTheBatch();
    void clear_givesBackTheWholeCapacity_data();
    void clear_givesBackTheWholeCapacity();
    void lineBreakingCharacters_showAsSpaces_data();
    void lineBreakingCharacters_showAsSpaces();
    void tabStops_areEightAverageCharacterWidths();
    void ctrlTab_movesFocusOnAndBack();
    void append_pastLineCapacity_throwsAndKeepsWhatCameBefore();
    void append_pastCharacterCapacity_throws();
};

void TestMemo::batches_joinAsLines_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("rows");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList();
    // No lines and one empty line have the same plain text; comparing lists of rows tells them
    // apart.
    QTest::newRow("one empty line")
        << QStringList{QString()} << QStringList() << QStringList{QString()};
    QTest::newRow("one batch") << QStringList{a, b} << QStringList() << QStringList{a, b};
    QTest::newRow("two batches") << QStringList{a} << QStringList{b} << QStringList{a, b};
    // Neither empty line is merged at the seam: three rows and two rows give five, with two empty
    // ones in the middle.
    QTest::newRow("empty lines at the seams")
        << QStringList{QString(), a, QString()} << QStringList{QString(), b}
        << QStringList{QString(), a, QString(), QString(), b};
}

void TestMemo::batches_joinAsLines() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, rows);

    TMemo memo;
    memo.resize(400, 200);
    memo.show();
    {
        // The batch needs a name: an unnamed temporary would end with its own statement, before
        // any line is added.
        const TMemo::Batch batch(memo);
        for (const QString& line : first)
            memo.AppendLine(line);
    }
    // Outside a batch each line goes in at once.
    for (const QString& line : second)
        memo.AppendLine(line);
    QCOMPARE(memo.DisplayedLines(), rows);
}

void TestMemo::batch_endingInAnError_showsTheLinesSoFar() {
    TMemo memo;
    try {
        const TMemo::Batch batch(memo);
        memo.AppendLine(QStringLiteral("first"));
        {
            // The end of a nested batch shows nothing yet; only the outer one's end does.
            const TMemo::Batch inner(memo);
            memo.AppendLine(QStringLiteral("second"));
        }
        QCOMPARE(memo.toPlainText(), QString());  // the outer batch holds them
        // Unwinding destroys the outer batch, and that puts the two lines into the view.
        throw story::OutOfResources();
    } catch (const story::OutOfResources&) {
    }
    QCOMPARE(memo.toPlainText(), QStringLiteral("first\nsecond"));
}

void TestMemo::clear_dropsLinesOfTheBatch() {
    TMemo memo;
    memo.AppendLine(QStringLiteral("old"));
    {
        const TMemo::Batch batch(memo);
        memo.AppendLine(QStringLiteral("pending"));
        // Drops both "old", already in the view, and "pending", still held, while the batch stays
        // open for "new".
        memo.Clear();
        memo.AppendLine(QStringLiteral("new"));
    }
    QCOMPARE(memo.toPlainText(), QStringLiteral("new"));
    QCOMPARE(memo.DisplayedLines(), QStringList{QStringLiteral("new")});
}

void TestMemo::clear_givesBackTheWholeCapacity_data() {
    QTest::addColumn<QString>("line");  // what the view is filled with
    QTest::addColumn<bool>("shown");    // whether the lines are shown before Clear
    // Empty lines take only a line break each, so the limit on lines is met long before the one on
    // characters.
    QTest::newRow("lines shown") << QString() << true;
    QTest::newRow("lines in a batch") << QString() << false;
    // Here the characters run out first: at 256 a line with its break, 67,108,864 of them last for
    // 262,144 lines, far fewer than 1,000,000.
    QTest::newRow("characters in a batch") << QString(255, u'x') << false;
}

// A view filled to one of its limits and emptied takes a story again.
void TestMemo::clear_givesBackTheWholeCapacity() {
    QFETCH(QString, line);
    QFETCH(bool, shown);
    TMemo memo;
    {
        const TMemo::Batch batch(memo);
        try {
            // The exception is the only way out of this loop.
            for (;;)
                memo.AppendLine(line);
        } catch (const story::OutOfResources&) {
        }
        // Clearing inside the batch drops lines that were never shown; otherwise the batch ends
        // first and Clear, below, empties a filled view.
        if (!shown)
            memo.Clear();
    }
    if (shown)
        memo.Clear();
    QCOMPARE(memo.DisplayedLines(), QStringList());
    try {
        memo.AppendLine(QStringLiteral("after"));
    } catch (const story::OutOfResources&) {
        QFAIL("the emptied view is still full");
    }
    QCOMPARE(memo.DisplayedLines(), QStringList{QStringLiteral("after")});
}

void TestMemo::lineBreakingCharacters_showAsSpaces_data() {
    QTest::addColumn<QChar>("c");
    // Rows are named by code, padded to four hex digits: the newline's is "U+000a".
    for (const char16_t c : {u'\n', u'\r', u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'})
        QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0'))))
            << QChar(c);
}

void TestMemo::lineBreakingCharacters_showAsSpaces() {
    QFETCH(QChar, c);
    TMemo memo;
    memo.resize(400, 200);
    memo.show();
    memo.AppendLine(QStringLiteral("one") + c + QStringLiteral("line"));
    memo.AppendLine(QStringLiteral("next"));
    // One block for each AppendLine call: the character inside the first line did not split it.
    QCOMPARE(memo.document()->blockCount(), 2);
    QCOMPARE(memo.DisplayedLines(),
             (QStringList{QStringLiteral("one line"), QStringLiteral("next")}));
}

void TestMemo::tabStops_areEightAverageCharacterWidths() {
    TMemo memo;
    QFont font = memo.font();
    font.setPixelSize(13);
    memo.setFont(font);
    QCOMPARE(memo.tabStopDistance(), 8 * QFontMetricsF(font).averageCharWidth());
    // The second size shows that the distance follows a font change and is not worked out just
    // once.
    font.setPixelSize(20);
    memo.setFont(font);
    QCOMPARE(memo.tabStopDistance(), 8 * QFontMetricsF(font).averageCharWidth());
}

void TestMemo::ctrlTab_movesFocusOnAndBack() {
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* memo = new TMemo(&window);
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    QWidget::setTabOrder(before, memo);
    QWidget::setTabOrder(memo, after);
    window.show();
    window.activateWindow();
    // Without an active window there is no focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A key and the widget that must have the focus after it.
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focus;
    };
    // Tab and Shift+Tab stay in the memo; with Ctrl they go to the next and the previous widget.
    // Shift+Tab arrives as Key_Backtab.
    const Press presses[] = {
        {Qt::Key_Tab, Qt::NoModifier, memo},
        {Qt::Key_Backtab, Qt::ShiftModifier, memo},
        {Qt::Key_Tab, Qt::ControlModifier, after},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, before},
    };
    for (const Press& press : presses) {
        // Each press starts from the memo, since a Ctrl press moves the focus away.
        memo->setFocus();
        QTest::keyClick(memo, press.key, press.modifiers);
        QCOMPARE(QApplication::focusWidget(), press.focus);
    }
}

void TestMemo::append_pastLineCapacity_throwsAndKeepsWhatCameBefore() {
    TMemo memo;
    QString message;
    QString detail;
    {
        const TMemo::Batch batch(memo);
        // One short of the limit, so that "last" fills the final place and the line after it is
        // the first to be refused.
        for (qsizetype i = 0; i < TMemo::kMaxLines - 1; ++i)
            memo.AppendLine(QString());
        memo.AppendLine(QStringLiteral("last"));
        // Caught inside the batch, which then ends normally and shows the lines accepted before.
        try {
            memo.AppendLine(QStringLiteral("one too many"));
        } catch (const story::OutOfResources& e) {
            message = QString::fromUtf8(e.what());
            detail = QString::fromStdString(e.DetailText());
        }
    }
    QCOMPARE(message, QStringLiteral("Unable to insert a line"));
    QCOMPARE(
        detail,
        QStringLiteral("The story is longer than 1,000,000 lines, more than the window can show."));
    QCOMPARE(memo.document()->blockCount(), TMemo::kMaxLines);
    // The refused line left nothing behind, not even a part.
    QCOMPARE(memo.document()->lastBlock().text(), QStringLiteral("last"));
}

void TestMemo::append_pastCharacterCapacity_throws() {
    TMemo memo;
    const TMemo::Batch batch(memo);
    const QString line(255, u'x');
    qsizetype appended = 0;
    QString detail;
    try {
        for (;;) {
            memo.AppendLine(line);
            // Counts only lines that were taken: a throw skips it.
            ++appended;
        }
    } catch (const story::OutOfResources& e) {
        detail = QString::fromStdString(e.DetailText());
    }
    // Each line takes its characters and a line break.
    QCOMPARE(appended, (TMemo::kMaxChars + 1) / (line.size() + 1));
    QCOMPARE(detail, QStringLiteral("The story is longer than 67,108,864 characters, more than "
                                    "the window can show."));
    // The batch is still open: emptying it now spares the view from taking in millions of
    // characters when it ends.
    memo.Clear();
}

YARNSPIN_WINDOW_TEST_MAIN(TestMemo)
#include "tst_memo.moc"
