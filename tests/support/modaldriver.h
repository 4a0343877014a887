#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Answers modal dialogs from a script, so that tests can run commands that
// show the file dialog, the input query or the error box, with the real
// dialogs and without a person.
//
//   ModalDriver driver;
//   driver.Then(ModalDriver::TypeAndAccept(path));   // the open dialog
//   driver.Then(ModalDriver::TypeAndAccept("red"));  // a prompt
//   driver.Then(ModalDriver::ReadAndAccept(&message)); // the error box
//   form.BitBtn1->click();                           // returns when the command ends
//   QVERIFY(driver.Finished());
//
// While it lives it looks at QApplication::activeModalWidget() every few
// milliseconds (from inside the dialog's own event loop) and hands each modal
// widget it finds to the next step, one step per look. A step that leaves the
// dialog open gets the same dialog handed to the next step. A dialog that a
// step opens (a confirmation, say) is handed to the following step while the
// first step waits for it.
//
// A test can never hang on a dialog: one that stays the active modal widget
// for longer than the deadline without a step for it is rejected and noted in
// Failures(), and so is any dialog still open when the driver is destroyed.
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalDriver(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    ~ModalDriver() override;

    ModalDriver& Then(Step step);
    // Every step has run.
    bool Finished() const { return steps_.empty(); }
    QStringList Failures() const { return failures_; }
    // The window titles of the dialogs handed to steps, in order.
    QStringList Seen() const { return seen_; }

    // Puts text in the dialog's line edit (the file name field of a file
    // dialog) and accepts the dialog as OK or Enter would.
    static Step TypeAndAccept(const QString& text);
    // Cancels the dialog.
    static Step Reject();
    // Stores the text of a message box (or the title of any other dialog) and closes it.
    static Step ReadAndAccept(QString* text);

private:
    void Look();
    void LookLater();

    std::deque<Step> steps_;
    QStringList failures_;
    QStringList seen_;
    bool stopped_ = false;
    std::chrono::milliseconds deadline_;
    QList<QWidget*> busy_;       // dialogs whose step is running
    QPointer<QWidget> waiting_;  // open with no step for it since `since_`
    QElapsedTimer since_;
};
