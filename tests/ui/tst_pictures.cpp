/*
 * Loads the XPM pictures from the Qt resources by path and examines them pixel by pixel. A button
 * strip is 32 by 16: the enabled picture in the left 16 columns, the disabled one in the right 16.
 * The strip tests and the icon test draw their rows from AddButtons and AddIcons, while the size
 * test has its own table, so a new picture has to be entered in both places.
 */
#include <QImage>
#include <QSet>
#include <QTest>

// The compiled-in pictures load and keep the form the buttons and the window rely on.
class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picture_hasItsSizeAndAtMost16Colours_data();
    void picture_hasItsSizeAndAtMost16Colours();
    void buttonStrip_bottomLeftIsOliveInBothHalves_data();
    void buttonStrip_bottomLeftIsOliveInBothHalves();
    void buttonStrip_disabledHalfIsGrey_data();
    void buttonStrip_disabledHalfIsGrey();
    void buttonStrip_enabledHalfHasColour_data();
    void buttonStrip_enabledHalfHasColour();
    void icon_groundIsTransparent_data();
    void icon_groundIsTransparent();
};

namespace {

// qRgb sets full alpha, so a pixel equal to this is opaque as well.
const QRgb kOlive = qRgb(0x80, 0x80, 0x00);

void AddButtons() {
    QTest::addColumn<QString>("path");
    QTest::newRow("open") << QStringLiteral(":/buttons/open.xpm");
    QTest::newRow("print") << QStringLiteral(":/buttons/print.xpm");
    QTest::newRow("close") << QStringLiteral(":/buttons/close.xpm");
}

void AddIcons() {
    QTest::addColumn<QString>("path");
    QTest::newRow("32") << QStringLiteral(":/icons/yarnspin-32.xpm");
    QTest::newRow("16") << QStringLiteral(":/icons/yarnspin-16.xpm");
}

}  // namespace

void TestPictures::picture_hasItsSizeAndAtMost16Colours_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon 32") << QStringLiteral(":/icons/yarnspin-32.xpm") << QSize(32, 32);
    QTest::newRow("icon 16") << QStringLiteral(":/icons/yarnspin-16.xpm") << QSize(16, 16);
    QTest::newRow("open") << QStringLiteral(":/buttons/open.xpm") << QSize(32, 16);
    QTest::newRow("print") << QStringLiteral(":/buttons/print.xpm") << QSize(32, 16);
    QTest::newRow("close") << QStringLiteral(":/buttons/close.xpm") << QSize(32, 16);
}

void TestPictures::picture_hasItsSizeAndAtMost16Colours() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    // A path that is not in the resources gives a null image and no error, so this comes before
    // the size.
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    // The values include alpha: a transparent pixel counts apart from an opaque one of the same
    // colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

void TestPictures::buttonStrip_bottomLeftIsOliveInBothHalves_data() {
    AddButtons();
}

// The button takes the bottom-left pixel's colour as transparent.
void TestPictures::buttonStrip_bottomLeftIsOliveInBothHalves() {
    QFETCH(QString, path);
    const QImage image(path);
    QCOMPARE(image.pixel(0, 15), kOlive);
    QCOMPARE(image.pixel(16, 15), kOlive);
}

void TestPictures::buttonStrip_disabledHalfIsGrey_data() {
    AddButtons();
}

void TestPictures::buttonStrip_disabledHalfIsGrey() {
    QFETCH(QString, path);
    const QImage image(path);
    // Set once a pixel differs between the halves, so a right half that merely repeats the left
    // one fails.
    bool differs = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            // Equal channels; black and white pass too.
            const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            QVERIFY2(c == kOlive || grey, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            // Compares the same spot in the left half: 20,3 with 4,3.
            differs = differs || c != image.pixel(x - 16, y);
        }
    }
    QVERIFY(differs);
}

void TestPictures::buttonStrip_enabledHalfHasColour_data() {
    AddButtons();
}

void TestPictures::buttonStrip_enabledHalfHasColour() {
    QFETCH(QString, path);
    const QImage image(path);
    int coloured = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb c = image.pixel(x, y);
            // Olive is left out because its own channels differ; the ground alone would otherwise
            // count as colour.
            if (c != kOlive && (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)))
                ++coloured;
        }
    }
    QVERIFY(coloured > 0);
}

void TestPictures::icon_groundIsTransparent_data() {
    AddIcons();
}

void TestPictures::icon_groundIsTransparent() {
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(image.hasAlphaChannel());
    // The icons are square, so this serves for both axes: 31 for the larger one.
    const int last = image.width() - 1;
    // The pencil lies from the upper left to the lower right: the other corners are ground.
    QCOMPARE(qAlpha(image.pixel(last, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(0, last)), 0);
}

// QImage needs no GUI application, so none is started.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
