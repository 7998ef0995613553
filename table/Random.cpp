#include "table/Random.h"

void Random::init(uint32_t seed) { seed_ = seed; }

int Random::roll() {
    // Unsigned arithmetic wraps modulo 2^32, exactly as the generator wants.
    seed_ = (seed_ * 214013u + 2531011u) & 0x7fffffffu;
    return static_cast<int>(seed_ >> 16);
}
