#pragma once

#include <QDialog>
#include <QLineEdit>

// Keeps a prompt sized to its font as the font changes (bigger text for a
// class): the edit forty average characters wide, the dialog no wider than
// the screen leaves room for, and the dialog grown to fit kept on the screen.
void FitPromptToFont(QDialog& dialog, QLineEdit& edit);
