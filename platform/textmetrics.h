#pragma once

#include <QFont>
#include <QFontMetricsF>

// How the view's text is measured, the same on the screen and on paper.

// Qt's device-independent pixels: what a font's pixel size and a layout's tab stops count in.
int ScreenDpi();

// The font as it shows on the screen, its size given in points.
QFont FontInPoints(const QFont& font);

// The distance between tab stops for a font, on the printout and in the view
// alike: eight of its average character widths.
qreal TabStopDistance(const QFontMetricsF& metrics);
