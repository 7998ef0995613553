#include "kit/Boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"

namespace kit {

namespace {

engine::Rect worldRectOf(const engine::Node* node, const engine::Rect& local) {
    const engine::Vec2 corners[] = {
        node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMinY())),
        node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMinY())),
        node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMaxY())),
        node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY())),
    };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return worldRectOf(node, engine::Rect(0, 0, size.width, size.height));
}

engine::Rect textBox(const engine::Label* label) { return worldRectOf(label, label->getTextRect()); }

engine::Rect visibleArea() {
    const engine::Director* director = engine::Director::getInstance();
    return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

bool shownOnScreen(const engine::Node* node) { return node != nullptr && node->isVisibleWithAncestors(); }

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

std::string describe(const engine::Rect& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f,%.1f,%.1f)", rect.getMinX(), rect.getMinY(), rect.getMaxX(),
                  rect.getMaxY());
    return text;
}

}  // namespace kit
