/*
 * Cancels the recorded client's speech, holding the lock so that Reached cannot change socket_
 * meanwhile.
 */
#include "platform/speechhandover.h"

#include "platform/dispatcherlink.h"

void SpeechHandOver::CancelAtDispatcher() const {
    const std::lock_guard lock(mutex_);
    if (client_ >= 0)
        CancelClient(socket_.c_str(), client_);
}
