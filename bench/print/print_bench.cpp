// Time from a click on Print to the job handed to CUPS, for a story of 1,000 lines, through
// the real window; and the same printout drawn to a PDF file, without CUPS. The first needs
// a default printer: cups_bench.sh starts a CUPS daemon of our own with one.

#include "bench/print/storytext.h"
#include "platform/application.h"
#include "tests/support/modaldriver.h"
#include "ui/storyprint.h"
#include "ui/tform1.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <memory>

namespace {

constexpr int kStoryLines = 1000;

// Made once, and gone before the application object.
std::unique_ptr<TForm1> form;

// The window with the story in view, opened once through the real dialog.
TForm1& LoadedForm() {
    static QTemporaryDir dir;
    if (form)
        return *form;
    const QString path = dir.filePath(QStringLiteral("bench.yrn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(StoryText(kStoryLines)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window was not shown");
    ModalDriver driver;
    driver.Then(ModalDriver::TypeAndAccept(path));
    form->BitBtn1->click();
    if (!form->btnPrint->isEnabled())
        qFatal("the story did not open");
    return *form;
}

void WaitForEmptyQueue() {
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        if (count <= 0)
            return;
        QTest::qWait(10);
    }
}

void BM_ClickToJobSubmitted(benchmark::State& state) {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        state.SkipWithError("no default printer; bench/print/cups_bench.sh sets one up");
        return;
    }
    TForm1& form = LoadedForm();
    QString error;
    for (auto _ : state) {
        ModalDriver driver;  // closes the error box, should one come
        driver.Then(ModalDriver::ReadAndAccept(&error));
        form.btnPrint->click();  // returns when CUPS has the job
        state.PauseTiming();
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        WaitForEmptyQueue();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(form.Memo1->DisplayedLines().size());
}
BENCHMARK(BM_ClickToJobSubmitted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintoutToPdfFile(benchmark::State& state) {
    TForm1& form = LoadedForm();
    const QStringList rows = form.Memo1->DisplayedLines();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
        PrintStory(printer, rows, form.Memo1->font(), QStringLiteral("bench.yrn"));
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PrintoutToPdfFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
    return 0;
}
