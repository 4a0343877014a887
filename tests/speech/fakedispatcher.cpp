/*
 * Answers speech clients on a Unix socket with canned replies in the manner of Speech Dispatcher's
 * line protocol, and records what they send. One server thread runs the poll loop: it accepts
 * clients, cuts their input into lines, answers them and sends the delayed begin and end events
 * when these fall due. The connections and pending events belong to that thread alone while it
 * runs, so they need no lock. The recorded lines and the cancel count are read from other threads
 * under a mutex, and the stop and dead flags are followed by a byte in a pipe that wakes the loop.
 */
#include "tests/speech/fakedispatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace {

// Only the text is lowered, so the prefix must be given in lower case: "CANCEL 3" matches
// "cancel".
bool StartsWith(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// A hyphen after the code means more lines follow, a space marks the last: code 701, message 4,
// client 2 and BEGIN give "701-4", "701-2", "701 BEGIN".
std::string Event(const char* code, int message, int client, const char* name) {
    return std::string(code) + "-" + std::to_string(message) + "\r\n" + code + "-" +
           std::to_string(client) + "\r\n" + code + " " + name + "\r\n";
}

}  // namespace

FakeDispatcher::FakeDispatcher(const std::string& socket, Mode mode,
                               std::chrono::milliseconds speaking)
    : socket_(socket), mode_(mode), speaking_(speaking) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path as long as the field is refused too, since strcpy also writes the terminating null.
    if (socket.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long");
    std::strcpy(address.sun_path, socket.c_str());
    // A socket file left at this path would make bind fail.
    unlink(socket.c_str());
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot listen on " + socket);
    // Started last, when the socket already listens and the pipe exists, as Run uses both from its
    // first pass.
    thread_ = std::thread(&FakeDispatcher::Run, this);
}

FakeDispatcher::~FakeDispatcher() {
    // The flag comes before the byte: the loop may be in a poll without timeout and looks at the
    // flag only after waking.
    stop_.store(true);
    [[maybe_unused]] const ssize_t woken = write(wake_[1], "x", 1);
    // From here no other thread uses the connections, so they can be closed without a lock.
    thread_.join();
    for (const auto& [fd, connection] : connections_)
        close(fd);
    if (listener_ >= 0)
        close(listener_);
    close(wake_[0]);
    close(wake_[1]);
    unlink(socket_.c_str());
}

std::vector<std::string> FakeDispatcher::Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

int FakeDispatcher::Cancels() const {
    const std::lock_guard lock(mutex_);
    return cancels_;
}

void FakeDispatcher::Die() {
    dead_.store(true);
    // The wait below is bounded, at 200 rounds of 5 ms, about a second.
    [[maybe_unused]] const ssize_t woken = write(wake_[1], "x", 1);
    // Gone once the socket is: the server thread closes the rest.
    for (int i = 0; i < 200 && access(socket_.c_str(), F_OK) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FakeDispatcher::Run() {
    while (!stop_.load()) {
        // Setting the listener to -1 makes this happen once; the loop then goes on with just the
        // pipe until the destructor stops it.
        if (dead_.load() && listener_ >= 0) {
            close(listener_);
            listener_ = -1;
            unlink(socket_.c_str());
            for (const auto& [fd, connection] : connections_)
                close(fd);
            connections_.clear();
            events_.clear();
        }
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}};
        if (listener_ >= 0)
            fds.push_back({listener_, POLLIN, 0});
        for (const auto& [fd, connection] : connections_)
            fds.push_back({fd, POLLIN, 0});
        // With no event pending, poll waits without limit. Otherwise the nearest event decides: 10
        // ms and 60 ms ahead give 10, and an overdue one gives 0, never a negative number, which
        // would mean no limit.
        int timeout = -1;
        const auto now = std::chrono::steady_clock::now();
        for (const auto& event : events_) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(event.at - now).count();
            timeout = timeout < 0 ? int(std::max<long long>(wait, 0))
                                  : std::min(timeout, int(std::max<long long>(wait, 0)));
        }
        poll(fds.data(), fds.size(), timeout);
        if (fds[0].revents & POLLIN) {
            char buffer[16];
            // Unless the byte is taken out, every later poll would return at once.
            [[maybe_unused]] const ssize_t got = read(wake_[0], buffer, sizeof buffer);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            if (fds[i].fd == listener_) {
                Accept();
                continue;
            }
            const auto found = connections_.find(fds[i].fd);
            if (found != connections_.end() && !Read(found->second)) {
                close(found->first);
                connections_.erase(found);
            }
        }
        const auto due = std::chrono::steady_clock::now();
        for (auto event = events_.begin(); event != events_.end();) {
            if (event->at > due) {
                ++event;
                continue;
            }
            // An event whose client has left is dropped unsent.
            if (connections_.count(event->fd))
                Send(event->fd, event->lines);
            event = events_.erase(event);
        }
    }
}

void FakeDispatcher::Accept() {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        connections_[fd] = Connection{fd, nextClient_++, {}, false, {}};
}

bool FakeDispatcher::Read(Connection& connection) {
    char buffer[4096];
    const ssize_t got = read(connection.fd, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    // Copied because QUIT makes Line erase the connection, after which the reference must not be
    // used. Returning true then keeps the caller from closing and erasing it a second time.
    const int fd = connection.fd;
    connection.input.append(buffer, size_t(got));
    // One read may bring several lines or part of one: "SPEAK\r\nHel" handles SPEAK and keeps
    // "Hel" for the next read.
    for (size_t end; (end = connection.input.find("\r\n")) != std::string::npos;) {
        const std::string line = connection.input.substr(0, end);
        connection.input.erase(0, end + 2);
        Line(connection, line);
        if (!connections_.count(fd))
            return true;  // it said QUIT
    }
    return true;
}

void FakeDispatcher::Line(Connection& connection, const std::string& line) {
    const int fd = connection.fd;
    // After SPEAK, lines are message text, not commands, until a lone dot. "One" and "Two" are
    // recorded as a single entry, "say One\nTwo".
    if (connection.data) {
        if (line != ".") {
            connection.text += connection.text.empty() ? line : "\n" + line;
            return;
        }
        connection.data = false;
        Note(connection, "say " + connection.text);
        connection.text.clear();
        // The message is recorded but gets no reply, so the client is left waiting.
        if (mode_ == Mode::Stuck)
            return;
        const int message = nextMessage_++;
        Send(fd, "225-" + std::to_string(message) + "\r\n225 OK MESSAGE QUEUED\r\n");
        if (mode_ == Mode::Speaks) {
            const auto now = std::chrono::steady_clock::now();
            // Queued rather than sent, so the loop stays free to take a cancel meanwhile. With 50
            // ms of speaking, BEGIN is due after 10 ms and END after 60.
            events_.push_back({now + std::chrono::milliseconds(10), fd,
                               ::Event("701", message, connection.client, "BEGIN")});
            events_.push_back({now + std::chrono::milliseconds(10) + speaking_, fd,
                               ::Event("702", message, connection.client, "END")});
        }
        return;
    }
    // Recorded before the reply goes out, so a client that has its answer finds the command in
    // Lines.
    Note(connection, line);
    if (StartsWith(line, "history get client_id")) {
        Send(fd, "245-" + std::to_string(connection.client) + "\r\n245 OK CLIENT ID SENT\r\n");
    } else if (StartsWith(line, "speak")) {
        connection.data = true;
        Send(fd, "230 OK RECEIVING DATA\r\n");
    } else if (StartsWith(line, "cancel")) {
        {
            const std::lock_guard lock(mutex_);
            ++cancels_;
        }
        // What was to come of that client's message is no more.
        int target = fd;
        // In "CANCEL 3" the character at index 7 starts the client number, so one connection can
        // cancel another's speech. Without a number the sender itself is meant.
        if (line.size() > 7 && std::isdigit(static_cast<unsigned char>(line[7]))) {
            const int client = std::stoi(line.substr(7));
            for (const auto& [other, open] : connections_) {
                if (open.client == client)
                    target = other;
            }
        }
        events_.erase(std::remove_if(events_.begin(), events_.end(),
                                     [&](const auto& event) { return event.fd == target; }),
                      events_.end());
        Send(fd, "213 OK CANCELED\r\n");
    } else if (StartsWith(line, "quit")) {
        Send(fd, "231 HAPPY HACKING\r\n");
        close(fd);
        connections_.erase(fd);
    } else {
        Send(fd, "200 OK\r\n");
    }
}

void FakeDispatcher::Send(int fd, const std::string& text) {
    // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and by
    // default end the whole process.
    [[maybe_unused]] const ssize_t sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

void FakeDispatcher::Note(const Connection& connection, const std::string& line) {
    const std::lock_guard lock(mutex_);
    // The client number leads each entry, as in "2 say Hello", to tell connections apart.
    lines_.push_back(std::to_string(connection.client) + " " + line);
}
