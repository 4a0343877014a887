#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/speaker.h"

// A Speaker that says nothing: it notes what it is asked to read, and the test
// says when a reading ends or the speaker becomes unavailable.
class FakeSpeaker : public Speaker {
public:
    struct Reading {
        QStringList parts;
        QString language;
    };

    QList<Reading> reads;
    int stopped = 0;  // Stops that ended a reading

    void Read(const QStringList& parts, const QString& language) override {
        if (CurrentState() == State::Unavailable)
            return;
        reads.append({parts, language});
        SetState(State::Reading);
    }

    void Stop() override {
        if (CurrentState() != State::Reading)
            return;
        ++stopped;
        SetState(State::Ready);
    }

    // The part with this index of the last reading begins to be heard.
    void StartPart(int index) { Q_EMIT PartStarted(index); }

    // The last reading goes to its end.
    void Finish() {
        for (int i = 0; i < reads.last().parts.size(); ++i) {
            Q_EMIT PartStarted(i);
            Q_EMIT PartRead(i);
        }
        SetState(State::Ready);
    }

    void MakeUnavailable(const QString& reason) { SetState(State::Unavailable, reason); }
};
