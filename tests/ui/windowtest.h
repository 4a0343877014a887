#pragma once

// Shared by the window tests.

#include <memory>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

inline QString DataFile(const char* name) {
    return QStringLiteral(YARNSPIN_UI_TEST_DATA "/") + QString::fromUtf8(name);
}

// A new window, shown and active, as after the program's start.
inline std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("window did not become active");
    return form;
}

// The offscreen platform has no window manager to hand the activation back
// to the window when a dialog closes.
inline void Reactivate(QWidget* window) {
    window->windowHandle()->requestActivate();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Sends a key as the keyboard would: to the widget that has the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

#define YARNSPIN_WINDOW_TEST_MAIN(TestClass)    \
    int main(int argc, char** argv) {           \
        TApplication application(argc, argv);   \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
