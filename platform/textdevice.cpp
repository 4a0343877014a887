#include "platform/textdevice.h"

#include "platform/textmetrics.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

// The window stays painted while pages go out. All events are taken, input too, so that
// TBusyScope drops what came in meanwhile; left in the queue it would run after the job.
void ProcessPendingEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Stands for the printer where a font is sized for it, so that no thread but the one that
// draws ever asks the printer anything.
class TDpiDevice : public QPaintDevice {
public:
    TDpiDevice(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmDpiX:
            case PdmPhysicalDpiX:
                return dpiX_;
            case PdmDpiY:
            case PdmPhysicalDpiY:
                return dpiY_;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    int dpiX_;
    int dpiY_;
};

// A queue between two threads. Close says that nothing more comes; Cancel, that the reader
// has given up, and lets a writer waiting for room go.
template <typename T>
class TChannel {
public:
    explicit TChannel(size_t capacity) : capacity_(capacity) {}

    bool Push(T item) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return cancelled_ || items_.size() < capacity_; });
        if (cancelled_)
            return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    // Nothing once the channel is closed and empty, or cancelled.
    std::optional<T> Pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return cancelled_ || closed_ || !items_.empty(); });
        if (cancelled_ || items_.empty())
            return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

    void Cancel() {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        items_.clear();
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_;
    size_t capacity_;
    bool closed_ = false;
    bool cancelled_ = false;
};

// A font face as the layout thread met it; the print thread finds the same face for itself,
// since Qt's fonts belong to the thread that loaded them.
struct Face {
    QString family;
    QString style;
    qreal pixelSize = 0;
    QByteArray head;  // the font file's "head" table: tells two files of one name apart
};

struct Run {
    int face;
    QGlyphRun::GlyphRunFlags flags;
    QList<quint32> glyphs;
    QList<QPointF> positions;  // from the top left of the printed line
};

// One line handed to the device: its printed lines, each made of runs of glyphs.
struct Row {
    QString text;
    bool shaped;
    QList<QList<Run>> lines;
};

struct Chunk {
    QList<Face> faces;  // met first in these rows; numbered on from those before
    QList<Row> rows;
};

constexpr qsizetype kFirstRows = 8;
constexpr qsizetype kRowsPerChunk = 64;
constexpr size_t kChunksAhead = 32;  // bounds the glyphs waiting to be drawn

}  // namespace

// What the device's threads share. Set before they start, but for the channels.
struct TTextDevice::Shared {
    QFont font = QFont();  // in points
    int dpiX = 0;
    int dpiY = 0;
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    qreal lineHeight = 0;
    qreal tabStop = 0;  // in device-independent pixels, as QTextOption counts
    bool handOverGlyphs = true;

    TChannel<QStringList> rows{std::numeric_limits<size_t>::max()};
    TChannel<Chunk> chunks{kChunksAhead};
    std::atomic<bool> layoutFailed = false;

    // The font sized for the printer, a copy of its own for the calling thread: bound first
    // to a resolution no font has, so that it never shares its data with another's.
    QFont PrinterFont() const {
        const TDpiDevice none(1, 1);
        const TDpiDevice device(dpiX, dpiY);
        return QFont(QFont(font, &none), &device);
    }

    // One layout shapes the text once; it breaks anywhere, as the page's edge falls, and
    // sets tabs from the start of each printed line.
    void LayOut(QTextLayout& layout) const {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAnywhere);
        option.setTabStopDistance(tabStop);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(pageWidth);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }
};

namespace {

// The layout thread: shapes each row for the printer and hands on the glyphs.
void LayOutRows(TTextDevice::Shared& shared) {
    const QFont font = shared.PrinterFont();
    QList<QRawFont> faces;
    while (std::optional<QStringList> rows = shared.rows.Pop()) {
        Chunk chunk;
        chunk.rows.reserve(rows->size());
        for (const QString& text : *rows) {
            if (!shared.handOverGlyphs) {
                chunk.rows.append(Row{text, false, {}});
                continue;
            }
            QTextLayout layout(text, font);
            shared.LayOut(layout);
            Row row{text, true, {}};
            for (int i = 0; i < layout.lineCount(); ++i) {
                QList<Run> runs;
                for (const QGlyphRun& glyphs : layout.lineAt(i).glyphRuns()) {
                    const QRawFont raw = glyphs.rawFont();
                    qsizetype face = faces.indexOf(raw);
                    if (face < 0) {
                        face = faces.size();
                        faces.append(raw);
                        chunk.faces.append({raw.familyName(), raw.styleName(), raw.pixelSize(),
                                            raw.fontTable("head")});
                    }
                    runs.append(
                        {int(face), glyphs.flags(), glyphs.glyphIndexes(), glyphs.positions()});
                }
                row.lines.append(std::move(runs));
            }
            chunk.rows.append(std::move(row));
        }
        if (!shared.chunks.Push(std::move(chunk)))
            return;
    }
    shared.chunks.Close();
}

void LayoutThread(TTextDevice::Shared& shared) noexcept {
    try {
        LayOutRows(shared);
    } catch (...) {
        // Out of memory: the print thread gives up and Close reports it.
        shared.layoutFailed = true;
        shared.chunks.Cancel();
    }
}

// The print thread's own copy of a face, or an invalid font when it finds another one.
QRawFont FindFace(const TTextDevice::Shared& shared, const Face& face) {
    QFont font(shared.font);
    font.setFamilies({face.family});
    font.setStyleName(face.style);
    font.setStyleStrategy(QFont::NoFontMerging);
    const TDpiDevice device(shared.dpiX, shared.dpiY);
    const QRawFont raw = QRawFont::fromFont(QFont(font, &device));
    if (!raw.isValid() || raw.familyName() != face.family || raw.styleName() != face.style ||
        !qFuzzyCompare(raw.pixelSize(), face.pixelSize) || raw.fontTable("head") != face.head)
        return QRawFont();
    return raw;
}

class TPageWriter {
public:
    TPageWriter(const TTextDevice::Shared& shared, QPrinter& printer, QPainter& painter)
        : shared_(shared), printer_(printer), painter_(painter), font_(shared.PrinterFont()) {}

    void Draw(const Chunk& chunk) {
        for (const Face& face : chunk.faces)
            faces_.append(FindFace(shared_, face));
        for (const Row& row : chunk.rows) {
            if (row.shaped && CanDraw(row))
                DrawGlyphs(row);
            else
                DrawText(row.text);
        }
    }

private:
    bool CanDraw(const Row& row) const {
        for (const QList<Run>& line : row.lines) {
            for (const Run& run : line) {
                if (!faces_[run.face].isValid())
                    return false;
            }
        }
        return true;
    }

    void DrawGlyphs(const Row& row) {
        for (const QList<Run>& line : row.lines) {
            StartLine();
            for (const Run& run : line) {
                QGlyphRun glyphs;
                glyphs.setRawFont(faces_[run.face]);
                glyphs.setFlags(run.flags);
                glyphs.setGlyphIndexes(run.glyphs);
                glyphs.setPositions(run.positions);
                painter_.drawGlyphRun(QPointF(0, y_), glyphs);
            }
            y_ += shared_.lineHeight;
        }
    }

    // For a row with a face this thread could not find: shaped again, here.
    void DrawText(const QString& text) {
        QTextLayout layout(text, font_);
        shared_.LayOut(layout);
        for (int i = 0; i < layout.lineCount(); ++i) {
            StartLine();
            layout.lineAt(i).draw(&painter_, QPointF(0, y_));
            y_ += shared_.lineHeight;
        }
    }

    void StartLine() {
        // A page is ended only when a line follows, so a story that fills it exactly
        // gets no blank page after it.
        if (y_ > 0 && y_ + shared_.lineHeight > shared_.pageHeight) {
            if (!printer_.newPage())
                throw std::runtime_error(
                    QCoreApplication::translate("Printer", "The printer could not start a new page")
                        .toStdString());
            y_ = 0;
        }
    }

    const TTextDevice::Shared& shared_;
    QPrinter& printer_;
    QPainter& painter_;
    const QFont font_;
    QList<QRawFont> faces_;
    qreal y_ = 0;
};

// The print thread: starts the job, draws the pages and hands the job over. For a CUPS
// queue Qt's print engine spools the job to a temporary PDF file made by libcups'
// cupsTempFd in $TMPDIR or /tmp at begin(), and sends and removes that file at end().
void PrintThread(TTextDevice::Shared& shared, QPrinter& printer, std::promise<bool>& begun) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        begun.set_value(false);
        return;
    }
    begun.set_value(true);
    try {
        // Made with the first lines: the font is set by then.
        std::optional<TPageWriter> writer;
        while (std::optional<Chunk> chunk = shared.chunks.Pop()) {
            if (!writer)
                writer.emplace(shared, printer, painter);
            writer->Draw(*chunk);
        }
        if (shared.layoutFailed)
            throw std::bad_alloc();
    } catch (...) {
        shared.chunks.Cancel();
        throw;  // the painter, ending, still hands over the pages drawn so far
    }
    // Qt hands the job to CUPS inside end() and drops the answer, so a queue that refuses
    // jobs would pass for success: ask CUPS, in this thread, how the last request went.
    painter.end();
    const bool refused = printer.outputFormat() == QPrinter::NativeFormat &&
                         !printer.printerName().isEmpty() &&
                         cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    if (refused)
        throw std::runtime_error(
            QCoreApplication::translate("Printer", "The print job could not be started: %1")
                .arg(QString::fromUtf8(cupsLastErrorString()))
                .toStdString());
}

// The printer's margins, widened to kMarginMm where they are narrower.
void KeepMargins(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF current = layout.margins();
    const QMarginsF least = layout.minimumMargins();
    const auto side = [](qreal a, qreal b) { return std::max({TTextDevice::kMarginMm, a, b}); };
    const QMarginsF margins(side(current.left(), least.left()), side(current.top(), least.top()),
                            side(current.right(), least.right()),
                            side(current.bottom(), least.bottom()));
    if (margins != current)
        printer.setPageMargins(margins, QPageLayout::Millimeter);
}

}  // namespace

std::atomic<bool> TTextDevice::handOverGlyphs = true;

void TTextDevice::SetHandOverGlyphs(bool handOver) {
    handOverGlyphs = handOver;
}

TTextDevice::TTextDevice(QPrinter& printer)
    : printer_(printer), shared_(std::make_shared<Shared>()) {}

TTextDevice::~TTextDevice() {
    Stop();
}

void TTextDevice::Stop() {
    shared_->rows.Cancel();
    shared_->chunks.Cancel();
    if (layoutThread_.joinable())
        layoutThread_.join();
    if (printThread_.joinable())
        printThread_.join();
}

void TTextDevice::Open(const QString& documentName) {
    printer_.setDocName(documentName);
    KeepMargins(printer_);
    // Everything the threads need from the printer is read here, before it is drawn on.
    shared_->dpiX = printer_.logicalDpiX();
    shared_->dpiY = printer_.logicalDpiY();
    shared_->handOverGlyphs = handOverGlyphs;
    shared_->pageWidth = printer_.width();
    shared_->pageHeight = printer_.height();
    SetFont(QFont());

    std::promise<bool> begun;
    std::future<bool> started = begun.get_future();
    // The thread owns the promise, so that it is not gone while the answer is being given.
    std::packaged_task<void()> job(
        [shared = shared_, &printer = printer_, begun = std::move(begun)]() mutable {
            PrintThread(*shared, printer, begun);
        });
    printed_ = job.get_future();
    printThread_ = std::thread(std::move(job));
    if (!started.get()) {
        printThread_.join();
        printed_ = {};
        throw std::runtime_error(
            QCoreApplication::translate("Printer", "Printer selected is not valid").toStdString());
    }
}

void TTextDevice::SetFont(const QFont& font) {
    if (layoutThread_.joinable())
        throw std::logic_error("TTextDevice::SetFont after the first line");
    // QPainter sizes a point font for the printer's resolution; a pixel size would be taken
    // as printer pixels and print far too small.
    shared_->font = FontInPoints(font);
    const TDpiDevice device(shared_->dpiX, shared_->dpiY);
    const QFontMetricsF metrics(shared_->PrinterFont(), &device);
    shared_->lineHeight = metrics.lineSpacing();
    // Qt counts tab stops in device-independent pixels, not the printer's.
    shared_->tabStop = TabStopDistance(metrics) * ScreenDpi() / shared_->dpiY;
}

void TTextDevice::StartLayout() {
    layoutThread_ = std::thread([shared = shared_] { LayoutThread(*shared); });
}

void TTextDevice::WriteLine(const QString& line) {
    if (!layoutThread_.joinable())
        StartLayout();
    pending_.append(line);
    // The first few go at once, so that drawing starts while the rest are laid out.
    if (pending_.size() >= (chunksSent_ ? kRowsPerChunk : kFirstRows)) {
        shared_->rows.Push(std::exchange(pending_, QStringList()));
        ++chunksSent_;
    }
}

void TTextDevice::Close() {
    if (!printThread_.joinable())
        throw std::logic_error("TTextDevice::Close without Open");
    if (!pending_.isEmpty())
        shared_->rows.Push(std::exchange(pending_, QStringList()));
    shared_->rows.Close();
    if (!layoutThread_.joinable())
        shared_->chunks.Close();
    // The window is painted while the pages are made and handed over.
    while (printed_.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        ProcessPendingEvents();
    // What came in while CUPS took the job is dropped too, before the error box could take it.
    ProcessPendingEvents();
    Stop();
    printed_.get();
}
