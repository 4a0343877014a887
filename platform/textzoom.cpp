/*
 * Steps a text view's font through a fixed list of percentages. The shortcut actions and
 * Ctrl+wheel call ZoomIn, ZoomOut or Reset; these, like SetPercent, only choose a step for Go,
 * which alone changes the step and the font and emits Changed. Zoomed sizes are worked out from
 * the font saved on leaving 100 %, so steps do not compound.
 */
#include "platform/textzoom.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWheelEvent>

namespace {

constexpr int kNotch = 120;  // a wheel's step, in eighths of a degree

QAction* AddShortcut(QWidget* window, const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

}  // namespace

TextZoom::TextZoom(QAbstractScrollArea* view) : QObject(view), view_(view) {
    view_->installEventFilter(this);
    // Of several filters on one object the last installed runs first, so this one sees the wheel
    // before the scroll area's own.
    view_->viewport()->installEventFilter(this);

    // Looked up once: the view must already be in its window, or the actions land on whatever is
    // its topmost widget now.
    QWidget* window = view_->window();
    const auto ctrl = [](Qt::Key key, Qt::KeyboardModifiers more = {}) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | more, key));
    };
    keys_.append(
        AddShortcut(window, QCoreApplication::translate("TextZoom", "Bigger Text"),
                    {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Equal), ctrl(Qt::Key_Plus, Qt::ShiftModifier),
                     ctrl(Qt::Key_Plus, Qt::KeypadModifier)}));
    keys_.append(AddShortcut(window, QCoreApplication::translate("TextZoom", "Smaller Text"),
                             {ctrl(Qt::Key_Minus), ctrl(Qt::Key_Minus, Qt::KeypadModifier)}));
    keys_.append(AddShortcut(window, QCoreApplication::translate("TextZoom", "Normal Text Size"),
                             {ctrl(Qt::Key_0), ctrl(Qt::Key_0, Qt::KeypadModifier)}));
    connect(keys_[0], &QAction::triggered, this, &TextZoom::ZoomIn);
    connect(keys_[1], &QAction::triggered, this, &TextZoom::ZoomOut);
    connect(keys_[2], &QAction::triggered, this, &TextZoom::Reset);
}

void TextZoom::ZoomIn() {
    Go(step_ + 1);
}

void TextZoom::ZoomOut() {
    Go(step_ - 1);
}

void TextZoom::Reset() {
    Go(kNormal);
}

void TextZoom::SetPercent(int percent) {
    // The first step above percent, less one: 120 finds 125 and goes to 110. Below 50 there is
    // none before it, so 50 is taken.
    const auto above = std::upper_bound(kSteps.cbegin(), kSteps.cend(), percent);
    Go(above == kSteps.cbegin() ? 0 : above - kSteps.cbegin() - 1);
}

QFont ZoomedFont(const QFont& normal, int percent, double dpi) {
    const double points =
        normal.pointSizeF() > 0 ? normal.pointSizeF() : normal.pixelSize() * 72.0 / dpi;
    QFont font = normal;
    font.setPointSizeF(std::max(TextZoom::kMinPoints, points * percent / 100.0));
    return font;
}

void SetZoomedFont(QWidget& widget, const QFont& normal, bool ownFont, int percent) {
    if (percent == 100)
        widget.setFont(ownFont ? normal : QFont());  // an empty font inherits again
    else
        widget.setFont(ZoomedFont(normal, percent, widget.logicalDpiY()));
}

void TextZoom::Go(qsizetype step) {
    step = std::clamp<qsizetype>(step, 0, qsizetype(kSteps.size()) - 1);
    if (step == step_)
        return;
    // Only at 100 % is the view's font the normal one. It must be saved before SetZoomedFont,
    // which itself sets WA_SetFont.
    if (step_ == kNormal) {
        normal_ = view_->font();
        ownFont_ = view_->testAttribute(Qt::WA_SetFont);
    }
    step_ = step;
    SetZoomedFont(*view_, normal_, ownFont_, Percent());
    Q_EMIT Changed();
}

bool TextZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // Touchpads send small deltas; each whole notch is one step.
    wheel_ += wheel->angleDelta().y();
    // The remainder stays for the next event: three deltas of 50 make one step and leave 30.
    for (; wheel_ >= kNotch; wheel_ -= kNotch)
        ZoomIn();
    for (; wheel_ <= -kNotch; wheel_ += kNotch)
        ZoomOut();
    wheel->accept();
    return true;
}
