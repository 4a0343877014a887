/*
 * Checks InputQuery by playing the user. The call blocks until its dialog ends, so a test first
 * queues steps on a ModalDriver, then calls InputQuery; the steps run on the open dialog and hand
 * what they saw to locals captured by reference. The checks on the answer and those locals follow
 * once the call has returned. A slot ending in _data fills the table of rows for the slot of the
 * same name without that ending.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/inputquery.h"
#include "tests/ui/windowtest.h"

class TestInputQuery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ending_confirmsOrCancels_data();
    void ending_confirmsOrCancels();
    void details_shownUnderTheEditAndDescribeIt();
    void edit_holds255CodePoints_neverHalfACharacter_data();
    void edit_holds255CodePoints_neverHalfACharacter();
    void choose_putsTheWordInSelected_disabledSaysWhy();
};

namespace {

// Travels through the test table as an int and is cast back for the switch.
enum class Ending { Return, KeypadEnter, OkButton, Escape, CancelButton, CloseBox };

// The dialog must hold a QDialogButtonBox with this standard button in it: button() gives null for
// one that was not added.
QPushButton* Button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

}  // namespace

void TestInputQuery::ending_confirmsOrCancels_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("answered");

    QTest::newRow("Return") << int(Ending::Return) << true;
    QTest::newRow("keypad Enter") << int(Ending::KeypadEnter) << true;
    QTest::newRow("OK") << int(Ending::OkButton) << true;
    QTest::newRow("Escape") << int(Ending::Escape) << false;
    QTest::newRow("Cancel") << int(Ending::CancelButton) << false;
    QTest::newRow("closed") << int(Ending::CloseBox) << false;
}

// Every row types the same "cat" over "dog", so a cancelled row also shows that typed text is
// dropped: the answer is then empty, neither "cat" nor "dog".
void TestInputQuery::ending_confirmsOrCancels() {
    QFETCH(int, ending);
    QFETCH(bool, answered);

    QString initialShown;
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        // Read before the typing below replaces it.
        initialShown = edit->text();
        QTest::keyClicks(edit, QStringLiteral("cat"));  // replaces the selected initial text
        switch (Ending(ending)) {
            case Ending::Return:
                QTest::keyClick(edit, Qt::Key_Return);
                break;
            case Ending::KeypadEnter:
                // The keypad's key is Key_Enter, a different code from Key_Return, hence a row of
                // its own.
                QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Ending::OkButton:
                QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
                break;
            case Ending::Escape:
                QTest::keyClick(edit, Qt::Key_Escape);
                break;
            case Ending::CancelButton:
                QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
                break;
            case Ending::CloseBox:
                dialog->close();
                break;
        }
    });
    const std::optional<QString> answer = InputQuery(nullptr, QStringLiteral("Give me a"),
                                                     QStringLiteral("noun"), QStringLiteral("dog"));

    // Checked first: had the step not run, initialShown would be empty for that reason alone.
    QVERIFY(driver.Finished());
    QCOMPARE(driver.Failures(), QStringList());
    QCOMPARE(driver.Seen(), QStringList{QStringLiteral("Give me a")});
    QCOMPARE(initialShown, QStringLiteral("dog"));
    // A mismatch here leaves the test, so the answer is dereferenced below only when it holds a
    // value.
    QCOMPARE(answer.has_value(), answered);
    if (answered)
        QCOMPARE(*answer, QStringLiteral("cat"));
}

// Two steps for two calls, in order: the first dialog has details, the second has none and must
// not show the label at all.
void TestInputQuery::details_shownUnderTheEditAndDescribeIt() {
    const QString details = QStringLiteral("Word 3 of 12\nA naming word.");
    QString shown;
    QString description;
    // Starts as true so that a second step that never ran fails the last check.
    bool labelWithout = true;
    ModalDriver driver;
    driver
        .Then([&](QWidget* dialog) {
            shown = dialog->findChild<QLabel*>(QStringLiteral("InputQueryDetails"))->text();
            description = dialog->findChild<QLineEdit*>()->accessibleDescription();
            // Reject() returns a step; calling it on the spot ends the dialog, which lets
            // InputQuery return.
            ModalDriver::Reject()(dialog);
        })
        .Then([&](QWidget* dialog) {
            // The pointer becomes a bool: false when there is no such label.
            labelWithout = dialog->findChild<QLabel*>(QStringLiteral("InputQueryDetails"));
            ModalDriver::Reject()(dialog);
        });
    InputQuery(nullptr, QStringLiteral("Give me a"), QStringLiteral("noun"), QString(), details);
    InputQuery(nullptr, QStringLiteral("Give me a"), QStringLiteral("noun"), QString());

    QVERIFY(driver.Finished());
    QCOMPARE(shown, details);
    QCOMPARE(description, details);
    QVERIFY(!labelWithout);
}

void TestInputQuery::edit_holds255CodePoints_neverHalfACharacter_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("answer");

    const QString smile = QStringLiteral("\U0001F600");  // two UTF-16 units
    const QString a(1, u'a');
    // 200 emoji are 400 UTF-16 units but only 200 code points, so a limit counted in units would
    // wrongly cut them.
    QTest::newRow("200 emoji fit") << QString() << 0 << smile.repeated(200) << smile.repeated(200);
    // A cut at 255 units would leave 127 emoji (254 units) and half of the next one.
    QTest::newRow("300 emoji keep 255")
        << QString() << 0 << smile.repeated(300) << smile.repeated(255);
    // 254 letters leave room for one code point: the first emoji goes in whole, the second is
    // dropped.
    QTest::newRow("an emoji after 254 letters")
        << a.repeated(254) << 254 << smile + smile << a.repeated(254) + smile;
    // What stands after the cursor keeps its place: x and y take 2 of the 255, leaving 253 for the
    // paste.
    QTest::newRow("pasted into the middle is what gets cut")
        << QStringLiteral("xy") << 1 << smile.repeated(300) << u'x' + smile.repeated(253) + u'y';
    // Nothing is pasted here, so the cut is made on the initial text itself.
    QTest::newRow("long initial text") << a.repeated(300) << 0 << QString() << a.repeated(255);
}

void TestInputQuery::edit_holds255CodePoints_neverHalfACharacter() {
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, answer);

    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        // Moving the cursor also drops the selection; with the initial text still selected,
        // insert() would replace it instead of adding to it.
        edit->setCursorPosition(cursor);
        edit->insert(pasted);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::optional<QString> got =
        InputQuery(nullptr, QStringLiteral("Give me a"), QStringLiteral("noun"), initial);
    QVERIFY(driver.Finished());
    QCOMPARE(got, std::optional<QString>(answer));
}

void TestInputQuery::choose_putsTheWordInSelected_disabledSaysWhy() {
    QAction action;
    action.setText(QStringLiteral("Choose"));
    action.setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_G)));
    action.setToolTip(QStringLiteral("No words for this kind."));
    action.setEnabled(false);
    // The first request gets "owl", the second the empty string.
    QStringList words{QString(), QStringLiteral("owl")};  // taken from the back

    ModalDriver driver;
    // A failed check in this step returns from the lambda only, not from the test.
    driver.Then([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        auto* button = dialog->findChild<QToolButton*>(QStringLiteral("InputQueryChoose"));
        // Where the shortcut works.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(button->accessibleDescription(), action.toolTip());
        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
        // Were the disabled action to fire, "owl" would be used up here and the checks below would
        // fail too.
        QCOMPARE(edit->text(), QString());

        action.setEnabled(true);
        // The description follows the action while the dialog is open: enabling it takes the
        // reason away.
        QCOMPARE(button->accessibleDescription(), QString());
        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("owl"));
        QCOMPARE(edit->selectedText(), QStringLiteral("owl"));
        // No word to give: what is in the field stays.
        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("owl"));
        QTest::keyClicks(edit, QStringLiteral("cat"));  // types over the chosen word
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The last argument pairs the action with the function that supplies a word. It captures words
    // by reference, so each call uses one up.
    const std::optional<QString> answer = InputQuery(
        nullptr, QStringLiteral("Give me a"), QStringLiteral("animal"), QString(), {}, nullptr, {},
        {&action, [&] { return words.isEmpty() ? QString() : words.takeLast(); }});
    QVERIFY(driver.Finished());
    QCOMPARE(driver.Failures(), QStringList());
    QCOMPARE(answer, std::optional<QString>(QStringLiteral("cat")));
}

YARNSPIN_WINDOW_TEST_MAIN(TestInputQuery)
#include "tst_inputquery.moc"
