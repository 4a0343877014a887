// The application while a job is made: busy cursor, user input dropped, painting going on;
// and all of it undone when the job ends, also in an error. Drawn to PDF files, with no
// printer reachable.

#include "ui/storyprint.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <optional>
#include <stdexcept>

namespace {

// A window that counts what reaches it.
class Probe : public QWidget {
public:
    Probe() : button_(QStringLiteral("Print"), this) {
        resize(200, 100);
        connect(&button_, &QPushButton::clicked, this, [this] { ++clicks; });
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { ++shortcuts; });
    }

    // A click, a key, a shortcut and a turn of the wheel.
    void SendInput() {
        QTest::mouseClick(&button_, Qt::LeftButton);
        QTest::keyClick(this, Qt::Key_A);
        QTest::keyClick(this, Qt::Key_K, Qt::ControlModifier);
        QWheelEvent wheel(QPointF(10, 10), mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(this, &wheel);
    }
    int Inputs() const { return clicks + keys + shortcuts + wheels; }

    int clicks = 0;
    int keys = 0;
    int shortcuts = 0;
    int wheels = 0;
    int paints = 0;

protected:
    // Typed keys: Ctrl on its way to the shortcut is not one.
    void keyPressEvent(QKeyEvent* event) override { keys += event->text().isEmpty() ? 0 : 1; }
    void wheelEvent(QWheelEvent*) override { ++wheels; }
    void paintEvent(QPaintEvent*) override { ++paints; }

private:
    QPushButton button_;
};

QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1 of the story").arg(i));
    return lines;
}

QFont ViewFont() {
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    return font;
}

// What the application was like at the first page break.
struct DuringJob {
    bool busyCursor = false;
    int inputs = 0;
    int paints = 0;
};

}  // namespace

class BusyPrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void job_dropsInputAndGoesOnPainting();
    void failedJob_leavesNothingBehind_data();
    void failedJob_leavesNothingBehind();

private:
    std::optional<Probe> probe_;
    QTemporaryDir dir_;
};

void BusyPrintTest::init() {
    probe_.emplace();
    probe_->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*probe_));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void BusyPrintTest::job_dropsInputAndGoesOnPainting() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir_.filePath(QStringLiteral("story.pdf")));

    DuringJob during;
    Probe& probe = *probe_;
    // Runs where the job first lets events through, at its first page break.
    QTimer::singleShot(0, &probe, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during.busyCursor = cursor && cursor->shape() == Qt::WaitCursor;
        probe.SendInput();
        during.inputs = probe.Inputs();
        during.paints = probe.paints;
        probe.update();
    });
    PrintStory(printer, Numbered(500), ViewFont(), QStringLiteral("story.yrn"));

    QVERIFY2(during.busyCursor, "the busy cursor shows during the job");
    QCOMPARE(during.inputs, 0);
    QVERIFY2(probe.paints > during.paints, "the window is painted at a later page break");
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Dropped, not kept for later.
    QTest::qWait(50);
    QCOMPARE(probe.Inputs(), 0);

    probe.SendInput();
    QCOMPARE(probe.clicks, 1);
    QCOMPARE(probe.keys, 1);
    QCOMPARE(probe.shortcuts, 1);
    QCOMPARE(probe.wheels, 1);
}

void BusyPrintTest::failedJob_leavesNothingBehind_data() {
    QTest::addColumn<bool>("onThePdfPrinter");
    QTest::newRow("no printer set up") << false;
    QTest::newRow("printer that cannot start the job") << true;
}

void BusyPrintTest::failedJob_leavesNothingBehind() {
    QFETCH(bool, onThePdfPrinter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath(QStringLiteral("no such folder/story.pdf")));

    const auto print = [&] {
        if (onThePdfPrinter)
            PrintStory(printer, Numbered(500), ViewFont(), QStringLiteral("story.yrn"));
        else
            PrintStory(Numbered(500), ViewFont(), QStringLiteral("story.yrn"));
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, print());

    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    probe_->SendInput();
    QCOMPARE(probe_->clicks, 1);
    QCOMPARE(probe_->keys, 1);
}

int main(int argc, char** argv) {
    // No printer of this machine is reached, and nothing is written in the real home folder.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    qputenv("CUPS_SERVER", home.filePath(QStringLiteral("no-cupsd.sock")).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication application(argc, argv);
    BusyPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_busyprint.moc"
