#include "platform/FileIo.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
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

namespace {

// A temporary is named "<file>.kestrow-tmp-<pid>-<serial>". The sweep removes only
// names with this mark: a folder may be shared, and another program's "*.tmp-<pid>-<n>"
// is not ours to judge.
constexpr const char* kTemporaryMark = ".kestrow-tmp-";

// The temporaries this process is writing now, and the folders it has swept.
std::mutex g_temporariesMutex;
std::set<std::string> g_liveTemporaries;
std::set<std::string> g_sweptFolders;

// The writer's process id of a temporary's name, when the name is one: the mark,
// then digits, "-", digits, and nothing after them.
long writerOfTemporary(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return 0;
    const char* digits = name.c_str() + mark + std::char_traits<char>::length(kTemporaryMark);
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0)
        return 0;
    const char* serial = end + 1;
    if (*serial < '0' || *serial > '9')
        return 0;
    while (*serial >= '0' && *serial <= '9')
        ++serial;
    return *serial == '\0' ? pid : 0;
}

// Whether nobody will ever rename the temporary: its writer is gone, or it carries this
// process's id (an earlier process that had the same id) and no write of ours has it open.
bool isStale(const std::string& fullName, long pid) {
    if (pid == ::getpid()) {
        std::lock_guard<std::mutex> lock(g_temporariesMutex);
        return g_liveTemporaries.count(fullName) == 0;
    }
    // Any other live process may be about to rename its own temporary.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporaries of the folder whose names start with the prefix.
void sweep(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const long pid = writerOfTemporary(name);
        const std::string full = (folder.empty() ? std::string() : folder + "/") + name;
        if (pid == 0 || !isStale(full, pid))
            continue;
        if (isRegularFile(full) && ::unlink(full.c_str()) == 0)
            logWithTag("files", "removed %s, left by a write that did not finish", full.c_str());
    }
    ::closedir(dir);
}

}  // namespace

void removeStaleTemporaries(const std::string& path) {
    sweep(parentDirectory(path), path.substr(path.find_last_of('/') + 1) + kTemporaryMark);
}

void removeStaleTemporariesIn(const std::string& folder) {
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    {
        std::lock_guard<std::mutex> lock(g_temporariesMutex);
        g_sweptFolders.insert(dir);
    }
    sweep(dir, "");
}

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
    if (path.empty() || isDirectory(path))
        return false;
    // A writer killed before its rename left its temporary for good: the first write of
    // this process into a folder clears what dead writers left there.
    const std::string folder = parentDirectory(path);
    bool swept = false;
    {
        std::lock_guard<std::mutex> lock(g_temporariesMutex);
        swept = !g_sweptFolders.insert(folder).second;
    }
    if (!swept)
        sweep(folder, "");
    // A temporary of its own for every write, so two threads or two processes
    // writing the same file never write into each other's temporary.
    static std::atomic<unsigned> serial{0};
    const std::string temporary =
        path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    {
        std::lock_guard<std::mutex> lock(g_temporariesMutex);
        g_liveTemporaries.insert(temporary);
    }
    struct Done {
        const std::string& name;
        ~Done() {
            std::lock_guard<std::mutex> lock(g_temporariesMutex);
            g_liveTemporaries.erase(name);
        }
    } done{temporary};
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
    syncDirectory(folder);
    return true;
}

}  // namespace engine::fileio
