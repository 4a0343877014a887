#include "platform/readingmark.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace {

// Relative luminance as the web's accessibility guidelines define it.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

QColor Blend(const QColor& over, const QColor& under, double alpha) {
    const QColor a = over.toRgb();
    const QColor b = under.toRgb();
    return QColor::fromRgbF(float(a.redF() * alpha + b.redF() * (1 - alpha)),
                            float(a.greenF() * alpha + b.greenF() * (1 - alpha)),
                            float(a.blueF() * alpha + b.blueF() * (1 - alpha)));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadingMarkColour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // Body text wants 4.5:1; a palette whose own text has less is not made worse.
    const double wanted = std::min(4.5, ContrastRatio(text, base));
    constexpr int kMost = 40;   // percent of the highlight
    constexpr int kLeast = 10;  // any less and the mark is hard to see
    for (int percent = kMost; percent > kLeast; percent -= 5) {
        const QColor mark = Blend(highlight, base, percent / 100.0);
        if (ContrastRatio(text, mark) >= wanted)
            return mark;
    }
    return Blend(highlight, base, kLeast / 100.0);
}

ReadingMark::ReadingMark(QPlainTextEdit* view) : QObject(view), view_(view) {
    view_->installEventFilter(this);
}

void ReadingMark::Mark(int first, int last) {
    const int blocks = view_->document()->blockCount();
    first_ = std::clamp(first, 0, blocks - 1);
    last_ = std::clamp(last, first_, blocks - 1);
    Paint();
    ScrollIntoView();
}

void ReadingMark::Clear() {
    if (!IsMarked())
        return;
    first_ = last_ = -1;
    view_->setExtraSelections({});
}

void ReadingMark::Paint() {
    const QTextDocument* document = view_->document();
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document->findBlockByNumber(first_));
    const QTextBlock last = document->findBlockByNumber(last_);
    mark.cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    mark.format.setBackground(ReadingMarkColour(view_->palette()));
    view_->setExtraSelections({mark});
}

void ReadingMark::ScrollIntoView() {
    const QTextDocument* document = view_->document();
    const QTextBlock first = document->findBlockByNumber(first_);
    const QTextBlock last = document->findBlockByNumber(last_);
    const QRect area = view_->viewport()->rect();
    // Only the blocks in sight are laid out where the view shows them.
    const int top = view_->cursorForPosition(area.topLeft()).blockNumber();
    const int bottom = view_->cursorForPosition(area.bottomLeft()).blockNumber();
    if (first_ >= top && last_ <= bottom) {
        QTextCursor end(last);
        end.movePosition(QTextCursor::EndOfBlock);
        if (view_->cursorRect(QTextCursor(first)).top() >= area.top() &&
            view_->cursorRect(end).bottom() <= area.bottom())
            return;
    }
    // The scroll bar counts rows; this puts the first marked row at the top.
    view_->verticalScrollBar()->setValue(first.firstLineNumber());
}

bool ReadingMark::eventFilter(QObject* watched, QEvent* event) {
    if (!IsMarked())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::PaletteChange:
            Paint();
            break;
        case QEvent::Resize:
        case QEvent::FontChange:
            // Once the view has laid its rows out anew: a bigger font or a
            // window that has just filled the screen may have moved them.
            if (!scrollPending_) {
                scrollPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    scrollPending_ = false;
                    if (IsMarked())
                        ScrollIntoView();
                });
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
