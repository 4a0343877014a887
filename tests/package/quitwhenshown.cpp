// Preloaded into the unpacked program by the package test. Once the window has
// painted, it opens the file dialog, says which folder the dialog shows and
// which places its side bar offers and what its "Look in" label reads, cancels
// it and quits through the window's own Quit button, reporting each step on
// standard output.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QAbstractButton* Button(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* button = window->findChild<QAbstractButton*>(name))
            return button;
    }
    return nullptr;
}

// Runs inside the dialog's own event loop; waits for it to be shown.
void AnswerDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
        QTimer::singleShot(20, qApp, AnswerDialog);
        return;
    }
    Say(QStringLiteral("dialog: ") + dialog->directory().absolutePath());
    for (const QUrl& place : dialog->sidebarUrls())
        Say(QStringLiteral("place: ") + place.toLocalFile());
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
        Say(QStringLiteral("look in: ") + label->text());
    dialog->reject();
}

void Play() {
    QAbstractButton* open = Button(QStringLiteral("BitBtn1"));
    QAbstractButton* quit = Button(QStringLiteral("btnClose"));
    if (!open || !quit) {
        Say(QStringLiteral("no Open or Quit button"));
        std::exit(3);
    }
    QTimer::singleShot(0, qApp, AnswerDialog);
    open->click();
    Say(QStringLiteral("quit"));
    quit->click();
}

class AfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !started_ && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            started_ = true;
            Say(QStringLiteral("shown: ") + static_cast<QWidget*>(object)->windowTitle());
            QTimer::singleShot(0, qApp, Play);
        }
        return false;
    }

private:
    bool started_ = false;
};

void Install() {
    qApp->installEventFilter(new AfterFirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
