#pragma once

#include <cstdint>

// The deal generator's random numbers: a 31-bit linear congruential generator.
// Deal numbers are shared with other players and the game server, so this must
// never change. Used by Deck.
class Random {
public:
    /// Seeds the generator (with the deal number).
    void init(uint32_t seed);
    /// Advances the generator and returns a number from 0 to 32767.
    int roll();

private:
    uint32_t seed_ = 0;
};
