#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

// What a screen's words and pictures mean, beyond where they are drawn: a screen opened from
// a menu entry is titled with the entry's caption, a picture that stands for one thing stands
// beside a text that names that thing, a picture taken of the game's own screen carries none
// of that screen's words onto a translated screen, and a translated screen writes no English
// month. The layout check (kit/ScreenLayout.h) reads these rules with its own.

namespace engine {
class Label;
}

namespace kit {

struct ShownText;
struct LayoutFault;

/// A screen opened from a menu entry: the entry's caption, in the screen's language, and the
/// layer tag the screen has (0: the screen drawn last, for one without a tag).
struct MenuEntry {
    std::string caption;
    int screenTag = 0;
};

/// A picture of the game that stands for one thing, and the language keys of the texts that
/// name that thing.
struct PictureMeaning {
    const char* picture;
    std::vector<const char*> keys;
};
/// The game's pictures that stand for one thing each: deal kinds, settings, menu rows.
const std::vector<PictureMeaning>& pictureMeanings();
/// What each of those pictures stands for, as the current language's table names it.
std::map<std::string, std::vector<std::string>> pictureNamesInTheLanguage();

/// Where a screen draws words, in the pixels of a picture taken of it (y from the top), and
/// what the screen draws there without them (straight RGBA, row by row).
struct WordPlace {
    engine::Rect box;
    std::string words;
    std::vector<std::uint32_t> background;
};
/// A screen of the game that pictures are taken of: the pictures' names, their size, and the
/// places where the screen draws words.
struct PicturedScreen {
    std::vector<std::string> pictures;
    int width = 0, height = 0;
    std::vector<WordPlace> places;
};
/// The screen under the root as the window shows it now, taken for the named pictures: every
/// shown text that holds a letter is a place of words.
PicturedScreen pictureOfScreen(engine::Node* root, const std::vector<std::string>& pictures);

struct WordRules {
    /// The screens on the window that a menu entry opened.
    std::vector<MenuEntry> openedFrom;
    /// What a picture stands for: its name, and the texts that name that thing (pictureNamesInTheLanguage).
    std::map<std::string, std::vector<std::string>> pictureNames;
    /// Screens the game's own pictures are taken of, whose words may not show in those pictures:
    /// given for a translated screen, where the pictures' English words are foreign.
    std::vector<PicturedScreen> pictured;
    /// Words of another language than the screen's, found as whole words in any text
    /// (englishMonthsOn).
    std::set<std::string> foreignWords;
};

/// The English months, full and short, that the language's own dates never write (by the Java
/// runtime's locale data): none for English, or without a Java VM.
std::set<std::string> englishMonthsOn(const std::string& languageCode);

/// Reports a fault with the label it is about and the other party (either may be null).
using WordReport = std::function<void(LayoutFault, const engine::Label*, const engine::Node*)>;
/// Reads the tree's words by the rules: the shown texts, and those a node drawn over them hides.
void readWords(engine::Node* root, const std::vector<ShownText>& shown, const std::vector<ShownText>& covered,
               const WordRules& rules, const WordReport& report);

}  // namespace kit
