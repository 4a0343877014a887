#include "platform/textmetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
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
