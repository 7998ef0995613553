#pragma once

namespace engine {

/// The engine layer's version text.
const char* version();

}  // namespace engine
