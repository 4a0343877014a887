/*
 * Turns a strip of two square images into a button's normal and disabled icons, keying one colour
 * out as transparent.
 */
#include "platform/bitbtn.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/picture.h"

TBitBtn::TBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
}

void TBitBtn::SetGlyph(const QString& path) {
    QImage strip = LoadPicture(path);
    // A strip 30 wide and 16 high is under 2 * 16, so the button keeps the icon it had.
    if (strip.isNull() || strip.width() < 2 * strip.height())
        return;
    // In this format a pixel is one QRgb, so the loop can compare and overwrite pixels in place.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = strip.pixel(0, strip.height() - 1);
    for (int y = 0; y < strip.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            if (row[x] == ground)
                row[x] = qRgba(0, 0, 0, 0);
        }
    }
    const int side = strip.height();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(strip.copy(0, 0, side, side)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(strip.copy(side, 0, side, side)), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(side, side));
}
