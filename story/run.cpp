#include "run.h"

#include "errors.h"
#include "reader.h"
#include "scans.h"
#include "text.h"

namespace story {

namespace {

void CollectLines(StoryReader& story, WordTable& WordTbl) {
    do {
        story.SkipLinesWithout('[');
        CollectBlanks(story.NextLine(), WordTbl);
    } while (!story.AtEnd());
}

// The collection pass reads the story as UTF-8 while checking that it is, so
// that a run reads the file twice rather than three times. A story that is not
// is collected again as Windows-1252; nothing has been shown yet.
void CollectStory(StoryReader& story, const std::string& path, WordTable& WordTbl) {
    try {
        CollectLines(story, WordTbl);
    } catch (const OutOfResources&) {
        // Full, but perhaps only with what the wrong encoding made of the text.
        story.Decide();
        if (story.ReadAsUtf8()) {
            throw;
        }
    }
    if (story.ReadAsUtf8()) {
        return;
    }
    story.Close();
    WordTbl.Clear();
    story.Open(path);
    CollectLines(story, WordTbl);
}

}  // namespace

void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2) {
    window.DisablePrint();
    const std::optional<std::string> path = window.ChooseStory();
    if (!path) {
        return;
    }
    StoryReader story;
    story.OpenGuessingUtf8(*path);
    window.ClearView();
    WordTbl.Clear();
    WordTbl2.Clear();
    CollectStory(story, *path, WordTbl);
    story.Close();
    WordTbl.Sort();

    // Count() is the prompt count: every entry added raised it by one.
    for (int j = 0; j < WordTbl.Count(); ++j) {
        const std::optional<std::string> answer =
            window.AskForWord(kPromptTitle, WordTbl.Get(j), "");
        if (!answer) {
            return;
        }
        WordTbl2.Add(CutText(*answer));
    }

    story.Open(*path);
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
