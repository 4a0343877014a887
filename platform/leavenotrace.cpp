#include "platform/leavenotrace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The private folder, once made. What removes it may run in a signal handler,
// so it uses only async-signal-safe calls and this fixed buffer.
char folder[4096];
std::atomic<bool> folderMade{false};
// Whether the folder stands in for the runtime folder, so that a speech daemon
// started for us keeps its socket there.
bool folderIsRuntime = false;

// The signals that end the program cleanly; SIGKILL cannot be caught.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT};

bool IsDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Empties the folder open as fd, folders in it too (Qt may make one for its
// runtime files).
void RemoveEntries(int fd, int depth) {
    alignas(dirent64) char buffer[4096];
    // Entries removed while reading can hide others; read again until none is left.
    for (bool removed = true; removed;) {
        removed = false;
        if (lseek(fd, 0, SEEK_SET) != 0)
            return;
        ssize_t size;
        while ((size = getdents64(fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (IsDot(entry->d_name))
                    continue;
                if (unlinkat(fd, entry->d_name, 0) == 0) {
                    removed = true;
                    continue;
                }
                if (errno != EISDIR || depth >= 8)
                    continue;
                const int sub =
                    openat(fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0)
                    continue;
                RemoveEntries(sub, depth + 1);
                close(sub);
                if (unlinkat(fd, entry->d_name, AT_REMOVEDIR) == 0)
                    removed = true;
            }
        }
    }
}

// The number in text, or 0 when it is none (strtol is not safe in a signal handler).
pid_t ParsePid(const char* text) {
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > 1L << 30)
            return 0;
    }
    return *text ? 0 : pid_t(value);
}

// Reads at most size - 1 bytes of the file, ended with a 0; false when it cannot.
bool ReadSmallFile(const char* path, char* buffer, size_t size) {
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t length = 0;
    ssize_t got;
    while (length + 1 < size && (got = read(fd, buffer + length, size - 1 - length)) > 0)
        length += size_t(got);
    close(fd);
    buffer[length] = '\0';
    return length > 0;
}

// Appends text to buffer, which holds size bytes; false when it does not fit.
bool Append(char* buffer, size_t size, const char* text) {
    const size_t used = std::strlen(buffer);
    const size_t more = std::strlen(text);
    if (used + more + 1 > size)
        return false;
    std::memcpy(buffer + used, text, more + 1);
    return true;
}

bool Running(pid_t pid) {
    return kill(pid, 0) == 0;
}

// Where the folder is the runtime folder, a speech daemon that the speech library
// started on demand has its socket in it and would run on without one: end it,
// with SIGKILL if it does not go within a second. Only a process whose command
// line names our folder is ended, so a stale pid file harms nobody.
void EndSpeechDaemon() {
    if (!folderIsRuntime)
        return;
    char path[sizeof folder + 64] = "";
    if (!Append(path, sizeof path, folder) ||
        !Append(path, sizeof path, "/speech-dispatcher/pid/speech-dispatcher.pid"))
        return;
    char number[32];
    if (!ReadSmallFile(path, number, sizeof number))
        return;
    number[std::strcspn(number, "\n")] = '\0';
    const pid_t pid = ParsePid(number);
    if (pid <= 1)
        return;
    char cmdline[8192];
    path[0] = '\0';
    if (!Append(path, sizeof path, "/proc/") || !Append(path, sizeof path, number) ||
        !Append(path, sizeof path, "/cmdline") || !ReadSmallFile(path, cmdline, sizeof cmdline))
        return;
    // The arguments are parted by zeros: look at each.
    bool ours = false;
    for (size_t at = 0; at < sizeof cmdline - 1 && cmdline[at];) {
        if (std::strstr(cmdline + at, folder))
            ours = true;
        at += std::strlen(cmdline + at) + 1;
    }
    if (!ours)
        return;
    if (kill(pid, SIGTERM) != 0)
        return;
    const timespec step{0, 20 * 1000 * 1000};
    for (int i = 0; i < 50 && Running(pid); ++i)
        nanosleep(&step, nullptr);
    if (Running(pid))
        kill(pid, SIGKILL);
}

// May run twice at once (a signal during the removal at exit): both do the same.
void RemoveFolder() noexcept {
    if (!folderMade.load())
        return;
    const int savedErrno = errno;
    EndSpeechDaemon();
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        RemoveEntries(fd, 0);
        close(fd);
    }
    rmdir(folder);
    folderMade.store(false);
    errno = savedErrno;
}

// Cleans up, then ends the program by the signal's own default action, so that
// a parent sees how it ended (and SIGQUIT and SIGABRT dump core where the limits
// allow).
extern "C" void EndOnSignal(int signal) {
    RemoveFolder();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    // The signal is blocked while its handler runs: let it through now.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    _exit(128 + signal);  // only if the signal could not end the program
}

bool IsWritableFolder(const char* path) {
    struct stat status;
    return path && *path && stat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           access(path, W_OK | X_OK) == 0;
}

// D-Bus looks for the session bus in the environment, then for the user bus
// in the runtime folder; finding neither, it starts one of its own.
bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat status;
    return stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

void MakeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool hasRuntime = IsWritableFolder(runtime);
    const char* parent = hasRuntime ? runtime : std::getenv("TMPDIR");
    if (!IsWritableFolder(parent))
        parent = "/tmp";
    const std::string pattern = std::string(parent) + "/yarnspin-XXXXXX";
    if (pattern.size() >= sizeof folder)
        return;
    std::memcpy(folder, pattern.c_str(), pattern.size() + 1);
    // Marked first: a signal coming during mkdtemp finds the name to remove.
    folderMade.store(true);
    if (!mkdtemp(folder)) {
        folderMade.store(false);
        return;
    }
    setenv("TMPDIR", folder, 1);
    if (!runtime || !*runtime) {
        setenv("XDG_RUNTIME_DIR", folder, 1);
        folderIsRuntime = true;
    }
}

void EndOnSignals() {
    for (const int signal : kEndingSignals) {
        struct sigaction action = {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

void LeaveNoTrace() {
    if (!HasSessionBus()) {
        // Any address it cannot reach; no name of a transport turns autolaunch off.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    EndOnSignals();
    std::atexit(RemoveFolder);
    MakeFolder();
}

void RemovePrivateFolder() noexcept {
    RemoveFolder();
}
