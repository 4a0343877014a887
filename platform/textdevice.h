#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/busyscope.h"

class QPrinter;

// Lines of text on a printer as one job, from Open to Close: each line below the last from
// the top left of the text area, a new page when the next line would not fit. The text area
// keeps a margin of kMarginMm on every side, or the printer's own where that is wider.
//
// The lines are laid out and drawn by two threads of the device's own while the caller goes
// on handing it lines, so that a long story's layout and drawing overlap with the view's
// work of making its rows. As Qt's fonts belong to the thread that loaded them, the layout
// thread hands the print thread glyphs and the faces they come from, not layouts. Between
// Open and Close the printer is the print thread's: the caller leaves it alone. Close waits
// for the threads and meanwhile keeps the window painted; for the device's whole life the
// application is busy (TBusyScope).
class TTextDevice {
public:
    static constexpr double kMarginMm = 15;

    explicit TTextDevice(QPrinter& printer);
    ~TTextDevice();
    TTextDevice(const TTextDevice&) = delete;
    TTextDevice& operator=(const TTextDevice&) = delete;

    // Starts the job under the given name; throws when the printer cannot take one.
    // The printer's spool (for a CUPS queue, Qt's temporary PDF file, see PrintThread) is
    // made here and handed over and removed in Close.
    void Open(const QString& documentName);
    // Sets the font of the printout, carried over in points; before the first line.
    void SetFont(const QFont& font);
    // Draws the line and ends it. Text wider than the page goes on in the next printed line;
    // a tab goes to the next stop, eight average character widths apart.
    void WriteLine(const QString& line);
    // Ends the job and hands it over; throws when a page could not be started or the
    // spooler did not take the job.
    void Close();

    // For tests: whether the print thread draws the glyphs the layout thread shaped (as it
    // does unless told otherwise) or shapes each line itself, as it does with a font face it
    // cannot find for itself. Both give the same printout.
    static void SetHandOverGlyphs(bool handOver);

    struct Shared;

private:
    static std::atomic<bool> handOverGlyphs;

    void StartLayout();
    void Stop();

    TBusyScope busy_;
    QPrinter& printer_;
    std::shared_ptr<Shared> shared_;
    QStringList pending_;
    qsizetype chunksSent_ = 0;
    std::thread layoutThread_;
    std::thread printThread_;
    std::future<void> printed_;
};
