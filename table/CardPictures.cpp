/*
 * Builds picture names from suit, rank, style and pile codes with plain switches and no shared
 * state, so the same codes give the same name each time.
 */
#include "table/CardPictures.h"

#include <cstdio>

#include "table/CardCodes.h"

std::string cardPictureName(int suitType, int rank, int cardStyle) {
    const char* format = nullptr;
    switch (suitType) {
    case SuitType::SPADE:
        format = "Spade/spade_%d_%d.png";
        break;
    case SuitType::CLUB:
        format = "Club/club_%d_%d.png";
        break;
    case SuitType::DIAMOND:
        format = "Diamond/diamond_%d_%d.png";
        break;
    case SuitType::HEART:
        format = "Heart/heart_%d_%d.png";
        break;
    default:
        return "";
    }
    char name[64];
    // Rank goes in before style: the king of hearts in style 2 becomes "Heart/heart_13_2.png".
    // snprintf is bounded by the buffer and ends the text with a zero.
    std::snprintf(name, sizeof name, format, rank, cardStyle);
    return name;
}

std::string tableauSlotPicture() { return "tableau_bg.png"; }

std::string foundationSlotPicture(int suitType) {
    switch (suitType) {
    case SuitType::SPADE:
        return "foundation_bg_spade.png";
    case SuitType::CLUB:
        return "foundation_bg_club.png";
    case SuitType::DIAMOND:
        return "foundation_bg_diamond.png";
    default:
        return "foundation_bg_heart.png";
    }
}

// Picture and colour are chosen together, so id 2 gives diamond.png with RED, the code
// showCardPlacedBurst turns into the emitter's start colour.
CardPlacedBurst cardPlacedBurst(int foundationPileId) {
    switch (foundationPileId) {
    case 2:
        return {"diamond.png", CardColor::RED};
    case 3:
        return {"heart.png", CardColor::RED};
    case 4:
        return {"spade.png", CardColor::BLACK};
    default:
        return {"club.png", CardColor::BLACK};
    }
}
