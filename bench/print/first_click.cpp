// One cold print in a fresh process, and a second one after it, on the default CUPS queue:
// either a click on Print in the real window, or, for comparison, QTextDocument::print of the
// same finished text in the view's font on the same printer. compare.sh runs it.
//
//   bench_print_first_click click|document LINES
//
// prints "MODE LINES ROWS FIRST_MS SECOND_MS".

#include "bench/print/storytext.h"
#include "platform/application.h"
#include "platform/currentprinter.h"
#include "platform/textmetrics.h"
#include "tests/support/modaldriver.h"
#include "ui/tform1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const int lines = std::atoi(argv[2]);
    if ((mode != u"click" && mode != u"document") || lines <= 0)
        return 2;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.yrn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(StoryText(lines)) < 0)
        return 1;
    file.close();

    // The story in view, as a player has it before clicking Print.
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    {
        ModalDriver driver;
        driver.Then(ModalDriver::TypeAndAccept(path));
        form.BitBtn1->click();
        if (!driver.Finished() || !form.btnPrint->isEnabled())
            return 1;
    }
    QTest::qWait(100);

    double ms[2];
    for (double& time : ms) {
        QElapsedTimer timer;
        timer.start();
        if (mode == u"click") {
            QString error;
            ModalDriver driver;  // closes the error box, should one come
            driver.Then(ModalDriver::ReadAndAccept(&error));
            form.btnPrint->click();  // returns when CUPS has the job
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
        } else {
            const auto printer = CurrentPrinter();
            QTextDocument document;
            document.setDefaultFont(FontInPoints(form.Memo1->font()));
            document.setPlainText(form.Memo1->toPlainText());
            document.print(printer.get());
        }
        time = timer.nsecsElapsed() / 1e6;
    }
    std::printf("%s %d %lld %.1f %.1f\n", qPrintable(mode), lines,
                static_cast<long long>(form.Memo1->DisplayedLines().size()), ms[0], ms[1]);
    return 0;
}
