/*
 * Creates a cell pile with its slot picture and lays the card it holds, if any, on the pile's own
 * spot.
 */
#include "table/Kestrow.h"

#include <new>

#include "table/CardPictures.h"
#include "table/PileLook.h"

Kestrow* Kestrow::create(Card* card, const engine::Size& size, const engine::Vec2& position, int pileId) {
    Kestrow* pile = new (std::nothrow) Kestrow();
    if (pile && pile->initKestrow(card, size, position, pileId)) {
        pile->autorelease();
        return pile;
    }
    // A pile whose setup failed was never autoreleased, so it is deleted here; deleting null does
    // nothing.
    delete pile;
    return nullptr;
}

bool Kestrow::initKestrow(Card* held, const engine::Size& size, const engine::Vec2& position, int id) {
    if (!setUpPileLayer(this, size, position))
        return false;
    pileId = id;
    card = held;
    shadowCard = held;
    initializeComponent();
    return true;
}

void Kestrow::initializeComponent() { addSlotPicture(this, tableauSlotPicture()); }

void Kestrow::placeCardOnKestrow() {
    if (!card)
        return;
    card->isOnTableau = false;
    // The card gets the pile's parent and position, so the pile must be placed in its parent
    // first.
    layCardOnPile(card.get(), getParent(), getPosition(), pileId, 0);
}
