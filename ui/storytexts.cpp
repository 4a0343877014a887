// The story core writes its texts in English and knows nothing of Qt. They are
// listed here for lupdate, under the context "story" in which the application
// object translates the messages it shows and the window the prompt's title.
// A text the core adds belongs here too.
#include <QtGlobal>

namespace {

[[maybe_unused]] constexpr const char* kStoryTexts[] = {
    // story/run.h: the prompt's title, above the description of the word wanted
    QT_TRANSLATE_NOOP("story", "Give me a"),
    // story/errors.cpp
    QT_TRANSLATE_NOOP("story", "File not found"),
    QT_TRANSLATE_NOOP("story", "Invalid filename"),
    QT_TRANSLATE_NOOP("story", "Too many open files"),
    QT_TRANSLATE_NOOP("story", "File access denied"),
    QT_TRANSLATE_NOOP("story", "Invalid drive"),
    QT_TRANSLATE_NOOP("story", "I/O error %1"),
    // story/errors.h, also for a view that is full
    QT_TRANSLATE_NOOP("story", "Unable to insert a line"),
};

}  // namespace
