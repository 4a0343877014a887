/*
 * Reaches the daemon over short-lived, non-blocking Unix sockets, and keeps a process-wide table
 * of the clients to be silenced at the end. NoteClient fills a slot and ForgetClient frees it;
 * CancelNotedClients sets the ending flag, then sends a cancel request for each slot in use. That
 * path formats its text by hand and takes no lock or heap memory, since a signal may interrupt any
 * thread halfway through either.
 */
#include "platform/dispatcherlink.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// A socket connected to path without waiting, or -1.
int Connect(const char* path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path, length + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    // close may overwrite errno, and TakesConnections reads the reason connect failed from it.
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

// "CANCEL <client>" and "QUIT", each ended as the protocol wants, into buffer.
size_t CancelRequest(int client, char* buffer, size_t size) {
    // Digits come out lowest first and are copied backwards below: client 42 is stored as "2", "4"
    // and gives "CANCEL 42\r\nQUIT\r\n", 17 bytes without a terminator.
    char digits[16];
    size_t count = 0;
    unsigned value = unsigned(client);
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof digits);
    const char head[] = "CANCEL ";
    const char tail[] = "\r\nQUIT\r\n";
    const size_t length = sizeof head - 1 + count + sizeof tail - 1;
    if (length > size)
        return 0;
    char* at = buffer;
    std::memcpy(at, head, sizeof head - 1);
    at += sizeof head - 1;
    while (count > 0)
        *at++ = digits[--count];
    std::memcpy(at, tail, sizeof tail - 1);
    return length;
}

// A fixed table, so that a signal handler can read it: a slot is 0 free, 1 being
// written, 2 in use.
struct Client {
    std::atomic<int> state{0};
    std::atomic<int> id{-1};
    char socket[sizeof(sockaddr_un::sun_path)] = {};
};
constexpr int kClients = 16;
Client clients[kClients];
std::atomic<bool> ending{false};

}  // namespace

bool TakesConnections(const char* socket) {
    const int fd = Connect(socket);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    return errno == EAGAIN;  // listening, its queue full
}

void CancelClient(const char* socket, int client) noexcept {
    // A signal handler must leave errno as the interrupted code had it.
    const int savedErrno = errno;
    char request[64];
    const size_t length = CancelRequest(client, request, sizeof request);
    const int fd = length > 0 ? Connect(socket) : -1;
    if (fd >= 0) {
        // MSG_NOSIGNAL keeps a connection the daemon has already closed from raising SIGPIPE.
        [[maybe_unused]] const ssize_t sent =
            send(fd, request, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        close(fd);
    }
    errno = savedErrno;
}

void NoteClient(const char* socket, int client) {
    if (std::strlen(socket) >= sizeof Client::socket)
        return;
    for (Client& slot : clients) {
        int free = 0;
        // Claiming the slot by exchange keeps two threads from filling the same one. With all 16
        // taken, the client goes unnoted.
        if (!slot.state.compare_exchange_strong(free, 1))
            continue;
        slot.id.store(client);
        std::strcpy(slot.socket, socket);
        // Stored last, so that whoever reads 2 finds the id and path complete.
        slot.state.store(2);
        return;
    }
}

void ForgetClient(int client) {
    for (Client& slot : clients) {
        int used = 2;
        if (slot.id.load() == client && slot.state.compare_exchange_strong(used, 0))
            return;
    }
}

void CancelNotedClients() noexcept {
    // The flag is never cleared, so a second call sends nothing.
    if (ending.exchange(true))
        return;
    for (Client& slot : clients) {
        if (slot.state.load() == 2)
            CancelClient(slot.socket, slot.id.load());
    }
}

bool ProgramEnding() {
    return ending.load();
}
