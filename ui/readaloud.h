#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/speaker.h"
#include "ui/storymarks.h"

class QAction;
class QLineEdit;

// Reading aloud in the window: the story in the view, through "Read Aloud" in
// the view's context menu or Ctrl+R, and the word prompt's question, through
// the prompt's speaker button or Ctrl+R. The voice's language is the story's,
// as the window hands it over, else the desktop's.
//
// The speaker is made the first time something is to be read: until then
// nothing of speech is loaded. A new Open (see Stop) and closing the window
// stop the reading. Once the speaker is Unavailable the actions are disabled
// and their tooltip says why.
//
// Once a question has been read aloud in a fill-in run (see Run), each next
// prompt of that run reads its question as it appears; typing in the prompt,
// or its end, stops the reading.
//
// While the story is read, the paragraph being read is marked in the view and
// scrolled into sight (see ReadingMark); the mark goes when the reading ends.
class ReadAloud : public QObject {
public:
    using SpeakerFactory = std::function<std::unique_ptr<Speaker>()>;

    // A fill-in run, while it lives; each run starts with prompts that keep quiet.
    class Run {
    public:
        explicit Run(ReadAloud& speech) : speech_(speech) { speech_.promptsRead_ = false; }
        ~Run() { speech_.promptsRead_ = false; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        ReadAloud& speech_;
    };

    ReadAloud(QPlainTextEdit* view, QWidget* window);
    ~ReadAloud() override;

    // What makes the speaker; the default uses the installed speech engine.
    // Tests set theirs before anything is read.
    void SetSpeakerFactory(SpeakerFactory factory);
    // The speaker, once made.
    Speaker* CurrentSpeaker() const { return speaker_.get(); }

    // "Read Aloud", or "Stop Reading" while the story is being read.
    QAction* StoryAction() const { return story_; }
    // Another view of the story's text that marks the part being read.
    void AddStoryView(QPlainTextEdit* view);
    // An entry of the view's context menu, before StoryAction's.
    void AddMenuEntry(QAction* action);
    // The language of the story being played, as a two-letter code; empty for none.
    void SetLanguage(const QString& language);
    // The prompt's action: it reads this question until the next call.
    QAction* Question(const QString& description, const QString& hint);
    // Reads a word chosen for the prompt, if its question has been read aloud.
    void ReadChosenWord(const QString& word);
    // The prompt of the last Question is about to show with this edit.
    void Asking(QLineEdit& edit);
    // Stops any reading.
    void Stop();

    // The language the voice is chosen for, as a two-letter code.
    QString Language() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Speaker* MakeSpeaker();
    void ToggleStory();
    void ReadQuestion();
    void Update();
    void ShowMenu(const QPoint& pos);

    QPointer<QPlainTextEdit> view_;
    SpeakerFactory factory_;
    std::unique_ptr<Speaker> speaker_;
    QAction* story_;
    QAction* question_;
    QList<QPointer<QAction>> menuEntries_;
    QStringList questionParts_;
    QString language_;  // the story's; empty: none is played
    bool readingStory_ = false;
    bool questionRead_ = false;  // since the last Question
    bool promptsRead_ = false;   // a question of this run was asked to be read
    StoryMarks marks_;
};
