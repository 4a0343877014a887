#include "platform/opendialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

namespace {

class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (!typed.contains(u'*') && !typed.contains(u'?')) {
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
};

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
    }
    dialog_->setNameFilter(Filter);
    dialog_->setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty())
        dialog_->selectFile(FileName);
    if (dialog_->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog_->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    FileName = files.first();
    return FileName;
}
