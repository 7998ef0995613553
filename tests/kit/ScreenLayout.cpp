#include "kit/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/MenuItem.h"
#include "engine/PageView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "kit/LayoutBoxes.h"
#include "kit/SceneFixture.h"

namespace kit {
namespace {

// The pictures that are laid over a button as a ribbon: text under one is hidden.
const char* const kRibbonPictures[] = {"coming_soon_ribbon.png", "unlock_ribbon.png"};

// A panel or dim layer at least this opaque hides what was drawn under it.
constexpr std::uint8_t kCoveringLayerOpacity = 100;
constexpr std::uint8_t kCoveringPictureOpacity = 200;

// The tree as the renderer visits it: children below z 0, the node, the rest; invisible
// subtrees are left out, as they are not drawn.
void drawOrder(engine::Node* node, std::vector<engine::Node*>& out) {
    if (node == nullptr || !node->isVisible())
        return;
    bool self = false;
    for (engine::Node* child : node->getChildren()) {
        if (!self && child->getLocalZOrder() >= 0) {
            out.push_back(node);
            self = true;
        }
        drawOrder(child, out);
    }
    if (!self)
        out.push_back(node);
}

bool isEmpty(const engine::Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

bool holds(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

bool isAncestor(const engine::Node* maybe, const engine::Node* of) {
    for (const engine::Node* n = of ? of->getParent() : nullptr; n != nullptr; n = n->getParent())
        if (n == maybe)
            return true;
    return false;
}

bool isRibbon(const engine::Sprite* sprite) {
    for (const char* name : kRibbonPictures) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            if (sprite->isFrameDisplayed(frame))
                return true;
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(name))
            if (sprite->getTexture() == texture)
                return true;
    }
    return false;
}

// The solid colour a node paints over its whole box, where it paints one, at the opacity it
// paints it with.
bool solidColour(const engine::Node* node, engine::Color3B& colour, std::uint8_t& opacity) {
    if (const auto* layout = dynamic_cast<const engine::ui::Layout*>(node)) {
        if (layout->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::SOLID)
            return false;
        colour = layout->getBackGroundColor();
        opacity = static_cast<std::uint8_t>(layout->getBackGroundColorOpacity() * node->getDisplayedOpacity() / 255);
        return true;
    }
    if (dynamic_cast<const engine::LayerColor*>(node) != nullptr) {
        colour = node->getDisplayedColor();
        opacity = node->getDisplayedOpacity();
        return true;
    }
    return false;
}

// Whether a node drawn after a text hides the text's box: an opaque enough colour or a
// picture that holds the whole of it.
bool hides(const engine::Node* node, const engine::Rect& text) {
    engine::Color3B colour;
    std::uint8_t opacity = 0;
    const engine::Rect box = common(node->getWindowBox(), clipOf(node));
    if (solidColour(node, colour, opacity))
        return opacity >= kCoveringLayerOpacity && holds(box, text, 1);
    if (dynamic_cast<const engine::Sprite*>(node) != nullptr)
        return node->getDisplayedOpacity() >= kCoveringPictureOpacity && holds(box, text, 1);
    return false;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string controlName(const engine::Node* node) {
    std::string name = typeName(node);
    if (!node->getName().empty())
        name += " \"" + node->getName() + "\"";
    if (node->getTag() != engine::Node::INVALID_TAG)
        name += " tag " + std::to_string(node->getTag());
    // A control is known by the text on it, where it has one.
    for (engine::Node* n : allNodes(const_cast<engine::Node*>(node)))
        if (auto* label = dynamic_cast<engine::Label*>(n))
            if (!label->getString().empty())
                return name + " \"" + label->getString() + "\"";
    return name;
}

float channel(std::uint8_t c) {
    const float s = c / 255.0f;
    return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float luminance(const engine::Color3B& c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Where the node stands in the tree: the child indices from the root down.
std::string placeOf(const engine::Node* node, const engine::Node* root) {
    std::string place;
    for (const engine::Node* n = node; n != nullptr && n != root && n->getParent() != nullptr; n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        const auto at = std::find(siblings.begin(), siblings.end(), n);
        place = "/" + std::to_string(at - siblings.begin()) + place;
    }
    return place;
}

// The view above a text that cuts it across the way the view moves its content: a row's
// text cut at a vertical list's side, or a page's text cut at its top or bottom. Content
// scrolled part out of sight along the way it moves is not cut.
std::string viewCutting(const engine::Label* label, const engine::Rect& whole, float slack) {
    for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent()) {
        bool acrossX = false, acrossY = false;
        if (const auto* scroll = dynamic_cast<const engine::ScrollView*>(n)) {
            acrossX = scroll->getDirection() == engine::ScrollView::Direction::VERTICAL;
            acrossY = scroll->getDirection() == engine::ScrollView::Direction::HORIZONTAL;
        } else if (dynamic_cast<const engine::ui::PageView*>(n) != nullptr) {
            acrossY = true;
        } else {
            continue;
        }
        const engine::Rect view = n->getWindowBox();
        const bool cutX = whole.getMinX() < view.getMinX() - slack || whole.getMaxX() > view.getMaxX() + slack;
        const bool cutY = whole.getMinY() < view.getMinY() - slack || whole.getMaxY() > view.getMaxY() + slack;
        if ((acrossX && cutX) || (acrossY && cutY))
            return typeName(n) + " " + boxText(view);
    }
    return std::string();
}

}  // namespace

std::map<std::string, float> textSizes(engine::Node* root) {
    std::map<std::string, float> sizes;
    for (const ShownText& t : shownTexts(root))
        sizes[placeOf(t.label, root)] = textPixels(t.label);
    return sizes;
}

engine::Rect common(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0)
        return engine::Rect(x0, y0, 0, 0);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Rect windowArea() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    return engine::Rect(0, 0, frame.width, frame.height);
}

engine::Rect clipOf(const engine::Node* node) {
    engine::Rect clip(-1e6f, -1e6f, 2e6f, 2e6f);
    for (const engine::Node* n = node ? node->getParent() : nullptr; n != nullptr; n = n->getParent()) {
        if (dynamic_cast<const engine::ScrollView*>(n) || dynamic_cast<const engine::ui::PageView*>(n)) {
            clip = common(clip, n->getWindowBox());
        } else if (const auto* clipping = dynamic_cast<const engine::ClippingNode*>(n)) {
            const engine::Node* stencil = clipping->getStencil();
            if (stencil == nullptr || clipping->isInverted())
                continue;
            // The stencil is drawn in the clipping node's space.
            const engine::AffineTransform toWorld =
                stencil->getNodeToParentTransform().concat(clipping->getNodeToWorldTransform());
            clip = common(clip,
                          engine::Director::getInstance()->convertWorldToFrame(toWorld.apply(stencil->getDrawnRect())));
        }
    }
    return clip;
}

float textPixels(const engine::Label* label) {
    const engine::AffineTransform t = label->getNodeToWorldTransform();
    const float worldScale = std::sqrt(t.c * t.c + t.d * t.d);
    return label->getFontSize() * worldScale * engine::Director::getInstance()->getScaleY();
}

float contrast(const engine::Color3B& a, const engine::Color3B& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<ShownText> shownTexts(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    std::vector<ShownText> shown;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* label = dynamic_cast<const engine::Label*>(order[i]);
        if (label == nullptr || label->getString().empty() || label->getDisplayedOpacity() == 0 ||
            label->getTextColor().a == 0)
            continue;
        ShownText text;
        text.label = label;
        text.text = label->getString();
        // The glyphs' own pixels: a big figure's line spacing is no text to overlap.
        text.whole = label->getWindowBoxOf(label->getInkRect());
        text.box = common(text.whole, clipOf(label));
        if (isEmpty(text.box))
            continue;  // scrolled out of its view
        bool hidden = false;
        for (std::size_t j = i + 1; j < order.size() && !hidden; ++j)
            hidden = !isAncestor(order[j], label) && hides(order[j], text.box);
        if (!hidden)
            shown.push_back(text);
    }
    return shown;
}

std::vector<ShownControl> shownControls(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    const engine::Rect window = windowArea();
    std::vector<ShownControl> shown;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::Node* node = order[i];
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        const bool control = dynamic_cast<const engine::MenuItem*>(node) != nullptr ||
                             dynamic_cast<const engine::ui::Button*>(node) != nullptr ||
                             (sprite != nullptr && isRibbon(sprite));
        if (!control || node->getDisplayedOpacity() == 0)
            continue;
        ShownControl item;
        item.node = node;
        item.box = common(node->getWindowBox(), clipOf(node));
        // A tap catcher over the whole window is no control a text could run under.
        if (isEmpty(item.box) ||
            (item.box.size.width >= window.size.width - 1 && item.box.size.height >= window.size.height * 0.9f))
            continue;
        bool hidden = false;
        for (std::size_t j = i + 1; j < order.size() && !hidden; ++j)
            hidden = !isAncestor(node, order[j]) && hides(order[j], item.box);
        if (!hidden)
            shown.push_back(item);
    }
    return shown;
}

std::vector<LayoutFault> layoutFaults(engine::Node* root, const LayoutRules& rules) {
    std::vector<LayoutFault> faults;
    auto report = [&](LayoutFault fault, const engine::Label* label, const engine::Node* other) {
        for (const LayoutException& exception : rules.exceptions)
            if (exception.allows(fault, label, other))
                return;
        faults.push_back(std::move(fault));
    };
    const std::vector<ShownText> texts = shownTexts(root);
    const std::vector<ShownControl> controls = shownControls(root);
    const engine::Rect window = windowArea();
    std::vector<engine::Node*> drawn;
    drawOrder(root, drawn);
    auto drawnAt = [&drawn](const engine::Node* node) {
        return static_cast<std::size_t>(std::find(drawn.begin(), drawn.end(), node) - drawn.begin());
    };
    // Two things overlap on the window only where no panel drawn between them hides the
    // first: a side menu's row over the home screen's button is on the menu's panel.
    auto meet = [&](const engine::Node* a, const engine::Rect& aBox, const engine::Node* b, const engine::Rect& bBox) {
        if (!overlaps(aBox, bBox, rules.slack))
            return false;
        std::size_t first = drawnAt(a), last = drawnAt(b);
        if (first > last)
            std::swap(first, last);
        const engine::Node* later = drawn[last];
        const engine::Rect both = common(aBox, bBox);
        for (std::size_t k = first + 1; k < last; ++k)
            if (!isAncestor(drawn[k], drawn[first]) && hides(drawn[k], both) && drawn[k] != later)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ShownText& t = texts[i];
        const std::string view = viewCutting(t.label, t.whole, rules.slack);
        if (!view.empty())
            report({"cut", t.text, "", boxText(t.whole) + " by its " + view}, t.label, nullptr);
        // A text wholly outside the window is parked there, not shown; one across its edge is cut.
        if (overlaps(window, t.box, 0) && !holds(window, t.box, rules.slack))
            report({"off the window", t.text, "", boxText(t.box) + " on a window " + boxText(window)}, t.label,
                   nullptr);
        // A fixed box lower than its lines cuts them.
        const engine::Rect fixed = t.label->getWindowBoxOf(
            engine::Rect(0, 0, t.label->getContentSize().width, t.label->getContentSize().height));
        if (t.label->getHeight() > 0 && !holds(fixed, t.whole, rules.slack))
            report({"cut", t.text, "", "its lines " + boxText(t.whole) + " in its box " + boxText(fixed)}, t.label,
                   nullptr);
        const float pixels = textPixels(t.label);
        if (pixels < rules.smallestTextPixels)
            report({"too small", t.text, "", number(pixels) + " pixels high"}, t.label, nullptr);
        const auto reference = rules.referenceSizes.find(placeOf(t.label, root));
        if (reference != rules.referenceSizes.end() && pixels < rules.leastShare * reference->second)
            report({"shrunk", t.text, "",
                    number(pixels) + " pixels high, " + number(100 * pixels / reference->second) + "% of the " +
                        number(reference->second) + " it is drawn at elsewhere"},
                   t.label, nullptr);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const ShownText& u = texts[j];
            if (meet(t.label, t.box, u.label, u.box))
                report({"on text", t.text, u.text, boxText(t.box) + " and " + boxText(u.box)}, t.label, u.label);
        }
        const engine::Vec2 centre(t.box.getMidX(), t.box.getMidY());
        for (const ShownControl& c : controls) {
            // A text on a control (or inside it) is the control's own caption.
            if (isAncestor(c.node, t.label) || c.box.containsPoint(centre))
                continue;
            if (meet(t.label, t.box, c.node, c.box))
                report({"under a control", t.text, controlName(c.node), boxText(t.box) + " and " + boxText(c.box)},
                       t.label, c.node);
        }
    }
    // Contrast where the colour behind a text is known: the last solid colour drawn under
    // its centre, with no picture drawn between them.
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    for (const ShownText& t : texts) {
        const auto at = std::find(order.begin(), order.end(), t.label);
        const engine::Vec2 centre(t.box.getMidX(), t.box.getMidY());
        for (auto it = std::make_reverse_iterator(at); it != order.rend(); ++it) {
            const engine::Node* under = *it;
            const engine::Rect box = common(under->getWindowBox(), clipOf(under));
            if (!box.containsPoint(centre))
                continue;
            if (dynamic_cast<const engine::Sprite*>(under) != nullptr)
                break;  // a picture's colours are not known here
            engine::Color3B colour;
            std::uint8_t opacity = 0;
            if (!solidColour(under, colour, opacity) || opacity < 230)
                continue;
            const engine::Color3B& tint = t.label->getDisplayedColor();
            const engine::Color4B& own = t.label->getTextColor();
            const engine::Color3B ink(static_cast<std::uint8_t>(own.r * tint.r / 255),
                                      static_cast<std::uint8_t>(own.g * tint.g / 255),
                                      static_cast<std::uint8_t>(own.b * tint.b / 255));
            const float ratio = contrast(ink, colour);
            if (ratio < rules.leastContrast)
                report({"faint", t.text, "",
                        "contrast " + number(ratio) + " of (" + std::to_string(ink.r) + "," + std::to_string(ink.g) +
                            "," + std::to_string(ink.b) + ") on (" + std::to_string(colour.r) + "," +
                            std::to_string(colour.g) + "," + std::to_string(colour.b) + ")"},
                       t.label, under);
            break;
        }
    }
    return faults;
}

std::string describe(const LayoutFault& fault) {
    std::string line = fault.rule + ": \"" + fault.text + "\"";
    if (!fault.other.empty())
        line += " / " + fault.other;
    return line + " " + fault.detail;
}

}  // namespace kit
