#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

// The read-only, word-wrapping view of the finished story.
//
// It keeps Tab (focus does not leave it by Tab or Shift+Tab; Ctrl+Tab and
// Ctrl+Shift+Tab do move it) and Enter does nothing in it; selecting and
// copying work. Tab stops are eight average character widths of its font, as
// on the printout. Each appended line stays one line of the document: any
// character the text engine would break a line at shows as a space.
//
// One QPlainTextEdit::appendPlainText per line costs far too much for long
// stories, so while a Batch lives AppendLine gathers the lines, and the
// Batch's end puts them into the document in one step, also when the work
// ends in an error. Outside a Batch each line goes in at once.
class TMemo : public QPlainTextEdit {
public:
    class Batch {
    public:
        explicit Batch(TMemo& memo) : memo_(memo) { ++memo_.batches_; }
        ~Batch() {
            if (--memo_.batches_ == 0)
                memo_.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TMemo& memo_;
    };

    static constexpr qsizetype kMaxLines = 1'000'000;
    static constexpr qsizetype kMaxChars = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxRowChars = 255;

    explicit TMemo(QWidget* parent = nullptr);

    // Empties the view, including lines a Batch has not put in yet. It is the
    // one way to empty it: the inherited clear() and setPlainText() would
    // leave the counts below behind.
    void Clear();
    // Throws story::OutOfResources ("Unable to insert a line") when the view
    // would hold more than kMaxLines lines or kMaxChars characters; its
    // detail says which.
    void AppendLine(const QString& line);

    // The rows of the whole document as the view lays them out at its width,
    // each cut to kMaxRowChars characters (code points, not UTF-16 units).
    QStringList DisplayedLines() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using QPlainTextEdit::clear;
    using QPlainTextEdit::setPlainText;

    void Flush();
    void SetTabStops();

    int batches_ = 0;
    QString pending_;
    qsizetype pendingLines_ = 0;
    qsizetype lines_ = 0;  // flushed
    qsizetype chars_ = 0;  // flushed and pending, line breaks included
};
