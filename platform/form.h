#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>

// A top-level window with a default button, as a dialog has, but one that
// Escape does not close. A plain QWidget ignores default buttons and a QDialog
// closes on Escape, so neither fits a main window driven by Enter. Screen
// readers are told it is a window.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    // Enter clicks this button when no control in the window took the key.
    void SetDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QPushButton> defaultButton_;
};
