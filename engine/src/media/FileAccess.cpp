/*
 * Reads and writes whole files as byte vectors through C stdio, reporting failure as an empty path
 * or false. Reading goes through resolvePath, so it opens regular files only; writing takes the
 * path as given.
 */
#include "media/FileAccess.h"

#include <cstdio>
#include <sys/stat.h>

namespace engine::media {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string resolvePath(const std::string& name) {
    if (isRegularFile(name)) return name;
    return {};
}

bool readBytes(const std::string& name, std::vector<unsigned char>& out) {
    out.clear();
    const std::string path = resolvePath(name);
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    // An end of file and a read error both stop the loop; an empty file still succeeds with no
    // bytes.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool wrote = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    const bool closed = std::fclose(f) == 0;
    return wrote && closed;
}

}  // namespace engine::media
