#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

// The read-only, word-wrapping view of the finished story.
//
// It keeps Tab (focus does not leave it by Tab or Shift+Tab) and Enter does
// nothing in it; selecting and copying work.
//
// Lines are appended in batches: one QPlainTextEdit::appendPlainText per line
// costs far too much for long stories, so AppendLine gathers the lines and
// Flush puts them into the document in one step. Whoever appends calls Flush
// when done, also when the work ends in an error, so that the view then holds
// exactly the lines appended so far. Until then the reads below do not see them.
class TMemo : public QPlainTextEdit {
public:
    static constexpr qsizetype kMaxLines = 1'000'000;
    static constexpr qsizetype kMaxChars = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxRowChars = 255;

    explicit TMemo(QWidget* parent = nullptr);

    // Empties the view, including lines not yet flushed.
    void Clear();
    // Throws story::OutOfResources ("Unable to insert a line") when the view
    // would hold more than kMaxLines lines or kMaxChars characters.
    void AppendLine(const QString& line);
    void Flush();

    // The rows of the whole document as the view lays them out at its width,
    // each cut to kMaxRowChars characters. Printing reads these.
    QStringList DisplayedLines() const;
    qsizetype LineCount() const { return DisplayedLines().size(); }
    QString Line(qsizetype i) const { return DisplayedLines().value(i); }

protected:
    bool event(QEvent* event) override;

private:
    QString pending_;
    qsizetype pendingLines_ = 0;
    qsizetype lines_ = 0;  // flushed
    qsizetype chars_ = 0;  // flushed and pending, line breaks included
};
