// How long Ctrl+R holds the window on a long story, at 100,000 and 400,000
// lines (or the numbers given): the press itself, and then the longest the
// window waits on the reading while its first parts are said, each taken from
// the view as the engine gets to it. Beside it, the whole text split into
// paragraphs at once, as the press did before. The story's paragraphs have
// three lines; given "one" first, the whole story is one paragraph.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "platform/application.h"
#include "platform/enginespeaker.h"
#include "ui/speechtext.h"
#include "ui/tform1.h"

namespace {

struct Figures {
    std::vector<double> press, longest, split;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Most(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// The longest gap between the turns of the event loop, less the turn's own
// millisecond, over the time.
double LongestWait(int ms) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    double longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, (now - last) / 1e6 - 1);
        last = now;
    });
    tick.start(1);
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return longest;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    QCoreApplication::addLibraryPath(QStringLiteral(YARNSPIN_TEST_ENGINE_PLUGINS));
    const bool one = argc > 1 && argv[1] == std::string_view("one");
    std::vector<int> sizes;
    for (int i = one ? 2 : 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100'000, 400'000};

    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    // An engine that says each part in a moment, so that parts are taken often.
    form.Speech->SetSpeakerFactory([] {
        EngineSpeaker::Options options;
        options.engines = {QStringLiteral("yarnspin-test-speak")};
        options.pause = std::chrono::milliseconds(20);
        return std::make_unique<EngineSpeaker>(options);
    });
    for (const int lines : sizes) {
        {
            const TMemo::Batch batch(*form.Memo1);
            form.Memo1->Clear();
            for (int i = 1; i <= lines; ++i) {
                // Paragraphs of three lines, an empty line between them.
                form.Memo1->AppendLine(
                    i % 4 == 0 && !one
                        ? QString()
                        : QStringLiteral("Line %1: the quick fox went to the sea and back "
                                         "again, as it did every day.")
                              .arg(i));
            }
        }
        Figures figures;
        for (int run = 0; run < 7; ++run) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
            figures.press.push_back(clock.nsecsElapsed() / 1e6);
            figures.longest.push_back(LongestWait(1500));
            Speaker* speaker = form.Speech->CurrentSpeaker();
            if (!speaker || speaker->CurrentState() != Speaker::State::Reading)
                return 1;
            QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);  // stops
            if (speaker->CurrentState() != Speaker::State::Ready)
                return 1;

            clock.restart();
            const QList<StoryParagraph> all = StoryParagraphs(form.Memo1->toPlainText());
            figures.split.push_back(clock.nsecsElapsed() / 1e6);
            if (one ? all.isEmpty() : all.size() != (lines + 3) / 4)
                return 1;
        }
        std::printf(
            "%d lines%s: Ctrl+R holds the window %.1f ms (median; most %.1f), then at most %.1f ms "
            "(median; most %.1f) while the first parts are read; splitting it all at once: %.1f "
            "ms (median; most %.1f)\n",
            lines, one ? " in one paragraph" : "", Median(figures.press), Most(figures.press),
            Median(figures.longest), Most(figures.longest), Median(figures.split),
            Most(figures.split));
    }
    return 0;
}
