/*
 * Builds the main window and serves as the host of a fill-in run. BitBtn1Click hands the form and
 * two word tables to story::FillInRun; the methods from ChooseStory to AskForWord give such a run
 * its file dialog, view and prompt. ChooseStory keeps the path for error details and the name for
 * printing. BlanksCollected derives language_ from the descriptions in WordTbl, and AskForWord
 * uses it for hints, word lists and speech, so it has to be set before the first prompt.
 */
#include "ui/tform1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/application.h"
#include "platform/detailederror.h"
#include "platform/dialogzoom.h"
#include "platform/inputquery.h"
#include "platform/picture.h"
#include "story/errors.h"
#include "ui/storiesfolder.h"
#include "ui/storylanguage.h"
#include "ui/storyprint.h"
#include "ui/wordhints.h"
#include "ui/wordlists.h"

namespace {

TBitBtn* MakeButton(const QString& name, const QString& caption, const QString& glyph,
                    const QRect& geometry, QWidget* parent) {
    auto* button = new TBitBtn(caption, parent);
    button->setObjectName(name);
    // The mnemonic's ampersand is left out, so "&Open" is announced as "Open".
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->SetGlyph(glyph);
    button->setGeometry(geometry);
    return button;
}

// Under "File not found": the full name looked for, and the story a bare name
// may have meant before the dialog gave it the default extension.
std::string NotFoundDetail(const QString& path, bool defaultExtAdded) {
    QString detail =
        QCoreApplication::translate("TForm1", "Looked for: %1").arg(QDir::toNativeSeparators(path));
    const QFileInfo tried(path);
    // Swaps the last extension: a typed "tale" that became "tale.txt" is looked for here as
    // "tale.yrn" in the same folder.
    const QString story = tried.completeBaseName() + QStringLiteral(".yrn");
    if (defaultExtAdded && QFileInfo(tried.dir(), story).isFile())
        detail +=
            QStringLiteral("\n\n") +
            QCoreApplication::translate("TForm1", "There is a story called %1: type its full name.")
                .arg(story);
    return detail.toStdString();
}

QStringList Descriptions(story::WordTable& table) {
    QStringList descriptions;
    descriptions.reserve(table.Count());
    for (int i = 0; i < table.Count(); ++i)
        descriptions.append(QString::fromStdString(table.Get(i)));
    return descriptions;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::translate("TForm1", "Yarnspin, by Pendlewick"));
    // The layout and its captions read from the left, also when Qt's
    // own texts come in a language written from the right.
    setLayoutDirection(Qt::LeftToRight);
    setWindowIcon(LoadIcon(
        {QStringLiteral(":/icons/yarnspin-16.xpm"), QStringLiteral(":/icons/yarnspin-32.xpm")}));

    // The desktop's UI font at a 13-pixel character height, for every control.
    QFont font = QApplication::font();
    font.setPixelSize(13);
    setFont(font);

    // The client area is the size the layout was drawn for; resizing the
    // window moves none of the controls.
    move(29, 16);
    resize(525, 311);
    setMinimumSize(size());  // smaller would hide the buttons

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QCoreApplication::translate("TForm1", "Story"));
    Memo1->setGeometry(16, 8, 497, 257);
    Zoom = new TextZoom(Memo1);
    Speech = new ReadAloud(Memo1, this);
    Chooser = new WordChooser(this);
    FullView = new FullScreen(Memo1, Zoom, Speech);

    BitBtn1 = MakeButton(QStringLiteral("BitBtn1"), QCoreApplication::translate("TForm1", "&Open"),
                         QStringLiteral(":/buttons/open.xpm"), QRect(16, 272, 89, 25), this);
    btnPrint =
        MakeButton(QStringLiteral("btnPrint"), QCoreApplication::translate("TForm1", "&Print"),
                   QStringLiteral(":/buttons/print.xpm"), QRect(120, 272, 89, 25), this);
    btnClose =
        MakeButton(QStringLiteral("btnClose"), QCoreApplication::translate("TForm1", "&Quit"),
                   QStringLiteral(":/buttons/close.xpm"), QRect(224, 272, 89, 25), this);
    btnPrint->setEnabled(false);
    SetDefaultButton(BitBtn1);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    // The dialog shows the name alone.
    OpenDialog1->Filter =
        QCoreApplication::translate("TForm1", "Yarnspin stories") + QStringLiteral(" (*.yrn)");
    OpenDialog1->FileName = QStringLiteral("*.yrn");
    OpenDialog1->DefaultExt = QStringLiteral("txt");
    if (const QString stories = StoriesFolder(); !stories.isEmpty())
        OpenDialog1->Places = {stories};

    // Each call links one pair, so it has to start where the one before ended: Open, the story,
    // Quit, Print.
    setTabOrder(BitBtn1, Memo1);
    setTabOrder(Memo1, btnClose);
    setTabOrder(btnClose, btnPrint);
    BitBtn1->setFocus();

    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { TApplication::RunCommand(this, [this] { BitBtn1Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { TApplication::RunCommand(this, [this] { btnPrintClick(); }); });
    // close() sends the Close event that Speech watches for, so quitting also ends a reading.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    FormCreate();
}

void TForm1::FormCreate() {
    Memo1->Clear();
}

void TForm1::BitBtn1Click() {
    Speech->Stop();
    // Shows the lines made so far also when the run ends in an error.
    const TMemo::Batch batch(*Memo1);
    // Its destructor clears promptsRead_ on every way out, exceptions included, so the next run's
    // prompts start quiet.
    const ReadAloud::Run run(*Speech);
    // Emptied so that an error raised before a file is chosen is not shown with the path of an
    // earlier run.
    storyPath_.clear();
    try {
        story::FillInRun(*this, WordTbl, WordTbl2);
    } catch (const story::InOutError& e) {
        // The message names no file; the box shows it with the name that was tried.
        if (e.Code() != story::InOutError::kFileNotFound || storyPath_.isEmpty())
            throw;
        // Any other error has been rethrown unchanged, so the path here is the one chosen in this
        // run.
        throw TDetailedError(e.what(), NotFoundDetail(storyPath_, OpenDialog1->DefaultExtAdded()));
    }
}

void TForm1::btnPrintClick() {
    PrintStory(*Memo1, storyName_);
}

void TForm1::DisablePrint() {
    btnPrint->setEnabled(false);
}

void TForm1::EnablePrint() {
    btnPrint->setEnabled(true);
}

std::optional<std::string> TForm1::ChooseStory() {
    const std::optional<QString> chosen = OpenDialog1->Execute();
    // A cancelled dialog leaves storyName_ as it was, so a later print still carries the last
    // chosen name.
    if (!chosen)
        return std::nullopt;
    storyPath_ = *chosen;
    storyName_ = QFileInfo(*chosen).fileName();
    // The run gets the name in the encoding that file calls expect, while storyPath_ stays a
    // QString for messages.
    return QFile::encodeName(*chosen).toStdString();
}

void TForm1::ClearView() {
    Memo1->Clear();
    // Until BlanksCollected sets a new language, the empty one makes ReadAloud fall back to the
    // desktop's.
    language_.clear();
    Speech->SetLanguage(language_);
}

void TForm1::BlanksCollected() {
    language_ = StoryLanguage(Descriptions(WordTbl));
    Speech->SetLanguage(language_);
}

void TForm1::AppendLine(std::string_view line) {
    // A string_view need not end in a null character, so its length goes along.
    Memo1->AppendLine(QString::fromUtf8(line.data(), qsizetype(line.size())));
}

std::optional<std::string> TForm1::AskForWord(const std::string& title, const std::string& prompt,
                                              const std::string& initial) {
    const QString description = QString::fromStdString(prompt);
    // Counts the word being asked for: with 2 entries in WordTbl2 and 5 in WordTbl this says "Word
    // 3 of 5".
    QString details = QCoreApplication::translate("TForm1", "Word %1 of %2")
                          .arg(WordTbl2.Count() + 1)
                          .arg(WordTbl.Count());
    const QString hint = WordHint(description, language_);
    if (!hint.isEmpty())
        details += u'\n' + hint;
    const InputQueryChoice choose{Chooser->ForList(WordListKeyFor(description, language_)),
                                  [this] { return ChooseWord(); }};
    // The title is the core's; the question read aloud is in the story's language.
    const std::optional<QString> answer = InputQuery(
        this, QCoreApplication::translate("story", title.c_str()), description,
        QString::fromStdString(initial), details, Speech->Question(description, hint),
        [this](QDialog& dialog, QLineEdit& edit) {
            new DialogZoom(*Zoom, dialog);
            // Question, evaluated as an argument of this InputQuery call, has stored the new parts
            // by now, so Asking cannot read the previous prompt's question.
            Speech->Asking(edit);
        },
        choose);
    Speech->Stop();
    // An empty word is still an answer; only a missing value is passed on as none.
    if (!answer)
        return std::nullopt;
    return answer->toStdString();
}

QString TForm1::ChooseWord() {
    // Cannot be left to ReadChosenWord, which returns without a Read when the word is empty and
    // would let the question run on.
    Speech->Stop();
    const QString word = Chooser->Next();
    Speech->ReadChosenWord(word);
    return word;
}
