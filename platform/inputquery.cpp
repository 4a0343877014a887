#include "platform/inputquery.h"

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "platform/promptfit.h"

namespace {

qsizetype CodePoints(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

// Where the first n code points of text end.
qsizetype CodePointsEnd(const QString& text, qsizetype n) {
    qsizetype i = 0;
    while (i < text.size() && n-- > 0) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return i;
}

// Holds the edit to kInputQueryMaxChars characters, counted as code points
// (QLineEdit's own limit counts UTF-16 units and cuts a character in two).
// Like that limit, it shortens what was just typed or pasted, which ends at
// the cursor, and never splits a surrogate pair.
class CodePointLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        qsizetype excess = CodePoints(input) - kInputQueryMaxChars;
        if (excess <= 0)
            return Acceptable;
        const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype start = end;
        for (; excess > 0 && start > 0; --excess) {
            const bool pair = start > 1 && input[start - 1].isLowSurrogate() &&
                              input[start - 2].isHighSurrogate();
            start -= pair ? 2 : 1;
        }
        input.remove(start, end - start);
        pos = int(start);
        if (excess > 0)  // the cursor was at the start: cut the end instead
            input.truncate(CodePointsEnd(input, kInputQueryMaxChars));
        return Acceptable;
    }
};

// A button beside the edit that never takes the focus from it; its action's
// shortcut works while the dialog is open.
QToolButton* EditButton(QAction* action, const QString& name, QDialog* dialog) {
    auto* button = new QToolButton(dialog);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setFocusPolicy(Qt::NoFocus);
    dialog->addAction(action);
    return button;
}

// A keyboard user cannot see the tooltip that says why the button is disabled.
void DescribeWhyDisabled(QToolButton* button, const QAction* action) {
    button->setAccessibleDescription(action->isEnabled() ? QString() : action->toolTip());
}

QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent) {
    // No buddy: a label with a buddy would take "&" in story text as a mnemonic.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                  const QString& initial, const QString& details, QAction* speak,
                                  const std::function<void(QDialog&, QLineEdit&)>& prepare,
                                  const InputQueryChoice& choose) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(title);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(PlainLabel(prompt, QStringLiteral("InputQueryPrompt"), &dialog));

    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("InputQueryEdit"));
    edit->setValidator(new CodePointLimit(edit));
    edit->setText(initial);
    edit->selectAll();
    edit->setAccessibleName(prompt);
    edit->setAccessibleDescription(details);
    FitPromptToFont(dialog, *edit);
    if (speak || choose.action) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        if (speak)
            row->addWidget(EditButton(speak, QStringLiteral("InputQuerySpeak"), &dialog));
        if (QAction* action = choose.action) {
            QToolButton* button = EditButton(action, QStringLiteral("InputQueryChoose"), &dialog);
            DescribeWhyDisabled(button, action);
            QObject::connect(action, &QAction::changed, button,
                             [button, action] { DescribeWhyDisabled(button, action); });
            QObject::connect(action, &QAction::triggered, edit, [edit, word = choose.word] {
                const QString chosen = word ? word() : QString();
                if (chosen.isEmpty())
                    return;
                edit->setText(chosen);
                edit->selectAll();
            });
            row->addWidget(button);
        }
        layout->addLayout(row);
    } else {
        layout->addWidget(edit);
    }

    if (!details.isEmpty()) {
        // Full size and colour: the players reading the hints are often children.
        layout->addWidget(PlainLabel(details, QStringLiteral("InputQueryDetails"), &dialog));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (prepare)
        prepare(dialog, *edit);

    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}
