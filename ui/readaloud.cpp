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

// The story's paragraphs, each marked as it is taken.
class StoryReading final : public SpeechParts {
public:
    StoryReading(const QTextDocument& document, StoryMarks& marks)
        : paragraphs_(document), marks_(marks) {}

    std::optional<QString> Next() override {
        std::optional<StoryParagraph> paragraph = paragraphs_.Next();
        if (!paragraph)
            return std::nullopt;
        marks_.Add(*paragraph);
        return std::move(paragraph->text);
    }

private:
    DocumentParagraphs paragraphs_;
    StoryMarks& marks_;
};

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
    window->addAction(story_);
    connect(story_, &QAction::triggered, this, &ReadAloud::ToggleStory);

    question_->setObjectName(QStringLiteral("ReadQuestion"));
    question_->setText(QCoreApplication::translate("ReadAloud", "Read the question aloud"));
    question_->setShortcut(kShortcut);
    question_->setShortcutContext(Qt::WindowShortcut);
    question_->setCheckable(true);  // pressed in while the reading starts
    connect(question_, &QAction::triggered, this, [this] {
        promptsRead_ = true;
        if (!readingStory_ && Starting())
            Update();  // as it was: the press does not start it again
        else
            ReadQuestion();
    });

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ReadAloud::ShowMenu);
    connect(view, &QPlainTextEdit::textChanged, this, [this] {
        // The reading takes its paragraphs from the text as it goes.
        if (readingStory_)
            Stop();
        Update();
    });
    window->installEventFilter(this);
    marks_.AddView(view);
    Update();
}

ReadAloud::~ReadAloud() {
    if (busyPointer_)
        QApplication::restoreOverrideCursor();
}

void ReadAloud::SetSpeakerFactory(SpeakerFactory factory) {
    factory_ = std::move(factory);
}

Speaker* ReadAloud::MakeSpeaker() {
    if (!speaker_) {
        speaker_ = factory_();
        connect(speaker_.get(), &Speaker::StateChanged, this, &ReadAloud::Update);
        connect(speaker_.get(), &Speaker::PartStarted, this, [this](int index) {
            const bool first = !heard_;
            heard_ = true;
            if (readingStory_)
                marks_.Show(index);
            if (first)
                Update();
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
    Reading(false);
    speaker->Read({word}, Language());
    Update();
}

void ReadAloud::Asking(QLineEdit& edit) {
    connect(&edit, &QLineEdit::textEdited, this, &ReadAloud::Stop);
    if (promptsRead_)
        ReadQuestion();
}

void ReadAloud::Stop() {
    if (speaker_)
        speaker_->Stop();
}

bool ReadAloud::Starting() const {
    return speaker_ && speaker_->CurrentState() == Speaker::State::Reading && !heard_;
}

void ReadAloud::ToggleStory() {
    if (readingStory_ && speaker_ && speaker_->CurrentState() == Speaker::State::Reading) {
        if (!Starting())  // a second press while it starts leaves it be
            speaker_->Stop();
        return;
    }
    if (!view_ || !HasText(*view_->document()))
        return;
    Speaker* speaker = MakeSpeaker();
    // Before the Read: a speaker may report the first part's start from within it.
    marks_.Start();
    Reading(true);
    speaker->ReadParts(std::make_unique<StoryReading>(*view_->document(), marks_), Language());
    Update();  // a Read that did not start ends the story's reading here
}

void ReadAloud::ReadQuestion() {
    Speaker* speaker = MakeSpeaker();
    Reading(false);
    questionRead_ = true;
    speaker->Read(questionParts_, Language());
    Update();
}

void ReadAloud::Reading(bool story) {
    readingStory_ = story;
    heard_ = false;
}

void ReadAloud::Update() {
    const Speaker::State state = speaker_ ? speaker_->CurrentState() : Speaker::State::Ready;
    if (state != Speaker::State::Reading)
        readingStory_ = false;
    if (!readingStory_)
        marks_.Clear();
    const bool unavailable = state == Speaker::State::Unavailable;
    const QString why = unavailable ? speaker_->Reason() : QString();
    const bool starting = Starting();

    story_->setText(!readingStory_ ? QCoreApplication::translate("ReadAloud", "&Read Aloud")
                    : starting     ? QCoreApplication::translate("ReadAloud", "Starting to Read…")
                                   : QCoreApplication::translate("ReadAloud", "&Stop Reading"));
    const bool hasStory = view_ && HasText(*view_->document());
    story_->setEnabled(!unavailable && (readingStory_ || hasStory));
    story_->setToolTip(
        unavailable      ? why
        : !readingStory_ ? QCoreApplication::translate("ReadAloud", "Read the story aloud (Ctrl+R)")
        : starting
            ? QCoreApplication::translate("ReadAloud", "The story will be heard in a moment.")
            : QCoreApplication::translate("ReadAloud", "Stop reading the story aloud (Ctrl+R)"));

    const bool questionStarting = starting && !readingStory_;
    question_->setEnabled(!unavailable);
    question_->setChecked(questionStarting);
    question_->setToolTip(
        unavailable ? why
        : questionStarting
            ? QCoreApplication::translate("ReadAloud", "The question will be heard in a moment.")
            : QCoreApplication::translate("ReadAloud", "Read the question aloud (Ctrl+R)"));

    if (starting != busyPointer_) {
        busyPointer_ = starting;
        if (starting)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
    }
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
    if (event->type() == QEvent::Close)
        Stop();
    return QObject::eventFilter(watched, event);
}
