#include <QLabel>
#include <QLineEdit>

#include "tests/ui/windowtest.h"
#include "ui/wordhints.h"

// The word prompt shows the prompt's place in the run and a hint for its kind.
class TestPromptHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fivePrompts_eachShowsPlaceAndHint();
};

namespace {

struct Prompt {
    QString title;
    QString label;
    QString accessibleName;
    QString accessibleDescription;
    QString details;  // empty when the dialog has no details label
};

// Notes what the prompt shows, then answers it.
ModalDriver::Step Answer(const QString& word, QList<Prompt>* seen) {
    return [word, seen](QWidget* dialog) {
        Prompt prompt;
        prompt.title = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("InputQueryPrompt")))
            prompt.label = label->text();
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"))) {
            prompt.accessibleName = edit->accessibleName();
            prompt.accessibleDescription = edit->accessibleDescription();
        }
        if (auto* details = dialog->findChild<QLabel*>(QStringLiteral("InputQueryDetails")))
            prompt.details = details->text();
        seen->append(prompt);
        ModalDriver::TypeAndAccept(word)(dialog);
    };
}

}  // namespace

void TestPromptHelp::fivePrompts_eachShowsPlaceAndHint() {
    const std::unique_ptr<TForm1> form = ShownForm();
    QList<Prompt> seen;
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(DataFile("fiveprompts.yrn")));
    // Asked in sorted order: animal, body part, colour, dance move, Exclamation.
    for (const char* word : {"cat", "nose", "green", "twirl", "Wow"})
        driver.Then(Answer(QString::fromUtf8(word), &seen));

    form->BitBtn1->click();

    QVERIFY2(driver.Finished() && driver.Failures().isEmpty(),
             qPrintable(driver.Failures().join(u'\n')));
    QCOMPARE(seen.size(), 5);

    const Prompt& third = seen[2];
    QCOMPARE(third.title, QStringLiteral("Give me a"));
    QCOMPARE(third.label, QStringLiteral("colour"));
    QCOMPARE(third.accessibleName, QStringLiteral("colour"));
    QCOMPARE(third.details, QStringLiteral("Word 3 of 5\nA colour, like red, purple or silver."));
    QCOMPARE(third.accessibleDescription, third.details);

    // A kind the table does not know shows the progress alone.
    QCOMPARE(seen[3].label, QStringLiteral("dance move"));
    QCOMPARE(seen[3].details, QStringLiteral("Word 4 of 5"));
    QCOMPARE(seen[4].details,
             QStringLiteral("Word 5 of 5\n") + WordHint(QStringLiteral("Exclamation")));

    // The answers land as before.
    const QStringList lines = form->Memo1->toPlainText().split(u'\n');
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines[0], QStringLiteral("\"Wow!\" cried the green cat,"));
    QCOMPARE(lines[1], QStringLiteral("and it did a twirl on one nose."));
    QVERIFY(form->btnPrint->isEnabled());
}

YARNSPIN_WINDOW_TEST_MAIN(TestPromptHelp)
#include "tst_prompthelp.moc"
