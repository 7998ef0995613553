#include "kit/ScreenLayout.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <utility>

#include "app/CustomMenuItemImage.h"
#include "engine/Button.h"
#include "engine/CairoRenderer.h"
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
// A wrapped text's last line of this many characters or fewer stands alone as a stray.
constexpr int kShortestLine = 2;
// A text wrapped at less than this share of the room its row gives it is wrapped narrow, when
// this share of the room would take it in fewer lines.
constexpr float kLeastWrapShare = 0.7f;
constexpr float kRoomShare = 0.9f;
// Pixels a title may be drawn smaller than its body by (rounding of scales).
constexpr float kSizeSlack = 0.5f;
// A picture at least this many times a smaller one's area, holding it, is its backing.
constexpr float kBackingArea = 16;
// Of a text's height: the least gap between it and a control not its own.
constexpr float kControlGap = 0.2f;
// The least alpha of a backing's pixel that shows where the backing is drawn.
constexpr std::uint8_t kFaintestFill = 16;
// Of a small picture's width: the least room between it and its backing's drawn edge.
constexpr float kEdgeRoom = 0.75f;
// A colour's box at least this many times as long as it is high is a band.
constexpr float kBandLength = 3;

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

// Whether a node drawn after a text is opaque enough to hide what lies under it (an opaque
// enough colour or picture) and meets the box.
bool coversPart(const engine::Node* node, const engine::Rect& text) {
    engine::Color3B colour;
    std::uint8_t opacity = 0;
    const engine::Rect box = common(node->getWindowBox(), clipOf(node));
    if (!overlaps(box, text, 0))
        return false;
    if (solidColour(node, colour, opacity))
        return opacity >= kCoveringLayerOpacity;
    return dynamic_cast<const engine::Sprite*>(node) != nullptr &&
           node->getDisplayedOpacity() >= kCoveringPictureOpacity;
}

// Whether a node drawn after a text hides the text's box: an opaque enough colour or a
// picture that holds the whole of it.
bool hides(const engine::Node* node, const engine::Rect& text) {
    engine::Color3B colour;
    std::uint8_t opacity = 0;
    const engine::Rect box = common(node->getWindowBox(), clipOf(node));
    if (solidColour(node, colour, opacity))
        return opacity >= kCoveringLayerOpacity && inside(text, box, 1);
    if (dynamic_cast<const engine::Sprite*>(node) != nullptr)
        return node->getDisplayedOpacity() >= kCoveringPictureOpacity && inside(text, box, 1);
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

namespace {

// --- what is drawn, as pixels ----------------------------------------------------------

// A part of the window as the renderer draws it, with every label in `hide` left out: what
// lies behind the texts, or a node's own pixels on a clear window. Only the part asked for
// is kept, read straight from the renderer's frame.
class Drawing {
public:
    // The whole tree, without the texts.
    static Drawing behind(engine::Node* root, const std::vector<ShownText>& texts) {
        std::vector<const engine::Label*> labels;
        for (const ShownText& t : texts)
            labels.push_back(t.label);
        return Drawing(root, nullptr, labels, engine::Color4F::BLACK, windowArea());
    }
    // One node and what it holds, without its texts, on a clear window, within the area.
    static Drawing alone(const engine::Node* node, const engine::Rect& area) {
        std::vector<const engine::Label*> labels;
        for (engine::Node* n : allNodes(const_cast<engine::Node*>(node)))
            if (auto* label = dynamic_cast<engine::Label*>(n))
                labels.push_back(label);
        return Drawing(nullptr, node, labels, engine::Color4F(0, 0, 0, 0), area);
    }

    bool empty() const { return pixels.empty(); }
    // One pixel as 0xRRGGBBAA, straight alpha; 0 outside the part kept.
    unsigned int at(int x, int y) const {
        if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h)
            return 0;
        return pixels[static_cast<std::size_t>((y - y0) * w + (x - x0))];
    }
    static std::uint8_t alpha(unsigned int pixel) { return static_cast<std::uint8_t>(pixel & 0xff); }
    static engine::Color3B colour(unsigned int pixel) {
        return engine::Color3B(static_cast<std::uint8_t>(pixel >> 24), static_cast<std::uint8_t>(pixel >> 16),
                               static_cast<std::uint8_t>(pixel >> 8));
    }
    // The columns of one row that are drawn (alpha at least half, or `least`), from the first to the last.
    bool drawnSpan(int y, int from, int to, int& first, int& last, std::uint8_t least = 128) const {
        first = -1;
        last = -1;
        for (int x = std::max(x0, from); x < std::min(x0 + w, to); ++x)
            if (alpha(at(x, y)) >= least) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return first >= 0;
    }
    // The box of every drawn pixel within the area (an empty box when none is).
    engine::Rect drawnBox(const engine::Rect& area) const {
        int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -1, by1 = -1;
        const int top = std::max(y0, static_cast<int>(area.getMinY())),
                  bottom = std::min(y0 + h, static_cast<int>(std::ceil(area.getMaxY())));
        for (int y = top; y < bottom; ++y) {
            int first = 0, last = 0;
            if (!drawnSpan(y, static_cast<int>(area.getMinX()), static_cast<int>(std::ceil(area.getMaxX())), first,
                           last))
                continue;
            bx0 = std::min(bx0, first), bx1 = std::max(bx1, last), by0 = std::min(by0, y), by1 = std::max(by1, y);
        }
        if (bx1 < 0)
            return engine::Rect(area.getMinX(), area.getMinY(), 0, 0);
        return engine::Rect(static_cast<float>(bx0), static_cast<float>(by0), static_cast<float>(bx1 - bx0 + 1),
                            static_cast<float>(by1 - by0 + 1));
    }

private:
    Drawing(engine::Node* root, const engine::Node* node, const std::vector<const engine::Label*>& hide,
            const engine::Color4F& clear, const engine::Rect& area) {
        std::vector<engine::Label*> hidden;
        for (const engine::Label* label : hide)
            if (label->isVisible()) {
                auto* shown = const_cast<engine::Label*>(label);
                shown->setVisible(false);
                hidden.push_back(shown);
            }
        engine::CairoRenderer renderer;
        // Fresh drawings only: the nodes' own kept copies stay as the screen's frames left them.
        renderer.setUsesKeptCopies(false);
        renderer.beginFrame(engine::Director::getInstance()->getDesignResolutionSize(), clear);
        if (root != nullptr)
            root->visit(renderer, engine::AffineTransform::IDENTITY);
        if (node != nullptr) {
            const engine::Node* parent = node->getParent();
            if (parent == nullptr || parent->isVisibleWithAncestors())
                const_cast<engine::Node*>(node)->visit(renderer, parent != nullptr ? parent->getNodeToWorldTransform()
                                                                                   : engine::AffineTransform::IDENTITY);
        }
        renderer.endFrame();
        keep(renderer.getFrameSurface(), area);
        for (engine::Label* label : hidden)
            label->setVisible(true);
    }
    // Copies the area of the frame, premultiplied ARGB as cairo keeps it, as straight RGBA.
    void keep(cairo_surface_t* frame, const engine::Rect& area) {
        if (frame == nullptr || cairo_image_surface_get_format(frame) != CAIRO_FORMAT_ARGB32)
            return;
        cairo_surface_flush(frame);
        const int fw = cairo_image_surface_get_width(frame), fh = cairo_image_surface_get_height(frame);
        const int stride = cairo_image_surface_get_stride(frame);
        const unsigned char* data = cairo_image_surface_get_data(frame);
        x0 = std::max(0, static_cast<int>(std::floor(area.getMinX())));
        y0 = std::max(0, static_cast<int>(std::floor(area.getMinY())));
        w = std::min(fw, static_cast<int>(std::ceil(area.getMaxX()))) - x0;
        h = std::min(fh, static_cast<int>(std::ceil(area.getMaxY()))) - y0;
        if (data == nullptr || w <= 0 || h <= 0) {
            w = h = 0;
            return;
        }
        pixels.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + (y0 + y) * stride) + x0;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x], a = p >> 24;
                auto straight = [a](std::uint32_t v) { return a == 0 ? 0u : std::min(255u, (v * 255 + a / 2) / a); };
                pixels[static_cast<std::size_t>(y * w + x)] =
                    straight((p >> 16) & 0xff) << 24 | straight((p >> 8) & 0xff) << 16 | straight(p & 0xff) << 8 | a;
            }
        }
    }
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
};

// The colour a label draws its glyphs in and how opaque, as Label::draw hands it to the renderer.
engine::Color4B inkOf(const engine::Label* label) {
    const engine::Color3B& tint = label->getDisplayedColor();
    const engine::Color4B& own = label->getTextColor();
    return engine::Color4B(static_cast<std::uint8_t>(own.r * tint.r / 255),
                           static_cast<std::uint8_t>(own.g * tint.g / 255),
                           static_cast<std::uint8_t>(own.b * tint.b / 255),
                           static_cast<std::uint8_t>(own.a * label->getDisplayedOpacity() / 255));
}

engine::Color3B over(const engine::Color4B& ink, const engine::Color3B& behind) {
    auto mix = [&ink](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * ink.a + b * (255 - ink.a)) / 255);
    };
    return engine::Color3B(mix(ink.r, behind.r), mix(ink.g, behind.g), mix(ink.b, behind.b));
}

std::string colourText(const engine::Color3B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

bool isPicture(const engine::Node* node) { return dynamic_cast<const engine::Sprite*>(node) != nullptr; }
// Whether the node is drawn turned on the window other than by quarter turns.
bool turned(const engine::Node* node) {
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    return std::fabs(t.b) > 1e-3f * std::fabs(t.a) && std::fabs(t.a) > 1e-3f * std::fabs(t.b);
}
bool isButton(const engine::Node* node) {
    return dynamic_cast<const engine::MenuItem*>(node) != nullptr ||
           dynamic_cast<const engine::ui::Button*>(node) != nullptr;
}
bool fillsWindow(const engine::Rect& box, const engine::Rect& window) {
    return box.size.width >= window.size.width - 1 && box.size.height >= window.size.height * 0.9f;
}

// --- reading one screen ------------------------------------------------------------------

// One screen read against the rules, a text at a time.
class Reading {
public:
    Reading(engine::Node* root, const LayoutRules& rules)
        : root(root), rules(rules), texts(shownTexts(root)), controls(shownControls(root)), window(windowArea()) {
        drawOrder(root, drawn);
    }

    std::vector<LayoutFault> faults() {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ShownText& t = texts[i];
            placement(t);
            size(t);
            language(t);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                onText(t, texts[j]);
            for (const ShownControl& c : controls)
                underControl(t, c);
            touching(t);
            backing(t);
            captionCentre(t);
            shortLastLine(t);
            wrappedNarrow(t);
            titleUnderBody(t);
        }
        for (const engine::Node* n : drawn)
            pictureOnEdge(n);
        for (std::size_t k = 0; k < drawn.size(); ++k)
            emptyBand(k);
        for (const ShownText& t : coveredTexts(root))
            hidden(t);
        for (const ShownControl& c : controls)
            controlPlacement(c);
        readWords(root, texts, coveredTexts(root), rules.words,
                  [this](LayoutFault f, const engine::Label* l, const engine::Node* o) { report(std::move(f), l, o); });
        contrasts();
        return found;
    }

private:
    void report(LayoutFault fault, const engine::Label* label, const engine::Node* other) {
        for (const LayoutException& exception : rules.exceptions)
            if (exception.allows(fault, label, other))
                return;
        found.push_back(std::move(fault));
    }

    std::size_t drawnAt(const engine::Node* node) const {
        return static_cast<std::size_t>(std::find(drawn.begin(), drawn.end(), node) - drawn.begin());
    }

    // Two things overlap on the window only where no panel drawn between them hides the
    // first: a side menu's row over the home screen's button is on the menu's panel.
    bool meet(const engine::Node* a, const engine::Rect& aBox, const engine::Node* b, const engine::Rect& bBox) const {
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
    }

    // Within the window, and inside its fixed box and its list. A text wholly outside the
    // window is parked there with its panel, when the panel is out of sight too (a menu slid
    // away); on a panel in sight, it is lost to the player.
    void placement(const ShownText& t) {
        const std::string view = viewCutting(t.label, t.whole, rules.slack);
        if (!view.empty())
            report({"cut", t.text, "", boxText(t.whole) + " by its " + view}, t.label, nullptr);
        if (overlaps(window, t.box, 0) && !inside(t.box, window, rules.slack))
            report({"off the window", t.text, "", boxText(t.box) + " on a window " + boxText(window)}, t.label,
                   nullptr);
        if (!overlaps(window, t.box, 0)) {
            const engine::Node* panel = t.label->getParent();
            while (panel != nullptr && panel != root && panel->getContentSize().width <= 0)
                panel = panel->getParent();
            if (panel != nullptr && panel != root && overlaps(window, panel->getWindowBox(), 0))
                report({"lost off the window", t.text, typeName(panel),
                        boxText(t.box) + " while its " + typeName(panel) + " " + boxText(panel->getWindowBox()) +
                            " is on the window"},
                       t.label, panel);
        }
        // A fixed box lower than its lines cuts them.
        const engine::Rect fixed = t.label->getWindowBoxOf(
            engine::Rect(0, 0, t.label->getContentSize().width, t.label->getContentSize().height));
        if (t.label->getHeight() > 0 && !inside(t.whole, fixed, rules.slack))
            report({"cut", t.text, "", "its lines " + boxText(t.whole) + " in its box " + boxText(fixed)}, t.label,
                   nullptr);
    }

    void size(const ShownText& t) {
        const float line = linePixels(t.label);
        if (line < rules.smallestLinePixels)
            report({"too small", t.text, "", "lines " + number(line) + " pixels high"}, t.label, nullptr);
        const float pixels = textPixels(t.label);
        const auto reference = rules.referenceSizes.find(placeOf(t.label, root));
        if (reference != rules.referenceSizes.end() && pixels < rules.leastShare * reference->second)
            report({"shrunk", t.text, "",
                    number(pixels) + " pixels high, " + number(100 * pixels / reference->second) + "% of the " +
                        number(reference->second) + " it is drawn at elsewhere"},
                   t.label, nullptr);
    }

    // A text of another language than the screen's, whole or as one of its lines.
    void language(const ShownText& t) {
        if (rules.foreignTexts.empty())
            return;
        std::vector<std::string> parts = {trimmed(t.text)};
        for (std::size_t from = 0, at; (at = t.text.find('\n', from)) != std::string::npos; from = at + 1) {
            parts.push_back(trimmed(t.text.substr(from, at - from)));
            if (t.text.find('\n', at + 1) == std::string::npos)
                parts.push_back(trimmed(t.text.substr(at + 1)));
        }
        for (const std::string& part : parts)
            if (!part.empty() && rules.foreignTexts.count(part) != 0) {
                report({"not in the screen's language", t.text, "", "\"" + part + "\" is English"}, t.label, nullptr);
                return;
            }
    }

    void onText(const ShownText& t, const ShownText& u) {
        if (meet(t.label, t.box, u.label, u.box))
            report({"on text", t.text, u.text, boxText(t.box) + " and " + boxText(u.box)}, t.label, u.label);
    }

    // A caption belongs to the control it is a child of, and to no other it lies on.
    void underControl(const ShownText& t, const ShownControl& c) {
        if (isAncestor(c.node, t.label))
            return;
        if (meet(t.label, t.box, c.node, c.box))
            report({"under a control", t.text, controlName(c.node), boxText(t.box) + " and " + boxText(c.box)}, t.label,
                   c.node);
    }

    // A text keeps clear of the drawn pixels of a control not its own (a dialog's title of its
    // close button) and of a small picture beside it that is not its backing (an avatar, a
    // mark beside a figure): touching, they read as one.
    void touching(const ShownText& t) {
        // A control keeps a gap that grows with the text: a title a few pixels off its close
        // button reads as running into it, where a mark beside a figure may sit close.
        const float controlReach = std::max(rules.slack, kControlGap * textPixels(t.label));
        const engine::Vec2 centre(t.box.getMidX(), t.box.getMidY());
        const std::size_t textAt = drawnAt(t.label);
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const engine::Node* n = drawn[k];
            const bool control = isButton(n);
            if ((!control && !isPicture(n)) || isAncestor(n, t.label) || n->getDisplayedOpacity() == 0)
                continue;
            const float reach = control ? controlReach : rules.slack;
            const engine::Rect near(t.box.getMinX() - reach, t.box.getMinY() - reach, t.box.size.width + 2 * reach,
                                    t.box.size.height + 2 * reach);
            const engine::Rect box = common(n->getWindowBox(), clipOf(n));
            if (isEmpty(box) || !overlaps(box, near, 0) || box.containsPoint(centre))
                continue;
            // A picture under the text's line is a panel or a row, judged by its backing; a
            // picture of another screen lies under a panel or over the text, judged as such.
            const bool small = box.size.width * box.size.height < 4 * t.box.size.width * t.box.size.height;
            if (!control && (!small || screenOf(n, root) != screenOf(t.label, root) || isPictureInControl(n)))
                continue;
            if (control && controlOwns(n, t.label))
                continue;
            const engine::Rect pixels = aloneDrawing(n).drawnBox(common(box, window));
            if (isEmpty(pixels) || !overlaps(pixels, near, 0))
                continue;
            // Drawn between them, a panel parts the two.
            const engine::Rect both = common(pixels, near);
            bool parted = false;
            for (std::size_t j = std::min(k, textAt) + 1; j < std::max(k, textAt) && !parted; ++j)
                parted = !isAncestor(drawn[j], drawn[std::min(k, textAt)]) && hides(drawn[j], both) &&
                         drawn[j] != drawn[std::max(k, textAt)];
            if (!parted)
                report({"touching", t.text, control ? controlName(n) : typeName(n),
                        boxText(t.box) + " and its drawn " + boxText(pixels)},
                       t.label, n);
        }
    }

    // A picture that is part of a button (its face, an icon on it) is judged with the button.
    bool isPictureInControl(const engine::Node* picture) const {
        for (const engine::Node* n = picture->getParent(); n != nullptr; n = n->getParent())
            if (isButton(n))
                return true;
        return false;
    }
    // A control owns the texts under it and the texts of its own parent beside it.
    static bool controlOwns(const engine::Node* control, const engine::Label* label) {
        return isAncestor(control, label);
    }

    // The nearest picture or button the text is drawn on as part of it (a ribbon, pill, bubble,
    // toast, badge, panel or button holding its centre): the text stays on its drawn pixels,
    // with room at its ends.
    void backing(const ShownText& t) {
        // A text off the window is judged by its place there.
        if (!inside(t.box, window, rules.slack))
            return;
        const engine::Vec2 centre(t.box.getMidX(), t.box.getMidY());
        const engine::Node* picture = nullptr;
        for (const engine::Node* n = t.label->getParent(); n != nullptr && n != root; n = n->getParent()) {
            const engine::Rect box = n->getWindowBox();
            if (fillsWindow(box, window) || !box.containsPoint(centre))
                continue;
            // A button is drawn by its pictures: its caption stays on what they draw.
            if (isPicture(n) || (isButton(n) && aloneDrawing(n).drawnBox(common(box, window)).containsPoint(centre))) {
                picture = n;
                break;
            }
        }
        if (picture == nullptr)
            return;
        const Drawing& pixels = aloneDrawing(picture);
        const float room = std::max(rules.slack, 0.2f * textPixels(t.label));
        const int top = static_cast<int>(std::ceil(t.box.getMinY() + rules.slack));
        const int bottom = static_cast<int>(t.box.getMaxY() - rules.slack);
        const engine::Rect area = common(picture->getWindowBox(), window);
        for (int y = top; y < bottom; ++y) {
            int first = 0, last = 0;
            const bool any = pixels.drawnSpan(y, static_cast<int>(area.getMinX()),
                                              static_cast<int>(std::ceil(area.getMaxX())), first, last);
            if (!any || t.box.getMinX() < first + room - rules.slack ||
                t.box.getMaxX() > last + 1 - room + rules.slack) {
                report(
                    {"off its backing", t.text, typeName(picture),
                     boxText(t.box) + (any ? " at row " + std::to_string(y) + " drawn from " + std::to_string(first) +
                                                 " to " + std::to_string(last + 1) + ", room " + number(room)
                                           : " past its rows at " + std::to_string(y))},
                    t.label, picture);
                return;
            }
        }
    }

    // A button's only caption stands at the middle of the button's drawn pixels.
    void captionCentre(const ShownText& t) {
        // A word on a ribbon or badge laid on the button is that picture's, not the button's caption.
        const engine::Node* button = t.label->getParent();
        while (button != nullptr && button != root && !isButton(button)) {
            if (isPicture(button))
                return;
            button = button->getParent();
        }
        if (button == nullptr || button == root)
            return;
        int captions = 0;
        for (const ShownText& u : texts)
            captions += isAncestor(button, u.label) ? 1 : 0;
        if (captions != 1)
            return;
        const engine::Rect drawnBox = aloneDrawing(button).drawnBox(common(button->getWindowBox(), window));
        if (isEmpty(drawnBox) || !drawnBox.containsPoint(engine::Vec2(t.box.getMidX(), t.box.getMidY())))
            return;
        // The lines' box, not the glyphs': marks above a script's letters are no shift.
        const engine::Rect lines = t.label->getWindowBoxOf(t.label->getTextRect());
        const float off = lines.getMidY() - drawnBox.getMidY();
        if (std::fabs(off) > rules.slack + 0.05f * drawnBox.size.height)
            report({"caption off centre", t.text, controlName(button),
                    number(off) + " pixels " + (off < 0 ? "above" : "below") + " the middle of " + boxText(drawnBox)},
                   t.label, button);
    }

    // A text its own screen draws something over is lost to the player; one a dialog, dim
    // layer or coach mark opened over the screen covers is only put aside.
    void hidden(const ShownText& t) {
        if (screenOf(t.coveredBy, root) != screenOf(t.label, root))
            return;
        report({"hidden", t.text, typeName(t.coveredBy),
                boxText(t.box) + " under " + typeName(t.coveredBy) + " " + boxText(t.coveredBy->getWindowBox())},
               t.label, t.coveredBy);
    }

    void controlPlacement(const ShownControl& c) {
        if (overlaps(window, c.box, 0) && !inside(c.box, window, rules.slack))
            report(
                {"control off the window", controlName(c.node), "", boxText(c.box) + " on a window " + boxText(window)},
                nullptr, c.node);
    }

    // Contrast of the glyphs, at their own opacity, against what is drawn behind them: three
    // in four of the pixels behind a text give it at least the least ratio for its size.
    void contrasts() {
        if (texts.empty())
            return;
        const Drawing behind = Drawing::behind(root, texts);
        if (behind.empty())
            return;
        for (const ShownText& t : texts) {
            const engine::Rect box = common(t.box, window);
            if (isEmpty(box))
                continue;
            const engine::Color4B ink = inkOf(t.label);
            const engine::Color3B inkColour(ink.r, ink.g, ink.b);
            const int step = std::max(1, static_cast<int>(std::sqrt(box.size.width * box.size.height / 1500)));
            // Where a panel is drawn over part of the text, that part is not seen: only what
            // lies behind the part in sight counts. A text under another screen's dim layer is
            // put aside with its screen, as under a dialog.
            std::vector<engine::Rect> covered;
            bool dimmed = false;
            for (std::size_t k = drawnAt(t.label) + 1; k < drawn.size() && !dimmed; ++k) {
                if (isAncestor(drawn[k], t.label))
                    continue;
                if (coversPart(drawn[k], box))
                    covered.push_back(common(drawn[k]->getWindowBox(), clipOf(drawn[k])));
                engine::Color3B colour;
                std::uint8_t opacity = 0;
                dimmed = solidColour(drawn[k], colour, opacity) && opacity > 0 &&
                         overlaps(drawn[k]->getWindowBox(), box, 0) &&
                         screenOf(drawn[k], root) != screenOf(t.label, root);
            }
            if (dimmed)
                continue;
            auto seen = [&covered](int x, int y) {
                return std::none_of(covered.begin(), covered.end(), [x, y](const engine::Rect& r) {
                    return r.containsPoint(engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                });
            };
            std::vector<std::pair<float, unsigned int>> ratios;
            for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); y += step)
                for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); x += step) {
                    if (!seen(x, y))
                        continue;
                    const engine::Color3B under = Drawing::colour(behind.at(x, y));
                    ratios.emplace_back(contrast(over(ink, under), under), behind.at(x, y));
                }
            if (ratios.empty())
                continue;
            const std::size_t quarter = ratios.size() / 4;
            std::nth_element(ratios.begin(), ratios.begin() + quarter, ratios.end());
            const float ratio = ratios[quarter].first;
            const float least =
                textPixels(t.label) >= rules.largeTextPixels ? rules.leastLargeContrast : rules.leastContrast;
            if (ratio < least)
                report({"faint", t.text, "",
                        "contrast " + number(ratio) + " of " + colourText(inkColour) + " at opacity " +
                            std::to_string(ink.a) + " on " + colourText(Drawing::colour(ratios[quarter].second)) +
                            ", least " + number(least)},
                       t.label, nullptr);
        }
    }

    // A wrapped text's last line of a character or two (a word's end, a closing mark alone)
    // reads as a stray: lines evened out share it with the words before it. A line the text
    // breaks itself is laid out so on purpose.
    void shortLastLine(const ShownText& t) {
        const std::vector<std::string> lines = t.label->getLineTexts();
        if (lines.size() < 2)
            return;
        const std::string last = trimmed(lines.back());
        const std::size_t ownBreak = t.text.find_last_of('\n');
        const std::string ownLast = trimmed(ownBreak == std::string::npos ? t.text : t.text.substr(ownBreak + 1));
        if (last.empty() || last == ownLast || CustomMenuItemImage::shownCharacters(last) > kShortestLine)
            return;
        report({"short last line", t.text, "",
                "\"" + last + "\" alone on the last of " + std::to_string(lines.size()) + " lines"},
               t.label, nullptr);
    }

    // The row or panel a text is laid on and the room it gives the text across: from what
    // stands beside the text on its lines (a medal, a lock, another text, a button) or the
    // row's own edges, whichever is nearer.
    bool roomAcross(const ShownText& t, const engine::Node*& row, float& left, float& right) const {
        const engine::Rect lines = t.label->getWindowBoxOf(t.label->getTextRect());
        const engine::Vec2 centre(lines.getMidX(), lines.getMidY());
        row = nullptr;
        for (const engine::Node* n = t.label->getParent(); n != nullptr && n != root; n = n->getParent()) {
            const engine::Rect box = common(n->getWindowBox(), clipOf(n));
            if (isEmpty(box) || fillsWindow(box, window))
                return false;
            if (box.containsPoint(centre)) {
                row = n;
                break;
            }
        }
        if (row == nullptr)
            return false;
        const engine::Rect rowBox = common(row->getWindowBox(), clipOf(row));
        left = rowBox.getMinX();
        right = rowBox.getMaxX();
        for (const engine::Node* n : drawn) {
            if (n == t.label || !isAncestor(row, n) || isAncestor(n, t.label) || n->getDisplayedOpacity() == 0)
                continue;
            const auto* label = dynamic_cast<const engine::Label*>(n);
            if (!isPicture(n) && !isButton(n) && (label == nullptr || label->getString().empty()))
                continue;
            const engine::Rect box =
                common(label != nullptr ? label->getWindowBoxOf(label->getInkRect()) : n->getWindowBox(), clipOf(n));
            // What lies under the text's middle is its backing, not beside it.
            if (isEmpty(box) || box.containsPoint(centre) ||
                std::min(box.getMaxY(), lines.getMaxY()) - std::max(box.getMinY(), lines.getMinY()) <= rules.slack)
                continue;
            if (box.getMidX() < centre.x)
                left = std::max(left, box.getMaxX());
            else
                right = std::min(right, box.getMinX());
        }
        // A centred text takes its room on both sides of its middle alike.
        if (t.label->getHorizontalAlignment() == engine::TextHAlignment::CENTER) {
            const float half = std::min(centre.x - left, right - centre.x);
            left = centre.x - half;
            right = centre.x + half;
        }
        return right > left;
    }

    // A text that wraps much narrower than the room its row gives it stands in a column of
    // short lines beside empty room, when the room would take it in fewer lines.
    void wrappedNarrow(const ShownText& t) {
        // A caption is fitted to its control, whose face may carry an icon in its own art.
        const int lines = t.label->getStringNumLines();
        if (t.label->getWidth() <= 0 || lines < 2 || onAControl(t.label))
            return;
        const engine::Rect wrap = t.label->getWindowBoxOf(
            engine::Rect(0, 0, t.label->getContentSize().width, t.label->getContentSize().height));
        const engine::Node* row = nullptr;
        float left = 0, right = 0;
        if (wrap.size.width <= 0 || !roomAcross(t, row, left, right))
            return;
        const float room = right - left;
        if (wrap.size.width >= kLeastWrapShare * room)
            return;
        // The room, less a margin at each side, in the label's own units.
        const float width = kRoomShare * room * t.label->getWidth() / wrap.size.width;
        const int fewer = linesAtWidth(t.label, width);
        if (fewer < lines)
            report({"wrapped narrow", t.text, typeName(row),
                    std::to_string(lines) + " lines " + number(wrap.size.width) + " pixels wide, " +
                        std::to_string(fewer) + " in the " + number(room) + " its " + typeName(row) + " " +
                        boxText(row->getWindowBox()) + " gives it"},
                   t.label, row);
    }

    // The picture or button a text is drawn on as part of it (backing's choice), or null.
    const engine::Node* backingOf(const ShownText& t) {
        const engine::Vec2 centre(t.box.getMidX(), t.box.getMidY());
        for (const engine::Node* n = t.label->getParent(); n != nullptr && n != root; n = n->getParent()) {
            const engine::Rect box = n->getWindowBox();
            if (fillsWindow(box, window) || !box.containsPoint(centre))
                continue;
            if (isPicture(n) || (isButton(n) && aloneDrawing(n).drawnBox(common(box, window)).containsPoint(centre)))
                return n;
        }
        return nullptr;
    }

    static bool onAControl(const engine::Label* label) {
        for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent())
            if (isButton(n))
                return true;
        return false;
    }

    // A panel's title (its topmost text, no control's caption) heads the body under it: drawn
    // smaller than a body of wrapped lines on the same panel, it reads as a footnote to it.
    void titleUnderBody(const ShownText& t) {
        const engine::Node* panel = backingOf(t);
        if (panel == nullptr || isButton(panel) || onAControl(t.label))
            return;
        std::vector<const ShownText*> body;
        for (const ShownText& u : texts) {
            if (&u == &t || onAControl(u.label) || backingOf(u) != panel)
                continue;
            if (u.box.getMinY() < t.box.getMinY())
                return;  // not the panel's topmost text
            const bool under = u.box.getMinY() >= t.box.getMaxY() - rules.slack &&
                               std::min(u.box.getMaxX(), t.box.getMaxX()) > std::max(u.box.getMinX(), t.box.getMinX());
            if (under && u.label->getWidth() > 0 && u.label->getStringNumLines() >= 2)
                body.push_back(&u);
        }
        for (const ShownText* u : body)
            if (textPixels(t.label) + kSizeSlack < textPixels(u->label)) {
                report({"title smaller than its body", t.text, u->text,
                        number(textPixels(t.label)) + " pixels high over a body of " + number(textPixels(u->label))},
                       t.label, u->label);
                return;
            }
    }

    // A small picture laid inside a larger one (a medal in its row, a mark on a panel) keeps
    // well inside what the larger one draws: near its edge line or past a rounded corner it
    // reads as set on the edge.
    void pictureOnEdge(const engine::Node* n) {
        if (!isPicture(n) || isRibbon(static_cast<const engine::Sprite*>(n)) || n->getDisplayedOpacity() == 0 ||
            isPictureInControl(n))
            return;
        const engine::Rect box = common(n->getWindowBox(), clipOf(n));
        if (isEmpty(box) || !inside(box, window, 0))
            return;
        // A picture a panel or dialog is drawn over is not in sight to be judged.
        for (std::size_t k = drawnAt(n) + 1; k < drawn.size(); ++k)
            if (!isAncestor(drawn[k], n) && !isAncestor(n, drawn[k]) && coversPart(drawn[k], box))
                return;
        const engine::Node* backing = nullptr;
        for (std::size_t k = drawnAt(n); k-- > 0 && backing == nullptr;) {
            // A backing that holds the picture draws it too; a turning one (rays) is no row.
            const engine::Node* b = drawn[k];
            if (!isPicture(b) || isAncestor(n, b) || isAncestor(b, n) || b->getDisplayedOpacity() == 0 ||
                screenOf(b, root) != screenOf(n, root) || turned(b))
                continue;
            const engine::Rect under = common(b->getWindowBox(), clipOf(b));
            if (!fillsWindow(under, window) && inside(box, under, 0) && box.size.width <= 0.5f * under.size.width &&
                under.size.width * under.size.height >= kBackingArea * box.size.width * box.size.height)
                backing = b;
        }
        if (backing == nullptr)
            return;
        const Drawing& own = aloneDrawing(n);
        const Drawing& behind = aloneDrawing(backing);
        const engine::Rect pixels = own.drawnBox(box);
        // Clear of the edge by three quarters of its own width: nearer, it reads as set on the edge line.
        const float room = std::max(rules.slack, kEdgeRoom * pixels.size.width);
        const engine::Rect area = common(backing->getWindowBox(), window);
        for (int y = static_cast<int>(pixels.getMinY()); y < static_cast<int>(pixels.getMaxY()); ++y) {
            int first = 0, last = 0, from = 0, to = 0;
            if (!own.drawnSpan(y, static_cast<int>(box.getMinX()), static_cast<int>(std::ceil(box.getMaxX())), first,
                               last))
                continue;
            // The backing's faint fill counts (a row's glassy face between its edge lines); a row
            // it draws nothing on at all has no edge to fall off.
            if (!behind.drawnSpan(y, static_cast<int>(area.getMinX()), static_cast<int>(std::ceil(area.getMaxX())),
                                  from, to, kFaintestFill))
                continue;
            if (first < from + room || last > to - room) {
                report({"picture on its backing's edge", typeName(n), typeName(backing),
                        boxText(pixels) + " at row " + std::to_string(y) + " drawn from " + std::to_string(first) +
                            " to " + std::to_string(last + 1) + " on a backing drawn from " + std::to_string(from) +
                            " to " + std::to_string(to + 1)},
                       nullptr, n);
                return;
            }
        }
    }

    // A band of colour across a screen (a strip, a bar) is there to hold something: one that
    // holds no text, picture or control, of its own or laid on it, shows the player an empty
    // strip. A screen's own background and a thin rule are no band.
    void emptyBand(std::size_t at) {
        const engine::Node* band = drawn[at];
        engine::Color3B colour;
        std::uint8_t opacity = 0;
        if (!solidColour(band, colour, opacity) || opacity < kCoveringLayerOpacity)
            return;
        const engine::Rect box = common(common(band->getWindowBox(), clipOf(band)), window);
        if (isEmpty(box) || fillsWindow(box, window) || box.size.height < rules.smallestLinePixels ||
            box.size.width < kBandLength * box.size.height)
            return;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const engine::Node* n = drawn[k];
            if (k == at || isAncestor(n, band) || n->getDisplayedOpacity() == 0)
                continue;
            const auto* label = dynamic_cast<const engine::Label*>(n);
            engine::Color3B c;
            std::uint8_t o = 0;
            const bool thing = isPicture(n) || isButton(n) || (label != nullptr && !label->getString().empty()) ||
                               (solidColour(n, c, o) && o > 0);
            if (!thing)
                continue;
            const engine::Rect on =
                common(label != nullptr ? label->getWindowBoxOf(label->getInkRect()) : n->getWindowBox(), clipOf(n));
            const engine::Rect shared = common(on, box);
            // Whatever lies mostly on the band, or over much of it, is what it holds or shows; what
            // lies mostly under it is what the band dims or covers.
            const float area = shared.size.width * shared.size.height;
            if (isEmpty(shared) || (k < at && fillsWindow(on, window)))
                continue;
            if (area >= 0.5f * on.size.width * on.size.height ||
                (k > at && area >= 0.5f * box.size.width * box.size.height))
                return;
        }
        report({"empty band", typeName(band), "", boxText(box) + " in " + colourText(colour) + " holds nothing"},
               nullptr, band);
    }

    // The node's own pixels within its window box (a pixel of slack around it).
    const Drawing& aloneDrawing(const engine::Node* node) {
        auto it = alone.find(node);
        if (it == alone.end()) {
            const engine::Rect box = node->getWindowBox();
            const engine::Rect area(box.getMinX() - 1, box.getMinY() - 1, box.size.width + 2, box.size.height + 2);
            it = alone.emplace(node, Drawing::alone(node, common(area, window))).first;
        }
        return it->second;
    }

    engine::Node* root;
    const LayoutRules& rules;
    const std::vector<ShownText> texts;
    const std::vector<ShownControl> controls;
    const engine::Rect window;
    std::vector<engine::Node*> drawn;
    std::map<const engine::Node*, Drawing> alone;
    std::vector<LayoutFault> found;
};

// Every text the tree draws, in draw order, with what is drawn over the whole of it.
std::vector<ShownText> everyText(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    std::vector<ShownText> all;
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
        for (std::size_t j = i + 1; j < order.size() && text.coveredBy == nullptr; ++j)
            if (!isAncestor(order[j], label) && hides(order[j], text.box))
                text.coveredBy = order[j];
        all.push_back(text);
    }
    return all;
}

}  // namespace

const char* const kRuleNames[] = {"cut",
                                  "off the window",
                                  "lost off the window",
                                  "too small",
                                  "shrunk",
                                  "not in the screen's language",
                                  "on text",
                                  "under a control",
                                  "touching",
                                  "off its backing",
                                  "caption off centre",
                                  "hidden",
                                  "control off the window",
                                  "faint",
                                  "short last line",
                                  "wrapped narrow",
                                  "title smaller than its body",
                                  "picture on its backing's edge",
                                  "empty band",
                                  "not its menu's name",
                                  "beside an icon of another thing",
                                  "words in a picture"};
const std::size_t kRuleCount = sizeof kRuleNames / sizeof kRuleNames[0];

std::map<std::string, float> textSizes(engine::Node* root) {
    std::map<std::string, float> sizes;
    for (const ShownText& t : shownTexts(root))
        sizes[placeOf(t.label, root)] = textPixels(t.label);
    return sizes;
}

std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(" \n\t");
    if (from == std::string::npos)
        return std::string();
    return text.substr(from, text.find_last_not_of(" \n\t") - from + 1);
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

float linePixels(const engine::Label* label) {
    const int lines = std::max(1, label->getStringNumLines());
    if (label->getFontSize() <= 0)
        return 0;
    return textPixels(label) * label->getTextRect().size.height / lines / label->getFontSize();
}

float contrast(const engine::Color3B& a, const engine::Color3B& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<ShownText> shownTexts(engine::Node* root) {
    std::vector<ShownText> shown;
    for (const ShownText& t : everyText(root))
        if (t.coveredBy == nullptr)
            shown.push_back(t);
    return shown;
}

std::vector<ShownText> coveredTexts(engine::Node* root) {
    std::vector<ShownText> covered;
    for (const ShownText& t : everyText(root))
        if (t.coveredBy != nullptr)
            covered.push_back(t);
    return covered;
}

const engine::Node* screenOf(const engine::Node* node, const engine::Node* root) {
    const engine::Rect window = windowArea();
    for (const engine::Node* n = node; n != nullptr && n != root; n = n->getParent())
        if (dynamic_cast<const engine::LayerColor*>(n) != nullptr && fillsWindow(n->getWindowBox(), window))
            return n;
    return root;
}

std::vector<ShownControl> shownControls(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    const engine::Rect window = windowArea();
    std::vector<ShownControl> shown;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::Node* node = order[i];
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        const bool control = isButton(node) || (sprite != nullptr && isRibbon(sprite));
        if (!control || node->getDisplayedOpacity() == 0)
            continue;
        ShownControl item;
        item.node = node;
        item.box = common(node->getWindowBox(), clipOf(node));
        // A tap catcher over the whole window is no control a text could run under.
        if (isEmpty(item.box) || fillsWindow(item.box, window))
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
    return Reading(root, rules).faults();
}

std::string describe(const LayoutFault& fault) {
    std::string line = fault.rule + ": \"" + fault.text + "\"";
    if (!fault.other.empty())
        line += " / " + fault.other;
    return line + " " + fault.detail;
}

}  // namespace kit
