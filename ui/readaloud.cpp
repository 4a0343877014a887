/*
 * Turns menu, key and prompt events into calls on one speaker, and derives two actions and the
 * paragraph marks from its state. ToggleStory, ReadQuestion and ReadChosenWord set readingStory_,
 * start a Read and then call Update, which also runs on each StateChanged. That flag tells whether
 * PartStarted indexes belong to the story, so it has to be right before a Read starts. For a
 * prompt, Question comes first and stores the parts; Asking or the action's trigger may then read
 * them.
 */
#include "ui/readaloud.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/enginespeaker.h"
#include "ui/speechtext.h"
#include "ui/storylanguage.h"

namespace {

const QKeySequence kShortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_R));

// Mostly decided by the first line, the title.
bool HasText(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            return true;
    }
    return false;
}

}  // namespace

ReadAloud::ReadAloud(QPlainTextEdit* view, QWidget* window)
    : QObject(window),
      view_(view),
      factory_([] { return std::make_unique<EngineSpeaker>(); }),
      story_(new QAction(this)),
      question_(new QAction(this)) {
    story_->setObjectName(QStringLiteral("ReadAloud"));
    story_->setShortcut(kShortcut);
    story_->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only while its action belongs to a widget, and the context menu that also
    // takes story_ lives no longer than it is shown.
    window->addAction(story_);
    connect(story_, &QAction::triggered, this, &ReadAloud::ToggleStory);

    question_->setObjectName(QStringLiteral("ReadQuestion"));
    question_->setText(QCoreApplication::translate("ReadAloud", "Read the question aloud"));
    question_->setShortcut(kShortcut);
    question_->setShortcutContext(Qt::WindowShortcut);
    // A question read on request sets promptsRead_, so that Asking reads the later ones of the run
    // by itself.
    connect(question_, &QAction::triggered, this, [this] {
        promptsRead_ = true;
        ReadQuestion();
    });

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ReadAloud::ShowMenu);
    connect(view, &QPlainTextEdit::textChanged, this, &ReadAloud::Update);
    window->installEventFilter(this);
    marks_.AddView(view);
    Update();
}

ReadAloud::~ReadAloud() = default;

void ReadAloud::SetSpeakerFactory(SpeakerFactory factory) {
    factory_ = std::move(factory);
}

// The speaker is kept until this object goes, so its signals are connected once, and a factory set
// after the first call has no effect.
Speaker* ReadAloud::MakeSpeaker() {
    if (!speaker_) {
        speaker_ = factory_();
        connect(speaker_.get(), &Speaker::StateChanged, this, &ReadAloud::Update);
        // The parts of a question or a chosen word report indexes too; without the check, index 0
        // could mark the story's title.
        connect(speaker_.get(), &Speaker::PartStarted, this, [this](int index) {
            if (readingStory_)
                marks_.Show(index);
        });
    }
    return speaker_.get();
}

void ReadAloud::AddStoryView(QPlainTextEdit* view) {
    marks_.AddView(view);
}

void ReadAloud::AddMenuEntry(QAction* action) {
    menuEntries_.append(action);
}

void ReadAloud::SetLanguage(const QString& language) {
    language_ = language;
}

QString ReadAloud::Language() const {
    return language_.isEmpty() ? DesktopLanguage() : language_;
}

QAction* ReadAloud::Question(const QString& description, const QString& hint) {
    // The parts are fixed in the language known now, so SetLanguage has to come before this call.
    questionParts_ = QuestionParts(description, hint, Language());
    questionRead_ = false;
    if (question_->icon().isNull()) {  // here, not at start: finding it reads the icon theme
        question_->setIcon(
            QIcon::fromTheme(QStringLiteral("audio-volume-high"),
                             QApplication::style()->standardIcon(QStyle::SP_MediaVolume)));
    }
    return question_;
}

void ReadAloud::ReadChosenWord(const QString& word) {
    // A child who needed the question read may not be able to read the answer either.
    if (!questionRead_ || word.isEmpty())
        return;
    Speaker* speaker = MakeSpeaker();
    readingStory_ = false;
    speaker->Read({word}, Language());
    Update();
}

void ReadAloud::Asking(QLineEdit& edit) {
    // textEdited comes from the user's typing only; a word put in with setText does not cut off
    // its own reading.
    connect(&edit, &QLineEdit::textEdited, this, &ReadAloud::Stop);
    if (promptsRead_)
        ReadQuestion();
}

void ReadAloud::Stop() {
    if (speaker_)
        speaker_->Stop();
}

void ReadAloud::ToggleStory() {
    // Ends only a reading of the story: while a question or word is read the flag is false, and
    // the call goes on to start the story.
    if (readingStory_ && speaker_ && speaker_->CurrentState() == Speaker::State::Reading) {
        speaker_->Stop();
        return;
    }
    if (!view_)
        return;
    const QList<StoryParagraph> paragraphs = StoryParagraphs(view_->toPlainText());
    if (paragraphs.isEmpty())
        return;
    QStringList parts;
    parts.reserve(paragraphs.size());
    for (const StoryParagraph& paragraph : paragraphs)
        parts.append(paragraph.text);
    Speaker* speaker = MakeSpeaker();
    // Before the Read: a speaker may report the first part's start from within it.
    marks_.Start(paragraphs);
    readingStory_ = true;
    speaker->Read(parts, Language());
    Update();  // a Read that did not start ends the story's reading here
}

void ReadAloud::ReadQuestion() {
    Speaker* speaker = MakeSpeaker();
    readingStory_ = false;
    questionRead_ = true;
    speaker->Read(questionParts_, Language());
    Update();
}

void ReadAloud::Update() {
    const Speaker::State state = speaker_ ? speaker_->CurrentState() : Speaker::State::Ready;
    if (state != Speaker::State::Reading)
        readingStory_ = false;
    if (!readingStory_)
        marks_.Clear();
    const bool unavailable = state == Speaker::State::Unavailable;
    const QString why = unavailable ? speaker_->Reason() : QString();

    story_->setText(readingStory_ ? QCoreApplication::translate("ReadAloud", "&Stop Reading")
                                  : QCoreApplication::translate("ReadAloud", "&Read Aloud"));
    const bool hasStory = view_ && HasText(*view_->document());
    // Stays enabled during a reading even if the view has been emptied, so that it can still be
    // stopped.
    story_->setEnabled(!unavailable && (readingStory_ || hasStory));
    story_->setToolTip(
        unavailable ? why
        : readingStory_
            ? QCoreApplication::translate("ReadAloud", "Stop reading the story aloud (Ctrl+R)")
            : QCoreApplication::translate("ReadAloud", "Read the story aloud (Ctrl+R)"));

    question_->setEnabled(!unavailable);
    question_->setToolTip(
        unavailable ? why
                    : QCoreApplication::translate("ReadAloud", "Read the question aloud (Ctrl+R)"));
}

void ReadAloud::ShowMenu(const QPoint& pos) {
    if (!view_)
        return;
    Update();
    const std::unique_ptr<QMenu> menu(view_->createStandardContextMenu(pos));
    menu->addSeparator();
    for (QAction* entry : menuEntries_) {
        if (entry)
            menu->addAction(entry);
    }
    menu->addAction(story_);
    menu->setToolTipsVisible(true);  // a disabled entry says why
    menu->exec(view_->viewport()->mapToGlobal(pos));
}

bool ReadAloud::eventFilter(QObject* watched, QEvent* event) {
    // Only listens: the event goes on to the window, and the reading stops even if the window then
    // refuses to close.
    if (event->type() == QEvent::Close)
        Stop();
    return QObject::eventFilter(watched, event);
}
