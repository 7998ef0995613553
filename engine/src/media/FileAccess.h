#pragma once

#include <string>
#include <vector>

namespace engine::media {

/// The full path of a resource name: looked up through the search paths, or the
/// name itself when it already names a file. Empty when nothing is found.
std::string resolvePath(const std::string& name);
/// Reads a whole file; false (and no bytes) when it cannot be read.
bool readBytes(const std::string& name, std::vector<unsigned char>& out);
/// Writes bytes to a file, replacing it; false when the write fails.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace engine::media
