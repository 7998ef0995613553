#include "endgame/SpiralCards.h"

#include "engine/Director.h"

SpiralCards* SpiralCards::create(const engine::RefVector<engine::Sprite>& cards) {
    return engine::createWithInit<SpiralCards>(cards);
}

bool SpiralCards::init(const engine::RefVector<engine::Sprite>& cards) {
    if (!engine::Layer::init())
        return false;
    const engine::Director* director = engine::Director::getInstance();
    setContentSize(director->getVisibleSize());
    setPosition(director->getVisibleOrigin());
    m_cards = cards;
    return true;
}

void SpiralCards::startAnimation() { m_started = true; }
