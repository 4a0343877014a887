#pragma once

// Shared by the window tests.

#include <functional>
#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

inline QString DataFile(const char* name) {
    return QStringLiteral(YARNSPIN_UI_TEST_DATA "/") + QString::fromUtf8(name);
}

// A new window, shown and active, as after the program's start.
// Writes a story of this text into the folder: its full name, or nothing when it cannot.
inline QString WriteStory(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    return path;
}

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

// Opens the view's context menu, hands it to look, and closes it.
inline void WithContextMenu(QPlainTextEdit* view, const std::function<void(QMenu*)>& look) {
    bool looked = false;
    QTimer::singleShot(0, view, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        look(menu);
        looked = true;
        menu->close();
    });
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QVERIFY(looked);
}

// The text under the view's reading mark, its one extra selection; "<none>" when it has
// none, or more than one.
inline QString MarkedText(const QPlainTextEdit& view) {
    const QList<QTextEdit::ExtraSelection> marks = view.extraSelections();
    return marks.size() == 1 ? marks[0].cursor.selectedText() : QStringLiteral("<none>");
}

#define YARNSPIN_WINDOW_TEST_MAIN(TestClass)    \
    int main(int argc, char** argv) {           \
        TApplication application(argc, argv);   \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
