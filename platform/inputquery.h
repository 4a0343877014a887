#pragma once

#include <functional>
#include <optional>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QWidget>

// The modal input query: the title, the prompt as a label above a one-line
// edit (at most 255 characters) holding the initial value, OK and Cancel.
// Enter is OK; Escape, Cancel and closing the dialog cancel.
//
// details, if not empty, is shown in small lines under the edit and is the
// edit's accessible description; the edit's accessible name is the prompt.
// All texts are shown as plain text.
//
// speak, if given, gets a small button at the end of the edit's row, and its
// shortcut works while the dialog is open; neither takes the focus from the edit.
//
// prepare, if given, is called with the dialog and its edit once they are
// built, before the dialog shows: for more keys, another font, or to hear the
// typing. The edit stays forty average characters wide in whatever font the
// dialog gets, and the dialog stays on the screen as it grows.
//
// choose, if its action is given, gets a small button after the speaker's in
// the same way. Triggered, it puts choose.word() into the edit, selected, unless
// that is empty. While the action is disabled, the button's accessible
// description is the action's tooltip, which says why.
//
// Returns the edit's text, or nothing when cancelled.
struct InputQueryChoice {
    QAction* action = nullptr;
    std::function<QString()> word;
};

std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                  const QString& initial, const QString& details = {},
                                  QAction* speak = nullptr,
                                  const std::function<void(QDialog&, QLineEdit&)>& prepare = {},
                                  const InputQueryChoice& choose = {});

inline constexpr int kInputQueryMaxChars = 255;

// For tests that answer it, the parts carry object names: the dialog
// "InputQuery", its edit "InputQueryEdit", the labels "InputQueryPrompt" and
// "InputQueryDetails" (only when there are details), the buttons "InputQuerySpeak"
// and "InputQueryChoose".
