#include "kit/Boxes.h"

#include <algorithm>
#include <cmath>

namespace kit {

float overlapDepth(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? std::min(w, h) : 0.0f;
}

float overhang(const engine::Rect& inner, const engine::Rect& area) {
    return std::max({0.0f, area.getMinX() - inner.getMinX(), inner.getMaxX() - area.getMaxX(),
                     area.getMinY() - inner.getMinY(), inner.getMaxY() - area.getMaxY()});
}

float contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    auto luminance = [](const engine::Color3B& c) {
        auto channel = [](std::uint8_t v) {
            const float s = static_cast<float>(v) / 255.0f;
            return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace kit
