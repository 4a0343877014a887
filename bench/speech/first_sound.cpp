// From the first press of Ctrl+R in the window, or from the start of spd-say,
// to the first sound in the sink that soundserver.sh records, for the same
// sentence, with no speech daemon running yet. Run by first_sound.sh:
//   bench_first_sound game|spd-say
// prints the milliseconds to the first sound, and for the game also those of a
// second reading, with the daemon running.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string_view>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "platform/application.h"
#include "platform/leavenotrace.h"
#include "tests/support/soundrecording.h"
#include "ui/tform1.h"

extern char** environ;

namespace {

const char kSentence[] = "Once upon a time a very fluffy cat lived in a teapot.";

int SpdSay() {
    SoundRecording recording;
    if (!recording.IsOpen())
        return 1;
    char program[] = "spd-say";
    char* const arguments[] = {program, const_cast<char*>(kSentence), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t pid;
    if (posix_spawnp(&pid, program, nullptr, nullptr, arguments, environ) != 0)
        return 1;
    const double first = recording.FirstSound(clock, false);
    waitpid(pid, nullptr, 0);
    std::printf("spd-say %.1f\n", first);
    recording.WaitForQuiet();
    return first < 0;
}

int Game(int argc, char** argv) {
    LeaveNoTrace();
    TApplication application(argc, argv);
    SoundRecording recording;
    if (!recording.IsOpen())
        return 1;
    double first = -1;
    double again = -1;
    {
        TForm1 form;
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return 1;
        form.Memo1->AppendLine(QString::fromUtf8(kSentence));
        for (double* time : {&first, &again}) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
            *time = recording.FirstSound(clock, true);
            const Speaker* speaker = form.Speech->CurrentSpeaker();
            while (speaker && speaker->CurrentState() == Speaker::State::Reading &&
                   clock.elapsed() < 20'000)
                QTest::qWait(20);
            recording.WaitForQuiet();
        }
    }
    std::printf("game %.1f\ngame-again %.1f\n", first, again);
    return TApplication::End(first < 0 || again < 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == std::string_view("spd-say"))
        return SpdSay();
    if (argc > 1 && argv[1] == std::string_view("game"))
        return Game(argc, argv);
    std::fprintf(stderr, "usage: %s game|spd-say\n", argv[0]);
    return 2;
}
