#include "platform/leavenotrace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The private folder, once made. What removes it may run in a signal handler,
// so it uses only async-signal-safe calls and this fixed buffer.
char folder[4096];
std::atomic<bool> folderMade{false};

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

// May run twice at once (a signal during the removal at exit): both do the same.
void RemoveFolder() noexcept {
    if (!folderMade.load())
        return;
    const int savedErrno = errno;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        RemoveEntries(fd, 0);
        close(fd);
    }
    rmdir(folder);
    folderMade.store(false);
    errno = savedErrno;
}

extern "C" void EndOnSignal(int signal) {
    RemoveFolder();
    _exit(128 + signal);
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
    if (!runtime || !*runtime)
        setenv("XDG_RUNTIME_DIR", folder, 1);
}

void EndOnSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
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
