#pragma once

#include <functional>

#include <QApplication>
#include <QString>

// The application object: runs the event loop and is the one place that
// catches what a command throws. No settings of Qt's survive it.
//
// Commands are run through RunCommand by whoever connects them to a control
// (TForm1 does so for every button). Catching there, in our own frame, keeps an
// exception from ever unwinding through Qt's event dispatch, which is built
// without exception support; catching in notify() would be too late for that.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Runs the event loop until the last window closes.
    int Run();

    // Runs one command of the window to its end. A std::exception ends the
    // command and its message (UTF-8) is shown in the error box over the
    // window, with the detail of a TDetailedError or a story error under it;
    // nothing leaves this function. The story core's English texts are shown
    // translated.
    static void RunCommand(QWidget* window, const std::function<void()>& command) noexcept;

    // The modal error box: title "Yarnspin", error icon, OK, the message and
    // (if not empty) the detail under it, as plain text.
    static void ShowError(QWidget* parent, const QString& message, const QString& detail = {});
};
