#include "platform/printjob.h"

#include "platform/busyscope.h"
#include "platform/detailederror.h"
#include "platform/leavenotrace.h"
#include "platform/printertext.h"
#include "platform/textmetrics.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The job as the worker gets it: made on the calling thread, then the worker's alone until
// it is joined, but for what it shares with an exit handler under `mutex`.
struct Job {
    Job(QPrinter& printer, const QStringList& rows, const QFont& font, QEventLoop& waiting)
        : printer(printer), rows(rows), font(font), screenDpi(ScreenDpi()), waiting(waiting) {
        // A font keeps the engines it was drawn with, which belong to the thread that loaded
        // them: a change of size detaches this copy from the caller's, engines and all.
        const qreal points = font.pointSizeF();
        this->font.setPointSizeF(points + 1);
        this->font.setPointSizeF(points);
    }

    QPrinter& printer;
    const QStringList rows;
    QFont font;           // in points
    const int screenDpi;  // what Qt counts tab stops in
    QEventLoop& waiting;  // woken when the job ends

    std::exception_ptr error;
    std::unique_ptr<QPainter> left;  // the painter of a job left undone at exit
    std::thread worker;
    std::thread::id owner = std::this_thread::get_id();

    std::atomic<bool> stop = false;  // the program is exiting
    std::mutex mutex;
    std::condition_variable endedChanged;
    bool ended = false;
};

// Lays out and draws every row; false when told to stop first.
bool DrawRows(Job& job, QPainter& painter) {
    QPrinter& printer = job.printer;
    // A point size, which QPainter sizes for the printer's resolution; pixels would be taken
    // as the printer's and print far too small.
    const QFont font(job.font, &printer);
    const QFontMetricsF metrics(font, &printer);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    QTextOption option;
    // Broken anywhere, as the page's edge falls; tabs set from the start of each printed line.
    option.setWrapMode(QTextOption::WrapAnywhere);
    // Qt counts tab stops in device-independent pixels, not the printer's.
    option.setTabStopDistance(TabStopDistance(metrics) * job.screenDpi / printer.logicalDpiY());

    qreal y = 0;
    for (const QString& row : job.rows) {
        if (job.stop.load(std::memory_order_relaxed))
            return false;
        QTextLayout layout(row, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);  // shaped once, for breaking and drawing
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(pageWidth);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            // A page is ended only when a line follows, so a story that fills it exactly
            // gets no blank page after it.
            if (y > 0 && y + lineHeight > pageHeight) {
                if (!printer.newPage())
                    throw std::runtime_error(PrinterText(
                        QT_TRANSLATE_NOOP("Printer", "The printer could not start a new page")));
                y = 0;
            }
            layout.lineAt(i).draw(&painter, QPointF(0, y));
            y += lineHeight;
        }
    }
    return true;
}

// Whether the print service takes connections, asked after a request failed: it gives
// an internal error with the reason of the failed connection when it has stopped.
bool CupsAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// Ends the job, which hands it to the spooler. For a CUPS queue Qt's print engine spools
// the job to a temporary PDF file made by libcups' cupsTempFd in $TMPDIR at begin(), and
// sends and removes that file in end(), dropping the answer: a queue that refuses jobs
// would pass for success. CUPS is asked how its last request on this thread went.
void HandOver(QPrinter& printer, QPainter& painter) {
    painter.end();
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return;
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !CupsAnswers())
        throw TDetailedError(
            PrinterText(QT_TRANSLATE_NOOP("Printer", "The print job could not be started")),
            PrinterText(
                QT_TRANSLATE_NOOP("Printer",
                                  "The print service (CUPS) stopped before it took the job. "
                                  "Start it again, for example with \"sudo systemctl start "
                                  "cups\", and print again.")));
    throw std::runtime_error(
        QCoreApplication::translate("Printer", "The print job could not be started: %1")
            .arg(QString::fromUtf8(cupsLastErrorString()))
            .toStdString());
}

void Work(Job& job) noexcept {
    try {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(&job.printer))
            throw std::runtime_error(PrinterText(kPrinterNotValid));
        if (DrawRows(job, *painter))
            HandOver(job.printer, *painter);
        else
            job.left = std::move(painter);  // ending it would hand over half a story
    } catch (...) {
        // The painter, ended on the way out, still hands over the pages drawn so far.
        job.error = std::current_exception();
    }
    if (!job.stop.load())
        QMetaObject::invokeMethod(&job.waiting, "quit", Qt::QueuedConnection);
    {
        const std::lock_guard lock(job.mutex);
        job.ended = true;
    }
    job.endedChanged.notify_all();
}

// The job whose worker runs, for the exit handler.
std::mutex activeMutex;
Job* active = nullptr;

// How long an exit waits for a job that cannot stop at once: one being handed to CUPS.
constexpr auto kExitWait = std::chrono::seconds(2);

// Qt's X11 plugin calls exit() when the display goes away, also in the middle of a job.
// Exit handlers run in the reverse order of their registration, so this one, registered at
// the first job, runs before the teardown of every Qt static made until then: by then the
// window has made those the worker draws with, the font database and engines among them.
// It stops the worker at its next row, waits for it and removes the private folder. A
// worker that does not end in time is left, and the program ends at once, without a
// teardown that would pull Qt from under it.
extern "C" void EndJobAtExit(int status, void*) {
    const std::lock_guard lock(activeMutex);
    if (active) {
        Job& job = *active;
        job.stop = true;
        std::unique_lock ended(job.mutex);
        if (!job.endedChanged.wait_for(ended, kExitWait, [&job] { return job.ended; })) {
            RemovePrivateFolder();
            std::fflush(nullptr);
            _exit(status);
        }
        ended.unlock();
        // Where the job is not this thread's, its own thread joins it.
        if (job.owner == std::this_thread::get_id())
            job.worker.join();
    }
    RemovePrivateFolder();
}

// The printer's margins, widened to kPrintMarginMm where they are narrower.
void KeepMargins(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF current = layout.margins();
    const QMarginsF least = layout.minimumMargins();
    const auto side = [](qreal a, qreal b) { return std::max({kPrintMarginMm, a, b}); };
    const QMarginsF margins(side(current.left(), least.left()), side(current.top(), least.top()),
                            side(current.right(), least.right()),
                            side(current.bottom(), least.bottom()));
    if (margins != current)
        printer.setPageMargins(margins, QPageLayout::Millimeter);
}

}  // namespace

void PrintRows(QPrinter& printer, const QStringList& rows, const QFont& font,
               const QString& documentName) {
    const TBusyScope busy;
    printer.setDocName(documentName);
    KeepMargins(printer);
    QEventLoop waiting;
    Job job(printer, rows, FontInPoints(font), waiting);

    static const int registered = on_exit(EndJobAtExit, nullptr);
    (void)registered;
    {
        const std::lock_guard lock(activeMutex);
        job.worker = std::thread(Work, std::ref(job));
        active = &job;
    }
    // The window is painted meanwhile. An exit of the application ends the loop early; the
    // job still goes on to its end, as the program does not end before it.
    waiting.exec();
    {
        const std::lock_guard lock(activeMutex);
        job.worker.join();
        active = nullptr;
    }
    // What came in while CUPS took the job is dropped too, before the error box could take it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (job.error)
        std::rethrow_exception(job.error);
}
