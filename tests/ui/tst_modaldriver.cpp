// The scripted answers the window tests rely on.

#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "tests/support/modaldriver.h"

// Runs ModalDriver against plain dialogs. The driver is made before exec() is called, and its
// timers fire once the dialog's loop runs.
class TestModalDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDialogOpenedFromAStepIsAnsweredByTheNextStep() {
        QDialog outer;
        outer.setWindowTitle(QStringLiteral("outer"));
        QString asked;
        ModalDriver driver;
        driver
            .Then([](QWidget* dialog) {
                QMessageBox box(QMessageBox::Question, QStringLiteral("inner"),
                                QStringLiteral("Sure?"), QMessageBox::Yes | QMessageBox::No,
                                dialog);
                // Blocks the first step until the second, started from this box's own loop, has
                // read and closed it. Only then is the outer dialog accepted.
                box.exec();
                qobject_cast<QDialog*>(dialog)->accept();
            })
            .Then(ModalDriver::ReadAndAccept(&asked));
        QCOMPARE(outer.exec(), int(QDialog::Accepted));
        QCOMPARE(asked, QStringLiteral("Sure?"));
        QVERIFY(driver.Finished());
        QCOMPARE(driver.Failures(), QStringList());
        // A title is noted before its step runs, so the outer dialog comes first although its step
        // ends last.
        QCOMPARE(driver.Seen(), (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
    }

    void aDialogWithoutAStepIsRejectedAtTheDeadline() {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("nobody answers"));
        // Looks come about 5 ms apart, so the rejection follows shortly after the 50 ms are over.
        ModalDriver driver(std::chrono::milliseconds(50));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(driver.Failures(), QStringList{QStringLiteral("unanswered: nobody answers")});
    }
};

QTEST_MAIN(TestModalDriver)
#include "tst_modaldriver.moc"
