// The prompts and information popups on the virtual clock, as their openers use them:
// what each shows, its answers and what reached the Java side, the back key and
// touches outside, and the opener's back key and pause state after every close.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scale9Sprite.h"
#include "engine/WebView.h"
#include "help/AboutUsLayer.h"
#include "help/CrossPromotionalPopUp.h"
#include "help/FAQLayer.h"
#include "help/FeedBackLayer.h"
#include "help/GameExitPopUp.h"
#include "help/GooglePlusPopUp.h"
#include "help/GrantPermissionPopUp.h"
#include "help/HowToPlayLayer.h"
#include "help/ReviewPopUp.h"
#include "kit/ShellScreenFixture.h"
#include "menus/HomeScene.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"

namespace {

// Looks the key up in whichever language table is loaded at the moment of the call, so an expected
// text follows the language a test has set, and must be looked up again after a switch.
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Shares one tick counter and the record of Java calls among the tests below. The usual order is
// newOpener(), open(), some input on the virtual clock, then removal of the opener so that the
// next case starts with a clean scene.
class PromptsTest : public kit::ShellScreenTest {
protected:
    /// A screen to open popups over, with a timer that counts while it is not paused.
    kit::CountingLayer* newOpener(int tag = 0) {
        kit::CountingLayer* opener = kit::CountingLayer::create();
        if (tag != 0)
            opener->setTag(tag);
        // The timer raises the fixture's counter, not one of the opener's own. An opener left in
        // the scene would therefore go on counting and make running() true for a later, paused
        // one.
        opener->schedule([this](float) { ++ticks; }, 0.1f, "tick");
        scene()->addChild(opener);
        return opener;
    }
    /// Opens the popup as the openers do: back key off, paused when asked, then added.
    void open(kit::CountingLayer* opener, CustomLayerColor* popup, bool pause, int z = 10) {
        // A failed ASSERT returns from this helper only, and needs it to return void; the calling
        // test carries on.
        ASSERT_NE(popup, nullptr);
        // The pause comes before addChild, so the popup is not yet under the opener when the
        // opener is paused.
        if (pause)
            CustomLayerColor::pauseAllSchedulerAndAction(opener);
        opener->setKeyBackEnable(false);
        opener->addChild(popup, z);
    }
    // Tells whether the opener's timer is live by letting 0.25 s pass, time for two ticks of the
    // 0.1 s timer. The call itself moves the clock, so it must not stand in the middle of a timed
    // sequence.
    bool running() {
        const int before = ticks;
        advance(0.25);
        return ticks > before;
    }
    // Gives an empty list when there is no Java side, so received() is then false and count() is 0
    // instead of a null access.
    std::vector<std::string> javaMethods() const { return java ? java->methodsCalled() : std::vector<std::string>{}; }
    bool received(const std::string& method) const {
        for (const std::string& m : javaMethods())
            if (m == method)
                return true;
        return false;
    }
    int count(const std::string& method) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; names are compared whole, class and
        // method together.
        for (const std::string& m : javaMethods())
            n += m == method;
        return n;
    }
    // Forgets the calls recorded so far, so that later checks see just what the next action
    // causes.
    void clearJava() {
        if (java)
            java->clearCalls();
    }
    /// The button whose label shows the key's text.
    engine::Node* buttonOf(engine::Node* root, const std::string& key) {
        // Relies on the label being a direct child of its button. Gives null when no label shows
        // the text, so callers assert on the result before they tap it.
        engine::Node* label = kit::findByText(root, text(key));
        return label ? label->getParent() : nullptr;
    }

    int ticks = 0;
};

// One popup with the behaviour expected of it. The maker is a function because each run needs a
// fresh popup: a closed one cannot be used for the second way of closing.
struct PopUpCase {
    const char* name;
    std::function<CustomLayerColor*()> make;
    bool pauseOpener;
    bool backCloses;
    bool outsideCloses;
    double closeTime;  // how long the close takes to remove it
};

// The rows differ on purpose. The review prompt closes neither by the back key nor by a touch
// outside, the cross-promotion popup closes by the touch alone, and the tutorial is the one row
// that needs time (1.1 s) to go.
std::vector<PopUpCase> popUpCases() {
    return {
        {"exit", [] { return GameExitPopUp::create(); }, false, true, false, 0},
        {"feedback", [] { return FeedBackLayer::create(true); }, true, true, true, 0},
        {"review", [] { return ReviewPopUp::create(); }, true, false, false, 0},
        {"sign-in", [] { return GooglePlusPopUp::create("Sign in", false); }, false, true, true, 0},
        {"permission", [] { return GrantPermissionPopUp::create(); }, true, true, true, 0},
        {"cross-promotion", [] { return CrossPromotionalPopUp::create(); }, false, false, true, 0},
        {"about", [] { return AboutUsLayer::create(""); }, false, true, false, 0},
        {"tutorial", [] { return HowToPlayLayer::create(LayerTag::kGamePlay, false); }, true, true, false, 1.1},
        {"help page",
         [] {
             // The viewer is filled with its page here, before open() adds it to the opener.
             FAQLayer* viewer = FAQLayer::create();
             viewer->createComponents("faqs", FAQLayer::kFAQsPage);
             return viewer;
         },
         false, true, false, 0},
    };
}

TEST_F(PromptsTest, BackKeyAndTouchOutsideCloseWhereTheyShouldAndTheOpenerRunsAndListensAfter) {
    for (const PopUpCase& c : popUpCases()) {
        for (const bool byBack : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byBack ? " back key" : " touch outside"));
            kit::CountingLayer* opener = newOpener();
            // The extra reference keeps the popup alive after its close has taken it off the
            // opener, so getParent() can still be read.
            engine::RefPtr<CustomLayerColor> popup(c.make());
            open(opener, popup.get(), c.pauseOpener);
            // Checks the starting state first: without it, the check that the opener runs after
            // the close would prove nothing about resuming.
            EXPECT_EQ(running(), !c.pauseOpener);
            // Both counts are taken after opening and before the input, so any rise is due to the
            // input having leaked through the popup.
            const int backs = opener->backs;
            const int touches = opener->touches;
            if (byBack)
                pressBack();
            else
                tap(engine::Vec2(3, 3));  // outside every centred panel, off every button
            // Waits a little past the stated close time: 0.05 s for most rows, 1.15 s for the
            // tutorial. The same wait is given to popups that should stay, so a delayed close
            // would be noticed within it.
            advance(c.closeTime + 0.05);
            const bool closes = byBack ? c.backCloses : c.outsideCloses;
            EXPECT_EQ(popup->getParent() == nullptr, closes);
            EXPECT_EQ(opener->backs, backs) << "the back key was the popup's";
            EXPECT_EQ(opener->touches, touches) << "the popup claims every touch";
            if (closes) {
                EXPECT_TRUE(opener->isKeyBackEnabled());
                EXPECT_TRUE(running());
                // The flag alone is not enough: a second press has to arrive at the opener,
                // exactly once.
                pressBack();
                EXPECT_EQ(opener->backs, backs + 1);
            } else {
                // A popup that stays open must keep the opener's back key off, so handing it back
                // without closing fails here.
                EXPECT_FALSE(opener->isKeyBackEnabled());
            }
            // Takes the opener away together with a popup that did not close, and stops its tick
            // timer before the next case.
            opener->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(PromptsTest, EachPopUpShowsItsTextsFromTheTableAndCarriesItsTag) {
    // Set before any popup is made, because the cross-promotion row below looks for this literal
    // among the labels.
    GameManager::getInstance()->m_crossPromotionalMsg = "Try Kestrow Deluxe";
    const struct Case {
        const char* name;
        std::function<CustomLayerColor*()> make;
        // Rows with -1 have no tag to check; the loop compares positive values only.
        int tag;
        std::vector<std::string> shown;  // texts found as labels (keys looked up, literals as they are)
    } cases[] = {
        {"exit", [] { return GameExitPopUp::create(); }, 5007, {text("exit_txt"), text("exit"), text("back_to_game")}},
        {"feedback",
         [] { return FeedBackLayer::create(true); },
         -1,
         {text("feedback_txt_1"), text("feedback_txt_2"), text("rate_us"), text("email")}},
        {"review",
         [] { return ReviewPopUp::create(); },
         5016,
         {text("review_title"), text("review_title_txt"), GameManager::getInstance()->getReviewMsg5()}},
        {"sign-in", [] { return GooglePlusPopUp::create(text("g_plus_txt"), false); }, 5014, {text("g_plus_txt")}},
        {"permission",
         [] { return GrantPermissionPopUp::create(); },
         -1,
         {text("allow_access"), text("grant_permsn_txt"), text("allow"), text("no")}},
        {"cross-promotion",
         [] { return CrossPromotionalPopUp::create(); },
         -1,
         {text("promotional_txt_1"), "Try Kestrow Deluxe", text("yes"), text("no")}},
        {"about",
         [] { return AboutUsLayer::create(""); },
         5013,
         {text("about_us_txt_1"), text("about_us_txt_2"), text("velmora")}},
        {"tutorial",
         [] { return HowToPlayLayer::create(5000, false); },
         5011,
         {text("tutorial"), text("skip_new"), text("how_to_play_new_txt_3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::CountingLayer* opener = newOpener();
        CustomLayerColor* popup = c.make();
        // No time passes between opening and the search, so the texts must be in the tree at once
        // and not arrive with an animation or a later frame.
        open(opener, popup, false);
        if (c.tag > 0) {
            EXPECT_EQ(popup->getTag(), c.tag);
        }
        for (const std::string& shown : c.shown)
            EXPECT_NE(kit::findByText(popup, shown), nullptr) << shown << "\n" << kit::dumpTree(popup);
        opener->removeFromParentAndCleanup(true);
    }
}

TEST_F(PromptsTest, AnswersReachTheJavaSideInOrderAndCloseOnTime) {
    // The expected answers are Java calls; with no Java side the recorded list would stay empty
    // and the rows could not match.
    KIT_REQUIRE_JAVA_SIDE();
    GameManager::getInstance()->m_crossPromotionalMsg = "Try";
    const struct Case {
        const char* name;
        std::function<CustomLayerColor*()> make;
        const char* buttonKey;
        std::vector<std::string> methods;  // the Java calls of the answer, in order
        // Seconds from the press to the removal. Zero means the popup goes with the press itself,
        // so the check that it is still open is left out.
        double closesAfter;
    } cases[] = {
        {"feedback rate",
         [] { return FeedBackLayer::create(true); },
         "rate_us",
         {"AppActivity.openRateUsLink", "ConnectionDetector.isConnectingToInternet"},
         0.5},
        {"feedback email",
         [] { return FeedBackLayer::create(true); },
         "email",
         {"ConnectionDetector.isConnectingToInternet", "AppActivity.openContactUsPage"},
         0.5},
        {"permission allow",
         [] { return GrantPermissionPopUp::create(); },
         "allow",
         {"AppActivity.grantPermissionPopUp"},
         0.5},
        {"permission no", [] { return GrantPermissionPopUp::create(); }, "no", {}, 0},
        {"cross-promotion yes",
         [] { return CrossPromotionalPopUp::create(); },
         "yes",
         {"AppActivity.openCrossPromotionalUrl", "AppActivity.crossPromotionalPopUpClosed"},
         0},
        {"cross-promotion no",
         [] { return CrossPromotionalPopUp::create(); },
         "no",
         {"AppActivity.crossPromotionalPopUpClosed"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::CountingLayer* opener = newOpener();
        engine::RefPtr<CustomLayerColor> popup(c.make());
        open(opener, popup.get(), true);
        advance(0.5);  // past the pop-in
        // Cleared after the pop-in, so calls made while opening are not mistaken for part of the
        // answer.
        clearJava();
        engine::Node* button = buttonOf(popup.get(), c.buttonKey);
        ASSERT_NE(button, nullptr) << kit::dumpTree(popup.get());
        tapOn(button);
        // Drops the analytics calls by their class prefix (rfind at position 0 matches only a
        // beginning). What remains can be compared exactly, whatever events are logged along the
        // way.
        std::vector<std::string> analyticsFree;
        for (const std::string& m : javaMethods())
            if (m.rfind("AnalyticsHelper.", 0) != 0)
                analyticsFree.push_back(m);
        // Compares whole lists, so a wrong order, a missing call or an extra one fails. For the
        // permission popup's "no" the list must be empty.
        EXPECT_EQ(analyticsFree, c.methods);
        if (c.closesAfter > 0) {
            // Brackets the close. With 0.5 the popup must still be there at 0.4 s and be gone at
            // 0.55 s.
            advance(c.closesAfter - 0.1);
            EXPECT_EQ(popup->getParent(), opener);
        }
        advance(0.15);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(opener->isKeyBackEnabled());
        EXPECT_TRUE(running());
        opener->removeFromParentAndCleanup(true);
    }
}

// The result screen's achievements popup (5008) keeps the back key while it is open:
// neither the review prompt nor the feedback popup hands it to the result screen then.
TEST_F(PromptsTest, ReviewAndFeedbackLeaveTheResultScreensBackKeyOffUnderTheAchievementsPopUp) {
    struct Case {
        const char* name;
        std::function<CustomLayerColor*()> make;
        // Calls the popup's own closing method directly. The casts hold because each row closes
        // the type that its own maker creates.
        std::function<void(CustomLayerColor*)> close;
    } cases[] = {
        {"review ask later", [] { return ReviewPopUp::create(); },
         [](CustomLayerColor* p) { static_cast<ReviewPopUp*>(p)->removePopUp(); }},
        {"feedback back", [] { return FeedBackLayer::create(true); },
         [](CustomLayerColor* p) { static_cast<FeedBackLayer*>(p)->clickOnBackBtn(nullptr); }},
    };
    for (const Case& c : cases) {
        // The run without the achievements popup is the counterpart: there the same close must
        // give the back key back, so a popup that never returned it would fail too.
        for (const bool achievementsOpen : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (achievementsOpen ? " over achievements" : ""));
            kit::CountingLayer* result = newOpener(LayerTag::kGameOver);
            if (achievementsOpen) {
                // A plain layer with the achievements tag is enough here, so the rule under test
                // rests on the tag and not on the class.
                kit::CountingLayer* achievements = kit::CountingLayer::create();
                achievements->setTag(LayerTag::kNewAchievementUnlock);
                result->addChild(achievements, 10);
            }
            engine::RefPtr<CustomLayerColor> popup(c.make());
            open(result, popup.get(), true);
            c.close(popup.get());
            // No time is advanced after the close, so both popups must leave within the call.
            EXPECT_EQ(popup->getParent(), nullptr);
            EXPECT_EQ(result->isKeyBackEnabled(), !achievementsOpen);
            EXPECT_TRUE(running()) << "resumed either way";
            result->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(PromptsTest, ReviewRowsCopyContactOrCloseAndAPositiveRowEndsWithOrWithoutTheJavaSidesAnswer) {
    KIT_REQUIRE_JAVA_SIDE();
    struct Case {
        const char* name;
        // Counted from 0; the row's node has the tag 200 + row. Rows 0 to 2 are the positive ones,
        // 3 opens the contact page and 4 is "ask later".
        int row;
        bool answer;      // the Java side sends 6024 after 0.5 s
        // Counted from the tap. With the answer at 0.5 s the page is due at 2.0 s; without one,
        // the prompt's own time-out takes the place of the answer and the same 1.5 s follow.
        double rateAt;    // when the rating page opens (-1 never)
        double closedBy;  // the prompt is gone by then
        const char* contactOrCopy;
    } cases[] = {
        {"positive, answered", 0, true, 0.5 + 1.5, 2.1, "AppActivity.copyTextIntoClipBoard"},
        {"positive, never answered", 1, false, ReviewChoice::kAnswerTimeOut + 1.5, 5.6,
         "AppActivity.copyTextIntoClipBoard"},
        {"does not like it", 3, false, -1, 0.6, "AppActivity.openContactUsPage"},
        {"ask later", 4, false, -1, 0.05, nullptr},
    };
    java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the stored flag and the one held in the game manager are reset, since an earlier
        // case sets them and would otherwise satisfy the checks below.
        UserDataHandler::getInstance()->setIsAppReviewDone(false);
        GameManager::getInstance()->setHasReviewDone(false);
        kit::CountingLayer* result = newOpener(LayerTag::kGameOver);
        engine::RefPtr<ReviewPopUp> review(ReviewPopUp::create());
        open(result, review.get(), true);
        advance(0.5);
        clearJava();
        engine::Node* row = review->getPanel()->getChildByTag(200 + c.row);
        ASSERT_NE(row, nullptr);
        tapOn(row);
        // Checked straight after the tap, before the clock moves: copying or opening the contact
        // page does not wait for the later steps.
        if (c.contactOrCopy != nullptr) {
            EXPECT_TRUE(received(c.contactOrCopy));
        }
        // Rows 0 to 3 count as a review done, the complaint included; "ask later" alone leaves
        // both flags false.
        EXPECT_EQ(UserDataHandler::getInstance()->getIsAppReviewDone(), c.row <= 3);
        EXPECT_EQ(GameManager::getInstance()->getHasReviewDone(), c.row <= 3);
        // Rows are inert once a positive one was chosen.
        if (c.row < 3) {
            // Row 204 is "ask later", which would close the prompt at once if it still listened,
            // so finding the prompt attached shows the tap was ignored.
            tapOn(review->getPanel()->getChildByTag(204));
            EXPECT_EQ(review->getParent(), result);
        }
        // Time already spent since the tap, so that the wait for the rating page is measured from
        // the tap and not from the answer.
        double t = 0;
        if (c.answer) {
            advance(0.5);
            t += 0.5;
            review->callbackToCppWithActionAndResponse(ActionCode::kReviewStepDone, "");
            EXPECT_NE(findByText(text("toast_review_msg")), nullptr);
        }
        if (c.rateAt > 0) {
            // Brackets the opening within 0.1 s on either side. In the answered case this waits
            // 2.0 - 0.5 - 0.1 = 1.4 s, reaching 1.9 s after the tap, and the next step goes to 2.1
            // s.
            advance(c.rateAt - t - 0.1);
            EXPECT_FALSE(received("AppActivity.openRateUsLink"));
            EXPECT_EQ(review->getParent(), result);
            advance(0.2);
            EXPECT_EQ(count("AppActivity.openRateUsLink"), 1);
        } else {
            // Rows that open no rating page wait here instead; closedBy is read on this path only.
            advance(c.closedBy);
            EXPECT_FALSE(received("AppActivity.openRateUsLink"));
        }
        advance(0.1);
        EXPECT_EQ(review->getParent(), nullptr);
        EXPECT_TRUE(result->isKeyBackEnabled());
        EXPECT_TRUE(running());
        // A late answer after the close reaches nothing and opens nothing more.
        review->callbackToCppWithActionAndResponse(ActionCode::kReviewStepDone, "");
        // Longer than the 1.5 s between an answer and the rating page, so a page wrongly started
        // by the late answer would be counted. The bound is 1 because the positive rows have
        // opened it once already and the others not at all.
        advance(2);
        EXPECT_LE(count("AppActivity.openRateUsLink"), 1);
        result->removeFromParentAndCleanup(true);
    }
}

// Each row of the review prompt says what it does, in every table: the first three are
// handed over word for word as the player's own review, so they read as one (a statement,
// not a question to the player, and none alike); the fourth opens the contact page and
// the fifth puts the prompt off, as their analytics labels say.
TEST_F(PromptsTest, ReviewRowsSayWhatTheyDoInEveryLanguage) {
    KIT_REQUIRE_JAVA_SIDE();
    java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    struct Row {
        int tag;
        const char* key;
        const char* action;  // what the Java side is asked, "" for none
    } rows[] = {
        {200, "review_msg_1", "AppActivity.copyTextIntoClipBoard"},
        {201, "review_msg_2", "AppActivity.copyTextIntoClipBoard"},
        {202, "review_msg_3", "AppActivity.copyTextIntoClipBoard"},
        {203, "review_msg_4", "AppActivity.openContactUsPage"},
        {204, "review_msg_5", ""},
    };
    // The row's shown text, the one text on it.
    auto rowText = [](ReviewPopUp* review, int tag) {
        // Gives an empty string when the row has no label, which then fails the comparison with
        // the table's text.
        engine::Label* label = kit::findByType<engine::Label>(review->getPanel()->getChildByTag(tag));
        return label != nullptr ? label->getString() : std::string();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        kit::CountingLayer* result = newOpener(LayerTag::kGameOver);
        engine::RefPtr<ReviewPopUp> review(ReviewPopUp::create());
        open(result, review.get(), true);
        advance(0.5);
        // Read before the tap, while the row is sure to be there; it is used again below to check
        // what was copied.
        const std::string shown = rowText(review.get(), row.tag);
        EXPECT_EQ(shown, text(row.key));
        clearJava();
        tapOn(review->getPanel()->getChildByTag(row.tag));
        // For the "ask later" row the action is empty and equals no method name, so this stays
        // false, as the check after the loop expects.
        bool asked = false;
        for (const kit::JavaCall& call : java->calls()) {
            if (call.method != row.action)
                continue;
            asked = true;
            // A copied row hands over exactly what it shows.
            if (row.tag <= 202) {
                // A call without arguments counts as handing over an empty text, so it fails the
                // comparison and is not read out of range.
                EXPECT_EQ(call.args.empty() ? "" : call.args[0], shown);
            }
        }
        EXPECT_EQ(asked, row.action[0] != '\0');
        // Long enough for the slowest way out, a positive row whose answer never comes; this test
        // sends none.
        advance(6);
        EXPECT_EQ(review->getParent(), nullptr);
        result->removeFromParentAndCleanup(true);
    }
    // In English the last two rows say what their analytics labels record.
    EXPECT_EQ(text("review_msg_4").rfind("I don't like it", 0), 0u) << text("review_msg_4");
    EXPECT_NE(text("review_msg_5").find("later"), std::string::npos) << text("review_msg_5");

    for (const char* code : {"en", "fr", "de", "it", "ja", "es", "ko", "zh-hans", "ru", "pt", "th", "in", "hi"}) {
        SCOPED_TRACE(code);
        // Switches the shared table, so each text() call below reads the language named in the
        // trace.
        LanguageManager::getInstance()->setLanguageFile(code);
        std::vector<std::string> reviews;
        for (const char* key : {"review_msg_1", "review_msg_2", "review_msg_3"}) {
            const std::string review = text(key);
            EXPECT_EQ(review.find('?'), std::string::npos) << key << " asks the player: " << review;
            EXPECT_EQ(review.find("\xEF\xBC\x9F"), std::string::npos) << key << " asks the player: " << review;
            // Looks among the reviews gathered so far and adds this one afterwards, so a text is
            // never compared with itself. The list starts empty for each language.
            EXPECT_EQ(std::count(reviews.begin(), reviews.end(), review), 0) << key << " repeats a review";
            reviews.push_back(review);
        }
        // The prompt's own words are not reviews, and the two other rows are neither.
        for (const char* key : {"review_title", "review_title_txt", "review_msg_4", "review_msg_5", "rate_us"})
            EXPECT_EQ(std::count(reviews.begin(), reviews.end(), text(key)), 0) << key;
        EXPECT_NE(text("review_msg_4"), text("review_msg_5"));
    }
    // The language manager is shared, so English is loaded again before other tests look up their
    // texts.
    LanguageManager::getInstance()->setLanguageFile("en");
}

TEST_F(PromptsTest, ExitEndsTheApplicationOnceAndBackToGameKeepsTheHomeScreen) {
    kit::CountingLayer* home = newOpener(LayerTag::kHome);
    GameExitPopUp* popup = GameExitPopUp::create();
    open(home, popup, false, 1);
    engine::Node* exit = buttonOf(popup, "exit");
    ASSERT_NE(exit, nullptr);
    // Shows that opening the prompt does not end the application, so the end seen below comes from
    // the tap.
    EXPECT_FALSE(director()->hasEnded());
    tapOn(exit);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_FALSE(static_cast<engine::MenuItem*>(exit)->isEnabled()) << "a second press cannot act";
}

TEST_F(PromptsTest, ExitLaysItsButtonsOnOneLineInLandscape) {
    // Set before the popup is created, so that it is built for landscape (2).
    Common::CURRENT_ORIENTATION = 2;
    kit::CountingLayer* home = newOpener(LayerTag::kHome);
    GameExitPopUp* popup = GameExitPopUp::create();
    open(home, popup, false, 1);
    engine::Node* exit = buttonOf(popup, "exit");
    engine::Node* back = buttonOf(popup, "back_to_game");
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(back, nullptr);
    // Compares the bottom edges, allowing half a unit; buttons stacked as two rows would differ by
    // far more.
    EXPECT_NEAR(exit->getBoundingBox().getMinY(), back->getBoundingBox().getMinY(), 0.5);
    Common::CURRENT_ORIENTATION = 1;
}

TEST_F(PromptsTest, SignInPromptAsksForTheJavaButtonHidesItOnEveryCloseAndStoresASignIn) {
    KIT_REQUIRE_JAVA_SIDE();
    // The four things that can happen to the prompt. The last is a code that is not meant for it,
    // and must leave it open, its Java button shown and nothing stored.
    enum Close { kBack, kOutside, kSignedIn, kOtherCode };
    for (const Close close : {kBack, kOutside, kSignedIn, kOtherCode}) {
        SCOPED_TRACE(close);
        UserDataHandler::getInstance()->setIsGooglePlusDone(false);
        GameManager::getInstance()->setHasGooglePlusDone(false);
        kit::CountingLayer* home = newOpener(LayerTag::kHome);
        clearJava();
        // The outside-touch run also uses the other layout, through the second argument, so
        // closing is tried with both.
        engine::RefPtr<GooglePlusPopUp> prompt(GooglePlusPopUp::create("Sign in", close == kOutside));
        open(home, prompt.get(), false);
        EXPECT_FALSE(received("AppActivity.showGPlus")) << "asked on the next frame";
        advanceFrames(2);
        EXPECT_EQ(count("AppActivity.showGPlus"), 1);
        if (close == kBack)
            pressBack();
        else if (close == kOutside)
            tap(engine::Vec2(3, 3));
        else
            prompt->callbackToCppWithActionAndResponse(
                close == kSignedIn ? ActionCode::kGameServiceSignedIn : ActionCode::kFacebookLoginFailed, "");
        // The expected result for everything below: removal, the hide call and the home screen's
        // back key go together, while the two sign-in flags follow only a real sign-in.
        const bool closed = close != kOtherCode;
        EXPECT_EQ(prompt->getParent() == nullptr, closed);
        EXPECT_EQ(received("AppActivity.hideGPlus"), closed);
        EXPECT_EQ(UserDataHandler::getInstance()->getIsGooglePlusDone(), close == kSignedIn);
        EXPECT_EQ(GameManager::getInstance()->getHasGooglePlusDone(), close == kSignedIn);
        EXPECT_EQ(home->isKeyBackEnabled(), closed);
        home->removeFromParentAndCleanup(true);
    }
}

TEST_F(PromptsTest, SignInPanelSitsByLayoutAndOrientation) {
    struct Case {
        bool challenge;
        int orientation;
        // The panel's vertical position as a share of the window height. Orientation matters only
        // in the challenge layout, which moves from 0.57 to 0.60 in landscape and grows from 0.40
        // to 0.47.
        float centre;
        float heightFraction;
    } cases[] = {{false, 1, 0.55f, 0.40f}, {false, 2, 0.55f, 0.40f}, {true, 1, 0.57f, 0.40f}, {true, 2, 0.60f, 0.47f}};
    for (const Case& c : cases) {
        Common::CURRENT_ORIENTATION = c.orientation;
        GooglePlusPopUp* prompt = GooglePlusPopUp::create("x", c.challenge);
        // The prompt is never added to a scene, so this reference is what holds it during the
        // checks.
        engine::RefPtr<GooglePlusPopUp> held(prompt);
        const engine::Size window = director()->getWinSize();
        EXPECT_FLOAT_EQ(prompt->getPanel()->getPositionY(), c.centre * window.height);
        // The height is a share of 420 units: 0.40 gives 168, and 0.47 gives about 197.
        EXPECT_NEAR(prompt->getPanel()->getContentSize().height / 420.0f, c.heightFraction, 0.001);
    }
    Common::CURRENT_ORIENTATION = 1;
}

TEST_F(PromptsTest, CrossPromotionGoesToTheHomeScreenOnlyAndEachRequestAddsOnePopUp) {
    KIT_REQUIRE_JAVA_SIDE();
    struct Case {
        const char* name;
        std::function<engine::Scene*()> scene;
        int popups;
    } cases[] = {
        {"no scene", [] { return static_cast<engine::Scene*>(nullptr); }, 0},
        {"a scene without the home screen",
         [] {
             engine::Scene* s = engine::Scene::create();
             s->addChild(kit::CountingLayer::create(), 0, LayerTag::kGamePlay);
             return s;
         },
         0},
        {"a layer tagged as home that is not the home screen",
         [] {
             engine::Scene* s = engine::Scene::create();
             // The right tag on another class. A request that went by the tag alone would add a
             // popup here, so the class has to be checked as well.
             s->addChild(kit::CountingLayer::create(), 0, LayerTag::kHome);
             return s;
         },
         0},
        {"the home screen", [] { return HomeScene::scene(0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* s = c.scene();
        engine::RefPtr<engine::Scene> held(s);
        clearJava();
        // Set after the scene is built, so the popup has to take the message at the time of the
        // request.
        GameManager::getInstance()->m_crossPromotionalMsg = "Another deal awaits";
        showCrossPromotionOnHomeScreenOf(s);
        int shown = s ? static_cast<int>(kit::findAllByType<CrossPromotionalPopUp>(s).size()) : 0;
        EXPECT_EQ(shown, c.popups);
        // One event for each popup shown, and none when the request is turned down.
        EXPECT_EQ(count("AnalyticsHelper.sendGoogleAnalyticsEvent"), c.popups);
        if (c.popups > 0) {
            EXPECT_NE(kit::findByText(s, "Another deal awaits"), nullptr);
            // A second request neither replaces the first popup nor is dropped, so two are found.
            showCrossPromotionOnHomeScreenOf(s);
            EXPECT_EQ(kit::findAllByType<CrossPromotionalPopUp>(s).size(), 2u);
        }
    }
}

TEST_F(PromptsTest, HelpPageViewerLoadsThePageFitsItAndCoversTheScreenUnderItsBar) {
    for (int orientation : {1, 2}) {
        Common::CURRENT_ORIENTATION = orientation;
        kit::CountingLayer* opener = newOpener();
        FAQLayer* viewer = FAQLayer::create();
        viewer->createComponents("game_rules", FAQLayer::kGameRulesPage);
        open(opener, viewer, false);
        engine::ui::WebView* web = viewer->getWebView();
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->getURL(), FAQLayer::pageAddress("/KestrowService/kestrowGameRules.html"));
        EXPECT_TRUE(web->getScalesPageToFit());
        const engine::Size v = director()->getVisibleSize();
        // The page takes 93% of the visible height in both orientations; the remaining 7% is left
        // to the bar.
        EXPECT_NEAR(web->getContentSize().height, 0.93f * v.height, 0.5);
        EXPECT_NE(kit::findByText(viewer, text("game_rules")), nullptr);
        // The back button closes 0.3 s after its release.
        engine::Node* back = kit::findByType<engine::MenuItem>(viewer);
        ASSERT_NE(back, nullptr);
        engine::RefPtr<FAQLayer> held(viewer);
        tapOn(back);
        // Still attached right after the tap: the close is delayed, and the 0.35 s below carries
        // the clock past it.
        EXPECT_EQ(viewer->getParent(), opener);
        advance(0.35);
        EXPECT_EQ(viewer->getParent(), nullptr);
        EXPECT_TRUE(opener->isKeyBackEnabled());
        opener->removeFromParentAndCleanup(true);
    }
    Common::CURRENT_ORIENTATION = 1;
}

TEST_F(PromptsTest, SideMenuHandsCodesToItsSettingsOrLeaderboardBeforeActingItself) {
    SideMenuLayer* menu = SideMenuLayer::create();
    scene()->addChild(menu);
    UserDataHandler::getInstance()->setUserName("Robin");
    // With nothing open over it the menu acts on the code itself and takes the name from the
    // stored user data; the login code further down brings its name in the JSON instead.
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookSyncedWithServer, "");
    EXPECT_EQ(menu->getShownName(), "Robin");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{\"id\":\"12\",\"name\":\"Sam\"}");
    EXPECT_EQ(menu->getShownName(), "Sam");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{\"name\": 5}");  // no name: kept
    EXPECT_EQ(menu->getShownName(), "Sam");

    menu->openOverMenu(SettingLayer::create(LayerTag::kSideMenu, 0));
    // A new name is stored so that the two outcomes differ: a menu that still acted itself would
    // now show "Kim", while one that passed the code on keeps "Sam".
    UserDataHandler::getInstance()->setUserName("Kim");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookSyncedWithServer, "");
    EXPECT_EQ(menu->getShownName(), "Sam");  // the settings screen took it
    // The sign-in is stored whoever takes the code.
    menu->callbackToCppWithActionAndResponse(ActionCode::kGameServiceSignedIn, "");
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsGooglePlusDone());
}

}  // namespace
