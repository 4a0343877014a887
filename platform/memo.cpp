#include "platform/memo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/textmetrics.h"
#include "story/errors.h"

namespace {

// The characters at which the document starts a new block or the layout a new
// row, besides those of a story's own line ends.
bool BreaksLine(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
        case 0xFDD0:  // the document's frame marks
        case 0xFDD1:
            return true;
        default:
            return false;
    }
}

// The first `count` characters, counted as code points as the rest of the game
// counts them: a pair of surrogates is one, and is never split.
QString LeftCodePoints(const QString& text, qsizetype count) {
    if (text.size() <= count)
        return text;
    qsizetype at = 0;
    for (qsizetype n = 0; n < count && at < text.size(); ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
    return text.left(at);
}

// The limits are written out in the texts, for the translators.
static_assert(TMemo::kMaxLines == 1'000'000 && TMemo::kMaxChars == 67'108'864);

story::OutOfResources Full(const QString& limit) {
    return story::OutOfResources({{limit.toStdString()}});
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTabStops();
}

void TMemo::SetTabStops() {
    setTabStopDistance(TabStopDistance(QFontMetricsF(font())));
}

void TMemo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        SetTabStops();
    QPlainTextEdit::changeEvent(event);
}

void TMemo::Clear() {
    pending_.clear();
    pendingLines_ = 0;
    lines_ = 0;
    chars_ = 0;
    clear();
}

void TMemo::AppendLine(const QString& line) {
    const qsizetype lines = lines_ + pendingLines_;
    const qsizetype chars = chars_ + line.size() + (lines > 0 ? 1 : 0);
    if (lines >= kMaxLines)
        throw Full(QCoreApplication::translate(
            "TMemo", "The story is longer than 1,000,000 lines, more than the window can show."));
    if (chars > kMaxChars)
        throw Full(QCoreApplication::translate("TMemo",
                                               "The story is longer than 67,108,864 characters, "
                                               "more than the window can show."));
    if (lines > 0)
        pending_ += QChar(u'\n');
    const qsizetype start = pending_.size();
    pending_ += line;
    for (qsizetype i = start; i < pending_.size(); ++i) {
        if (BreaksLine(pending_[i]))
            pending_[i] = u' ';
    }
    ++pendingLines_;
    chars_ = chars;
    if (batches_ == 0)
        Flush();
}

void TMemo::Flush() {
    if (pendingLines_ == 0)
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(pending_);
    lines_ += pendingLines_;
    pending_.clear();
    pending_.squeeze();
    pendingLines_ = 0;
    // The story is read from its start.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

QStringList TMemo::DisplayedLines() const {
    QStringList rows;
    if (lines_ == 0)
        return rows;
    // The document lays blocks out lazily, only those scrolled into view; lay
    // out each one with the same layout so the rows are those on the screen.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() == 0) {
            rows.append(LeftCodePoints(text, kMaxRowChars));
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            rows.append(
                LeftCodePoints(text.mid(line.textStart(), line.textLength()), kMaxRowChars));
        }
    }
    return rows;
}

bool TMemo::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool ctrlOrAlt = modifiers & (Qt::ControlModifier | Qt::AltModifier);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
            // Ctrl+Tab is the way out of a control that keeps Tab.
            const bool back = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            key->accept();
            return true;
        }
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Kept here: a read-only text edit would hand Tab on to the next
                // control and Enter on to the window's default button.
                if (!ctrlOrAlt) {
                    key->accept();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QPlainTextEdit::event(event);
}
