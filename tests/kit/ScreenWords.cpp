/*
 * Checks the words in a node tree against a set of rules and passes each mismatch to a callback.
 * Helpers build the rules: picture names from the language table, pictured screens by rendering a
 * tree with its labels hidden, and foreign words from Java's month names through JNI. readWords
 * then runs a WordReading, which compares titles with menu captions, sprites with nearby texts and
 * stored backgrounds, and texts with the foreign words.
 */
#include "kit/ScreenWords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <jni.h>

#include "app/CustomLayerColor.h"
#include "app/LanguageManager.h"
#include "engine/Button.h"
#include "engine/CairoRenderer.h"
#include "engine/Image.h"
#include "engine/Jni.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/MenuItem.h"
#include "engine/PageView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "kit/JavaSide.h"
#include "kit/LayoutBoxes.h"
#include "kit/SceneFixture.h"
#include "kit/ScreenLayout.h"

namespace kit {
namespace {

// The cast is needed because std::tolower is undefined for negative values and char may be signed.
// Working byte by byte, it turns "Random" into "random", but in the default C locale it leaves
// letters beyond ASCII as they are.
std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The runs of Latin letters in a text: the words an English month would be one of.
std::vector<std::string> latinWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed: "12 May" gives
    // "May". In the C locale, bytes beyond ASCII split a word too, so "février" gives "f" and
    // "vrier"; month names and screen texts go through the same split, so they still compare
    // alike. Case is kept.
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Any byte from 0x80 up counts, so text in a script beyond ASCII passes without being decoded,
// while "12:45" does not.
bool holdsALetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || std::isalpha(b);
    });
}

// Whether a text is a button's caption or a row of a list or page: no screen's title.
bool inButtonOrList(const engine::Node* node, const engine::Node* screen) {
    // The walk starts at the parent and stops short of the screen, so neither the node's own type
    // nor that of the screen or its ancestors rules a text out.
    for (const engine::Node* n = node->getParent(); n != nullptr && n != screen; n = n->getParent())
        if (dynamic_cast<const engine::MenuItem*>(n) != nullptr ||
            dynamic_cast<const engine::ui::Button*>(n) != nullptr ||
            dynamic_cast<const engine::ScrollView*>(n) != nullptr ||
            dynamic_cast<const engine::ui::ListView*>(n) != nullptr ||
            dynamic_cast<const engine::ui::PageView*>(n) != nullptr)
            return true;
    return false;
}

// The game's screen or popup a node belongs to: its nearest base layer.
const engine::Node* gameScreenOf(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent())
        if (dynamic_cast<const CustomLayerColor*>(n) != nullptr)
            return n;
    return nullptr;
}

// The last of the game's screens drawn on the window.
const engine::Node* lastScreen(engine::Node* root) {
    // Each match replaces the one before, so the answer follows the order of allNodes. It stays
    // null when no base layer shows within the window, which title() reports.
    const engine::Node* last = nullptr;
    for (engine::Node* n : allNodes(root))
        if (dynamic_cast<const CustomLayerColor*>(n) != nullptr && n->isVisibleWithAncestors() &&
            overlaps(n->getWindowBox(), windowArea(), 0))
            last = n;
    return last;
}

// Whether the sprite shows the picture, from a sheet or from its own file.
bool showsPicture(const engine::Sprite* sprite, const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        if (sprite->isFrameDisplayed(frame))
            return true;
    const engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(name);
    // A sprite without a texture and a picture not in the cache would both give null, so the null
    // test keeps them from comparing equal.
    return texture != nullptr && sprite->getTexture() == texture;
}

// The gap between two boxes that share a middle line, side by side (across) or one above the
// other; negative when they share none.
float gapBetween(const engine::Rect& a, const engine::Rect& b, bool across) {
    // Ranges share a middle line when the midpoint of either falls inside the other: 0 to 10 and 4
    // to 40 do, as 5 lies in the second, while 0 to 10 and 8 to 40 overlap but do not, their
    // midpoints being 5 and 24.
    auto shares = [](float aMin, float aMax, float bMin, float bMax) {
        const float aMid = 0.5f * (aMin + aMax), bMid = 0.5f * (bMin + bMax);
        return (aMid >= bMin && aMid <= bMax) || (bMid >= aMin && bMid <= aMax);
    };
    // At most one of the two differences is positive. Boxes spanning x 10 to 30 and 42 to 90 give
    // 42 - 30 = 12 and 10 - 90 = -80, so the gap is 12; overlapping boxes give 0, distinct from
    // the -1 for no shared line.
    if (across)
        return shares(a.getMinY(), a.getMaxY(), b.getMinY(), b.getMaxY())
                   ? std::max(0.0f, std::max(b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()))
                   : -1;
    return shares(a.getMinX(), a.getMaxX(), b.getMinX(), b.getMaxX())
               ? std::max(0.0f, std::max(b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY()))
               : -1;
}

std::string number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// One pass over a tree. It holds references to the caller's lists, rules and callback, so it must
// not outlive them; readWords uses it as a temporary within one statement.
class WordReading {
public:
    WordReading(engine::Node* root, const std::vector<ShownText>& shown, const std::vector<ShownText>& covered,
                const WordRules& rules, const WordReport& report)
        : root(root), shown(shown), covered(covered), rules(rules), report(report), window(windowArea()) {}

    void read() {
        for (const MenuEntry& entry : rules.openedFrom)
            title(entry);
        std::vector<const engine::Sprite*> sprites;
        for (engine::Node* n : allNodes(root))
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(n))
                if (sprite->isVisibleWithAncestors() && sprite->getDisplayedOpacity() > 0 &&
                    overlaps(common(sprite->getWindowBox(), clipOf(sprite)), window, 0))
                    sprites.push_back(sprite);
        for (const engine::Sprite* sprite : sprites) {
            icon(sprite);
            picture(sprite);
        }
        if (rules.foreignWords.empty())
            return;
        for (const ShownText& t : shown)
            months(t);
        // A text a dialog, dim layer or coach mark opened over its screen covers is only put aside:
        // the player reads it as the cover goes.
        for (const ShownText& t : covered)
            if (screenOf(t.coveredBy, root) != screenOf(t.label, root))
                months(t);
    }

private:
    // A screen a menu entry opens is titled as the entry calls it: its title is the largest of
    // its own texts (not a button's or a list's, not a popup's over it) in the top fifth of the window, seen
    // or put aside under a dialog opened over it.
    void title(const MenuEntry& entry) {
        // A tagged node has to be a base layer itself, because the texts below are matched through
        // gameScreenOf, which returns nothing else.
        const engine::Node* screen = entry.screenTag != 0 ? findByTag(root, entry.screenTag) : lastScreen(root);
        if (screen == nullptr || !screen->isVisibleWithAncestors()) {
            report({"not its menu's name", "", entry.caption,
                    "no screen tagged " + std::to_string(entry.screenTag) + " shows"},
                   nullptr, nullptr);
            return;
        }
        const ShownText* top = nullptr;
        // With a window from 0 to 800 the band ends at 160: a text whose top edge is at 150 can be
        // the title, however far down it reaches, and one at 160 cannot.
        const float band = window.getMinY() + 0.2f * window.size.height;
        // Shown texts come first and the size comparison is strict, so a covered text becomes the
        // title only if it is larger than the shown ones.
        for (const std::vector<ShownText>* texts : {&shown, &covered})
            for (const ShownText& t : *texts)
                if (gameScreenOf(t.label) == screen && !inButtonOrList(t.label, screen) && overlaps(t.box, window, 0) &&
                    t.box.getMinY() < band && (top == nullptr || textPixels(t.label) > textPixels(top->label)))
                    top = &t;
        if (top == nullptr) {
            report({"not its menu's name", "", entry.caption, "the screen shows no title"}, nullptr, screen);
            return;
        }
        if (trimmed(top->text) != trimmed(entry.caption))
            report({"not its menu's name", top->text, entry.caption,
                    "titled \"" + top->text + "\" where its menu entry says \"" + entry.caption + "\""},
                   top->label, screen);
    }

    // A picture that stands for one thing names it with the text beside it: the caption of the
    // button it is drawn on, or else the nearest text of its screen on its line within the
    // picture's own size, or else the nearest above or under it.
    void icon(const engine::Sprite* sprite) {
        for (const auto& [picture, names] : rules.pictureNames) {
            if (!showsPicture(sprite, picture))
                continue;
            const engine::Rect box = common(sprite->getWindowBox(), clipOf(sprite));
            std::string where = " on its button";
            const ShownText* beside = captionOf(sprite, box);
            // The line beside the icon is searched in full first, so a text at its side wins even
            // over a closer one below.
            for (const bool across : {true, false}) {
                if (beside != nullptr)
                    break;
                // The reach starts afresh for each direction at the icon's longer side and shrinks
                // to the nearest gap found: a 40 by 32 icon accepts a text 40 pixels away but not
                // 41, and after one at 12 only gaps up to 12. Equal gaps go to the later text.
                float nearest = std::max(box.size.width, box.size.height);
                for (const ShownText& t : shown) {
                    const float gap = gapBetween(box, t.box, across);
                    if (gap >= 0 && gap <= nearest && screenOf(t.label, root) == screenOf(sprite, root)) {
                        nearest = gap;
                        beside = &t;
                    }
                }
                where = ", " + number(nearest) + " pixels " + (across ? "beside it" : "above or under it");
            }
            if (beside == nullptr)
                return;
            const std::string text = lowered(beside->text);
            // One matching name is enough, found anywhere in the text: "Random deal" passes for
            // "random". Empty names are passed over because find() locates an empty string in
            // every text, which would let all of them pass.
            const bool named = std::any_of(names.begin(), names.end(), [&text](const std::string& name) {
                return !name.empty() && text.find(lowered(name)) != std::string::npos;
            });
            if (!named) {
                std::string meaning;
                for (const std::string& name : names)
                    meaning += (meaning.empty() ? "\"" : " or \"") + name + "\"";
                report({"beside an icon of another thing", beside->text, picture,
                        picture + " stands for " + meaning + where},
                       beside->label, sprite);
            }
            return;
        }
    }

    // The caption of the button a picture is drawn on: of the button's own shown texts, the one
    // nearest the picture.
    const ShownText* captionOf(const engine::Sprite* sprite, const engine::Rect& box) const {
        // Without a button above the sprite this ends null, the climb from each label below never
        // runs, and the null result sends icon() on to the nearby texts.
        const engine::Node* button = sprite->getParent();
        while (button != nullptr && dynamic_cast<const engine::MenuItem*>(button) == nullptr &&
               dynamic_cast<const engine::ui::Button*>(button) == nullptr)
            button = button->getParent();
        const ShownText* caption = nullptr;
        float nearest = 0;
        for (const ShownText& t : shown) {
            // A word on a ribbon or badge laid on the button is that picture's.
            bool own = false, onPicture = false;
            // The climb from the label stops at the button or a sprite, whichever comes first. A
            // sprite below the button leaves own false; a button that is itself a sprite sets both
            // flags and still owns its text.
            for (const engine::Node* n = t.label->getParent(); n != nullptr && button != nullptr && !own && !onPicture;
                 n = n->getParent()) {
                own = n == button;
                onPicture = dynamic_cast<const engine::Sprite*>(n) != nullptr;
            }
            const float dx = t.box.getMidX() - box.getMidX(), dy = t.box.getMidY() - box.getMidY();
            if (own && (caption == nullptr || dx * dx + dy * dy < nearest)) {
                caption = &t;
                nearest = dx * dx + dy * dy;
            }
        }
        return caption;
    }

    // A picture taken of one of the game's screens holds, where that screen draws words, only
    // what the screen draws there without them.
    void picture(const engine::Sprite* sprite) {
        for (const PicturedScreen& screen : rules.pictured)
            for (const std::string& name : screen.pictures) {
                if (!showsPicture(sprite, name))
                    continue;
                engine::Image image;
                // The places are in pixels of a picture of exactly this size, so another size
                // would compare unrelated spots. The image is made from the whole texture, so a
                // picture held in a sheet of another size ends the check without a report.
                if (sprite->getTexture() == nullptr || !sprite->getTexture()->toImage(image) ||
                    image.getWidth() != screen.width || image.getHeight() != screen.height)
                    return;
                for (const WordPlace& place : screen.places)
                    inked(sprite, name, image, place);
                return;
            }
    }

    void inked(const engine::Sprite* sprite, const std::string& name, const engine::Image& image,
               const WordPlace& place) {
        // A pixel is ink when one of its channels is off the background's by more than a quarter.
        constexpr int kInk = 64;
        const int x0 = static_cast<int>(place.box.getMinX()), y0 = static_cast<int>(place.box.getMinY());
        const int w = static_cast<int>(place.box.size.width), h = static_cast<int>(place.box.size.height);
        // The background is indexed as y * w + x below, so a count that differs from the box's
        // area would be read out of step or past its end; such a place is skipped.
        if (static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0)) != place.background.size())
            return;
        int ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned int drawn = image.getPixel(x0 + x, y0 + y);
                const std::uint32_t under = place.background[static_cast<std::size_t>(y * w + x)];
                // Shifts 8, 16 and 24 cover the upper three bytes and leave out the lowest, which
                // is alpha in RGBA order. The break counts a pixel once however many channels
                // differ. A difference of 64 is not ink; 65 is.
                for (int shift = 8; shift < 32; shift += 8) {
                    const int a = static_cast<int>((drawn >> shift) & 0xff),
                              b = static_cast<int>((under >> shift) & 0xff);
                    if (std::abs(a - b) > kInk) {
                        ++ink;
                        break;
                    }
                }
            }
        // A few stray pixels are the picture's own smoothing; words ink far more.
        if (ink > std::max(8, w * h / 50))
            report({"words in a picture", name, place.words,
                    std::to_string(ink) + " of the " + std::to_string(w * h) + " pixels where its screen draws \"" +
                        place.words + "\" " + boxText(place.box) + " are not the screen's background"},
                   nullptr, sprite);
    }

    void months(const ShownText& t) {
        // Whole words are looked up with their case, so "May" in the set matches "12 May" but not
        // "Maybe" or "MAY". The first hit ends the search, giving at most one report per call.
        for (const std::string& word : latinWords(t.text))
            if (rules.foreignWords.count(word) != 0) {
                report({"not in the screen's language", t.text, "", "\"" + word + "\" is an English month"}, t.label,
                       nullptr);
                return;
            }
    }

    engine::Node* root;
    const std::vector<ShownText>& shown;
    const std::vector<ShownText>& covered;
    const WordRules& rules;
    const WordReport& report;
    const engine::Rect window;
};

// --- the months as the Java runtime's locale data writes them ------------------------------

std::vector<std::string> javaTexts(JNIEnv* e, jobjectArray array) {
    std::vector<std::string> texts;
    if (array == nullptr)
        return texts;
    const jsize count = e->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        if (text != nullptr)
            texts.push_back(engine::JniHelper::jstring2string(e, text));
        e->DeleteLocalRef(text);
    }
    return texts;
}

// The month names the language writes: full and short, in a date and on their own (java.text
// and java.time). None when the runtime cannot say.
std::vector<std::string> monthNames(JNIEnv* e, const std::string& languageTag) {
    // A pending Java exception has to be cleared before further JNI calls, hence the checks
    // between steps. The early returns release no references; monthWords does that by popping its
    // frame.
    auto failed = [e](const char* what) { return engine::JniHelper::clearException(e, what); };
    std::vector<std::string> names;
    jclass localeClass = e->FindClass("java/util/Locale");
    jclass symbolsClass = e->FindClass("java/text/DateFormatSymbols");
    jclass monthClass = e->FindClass("java/time/Month");
    jclass styleClass = e->FindClass("java/time/format/TextStyle");
    if (failed("finding the month classes"))
        return names;
    jmethodID forTag = e->GetStaticMethodID(localeClass, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;");
    jmethodID symbolsOf =
        e->GetStaticMethodID(symbolsClass, "getInstance", "(Ljava/util/Locale;)Ljava/text/DateFormatSymbols;");
    jmethodID of = e->GetStaticMethodID(monthClass, "of", "(I)Ljava/time/Month;");
    jmethodID displayName = e->GetMethodID(monthClass, "getDisplayName",
                                           "(Ljava/time/format/TextStyle;Ljava/util/Locale;)Ljava/lang/String;");
    if (failed("finding the month methods"))
        return names;
    jstring tag = engine::JniHelper::newString(e, languageTag);
    jobject locale = e->CallStaticObjectMethod(localeClass, forTag, tag);
    if (failed("Locale.forLanguageTag"))
        return names;
    jobject symbols = e->CallStaticObjectMethod(symbolsClass, symbolsOf, locale);
    if (failed("DateFormatSymbols.getInstance"))
        return names;
    for (const char* method : {"getMonths", "getShortMonths"}) {
        jmethodID get = e->GetMethodID(symbolsClass, method, "()[Ljava/lang/String;");
        if (failed(method))
            return names;
        auto array = static_cast<jobjectArray>(e->CallObjectMethod(symbols, get));
        if (failed(method))
            return names;
        for (const std::string& name : javaTexts(e, array))
            names.push_back(name);
    }
    // Some languages inflect a month inside a date: Czech writes "ledna" there and "leden" alone.
    // Both forms are gathered so that neither is missing from the language's own words.
    for (const char* styleName : {"FULL", "SHORT", "FULL_STANDALONE", "SHORT_STANDALONE"}) {
        jfieldID field = e->GetStaticFieldID(styleClass, styleName, "Ljava/time/format/TextStyle;");
        if (failed(styleName))
            return names;
        jobject style = e->GetStaticObjectField(styleClass, field);
        for (int month = 1; month <= 12; ++month) {
            jobject value = e->CallStaticObjectMethod(monthClass, of, month);
            if (failed("Month.of"))
                return names;
            auto name = static_cast<jstring>(e->CallObjectMethod(value, displayName, style, locale));
            if (failed("Month.getDisplayName"))
                return names;
            names.push_back(engine::JniHelper::jstring2string(e, name));
        }
    }
    return names;
}

// Every word of the language's month names, in a frame of local references of its own.
std::set<std::string> monthWords(JNIEnv* e, const std::string& languageTag) {
    std::set<std::string> words;
    // monthNames itself leaves up to 109 references: 7 for the classes, tag, locale and symbols, 2
    // arrays, 4 styles, and 96 month values and names. They fit in 256, and popping the frame
    // releases them wherever monthNames returned. If the push fails there is no frame to pop, so
    // the function returns first.
    if (e->PushLocalFrame(256) != 0) {
        engine::JniHelper::clearException(e, "making room for the months");
        return words;
    }
    for (const std::string& name : monthNames(e, languageTag))
        for (const std::string& word : latinWords(name))
            words.insert(word);
    e->PopLocalFrame(nullptr);
    return words;
}

}  // namespace

const std::vector<PictureMeaning>& pictureMeanings() {
    // Built on the first call and kept, so the returned reference stays valid. A picture with two
    // keys may be named by either text.
    static const std::vector<PictureMeaning> meanings = {
        // The deal line of the table, and the settings' deal-type choice.
        {"game_random.png", {"random"}},
        {"game_numbered.png", {"numbered"}},
        {"setting_random.png", {"random"}},
        {"setting_random_green.png", {"random"}},
        {"setting_number.png", {"numbered"}},
        {"setting_number_green.png", {"numbered"}},
        // The settings' rows and the orientation choice.
        {"setting_timer.png", {"timer"}},
        {"setting_sound.png", {"sound"}},
        {"setting_custom.png", {"theme"}},
        {"setting_orientation.png", {"orientation"}},
        {"setting_deal_type.png", {"deal_type"}},
        {"landscape_active.png", {"landscape"}},
        {"landscape_normal.png", {"landscape"}},
        {"portrait_active.png", {"portrait"}},
        {"portrait_normal.png", {"portrait"}},
        // The home screen's buttons.
        {"home_classic_icon.png", {"classic"}},
        {"home_challenge_icon.png", {"challenge"}},
        // The side menu's rows.
        {"navigation_faq.png", {"faqs"}},
        {"green/navigation_more_game_normal.png", {"more_games"}},
        {"green/about_us_normal.png", {"about_us"}},
        {"green/navigation_write_normal.png", {"write_to_us"}},
        {"green/navigation_review_normal.png", {"review"}},
        {"green/navigation_share_normal.png", {"share"}},
        {"green/navigation_achivement_normal.png", {"achievement"}},
        {"green/navigation_leaderboard_normal.png", {"leaderboard"}},
        {"navigation_howtoplay.png", {"how_to_play"}},
        {"green/navigation_bookmark_normal.png", {"bookmark"}},
        {"green/navigation_setting_normal.png", {"settings"}},
        {"green/navigation_ad_preference_normal.png", {"ad_preference"}},
        // The play screen's options menu.
        {"game_bookmark_icon.png", {"bookmark"}},
        {"game_bottom_share_icon.png", {"share", "share_game"}},
        {"game_setting_icon.png", {"Settings"}},
        {"game_solution_icon.png", {"see_sol"}},
        {"game_new_deal.png", {"new_deal"}},
        {"game_restart_icon.png", {"restart"}},
    };
    return meanings;
}

std::map<std::string, std::vector<std::string>> pictureNamesInTheLanguage() {
    std::map<std::string, std::vector<std::string>> names;
    // The names come from the table's language at the time of the call, so the language has to be
    // set first; a map made earlier keeps the old names.
    const LanguageManager* table = LanguageManager::getInstance();
    for (const PictureMeaning& meaning : pictureMeanings())
        for (const char* key : meaning.keys)
            names[meaning.picture].push_back(trimmed(table->getStringForKey(key)));
    return names;
}

PicturedScreen pictureOfScreen(engine::Node* root, const std::vector<std::string>& pictures) {
    PicturedScreen screen;
    screen.pictures = pictures;
    const engine::Rect window = windowArea();
    std::vector<ShownText> words;
    // Collected before the labels are hidden, since a hidden label is no longer a shown text.
    for (const ShownText& t : shownTexts(root))
        if (holdsALetter(t.text) && !isEmpty(common(t.box, window)))
            words.push_back(t);
    // What the screen draws behind its texts.
    std::vector<engine::Label*> hidden;
    // Only labels whose own flag is on are hidden and remembered, so turning them back on does not
    // reveal one that was already hidden.
    for (engine::Label* label : findAllByType<engine::Label>(root))
        if (label->isVisible()) {
            label->setVisible(false);
            hidden.push_back(label);
        }
    engine::CairoRenderer renderer;
    renderer.setUsesKeptCopies(false);
    renderer.renderNode(root, engine::Color4F::BLACK);
    engine::Image frame;
    const bool drawn = renderer.getFrameImage(frame);
    // The labels return before the check on the frame, so their visibility is restored even when
    // no image came out. In that case the result has size 0 and no places, and picture() finds
    // nothing to compare.
    for (engine::Label* label : hidden)
        label->setVisible(true);
    if (!drawn)
        return screen;
    screen.width = frame.getWidth();
    screen.height = frame.getHeight();
    for (const ShownText& t : words) {
        const engine::Rect inside = common(t.box, window);
        WordPlace place;
        // Rounding the near edges down and the far edges up takes in partly covered pixels: x from
        // 10.4 to 20.2 becomes 10 to 21, which is 11 columns.
        const int x0 = static_cast<int>(inside.getMinX()), y0 = static_cast<int>(inside.getMinY());
        const int x1 = static_cast<int>(std::ceil(inside.getMaxX())),
                  y1 = static_cast<int>(std::ceil(inside.getMaxY()));
        place.box = engine::Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                 static_cast<float>(y1 - y0));
        place.words = t.text;
        // Rows are the outer loop to match the y * w + x by which inked() finds a pixel. The box
        // has the same whole bounds, so its area equals the number of pixels stored.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                place.background.push_back(frame.getPixel(x, y));
        screen.places.push_back(std::move(place));
    }
    return screen;
}

std::set<std::string> englishMonthsOn(const std::string& languageCode) {
    if (languageCode == "en" || JavaSide::get() == nullptr)
        return {};
    JNIEnv* e = engine::JniHelper::getEnv();
    if (e == nullptr)
        return {};
    const std::set<std::string> own = monthWords(e, languageCode);
    std::set<std::string> foreign;
    // Words that both languages write are dropped, as they prove nothing: for German, "August"
    // goes and "May" stays, since German writes "Mai". A language whose month names hold no Latin
    // letters leaves every English word in.
    for (const std::string& word : monthWords(e, "en"))
        if (own.count(word) == 0)
            foreign.insert(word);
    return foreign;
}

void readWords(engine::Node* root, const std::vector<ShownText>& shown, const std::vector<ShownText>& covered,
               const WordRules& rules, const WordReport& report) {
    WordReading(root, shown, covered, rules, report).read();
}

}  // namespace kit
