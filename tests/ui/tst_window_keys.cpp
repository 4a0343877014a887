/*
 * Checks how the main window answers the keyboard: where the focus goes, when Enter runs Open, and
 * which button an Alt key reaches. Each test builds a fresh form with ShownForm, and the focus is
 * put in place before PressKey sends a key. A dialog that a key may open is closed by a
 * ModalDriver whose step is queued beforehand. Where only the target of a key matters,
 * ShortcutCatcher takes the event away so that no dialog opens and the window stays.
 */
#include <QAccessible>
#include <QShortcutEvent>
#include <QTest>

#include "tests/ui/windowtest.h"

using namespace std::chrono_literals;

class TestWindowKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void start_viewEmptyPrintDisabledFocusOnOpen();
    void enter_runsOpenUnlessInTheView_data();
    void enter_runsOpenUnlessInTheView();
    void tab_entersTheViewAndStaysThere_ctrlTabLeavesIt();
    void window_isAnAccessibleWindow_noSmallerThanItsLayout();
    void altKeys_reachTheirButtonOnly_data();
    void altKeys_reachTheirButtonOnly();
    void altO_opens_altQ_closes();
};

namespace {

// Takes the shortcut events that would click the buttons, so that no command runs.
class ShortcutCatcher : public QObject {
public:
    // Object names of the widgets that were sent a shortcut, in order of arrival; the test clears
    // it before each press.
    QStringList hits;

protected:
    // Returning true keeps the event from the button. Other events must pass, or the watched
    // buttons could neither take the focus nor paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        hits.append(watched->objectName());
        return true;
    }
};

}  // namespace

void TestWindowKeys::start_viewEmptyPrintDisabledFocusOnOpen() {
    auto form = ShownForm();
    // Both the text and the rows cut from it must be empty, since DisplayedLines works out its own
    // result.
    QVERIFY(form->Memo1->toPlainText().isEmpty());
    QVERIFY(form->Memo1->DisplayedLines().isEmpty());
    QVERIFY(!form->btnPrint->isEnabled());
    QVERIFY(form->BitBtn1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
}

void TestWindowKeys::enter_runsOpenUnlessInTheView_data() {
    QTest::addColumn<QString>("focus");
    // Return and keypad Enter have different key codes in Qt, so a control that handles one may
    // still miss the other. Both are tried on the button and in the view.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Open button, Return")
        << QStringLiteral("BitBtn1") << int(Qt::Key_Return) << true;
    QTest::newRow("Open button, keypad Enter")
        << QStringLiteral("BitBtn1") << int(Qt::Key_Enter) << true;
    // An empty name stands for no focus at all; Return must run Open even then.
    QTest::newRow("no control") << QString() << int(Qt::Key_Return) << true;
    QTest::newRow("view, Return") << QStringLiteral("Memo1") << int(Qt::Key_Return) << false;
    QTest::newRow("view, keypad Enter") << QStringLiteral("Memo1") << int(Qt::Key_Enter) << false;
}

void TestWindowKeys::enter_runsOpenUnlessInTheView() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, opens);

    auto form = ShownForm();
    // A fresh form has the focus on Open, so there is a widget to take it from.
    if (focus.isEmpty())
        QApplication::focusWidget()->clearFocus();
    else
        form->findChild<QWidget*>(focus)->setFocus();

    ModalDriver driver(300ms);
    driver.Then(ModalDriver::Reject());
    PressKey(Qt::Key(key));
    // Runs the event loop for a while, so that a dialog which should not come has the time to
    // appear and be counted.
    QTest::qWait(50);

    // Counts the dialogs instead of asking Finished, because in the view rows the queued Reject is
    // meant to stay unused.
    QCOMPARE(driver.Seen().size(), opens ? 1 : 0);
    QCOMPARE(driver.Failures(), QStringList());
    QVERIFY(form->isVisible());
}

void TestWindowKeys::tab_entersTheViewAndStaysThere_ctrlTabLeavesIt() {
    auto form = ShownForm();
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    // Tab in the view must not move on to the next control, and neither must Shift+Tab below.
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->Memo1);
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    // Lands on Close and not on Print: no story has been shown yet, so Print is disabled and
    // cannot take the focus.
    QCOMPARE(QApplication::focusWidget(), form->btnClose);
    form->Memo1->setFocus();
    PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
}

void TestWindowKeys::window_isAnAccessibleWindow_noSmallerThanItsLayout() {
    auto form = ShownForm();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), form->windowTitle());

    const QSize drawn = form->size();
    // A size far below the drawn one must be refused as a whole, in width and in height.
    form->resize(100, 50);
    QCOMPARE(form->size(), drawn);
    // Growing is tried too, because a layout that stretched its controls would make the view
    // larger than 497 by 257.
    form->resize(drawn + QSize(200, 100));
    QCOMPARE(form->Memo1->geometry(), QRect(16, 8, 497, 257));  // controls stay put
}

void TestWindowKeys::altKeys_reachTheirButtonOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("printEnabled");
    // An empty name means that no button may get the key.
    QTest::addColumn<QString>("button");

    QTest::newRow("Alt+O") << int(Qt::Key_O) << false << QStringLiteral("BitBtn1");
    QTest::newRow("Alt+P, Print enabled") << int(Qt::Key_P) << true << QStringLiteral("btnPrint");
    // A disabled button must not get its shortcut, and the key must not go to another button
    // instead.
    QTest::newRow("Alt+P, Print disabled") << int(Qt::Key_P) << false << QString();
    QTest::newRow("Alt+Q") << int(Qt::Key_Q) << false << QStringLiteral("btnClose");
}

void TestWindowKeys::altKeys_reachTheirButtonOnly() {
    QFETCH(int, key);
    QFETCH(bool, printEnabled);
    QFETCH(QString, button);

    auto form = ShownForm();
    // Switched on directly, which saves running a story just to get there.
    if (printEnabled)
        form->EnablePrint();
    ShortcutCatcher catcher;
    // All three buttons are watched, not just the expected one, so a key that reaches the wrong
    // button is recorded too.
    for (QWidget* b : {form->BitBtn1, form->btnPrint, form->btnClose})
        b->installEventFilter(&catcher);
    // Also from the view, which must not swallow them.
    for (QWidget* from :
         {static_cast<QWidget*>(form->BitBtn1), static_cast<QWidget*>(form->Memo1)}) {
        catcher.hits.clear();
        from->setFocus();
        PressKey(Qt::Key(key), Qt::AltModifier);
        // Comparing the whole list also fails when one press arrives twice or at two buttons.
        QCOMPARE(catcher.hits, button.isEmpty() ? QStringList() : QStringList{button});
    }
}

void TestWindowKeys::altO_opens_altQ_closes() {
    auto form = ShownForm();
    ModalDriver driver;
    driver.Then(ModalDriver::Reject());
    PressKey(Qt::Key_O, Qt::AltModifier);
    // Waits with the event loop running, as the dialog may come and go after PressKey has
    // returned.
    QTRY_VERIFY(driver.Finished());
    QCOMPARE(driver.Seen().size(), 1);

    // Giving the focus back after a dialog is the window manager's work.
    Reactivate(form.get());
    PressKey(Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(driver.Failures(), QStringList());
}

YARNSPIN_WINDOW_TEST_MAIN(TestWindowKeys)
#include "tst_window_keys.moc"
