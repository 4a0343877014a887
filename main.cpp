#include "platform/application.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    application.Run();
    return 0;
}
