/*
 * Opens the played story in the full-screen window by F11 or the context menu, and checks the copy
 * it shows, its separate zoom, the marks set while reading aloud, and what closes it. Three of the
 * tests start from a Window, whose constructor plays a story through a ModalDriver; the fourth
 * fills the view line by line to reach the length limit. PressKey is given no target, so the tests
 * wait for the full-screen window to be active, or call Reactivate on the main one, where the next
 * key depends on it.
 */
#include <QFontInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "tests/support/fakespeaker.h"
#include "tests/ui/windowtest.h"
#include "ui/speechtext.h"

// The finished story on a screen of its own, for a class.
class TestFullScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void f11_opensACopyAtTheViewsSize_zoomsReadsAndCloses_mainWindowUntouched();
    void contextMenu_entryOpensAndCloses();
    void entry_disabledWithoutAStoryOrForOneTooLong_data();
    void entry_disabledWithoutAStoryOrForOneTooLong();
    void newStoryOrClosingTheWindow_closeIt();
};

namespace {

// The form with a story already played in it. The speaker factory keeps a pointer to this object,
// so it must stay where it was made and not be moved.
struct Window {
    std::unique_ptr<TForm1> form = ShownForm();
    // Null until something is first read aloud; the fake itself is handed over to the form's
    // Speech.
    FakeSpeaker* speaker = nullptr;

    Window() {
        form->Speech->SetSpeakerFactory([this] {
            auto fake = std::make_unique<FakeSpeaker>();
            speaker = fake.get();
            return fake;
        });
        // One step for the file dialog and one for each of the three blanks, all queued before the
        // click that runs them.
        ModalDriver driver;
        driver.Then(ModalDriver::TypeAndAccept(DataFile("paragraphs.yrn")));
        for (const char* answer : {"Big", "Wow", "Ann"})
            driver.Then(ModalDriver::TypeAndAccept(QString::fromUtf8(answer)));
        form->BitBtn1->click();
        if (!driver.Finished() || !driver.Failures().isEmpty())
            qWarning("the story did not play");
        Reactivate(form.get());
    }

    // Null whenever no full-screen window is open, which is how the tests tell open from closed.
    QWidget* Full() const { return form->FullView->Window(); }
};

// Compares the text without its mnemonic mark and without a shortcut after a tab, so
// "&Copy\tCtrl+C" is found as "Copy". Null when the menu has no such entry.
QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&').section(u'\t', 0, 0) == text)
            return action;
    }
    return nullptr;
}

}  // namespace

void TestFullScreen::f11_opensACopyAtTheViewsSize_zoomsReadsAndCloses_mainWindowUntouched() {
    Window window;
    TForm1& form = *window.form;
    // Set away from the default and before opening, so that the copy is seen to take its size from
    // the main view. What follows is noted now and compared after closing, to show that the main
    // window was left as it was.
    form.Zoom->SetPercent(150);
    const QRect geometry = form.geometry();
    const QRect viewGeometry = form.Memo1->geometry();
    const QFont font = form.Memo1->font();
    const QStringList rows = form.Memo1->DisplayedLines();
    const QString text = form.Memo1->toPlainText();
    QTextCursor selection(form.Memo1->document());
    // Positions 2 to 6 select four characters, which must still read "e Bi" after the full-screen
    // window has closed.
    selection.setPosition(2);
    selection.setPosition(6, QTextCursor::KeepAnchor);
    form.Memo1->setTextCursor(selection);

    PressKey(Qt::Key_F11);
    QWidget* full = window.Full();
    QVERIFY(full && full->isVisible());
    QVERIFY(full->windowState() & Qt::WindowFullScreen);
    // The window becomes active some time after it is shown, and the keys below are meant for it.
    QTRY_COMPARE(QApplication::activeWindow(), full);
    TMemo* copy = form.FullView->View();
    QCOMPARE(QApplication::focusWidget(), copy);
    QCOMPARE(copy->toPlainText(), text);
    QVERIFY(copy->isReadOnly());
    QCOMPARE(copy->accessibleName(), QStringLiteral("Story"));
    QCOMPARE(form.FullView->Zoom()->Percent(), 150);
    // QFontInfo gives the size really used, whether a font was set in points or in pixels.
    QCOMPARE(QFontInfo(copy->font()).pixelSize(), QFontInfo(font).pixelSize());
    QVERIFY(form.FullView->Action()->isChecked());

    // Its own text size.
    PressKey(Qt::Key_Plus, Qt::ControlModifier);
    // One step up from 150; the main view's zoom must not follow.
    QCOMPARE(form.FullView->Zoom()->Percent(), 175);
    QVERIFY(QFontInfo(copy->font()).pixelSize() > QFontInfo(font).pixelSize());
    QCOMPARE(form.Zoom->Percent(), 150);

    // Read from there, marked in both views.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(window.speaker);
    QCOMPARE(window.speaker->reads.size(), 1);
    QCOMPARE(window.speaker->reads[0].parts, StoryParts(text));
    // As if the voice had reached that part: both views must mark the same sentence, whichever one
    // the reading was started from.
    window.speaker->StartPart(2);
    QCOMPARE(MarkedText(*copy), QStringLiteral("\"Wow!\" said Ann."));
    QCOMPARE(MarkedText(*form.Memo1), QStringLiteral("\"Wow!\" said Ann."));
    // The same key stops a reading under way, and the mark goes with it.
    PressKey(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window.speaker->CurrentState(), Speaker::State::Ready);
    QCOMPARE(MarkedText(*copy), QStringLiteral("<none>"));

    PressKey(Qt::Key_Escape);
    QVERIFY(!window.Full());
    QTRY_VERIFY(!full->isVisible() || !QPointer<QWidget>(full));
    QVERIFY(!form.FullView->Action()->isChecked());
    QCOMPARE(form.geometry(), geometry);
    QCOMPARE(form.Memo1->geometry(), viewGeometry);
    QCOMPARE(form.Memo1->font(), font);
    QCOMPARE(form.Memo1->DisplayedLines(), rows);
    QCOMPARE(form.Memo1->textCursor().selectedText(), QStringLiteral("e Bi"));
    QVERIFY(form.btnPrint->isEnabled());

    // F11 there closes it too; a copy made again starts at the main view's size.
    Reactivate(&form);
    PressKey(Qt::Key_F11);
    QVERIFY(window.Full());
    // The first copy was closed at 175 percent, so 150 shows that its zoom was not carried over.
    QCOMPARE(form.FullView->Zoom()->Percent(), 150);
    QTRY_COMPARE(QApplication::activeWindow(), window.Full());
    PressKey(Qt::Key_F11);
    QVERIFY(!window.Full());
    QCOMPARE(form.geometry(), geometry);
}

void TestFullScreen::contextMenu_entryOpensAndCloses() {
    Window window;
    // The entry is triggered inside the callback, and its effect is looked at once the menu is
    // done with.
    WithContextMenu(window.form->Memo1, [&](QMenu* menu) {
        QAction* entry = Entry(menu, QStringLiteral("Full Screen"));
        QVERIFY(entry && entry->isEnabled() && !entry->isChecked());
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F11));
        QVERIFY(Entry(menu, QStringLiteral("Copy")));
        entry->trigger();
    });
    QVERIFY(window.Full());

    // Its own view's menu: Copy, the entry, checked, and Read Aloud.
    WithContextMenu(window.form->FullView->View(), [&](QMenu* menu) {
        QVERIFY(Entry(menu, QStringLiteral("Copy")));
        QVERIFY(Entry(menu, QStringLiteral("Read Aloud")));
        QAction* entry = Entry(menu, QStringLiteral("Full Screen"));
        // The entry is a toggle: checked while the window is open, and triggering it again closes
        // the window.
        QVERIFY(entry && entry->isEnabled() && entry->isChecked());
        entry->trigger();
    });
    QVERIFY(!window.Full());
}

// The limit is tested on both sides, 50,000 lines still allowed and 50,001 refused. Only the
// refusal for length changes the tooltip; with no story the entry is disabled but keeps its usual
// one.
void TestFullScreen::entry_disabledWithoutAStoryOrForOneTooLong_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("tooltip");

    const QString show = QStringLiteral("Show the story on the whole screen (F11)");
    QTest::newRow("no story") << 0 << false << show;
    QTest::newRow("one line") << 1 << true << show;
    QTest::newRow("50,000 lines") << 50'000 << true << show;
    QTest::newRow("50,001 lines")
        << 50'001 << false
        << QStringLiteral(
               "This story is too long to show on the full screen: it has more than "
               "50,000 lines.");
}

void TestFullScreen::entry_disabledWithoutAStoryOrForOneTooLong() {
    QFETCH(int, lines);
    QFETCH(bool, enabled);
    QFETCH(QString, tooltip);

    const auto form = ShownForm();
    {
        // In a block of its own, so that the batch has ended before the entry is looked at.
        const TMemo::Batch batch(*form->Memo1);
        for (int i = 0; i < lines; ++i)
            form->Memo1->AppendLine(QStringLiteral("A line."));
    }
    QAction* entry = form->FullView->Action();
    QCOMPARE(entry->isEnabled(), enabled);
    QCOMPARE(entry->toolTip(), tooltip);
    // Pressed in the disabled rows too, as the shortcut must not open what the entry refuses.
    PressKey(Qt::Key_F11);
    QCOMPARE(form->FullView->Window() != nullptr, enabled);
}

void TestFullScreen::newStoryOrClosingTheWindow_closeIt() {
    Window window;
    PressKey(Qt::Key_F11);
    // A QPointer turns null when its widget is deleted, so the checks below prove that the window
    // is gone and not merely hidden.
    QPointer<QWidget> full = window.Full();
    QVERIFY(full);
    window.form->ClearView();  // as a new Open does
    // The form lets go of the window at once, but the widget itself may be deleted a little later,
    // so that is polled for.
    QVERIFY(!window.Full());
    QTRY_VERIFY(!full);

    window.form->AppendLine("A new story.");
    Reactivate(window.form.get());
    PressKey(Qt::Key_F11);
    // Points the same guard at the second window; the first has already been deleted.
    full = window.Full();
    QVERIFY(full);
    QCOMPARE(window.form->FullView->View()->toPlainText(), QStringLiteral("A new story."));
    // The form object lives until the test ends, so the full-screen window has to go because of
    // close() and not through the form's destructor.
    window.form->close();
    QTRY_VERIFY(!full);
}

YARNSPIN_WINDOW_TEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
