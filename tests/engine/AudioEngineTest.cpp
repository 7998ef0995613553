/*
 * Checks the audio engine through the record it keeps of plays and stops. The tests make calls,
 * then compare the history, the ids handed out and the current music with what those calls should
 * leave behind. The engine is one shared instance, so the fixture resets it on both sides of each
 * test.
 */
#include "engine/AudioEngine.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using Kind = AudioEngine::Played::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { audio->reset(); }
    void TearDown() override { audio->reset(); }
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrder) {
    const unsigned int a = audio->playEffect("card_move.aac");
    const unsigned int b = audio->playEffect("auto_complete.mp3", true, 1.5f, -0.5f, 0.25f);
    audio->playBackgroundMusic("card_annimation.mp3", false);
    audio->stopEffect(b);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();

    const auto& calls = audio->history();
    // Asserted, not just expected: the loop below indexes kinds by this size, and a seventh entry
    // would read past the end of that array.
    ASSERT_EQ(calls.size(), 6u);
    const Kind kinds[] = {Kind::Effect,     Kind::Effect,         Kind::Music,
                          Kind::StopEffect, Kind::StopAllEffects, Kind::StopMusic};
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
    EXPECT_EQ(calls[1].file, "auto_complete.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    // A stop is recorded with the id it was given, which ties entry 3 to the second play.
    EXPECT_EQ(calls[3].id, b);
    EXPECT_NE(a, b);
    // Music is left out of this list, though its play stands in the same history.
    EXPECT_EQ(audio->effectFiles(), (std::vector<std::string>{"card_move.aac", "auto_complete.mp3"}));
    EXPECT_EQ(audio->getBackgroundMusic(), "");
}

TEST_F(AudioEngineTest, StoppingAnIdThatIsNotPlayingIsHarmless) {
    const unsigned int loop = audio->playEffect("auto_complete.mp3", true);
    // A stop of "never started" (0) or of the all-ones id that an unset id becomes.
    for (unsigned int id : {0u, ~0u, loop + 100})
        audio->stopEffect(id);
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    audio->stopEffect(loop);
    // The repeat is deliberate: by now the id is a stale one.
    audio->stopEffect(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
}

TEST_F(AudioEngineTest, EffectIdsAreNeverTheNoEffectValues) {
    // An empty file name starts nothing and yields 0.
    EXPECT_EQ(audio->playEffect(""), 0u);
    for (int i = 0; i < 100; ++i) {
        const unsigned int id = audio->playEffect("toast.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, ~0u);
    }
}

TEST_F(AudioEngineTest, MusicReplacesMusic) {
    audio->playBackgroundMusic("one.mp3", true);
    // No stop comes in between, so the second play itself must displace the first.
    audio->playBackgroundMusic("card_annimation.mp3");
    EXPECT_EQ(audio->getBackgroundMusic(), "card_annimation.mp3");
}
