#include "platform/opendialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QUrl>

namespace {

class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file name as it was in the name field when the dialog was last accepted.
    QString Typed() const { return typed_; }

    void accept() override {
        QLineEdit* edit = FileNameEdit();
        const QString typed = edit ? edit->text() : QString();
        if (!typed.contains(u'*') && !typed.contains(u'?')) {
            typed_ = typed;
            QFileDialog::accept();
            return;
        }
        // Qt would take a pattern as a file name; list what matches instead.
        const qsizetype slash = typed.lastIndexOf(u'/');
        if (slash >= 0) {
            const QString dir = typed.left(slash + 1);
            setDirectory(QFileInfo(dir).isAbsolute() ? dir : directory().filePath(dir));
        }
        if (auto* model = findChild<QFileSystemModel*>())
            model->setNameFilters({typed.mid(slash + 1)});
        if (edit)
            edit->setText(typed.mid(slash + 1));
    }

    int exec() override {
        if (auto* edit = FileNameEdit(); edit && completer_)
            edit->setCompleter(completer_);
        return QFileDialog::exec();
    }

    void done(int result) override {
        // The name completer's popup is a window of its own. Left alone it would
        // stay on screen, or come up once the folder has been read, after Enter
        // has closed the dialog, and take the next click; so the completer is
        // taken off the name field while the dialog is closed.
        if (auto* edit = FileNameEdit()) {
            if (QCompleter* completer = edit->completer()) {
                completer_ = completer;
                if (QAbstractItemView* popup = completer->popup())
                    popup->hide();
                edit->setCompleter(nullptr);
            }
        }
        QFileDialog::done(result);
    }

private:
    QLineEdit* FileNameEdit() const {
        return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    QPointer<QCompleter> completer_;
    QString typed_;
};

// A read-only model refuses renames, deletions, new folders and drops; the
// controls that would offer them are taken away too.
void MakeReadOnly(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::ReadOnly);
    for (const char* name : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"}) {
        if (auto* action = dialog.findChild<QAction*>(QLatin1StringView(name)))
            action->setVisible(false);
    }
    if (auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
        button->hide();
}

}  // namespace

TOpenDialog::TOpenDialog(QWidget* parent) : QObject(parent), parent_(parent) {}

TOpenDialog::~TOpenDialog() {
    delete dialog_;
}

std::optional<QString> TOpenDialog::Execute() {
    if (!dialog_) {
        dialog_ = new PatternFileDialog(parent_);
        dialog_->setObjectName(QStringLiteral("OpenDialog1Window"));
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        dialog_->setOption(QFileDialog::HideNameFilterDetails);
        MakeReadOnly(*dialog_);
        QList<QUrl> places{QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())};
        for (const QString& place : Places) {
            if (QFileInfo(place).isDir())
                places.append(QUrl::fromLocalFile(place));
        }
        dialog_->setSidebarUrls(places);
    }
    dialog_->setNameFilter(Filter);
    dialog_->setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty())
        dialog_->selectFile(FileName);
    defaultExtAdded_ = false;
    if (dialog_->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog_->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    FileName = files.first();
    // Qt adds the extension to a name with no dot in it.
    const QString typed =
        QFileInfo(static_cast<PatternFileDialog*>(dialog_.data())->Typed()).fileName();
    defaultExtAdded_ = !DefaultExt.isEmpty() && !typed.isEmpty() && !typed.contains(u'.') &&
                       QFileInfo(FileName).fileName() == typed + u'.' + DefaultExt;
    return FileName;
}
