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
    // story/wordtable.cpp: under "Unable to insert a line"
    QT_TRANSLATE_NOOP("story",
                      "The story asks for more than 32,767 words, more than the game can keep."),
    // story/errors.cpp: under a file's error, the step that failed on the
    // path (%1) and why, or what the path names instead of a story file
    QT_TRANSLATE_NOOP("story", "The game could not open %1."),
    QT_TRANSLATE_NOOP("story", "The game could not read %1."),
    QT_TRANSLATE_NOOP("story", "The game could not close %1."),
    QT_TRANSLATE_NOOP("story", "%1 is a folder, not a story file."),
    QT_TRANSLATE_NOOP("story", "%1 is a device, not a story file."),
    QT_TRANSLATE_NOOP("story", "%1 is a pipe, not a story file."),
    QT_TRANSLATE_NOOP("story", "%1 is a socket, not a story file."),
    QT_TRANSLATE_NOOP("story", "There is no file of that name."),
    QT_TRANSLATE_NOOP("story",
                      "You are not allowed to read it, or to look into a folder on its way."),
    QT_TRANSLATE_NOOP("story", "The system does not allow it to be read."),
    QT_TRANSLATE_NOOP("story", "A part of its path is not a folder."),
    QT_TRANSLATE_NOOP("story", "Its name is too long."),
    QT_TRANSLATE_NOOP("story",
                      "It leads through too many symbolic links, perhaps round in a circle."),
    QT_TRANSLATE_NOOP("story", "The game has too many files open."),
    QT_TRANSLATE_NOOP("story", "The system has too many files open."),
    QT_TRANSLATE_NOOP("story", "There is no device behind it."),
    QT_TRANSLATE_NOOP("story", "The system reports an input/output error."),
    QT_TRANSLATE_NOOP("story", "There is not enough memory."),
    QT_TRANSLATE_NOOP("story", "It has nothing to read yet."),
    QT_TRANSLATE_NOOP("story", "Its name holds a character that no file name can hold here."),
    //: %1 is the number of the system's error, %2 its name (ESTALE)
    QT_TRANSLATE_NOOP("story", "The system reports error %1 (%2)."),
};

}  // namespace
