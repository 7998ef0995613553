// The menus' decisions as plain tables: the new-deal dialog's answers by parent, the
// number entry, the deferred deal type, the options rows, the settings' leave and the
// chooser's save.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "kit/ShellScreenFixture.h"
#include "menus/DealEntry.h"
#include "menus/DealType.h"
#include "menus/NewDealAnswers.h"
#include "menus/OptionRows.h"
#include "menus/SettingsLeave.h"
#include "menus/ThemeSave.h"
#include "table/GameHandler.h"

namespace {

using NewDealAnswers::Answer;
using NewDealAnswers::Outcome;

// Runs NewDealAnswers::decide over rows of parent screen, answer and dialog state. The parent
// decides the branch: yes with a valid typed number gives StartTyped over the play screen,
// StartTypedFromScreen over home and StartBookmarked over the bookmarks. A waiting rotation
// changes the result just in the settings rows, where a typed deal becomes HandOverTyped while a
// random one still gives StartRandom.
TEST(NewDealAnswersTest, EveryParentAndAnswerHasItsOutcome) {
    // Rows are filled by position, and five flags stand side by side: new-deal mode, random deal,
    // offer shown, typed number valid, rotation waiting. Two swapped flags still compile, so a new
    // row has to keep this order.
    struct Case {
        int parent;
        Answer answer;
        bool newDealMode, randomDeal, offerShown, valid, rotating;
        int settingsOpener;
        Outcome expected;
    };
    // The tag in other has no branch of its own, so both yes and no must give Nothing there. The
    // side menu's tag is never a parent in these rows, only the opener of the settings, where it
    // turns Now from StartRandom or OpenNumberEntry into CommitAndLeave.
    const int play = LayerTag::kGamePlay, settings = LayerTag::kSetting, home = LayerTag::kHome,
              result = LayerTag::kGameOver, list = LayerTag::kBookmark, side = LayerTag::kSideMenu, other = 5012;
    const Case cases[] = {
        // No, by parent; over the home and result screens the first no turns into the offer.
        {play, Answer::No, true, false, false, true, false, 0, Outcome::CloseOverParent},
        {settings, Answer::No, true, false, false, true, false, 5000, Outcome::LeaveSettings},
        {home, Answer::No, true, false, false, true, false, 0, Outcome::ShowRandomOffer},
        {home, Answer::No, true, false, true, true, false, 0, Outcome::CloseOverParent},
        {result, Answer::No, true, false, false, true, false, 0, Outcome::ShowRandomOffer},
        {result, Answer::No, true, false, true, true, false, 0, Outcome::CloseOverParent},
        {list, Answer::No, true, true, false, true, false, 0, Outcome::CloseOverBookmarks},
        {other, Answer::No, true, false, false, true, false, 0, Outcome::Nothing},
        // Yes over the play screen: restart, typed, random, invalid.
        {play, Answer::Yes, false, false, false, true, false, 0, Outcome::Restart},
        {play, Answer::Yes, true, false, false, true, false, 0, Outcome::StartTyped},
        {play, Answer::Yes, true, false, false, true, true, 0, Outcome::StartTyped},  // no rotation over the table
        {play, Answer::Yes, true, true, false, false, false, 0, Outcome::StartRandom},
        {play, Answer::Yes, true, false, false, false, false, 0, Outcome::InvalidDeal},
        // Yes over the settings screen hands a typed deal to a waiting rotation.
        {settings, Answer::Yes, true, false, false, true, false, 5000, Outcome::StartTyped},
        {settings, Answer::Yes, true, false, false, true, true, 5000, Outcome::HandOverTyped},
        {settings, Answer::Yes, true, true, false, true, true, 5000, Outcome::StartRandom},
        {settings, Answer::Yes, true, false, false, false, true, 5000, Outcome::InvalidDeal},
        // Yes over the home and result screens.
        {home, Answer::Yes, true, false, false, true, false, 0, Outcome::StartTypedFromScreen},
        {home, Answer::Yes, true, false, false, false, false, 0, Outcome::InvalidDeal},
        {home, Answer::Yes, true, false, true, false, false, 0, Outcome::StartRandomFromOffer},
        {result, Answer::Yes, true, false, false, true, false, 0, Outcome::StartTypedFromScreen},
        {result, Answer::Yes, true, false, true, true, false, 0, Outcome::StartRandomFromOffer},
        {list, Answer::Yes, true, false, false, true, false, 0, Outcome::StartBookmarked},
        {other, Answer::Yes, true, false, false, true, false, 0, Outcome::Nothing},
        // Now: only over the settings screen.
        {settings, Answer::Now, true, true, false, true, false, 5000, Outcome::StartRandom},
        {settings, Answer::Now, true, false, false, true, false, 5000, Outcome::OpenNumberEntry},
        {settings, Answer::Now, true, true, false, true, false, side, Outcome::CommitAndLeave},
        {settings, Answer::Now, true, false, false, true, false, side, Outcome::CommitAndLeave},
        {play, Answer::Now, true, true, false, true, false, 0, Outcome::Nothing},
        {home, Answer::Now, true, true, false, true, false, 0, Outcome::Nothing},
        // Later puts the change off over the settings screen, and is the no answer elsewhere.
        {settings, Answer::Later, true, true, false, true, false, 5000, Outcome::DeferAndLeaveSettings},
        {settings, Answer::Later, true, false, false, true, false, side, Outcome::DeferAndLeaveSettings},
        {play, Answer::Later, true, true, false, true, false, 0, Outcome::CloseOverParent},
        {home, Answer::Later, true, false, false, true, false, 0, Outcome::ShowRandomOffer},
    };
    // Each row builds its own Facts, so no value leaks from one case into the next. EXPECT rather
    // than ASSERT lets the loop go on after a mismatch, and the message names the parent and
    // answer of the row that failed.
    for (const Case& c : cases) {
        NewDealAnswers::Facts facts;
        facts.parentTag = c.parent;
        facts.settingsOpenerTag = c.settingsOpener;
        facts.newDealMode = c.newDealMode;
        facts.randomDeal = c.randomDeal;
        facts.randomOfferShown = c.offerShown;
        facts.typedDealValid = c.valid;
        facts.orientationPending = c.rotating;
        EXPECT_EQ(NewDealAnswers::decide(c.answer, facts), c.expected)
            << "parent " << c.parent << " answer " << static_cast<int>(c.answer);
    }
}

// Two limits apply together: at most seven characters, and a value from 1 to 1000000. That is why
// "0000012" passes as 12 while "00000012" fails on length alone, and "1000001" fails on value
// although its length fits. Empty text counts as valid because it means the offered deal.
TEST(DealEntryTest, ValidationTakesOnlyOneToSevenDigitsWorthADeal) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"1", true},
        {"1000000", true},
        {"0000012", true},
        {"0", false},
        {"0000000", false},
        {"1000001", false},
        {"9999999", false},
        {"12a4", false},
        {" 12", false},
        {"-5", false},
        {"１２", false},                  // full-width digits are not digits
        {"00000012", false},              // eight characters, though worth 12
        {"4294967297", false},            // wraps to 1 in 32 bits
        {"18446744073709551617", false},  // wraps to 1 in 64 bits
        {std::string(40, '9'), false},
    };
    for (const auto& [typed, valid] : cases)
        EXPECT_EQ(DealEntry::isValidDealText(typed), valid) << '"' << typed << '"';
    // Leading zeros are dropped from the value, and an empty entry falls back to the second
    // argument, the deal on offer.
    EXPECT_EQ(DealEntry::chosenDeal("0000012", 77), 12);
    EXPECT_EQ(DealEntry::chosenDeal("", 77), 77);
    // Text that fails validation gives 0, which lies outside the deals 1 to 1000000. It must not
    // fall back to the offered 77, and 2^32 + 1 must not come out as deal 1.
    EXPECT_EQ(DealEntry::chosenDeal("4294967297", 77), 0);
}

// The room left is seven minus the characters already there, and the insertion is cut to it from
// the front. With "12" typed, five places remain, so "345678" yields "34567". Counting bytes would
// go wrong: "12345" leaves room for two characters, and "éé" fits although it takes four bytes in
// UTF-8.
TEST(DealEntryTest, InsertionsKeepSevenCharactersInTotalAndDeletionTakesAWholeCharacter) {
    struct Case {
        std::string current, inserted, taken;
    };
    const Case cases[] = {
        {"", "1", "1"},
        {"123456", "7", "7"},
        {"1234567", "8", ""},
        {"", "1234567", "1234567"},  // a paste that fits is taken whole
        {"12", "345678", "34567"},   // a longer paste keeps the digits that fit
        {"", "12345678", "1234567"},
        {"123456", "é", "é"},  // characters, not bytes
        {"12345", "éé€", "éé"},
        {"ééééééé", "1", ""},
        {"1234567", "\n", "\n"},  // the return key always passes: it closes the keyboard
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealEntry::fittingPart(c.current, c.inserted), c.taken)
            << '"' << c.current << "\" + \"" << c.inserted << '"';
    // Four characters but seven UTF-8 bytes: one each for the digits, two for é and three for €.
    EXPECT_EQ(DealEntry::characterCount("12é€"), 4);
    // The deleted characters run from one to four bytes long. Removing a single byte from "1😀"
    // would leave a broken sequence behind the 1, so the whole character has to go. Deleting from
    // empty text leaves it empty.
    const std::pair<std::string, std::string> deletions[] = {
        {"12", "1"}, {"1é", "1"}, {"1€", "1"}, {"€", ""}, {"1😀", "1"}, {"", ""},
    };
    for (const auto& [before, after] : deletions)
        EXPECT_EQ(DealEntry::withoutLastCharacter(before), after) << before;
}

// Checks the bounds of 2000 draws; it does not show that either end is ever drawn. ASSERT stops at
// the first deal out of range instead of repeating the same failure.
TEST(DealEntryTest, RandomDealsCoverOneToAMillionInclusive) {
    Common::seedRandomNumber(7);
    for (int i = 0; i < 2000; ++i) {
        const int deal = DealEntry::drawRandomDeal();
        ASSERT_GE(deal, 1);
        ASSERT_LE(deal, DealEntry::kLastDeal);
    }
}

class DealTypeTest : public kit::ShellScreenTest {};

// A deferral remembers the wanted deal type, not the wish to flip it. In the third row random is
// committed, numbered is deferred and numbered is then committed by another road: applying the
// deferral must leave numbered, where a flip would bring random back.
TEST_F(DealTypeTest, APutOffChangeSetsTheTargetOnlyWhenItStillDiffers) {
    struct Case {
        bool committed;
        bool target;
        bool committedMeanwhile;  // the player commits the target by another road first
        bool expected;
    };
    const Case cases[] = {
        {true, false, false, false},
        {false, true, false, true},
        {true, false, true, false},  // a flip would have undone it
        {false, true, true, true},
    };
    // The opening commit sets the row's starting value, so the rows don't depend on each other's
    // order. The target differs from that value in each row, which is why a deferral is expected
    // right after defer.
    for (const Case& c : cases) {
        DealType::commit(c.committed);
        DealType::defer(c.target);
        EXPECT_TRUE(DealType::isDeferred());
        if (c.committedMeanwhile) {
            DealType::commit(c.target);
            EXPECT_FALSE(DealType::isDeferred()) << "every commit ends the deferral";
        }
        DealType::applyDeferred();
        EXPECT_EQ(Common::IS_RANDOM_DEAL, c.expected);
        EXPECT_FALSE(DealType::isDeferred());
        DealType::applyDeferred();  // a second result screen changes nothing
        EXPECT_EQ(Common::IS_RANDOM_DEAL, c.expected);
    }
}

// The list starts with the bottom row, so restart, tag 10000, comes last and ends up on top. When
// the first argument is false, row 10002 is left out and the others keep their order.
TEST(OptionRowsTest, RowsStackBottomUpAndShareThePanelsHeight) {
    const auto tags = [](const std::vector<OptionRows::Row>& rows) {
        std::vector<int> list;
        for (const auto& row : rows)
            list.push_back(row.tag);
        return list;
    };
    EXPECT_EQ(tags(OptionRows::rows(true, "english")), (std::vector<int>{10004, 10005, 10003, 10002, 10001, 10000}));
    EXPECT_EQ(tags(OptionRows::rows(false, "english")), (std::vector<int>{10004, 10005, 10003, 10001, 10000}));
    // The share row sits second from the bottom, and its text key depends on the language: English
    // uses "share_game", French the shorter "share".
    EXPECT_EQ(OptionRows::rows(true, "english")[1].labelKey, "share_game");
    EXPECT_EQ(OptionRows::rows(true, "french")[1].labelKey, "share");
    // Of the panel's 520 points, 40 are margin, 20 at each end, and the rows divide the other 480:
    // six get 80 each, five get 96. The bottom row's centre is then 20 + 40 = 60, the sixth row's
    // 20 + 5 * 80 + 40 = 460, and the line below the second of five rows 20 + 96 = 116.
    const engine::Size panel(420, 520);
    EXPECT_FLOAT_EQ(OptionRows::rowSize(panel, 6).height, 80);
    EXPECT_FLOAT_EQ(OptionRows::rowSize(panel, 5).height, 96);
    EXPECT_FLOAT_EQ(OptionRows::rowCentre(panel, 6, 0).y, 60);
    EXPECT_FLOAT_EQ(OptionRows::rowCentre(panel, 6, 5).y, 460);
    EXPECT_FLOAT_EQ(OptionRows::rowCentre(panel, 6, 5).x, 210);
    EXPECT_FLOAT_EQ(OptionRows::separatorY(panel, 5, 1), 116);
    // Icon and label have separate accents that differ slightly in themes 1 and 3. Theme 7 stands
    // for a number without colours of its own and must get those of theme 1.
    const std::pair<int, OptionRows::Accent> accents[] = {
        {1, {engine::Color3B(65, 214, 153), engine::Color3B(69, 217, 153)}},
        {2, {engine::Color3B(25, 25, 25), engine::Color3B(25, 25, 25)}},
        {3, {engine::Color3B(232, 86, 86), engine::Color3B(231, 81, 87)}},
        {7, {engine::Color3B(65, 214, 153), engine::Color3B(69, 217, 153)}},
    };
    for (const auto& [theme, accent] : accents) {
        EXPECT_EQ(OptionRows::pressedAccent(theme).icon, accent.icon) << theme;
        EXPECT_EQ(OptionRows::pressedAccent(theme).label, accent.label) << theme;
    }
}

// The first question is whether the pending deal type differs from the committed one; if not, the
// rest is ignored. Then comes the move count, and the opener decides which: the stored game's from
// the side menu, the play screen's over the table. So a table with one move asks even though the
// stored count is 0. With no moves to lose, the change is made without the now-or-later question.
TEST(SettingsLeaveTest, TheDealTypeStepFollowsTheStoredGameTheMovesAndTheDirection) {
    using Step = SettingsLeave::DealTypeStep;
    struct Case {
        int opener, parent;
        bool pendingRandom, committedRandom, stored;
        int storedMoves, playMoves;
        Step expected;
    };
    const int side = LayerTag::kSideMenu, play = LayerTag::kGamePlay;
    // The last two rows differ from the random one above them in one fact each. Changing to
    // numbered deals needs a number, so the entry opens; and the direct random deal is expected
    // only when the parent is the play screen too, so parent 5012 gets the entry.
    const Case cases[] = {
        {side, side, true, true, true, 5, 0, Step::Unchanged},
        {play, play, false, false, true, 5, 5, Step::Unchanged},
        {side, side, true, false, false, 0, 0, Step::Commit},
        {side, side, false, true, false, 0, 0, Step::Commit},
        {side, side, true, false, true, 0, 0, Step::CommitAndDrop},
        // The stored game decides, not the home screen's move count: it has moves, so ask.
        {side, side, true, false, true, 3, 0, Step::AskNow},
        {side, side, false, true, true, 1, 0, Step::AskNow},
        {play, play, true, false, true, 0, 1, Step::AskNow},
        {play, play, false, true, true, 0, 4, Step::AskNow},
        {play, play, true, false, true, 0, 0, Step::CommitDropAndRandomDeal},
        {play, play, false, true, true, 0, 0, Step::AskNumberEntry},
        {play, 5012, true, false, true, 0, 0, Step::AskNumberEntry},
    };
    for (const Case& c : cases) {
        SettingsLeave::Facts facts;
        facts.openerTag = c.opener;
        facts.parentTag = c.parent;
        facts.pendingRandom = c.pendingRandom;
        facts.committedRandom = c.committedRandom;
        facts.gameStored = c.stored;
        facts.storedGameMoves = c.storedMoves;
        facts.playScreenMoves = c.playMoves;
        EXPECT_EQ(SettingsLeave::dealTypeStep(facts), c.expected)
            << "opener " << c.opener << " pending " << c.pendingRandom << " stored moves " << c.storedMoves
            << " play moves " << c.playMoves;
    }
    using Way = SettingsLeave::CloseWay;
    // The first argument says that something changed, the second that the screen has to turn. A
    // turn still shows the notice first.
    EXPECT_EQ(SettingsLeave::closeWay(false, false), Way::AtOnce);
    EXPECT_EQ(SettingsLeave::closeWay(true, false), Way::NoticeThenRemove);
    EXPECT_EQ(SettingsLeave::closeWay(true, true), Way::NoticeThenRotate);
}

// A face is applied only if it differs from the current one and is on the device, and cards are
// re-skinned only over the play screen. An unavailable face doesn't hold back the theme: from the
// side menu, face 3 missing with theme 2 chosen still applies the theme. Settings are recoloured
// after each save over the play screen, but from the side menu only when the theme changed.
// Another grandparent, here 5003, gets nothing.
TEST(ThemeSaveTest, SaveAppliesByGrandparentAndFaceAvailability) {
    struct Case {
        int grandparent, pendingFace, currentFace;
        bool available;
        int pendingTheme, currentTheme;
        ThemeSave::Decision expected;
    };
    const int play = LayerTag::kGamePlay, side = LayerTag::kSideMenu;
    // applyFace, reskinCards, applyTheme, redrawPlayScreen, redrawHomeAndSideMenu, recolourSettings
    const Case cases[] = {
        {play, 0, 0, true, 1, 1, {false, false, false, false, false, true}},  // recoloured even so
        {play, 2, 0, true, 1, 1, {true, true, false, false, false, true}},
        {play, 2, 0, false, 1, 1, {false, false, false, false, false, true}},
        {play, 0, 0, true, 3, 1, {false, false, true, true, false, true}},
        {play, 1, 0, true, 2, 1, {true, true, true, true, false, true}},
        {side, 0, 0, true, 1, 1, {false, false, false, false, false, false}},
        {side, 0, 0, true, 2, 1, {false, false, true, false, true, true}},
        {side, 3, 0, true, 1, 1, {true, false, false, false, false, false}},
        {side, 3, 0, false, 2, 1, {false, false, true, false, true, true}},
        {5003, 1, 0, true, 2, 1, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The braces fill Facts in its declared order, with the availability flag between the two
        // faces and the two themes.
        ThemeSave::Facts facts{c.grandparent, c.pendingFace,  c.currentFace,
                               c.available,   c.pendingTheme, c.currentTheme};
        const ThemeSave::Decision got = ThemeSave::decide(facts);
        const std::string where = "grandparent " + std::to_string(c.grandparent) + " face " +
                                  std::to_string(c.pendingFace) + " theme " + std::to_string(c.pendingTheme);
        // The six flags are compared one by one, so a failure names the flag that is wrong and not
        // just the row.
        EXPECT_EQ(got.applyFace, c.expected.applyFace) << where;
        EXPECT_EQ(got.reskinCards, c.expected.reskinCards) << where;
        EXPECT_EQ(got.applyTheme, c.expected.applyTheme) << where;
        EXPECT_EQ(got.redrawPlayScreen, c.expected.redrawPlayScreen) << where;
        EXPECT_EQ(got.redrawHomeAndSideMenu, c.expected.redrawHomeAndSideMenu) << where;
        EXPECT_EQ(got.recolourSettings, c.expected.recolourSettings) << where;
    }
}

}  // namespace
