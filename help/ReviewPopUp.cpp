/*
 * Shows the review prompt and turns its input into calls on ReviewChoice, which makes the
 * decisions. init fills the texts, then builds the panel, then the rows, an order the later steps
 * depend on. From then on a touched row, a code from the Java side and the time-out take the same
 * path: m_choice returns a Step and carryOut performs it. Delays run as actions on this layer, and
 * closing goes through removePopUp.
 */
#include "help/ReviewPopUp.h"

#include <array>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "help/HelpScreens.h"
#include "table/GameHandler.h"

namespace {

constexpr int kFirstRowTag = 200;
// Names the pending wait so that carryOut can stop it when the answer comes first.
constexpr int kTimeOutActionTag = 6024;

// Joins user type and id with an underscore: type "x" and id 42 give "x_42".
std::string contactText() {
    UserDataHandler* user = UserDataHandler::getInstance();
    return user->getUserType() + "_" + std::to_string(user->getUserId());
}

void markReviewDone() {
    UserDataHandler::getInstance()->setIsAppReviewDone(true);
    GameManager::getInstance()->setHasReviewDone(true);
}

}  // namespace

ReviewPopUp* ReviewPopUp::create() { return engine::createWithInit<ReviewPopUp>(); }

bool ReviewPopUp::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 200)))
        return false;
    setTag(LayerTag::kReview);
    NativeCalls::sendGoogleAnalyticsEvent(1, "ASO_REVIEW", "Displayed", "");
    // The rows read m_reviewTexts by index and hang on m_panel, so both must be filled before
    // addComponentToBgLayer.
    initializeComponent();
    createComponent();
    addComponentToBgLayer();
    GameManager::getInstance()->scaleAnimation(m_panel, 0.2f, 0.6f);
    return true;
}

void ReviewPopUp::initializeComponent() {
    GameManager* manager = GameManager::getInstance();
    const std::array<std::string, 5> runTexts = {manager->getReviewMsg1(), manager->getReviewMsg2(),
                                                 manager->getReviewMsg3(), manager->getReviewMsg4(),
                                                 manager->getReviewMsg5()};
    LanguageManager* texts = LanguageManager::getInstance();
    // Cleared first, so a second call replaces the five texts instead of appending to them.
    m_reviewTexts.clear();
    for (int n = 1; n <= 5; ++n)
        m_reviewTexts.push_back(ReviewChoice::reviewText(
            n, texts->languageName, runTexts, [texts](const std::string& key) { return texts->getStringForKey(key); }));
}

void ReviewPopUp::createComponent() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size window = director->getWinSize();
    m_panel = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    if (m_panel == nullptr)
        return;
    // Without this a layer is placed by its lower left corner, and the centre anchor set next
    // would not centre it.
    m_panel->setIgnoreAnchorPointForPosition(false);
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (Common::CURRENT_ORIENTATION == 1) {
        m_panel->setContentSize(engine::Size(0.8f * visible.width, 0.65f * visible.height));
        m_panel->setPosition(0.5f * window.width, 0.5f * window.height);
    } else {
        m_panel->setContentSize(engine::Size(0.55f * visible.width, 0.82f * visible.height));
        m_panel->setPosition(0.5f * window.width, 0.54f * window.height);
    }
    addChild(m_panel);
}

void ReviewPopUp::addComponentToBgLayer() {
    if (m_panel == nullptr)
        return;
    LanguageManager* texts = LanguageManager::getInstance();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    const bool english = texts->languageName == "english";
    const float P = m_panel->getContentSize().width;
    const float Q = m_panel->getContentSize().height;
    const float m = 0.05f * P;
    const float titleSize = (portrait ? 0.07f : 0.06f) * P;
    const float subtitleSize = portrait ? 0.05f * P : (english ? 0.04f : 0.035f) * P;
    const engine::Color3B dark(76, 76, 76);
    const engine::Color3B text(56, 56, 56);

    auto layer = [](const engine::Color4B& colour, float w, float h, const engine::Vec2& anchor) {
        engine::LayerColor* l = engine::LayerColor::create(colour, w, h);
        l->setIgnoreAnchorPointForPosition(false);
        l->setAnchorPoint(anchor);
        return l;
    };

    // z 1 keeps the header over the opaque body, which is added at the default z; the rule at its
    // foot hangs down over the body's top edge and would be hidden otherwise.
    engine::LayerColor* header = layer(engine::Color4B(255, 255, 255, 0), P, 0.24f * Q, engine::Vec2(0.5f, 1));
    header->setPosition(0.5f * P, Q);
    m_panel->addChild(header, 1);
    const float headerHeight = header->getContentSize().height;

    if (engine::Label* title = Common::getLabel(texts->getStringForKey("review_title"), texts->boldFontFile, titleSize,
                                                engine::Vec2(m, headerHeight), dark)) {
        title->setAnchorPoint(engine::Vec2(0, 1));
        title->setDimensions(P - 2 * m, 0.3f * headerHeight);
        title->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        title->setPosition(m, 0.9f * headerHeight);
        header->addChild(title);
    }
    if (engine::Label* subtitle = Common::getLabel(texts->getStringForKey("review_title_txt"), texts->regularFontFile,
                                                   subtitleSize, engine::Vec2(m, 0.64f * headerHeight), text)) {
        subtitle->setAnchorPoint(engine::Vec2(0, 1));
        subtitle->setDimensions(0.95f * P - m, 0.7f * headerHeight);
        subtitle->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        header->addChild(subtitle);
    }

    engine::LayerColor* body = layer(engine::Color4B(255, 255, 255, 255), P, Q - headerHeight, engine::Vec2(0.5f, 1));
    // The body's top meets the header's foot and its height is the rest of the panel, so its lower
    // left corner is the panel's. Positions worked out in the body therefore hold for rows added
    // to the panel.
    body->setPosition(0.5f * P, Q - headerHeight);
    m_panel->addChild(body);
    const float bodyWidth = body->getContentSize().width;
    const float bodyHeight = body->getContentSize().height;
    const float rowWidth = 0.95f * bodyWidth;
    // Five rows fill the body exactly: a panel 1000 high leaves 760 for it, so each row is 152
    // high and their tops lie at 760, 608, 456, 304 and 152.
    const float rowHeight = 0.2f * bodyHeight;

    engine::LayerColor* rule = layer(engine::Color4B(76, 76, 76, 255), P, 0.02f * rowHeight, engine::Vec2(0.5f, 1));
    rule->setPosition(0.5f * P, 0);
    header->addChild(rule);

    const float rowTextSize = (portrait ? 0.05f : 0.042f) * rowWidth;
    float y = bodyHeight;
    m_rows.clear();
    for (int i = 0; i < 5; ++i) {
        engine::LayerColor* row = layer(engine::Color4B(150, 150, 150, 0), rowWidth, rowHeight, engine::Vec2(0.5f, 1));
        // The tag, 200 to 204 from the top, is what ReviewChoice::touchRow decides by, so a change
        // in row order must be made there too.
        row->setTag(kFirstRowTag + i);
        row->setPosition(0.5f * bodyWidth, y);
        m_panel->addChild(row);
        m_rows.push_back(row);
        const std::string picture = i < 3 ? "happy.png" : (i == 3 ? "sad.png" : "happy_1.png");
        if (engine::Sprite* icon = engine::Sprite::create(picture)) {
            icon->setScale(0.8f);
            icon->setPosition(0.08f * rowWidth, 0.5f * rowHeight);
            row->addChild(icon);
        }
        if (engine::Label* label = Common::getLabel(m_reviewTexts[i], texts->regularFontFile, rowTextSize,
                                                    engine::Vec2(0.18f * rowWidth, 0.5f * rowHeight), text)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            // The text box ends at the row's edge, so a long translation wraps inside it.
            label->setDimensions(0.8f * rowWidth, rowHeight);
            label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            // Even lines leave no word's end alone on the last.
            CustomMenuItemImage::evenLines(label);
            row->addChild(label);
        }
        // The last row ends at the panel's lower edge and needs no line under it.
        if (i < 4) {
            engine::LayerColor* separator =
                layer(engine::Color4B(56, 56, 56, 255), bodyWidth, 0.02f * rowHeight, engine::Vec2(0.5f, 0.5f));
            separator->setPosition(0.5f * bodyWidth, y - rowHeight);
            m_panel->addChild(separator);
        }
        y -= rowHeight;
    }
}

// Performs the fields that are set and skips the rest, so a default Step does nothing. The closing
// part stands last because removePopUp may destroy this object.
void ReviewPopUp::carryOut(const ReviewChoice::Step& step) {
    LanguageManager* texts = LanguageManager::getInstance();
    // copyText counts from 1 and the vector from 0; the text comes from the same vector as the
    // row's label, so the player gets what the row shows.
    if (step.copyText > 0)
        NativeCalls::copyTextIntoClipBoard(m_reviewTexts[step.copyText - 1],
                                           texts->getStringForKey("toast_review_msg"));
    if (step.markReviewDone)
        markReviewDone();
    if (step.openContactPage)
        NativeCalls::openContactUsPage(contactText());
    if (!step.action.empty())
        NativeCalls::sendGoogleAnalyticsEvent(1, "ASO_REVIEW", step.action, step.label);
    // Starts the wait for the Java side; if nothing stops it, timeOut supplies the Step that the
    // answer would have given.
    if (step.waitForAnswer >= 0) {
        engine::Action* wait =
            engine::Sequence::create(engine::DelayTime::create(step.waitForAnswer),
                                     engine::CallFunc::create([this] { carryOut(m_choice.timeOut()); }));
        wait->setTag(kTimeOutActionTag);
        runAction(wait);
    }
    if (step.showThanks) {
        stopActionByTag(kTimeOutActionTag);
        GameHandler::getInstance()->showMsgOnScreen(this, "toast_review_msg", false, engine::Vec2(0, 0));
    }
    if (step.rateAfter >= 0)
        runAction(engine::Sequence::create(engine::DelayTime::create(step.rateAfter), engine::CallFunc::create([this] {
                                               // The page is requested first, as this layer may be
                                               // gone once removePopUp returns.
                                               openRateUsAfterDelay();
                                               removePopUp();
                                           })));
    if (step.closeAfter == 0)
        removePopUp();
    else if (step.closeAfter > 0)
        runAction(engine::Sequence::create(engine::DelayTime::create(step.closeAfter),
                                           engine::CallFunc::create([this] { removePopUp(); })));
}

void ReviewPopUp::callbackToCppWithActionAndResponse(int actionCode, std::string /*response*/) {
    // A code that does not count gives a default Step, so carryOut needs no test before it.
    carryOut(m_choice.receiveCode(actionCode));
}

void ReviewPopUp::openRateUsAfterDelay() { NativeCalls::openRateUsLink(); }

void ReviewPopUp::removePopUp() {
    engine::Node* parent = getParent();
    // No parent means the prompt is not on a screen, so a repeated close ends here without a
    // second sound.
    if (parent == nullptr)
        return;
    // Ends the choice, so a code or touch arriving after this gets an empty Step.
    m_choice.close();
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // With the achievements popup still over the result screen, the back key stays that popup's.
    const bool achievementsOpen = parent->getChildByTag(LayerTag::kNewAchievementUnlock) != nullptr;
    HelpScreens::closeOverParent(this, !achievementsOpen);
}

bool ReviewPopUp::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void ReviewPopUp::onTouchUp(engine::Touch* touch, engine::Event* /*event*/) {
    // Spares the connection check once a row has been taken; touchRow would turn the touch down
    // anyway.
    if (m_panel == nullptr || touch == nullptr || m_choice.state() != ReviewChoice::State::kOpen)
        return;
    // Rows are direct children of the panel, so their bounding boxes are in the panel's own space.
    const engine::Vec2 point = m_panel->convertTouchToNodeSpace(touch);
    for (engine::LayerColor* row : m_rows) {
        if (row->getBoundingBox().containsPoint(point)) {
            carryOut(m_choice.touchRow(row->getTag(), NativeCalls::isInternetConnectionOn()));
            // Leaves at once: row 5 closes the prompt inside carryOut, and m_rows may be gone by
            // then.
            return;
        }
    }
}

void ReviewPopUp::onKeyUp(engine::KeyCode /*keyCode*/, engine::Event* /*event*/) {}
