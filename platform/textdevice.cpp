#include "platform/textdevice.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTabStopChars = 8;

// The window stays painted while pages go out, but no click may start another command.
void ProcessPendingEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

qreal ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// Positions where the text may be cut without splitting a character.
std::vector<qsizetype> CutPoints(QStringView text) {
    std::vector<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        cuts.push_back(at);
    return cuts;
}

}  // namespace

QFont FontInPoints(const QFont& font) {
    QFont result(font);
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        // Whole points, as the screen font's size is named: 13 pixels at 96 dpi are 10 points.
        const long points = std::lround(font.pixelSize() * 72.0 / ScreenDpi());
        result.setPointSize(static_cast<int>(std::max(1L, points)));
    }
    return result;
}

TTextDevice::TTextDevice(QPrinter& printer) : printer_(printer), metrics_(QFont()) {}

void TTextDevice::Open(const QString& documentName) {
    printer_.setDocName(documentName);
    if (!painter_.begin(&printer_))
        throw std::runtime_error("Printer selected is not valid");
    pageWidth_ = printer_.width();
    pageHeight_ = printer_.height();
    x_ = 0;
    y_ = 0;
    TakeMetrics();
}

void TTextDevice::SetFont(const QFont& font) {
    // QPainter sizes a point font for the printer's resolution; a pixel size would be taken
    // as printer pixels and print far too small.
    painter_.setFont(QFont(FontInPoints(font), &printer_));
    TakeMetrics();
}

void TTextDevice::TakeMetrics() {
    metrics_ = QFontMetricsF(painter_.font(), &printer_);
    lineHeight_ = metrics_.lineSpacing();
    ascent_ = metrics_.ascent();
    tabWidth_ = kTabStopChars * metrics_.averageCharWidth();
}

void TTextDevice::WriteLine(QStringView line) {
    StartLine();
    while (!line.isEmpty()) {
        const qsizetype tab = line.indexOf(u'\t');
        DrawRun(line.first(tab < 0 ? line.size() : tab));
        if (tab < 0)
            break;
        if (tabWidth_ > 0)
            x_ = (std::floor(x_ / tabWidth_) + 1) * tabWidth_;
        line = line.sliced(tab + 1);
    }
    EndLine();
}

void TTextDevice::StartLine() {
    // A page is ended only when a line follows, so a story that fills it exactly
    // gets no blank page after it.
    if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
        if (!printer_.newPage())
            throw std::runtime_error("The printer could not start a new page");
        y_ = 0;
        ProcessPendingEvents();
    }
}

void TTextDevice::EndLine() {
    x_ = 0;
    y_ += lineHeight_;
}

void TTextDevice::DrawRun(QStringView run) {
    while (!run.isEmpty()) {
        qsizetype fits = run.size();
        if (x_ + metrics_.horizontalAdvance(run.toString()) > pageWidth_) {
            // The longest head that fits; at the start of a line at least one character,
            // or a too-narrow page would never get on.
            const std::vector<qsizetype> cuts = CutPoints(run);
            const auto first = std::partition_point(cuts.begin(), cuts.end(), [&](qsizetype at) {
                return x_ + metrics_.horizontalAdvance(run.first(at).toString()) <= pageWidth_;
            });
            fits = first == cuts.begin() ? (x_ > 0 ? 0 : cuts.front()) : *(first - 1);
        }
        if (fits > 0) {
            const QString head = run.first(fits).toString();
            painter_.drawText(QPointF(x_, y_ + ascent_), head);
            x_ += metrics_.horizontalAdvance(head);
            run = run.sliced(fits);
        }
        if (!run.isEmpty()) {
            EndLine();
            StartLine();
        }
    }
}

void TTextDevice::Close() {
    ProcessPendingEvents();
    // Qt hands the job to CUPS inside end() and drops the answer, so a queue that refuses
    // jobs would pass for success: ask CUPS how the last request went.
    painter_.end();
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty() &&
        cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        throw std::runtime_error(std::string("The print job could not be started: ") +
                                 cupsLastErrorString());
    }
}
