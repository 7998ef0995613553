#pragma once

#include <string>

namespace desktop {

/// Reads a whole text as a finite decimal number; false on anything else.
bool parseDouble(const std::string& text, double& value);

/// Reads a whole text as a whole decimal number; false on anything else.
bool parseLong(const std::string& text, long& value);

}  // namespace desktop
