/*
 * Backs the scratch folders the tests write into: one uniquely named folder per object, from
 * construction until the destructor clears it away. Also makes a dead process id by letting a
 * child exit at once.
 */
#include "kit/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kit {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrow-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer.
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) {
        // Without its folder a test would write wherever an empty path leads: stop here.
        std::perror("TempDir: mkdtemp");
        std::abort();
    }
    path_ = made;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary | std::ios::trunc) << content;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t endedProcessId() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Reaps the child; until then its id would still belong to a zombie.
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace kit
