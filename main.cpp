#include "platform/application.h"
#include "platform/leavenotrace.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
    LeaveNoTrace();
    TApplication application(argc, argv);
    // Lets a Wayland desktop match the window to its desktop entry and icon.
    TApplication::setDesktopFileName(QStringLiteral("org.yarnspin.Yarnspin"));
    {
        TForm1 Form1;
        Form1.show();
        application.Run();
    }
    return TApplication::End(0);
}
