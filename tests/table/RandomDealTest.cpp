/*
 * Pins how a raw draw becomes a deal number, first with fixed draws, then against the seeded
 * generator itself.
 */
#include "table/RandomDeal.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "app/Common.h"

TEST(RandomDeal, DrawsMapOntoEveryDealFromTheFirstToTheLast) {
    const struct {
        // Draws wrap at both ends: 1000000 gives deal 1 again, and -1 gives 1000000 rather than 0.
        int draw, deal;
    } cases[] = {{0, 1}, {1, 2}, {499999, 500000}, {999998, 999999}, {999999, 1000000}, {1000000, 1}, {-1, 1000000}};
    for (const auto& c : cases)
        EXPECT_EQ(dealNumberFromDraw(c.draw), c.deal) << c.draw;
}

TEST(RandomDeal, RandomDealIsOnePlusTheGeneratorModuloAMillion) {
    // The whole million is in reach: the generator's value is taken modulo 1,000,000, not 999,999.
    Common::seedRandomNumber(77);
    int drawn[8];
    for (int& deal : drawn)
        deal = randomDealNumber();
    // Reseeding restarts the shared sequence, so all eight deals must be drawn before it.
    srand48(77);
    for (int deal : drawn) {
        EXPECT_EQ(deal, 1 + static_cast<int>(lrand48() % 1000000));
        EXPECT_GE(deal, kFirstDealNumber);
        EXPECT_LE(deal, kLastDealNumber);
    }
}
