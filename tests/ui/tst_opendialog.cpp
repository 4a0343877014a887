// The open dialog as a player meets it: it only opens, and leaves nothing behind.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "windowtest.h"

class TestOpenDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void offersNoWayToChangeFiles();
    void filterShowsItsNameAlone_sideBarListsPlaces();
    void noPopupOutlivesTheDialog();

private:
    QTemporaryDir dir_;
    QString story_;
};

namespace {

QAbstractItemView* FileList(QWidget* dialog) {
    return dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
}

// Selects the file in the dialog's list, once the folder has been read.
void SelectFile(QWidget* dialog, const QString& path) {
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    // Window shortcuts such as Delete need the dialog to be the active window.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    fileDialog->setDirectory(QFileInfo(path).absolutePath());
    auto* model = dialog->findChild<QFileSystemModel*>();
    QTRY_VERIFY(model->index(path).isValid());
    QAbstractItemView* list = FileList(dialog);
    list->setCurrentIndex(model->index(path));
    list->setFocus();
}

}  // namespace

void TestOpenDialog::init() {
    QVERIFY(dir_.isValid());
    story_ = dir_.filePath(QStringLiteral("noblanks.yrn"));
    QFile file(story_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("A story without blanks.\n");
}

void TestOpenDialog::offersNoWayToChangeFiles() {
    TOpenDialog open(nullptr);
    QStringList menuItems;
    bool newFolderShown = true;
    bool editing = true;
    ModalDriver driver(std::chrono::milliseconds(500));
    driver.Then([&](QWidget* dialog) {
        SelectFile(dialog, story_);
        QAbstractItemView* list = FileList(dialog);
        // Delete would ask to confirm (a dialog no step answers: the driver
        // notes it), F2 would start a rename.
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_F2);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        editing = editor && editor->isVisible();
        // The context menu runs its own loop: read it and close it from inside.
        QTimer::singleShot(100, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    if (action->isVisible() && !action->isSeparator())
                        menuItems.append(action->text());
                }
                menu->close();
            }
        });
        Q_EMIT list->customContextMenuRequested(list->visualRect(list->currentIndex()).center());
        newFolderShown =
            dialog->findChild<QWidget*>(QStringLiteral("newFolderButton"))->isVisible();
        ModalDriver::Reject()(dialog);
    });
    QCOMPARE(open.Execute(), std::nullopt);
    QCOMPARE(driver.Failures(), QStringList());
    QVERIFY(QFile::exists(story_));
    QVERIFY(!editing);
    QVERIFY(!newFolderShown);
    QCOMPARE(menuItems, QStringList{QStringLiteral("Show &hidden files")});
}

void TestOpenDialog::filterShowsItsNameAlone_sideBarListsPlaces() {
    auto form = ShownForm();
    form->OpenDialog1->Places = {dir_.path(), dir_.filePath(QStringLiteral("no such folder"))};
    QStringList filters;
    QList<QUrl> places;
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i)
            filters.append(types->itemText(i));
        places = qobject_cast<QFileDialog*>(dialog)->sidebarUrls();
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();
    QVERIFY(driver.Finished());
    QCOMPARE(filters, QStringList{QStringLiteral("Yarnspin stories")});
    QVERIFY(places.contains(QUrl::fromLocalFile(dir_.path())));
    QVERIFY(!places.contains(QUrl::fromLocalFile(dir_.filePath(QStringLiteral("no such folder")))));
}

// Typing a name and pressing Enter at once: the folder is read after the
// dialog has closed, and the completer must not come up then.
void TestOpenDialog::noPopupOutlivesTheDialog() {
    auto form = ShownForm();
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        qobject_cast<QFileDialog*>(dialog)->setDirectory(dir_.path());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("noblanks.yrn"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form->BitBtn1->click();
    QVERIFY(driver.Finished());
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("A story without blanks."));
    QTest::qWait(500);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (QCompleter* completer : form->findChildren<QCompleter*>())
        QVERIFY(!completer->popup()->isVisible());
}

YARNSPIN_WINDOW_TEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
