#include "platform/inputquery.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
                                  const QString& initial, const QString& details) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(title);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(PlainLabel(prompt, QStringLiteral("InputQueryPrompt"), &dialog));

    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("InputQueryEdit"));
    edit->setMaxLength(kInputQueryMaxChars);
    edit->setText(initial);
    edit->selectAll();
    edit->setAccessibleName(prompt);
    edit->setAccessibleDescription(details);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(edit);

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

    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}
