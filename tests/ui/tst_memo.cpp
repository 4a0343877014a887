#include <QTest>
#include <QTextBlock>

#include "platform/memo.h"
#include "story/errors.h"
#include "windowtest.h"

class TestMemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void flush_joinsBatchesAsLines_data();
    void flush_joinsBatchesAsLines();
    void clear_dropsLinesNotYetFlushed();
    void append_pastLineCapacity_throwsAndKeepsWhatCameBefore();
    void append_pastCharacterCapacity_throws();
};

void TestMemo::flush_joinsBatchesAsLines_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("rows");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList();
    QTest::newRow("one empty line")
        << QStringList{QString()} << QStringList() << QStringList{QString()};
    QTest::newRow("one batch") << QStringList{a, b} << QStringList() << QStringList{a, b};
    QTest::newRow("two batches") << QStringList{a} << QStringList{b} << QStringList{a, b};
    QTest::newRow("empty lines at the seams")
        << QStringList{QString(), a, QString()} << QStringList{QString(), b}
        << QStringList{QString(), a, QString(), QString(), b};
}

void TestMemo::flush_joinsBatchesAsLines() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, rows);

    TMemo memo;
    memo.resize(400, 200);
    memo.show();
    for (const QString& line : first)
        memo.AppendLine(line);
    memo.Flush();
    for (const QString& line : second)
        memo.AppendLine(line);
    memo.Flush();
    QCOMPARE(memo.DisplayedLines(), rows);
}

void TestMemo::clear_dropsLinesNotYetFlushed() {
    TMemo memo;
    memo.AppendLine(QStringLiteral("old"));
    memo.Flush();
    memo.AppendLine(QStringLiteral("pending"));
    memo.Clear();
    memo.AppendLine(QStringLiteral("new"));
    memo.Flush();
    QCOMPARE(memo.toPlainText(), QStringLiteral("new"));
}

void TestMemo::append_pastLineCapacity_throwsAndKeepsWhatCameBefore() {
    TMemo memo;
    for (qsizetype i = 0; i < TMemo::kMaxLines - 1; ++i)
        memo.AppendLine(QString());
    memo.AppendLine(QStringLiteral("last"));
    QString message;
    try {
        memo.AppendLine(QStringLiteral("one too many"));
    } catch (const story::OutOfResources& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("Unable to insert a line"));
    memo.Flush();
    QCOMPARE(memo.document()->blockCount(), TMemo::kMaxLines);
    QCOMPARE(memo.document()->lastBlock().text(), QStringLiteral("last"));
}

void TestMemo::append_pastCharacterCapacity_throws() {
    TMemo memo;
    const QString line(255, u'x');
    qsizetype appended = 0;
    try {
        for (;;) {
            memo.AppendLine(line);
            ++appended;
        }
    } catch (const story::OutOfResources&) {
    }
    // Each line takes its characters and a line break.
    QCOMPARE(appended, (TMemo::kMaxChars + 1) / (line.size() + 1));
    memo.Clear();
}

YARNSPIN_WINDOW_TEST_MAIN(TestMemo)
#include "tst_memo.moc"
