#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>

// Marks the lines of a text view that are being read aloud, and keeps them in
// view.
//
// The mark is the view's one extra selection, not a format in its document:
// it is never printed or copied, and the view's text cursor and selection stay
// as the user left them. The view is scrolled by its scroll bar, and only when
// the marked lines are not all in sight already: when they are marked, and
// when the view's size or font changes.
class ReadingMark : public QObject {
public:
    explicit ReadingMark(QPlainTextEdit* view);

    // Marks the lines (blocks) first to last and brings them into view.
    void Mark(int first, int last);
    void Clear();
    bool IsMarked() const { return first_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();
    void ScrollIntoView();

    QPlainTextEdit* view_;
    int first_ = -1;
    int last_ = -1;
    bool scrollPending_ = false;
};

// The mark's background: the palette's Highlight laid over its Base, as
// strongly as keeps the Text colour readable on it.
QColor ReadingMarkColour(const QPalette& palette);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);
