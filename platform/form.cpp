#include "platform/form.h"

#include <QKeyEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::SetDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier && defaultButton_ && defaultButton_->isEnabled()) {
        defaultButton_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
