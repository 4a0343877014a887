// Time from F11 to the story painted on the full screen, for the longest story
// the entry allows (FullScreen::kMaxLines): the text is copied, laid out at the
// view's size and drawn. A number of lines, up to that, times a shorter one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QElapsedTimer>

#include "platform/application.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : FullScreen::kMaxLines;
    TForm1 form;
    form.show();
    {
        const TMemo::Batch batch(*form.Memo1);
        for (int i = 1; i <= lines; ++i)
            form.Memo1->AppendLine(QStringLiteral("Line %1: the quick fox went to the sea and "
                                                  "back again, as it did every day.")
                                       .arg(i));
    }
    form.Zoom->SetPercent(200);
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        form.FullView->Open();
        QWidget* full = form.FullView->Window();
        if (!full)
            return 1;
        full->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (form.FullView->View()->blockCount() != lines)
            return 1;
        form.FullView->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "F11 to the full screen painted, %d lines at 200 %%: median %.1f ms (min %.1f, "
        "max %.1f)\n",
        lines, times[times.size() / 2], times.front(), times.back());
    return 0;
}
