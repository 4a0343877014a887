#include "platform/textdevice.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The window stays painted while pages go out. All events are taken, input too, so that
// TBusyScope drops what came in meanwhile; left in the queue it would run after the job.
void ProcessPendingEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// Qt's device-independent pixels: what a font's pixel size and a layout's tab stops count in.
int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace

TBusyScope::TBusyScope()
    : cursorSet_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (cursorSet_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyScope::~TBusyScope() {
    if (cursorSet_)
        QGuiApplication::restoreOverrideCursor();
}

bool TBusyScope::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

QFont FontInPoints(const QFont& font) {
    QFont result(font);
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        // Whole points, as the screen font's size is named: 13 pixels at 96 dpi are 10 points.
        const long points = std::lround(font.pixelSize() * 72.0 / ScreenDpi());
        result.setPointSize(static_cast<int>(std::max(1L, points)));
    }
    return result;
}

qreal TabStopDistance(const QFontMetricsF& metrics) {
    return 8 * metrics.averageCharWidth();
}

TTextDevice::TTextDevice(QPrinter& printer) : printer_(printer) {}

void TTextDevice::Open(const QString& documentName) {
    printer_.setDocName(documentName);
    if (!painter_.begin(&printer_))
        throw std::runtime_error("Printer selected is not valid");
    pageWidth_ = printer_.width();
    pageHeight_ = printer_.height();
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
    const QFontMetricsF metrics(painter_.font(), &printer_);
    lineHeight_ = metrics.lineSpacing();
    tabWidth_ = TabStopDistance(metrics);
}

void TTextDevice::WriteLine(const QString& line) {
    // One layout measures and draws the text, shaping it once; it breaks anywhere, as the
    // page's edge falls, and sets tabs from the start of each printed line. Qt counts tab
    // stops in device-independent pixels, not the printer's.
    QTextLayout layout(line, painter_.font(), &printer_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    option.setTabStopDistance(tabWidth_ * ScreenDpi() / printer_.logicalDpiY());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
        row.setLineWidth(pageWidth_);
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        StartLine();
        QTextLine row = layout.lineAt(i);
        row.setPosition(QPointF(0, 0));
        row.draw(&painter_, QPointF(0, y_));
        y_ += lineHeight_;
    }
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

void TTextDevice::Close() {
    ProcessPendingEvents();
    // Qt hands the job to CUPS inside end() and drops the answer, so a queue that refuses
    // jobs would pass for success: ask CUPS how the last request went.
    painter_.end();
    const bool refused = printer_.outputFormat() == QPrinter::NativeFormat &&
                         !printer_.printerName().isEmpty() &&
                         cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    const std::string reason = refused ? cupsLastErrorString() : std::string();
    // What came in while CUPS took the job is dropped too, before the error box could take it.
    ProcessPendingEvents();
    if (refused)
        throw std::runtime_error("The print job could not be started: " + reason);
}
