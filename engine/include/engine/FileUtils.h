#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

/// Finds, reads and writes the game's files: packaged resources through the
/// search paths, and the game's own files in the writable directory.
class FileUtils {
public:
    /// The one instance.
    static FileUtils* getInstance();

    /// Replaces the whole list of folders searched for bare names, in order.
    /// A relative folder is taken inside the resource root; an absolute one as it is.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// The search folders as set, each ending in "/".
    std::vector<std::string> getSearchPaths() const;
    /// Adds one folder to the end (or the front) of the search list.
    void addSearchPath(const std::string& path, bool front = false);

    /// The folder of the packaged resources; searched last, after the search paths.
    void setResourceRootPath(const std::string& path);
    /// The resource root, ending in "/" ("" when none is set: relative names then use the working folder).
    std::string getResourceRootPath() const;

    /// Sets the folder the game may write to, creating it when missing, and removes the
    /// temporaries that writers killed before they finished left in it (a launch does this).
    void setWritablePath(const std::string& path);
    /// The writable folder, ending in "/".
    std::string getWritablePath() const;

    /// The full path of a file: an absolute name as it is when it exists, else the
    /// first search folder (then the resource root) holding it; "" when not found.
    std::string fullPathForFilename(const std::string& filename) const;
    /// Whether the file can be found (absolute, or through the search paths).
    bool isFileExist(const std::string& filename) const;
    /// Whether the folder exists (an absolute path, or one inside the resource root).
    bool isDirectoryExist(const std::string& path) const;

    /// The whole file as text; "" when it is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    /// The whole file as bytes; empty when it is missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    /// Replaces the file's content with the text; false when it cannot be written.
    /// A relative path is taken inside the writable folder. The old content stays
    /// whole until the new one is complete.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    /// Replaces the file's content with the bytes, as writeStringToFile.
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    /// Deletes the file (a relative path inside the writable folder); false when it was not there.
    bool removeFile(const std::string& path) const;
    /// Creates the folder with its parents (a relative path inside the writable folder).
    bool createDirectory(const std::string& path) const;

    /// The root dictionary of an XML property list file (found as getStringFromFile
    /// finds files); empty when the file is missing, unreadable or not a dictionary list.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    /// The root dictionary of property-list text; empty when it is not one.
    ValueMap getValueMapFromData(const std::string& xml) const;
    /// The root array of an XML property list file; empty as for getValueMapFromFile.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    /// Writes the dictionary as an XML property list, replacing the file atomically
    /// (a relative path inside the writable folder); false when it cannot be written.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    /// Writes the array as an XML property list, as writeValueMapToFile.
    bool writeValueVectorToFile(const ValueVector& items, const std::string& path) const;

    /// Where a path given for writing ends up: absolute as it is, relative inside the writable folder.
    std::string pathForWriting(const std::string& path) const;

private:
    FileUtils();
    static std::string withSlash(const std::string& path);
    std::string resolveFolder(const std::string& folder) const;
    bool writeBytes(const std::string& path, const void* bytes, size_t size) const;
    bool readPropertyList(const std::string& filename, Value::Type rootType, Value& root) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string writablePath_;
};

}  // namespace engine
