#include "table/Card.h"

#include <new>

#include "table/BoardModel.h"

Card* Card::create(int cardType, int cardNumber, int pileId, const std::string& pictureName, int cardColor) {
    Card* card = new (std::nothrow) Card();
    if (card && card->initCard(cardType, cardNumber, pileId, pictureName, cardColor)) {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool Card::initCard(int type, int number, int pile, const std::string& pictureName, int colour) {
    // A face missing from the loaded sheets makes no card: the deal is dealt without it.
    if (!initWithSpriteFrameName(pictureName))
        return false;
    cardType = type;
    cardNumber = number;
    pileId = pile;
    cardColor = colour;
    // Named by its saved-text form ("H12"), so dumps and tests can tell the cards apart.
    setName(face().text());
    initializeComponent();
    return true;
}

void Card::initializeComponent() {
    isOnTableau = true;
    isOnFoundation = false;
    isMoving = false;
}

void Card::resetIsMovingVariable(bool moving) { isMoving = moving; }

int Card::getParentType() const { return parentTypeFromFlags(isOnFoundation, isOnTableau); }
