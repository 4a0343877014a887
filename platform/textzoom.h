#pragma once

#include <array>

#include <QAbstractScrollArea>
#include <QFont>
#include <QList>
#include <QObject>

class QAction;

// Bigger or smaller text in a text view, for a projector or a young reader.
//
// Ctrl+Plus (or Ctrl+=), Ctrl+Minus and Ctrl+0, also on the keypad, while the
// view's window has the focus, and Ctrl+wheel over the view step the view's
// font through kSteps percent of its normal size, never below kMinPoints. The
// view's own wheel zoom, which shrinks a font by whole points, is replaced.
// Only the view's font changes; at 100 % the view has its normal font again,
// exactly as before. A zoomed font is sized in points, so that a printout of
// the view in its font has the size the view shows.
class TextZoom : public QObject {
    Q_OBJECT

public:
    static constexpr std::array kSteps{50,  67,  80,  90,  100, 110, 125,
                                       150, 175, 200, 250, 300, 350, 400};
    static constexpr double kMinPoints = 6;

    explicit TextZoom(QAbstractScrollArea* view);

    int Percent() const { return kSteps[step_]; }
    // The view's font at 100 %.
    QFont NormalFont() const { return step_ == kNormal ? view_->font() : normal_; }
    void ZoomIn();
    void ZoomOut();
    void Reset();
    // Goes to the step of percent, or the nearest one below it.
    void SetPercent(int percent);
    // The actions of the keys, for another window (a dialog) to carry while it is open.
    QList<QAction*> Keys() const { return keys_; }

Q_SIGNALS:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Go(qsizetype step);

    static constexpr qsizetype kNormal = 4;
    static_assert(kSteps[kNormal] == 100);

    QAbstractScrollArea* view_;
    QList<QAction*> keys_;
    qsizetype step_ = kNormal;
    QFont normal_;          // the view's font at 100 %
    bool ownFont_ = false;  // whether that font was set on the view, not inherited
    int wheel_ = 0;         // wheel movement short of a notch
};

// normal at percent of its size, in points (dpi converts a size in pixels), never
// below TextZoom::kMinPoints.
QFont ZoomedFont(const QFont& normal, int percent, double dpi);

// Gives widget the ZoomedFont of normal, its font at 100 %. At 100 % that is normal itself,
// or, where normal was inherited rather than set on the widget (ownFont false), whatever it
// inherits again.
void SetZoomedFont(QWidget& widget, const QFont& normal, bool ownFont, int percent);
