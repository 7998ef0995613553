#include "engine/Version.h"

namespace engine {

const char* version() { return "0.1"; }

}  // namespace engine
