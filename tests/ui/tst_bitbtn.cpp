/*
 * Checks which picture a TBitBtn shows in each state once SetGlyph has been given a path. Half
 * cuts the expected image out of the strip and Shown takes the actual one from the button's icon;
 * both end in the same 32-bit format, so QCOMPARE can match them directly. Qt Test runs each _data
 * slot first to supply the paths.
 */
#include <QIcon>
#include <QImage>
#include <QTest>

#include "platform/bitbtn.h"
#include "tests/ui/windowtest.h"

// The picture buttons take each state's image from its half of the strip.
class TestBitBtn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void glyph_enabledFromTheLeftHalf_disabledFromTheGreyHalf_data();
    void glyph_enabledFromTheLeftHalf_disabledFromTheGreyHalf();
    void glyph_thatCannotBeUsed_leavesNoIcon_data();
    void glyph_thatCannotBeUsed_leavesNoIcon();
};

namespace {

// One half of the strip as the button should show it: its bottom-left colour clear.
QImage Half(const QImage& strip, int index) {
    // The strip is two squares side by side, so its height is also the width of one: in a strip of
    // 32 by 16, index 1 copies columns 16 to 31.
    const int side = strip.height();
    QImage half = strip.copy(index * side, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    // Read from the whole strip, so the right half too is cleared by the colour in the left half's
    // corner.
    const QRgb ground = strip.pixel(0, side - 1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (half.pixel(x, y) == ground)
                half.setPixel(x, y, qRgba(0, 0, 0, 0));
    return half;
}

QImage Shown(const TBitBtn& button, QIcon::Mode mode) {
    return button.icon()
        .pixmap(button.iconSize(), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

void TestBitBtn::glyph_enabledFromTheLeftHalf_disabledFromTheGreyHalf_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("open") << QStringLiteral(":/buttons/open.xpm");
    QTest::newRow("print") << QStringLiteral(":/buttons/print.xpm");
    QTest::newRow("close") << QStringLiteral(":/buttons/close.xpm");
}

void TestBitBtn::glyph_enabledFromTheLeftHalf_disabledFromTheGreyHalf() {
    QFETCH(QString, path);
    const QImage strip(path);
    QVERIFY(!strip.isNull());
    TBitBtn button(QStringLiteral("&Open"));
    button.SetGlyph(path);
    QCOMPARE(button.iconSize(), QSize(16, 16));
    QCOMPARE(Shown(button, QIcon::Normal), Half(strip, 0));
    QCOMPARE(Shown(button, QIcon::Active), Half(strip, 0));
    QCOMPARE(Shown(button, QIcon::Disabled), Half(strip, 1));
    // Were the halves alike, the comparisons above would pass whichever half the button used.
    QVERIFY(Half(strip, 0) != Half(strip, 1));
}

void TestBitBtn::glyph_thatCannotBeUsed_leavesNoIcon_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << QStringLiteral(":/buttons/no-such-picture.xpm");
    // One square, not a strip of two.
    QTest::newRow("square") << QStringLiteral(":/icons/yarnspin-16.xpm");
}

void TestBitBtn::glyph_thatCannotBeUsed_leavesNoIcon() {
    QFETCH(QString, path);
    TBitBtn button(QStringLiteral("&Open"));
    button.SetGlyph(path);
    // The button is new, so a null icon means SetGlyph set nothing.
    QVERIFY(button.icon().isNull());
}

YARNSPIN_WINDOW_TEST_MAIN(TestBitBtn)
#include "tst_bitbtn.moc"
