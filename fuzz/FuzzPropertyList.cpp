// An XML property list through the reader, and what it read through the writer and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    if (!engine::plist::parse(text, root))
        return 0;
    engine::Value again;
    if (!engine::plist::parse(engine::plist::write(root), again))
        std::abort();  // a list written by the game must read back
    return 0;
}
