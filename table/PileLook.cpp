#include "table/PileLook.h"

#include "engine/Sprite.h"
#include "table/Card.h"

bool setUpPileLayer(engine::LayerColor* pile, const engine::Size& size, const engine::Vec2& position) {
    if (!pile->initWithColor(engine::Color4B(255, 0, 0, 0), size.width, size.height))
        return false;
    pile->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pile->setPosition(position);
    return true;
}

void addSlotPicture(engine::LayerColor* pile, const std::string& picture) {
    if (engine::Sprite* slot = engine::Sprite::create(picture)) {
        // The slot is drawn the size of the pile, the size of a resting card, so it
        // lies under a card as a card does; the pictures come at the cards' full size.
        const engine::Size picture = slot->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            slot->setScale(pile->getContentSize().width / picture.width,
                           pile->getContentSize().height / picture.height);
        slot->setPosition(pile->getContentSize().width / 2, pile->getContentSize().height / 2);
        pile->addChild(slot);
    }
}

void layCardOnPile(Card* card, engine::Node* table, const engine::Vec2& position, int pileId, int zOrder) {
    card->pileId = pileId;
    card->setScale(TableLayout::CARD_SCALE);
    card->setPosition(position);
    card->actualPos = position;
    if (table && card->getParent() != table) {
        card->retain();
        card->removeFromParentAndCleanup(false);
        table->addChild(card, zOrder);
        card->release();
    }
    card->setLocalZOrder(zOrder);
}

float restingCardHeight(const Card* card) { return card->getContentSize().height * TableLayout::CARD_SCALE; }
