#include "platform/opendialog.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "platform/listingicons.h"

namespace {

// Qt sizes the detail view's columns for short sizes and types, and cuts
// "613 bytes" and "plain text document". Each column is made as wide as its
// widest entry or heading, the name taking the room left; when they do not
// fit, the dialog grows, within its screen.
void FitColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model() || !dialog.isVisible())
        return;
    QHeaderView* header = tree->header();
    int needed = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        tree->resizeColumnToContents(column);
        needed += header->sectionSize(column);
    }
    const int room = tree->viewport()->width();
    if (needed <= room) {
        header->resizeSection(0, header->sectionSize(0) + room - needed);
        return;
    }
    const QRect screen = dialog.screen()->availableGeometry();
    QRect frame = dialog.frameGeometry();
    const int grow = std::min(needed - room, screen.width() - frame.width());
    if (grow <= 0)
        return;
    dialog.resize(dialog.width() + grow, dialog.height());
    frame.setWidth(frame.width() + grow);
    if (frame.right() > screen.right())
        dialog.move(dialog.x() - (frame.right() - screen.right()), dialog.y());
    // The splitter may give part of the new width to the side bar: look again once the
    // layout has settled. Each pass grows the dialog, so the screen's edge ends it.
    QPointer<QFileDialog> later(&dialog);
    QTimer::singleShot(0, &dialog, [later] {
        if (later)
            FitColumns(*later);
    });
}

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

    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        FitColumns(*this);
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
    delete dialog_;  // and with it the model, before the icons it uses
}

std::optional<QString> TOpenDialog::Execute() {
    if (!dialog_) {
        dialog_ = new PatternFileDialog(parent_);
        dialog_->setObjectName(QStringLiteral("OpenDialog1Window"));
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        icons_ = std::make_unique<ListingIconProvider>();
        dialog_->setIconProvider(icons_.get());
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
        // Also when a folder is read after the dialog has come up, or is read again.
        QFileDialog* dialog = dialog_;
        const auto fit = [dialog] {
            QTimer::singleShot(0, dialog, [dialog] { FitColumns(*dialog); });
        };
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, dialog, fit);
        connect(dialog, &QFileDialog::directoryEntered, dialog, fit);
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
