/*
 * Drives the real window with key presses and wheel turns and compares the zoom's percentage with
 * the fonts that result, first in the story view and then in the word prompts. The view's tests
 * put text straight into the form; the prompts' tests play fox.yrn through PlayFox, whose steps
 * act on the modal dialogs while the click that opened them is still running. The percentage
 * belongs to the form, so a size set in one prompt is there in the next and in the view, and the
 * order of the steps matters. Expected sizes have two bases: 13 pixels for the view, the desktop
 * font's points for the prompts.
 */
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "tests/ui/windowtest.h"

// Bigger and smaller text in the story view, for a projector or a young reader.
class TestTextZoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the test of the same name and runs that test once for each row, so
    // the columns here and QFETCH there have to agree in name and type.
    void keys_stepTheViewsTextOnly_data();
    void keys_stepTheViewsTextOnly();
    void steps_stayWithinBounds_neverBelowSixPoints();
    void wheel_ctrlStepsOnePerNotch_plainWheelScrolls();
    void ctrl0_givesTheViewItsFontOfBefore();
    void prompt_atNormalSizeAsBefore_followsTheZoom_keysWorkInIt();
    void prompt_atTheBiggestSize_fitsTheScreen();
};

namespace {

// Puts the lines straight into the view, with no dialog to answer. The default of 60 is more than
// the view holds, which gives the wheel test something to scroll; a test that looks at sizes alone
// can ask for fewer.
std::unique_ptr<TForm1> FormWithStory(int lines = 60) {
    auto form = ShownForm();
    for (int i = 1; i <= lines; ++i)
        form->AppendLine(QStringLiteral("Line %1 of a story that goes on for a while, far enough "
                                        "to be wrapped in the view.")
                             .arg(i)
                             .toStdString());
    return form;
}

// The turn goes in as an angle, where 120 is one notch of a common wheel and a positive value
// turns away from the user. sendEvent delivers at once, so a caller can read the percentage on the
// next line, and the event may live on the stack.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(20, 20);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The view's text height in pixels, against the 13 of the normal font.
int PixelSize(const QWidget* view) {
    // QFontInfo gives the size of the font in use. QFont::pixelSize() would be -1 for a zoomed
    // view, whose font is set in points.
    return QFontInfo(view->font()).pixelSize();
}

// The prompt's parts whose text the zoom sizes.
QList<QWidget*> PromptParts(QWidget* dialog) {
    // A part that is not found goes into the list as null, so sizedFor checks the pointer before
    // it reads the font.
    QList<QWidget*> parts{dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt")),
                          dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit")),
                          dialog->findChild<QLabel*>(QStringLiteral("InputQueryDetails")),
                          dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))};
    for (QPushButton* button : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
        parts.append(button);
    return parts;
}

// Plays fox.yrn, each of its four prompts handed to a step.
void PlayFox(TForm1& form, const QList<ModalDriver::Step>& prompts) {
    // The steps are queued before the click, because the click runs the whole story and returns
    // when the dialogs are done. The first step answers the file dialog and the others the prompts
    // in order, so lambdas that hold the caller's locals by reference run while those still exist.
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(DataFile("fox.yrn")));
    for (const ModalDriver::Step& step : prompts)
        driver.Then(step);
    form.BitBtn1->click();
    QVERIFY2(driver.Finished() && driver.Failures().isEmpty(),
             qPrintable(driver.Failures().join(u'\n')));
}

// Sends the key with Ctrl to the answer's edit, as many times in a row as asked: Key_Equal five
// times takes 100 percent to 200.
void Press(QWidget* dialog, Qt::Key key, int times = 1) {
    QTRY_COMPARE(QApplication::activeWindow(), dialog);  // the keys are the window's shortcuts
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
    for (int i = 0; i < times; ++i)
        QTest::keyClick(edit, key, Qt::ControlModifier);
}

// Compares the whole frame, title bar and borders included, with the part of the screen that
// panels leave free.
bool OnScreen(const QWidget* dialog) {
    return dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
}

}  // namespace

void TestTextZoom::keys_stepTheViewsTextOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("before");  // percent
    QTest::addColumn<int>("after");

    const int ctrl = Qt::ControlModifier;
    const int keypad = int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("Ctrl+Plus") << int(Qt::Key_Plus) << ctrl << 100 << 110;
    QTest::newRow("Ctrl+Shift+Plus")
        << int(Qt::Key_Plus) << (ctrl | int(Qt::ShiftModifier)) << 100 << 110;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << 100 << 110;
    QTest::newRow("keypad Ctrl+Plus") << int(Qt::Key_Plus) << keypad << 100 << 110;
    QTest::newRow("Ctrl+Minus") << int(Qt::Key_Minus) << ctrl << 100 << 90;
    QTest::newRow("keypad Ctrl+Minus") << int(Qt::Key_Minus) << keypad << 100 << 90;
    // Ctrl+0 is tried from above, at 150, and in the next row from below, at 80.
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << 150 << 100;
    QTest::newRow("keypad Ctrl+0") << int(Qt::Key_0) << keypad << 80 << 100;
    // Without Ctrl the key is no shortcut and the size stays. The test also checks that the
    // character does not land in the story.
    QTest::newRow("Plus alone") << int(Qt::Key_Plus) << 0 << 100 << 100;
}

void TestTextZoom::keys_stepTheViewsTextOnly() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, before);
    QFETCH(int, after);

    const auto form = FormWithStory();
    const QFont buttonFont = form->BitBtn1->font();
    const QRect viewGeometry = form->Memo1->geometry();
    const QSize windowSize = form->size();
    const QString text = form->Memo1->toPlainText();

    // From the view and from a button alike.
    for (QWidget* focus :
         {static_cast<QWidget*>(form->Memo1), static_cast<QWidget*>(form->BitBtn1)}) {
        // Brings the zoom to the row's start, up and then down, since the second round begins
        // where the first key left it. With before at 150 and the zoom at 100, the first loop
        // climbs to 150 and the second does nothing. This needs a start value that is one of the
        // zoom's steps.
        while (form->Zoom->Percent() < before)
            form->Zoom->ZoomIn();
        while (form->Zoom->Percent() > before)
            form->Zoom->ZoomOut();
        focus->setFocus();
        PressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(form->Zoom->Percent(), after);
        // Within a pixel, because of rounding: 110 percent of 13 is 14.3, so 13 to 15 pass.
        QVERIFY2(qAbs(PixelSize(form->Memo1) - qRound(13.0 * after / 100)) <= 1,
                 qPrintable(QString::number(PixelSize(form->Memo1))));
        QCOMPARE(form->Memo1->font().family(), form->font().family());
        for (QWidget* button : {form->BitBtn1, form->btnPrint, form->btnClose})
            QCOMPARE(button->font(), buttonFont);
        QCOMPARE(form->Memo1->geometry(), viewGeometry);
        QCOMPARE(form->size(), windowSize);
        QCOMPARE(form->Memo1->toPlainText(), text);  // no key typed into the view
    }
}

void TestTextZoom::steps_stayWithinBounds_neverBelowSixPoints() {
    const auto form = FormWithStory(3);
    // The normal font is 13 pixels and the zoomed one is set in points, so the 13 are converted:
    // at 96 dots an inch that is 9.75 points, of which 400 percent is 39 and half is 4.875.
    const double normalPoints = 13 * 72.0 / form->Memo1->logicalDpiY();

    QList<int> percents;
    for (int i = 0; i < 20; ++i) {
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
        percents.append(form->Zoom->Percent());
    }
    QCOMPARE(percents.first(), 110);
    QCOMPARE(percents.last(), 400);
    // Equal neighbours count as sorted, so the run of 400s at the end passes, while a wrap back to
    // a smaller size would not.
    QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
    QCOMPARE(form->Memo1->font().pointSizeF(), normalPoints * 4);

    for (int i = 0; i < 30; ++i)
        PressKey(Qt::Key_Minus, Qt::ControlModifier);
    // The percentage goes on down to 50 although the font stops at kMinPoints, so the two part
    // here.
    QCOMPARE(form->Zoom->Percent(), 50);
    // Half of the normal size would be under six points.
    QVERIFY(normalPoints / 2 < TextZoom::kMinPoints);
    QCOMPARE(form->Memo1->font().pointSizeF(), TextZoom::kMinPoints);
    PressKey(Qt::Key_Plus, Qt::ControlModifier);
    // The step up starts from the percentage, not from the size the floor gives. At 9.75 points 67
    // percent is about 6.5; max covers a screen where this too is under the floor.
    QCOMPARE(form->Zoom->Percent(), 67);
    QCOMPARE(form->Memo1->font().pointSizeF(), std::max(TextZoom::kMinPoints, normalPoints * 0.67));
}

void TestTextZoom::wheel_ctrlStepsOnePerNotch_plainWheelScrolls() {
    const auto form = FormWithStory();
    QWidget* viewport = form->Memo1->viewport();
    QScrollBar* scroll = form->Memo1->verticalScrollBar();

    Wheel(viewport, 120, Qt::ControlModifier);
    QCOMPARE(form->Zoom->Percent(), 110);
    // Two notches in one event are two steps, from 110 over 100 to 90.
    Wheel(viewport, -240, Qt::ControlModifier);
    QCOMPARE(form->Zoom->Percent(), 90);
    // A touchpad's small steps add up to a notch.
    for (int i = 0; i < 7; ++i)
        Wheel(viewport, 15, Qt::ControlModifier);
    // Seven times 15 is 105, short of a notch's 120, so nothing has changed yet; the eighth fills
    // it.
    QCOMPARE(form->Zoom->Percent(), 90);
    Wheel(viewport, 15, Qt::ControlModifier);
    QCOMPARE(form->Zoom->Percent(), 100);
    QCOMPARE(scroll->value(), 0);  // zooming does not scroll

    // Far past both ends, also where the wheel reaches the view itself.
    for (int i = 0; i < 30; ++i)
        Wheel(form->Memo1, 120, Qt::ControlModifier);
    QCOMPARE(form->Zoom->Percent(), 400);
    for (int i = 0; i < 30; ++i)
        Wheel(viewport, -120, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->Zoom->Percent(), 50);
    QCOMPARE(form->Memo1->font().pointSizeF(), TextZoom::kMinPoints);

    const QFont font = form->Memo1->font();
    // At the smallest size the 60 lines still overflow the view, so a turn without Ctrl has
    // somewhere to go.
    Wheel(viewport, -120, Qt::NoModifier);
    QVERIFY(scroll->value() > 0);
    QCOMPARE(form->Zoom->Percent(), 50);
    QCOMPARE(form->Memo1->font(), font);
}

// Going back to 100 percent has to take the view's own font away, not set one that looks the same:
// with WA_SetFont off the view inherits the window's font and follows it when it changes.
void TestTextZoom::ctrl0_givesTheViewItsFontOfBefore() {
    const auto form = FormWithStory();
    const QFont normal = form->Memo1->font();
    const QStringList rows = form->Memo1->DisplayedLines();
    QVERIFY(!form->Memo1->testAttribute(Qt::WA_SetFont));  // it takes the window's

    for (int i = 0; i < 5; ++i)
        PressKey(Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(form->Memo1->DisplayedLines().size() > rows.size());  // bigger text, more rows
    PressKey(Qt::Key_0, Qt::ControlModifier);

    QCOMPARE(form->Zoom->Percent(), 100);
    QCOMPARE(form->Memo1->font(), normal);
    // A font set in points answers -1 here, so this also shows that the size is in pixels again.
    QCOMPARE(form->Memo1->font().pixelSize(), 13);
    QVERIFY(!form->Memo1->testAttribute(Qt::WA_SetFont));
    QCOMPARE(form->Memo1->DisplayedLines(), rows);
}

void TestTextZoom::prompt_atNormalSizeAsBefore_followsTheZoom_keysWorkInIt() {
    const auto form = ShownForm();
    const QFont desktop = QApplication::font();
    const double points = desktop.pointSizeF();
    // pointSizeF() is -1 for a font set in pixels, and the products in sizedFor would then mean
    // nothing.
    QVERIFY(points > 0);
    QSize normal;
    // Filled in, like normal, by the first prompt's step and read by the lambdas through
    // references. Until then it is an invalid QSize, which makes sizedFor leave the icon out.
    QSize icon;  // the speaker button's

    // The font each part would have, and the edit's width, at percent.
    const auto sizedFor = [&](QWidget* dialog, int percent) {
        for (QWidget* part : PromptParts(dialog)) {
            QVERIFY(part);
            QCOMPARE(part->font().pointSizeF(), points * percent / 100);
            QCOMPARE(part->font().family(), desktop.family());
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        // Forty average characters of the edit's current font, so the width has to grow with the
        // text.
        QCOMPARE(edit->minimumWidth(), edit->fontMetrics().averageCharWidth() * 40);
        if (icon.isValid()) {
            // QSize rounds the result: a side of 16 at 110 percent is 17.6 and so 18.
            QCOMPARE(dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))->iconSize(),
                     icon * percent / 100);
        }
    };
    const auto asAtStart = [&](QWidget* dialog) {
        QVERIFY(!dialog->testAttribute(Qt::WA_SetFont));
        QCOMPARE(dialog->font(), desktop);
        sizedFor(dialog, 100);
        // The layout resizes the dialog when its events are handled, which can be after the key
        // press returns, so the size is polled.
        QTRY_COMPARE(dialog->size(), normal);
    };

    PlayFox(
        *form,
        {[&](QWidget* dialog) {
             // The desktop's font, untouched, and the size it gives.
             QVERIFY(!dialog->testAttribute(Qt::WA_SetFont));
             QCOMPARE(dialog->font(), desktop);
             sizedFor(dialog, 100);
             // Taken before the first zoom key, as the measure for the growth and the return
             // checked later.
             normal = dialog->size();
             icon = dialog->findChild<QToolButton*>(QStringLiteral("InputQuerySpeak"))->iconSize();

             Press(dialog, Qt::Key_Plus);
             QCOMPARE(form->Zoom->Percent(), 110);
             sizedFor(dialog, 110);
             QTRY_VERIFY(dialog->width() > normal.width());
             Press(dialog, Qt::Key_0);
             QCOMPARE(form->Zoom->Percent(), 100);
             asAtStart(dialog);

             Press(dialog, Qt::Key_Equal, 5);
             ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
         },
         [&](QWidget* dialog) {
             // The next prompt comes at the size the last one left.
             QCOMPARE(form->Zoom->Percent(), 200);
             sizedFor(dialog, 200);
             // Margins and frames need not grow with the text, so half as much again is asked for,
             // not double.
             QTRY_VERIFY(dialog->width() > normal.width() * 3 / 2);
             QVERIFY(dialog->height() > normal.height() * 3 / 2);
             QVERIFY(OnScreen(dialog));
             // The story's view follows the prompt's keys.
             Press(dialog, Qt::Key_Minus);
             QCOMPARE(form->Zoom->Percent(), 175);
             sizedFor(dialog, 175);
             // The view is sized from the window's font and the prompt from the desktop's, so each
             // has its own expected size at the same 175 percent.
             QCOMPARE(PixelSize(form->Memo1),
                      QFontInfo(ZoomedFont(form->font(), 175, form->logicalDpiY())).pixelSize());
             Press(dialog, Qt::Key_0);
             asAtStart(dialog);
             ModalDriver::TypeAndAccept(QStringLiteral("blue"))(dialog);
         },
         ModalDriver::TypeAndAccept(QStringLiteral("fox")),
         ModalDriver::TypeAndAccept(QStringLiteral("Ann"))});
    QCOMPARE(form->Zoom->Percent(), 100);
}

void TestTextZoom::prompt_atTheBiggestSize_fitsTheScreen() {
    const auto form = ShownForm();
    const QRect screen = form->screen()->availableGeometry();
    // In the corner, so that a prompt growing over it would go past two edges.
    form->move(screen.bottomRight() - QPoint(form->width(), form->height()));
    const auto fits = [&](QWidget* dialog) {
        QTRY_VERIFY2(OnScreen(dialog), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                      .arg(dialog->x())
                                                      .arg(dialog->y())
                                                      .arg(dialog->width())
                                                      .arg(dialog->height())
                                                      .arg(screen.width())
                                                      .arg(screen.height())));
    };
    PlayFox(*form, {[&](QWidget* dialog) {
                        // Grown step by step while it is open.
                        for (int i = 0; i < 9; ++i) {
                            Press(dialog, Qt::Key_Plus);
                            fits(dialog);
                        }
                        // Nine steps are the whole way from 100 up.
                        QCOMPARE(form->Zoom->Percent(), 400);
                        ModalDriver::TypeAndAccept(QStringLiteral("red"))(dialog);
                    },
                    [&](QWidget* dialog) {
                        // Shown at that size, narrower than forty characters would make it.
                        fits(dialog);
                        auto* edit =
                            dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
                        const int chars = edit->fontMetrics().averageCharWidth();
                        // A condition of the test: on a screen with room for forty such characters
                        // the edit would not have to give way.
                        QVERIFY2(chars * 40 > screen.width(), "the screen is too wide to test");
                        QVERIFY(edit->width() >= chars * 10);
                        // Each part's rectangle is moved into the dialog's coordinates, since a
                        // dialog that fits the screen could still have a button past its own edge.
                        for (QWidget* part : PromptParts(dialog))
                            QVERIFY(dialog->rect().contains(
                                QRect(part->mapTo(dialog, QPoint()), part->size())));
                        Press(dialog, Qt::Key_0);
                        ModalDriver::TypeAndAccept(QStringLiteral("blue"))(dialog);
                    },
                    ModalDriver::TypeAndAccept(QStringLiteral("fox")),
                    ModalDriver::TypeAndAccept(QStringLiteral("Ann"))});
}

YARNSPIN_WINDOW_TEST_MAIN(TestTextZoom)
#include "tst_textzoom.moc"
