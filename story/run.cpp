#include "story/run.h"

#include <optional>

#include "story/errors.h"
#include "story/scans.h"
#include "story/text.h"

namespace story {

namespace {

// With untilInvalid, stops early once the story proves not to be in the
// encoding it is read in.
void CollectLines(StoryReader& story, WordTable& WordTbl, bool untilInvalid) {
    do {
        story.SkipLinesWithout('[');
        CollectBlanks(story.NextLine(), WordTbl);
    } while (!story.AtEnd() && (!untilInvalid || story.Valid()));
}

// The collection pass, which also decides the encoding: most stories are
// UTF-8, so it reads the story as UTF-8 and checks it on the way. Only a story
// that is not is collected again, in its own encoding; nothing has been shown yet.
// The story comes open as UTF-8.
Encoding CollectStory(StoryReader& story, const std::string& path, WordTable& WordTbl) {
    std::optional<OutOfResources> full;
    try {
        CollectLines(story, WordTbl, true);
    } catch (const OutOfResources& e) {
        // Full, but perhaps only with what the wrong encoding made of the text.
        full = e;
        story.ReadToEnd();
    }
    if (story.Valid()) {
        story.Close();
        if (full) {
            throw *full;
        }
        return Encoding::kUtf8;
    }
    const Encoding encoding = story.Fallback();
    story.Close();
    WordTbl.Clear();
    story.Open(path, encoding);
    CollectLines(story, WordTbl, false);
    story.Close();
    return encoding;
}

}  // namespace

void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2) {
    FileSource files;
    FillInRun(window, WordTbl, WordTbl2, files);
}

void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2, StorySource& source,
               std::size_t bufferBytes) {
    window.DisablePrint();
    const std::optional<std::string> path = window.ChooseStory();
    if (!path) {
        return;
    }
    StoryReader story(source, bufferBytes);
    story.Open(*path, Encoding::kUtf8);
    window.ClearView();
    WordTbl.Clear();
    WordTbl2.Clear();
    const Encoding encoding = CollectStory(story, *path, WordTbl);
    WordTbl.Sort();
    window.BlanksCollected();

    // Count() is the prompt count: every entry added raised it by one.
    for (int j = 0; j < WordTbl.Count(); ++j) {
        const std::optional<std::string> answer =
            window.AskForWord(kPromptTitle, WordTbl.Get(j), "");
        if (!answer) {
            return;
        }
        WordTbl2.Add(TextValue(*answer));
    }

    // Only the encoding is handed on: the file may have changed since.
    story.Open(*path, encoding);
    std::string line;
    do {
        const std::string_view read = story.NextLine();
        if (story.MayHoldBracket()) {
            line.assign(read);
            FillInLine(line, WordTbl, WordTbl2);
            window.AppendLine(line);
        } else {
            window.AppendLine(read);
        }
    } while (!story.AtEnd());
    story.Close();
    window.EnablePrint();
}

}  // namespace story
