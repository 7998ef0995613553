// The help screens' decisions as plain functions: the tutorial's page texts and back
// button, the developer code's machine, the review prompt's machine and texts, the
// backgrounds, and where a cross-promotion request goes.
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/ScreenRoutes.h"
#include "engine/Scene.h"
#include "help/DeveloperAccess.h"
#include "help/HelpScreens.h"
#include "help/HowToPlayLayer.h"
#include "help/ReviewChoice.h"

namespace {

// Checks the help screens' rules without building a screen: tables of inputs and expected results
// are run through static functions and two small state machines. DeveloperAccess counts logo
// touches and wrong codes, and ReviewChoice moves from open through waiting to confirming, or to
// closing or closed. Both keep state between calls, so a fresh object is made for each case and
// the order of calls within a case matters. Time is passed in or signalled by a call, so no test
// has to wait.
TEST(TutorialPages, ShowKeysOneToNineInPageOrderAndNeverEight) {
    // Indexed by the zero-based page, so it needs an entry for each page up to kPageCount. Pages 1
    // and 5 show two texts each, and key 8 is on none.
    const std::vector<std::vector<int>> expected = {{1, 2}, {3}, {4}, {5}, {6, 7}, {9}};
    std::vector<int> shown;
    for (int page = 0; page < HowToPlayLayer::kPageCount; ++page) {
        EXPECT_EQ(HowToPlayLayer::pageTextKeys(page), expected[page]) << "page " << page + 1;
        for (int key : HowToPlayLayer::pageTextKeys(page))
            shown.push_back(key);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
    // Six is one past the last index; an index off either end gives an empty list.
    EXPECT_TRUE(HowToPlayLayer::pageTextKeys(6).empty());
    EXPECT_TRUE(HowToPlayLayer::pageTextKeys(-1).empty());
}

TEST(TutorialPages, BackButtonShowsOnPagesTwoToSixOnly) {
    // Indexes count from zero, so 1 is page two and 5 is the last of the six pages. An index of -1
    // counts as no page and hides the button.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, true},
                                          {3, true},   {4, true},  {5, true}};
    for (const auto& [index, shown] : cases)
        EXPECT_EQ(HowToPlayLayer::isBackButtonShown(index, 6), shown) << index;
    // A one-page tutorial's only page is its last: the button shows there.
    EXPECT_TRUE(HowToPlayLayer::isBackButtonShown(0, 1));
}

TEST(DeveloperCode, AccessCodesAreSixLowerCaseLettersOrDigits) {
    const std::pair<const char*, bool> cases[] = {{"abc123", true},   {"zz99zz", true},  {"abc12", false},
                                                  {"abc1234", false}, {"ABC123", false}, {"abc-12", false},
                                                  {"", false},        {"abc 12", false}};
    for (const auto& [code, wellFormed] : cases) {
        EXPECT_EQ(DeveloperAccess::isWellFormed(code), wellFormed) << code;
        // An ill-formed code is as good as none: the object is made but stays disabled.
        EXPECT_EQ(DeveloperAccess(code).isEnabled(), wellFormed) << code;
    }
}

TEST(DeveloperCode, TenLogoTouchesShowTheBoxOnlyWithACodeAndOnlyWhileTheModeIsOff) {
    // The two answers on either side of the threshold, the ninth and the tenth touch. With the
    // mode on, the count makes no difference to them: both report the touch.
    struct Case {
        const char* code;
        bool modeOn;
        DeveloperAccess::Touch ninth;
        DeveloperAccess::Touch tenth;
    } cases[] = {
        {"abc123", false, DeveloperAccess::Touch::kNothing, DeveloperAccess::Touch::kShowBox},
        {"", false, DeveloperAccess::Touch::kNothing, DeveloperAccess::Touch::kNothing},
        {"abc123", true, DeveloperAccess::Touch::kReportTouchWhileOn, DeveloperAccess::Touch::kReportTouchWhileOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.modeOn ? " on" : " off"));
        DeveloperAccess access(c.code);
        // Eight touches whose answers are dropped, so that the next call is the ninth.
        for (int touch = 1; touch < 9; ++touch)
            access.touchLogo(c.modeOn);
        EXPECT_EQ(access.touchLogo(c.modeOn), c.ninth);
        EXPECT_EQ(access.touchLogo(c.modeOn), c.tenth);
        // The count is not reset by the box: the eleventh shows it again.
        EXPECT_EQ(access.touchLogo(c.modeOn), c.tenth);
    }
}

TEST(DeveloperCode, TheFieldTakesAtMostNineCharacters) {
    // The argument is the number of characters already in the field: with 8 there a ninth still
    // goes in, with 9 there the next is refused.
    for (std::size_t typed = 0; typed <= 10; ++typed)
        EXPECT_EQ(DeveloperAccess::acceptsInsert(typed), typed <= 8) << typed;
}

TEST(DeveloperCode, EnterComparesExactlyAndFiveWrongTriesInARowLockItForThirtySeconds) {
    using E = DeveloperAccess::Enter;
    // The caller hands in the time in seconds, so a thirty-second lock-out is tested without
    // waiting.
    struct Try {
        double at;
        const char* typed;
        E answer;
    };
    // The fifth wrong try still answers kWrong and starts the lock. Made at 4, it holds until 34:
    // a try at 33.9 is ignored, one at 34.0 is judged again. The ignored tries at 5 and 33.9
    // neither lengthen it nor count. After the lock four wrong tries from 40 to 43 leave the code
    // usable at 44, which they would not if the old five still counted. In the last case the right
    // code at 4 clears four wrong ones, so the wrong one at 5 is the first of a new row.
    const struct Case {
        const char* name;
        std::vector<Try> tries;
    } cases[] = {
        {"right at once", {{0, "abc123", E::kRight}}},
        {"case and extra characters are wrong",
         {{0, "ABC123", E::kWrong}, {1, "abc1234", E::kWrong}, {2, "abc123", E::kRight}}},
        {"the first wrong try answers", {{0, "nope", E::kWrong}}},
        {"five wrong lock out even the right code",
         {{0, "a", E::kWrong},
          {1, "b", E::kWrong},
          {2, "c", E::kWrong},
          {3, "d", E::kWrong},
          {4, "e", E::kWrong},
          {5, "abc123", E::kIgnored},
          {33.9, "f", E::kIgnored},
          {34.0, "abc123", E::kRight}}},
        {"after the lock-out the count starts again",
         {{0, "a", E::kWrong},
          {1, "b", E::kWrong},
          {2, "c", E::kWrong},
          {3, "d", E::kWrong},
          {4, "e", E::kWrong},
          {40, "f", E::kWrong},
          {41, "g", E::kWrong},
          {42, "h", E::kWrong},
          {43, "i", E::kWrong},
          {44, "abc123", E::kRight}}},
        {"a right code breaks the row",
         {{0, "a", E::kWrong},
          {1, "b", E::kWrong},
          {2, "c", E::kWrong},
          {3, "d", E::kWrong},
          {4, "abc123", E::kRight},
          {5, "e", E::kWrong},
          {6, "abc123", E::kRight}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of wrong tries and the lock live in the object, so each case starts with its
        // own.
        DeveloperAccess access("abc123");
        for (const Try& t : c.tries)
            EXPECT_EQ(access.enter(t.typed, t.at), t.answer) << t.typed << " at " << t.at;
    }
    // Without a code every Enter is ignored, the empty text included.
    DeveloperAccess none("");
    // The typed text equals the empty code here, so a plain comparison would answer kRight; the
    // missing code has to be noticed first.
    EXPECT_EQ(none.enter("", 0), E::kIgnored);
    EXPECT_EQ(none.enter("abc123", 1), E::kIgnored);
}

TEST(DeveloperCode, NoCodeIsBuiltInUnlessOneWasGiven) {
    // An empty setting switches the box off; a given one is well formed (the build checks it).
    const std::string code = DeveloperAccess::buildCode();
    // Holds for a build with a code and for one without, so the test does not depend on the
    // setting.
    EXPECT_TRUE(code.empty() || DeveloperAccess::isWellFormed(code)) << code;
}

TEST(ReviewMachine, EveryRowAndTheJavaSidesAnswer) {
    using S = ReviewChoice::State;
    // In closeAfter, -1 stands for not closing, 0 for closing at once and 0.5 for closing after
    // half a second; the state goes with it as kOpen or kWaiting, kClosed, and kClosing. Rows 200
    // to 202 copy texts 1 to 3, so row 201 gives copy 2. Being offline keeps the review from being
    // marked as done, but the row's other effects stay the same.
    struct Case {
        const char* name;
        int row;
        bool online;
        int copy;
        bool marked;
        bool contact;
        float closeAfter;
        const char* action;
        const char* label;
        S after;
    } cases[] = {
        {"first text", 200, true, 1, true, false, -1, "Positive", "1", S::kWaiting},
        {"second text", 201, true, 2, true, false, -1, "Positive", "2", S::kWaiting},
        {"third text offline", 202, false, 3, false, false, -1, "Positive", "3", S::kWaiting},
        {"does not like it", 203, true, 0, true, true, 0.5f, "Negative", "I don't like it", S::kClosing},
        {"does not like it offline", 203, false, 0, false, true, 0.5f, "Negative", "I don't like it", S::kClosing},
        {"ask later", 204, true, 0, false, false, 0, "Negative", "Ask Later", S::kClosed},
        {"off the rows", 0, true, 0, false, false, -1, "", "", S::kOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewChoice machine;
        const ReviewChoice::Step step = machine.touchRow(c.row, c.online);
        EXPECT_EQ(step.copyText, c.copy);
        EXPECT_EQ(step.markReviewDone, c.marked);
        EXPECT_EQ(step.openContactPage, c.contact);
        EXPECT_FLOAT_EQ(step.closeAfter, c.closeAfter);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.label, c.label);
        EXPECT_EQ(machine.state(), c.after);
        // Waiting for an answer goes with copying a text: the rows that copy none must leave
        // waitForAnswer negative.
        EXPECT_EQ(step.waitForAnswer >= 0, c.copy > 0);
    }
}

TEST(ReviewMachine, APositiveRowWaitsForTheAnswerOrItsTimeOutOnceAndIgnoresTheRest) {
    using S = ReviewChoice::State;
    // What can reach the machine while it waits: the awaited code, an unrelated code, the
    // time-out, or a touch on another row.
    enum Event { kCode6024, kOtherCode, kTimeOut, kRow };
    struct Case {
        const char* name;
        std::vector<Event> events;
        int thanks;  // how many steps thanked and went on to the rating page
        S end;
    } cases[] = {
        {"answer", {kCode6024}, 1, S::kConfirming},
        {"no answer: the time-out goes on alike", {kTimeOut}, 1, S::kConfirming},
        {"answer, then its time-out is stale", {kCode6024, kTimeOut}, 1, S::kConfirming},
        {"time-out, then a late answer", {kTimeOut, kCode6024}, 1, S::kConfirming},
        {"other codes and rows change nothing", {kOtherCode, kRow, kOtherCode}, 0, S::kWaiting},
        {"two answers thank once", {kCode6024, kCode6024}, 1, S::kConfirming},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewChoice machine;
        // Each case starts from the waiting state, which a touch on a row that copies a text
        // brings about.
        const ReviewChoice::Step first = machine.touchRow(201, true);
        EXPECT_FLOAT_EQ(first.waitForAnswer, ReviewChoice::kAnswerTimeOut);
        int thanks = 0;
        for (Event e : c.events) {
            ReviewChoice::Step step;
            if (e == kCode6024)
                step = machine.receiveCode(ActionCode::kReviewStepDone);
            else if (e == kOtherCode)
                step = machine.receiveCode(ActionCode::kStatsFetched);
            else if (e == kTimeOut)
                step = machine.timeOut();
            else
                step = machine.touchRow(200, true);
            // The first answer or time-out leaves kWaiting, so a second one finds another state
            // and gives a step without thanks. That keeps the rating page from being opened twice.
            if (step.showThanks) {
                ++thanks;
                EXPECT_FLOAT_EQ(step.rateAfter, 1.5f);
            }
            // A row touched during the wait must not copy its text over the one already chosen.
            EXPECT_EQ(step.copyText, 0);
        }
        EXPECT_EQ(thanks, c.thanks);
        EXPECT_EQ(machine.state(), c.end);
    }
    // Before any choice the Java side's answer opens nothing.
    ReviewChoice open;
    EXPECT_FALSE(open.receiveCode(ActionCode::kReviewStepDone).showThanks);
    EXPECT_FALSE(open.timeOut().showThanks);
}

TEST(ReviewMachine, EnglishRowsShowTheRunsTextsOtherLanguagesTheirTables) {
    const std::array<std::string, 5> run = {"r1", "r2", "r3", "r4", "r5"};
    // Stands in for the language table and returns the key with a prefix, so the result shows both
    // which source was used and which key was asked for.
    auto table = [](const std::string& key) { return "table:" + key; };
    for (int n = 1; n <= 5; ++n) {
        // Texts are numbered from 1 and the array from 0: text 3 is run[2], "r3".
        EXPECT_EQ(ReviewChoice::reviewText(n, "english", run, table), run[n - 1]);
        EXPECT_EQ(ReviewChoice::reviewText(n, "german", run, table), "table:review_msg_" + std::to_string(n));
        EXPECT_EQ(ReviewChoice::reviewText(n, "thai", run, table), "table:review_msg_" + std::to_string(n));
    }
    const std::array<std::string, 5> unfilled = {"r1", "", "r3", "r4", "r5"};
    // An empty entry in the run's texts falls back to the table, even in English.
    EXPECT_EQ(ReviewChoice::reviewText(2, "english", unfilled, table), "table:review_msg_2");
    // Numbers outside 1 to 5 give an empty text, whichever source the language would use.
    EXPECT_EQ(ReviewChoice::reviewText(0, "english", run, table), "");
    EXPECT_EQ(ReviewChoice::reviewText(6, "german", run, table), "");
}

TEST(HelpBackgrounds, ByOrientationThemeAndOpener) {
    // In orientation 1 the tutorial takes the home picture for opener 5004 and the game picture
    // for 5000; in orientation 2 the opener makes no difference. A theme outside 1 to 3 falls back
    // to theme 1: theme 7 gives home_bg_1.png, and theme 0 in orientation 2 gives the green one.
    struct Case {
        int orientation;
        int theme;
        int opener;
        const char* home;
        const char* tutorial;
    } cases[] = {
        {1, 1, 5004, "home_bg_1.png", "home_bg_1.png"},
        {1, 2, 5000, "home_bg_2.png", "game_bg_2.png"},
        {1, 3, 5000, "home_bg_3.png", "game_bg_3.png"},
        {1, 7, 5000, "home_bg_1.png", "game_bg_1.png"},
        {2, 1, 5000, "green_bg_landscape.png", "green_bg_landscape.png"},
        {2, 2, 5004, "grey_bg_landscape.png", "grey_bg_landscape.png"},
        {2, 3, 5000, "red_bg_landscape.png", "red_bg_landscape.png"},
        {2, 0, 5004, "green_bg_landscape.png", "green_bg_landscape.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpScreens::homeBackground(c.orientation, c.theme), c.home);
        EXPECT_EQ(HelpScreens::tutorialBackground(c.orientation, c.theme, c.opener), c.tutorial);
    }
}

}  // namespace
