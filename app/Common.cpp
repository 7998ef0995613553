/*
 * Defines the settings shared by the whole run, with the values they hold until something assigns
 * them, and the small helpers for text, captions, sound and random numbers. The helpers read
 * shared state at the moment of the call: the two play functions test IS_SOUND_ON, and getLabel
 * asks for the current language. The random helpers share the C library's single generator, so a
 * seed affects every later draw made through lrand48.
 */
#include "app/Common.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/LanguageManager.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Platform.h"

bool Common::IS_SPLASH = true;
int Common::CURRENT_THEME = 1;
int Common::CURRENT_ORIENTATION = 1;
bool Common::IS_TIMER_ON = true;
bool Common::IS_WARNING_ON = true;
bool Common::IS_RANDOM_DEAL = true;
float Common::MARGIN_MULTIPLIER = 0.3f;
bool Common::IS_SOUND_ON = true;
int Common::CURRENT_GAME_ID = 0;
int Common::CURRENT_CARD_TYPE = 0;
bool Common::IS_AUTO_ORIENTATION = false;
int Common::CURRENT_LAYER_TAG = 0;
int Common::NEW_GAME_ID = 0;
bool Common::IS_ORIENTATION_CHANGED = false;

std::vector<std::string> Common::splitString(const std::string& text, const char* delimiters) {
    std::vector<std::string> pieces;
    // A null pointer counts as no delimiters, which gives the whole text back as one piece.
    const std::string separators = delimiters ? delimiters : "";
    size_t position = 0;
    while (true) {
        const size_t found = separators.empty() ? std::string::npos : text.find_first_of(separators, position);
        if (found == std::string::npos)
            break;
        // With "a,,b" and a comma, the second comma is found at the current position, so the empty
        // piece is skipped and the result is "a", "b".
        if (found > position)
            pieces.push_back(text.substr(position, found - position));
        position = found + 1;
    }
    // The tail after the last delimiter. A text that is empty or ends in a delimiter leaves
    // nothing here.
    if (position < text.size())
        pieces.push_back(text.substr(position));
    return pieces;
}

engine::Color3B Common::captionInkOn(const std::string& picture) {
    // The exit screen's yellow answer already carried this ink.
    static const char* const kYellowPills[] = {"popup_button2.png", "select_card_button.png", "yellow_button.png",
                                               "button_yellow_normal.png", "auto_complete.png"};
    // The whole name must match, so a picture given with a folder in front gets white.
    for (const char* yellow : kYellowPills)
        if (picture == yellow)
            return engine::Color3B(23, 23, 23);
    return engine::Color3B::WHITE;
}

engine::Label* Common::getLabel(const std::string& text, const std::string& fontFile, float size,
                                const engine::Vec2& position, const engine::Color3B& colour) {
    // The names must match these spellings exactly, "korian" included, or the font file is used.
    const std::string& language = LanguageManager::getInstance()->languageName;
    const bool systemFont = language == "chinese" || language == "hindi" || language == "japanese" ||
                            language == "korian" || language == "thai";
    engine::Label* label = systemFont ? engine::Label::createWithSystemFont(text, "", size)
                                      : engine::Label::createWithTTF(text, fontFile, size);
    if (!label)
        return nullptr;
    label->setPosition(position);
    label->setColor(colour);
    return label;
}

unsigned int Common::playEffectSound(const std::string& file) {
    if (!IS_SOUND_ON)
        return 0;
    return engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

unsigned int Common::playLoopSound(const std::string& file) {
    if (!IS_SOUND_ON)
        return 0;
    return engine::AudioEngine::getInstance()->playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

void Common::stopLoopSound(unsigned int id) {
    // Stopping makes no sound, so it is not gated: a loop started before the player
    // switched sound off must still end when its owner stops it.
    engine::AudioEngine::getInstance()->stopEffect(id);
}

int Common::getRandomNumber(int min, int max) {
    // Computed in 64 bits so that ranges wider than an int do not overflow.
    const long long range = static_cast<long long>(max) - min;
    // Also keeps zero out of the modulo below. From 5 to 3 gives -2, and equal bounds give 0.
    if (range <= 0)
        return range < INT_MIN ? INT_MIN : static_cast<int>(range);
    // From 3 to 7 the range is 4, the remainder 0 to 3 and the result 3 to 6.
    return static_cast<int>(min + lrand48() % range);
}

void Common::seedRandomNumber(long seed) { srand48(seed); }

void Common::seedRandomNumberFromClock() {
    // Through the engine's clock, which tests can hold still.
    std::tm now = engine::localTime();
    // The seed counts whole seconds, so two seedings within the same second start the same
    // sequence.
    seedRandomNumber(static_cast<long>(std::mktime(&now)));
}
