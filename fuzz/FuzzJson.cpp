// JSON texts through the game's JSON helper: read into the value tree and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Value value = JsonHelper::convertStringToValue(text);
    const std::string written = JsonHelper::convertValueToString(value);
    JsonHelper::convertStringToValue(written);
    return 0;
}
