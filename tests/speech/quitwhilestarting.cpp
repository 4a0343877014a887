// Reads aloud with the engine named first on the command line, and quits as
// the game does after the milliseconds given second, while that engine may
// still be starting.
#include <QTimer>

#include "platform/application.h"
#include "platform/enginespeaker.h"
#include "platform/leavenotrace.h"

int main(int argc, char** argv) {
    LeaveNoTrace();
    TApplication application(argc, argv);
    if (argc != 3)
        return 2;
    {
        EngineSpeaker::Options options;
        options.engines = {QString::fromLocal8Bit(argv[1])};
        EngineSpeaker speaker(options);
        speaker.Read({QStringLiteral("Hello.")}, QStringLiteral("en"));
        QTimer::singleShot(std::atoi(argv[2]), &application, &QCoreApplication::quit);
        application.Run();
    }
    return TApplication::End(0);
}
