/*
 * Keeps the line range of each story part and passes the current one to a mark per view; current_
 * remembers it for views added later.
 */
#include "ui/storymarks.h"

void StoryMarks::AddView(QPlainTextEdit* view) {
    marks_.removeAll(nullptr);
    auto* mark = new ReadingMark(view);
    marks_.append(mark);
    if (current_ >= 0)
        mark->Mark(parts_[current_].first, parts_[current_].last);
}

void StoryMarks::Start(const QList<StoryParagraph>& parts) {
    // Comes before parts_ is replaced: a current_ left from the old list could lie past the end of
    // the new one.
    Clear();
    parts_.clear();
    parts_.reserve(parts.size());
    for (const StoryParagraph& part : parts)
        parts_.append({part.firstLine, part.lastLine});
}

void StoryMarks::Show(int part) {
    if (part < 0 || part >= parts_.size())
        return;
    current_ = part;
    for (ReadingMark* mark : marks_) {
        if (mark)
            mark->Mark(parts_[part].first, parts_[part].last);
    }
}

void StoryMarks::Clear() {
    current_ = -1;
    for (ReadingMark* mark : marks_) {
        if (mark)
            mark->Clear();
    }
}
