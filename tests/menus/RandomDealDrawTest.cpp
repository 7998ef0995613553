// The one random deal draw every screen uses reaches the whole range, 1,000,000 included.
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/Common.h"
#include "menus/DealEntry.h"

TEST(RandomDealDraw, IsOnePlusTheGeneratorModuloAMillion) {
    // Modulo 1,000,000, not 999,999: the last deal can come up like any other.
    Common::seedRandomNumber(77);
    int drawn[8];
    for (int& deal : drawn)
        deal = DealEntry::drawRandomDeal();
    srand48(77);
    for (int deal : drawn)
        EXPECT_EQ(deal, 1 + static_cast<int>(lrand48() % 1000000));
}
