#pragma once

#include <chrono>
#include <cstdlib>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QtGlobal>

// What plays into the sink, as tests/speech/soundserver.sh records it (the file
// YARNSPIN_TEST_RECORDING names), read as it comes from where it stood when made.
class SoundRecording {
public:
    SoundRecording() : file_(qEnvironmentVariable("YARNSPIN_TEST_RECORDING")) {
        if (file_.open(QIODevice::ReadOnly))
            file_.seek(file_.size());
    }
    bool IsOpen() const { return file_.isOpen(); }

    // Whether any sound came since the last look.
    bool SoundCame() {
        const QByteArray data = file_.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(data.constData());
        for (qsizetype i = 0; i < data.size() / 2; ++i) {
            if (std::abs(samples[i]) > 100)
                return true;
        }
        return false;
    }

    // Whether any sound comes within the time, processing events meanwhile.
    bool SoundWithin(std::chrono::milliseconds time) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < time.count()) {
            if (SoundCame())
                return true;
            QTest::qWait(10);
        }
        return SoundCame();
    }

    // Milliseconds from the clock's start to the first sound, or -1 after ten
    // seconds; with events, the window's are processed while it waits.
    double FirstSound(const QElapsedTimer& clock, bool events) {
        while (clock.elapsed() < 10'000) {
            if (SoundCame())
                return clock.nsecsElapsed() / 1e6;
            if (events)
                QTest::qWait(1);
            else
                QThread::usleep(500);
        }
        return -1;
    }

    // Until a second goes by without sound.
    void WaitForQuiet() {
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 1000) {
            if (SoundCame())
                quiet.restart();
            QTest::qWait(20);
        }
    }

private:
    QFile file_;
};
