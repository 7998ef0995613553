#include "help/ReviewPopUp.h"

#include "app/ActionCode.h"
#include "app/LayerTag.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "table/GameHandler.h"

ReviewPopUp* ReviewPopUp::create() { return engine::createWithInit<ReviewPopUp>(); }

bool ReviewPopUp::init() {
    return initPopUp(LayerTag::kReview, "review_title",
                     {{"rate_us", [this](engine::Ref*) { openRateUsAfterDelay(); }}});
}

void ReviewPopUp::callbackToCppWithActionAndResponse(int actionCode, std::string) {
    if (actionCode != ActionCode::kReviewStepDone)
        return;
    GameHandler::getInstance()->showMsgOnScreen(this, "toast_review_msg", false, engine::Vec2(0, 0));
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                       engine::CallFunc::create([this] { openRateUsAfterDelay(); })));
}

void ReviewPopUp::openRateUsAfterDelay() {
    if (m_closed)
        return;
    NativeCalls::openRateUsLink();
    closePopUp();
}
