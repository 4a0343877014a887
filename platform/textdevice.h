#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <QString>

class QPrinter;

// While it lives, the application shows the busy cursor and user input (clicks, keys, the
// wheel, shortcuts) is dropped as it comes, not kept for later: a click on Print during a
// job must not become another job once it ends. Painting and timers go on.
class TBusyScope : public QObject {
public:
    TBusyScope();
    ~TBusyScope() override;
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cursorSet_;
};

// Lines of text on a printer as one job, from Open to Close: each line below the last from
// the top left of the printable area, a new page when the next line would not fit. While
// pages go out the window is repainted; for the device's whole life it is busy (TBusyScope).
class TTextDevice {
public:
    explicit TTextDevice(QPrinter& printer);
    TTextDevice(const TTextDevice&) = delete;
    TTextDevice& operator=(const TTextDevice&) = delete;

    // Starts the job under the given name; throws when the printer cannot take one.
    void Open(const QString& documentName);
    // Sets the font of the lines that follow, carried over in points.
    void SetFont(const QFont& font);
    // Draws the line and ends it. Text wider than the page goes on in the next printed line;
    // a tab goes to the next stop, eight average character widths apart.
    void WriteLine(const QString& line);
    // Ends the job and hands it over; throws when the spooler did not take it.
    void Close();

private:
    void TakeMetrics();
    void StartLine();

    TBusyScope busy_;
    QPrinter& printer_;
    QPainter painter_;
    qreal pageWidth_ = 0;
    qreal pageHeight_ = 0;
    qreal lineHeight_ = 0;
    qreal tabWidth_ = 0;
    qreal y_ = 0;
};

// The font as it shows on the screen, its size given in points.
QFont FontInPoints(const QFont& font);

// The distance between tab stops for a font, on the printout and in the view
// alike: eight of its average character widths.
qreal TabStopDistance(const QFontMetricsF& metrics);
