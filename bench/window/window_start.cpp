// The program's start up to its first shown window.
#include "bench/window/firstpaint.h"
#include "platform/application.h"
#include "platform/leavenotrace.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
    LeaveNoTrace();
    TApplication application(argc, argv);
    TForm1 Form1;
    QuitAfterFirstPaint quit(&Form1);
    Form1.show();
    return application.Run();
}
