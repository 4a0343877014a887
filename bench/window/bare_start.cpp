// A bare Qt window of the same size: the yardstick for the program's start.
#include <QApplication>
#include <QWidget>

#include "bench/window/firstpaint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(525, 311);
    QuitAfterFirstPaint quit(&window);
    window.show();
    return application.exec();
}
