#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/readingmark.h"
#include "ui/speechtext.h"

// The part of the story being read aloud, marked in every view that shows the
// story: the main window's, and the full screen's while it is open.
class StoryMarks {
public:
    // A view of the same text; it is marked for as long as it lives, from the
    // part being read now on.
    void AddView(QPlainTextEdit* view);
    // A new reading of the story, part by part.
    void Start(const QList<StoryParagraph>& parts);
    // The part with this index has begun.
    void Show(int part);
    // No part is being read.
    void Clear();

private:
    struct Lines {
        int first;
        int last;
    };

    QList<QPointer<ReadingMark>> marks_;
    QList<Lines> parts_;
    int current_ = -1;
};
