#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include <QtGlobal>

// What the window's thread and the speech thread share besides their queued
// calls. The window reads it without waiting for the speech thread, which may
// be stuck in an engine.
class SpeechHandOver {
public:
    // The piece the window wants said now; 0 for none. A piece no longer wanted
    // is not handed to the engine, or is cancelled once it has been.
    void Want(quint64 id) { wanted_.store(id); }
    bool Wanted(quint64 id) const { return id != 0 && wanted_.load() == id; }

    // speech-dispatcher, once the speech thread has reached it: its socket, and
    // the client the speech thread is to it; -1 while there is none.
    void Reached(const std::string& socket, int client) {
        const std::lock_guard lock(mutex_);
        socket_ = socket;
        client_ = client;
    }
    std::string Socket() const {
        const std::lock_guard lock(mutex_);
        return client_ >= 0 ? socket_ : std::string();
    }
    // Cancels, there, what that client was given.
    void CancelAtDispatcher() const;

private:
    std::atomic<quint64> wanted_{0};
    mutable std::mutex mutex_;
    std::string socket_;
    int client_ = -1;
};
