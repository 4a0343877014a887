// Time from the last answer to the finished story painted in the view, for a
// story of 100,000 lines, through the real window and dialogs.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

// Returns 1 and prints no figures if the story can't be opened for writing or if any of the seven
// runs fails its check.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.yrn"));
    QFile story(path);
    if (!story.open(QIODevice::WriteOnly))
        return 1;
    // Both names start with a capital, so each is asked once for the whole story: two answers fill
    // all 100,000 lines.
    for (int i = 1; i <= 100'000; ++i)
        story.write(QStringLiteral("Line %1: the quick [Animal] went to [Place] and back again, "
                                   "as it did every day.\n")
                        .arg(i)
                        .toUtf8());
    story.close();

    TForm1 form;
    form.show();
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer sinceAnswer;
        ModalDriver driver;
        driver.Then(ModalDriver::TypeAndAccept(path))
            .Then(ModalDriver::TypeAndAccept(QStringLiteral("fox")))
            .Then([&](QWidget* dialog) {
                // The clock starts inside the last step, so the path and the first answer are
                // typed before it runs.
                sinceAnswer.start();
                ModalDriver::TypeAndAccept(QStringLiteral("the sea"))(dialog);
            });
        form.BitBtn1->click();
        // repaint() paints at once, where update() would only queue it, so the painting falls
        // within the measured time.
        form.Memo1->viewport()->repaint();
        const double ms = sinceAnswer.nsecsElapsed() / 1e6;
        if (!driver.Finished() || !driver.Failures().isEmpty() ||
            form.Memo1->blockCount() != 100'000)
            return 1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // With seven sorted times, index 7 / 2 = 3 is the middle one.
    std::printf("last answer to story shown, 100000 lines: median %.1f ms (min %.1f, max %.1f)\n",
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
