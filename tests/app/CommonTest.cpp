/*
 * Exercises the static helpers of Common: splitting text, drawing random numbers, making labels
 * and playing sounds. Several tests run a table of cases through one loop. The random generator,
 * the clock source, the language name, the sound switch and the audio engine are shared by the
 * whole process. A test that depends on one of them therefore sets it first, and the language and
 * the sound switch are saved beforehand and put back at the end.
 */
#include "app/Common.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/LanguageManager.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

namespace {

using Pieces = std::vector<std::string>;

// Every character of the delimiters is a separator of its own, so ":," cuts "1:2,3" into three
// pieces. Neighbouring, leading and trailing separators add no empty piece: "a##b#" gives just "a"
// and "b". With no delimiters, or a null pointer for them, the whole text comes back as one piece.
TEST(Common, SplitStringDropsEmptyPieces) {
    const struct {
        const char* text;
        const char* delimiters;
        Pieces pieces;
    } cases[] = {
        {"a##b#", "#", {"a", "b"}},
        {"", "#", {}},
        {"abc", "", {"abc"}},
        {"1:2,3", ":,", {"1", "2", "3"}},
        {"#", "#", {}},
        {"##lead", "#", {"lead"}},
        {"no separators", "#", {"no separators"}},
        {"T1_C2_F3", "_", {"T1", "C2", "F3"}},
    };
    for (const auto& c : cases) {
        // The std::string is needed because two C strings cannot be joined with +.
        SCOPED_TRACE(std::string(c.text) + " at " + c.delimiters);
        EXPECT_EQ(Common::splitString(c.text, c.delimiters), c.pieces);
    }
    EXPECT_EQ(Common::splitString("a#b", nullptr), Pieces{"a#b"});
}

// When max is not above min the result is max - min, not a number from the range: 5 and 5 give 0,
// and 10 and 3 give -7. No seed is set because nothing here depends on a draw.
TEST(Common, RandomNumberOfAnEmptyOrBackwardRangeIsTheRange) {
    const struct { int min, max, expected; } cases[] = {{0, 0, 0}, {5, 5, 0}, {0, -1, -1}, {10, 3, -7}};
    for (const auto& c : cases)
        EXPECT_EQ(Common::getRandomNumber(c.min, c.max), c.expected) << c.min << ".." << c.max;
}

// The range is half open: min can be drawn, max cannot. The fixed seed makes the run repeatable.
TEST(Common, RandomNumberStaysBelowMax) {
    Common::seedRandomNumber(12345);
    std::set<int> small;
    for (int i = 0; i < 5000; ++i) {
        const int deal = Common::getRandomNumber(1, 1000000);
        ASSERT_GE(deal, 1);
        ASSERT_LT(deal, 1000000);
        small.insert(Common::getRandomNumber(3, 5));
    }
    // Comparing the whole set also proves that both 3 and 4 turn up, not just that 5 stays out.
    EXPECT_EQ(small, (std::set<int>{3, 4}));
}

// Pins the exact formula, min + lrand48() % (max - min), so a seed keeps giving the same numbers.
// For 1 and 1000000 the modulus is 999999.
TEST(Common, RandomNumberIsMinPlusTheGeneratorModuloTheRange) {
    Common::seedRandomNumber(99);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.push_back(Common::getRandomNumber(1, 1000000));
    // All five draws are taken before this reseeding, since both loops use the same generator and
    // would otherwise take numbers from each other.
    srand48(99);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(drawn[i], 1 + static_cast<int>(lrand48() % 999999));
}

TEST(Common, SeedsGiveDifferentSequences) {
    Common::seedRandomNumber(1);
    const int first = Common::getRandomNumber(1, 1000000);
    Common::seedRandomNumber(2);
    EXPECT_NE(Common::getRandomNumber(1, 1000000), first);
}

TEST(Common, ClockSeedDependsOnTheTime) {
    // Fixes the clock at the given time, seeds from it and returns three draws, which makes a
    // chance match between two seeds very unlikely.
    const auto drawAt = [](std::time_t when) {
        engine::setClockSource([when] { return when; });
        Common::seedRandomNumberFromClock();
        std::vector<int> deals;
        for (int i = 0; i < 3; ++i)
            deals.push_back(Common::getRandomNumber(1, 1000000));
        return deals;
    };
    const std::vector<int> first = drawAt(1766700000);
    EXPECT_EQ(drawAt(1766700000), first);
    // One second's difference is enough to change the sequence.
    EXPECT_NE(drawAt(1766700001), first);
    // Takes the fixed time away so that later tests do not run on it.
    engine::setClockSource({});
}

// The language name is matched as spelled: "korian" takes the system font, while "korean" keeps
// the given file.
TEST(Common, LabelFontFollowsTheLanguage) {
    const struct {
        const char* language;
        bool systemFont;
    } cases[] = {
        {"chinese", true},  {"hindi", true},   {"japanese", true}, {"korian", true},  {"thai", true},
        {"english", false}, {"french", false}, {"russia", false},  {"korean", false}, {"purtagish", false},
    };
    LanguageManager* languages = LanguageManager::getInstance();
    const std::string saved = languages->languageName;
    engine::AutoreleasePool pool;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        languages->languageName = c.language;
        engine::Label* label =
            Common::getLabel("Play", "NotoSans-Bold.ttf", 30, engine::Vec2(12, 34), engine::Color3B(10, 20, 30));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontFile(), c.systemFont ? "" : "NotoSans-Bold.ttf");
        EXPECT_EQ(label->getString(), "Play");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30);
        EXPECT_FLOAT_EQ(label->getPosition().x, 12);
        EXPECT_FLOAT_EQ(label->getPosition().y, 34);
        EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_FLOAT_EQ(label->getDimensions().width, 0);
        EXPECT_FLOAT_EQ(label->getDimensions().height, 0);
    }
    languages->languageName = saved;
}

}  // namespace

TEST(Common, SoundHelpersPlayOnlyWhileSoundIsOn) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The engine is a single shared object, so sounds recorded by earlier tests must go before the
    // history is counted.
    audio->reset();
    const bool wasOn = Common::IS_SOUND_ON;

    Common::IS_SOUND_ON = false;
    // An id of 0 means that nothing was started.
    EXPECT_EQ(Common::playEffectSound("toast.mp3"), 0u);
    EXPECT_EQ(Common::playLoopSound("auto_complete.mp3"), 0u);
    EXPECT_TRUE(audio->history().empty());

    Common::IS_SOUND_ON = true;
    const unsigned int tap = Common::playEffectSound("Generic_Tap_Sound.aac");
    const unsigned int loop = Common::playLoopSound("auto_complete.mp3");
    EXPECT_NE(tap, 0u);
    EXPECT_NE(loop, tap);
    ASSERT_EQ(audio->history().size(), 2u);
    const auto& once = audio->history()[0];
    EXPECT_EQ(once.file, "Generic_Tap_Sound.aac");
    EXPECT_FALSE(once.loop);
    EXPECT_FLOAT_EQ(once.pitch, 1.0f);
    EXPECT_FLOAT_EQ(once.pan, 0.0f);
    EXPECT_FLOAT_EQ(once.gain, 1.0f);
    EXPECT_TRUE(audio->history()[1].loop);

    EXPECT_TRUE(audio->isEffectPlaying(loop));
    Common::stopLoopSound(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));

    Common::IS_SOUND_ON = wasOn;
    audio->reset();
}

// Stopping must not depend on the sound switch, or a loop begun while sound was on would play on
// after it is switched off.
TEST(Common, LoopStopsEvenAfterSoundWasSwitchedOff) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->reset();
    const bool wasOn = Common::IS_SOUND_ON;

    Common::IS_SOUND_ON = true;
    const unsigned int loop = Common::playLoopSound("auto_complete.mp3");
    ASSERT_TRUE(audio->isEffectPlaying(loop));
    Common::IS_SOUND_ON = false;
    Common::stopLoopSound(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    // The id of a loop that never started is harmless.
    Common::stopLoopSound(0);

    Common::IS_SOUND_ON = wasOn;
    audio->reset();
}
