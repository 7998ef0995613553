/*
 * Builds a foundation pile in two steps: create sets up the layer, its cards and its slot picture,
 * then placeCardOnFoundation lays the cards out once the pile has a parent.
 */
#include "table/Foundation.h"

#include <new>

#include "table/CardPictures.h"
#include "table/PileLook.h"

Foundation* Foundation::create(const engine::RefVector<Card>& cards, const engine::Size& size,
                               const engine::Vec2& position, int pileId, int cardType) {
    Foundation* pile = new (std::nothrow) Foundation();
    if (pile && pile->initFoundation(cards, size, position, pileId, cardType)) {
        pile->autorelease();
        return pile;
    }
    // Reached when allocation or set-up fails; deleting a null pointer does nothing.
    delete pile;
    return nullptr;
}

bool Foundation::initFoundation(const engine::RefVector<Card>& list, const engine::Size& size,
                                const engine::Vec2& position, int id, int suit) {
    if (!setUpPileLayer(this, size, position))
        return false;
    pileId = id;
    cards = list;
    shadowCards = list;
    // The suit must be stored before initializeComponent, which picks the slot picture by it.
    cardType = suit;
    initializeComponent();
    return true;
}

void Foundation::initializeComponent() {
    // The slot shows the suit the foundation takes, so it is added once cardType is known.
    addSlotPicture(this, foundationSlotPicture(cardType));
}

// Call it after adding the pile to the table: the cards are laid on getParent(), and index 0, the
// lowest card, gets z order 0.
void Foundation::placeCardOnFoundation() {
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->isOnFoundation = true;
        layCardOnPile(cards[i], getParent(), getPosition(), pileId, static_cast<int>(i));
    }
}
