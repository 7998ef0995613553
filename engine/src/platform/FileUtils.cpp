/*
 * Finds, reads and writes the game's files by name. Reads resolve the name through
 * fullPathForFilename, which tries the search paths and then the resource root; writes go through
 * pathForWriting, which places relative paths below the writable folder. The property list methods
 * are layered on those two routes. The configured paths are shared state under mutex_, and the
 * getters return copies so that no caller reads them without the lock.
 */
#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "engine/Log.h"
#include "platform/FileIo.h"
#include "platform/PropertyList.h"

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    // Until a host says otherwise, the game writes below the working folder, never
    // into the filesystem root.
    char* cwd = ::getcwd(nullptr, 0);
    // When the working folder cannot be read, cwd is null and the relative "writable/" is used;
    // free accepts null as well.
    writablePath_ = withSlash(cwd != nullptr ? std::string(cwd) + "/writable" : std::string("writable"));
    std::free(cwd);
}

std::string FileUtils::withSlash(const std::string& path) {
    // An empty path stays empty, since adding a slash would turn it into the filesystem root.
    if (path.empty() || path.back() == '/')
        return path;
    return path + "/";
}

// Reads resourceRoot_ without locking, so the caller must already hold mutex_, which is not
// recursive. With the root "/app/res/", "hd/" becomes "/app/res/hd/", while "/data/" stays as it
// is.
std::string FileUtils::resolveFolder(const std::string& folder) const {
    if (!folder.empty() && folder.front() == '/')
        return folder;
    return resourceRoot_ + folder;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths)
        searchPaths_.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    } else {
        searchPaths_.push_back(withSlash(path));
    }
}

void FileUtils::setResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = withSlash(path);
}

std::string FileUtils::getResourceRootPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

// A folder that cannot be created is only logged, and the path is still set. The disk work comes
// before the lock, so lookups on other threads do not wait for it. An empty path makes later
// relative writes land in the working folder.
void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = withSlash(path);
    if (!folder.empty() && !fileio::makeDirectories(folder.substr(0, folder.size() - 1))) {
        logWithTag("files", "cannot create the writable folder %s (errno %d)", folder.c_str(), errno);
    }
    // The game's files are written through temporaries; one whose writer was killed
    // before its rename would otherwise stay for good, whatever file it was for.
    if (!folder.empty())
        fileio::removeStaleTemporariesIn(folder);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = folder;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

// Returns an empty string when nothing matches. With the root "/res/" and the search path "hd/",
// "a.png" is tried as "/res/hd/a.png" and then as "/res/a.png"; the first regular file wins, so
// the order of the search paths decides which variant loads.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return std::string();
    if (filename.front() == '/')
        return fileio::isRegularFile(filename) ? filename : std::string();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& folder : searchPaths_) {
        std::string candidate = resolveFolder(folder) + filename;
        if (fileio::isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = resourceRoot_ + filename;
    return fileio::isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // A relative path is looked up below the resource root alone; neither the search paths nor the
    // writable folder is tried.
    return fileio::isDirectory(resolveFolder(path));
}

// A missing, an unreadable and an empty file all give an empty string; isFileExist tells the first
// case apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    std::string path = fullPathForFilename(filename);
    if (!path.empty())
        fileio::readWholeFile(path, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes = getStringFromFile(filename);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Takes mutex_ through getWritablePath, so it must not be called with the lock held.
std::string FileUtils::pathForWriting(const std::string& path) const {
    if (path.empty() || path.front() == '/')
        return path;
    return getWritablePath() + path;
}

bool FileUtils::writeBytes(const std::string& path, const void* bytes, size_t size) const {
    std::string target = pathForWriting(path);
    if (target.empty())
        return false;
    // The writable folder may not exist yet on a first run.
    fileio::makeDirectories(fileio::parentDirectory(target));
    // A failure to create the folder above is not checked there; it shows here, when the temporary
    // cannot be opened, and comes back as false.
    return fileio::writeFileAtomically(target, bytes, size);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(path, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const {
    return writeBytes(path, data.data(), data.size());
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string target = pathForWriting(path);
    return !target.empty() && fileio::isRegularFile(target) && ::unlink(target.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::string target = pathForWriting(path);
    return !target.empty() && fileio::makeDirectories(target);
}

// Bad data and a root that is not a map both give an empty map, without the log line that the file
// version writes.
ValueMap FileUtils::getValueMapFromData(const std::string& xml) const {
    Value root;
    if (!plist::parse(xml, root) || root.getType() != Value::Type::MAP)
        return ValueMap();
    return root.asValueMap();
}

// On false, root may still hold a parsed value of another type, so callers must use it only after
// true. The checks run in order: the text is parsed only once the read succeeded, and the type is
// compared only once the parse did.
bool FileUtils::readPropertyList(const std::string& filename, Value::Type rootType, Value& root) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty())
        return false;  // a missing list is simply empty
    std::string xml;
    if (!fileio::readWholeFile(path, xml) || !plist::parse(xml, root) || root.getType() != rootType) {
        logWithTag("files", "%s is not a readable property list of the expected kind", path.c_str());
        return false;
    }
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root;
    return readPropertyList(filename, Value::Type::MAP, root) ? root.asValueMap() : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root;
    return readPropertyList(filename, Value::Type::VECTOR, root) ? root.asValueVector() : ValueVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    // The whole list is turned into text before the file is touched, and the replacement is
    // atomic, so a failed write leaves the earlier list in place.
    return writeStringToFile(plist::write(Value(map)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& items, const std::string& path) const {
    return writeStringToFile(plist::write(Value(items)), path);
}

}  // namespace engine
