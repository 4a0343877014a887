/*
 * Runs scripted answers against whichever modal dialog is active. A chain of 5 ms single-shot
 * timers calls Look, which rearms the chain, passes over a dialog whose step is still running, and
 * otherwise takes the front step and runs it on the dialog. With no step left it times the dialog
 * and cancels it once the deadline has passed. Steps run inside the dialog's own event loop, so
 * Look can be entered again before an earlier step has returned.
 */
#include "tests/support/modaldriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

void Close(QWidget* dialog, bool accept) {
    if (auto* d = qobject_cast<QDialog*>(dialog)) {
        if (accept)
            d->accept();
        else
            d->reject();
    } else {
        dialog->close();
    }
}

QLineEdit* MainEdit(QWidget* dialog) {
    if (auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        return fileName;
    return dialog->findChild<QLineEdit*>();
}

}  // namespace

ModalDriver::ModalDriver(std::chrono::milliseconds deadline) : deadline_(deadline) {
    LookLater();
}

ModalDriver::~ModalDriver() {
    // From here on a Look returns before it rearms, which ends the timer chain.
    stopped_ = true;
    while (QWidget* open = QApplication::activeModalWidget()) {
        failures_.append(QStringLiteral("left open: ") + open->windowTitle());
        Close(open, false);
        // A dialog that refuses to close would otherwise keep this loop going for ever.
        if (QApplication::activeModalWidget() == open)
            break;
    }
}

ModalDriver& ModalDriver::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

// Each look is a new single-shot timer: Qt never fires a timer again while its
// own handler runs, so one repeating timer could not reach a dialog opened
// from inside a step.
void ModalDriver::LookLater() {
    QTimer::singleShot(5, this, &ModalDriver::Look);
}

void ModalDriver::Look() {
    if (stopped_)
        return;
    // Rearmed before the step runs: a step may block in a nested exec(), and the next look has to
    // come from that inner loop.
    LookLater();
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || busy_.contains(dialog)) {
        // A step that waits inside its dialog is not a dialog left unanswered.
        waiting_ = nullptr;
        return;
    }
    if (!steps_.empty()) {
        // Taken off the queue before it runs, because a nested Look takes the next one from the
        // front. Finished() is therefore already true while the last step runs.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        seen_.append(dialog->windowTitle());
        waiting_ = nullptr;
        busy_.append(dialog);
        step(dialog);
        busy_.removeOne(dialog);
        return;
    }
    if (waiting_ != dialog) {
        waiting_ = dialog;
        since_.start();
        return;
    }
    if (since_.elapsed() > deadline_.count()) {
        failures_.append(QStringLiteral("unanswered: ") + dialog->windowTitle());
        waiting_ = nullptr;
        Close(dialog, false);
    }
}

ModalDriver::Step ModalDriver::TypeAndAccept(const QString& text) {
    return [text](QWidget* dialog) {
        if (QLineEdit* edit = MainEdit(dialog))
            edit->setText(text);
        Close(dialog, true);
    };
}

ModalDriver::Step ModalDriver::Reject() {
    return [](QWidget* dialog) { Close(dialog, false); };
}

ModalDriver::Step ModalDriver::ReadAndAccept(QString* text) {
    return [text](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            *text = box->text();
        else
            *text = dialog->windowTitle();
        Close(dialog, true);
    };
}
