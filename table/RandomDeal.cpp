#include "table/RandomDeal.h"

#include "app/Common.h"

int dealNumberFromDraw(int draw) {
    constexpr int kDealCount = kLastDealNumber - kFirstDealNumber + 1;
    // Out-of-range draws wrap instead of naming a deal that does not exist.
    const int inRange = ((draw % kDealCount) + kDealCount) % kDealCount;
    return kFirstDealNumber + inRange;
}

int randomDealNumber() {
    // getRandomNumber's upper bound is excluded, so the draw spans the whole count.
    return dealNumberFromDraw(Common::getRandomNumber(0, kLastDealNumber - kFirstDealNumber + 1));
}
