/*
 * Gives a plain top-level widget a default button that answers Enter, and a window role for screen
 * readers.
 */
#include "platform/form.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace {

// A plain QWidget is announced as a filler; a form is the application's window.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    // TForm has no Q_OBJECT macro, so qobject_cast cannot be used here.
    auto* form = dynamic_cast<TForm*>(object);
    if (form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // A static initialiser runs once, so the factory is installed once however many forms are
    // made.
    static const bool accessible = (QAccessible::installFactory(FormAccessible), true);
    (void)accessible;
}

void TForm::SetDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier; masking it lets that key count as
    // unmodified, while Shift+Enter does not.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier && defaultButton_ && defaultButton_->isEnabled()) {
        defaultButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
