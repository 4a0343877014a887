#include "platform/memo.h"

#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "story/errors.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    if (lines >= kMaxLines || chars > kMaxChars)
        throw story::OutOfResources();
    if (lines > 0)
        pending_ += QChar(u'\n');
    pending_ += line;
    ++pendingLines_;
    chars_ = chars;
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
            rows.append(text.left(kMaxRowChars));
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine row = lines->lineAt(i);
            rows.append(text.mid(row.textStart(), row.textLength()).left(kMaxRowChars));
        }
    }
    return rows;
}

bool TMemo::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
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
