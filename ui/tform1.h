#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "platform/bitbtn.h"
#include "platform/form.h"
#include "platform/memo.h"
#include "platform/opendialog.h"
#include "platform/textzoom.h"
#include "story/run.h"
#include "story/wordtable.h"
#include "ui/fullscreen.h"
#include "ui/readaloud.h"
#include "ui/wordchooser.h"

// The main window: the story view, the Open, Print and Quit buttons, the open
// dialog and the word tables of the last run. Every control's objectName is
// its member name, and the window's is "Form1".
class TForm1 : public TForm, public story::RunWindow {
public:
    explicit TForm1(QWidget* parent = nullptr);

    TMemo* Memo1;
    TBitBtn* BitBtn1;
    TBitBtn* btnPrint;
    TBitBtn* btnClose;
    TOpenDialog* OpenDialog1;
    TextZoom* Zoom;        // the view's text size
    ReadAloud* Speech;     // reading the story and the prompts aloud
    FullScreen* FullView;  // the story on a screen of its own
    WordChooser* Chooser;  // "Choose a word for me" in the prompt

    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;

    void FormCreate();
    // The commands; the buttons run them through TApplication::RunCommand.
    void BitBtn1Click();
    void btnPrintClick();

    // What the fill-in run asks of the window.
    void DisablePrint() override;
    void EnablePrint() override;
    std::optional<std::string> ChooseStory() override;
    void ClearView() override;
    void BlanksCollected() override;
    void AppendLine(std::string_view line) override;
    std::optional<std::string> AskForWord(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;

private:
    QString ChooseWord();

    QString storyPath_;  // full name of the story last chosen, for the error box
    QString storyName_;  // file name of the story last opened, for the print job
    QString language_;   // of the story being played, for its hints and its voice
};
