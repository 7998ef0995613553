/*
 * Builds a column and lays its cards out, with every place computed from the column's own position
 * and the current overlap factor. The list index of a card decides both its place and its z order,
 * so the list must stay bottom card first.
 */
#include "table/Tableau.h"

#include <new>
#include <vector>

#include "app/Common.h"
#include "table/CardPictures.h"
#include "table/MoveRules.h"
#include "table/PileLook.h"

Tableau* Tableau::create(const engine::RefVector<Card>& cards, const engine::Size& size, const engine::Vec2& position,
                         int pileId) {
    Tableau* pile = new (std::nothrow) Tableau();
    if (pile && pile->initTableau(cards, size, position, pileId)) {
        // The caller gets an autoreleased column and must add it to a parent or retain it to keep
        // it.
        pile->autorelease();
        return pile;
    }
    delete pile;
    return nullptr;
}

bool Tableau::initTableau(const engine::RefVector<Card>& list, const engine::Size& size, const engine::Vec2& position,
                          int id) {
    if (!setUpPileLayer(this, size, position))
        return false;
    pileId = id;
    cards = list;
    shadowCards = list;
    initializeComponent();
    return true;
}

void Tableau::initializeComponent() { addSlotPicture(this, tableauSlotPicture()); }

engine::Vec2 Tableau::cardPosition(int index) const {
    // Column cards share one size, so the bottom card's height spaces them all.
    const float height = cards.empty() ? 0 : restingCardHeight(cards.front());
    // Computes the places up to this index and takes the last: index 2 needs three. The index must
    // not be negative, or the list could be empty and have no last place.
    const auto places =
        TableLayout::columnCardPositions(toTablePoint(getPosition()), index + 1, height, Common::MARGIN_MULTIPLIER);
    return toVec2(places.back());
}

void Tableau::placeCardOnTableaus() {
    // The cards go to the column's parent, so the column must have been added to it before this
    // call.
    for (size_t i = 0; i < cards.size(); ++i)
        layCardOnPile(cards[i], getParent(), cardPosition(static_cast<int>(i)), pileId, static_cast<int>(i));
}

void Tableau::resetPosOfCards() {
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->setPosition(cardPosition(static_cast<int>(i)));
        cards[i]->actualPos = cards[i]->getPosition();
    }
}

int Tableau::getSequenceCardCount() const {
    if (cards.empty())
        return 0;
    std::vector<CardFace> run;
    // Grows the run downwards from the top card. If the third card breaks the rule, the run holds
    // 3 and the answer is 2.
    for (size_t i = cards.size(); i-- > 0;) {
        run.push_back(cards[i]->face());
        if (!MoveRules::isCardsMovable(run))
            return static_cast<int>(run.size()) - 1;
    }
    return static_cast<int>(run.size());
}
