#pragma once

#include <string>

#include "kit/TempDir.h"

namespace kit {

/// Points the stored settings and the writable folder into a test's own folder and the
/// file lookup at the generated art under the game's search paths, as a launch does,
/// and puts the stored settings' file and the writable folder back afterwards.
class GameFiles {
public:
    /// Remembers what it replaces; the test's folder is searched last.
    void use(const TempDir& dir);
    /// Puts back what use() replaced.
    void restore() const;

private:
    std::string savedStorePath_;
    std::string savedWritable_;
};

}  // namespace kit
