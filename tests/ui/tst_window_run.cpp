/*
 * Runs a real main window through whole story runs and checks what the user would see: the text
 * view, the print button and the dialogs. A test queues its dialog steps on a ModalDriver before
 * it clicks the button that starts the run, since the dialogs open during the click and the checks
 * follow straight after it. Expected text is either written out or taken from the same story core,
 * run without a window on the same file and answers. Each test makes its own window, so nothing
 * carries over from one to the next.
 */
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "story/run.h"
#include "tests/ui/socketfile.h"
#include "tests/ui/windowtest.h"

// Qt Test calls each private slot as a test, except those ending in _data: they supply the rows
// for the slot of the same name, which then runs once per row.
class TestWindowRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullRun_showsTheCoresResult_asksInSortedOrder();
    void cancelAtFileDialog_keepsStory_disablesPrint();
    void cancelAtPrompt_emptiesView_disablesPrint();
    void missingFile_showsFileNotFound_windowStaysUsable();
    void missingFile_detailNamesTheFileTried_andTheStoryMeant_data();
    void missingFile_detailNamesTheFileTried_andTheStoryMeant();
    void storyThatCannotBePlayed_detailSaysWhatHappened_data();
    void storyThatCannotBePlayed_detailSaysWhatHappened();
    void fileDialog_patternFilters_nameGetsTxt_lastNameKept();
    void displayedLines_threeRowLine_wrapsAsShown();
    void answers_takeAt255Characters();
    void markup_isShownAsText();
    void errorBox_isWideEnoughForItsTitle();
    void errorBox_keepsAPathInTheDetailOnOneLine();
};

namespace {

// The core's own result for a story and answers, without any window.
class ScriptedRun : public story::RunWindow {
public:
    ScriptedRun(const QString& path, const QStringList& answers) : path_(path), answers_(answers) {}
    QStringList lines;

    void DisablePrint() override {}
    void EnablePrint() override {}
    std::optional<std::string> ChooseStory() override {
        // The core takes a file name as bytes, so the path goes through the encoding Qt uses for
        // file names.
        return QFile::encodeName(path_).toStdString();
    }
    void ClearView() override { lines.clear(); }
    // The view need not end in a null character, so its size is passed along with its data.
    void AppendLine(std::string_view line) override {
        lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
    // Hands out the answers in call order and ignores the prompt, so the list must follow the
    // order in which the core asks. Once the answers are used up, the reply is empty.
    std::optional<std::string> AskForWord(const std::string&, const std::string&,
                                          const std::string&) override {
        if (next_ >= answers_.size())
            return std::nullopt;
        return answers_[next_++].toStdString();
    }

private:
    QString path_;
    QStringList answers_;
    qsizetype next_ = 0;
};

// The word and answer tables are new on each call, so a result depends only on the file and the
// answers.
QStringList CoreResult(const QString& path, const QStringList& answers) {
    ScriptedRun run(path, answers);
    story::WordTable words;
    story::AnswerTable given;
    story::FillInRun(run, words, given);
    return run.lines;
}

// An empty view gives a list with one empty string, not an empty list. Tests for an emptied view
// therefore look at the text itself.
QStringList ViewLines(const TForm1& form) {
    return form.Memo1->toPlainText().split(u'\n');
}

// A missing label gives an empty string, so the caller's comparison fails instead of the test
// crashing on a null pointer.
QString LabelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text() : QString();
}

// Opens the story and gives the answers; fails the test if a dialog is left over.
void RunStory(TForm1& form, const QString& path, const QStringList& answers) {
    // The steps must match the dialogs in order: the file dialog first, then one prompt per
    // answer. An empty answer list suits a story without blanks.
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path));
    for (const QString& answer : answers)
        driver.Then(ModalDriver::TypeAndAccept(answer));
    form.BitBtn1->click();
    // A failed check returns from this helper only. The test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(driver.Finished());
    QCOMPARE(driver.Failures(), QStringList());
}

}  // namespace

void TestWindowRun::fullRun_showsTheCoresResult_asksInSortedOrder() {
    auto form = ShownForm();
    const QString path = DataFile("fox.yrn");
    // One answer per prompt, in the order expected below: adjective, adjective, Animal, Name. That
    // order ignores case, as a plain byte sort would put "Animal" and "Name" before "adjective".
    // The same prompt is asked twice and takes two different answers.
    const QStringList answers{QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("fox"),
                              QStringLiteral("Ann")};
    QStringList prompts;
    QStringList counts;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path));
    for (const QString& answer : answers) {
        // The step runs during the click, after this loop has ended, so it holds its own copy of
        // the answer. The two lists are taken by reference and outlive the click.
        driver.Then([&, answer](QWidget* dialog) {
            // The labels are read before the answer is accepted, because accepting ends this
            // prompt.
            prompts.append(LabelText(dialog, "InputQueryPrompt"));
            // Only the first line of the details is compared, the one with the count.
            counts.append(LabelText(dialog, "InputQueryDetails").section(u'\n', 0, 0));
            ModalDriver::TypeAndAccept(answer)(dialog);
        });
    }
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(driver.Failures(), QStringList());
    // The first dialog seen is the file dialog; skipping it leaves the four word prompts.
    QCOMPARE(driver.Seen().mid(1), QStringList(4, QStringLiteral("Give me a")));
    QCOMPARE(prompts, (QStringList{QStringLiteral("adjective"), QStringLiteral("adjective"),
                                   QStringLiteral("Animal"), QStringLiteral("Name")}));
    QCOMPARE(counts, (QStringList{QStringLiteral("Word 1 of 4"), QStringLiteral("Word 2 of 4"),
                                  QStringLiteral("Word 3 of 4"), QStringLiteral("Word 4 of 4")}));
    QCOMPARE(ViewLines(*form), CoreResult(path, answers));
    // Also compared with a fixed sentence, since a mistake in the core would appear on both sides
    // of the comparison above.
    QCOMPARE(ViewLines(*form).first(), QStringLiteral("Once a red fox met another blue fox."));
    QVERIFY(form->btnPrint->isEnabled());
}

void TestWindowRun::cancelAtFileDialog_keepsStory_disablesPrint() {
    auto form = ShownForm();
    // A finished run first fills the view and enables printing. Without it, a kept story and a
    // newly disabled button could not be told from a fresh window.
    RunStory(*form, DataFile("plain.txt"), {});
    QVERIFY(form->btnPrint->isEnabled());

    ModalDriver driver;
    driver.Then(ModalDriver::Reject());
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(ViewLines(*form), QStringList{QStringLiteral("A story without blanks.")});
    QVERIFY(!form->btnPrint->isEnabled());
}

void TestWindowRun::cancelAtPrompt_emptiesView_disablesPrint() {
    auto form = ShownForm();
    RunStory(*form, DataFile("plain.txt"), {});

    ModalDriver driver;
    // This story asks for four words: two are answered and the third prompt is cancelled, so the
    // run stops with answers already given.
    driver.Then(ModalDriver::TypeAndAccept(DataFile("fox.yrn")))
        .Then(ModalDriver::TypeAndAccept(QStringLiteral("red")))
        .Then(ModalDriver::TypeAndAccept(QStringLiteral("blue")))
        .Then(ModalDriver::Reject());
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(driver.Failures(), QStringList());
    // The earlier story was in the view, so empty text shows that it was removed and that no part
    // of the new story took its place.
    QVERIFY(form->Memo1->toPlainText().isEmpty());
    QVERIFY(form->Memo1->DisplayedLines().isEmpty());
    QVERIFY(!form->btnPrint->isEnabled());
}

void TestWindowRun::missingFile_showsFileNotFound_windowStaysUsable() {
    auto form = ShownForm();
    RunStory(*form, DataFile("plain.txt"), {});

    QString message;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(DataFile("no such story.yrn")))
        .Then(ModalDriver::ReadAndAccept(&message));
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    // Entry 0 is the file dialog and entry 1 the error box. If no second dialog came, value()
    // gives an empty string and the comparison fails cleanly.
    QCOMPARE(driver.Seen().value(1), QStringLiteral("Yarnspin"));
    QCOMPARE(message, QStringLiteral("File not found"));
    QCOMPARE(ViewLines(*form), QStringList{QStringLiteral("A story without blanks.")});
    QVERIFY(!form->btnPrint->isEnabled());
    QVERIFY(form->isVisible());

    // A second run in the same window shows that the error left it working. The story puts its one
    // answer on a line alone and then between two x's: "ok" gives "ok" and "xokx".
    RunStory(*form, DataFile("long.yrn"), {QStringLiteral("ok")});
    QCOMPARE(ViewLines(*form), (QStringList{QStringLiteral("ok"), QStringLiteral("xokx")}));
    QVERIFY(form->btnPrint->isEnabled());
}

void TestWindowRun::missingFile_detailNamesTheFileTried_andTheStoryMeant_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("detail");  // %1 is the folder
    // This part holds only %2, and arg() fills the lowest number present. As arg() is applied
    // before the two parts are joined, the story name goes in here and the %1 in the first part
    // stays for the test to fill with its folder.
    const QString story = QStringLiteral("\n\nThere is a story called %2: type its full name.");
    QTest::newRow("bare name of a story") << QStringLiteral("rainbow-soup")
                                          << QStringLiteral("Looked for: %1/rainbow-soup.txt") +
                                                 story.arg(QStringLiteral("rainbow-soup.yrn"));
    // With the extension typed there is no hint, although rainbow-soup.yrn is in the folder.
    QTest::newRow("its name with .txt typed")
        << QStringLiteral("rainbow-soup.txt") << QStringLiteral("Looked for: %1/rainbow-soup.txt");
    QTest::newRow("bare name of no story")
        << QStringLiteral("tomato-soup") << QStringLiteral("Looked for: %1/tomato-soup.txt");
    // The dot counts as the start of an extension, so .txt is not added. No story is suggested
    // either, although rainbow.soup.yrn exists.
    QTest::newRow("name with a dot gets nothing")
        << QStringLiteral("rainbow.soup") << QStringLiteral("Looked for: %1/rainbow.soup");
    QTest::newRow("name like markup")
        << QStringLiteral("<b>soup")
        << QStringLiteral("Looked for: %1/<b>soup.txt") + story.arg(QStringLiteral("<b>soup.yrn"));
}

void TestWindowRun::missingFile_detailNamesTheFileTried_andTheStoryMeant() {
    QFETCH(QString, typed);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    // Empty files will do, because the hint needs only their names. Each is closed when its QFile
    // goes out of scope, before the window runs.
    for (const char* name : {"rainbow-soup.yrn", "<b>soup.yrn", "rainbow.soup.yrn"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto form = ShownForm();
    QString message;
    QString shownDetail;
    // Starts at a value other than the expected one, so the check below also fails if the label is
    // not found.
    Qt::TextFormat format = Qt::AutoText;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(dir.filePath(typed))).Then([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        message = box->text();
        shownDetail = box->informativeText();
        // Qt's message box gives the label for its informative text this object name. Its format
        // is checked because a name such as "<b>soup" must appear as typed, not as bold text.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            format = label->textFormat();
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(message, QStringLiteral("File not found"));
    QCOMPARE(shownDetail, detail.arg(dir.path()));
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(!form->btnPrint->isEnabled());
}

// Each name here must match a file that the test below creates.
void TestWindowRun::storyThatCannotBePlayed_detailSaysWhatHappened_data() {
    QTest::addColumn<QString>("name");  // in the test's folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");  // %1 is the full name
    const QString denied = QStringLiteral("File access denied");
    QTest::newRow("pipe") << QStringLiteral("pipe.yrn") << denied
                          << QStringLiteral("%1 is a pipe, not a story file.");
    QTest::newRow("socket") << QStringLiteral("socket.yrn") << denied
                            << QStringLiteral("%1 is a socket, not a story file.");
    QTest::newRow("device") << QStringLiteral("null.yrn") << denied
                            << QStringLiteral("%1 is a device, not a story file.");
    QTest::newRow("read fails")
        << QStringLiteral("mem.yrn") << QStringLiteral("I/O error 5")
        << QStringLiteral("The game could not read %1.\nThe system reports an input/output error.");
    // Both limits give this same message, so only the detail tells the user which one was passed.
    const QString full = QStringLiteral("Unable to insert a line");
    QTest::newRow("too many blanks")
        << QStringLiteral("blanks.yrn") << full
        << QStringLiteral(
               "The story asks for more than 32,767 words, more than the game can keep.");
    QTest::newRow("too many lines")
        << QStringLiteral("lines.yrn") << full
        << QStringLiteral(
               "The story is longer than 1,000,000 lines, more than the window can show.");
}

void TestWindowRun::storyThatCannotBePlayed_detailSaysWhatHappened() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A game
    // that simply opened the file would hang the test instead of failing it.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.yrn"))), 0600) == 0);
    // The descriptor stays open until the run is over, then is closed.
    const int socket = BoundSocket(dir.filePath(QStringLiteral("socket.yrn")));
    QVERIFY(socket >= 0);
    QFile blanks(dir.filePath(QStringLiteral("blanks.yrn")));
    QVERIFY(blanks.open(QIODevice::WriteOnly));
    // One blank more than the table can hold. They all have the same name, so the expected error
    // also relies on repeats being counted one by one.
    blanks.write(QByteArray("[x]\n").repeated(story::WordTable::kMaxEntries + 1));
    // Closing writes out what QFile still buffers; otherwise the game could read a shorter file
    // and stay within the limit.
    blanks.close();
    QFile lines(dir.filePath(QStringLiteral("lines.yrn")));
    QVERIFY(lines.open(QIODevice::WriteOnly));
    // One line more than the view can hold, all of them empty, so no word is asked for before the
    // limit is reached.
    lines.write(QByteArray("\n").repeated(TMemo::kMaxLines + 1));
    lines.close();

    // The dialog would give a bare name the default extension.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null.yrn"))));
    // Reading the game's own memory from address 0 fails.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), dir.filePath(QStringLiteral("mem.yrn"))));

    const QString path = dir.filePath(name);
    auto form = ShownForm();
    QString shownMessage;
    QString shownDetail;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path)).Then([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        shownMessage = box->text();
        shownDetail = box->informativeText();
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();
    ::close(socket);

    QVERIFY(driver.Finished());
    QCOMPARE(shownMessage, message);
    // Rows without a %1 pass through replace() unchanged, whereas arg() would print a warning for
    // them.
    QCOMPARE(shownDetail, detail.replace(QStringLiteral("%1"), path));
    QVERIFY(!form->btnPrint->isEnabled());
}

void TestWindowRun::fileDialog_patternFilters_nameGetsTxt_lastNameKept() {
    auto form = ShownForm();
    QStringList stillOpen;
    ModalDriver driver;
    // A typed pattern filters the list and leaves the dialog open, so the next step must meet the
    // same dialog again. The object name recorded there proves it.
    driver.Then(ModalDriver::TypeAndAccept(QStringLiteral(YARNSPIN_UI_TEST_DATA "/*.txt")))
        .Then([&](QWidget* dialog) {
            stillOpen.append(dialog->objectName());
            // The name has no extension; the run finds plain.txt only because the dialog adds
            // .txt.
            ModalDriver::TypeAndAccept(DataFile("plain"))(dialog);
        });
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(stillOpen, QStringList{QStringLiteral("OpenDialog1Window")});
    QCOMPARE(ViewLines(*form), QStringList{QStringLiteral("A story without blanks.")});

    QString nameShown;
    ModalDriver again;
    // Cancelling is enough here, as the step only reads the name offered when the dialog opens:
    // the last file chosen, without its folder.
    again.Then([&](QWidget* dialog) {
        nameShown = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();
    QVERIFY(again.Finished());
    QCOMPARE(nameShown, QStringLiteral("plain.txt"));
}

void TestWindowRun::displayedLines_threeRowLine_wrapsAsShown() {
    auto form = ShownForm();
    const QFontMetrics metrics(form->Memo1->font());
    const int width = form->Memo1->viewport()->width();
    QString line = QStringLiteral("Start");
    // Adds words until the line is just over two and a half times the width of the view. At 400
    // pixels it stops at 1000 or a little more, which fills two rows and about half of a third,
    // leaving room for the space lost at word breaks.
    for (int i = 0; metrics.horizontalAdvance(line) < width * 5 / 2; ++i)
        line += i % 3 ? QStringLiteral(" word") : QStringLiteral(" longer");
    // A story line is cut at 255 characters, so a longer one would not come back whole from the
    // view.
    QVERIFY(line.size() <= 255);

    // Short lines around it: the view lays out only the rows it shows first
    // and last, and the long line is in neither.
    QTemporaryDir dir;
    QFile story(dir.filePath(QStringLiteral("wrap.yrn")));
    QVERIFY(story.open(QIODevice::WriteOnly));
    for (int i = 0; i < 40; ++i)
        story.write("short\n");
    story.write(line.toUtf8() + '\n');
    for (int i = 0; i < 40; ++i)
        story.write("short\n");
    story.close();
    RunStory(*form, story.fileName(), {});

    const QStringList rows = form->Memo1->DisplayedLines();
    // The long line counts once in the core's result but fills three rows, hence two more.
    QCOMPARE(rows.size(), CoreResult(story.fileName(), {}).size() + 2);
    // Rows 0 to 39 are short lines, so the wrapped line takes rows 40 to 42.
    const QStringList wrapped = rows.mid(40, 3);
    // Joined without a separator, the rows must give the line back with no character lost or
    // added.
    QCOMPARE(wrapped.join(QString()), line);
    // The space at a break stays at the end of the upper row and does not start the next one.
    QVERIFY(wrapped[0].endsWith(u' ') && wrapped[1].endsWith(u' '));
    QVERIFY(!wrapped[1].startsWith(u' ') && !wrapped[2].startsWith(u' '));

    // Where the view itself breaks the line, once it is scrolled into sight.
    form->Memo1->setTextCursor(QTextCursor(form->Memo1->document()->findBlockByNumber(40)));
    form->Memo1->ensureCursorVisible();
    // Lets the event loop carry out the scrolling and layout before positions are read.
    QTest::qWait(20);
    QTextCursor cursor(form->Memo1->document()->findBlockByNumber(40));
    QStringList painted;
    int top = -1;
    // Walks the line with the caret in front of each character. When the caret's top changes, a
    // new row has begun: tops of 20, 20, 40 put two characters in the first row and one in the
    // second.
    for (QChar c : line) {
        const int y = form->Memo1->cursorRect(cursor).top();
        if (y != top)
            painted.append(QString());
        top = y;
        painted.last() += c;
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    QCOMPARE(wrapped, painted);
    // Asked again after scrolling, the rows must be the same, so they do not depend on which part
    // of the text has been in sight.
    QCOMPARE(form->Memo1->DisplayedLines(), rows);
}

void TestWindowRun::answers_takeAt255Characters() {
    auto form = ShownForm();
    const QString path = DataFile("long.yrn");
    // Stays at -1 if the step never runs, which cannot be mistaken for an empty edit.
    int editLength = -1;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path)).Then([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        // Typed as single key presses, 300 in all, of which the edit must keep the first 255.
        QTest::keyClicks(edit, QString(300, u'a'));
        editLength = int(edit->text().size());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(editLength, 255);
    const QString answer(255, u'a');
    // The second line would be x, the answer and x, 257 characters in all. Cut at 255, it keeps
    // the first x and 254 characters of the answer.
    const QStringList expected{answer, u'x' + answer.left(254)};
    QCOMPARE(ViewLines(*form), expected);
    QCOMPARE(CoreResult(path, {answer}), expected);
}

void TestWindowRun::markup_isShownAsText() {
    auto form = ShownForm();
    const QString prompt = QStringLiteral("<i>Tom & Jerry</i>");
    QString labelSays;
    QString editNamed;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(DataFile("markup.yrn"))).Then([&](QWidget* dialog) {
        // Asks the accessibility interface, so the check covers what a screen reader would be told
        // and not just the label's own text.
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(
            dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt")));
        labelSays = label->text(QAccessible::Name);
        editNamed = dialog->findChild<QLineEdit*>()->accessibleName();
        ModalDriver::TypeAndAccept(QStringLiteral("<u>Ann</u>"))(dialog);
    });
    form->BitBtn1->click();

    QVERIFY(driver.Finished());
    QCOMPARE(labelSays, prompt);
    QCOMPARE(editNamed, prompt);
    // Every tag and the five characters of "&amp;" must survive as written, both in the story's
    // text and in the answer. Read as rich text, the tags would vanish and the entity would turn
    // into a single &.
    const QString shown = QStringLiteral("<b>Bold</b> &amp; <u>Ann</u> <br/>");
    QCOMPARE(ViewLines(*form), QStringList{shown});
    QCOMPARE(form->Memo1->DisplayedLines(), QStringList{shown});
}

void TestWindowRun::errorBox_isWideEnoughForItsTitle() {
    auto form = ShownForm();
    int width = 0;
    ModalDriver driver;
    driver.Then([&](QWidget* box) {
        width = box->width();
        ModalDriver::Reject()(box);
    });
    // With a message this short, the text cannot be what makes the box wide.
    TApplication::ShowError(form.get(), QStringLiteral("!"));
    QVERIFY(driver.Finished());
    // The title in bold beside an icon and three buttons of a title bar.
    QFont bold = form->font();
    bold.setBold(true);
    // The height of the title bar serves as the width of one square button. Four of them cover the
    // icon and the three buttons, so a 24 pixel bar adds 96 pixels to the title's width.
    const int titleBar = form->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY(width >=
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Yarnspin")) + 4 * titleBar);
}

void TestWindowRun::errorBox_keepsAPathInTheDetailOnOneLine() {
    auto form = ShownForm();
    // The hyphens and slashes are places where ordinary word wrapping may break a line, so this
    // path would split if nothing prevented it.
    const QString path = QStringLiteral("/home/family/Stories/fr-4-6-la-comptine-du-bain.txt");
    int height = 0;
    int lineHeight = 0;
    ModalDriver driver;
    driver.Then([&](QWidget* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(label);
        // The text's own height at the width the box gives it, margins left out.
        height = label->fontMetrics()
                     .boundingRect(QRect(0, 0, label->contentsRect().width(), 0), Qt::TextWordWrap,
                                   label->text())
                     .height();
        // The limit below is in units of this spacing: at 18 pixels, two rows come to 36, under
        // the limit of 54.
        lineHeight = label->fontMetrics().lineSpacing();
        ModalDriver::Reject()(box);
    });
    TApplication::ShowError(form.get(), QStringLiteral("File not found"),
                            QStringLiteral("Looked for: ") + path);
    QVERIFY(driver.Finished());
    // "Looked for:" may go on a line of its own; the path stays whole on the next.
    QVERIFY2(height < 3 * lineHeight, qPrintable(QString::number(height)));
}

// The class uses Q_OBJECT inside a .cpp file, so its generated meta-object code has to be included
// after the class definition.
YARNSPIN_WINDOW_TEST_MAIN(TestWindowRun)
#include "tst_window_run.moc"
