#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFileDialog;
class QAbstractFileIconProvider;

// The open-file dialog: Qt's own file dialog (never the desktop's, so it
// behaves the same everywhere) in AnyFile mode, since a missing file is
// reported by whoever opens it, not by the dialog.
//
// A name typed with "*" or "?" lists the matching files and keeps the dialog
// open. A name typed without an extension gets DefaultExt. The file chosen
// last becomes the next initial name.
//
// Listing a folder reads no file: types and icons come from names and lstat.
//
// It only opens: it offers no way to delete, rename or make files or folders,
// and no popup of it outlives it. The filter shows its name alone.
//
// The dialog itself is made on first use: it is costly and most starts of the
// program may never need it. It is a QFileDialog whose objectName is
// "OpenDialog1Window"; tests answer it through its file name edit.
class TOpenDialog : public QObject {
public:
    explicit TOpenDialog(QWidget* parent);
    ~TOpenDialog() override;

    // filter as "Shown name (*.ext)".
    QString Filter = QStringLiteral("All files (*)");
    QString FileName;
    QString DefaultExt;
    // Folders listed in the side bar after the computer and the home folder.
    QStringList Places;

    // Shows the dialog modally: the chosen file's full name, or nothing when cancelled.
    std::optional<QString> Execute();
    // Whether the file last chosen got DefaultExt, its name having been typed without one.
    bool DefaultExtAdded() const { return defaultExtAdded_; }

private:
    QWidget* parent_;
    std::unique_ptr<QAbstractFileIconProvider> icons_;  // outlives the dialog's model
    QPointer<QFileDialog> dialog_;
    bool defaultExtAdded_ = false;
};
