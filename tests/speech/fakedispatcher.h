#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A speech-dispatcher for the tests: it speaks the protocol libspeechd speaks
// on a socket of its own (SPEECHD_ADDRESS points there), in a thread of its own,
// and notes each line it is sent. How it takes a message:
//   Speaks  begins a moment after, ends after a while
//   Mute    takes it and never begins
//   Stuck   never answers it, as a daemon stuck on its sound output
class FakeDispatcher {
public:
    enum class Mode { Speaks, Mute, Stuck };

    FakeDispatcher(const std::string& socket, Mode mode,
                   std::chrono::milliseconds speaking = std::chrono::milliseconds(40));
    ~FakeDispatcher();

    // Every line sent to it, as "<connection> <line>", the text of a message
    // as "<connection> say <text>".
    std::vector<std::string> Lines() const;
    // How many times it was asked to cancel; by another connection, with the client's id.
    int Cancels() const;
    // Ends as a killed daemon does: no more connections, and those open are closed.
    void Die();

private:
    struct Connection {
        int fd;
        int client;
        std::string input;
        bool data = false;  // between SPEAK and "."
        std::string text;
    };
    struct Event {
        std::chrono::steady_clock::time_point at;
        int fd;
        std::string lines;
    };

    void Run();
    void Accept();
    bool Read(Connection& connection);
    void Line(Connection& connection, const std::string& line);
    void Send(int fd, const std::string& text);
    void Note(const Connection& connection, const std::string& line);

    const std::string socket_;
    const Mode mode_;
    const std::chrono::milliseconds speaking_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> dead_{false};
    std::map<int, Connection> connections_;  // by fd; the server thread's own
    std::vector<Event> events_;              // the server thread's own
    int nextClient_ = 1;
    int nextMessage_ = 1;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int cancels_ = 0;
    std::thread thread_;
};
