// The open dialog as a player meets it: it only opens, and leaves nothing behind.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/listingicons.h"
#include "platform/qttranslations.h"
#include "tests/ui/socketfile.h"
#include "tests/ui/windowtest.h"

class TestOpenDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void offersNoWayToChangeFiles();
    void filterShowsItsNameAlone_sideBarListsPlaces();
    void noPopupOutlivesTheDialog();
    void columns_showNameSizeTypeAndDateWhole_data();
    void columns_showNameSizeTypeAndDateWhole();
    void listingTypes_comeFromNamesAndLstatAlone();
    void listing_readsNoFile_data();
    void listing_readsNoFile();

private:
    QTemporaryDir dir_;
    QString story_;
};

namespace {

// listView, like the other object names looked up here, is one that Qt's own file dialog gives its
// widgets. A native dialog would have none of them.
QAbstractItemView* FileList(QWidget* dialog) {
    return dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
}

// Selects the file in the dialog's list, once the folder has been read.
void SelectFile(QWidget* dialog, const QString& path) {
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    // Window shortcuts such as Delete need the dialog to be the active window.
    dialog->activateWindow();
    // A failing QVERIFY leaves by a plain return, so this helper has to return void, and a failure
    // here does not stop the step that called it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    fileDialog->setDirectory(QFileInfo(path).absolutePath());
    auto* model = dialog->findChild<QFileSystemModel*>();
    QTRY_VERIFY(model->index(path).isValid());
    QAbstractItemView* list = FileList(dialog);
    // An index belongs to one model. This one fits the list as long as the list shows the
    // QFileSystemModel directly, with no proxy model between them.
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
    // Both flags start as true, so that the test fails if the step ends before it has set them.
    bool newFolderShown = true;
    bool editing = true;
    // A confirmation raised by Delete would stay up for the whole deadline; a short one keeps that
    // failure quick.
    ModalDriver driver(std::chrono::milliseconds(500));
    driver.Then([&](QWidget* dialog) {
        SelectFile(dialog, story_);
        QAbstractItemView* list = FileList(dialog);
        // Delete would ask to confirm (a dialog no step answers: the driver
        // notes it), F2 would start a rename.
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_F2);
        // An item view makes its editors children of the viewport, so an open rename would be
        // found there.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        editing = editor && editor->isVisible();
        // The context menu runs its own loop: read it and close it from inside.
        QTimer::singleShot(100, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    // Actions that are present but hidden do not count: the player cannot choose
                    // them.
                    if (action->isVisible() && !action->isSeparator())
                        menuItems.append(action->text());
                }
                menu->close();
            }
        });
        // Stands in for a right click on the middle of the selected file, so that entries which
        // need a file would have one.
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
    // One folder that exists and one that does not: the side bar must list the first and leave out
    // the second.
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
        // Sent key by key, as a player types, which is what sets the completer going; setText
        // would not.
        QTest::keyClicks(edit, QStringLiteral("noblanks.yrn"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form->BitBtn1->click();
    QVERIFY(driver.Finished());
    // The story's text in the memo shows that Enter accepted the dialog with the typed name.
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("A story without blanks."));
    // Gives a late reading of the folder time to bring up a popup before the checks look for one.
    QTest::qWait(500);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (QCompleter* completer : form->findChildren<QCompleter*>())
        QVERIFY(!completer->popup()->isVisible());
}

void TestOpenDialog::columns_showNameSizeTypeAndDateWhole_data() {
    QTest::addColumn<QLocale>("locale");
    // The C locale has English names; French has other headings and date formats, and so needs
    // other widths.
    QTest::newRow("English") << QLocale::c();
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
}

// Every entry of the detail view, with its heading, fits its column, and every
// column is in sight without scrolling, at the default font.
void TestOpenDialog::columns_showNameSizeTypeAndDateWhole() {
    QFETCH(QLocale, locale);
    // The translations and the default locale hold for the whole process, so they are set before
    // the form and its dialog are made.
    InstallQtTranslations(locale);
    QLocale::setDefault(locale);
    QTemporaryDir dir;
    // The sizes are shown in different ways: 613 and 1023 bytes lie below one kilobyte of 1024,
    // and 1536 * 1024 bytes are one and a half megabytes.
    for (const auto& [name, size] :
         {std::pair{"the-snowman-who-went-on-holiday.yrn", 613}, std::pair{"fox.yrn", 1023},
          std::pair{"rainbow-soup.yrn", 1536 * 1024}}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(size, 'a')) == size);
    }
    // A folder has a type but no file size. With the three files it makes the 4 rows the step
    // waits for.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("more stories")));

    auto form = ShownForm();
    form->OpenDialog1->FileName = dir.filePath(QStringLiteral("*.yrn"));
    QStringList cut;
    int rows = 0;
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = tree->model();
        QTRY_COMPARE(model->rowCount(tree->rootIndex()), 4);
        QTest::qWait(100);  // the sizes and types come in after the names
        QHeaderView* header = tree->header();
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int left = header->sectionViewportPosition(column);
            const int width = header->sectionSize(column);
            // A column 120 wide that starts at 500 ends at 620, and so is out of sight in a
            // viewport 600 wide.
            if (left < 0 || left + width > tree->viewport()->width())
                cut.append(QStringLiteral("column out of sight: ") +
                           model->headerData(column, Qt::Horizontal).toString());
            if (header->sectionSizeHint(column) > width)
                cut.append(QStringLiteral("heading: ") +
                           model->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, column, tree->rootIndex());
                // The delegate measures the text with the option's font, so the option must carry
                // the tree's own for the width to be the one drawn.
                QStyleOptionViewItem option;
                option.initFrom(tree);
                option.font = tree->font();
                // An entry that asks for more than the column's width would be shown cut short
                // with an ellipsis.
                if (tree->itemDelegateForIndex(index)->sizeHint(option, index).width() > width)
                    cut.append(index.data().toString());
            }
        }
        rows = model->rowCount(tree->rootIndex());
        // Making room for the columns must not push the dialog past the right edge of the screen.
        QVERIFY(dialog->frameGeometry().right() <= dialog->screen()->availableGeometry().right());
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();
    // Put back before the checks below: a failing check returns at once and would leave the next
    // tests in French.
    QLocale::setDefault(QLocale::c());
    InstallQtTranslations(QLocale::c());

    QVERIFY(driver.Finished());
    // rows stays 0 if the step gave up early, in which case an empty cut would prove nothing.
    QCOMPARE(rows, 4);
    QCOMPARE(cut, QStringList());
}

// A read would block on the pipe, and would find a PDF in "report".
void TestOpenDialog::listingTypes_comeFromNamesAndLstatAlone() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.yrn"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int socketFd = BoundSocket(socketPath);
    QVERIFY(socketFd >= 0);
    QFile report(dir.filePath(QStringLiteral("report")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    report.close();

    const ListingIconProvider icons;
    QCOMPARE(icons.type(QFileInfo(pipe)), QStringLiteral("Pipe"));
    QCOMPARE(icons.type(QFileInfo(QStringLiteral("/dev/null"))), QStringLiteral("Device"));
    QCOMPARE(icons.type(QFileInfo(socketPath)), QStringLiteral("Socket"));
    const QString reportType = icons.type(QFileInfo(report.fileName()));
    QVERIFY2(!reportType.contains(QStringLiteral("PDF")), qPrintable(reportType));
    QCOMPARE(icons.type(QFileInfo(dir.path())), QFileIconProvider().type(QFileInfo(dir.path())));
    for (const QString& path : {pipe, socketPath, report.fileName(), QStringLiteral("/dev/null")})
        QVERIFY(!icons.icon(QFileInfo(path)).isNull());
    close(socketFd);
}

void TestOpenDialog::listing_readsNoFile_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pipe");  // a pipe's name in it, or none
    QTest::addColumn<int>("files");     // plain files to make in it
    QTest::newRow("a pipe among stories") << QString() << QStringLiteral("pipe.yrn") << 3;
    QTest::newRow("10,000 files") << QString() << QString() << 10000;
    // As root, /proc/kmsg blocks a read until the kernel has something to say.
    QTest::newRow("/proc") << QStringLiteral("/proc") << QString() << 0;
}

// Every entry gets its type, and the dialog closes: a read of a pipe or of
// /proc/kmsg (as root, when the kernel has nothing to say) would block the
// model's thread for good, where the desktop's theme has it look for icons.
void TestOpenDialog::listing_readsNoFile() {
    QFETCH(QString, folder);
    QFETCH(QString, pipe);
    QFETCH(int, files);
    QTemporaryDir dir;
    if (folder.isEmpty())
        folder = dir.path();
    for (int i = 0; i < files; ++i) {
        QFile file(dir.filePath(QStringLiteral("story%1.yrn").arg(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!pipe.isEmpty())
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(pipe)).constData(), 0600), 0);

    auto form = ShownForm();
    form->OpenDialog1->FileName = folder + QStringLiteral("/*");
    QStringList untyped;
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex root = model->index(folder);
        QVERIFY(dynamic_cast<const ListingIconProvider*>(model->iconProvider()));
        // The model reads what it knows of every entry, a pipe too, though it lists none.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(root) >= files, 20000);
        const auto missing = [&] {
            untyped.clear();
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                if (model->type(index).isEmpty())
                    untyped.append(model->fileName(index));
            }
            return untyped;
        };
        QTRY_VERIFY_WITH_TIMEOUT(missing().isEmpty(), 20000);
        ModalDriver::Reject()(dialog);
    });
    form->BitBtn1->click();
    QVERIFY(driver.Finished());
    QCOMPARE(untyped, QStringList());
    if (!pipe.isEmpty())
        QCOMPARE(ListingIconProvider().type(QFileInfo(dir.filePath(pipe))), QStringLiteral("Pipe"));
}

YARNSPIN_WINDOW_TEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
