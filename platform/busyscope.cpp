/*
 * Swallows user input for the whole application while an object of this type exists, by filtering
 * the events of the application object, and shows the wait cursor meanwhile.
 */
#include "platform/busyscope.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Without a QGuiApplication there is no cursor to set, and the flag keeps the destructor from
// restoring one that was never pushed.
TBusyScope::TBusyScope()
    : cursorSet_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (cursorSet_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Override cursors form a stack, so nested scopes each take off their own. QObject's destructor
// removes the event filter.
TBusyScope::~TBusyScope() {
    if (cursorSet_)
        QGuiApplication::restoreOverrideCursor();
}

bool TBusyScope::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event's delivery here, before its target sees it.
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}
