#pragma once
// Plain file operations shared by the file utilities and the settings store.

#include <string>
#include <vector>

namespace engine::fileio {

/// Whether path names an existing regular file.
bool isRegularFile(const std::string& path);
/// Whether path names an existing directory.
bool isDirectory(const std::string& path);
/// Reads the whole file; false (and empty out) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);
/// Replaces the file with the bytes so that a crash at any moment leaves either
/// the old file or the new one: a temporary beside it, fsync, rename, fsync of the folder.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size);
/// Removes the temporaries writeFileAtomically left beside path when its writer died
/// before the rename; a temporary of a process still running is left to it, and so is
/// one this process is writing now.
void removeStaleTemporaries(const std::string& path);
/// The same for every file of the folder. writeFileAtomically sweeps each folder the
/// first time the process writes into it; a launch sweeps the writable folder at once.
void removeStaleTemporariesIn(const std::string& folder);
/// Creates the directory and any missing parents.
bool makeDirectories(const std::string& path);
/// The folder part of a path ("" for a bare name).
std::string parentDirectory(const std::string& path);

}  // namespace engine::fileio
