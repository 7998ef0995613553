// An XML property list through the reader, and what it read through the writer and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    if (!engine::plist::parse(text, root))
        return 0;
    engine::Value again;
    engine::plist::parse(engine::plist::write(root), again);
    return 0;
}
