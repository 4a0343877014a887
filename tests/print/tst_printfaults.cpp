// The error box of a print that cannot be made speaks the player's language.
// printfaults.sh sets up the fault with a CUPS daemon of its own and runs one
// case per process, since Qt and libcups keep what they learnt of the printers.
//
//   YARNSPIN_LANGUAGE  fr, de or es, as the locale the case runs under; en for the C locale
//   YARNSPIN_FAULT     the English of the message or detail the fault must show

#include <QMessageBox>
#include <QTest>

#include "platform/application.h"
#include "tests/support/gametexts.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

class PrintFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void print_fault_showsItInTheLanguage();
};

// In English the box holds the game's English texts, which proves the look;
// in another language none of them.
void PrintFaultsTest::print_fault_showsItInTheLanguage() {
    const QString language = qEnvironmentVariable("YARNSPIN_LANGUAGE");
    const QByteArray fault = qgetenv("YARNSPIN_FAULT");
    QVERIFY(!language.isEmpty() && !fault.isEmpty());
    TForm1 form;
    form.show();
    form.Memo1->AppendLine(QStringLiteral("A line to print."));
    form.btnPrint->setEnabled(true);

    QStringList shown;
    QStringList said;  // the message and its detail
    ModalDriver driver;
    driver.Then([&](QWidget* box) {
        shown = ShownTexts(box);
        if (auto* message = qobject_cast<QMessageBox*>(box))
            said = QStringList{message->text(), message->informativeText()};
        ModalDriver::Reject()(box);
    });
    form.btnPrint->click();
    QVERIFY2(driver.Finished(), "no error box");

    // The fault meant: its text as the language has it, up to what the fault fills in.
    const QString wanted =
        QCoreApplication::translate("Printer", fault.constData()).section(u'%', 0, 0);
    QVERIFY2(said.size() == 2 && (said[0].startsWith(wanted) || said[1].startsWith(wanted)),
             qPrintable(said.join(u" | ") + QStringLiteral(" | not: ") + wanted));

    const EnglishTexts english =
        EnglishTexts::OfTheGame(language == u"en" ? QStringLiteral("fr") : language);
    const QStringList found = english.FoundIn(shown);
    if (language == u"en")
        QVERIFY2(!found.isEmpty(), qPrintable(shown.join(u" | ")));
    else
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    PrintFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printfaults.moc"
