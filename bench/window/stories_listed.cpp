// Time from a click to the stories listed in the file dialog, through the real
// window: the click on Open with the game started in the stories folder (as its
// desktop entry starts it), and the click on the folder in the side bar after
// the dialog has opened elsewhere. Each run has a new window, so nothing is cached.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

namespace {

constexpr int kRuns = 9;
const int kUrlRole = Qt::UserRole + 1;  // where the side bar keeps each place's address

// Waits, inside the dialog's event loop, until its list shows every story of
// the folder, and paints it; the time is taken then.
class ListingWatch {
public:
    ListingWatch(QFileDialog* dialog, QString folder, int stories)
        : dialog_(dialog), folder_(std::move(folder)), stories_(stories) {}

    // Milliseconds from `since` to the painted list, or a negative number after 5 s.
    double WaitFrom(const QElapsedTimer& since) {
        auto* model = dialog_->findChild<QFileSystemModel*>();
        auto* list = dialog_->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (!model || !list)
            return -1;
        QEventLoop loop;
        double ms = -1;
        const auto check = [&] {
            const QModelIndex root = list->rootIndex();
            if (ms >= 0 || model->filePath(root) != folder_ || model->rowCount(root) < stories_)
                return;
            list->viewport()->repaint();
            ms = since.nsecsElapsed() / 1e6;
            loop.quit();
        };
        QObject::connect(model, &QFileSystemModel::rowsInserted, &loop, check);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, check);
        QObject::connect(model, &QFileSystemModel::layoutChanged, &loop, check);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, check);
        poll.start(2);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        check();
        if (ms < 0)
            loop.exec();
        return ms;
    }

private:
    QFileDialog* dialog_;
    QString folder_;
    int stories_;
};

// Clicks the side bar's entry for `folder`, adding the entry first if the
// window did not offer it.
bool ClickPlace(QFileDialog* dialog, const QString& folder, QElapsedTimer& since) {
    QList<QUrl> places = dialog->sidebarUrls();
    const QUrl url = QUrl::fromLocalFile(folder);
    if (!places.contains(url)) {
        places.append(url);
        dialog->setSidebarUrls(places);
    }
    auto* sidebar = dialog->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    if (!sidebar)
        return false;
    QAbstractItemModel* model = sidebar->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (model->data(index, kUrlRole).toUrl() == url) {
            sidebar->scrollTo(index);
            const QPoint at = sidebar->visualRect(index).center();
            since.start();
            QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

struct Figures {
    std::vector<double> ms;
    bool ok = true;
};

// One run: a new window started in `start`, Open clicked; `inDialog` does the
// rest with the shown dialog and gives the time, or a negative number.
double Run(const QString& start,
           const std::function<double(QFileDialog*, QElapsedTimer&)>& inDialog) {
    QDir::setCurrent(start);
    // A new file dialog opens where the last one was; send that to `start` too.
    QFileDialog().setDirectory(start);
    TForm1 form;
    form.show();
    QElapsedTimer since;
    double ms = -1;
    ModalDriver driver;
    driver.Then([&](QWidget* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            ms = inDialog(files, since);
        ModalDriver::Reject()(dialog);
    });
    since.start();
    form.BitBtn1->click();
    if (!driver.Finished() || !driver.Failures().isEmpty())
        return -1;
    return ms;
}

bool Report(const char* what, std::vector<double> times) {
    if (times.empty() || *std::min_element(times.begin(), times.end()) < 0) {
        std::printf("%s: the stories were not listed\n", what);
        return false;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms (min %.1f, max %.1f, %d runs)\n", what, times[times.size() / 2],
                times.front(), times.back(), kRuns);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const QString stories = QDir(QStringLiteral(YARNSPIN_SHIPPED_STORIES)).canonicalPath();
    const int count = QDir(stories).entryList({QStringLiteral("*.yrn")}, QDir::Files).size();
    QTemporaryDir elsewhere;
    if (count == 0 || !elsewhere.isValid())
        return 1;

    std::vector<double> open;
    std::vector<double> sidebar;
    for (int i = 0; i < kRuns; ++i) {
        open.push_back(Run(stories, [&](QFileDialog* dialog, QElapsedTimer& since) {
            return ListingWatch(dialog, stories, count).WaitFrom(since);
        }));
        sidebar.push_back(Run(elsewhere.path(), [&](QFileDialog* dialog, QElapsedTimer& since) {
            ListingWatch watch(dialog, stories, count);
            return ClickPlace(dialog, stories, since) ? watch.WaitFrom(since) : -1;
        }));
    }
    const bool ok = Report("click on Open to the stories listed", open) &
                    Report("click on the side bar to the stories listed", sidebar);
    return ok ? 0 : 1;
}
