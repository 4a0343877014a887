/*
 * Stores the reading state; a new reason alone also signals.
 */
#include "platform/speaker.h"

void Speaker::SetState(State state, const QString& reason) {
    if (state == state_ && reason == reason_)
        return;
    state_ = state;
    reason_ = reason;
    Q_EMIT StateChanged();
}
