#include "run.h"

#include "reader.h"
#include "scans.h"
#include "text.h"

namespace story {

void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2) {
    window.DisablePrint();
    const std::optional<std::string> path = window.ChooseStory();
    if (!path) {
        return;
    }
    StoryReader story;
    story.Open(*path);
    window.ClearView();
    WordTbl.Clear();
    WordTbl2.Clear();

    std::string line;
    do {
        story.ReadLine(line);
        CollectBlanks(line, WordTbl);
    } while (!story.AtEnd());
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
    do {
        story.ReadLine(line);
        FillInLine(line, WordTbl, WordTbl2);
        window.AppendLine(line);
    } while (!story.AtEnd());
    story.Close();
    window.EnablePrint();
}

}  // namespace story
