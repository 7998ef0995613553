/*
 * Checks the arithmetic behind the table: where piles and cards sit, how tightly columns are
 * packed, and how long cards fly. Two sets of round measures, one for each orientation, let the
 * expected positions be worked out by hand. The column factor links layout and fitting: a card's
 * step down its column is card height times factor, and MarginFit lowers that factor until the
 * columns clear the bottom bar or raises it a step when there is room. Flight times follow from
 * distance, table width and orientation.
 */
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include "table/MarginFit.h"
#include "table/MoveTiming.h"

namespace {

constexpr float kTolerance = 1e-3f;

void expectNear(TablePoint actual, TablePoint expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// The portrait flag is left at its default here, while landscapeTable has to switch it off. The
// expected positions depend on these numbers, so changing one means working them out again.
TableMeasures portraitTable() {
    TableMeasures m;
    m.tableWidth = 900;
    m.tableHeight = 1200;
    m.barY = 1000;
    m.barHeight = 50;
    m.visibleWidth = 900;
    m.visibleHeight = 1200;
    m.cardWidth = 90;  // gap (900 - 720) / 9 = 20
    m.cardHeight = 120;
    m.slotWidth = 90;  // gap (450 - 360) / 5 = 18
    m.slotHeight = 120;
    return m;
}

// The eight columns share the middle 650 of the 1000 units, and four slots with their gaps share
// 460.8 of the 768 units of height.
TableMeasures landscapeTable(bool replay) {
    TableMeasures m;
    m.portrait = false;
    m.replayScreen = replay;
    m.tableWidth = 1000;
    m.tableHeight = 768;
    m.barY = 740;
    m.barHeight = 30;
    m.visibleX = 0;
    m.visibleY = 0;
    m.visibleWidth = 1000;
    m.visibleHeight = 768;
    m.cardWidth = 70;  // gap (650 - 560) / 9 = 10
    m.cardHeight = 100;
    m.slotWidth = 70;
    m.slotHeight = 100;  // gap (460.8 - 400) / 5 = 12.16
    return m;
}

TEST(TableLayout, PortraitPilesSitInRowsUnderTheTopBar) {
    const TableMeasures m = portraitTable();
    // One gap and half a card give 20 + 45 = 65, and each further column adds 90 + 20 = 110.
    expectNear(TableLayout::tableauCentre(m, 1), {65, 790}, "column 1");
    expectNear(TableLayout::tableauCentre(m, 2), {175, 790}, "column 2");
    expectNear(TableLayout::tableauCentre(m, 8), {835, 790}, "column 8");
    // Cells fill the left half with gaps of 18: 18 + 45 = 63, then steps of 108. Foundations
    // repeat the pattern from x 450, so the first is at 513.
    expectNear(TableLayout::kestrowCentre(m, 1), {63, 890}, "cell 1");
    expectNear(TableLayout::kestrowCentre(m, 4), {387, 890}, "cell 4");
    expectNear(TableLayout::foundationCentre(m, 1), {513, 890}, "foundation 1");
    expectNear(TableLayout::foundationCentre(m, 4), {837, 890}, "foundation 4");
}

TEST(TableLayout, LandscapeFlanksTheColumnsWithFoundationsAndCells) {
    const TableMeasures play = landscapeTable(false);
    const TableMeasures replay = landscapeTable(true);
    // The column band is centred, starting at (1000 - 650) / 2 = 175, so the first centre is 175 +
    // 10 + 35 = 220.
    expectNear(TableLayout::tableauCentre(play, 1), {220, 669}, "column 1");
    expectNear(TableLayout::tableauCentre(play, 2), {300, 669}, "column 2");
    // Cells and foundations mirror each other, both 77 from their edge. Slots go down by 100 +
    // 12.16 = 112.16, which takes cell 2 from 668 to 555.84.
    expectNear(TableLayout::kestrowCentre(play, 1), {923, 668}, "cell 1");
    expectNear(TableLayout::kestrowCentre(play, 2), {923, 555.84f}, "cell 2");
    expectNear(TableLayout::kestrowCentre(replay, 1), {923, 568}, "cell 1 of the replay starts a card lower");
    expectNear(TableLayout::foundationCentre(play, 1), {77, 568}, "foundation 1");
    expectNear(TableLayout::foundationCentre(replay, 1), {77, 568}, "foundations start level on both screens");
    expectNear(TableLayout::foundationCentre(play, 4), {77, 568 - 3 * 112.16f}, "foundation 4");
}

TEST(TableLayout, ColumnCardsStepDownByHeightTimesFactor) {
    const TablePoint column{100, 500};
    // Card i lies i * 100 * 0.3 below the column's position, so the third card, at index 2, is at
    // 500 - 60 = 440.
    const auto at30 = TableLayout::columnCardPositions(column, 3, 100, 0.3f);
    ASSERT_EQ(at30.size(), 3u);
    expectNear(at30[0], {100, 500}, "bottom card on the column");
    expectNear(at30[2], {100, 440}, "third card");
    const auto at26 = TableLayout::columnCardPositions(column, 3, 100, 0.26f);
    expectNear(at26[2], {100, 448}, "a smaller factor closes the column up");

    for (float factor : {0.30f, 0.26f, 0.22f, 0.18f, 0.14f}) {
        const auto positions = TableLayout::columnCardPositions(column, 7, 100, factor);
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(positions[i].y, 500 - i * 100 * factor, kTolerance) << "factor " << factor << " card " << i;
    }

    // The count of cards already there is the index of the next one: with five cards, 500 - 5 * 30
    // = 350.
    expectNear(TableLayout::nextCardPosition(column, 0, 100, 0.3f), column, "an empty column takes a card on itself");
    expectNear(TableLayout::nextCardPosition(column, 5, 100, 0.3f), {100, 350}, "a run's base lands at index 5");
}

// One column at (100, 900) of 80 x 100 cards over a bottom bar centred at y 100, 100 high.
MarginFit::Measures barAndColumn(int cards, TablePoint position = {100, 900}, float barLeft = 0) {
    MarginFit::Measures m;
    m.columns = {{position, cards}};
    // The bar's top edge is at 150 and a card reaches 50 below its centre, so a card over the bar
    // touches once its centre drops below 200.
    m.cardWidth = 80;
    m.cardHeight = 100;
    m.barY = 100;
    m.barHeight = 100;
    m.bottomBar = {barLeft, 50, 1000, 100};
    return m;
}

TEST(MarginFit, ShrinksStepByStepDownToPointFourteen) {
    // 51 steps of even 0.14 card heights reach the bar: the factor goes all the way down.
    const auto result = MarginFit::fit(MarginFit::INITIAL_FACTOR, barAndColumn(52));
    EXPECT_EQ(result.lowered, 4);
    EXPECT_FALSE(result.raised);
    EXPECT_NEAR(result.factor, 0.14, 1e-6);
}

TEST(MarginFit, ShrinksOnlyUntilNoColumnTouches) {
    // At 0.30 the last card is centred at 900 - 24 * 30 = 180 and touches; at 0.26 it is at 276
    // and clears the bar, so one step is enough.
    const auto result = MarginFit::fit(MarginFit::INITIAL_FACTOR, barAndColumn(25));
    EXPECT_EQ(result.lowered, 1);
    EXPECT_NEAR(result.factor, 0.26, 1e-6);
}

TEST(MarginFit, ACardBelowTheBarTouchesEvenBesideIt) {
    // The card spans x 60 to 140 while the bar begins at 500, so the rectangles never meet. It
    // counts as touching because its centre, 40, lies below the bar.
    const auto result = MarginFit::fit(0.22f, barAndColumn(1, {100, 40}, 500));
    EXPECT_EQ(result.lowered, 1);
}

TEST(MarginFit, GrowsAtMostOneStepAFitUpToPointThirty) {
    const double expected[] = {0.18, 0.22, 0.26, 0.30, 0.30};
    float factor = 0.14f;
    for (double value : expected) {
        const auto result = MarginFit::fit(factor, barAndColumn(2));
        EXPECT_EQ(result.lowered, 0);
        // Each fit starts from the previous result, so the factor climbs one step per call; the
        // repeated 0.30 at the end checks the upper limit.
        factor = result.factor;
        EXPECT_NEAR(factor, value, 1e-6);
    }
}

TEST(MarginFit, EmptyTableChangesNothing) {
    auto measures = barAndColumn(0);
    // Resizing adds seven default columns beside the one with no cards. An empty table must not
    // raise the factor either, even though nothing touches the bar.
    measures.columns.resize(8);
    const auto result = MarginFit::fit(0.22f, measures);
    EXPECT_EQ(result.factor, 0.22f);
    EXPECT_EQ(result.lowered, 0);
    EXPECT_FALSE(result.raised);
}

TEST(MoveTiming, SpeedsFollowOrientationAndDistance) {
    struct Case {
        float distance;
        int orientation;
        bool quick;
        float duration;
    };
    // Table width 1000: flights over 200 units are the long ones.
    const Case cases[] = {
        {300, 1, false, 300 / 1300.0f},
        {200, 1, false, 0.2f},
        {150, 1, false, 0.15f},
        {300, 2, false, 300 / 2300.0f},
        {150, 2, false, 0.075f},
        {300, 0, false, 300 / 1300.0f},
        {0, 1, false, 0},
        {1000, 1, true, 0.3f},
        {10, 2, true, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MoveTiming::cardMoveDuration(c.distance, 1000, c.orientation, c.quick), c.duration)
            << c.distance << " units, orientation " << c.orientation;
    EXPECT_FLOAT_EQ(MoveTiming::returnHomeDuration(300, 1000, 0), 300 / 2300.0f)
        << "a refused card flies home at the landscape speed for every orientation but portrait";
}

TEST(MoveTiming, HintGhostsFlySlowerTheShorterTheirFlight) {
    struct Case {
        float distance;
        bool portrait;
        float speed;
    };
    // Speed rises with distance in each orientation: in portrait, 100 units at 300 a second take a
    // third of a second, and 500 at 700 about 0.71.
    const Case cases[] = {{100, true, 300},  {200, true, 300},  {300, true, 400},  {500, true, 700},
                          {100, false, 700}, {300, false, 800}, {800, false, 1000}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MoveTiming::hintGhostDuration(c.distance, 1000, c.portrait), c.distance / c.speed)
            << c.distance << (c.portrait ? " portrait" : " landscape");
}

}  // namespace
