/*
 * Wraps a list of texts as a source read one by one, and announces changes of state.
 */
#include "platform/speaker.h"

void Speaker::Read(const QStringList& parts, const QString& language) {
    ReadParts(std::make_unique<ListedParts>(parts), language);
}

void Speaker::SetState(State state, const QString& reason) {
    if (state == state_ && reason == reason_)
        return;
    state_ = state;
    reason_ = reason;
    Q_EMIT StateChanged();
}

std::optional<QString> ListedParts::Next() {
    // next_ stays at the end, so further calls give nullopt too.
    if (next_ >= parts_.size())
        return std::nullopt;
    return parts_[next_++];
}
