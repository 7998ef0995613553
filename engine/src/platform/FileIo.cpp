#include "platform/FileIo.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine::fileio {
namespace {

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    if (!isRegularFile(path))
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[16384];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!ok)
        out.clear();
    return ok;
}

std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool makeDirectories(const std::string& path) {
    if (path.empty() || isDirectory(path))
        return true;
    std::string parent = parentDirectory(path);
    if (!parent.empty() && parent != path && !makeDirectories(parent))
        return false;
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// A temporary is named "<file>.tmp-<pid>-<serial>".
constexpr const char* kTemporaryMark = ".tmp-";

void removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentDirectory(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + kTemporaryMark;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char* digits = name.c_str() + prefix.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        // Another live process may be about to rename its own temporary; this
        // process writes under the store's lock, so none of its own is in flight.
        const bool ours = end != digits && *end == '-' && pid == ::getpid();
        const bool writerGone = end != digits && *end == '-' && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (!ours && !writerGone)
            continue;
        const std::string stale = (folder.empty() ? std::string() : folder + "/") + name;
        if (isRegularFile(stale) && ::unlink(stale.c_str()) == 0)
            logWithTag("files", "removed %s, left by a write that did not finish", stale.c_str());
    }
    ::closedir(dir);
}

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
    if (path.empty() || isDirectory(path))
        return false;
    // A temporary of its own for every write, so two threads or two processes
    // writing the same file never write into each other's temporary.
    static std::atomic<unsigned> serial{0};
    const std::string temporary =
        path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWithTag("files", "cannot write %s (errno %d)", path.c_str(), errno);
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(bytes), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        logWithTag("files", "writing %s failed (errno %d)", path.c_str(), errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(parentDirectory(path));
    return true;
}

}  // namespace engine::fileio
