#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Reads texts aloud. The window talks to this and never to a speech engine, so
// that tests can see what would be said.
class Speaker : public QObject {
    Q_OBJECT

public:
    enum class State {
        Ready,        // not reading; Read starts
        Reading,      // between a Read and its end or Stop
        Unavailable,  // for good: Read does nothing; Reason says why
    };

    using QObject::QObject;

    // Reads the parts one after another, with a pause between them, in a voice
    // for the language (a two-letter code such as "en"). Stops whatever it was
    // reading first. Returns at once: the reading goes on in the background.
    virtual void Read(const QStringList& parts, const QString& language) = 0;
    // Stops reading at once; back to Ready.
    virtual void Stop() = 0;

    State CurrentState() const { return state_; }
    // Why it is Unavailable, as one sentence for the user.
    QString Reason() const { return reason_; }

Q_SIGNALS:
    void StateChanged();
    // The part with this index of the last Read has begun to be heard; a view
    // can mark it. Parts that are only spaces are not read and not counted.
    void PartStarted(int index);
    // The part with this index of the last Read has been read to its end,
    // counted as for PartStarted.
    void PartRead(int index);

protected:
    void SetState(State state, const QString& reason = {});

private:
    State state_ = State::Ready;
    QString reason_;
};
