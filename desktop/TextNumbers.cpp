#include "TextNumbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

bool parseDouble(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod also takes "inf", "nan" and hexadecimal forms, none of which a
    // person writes for a time or a pixel.
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed))
        return false;
    for (char c : text) {
        if (c == 'x' || c == 'X')
            return false;
    }
    value = parsed;
    return true;
}

bool parseLong(const std::string& text, long& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    value = parsed;
    return true;
}

}  // namespace desktop
