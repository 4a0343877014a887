/*
 * Sizes a dialog around its line edit by watching events of both. A font change on the edit resets
 * its minimum width and lifts the label caps; the resize that the layout then gives the dialog
 * leads to narrowing and, once it is visible, to moving it back on the screen. Narrowing comes
 * first, so that the position is worked out after the width limits are set.
 */
#include "platform/promptfit.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>

namespace {

constexpr int kEditChars = 40;
constexpr int kLeastEditChars = 10;

class PromptFit : public QObject {
public:
    PromptFit(QDialog& dialog, QLineEdit& edit) : QObject(&dialog), dialog_(dialog), edit_(edit) {
        dialog.installEventFilter(this);
        edit.installEventFilter(this);
        edit.setMinimumWidth(Wanted());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &edit_ && event->type() == QEvent::FontChange) {
            edit_.setMinimumWidth(Wanted());
            // Narrow only ever lowers these caps, so without this a label would stay as narrow as
            // an earlier font made it.
            for (QLabel* label : dialog_.findChildren<QLabel*>())
                label->setMaximumWidth(QWIDGETSIZE_MAX);
        } else if (watched == &dialog_ &&
                   (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            // Here, once the layout has sized the dialog to its parts.
            Narrow();
            KeepOnScreen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int Wanted() const { return edit_.fontMetrics().averageCharWidth() * kEditChars; }

    QRect Screen() const {
        const QScreen* screen = dialog_.screen();
        return screen ? screen->availableGeometry() : QRect();
    }

    // Takes from the edit, and lets the labels wrap, what the dialog is wider than the screen.
    void Narrow() {
        const QRect screen = Screen();
        if (screen.isEmpty())
            return;
        // The frame is known once the dialog shows; before, a little is kept for it.
        const int frame = dialog_.isVisible() ? dialog_.frameGeometry().width() - dialog_.width()
                                              : dialog_.logicalDpiX() / 6;
        const int room = screen.width() - frame;
        const int excess = dialog_.width() - room;
        if (excess <= 0)
            return;
        const int least = edit_.fontMetrics().averageCharWidth() * kLeastEditChars;
        // With characters 10 pixels wide the edit starts at 400: an excess of 150 leaves 250, one
        // of 350 stops at the least, 100.
        const int width = std::max(least, edit_.minimumWidth() - excess);
        if (width < edit_.minimumWidth())
            edit_.setMinimumWidth(width);
        const QMargins margins =
            dialog_.layout() ? dialog_.layout()->contentsMargins() : QMargins();
        const int labelWidth = room - margins.left() - margins.right();
        for (QLabel* label : dialog_.findChildren<QLabel*>()) {
            if (label->maximumWidth() > labelWidth)
                label->setMaximumWidth(labelWidth);
        }
    }

    void KeepOnScreen() {
        const QRect screen = Screen();
        const QRect frame = dialog_.frameGeometry();
        if (!dialog_.isVisible() || screen.isEmpty() || screen.contains(frame))
            return;
        // QRect's right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a frame
        // 500 wide starts at 1420 at most. The max keeps the bounds in the order std::clamp needs;
        // a frame wider than the screen lines up with its left edge.
        const int x = std::clamp(frame.left(), screen.left(),
                                 std::max(screen.left(), screen.right() + 1 - frame.width()));
        const int y = std::clamp(frame.top(), screen.top(),
                                 std::max(screen.top(), screen.bottom() + 1 - frame.height()));
        dialog_.move(x, y);
    }

    QDialog& dialog_;
    QLineEdit& edit_;
};

}  // namespace

void FitPromptToFont(QDialog& dialog, QLineEdit& edit) {
    // Owned by the dialog, its parent, which deletes it.
    new PromptFit(dialog, edit);
}
