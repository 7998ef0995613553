#pragma once

#include <string>
#include <sys/types.h>

namespace kit {

/// A fresh empty folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, without a trailing "/".
    const std::string& path() const { return path_; }
    /// The path of a name inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    /// Writes a file inside the folder (parents created), replacing it.
    void write(const std::string& name, const std::string& content) const;
    /// The content of a file inside the folder; "" when missing.
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

/// The id of a process that has ended (a child that exited at once): a writer that died.
pid_t endedProcessId();

}  // namespace kit
