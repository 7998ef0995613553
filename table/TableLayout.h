#pragma once

#include <vector>

// Where the piles and the cards of a column lie, as plain arithmetic over sizes.
// GameHandler::drawTableau, drawKestrow and drawFoundation place the piles with
// these; Tableau::placeCardOnTableaus and resetPosOfCards, GameHandler's move
// targets and the margin fit lay column cards out with columnCardPositions.

/// A point in the table node's space.
struct TablePoint {
    float x = 0;
    float y = 0;
    bool operator==(const TablePoint& other) const { return x == other.x && y == other.y; }
};

/// A box in the table node's space: its lower-left corner and its size.
struct TableRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    /// The box of the given size centred on a point.
    static TableRect centredOn(TablePoint centre, float width, float height);
    /// Whether two boxes meet; boxes that only touch at an edge count as meeting, as the engine's do.
    bool intersects(const TableRect& other) const;
};

/// The sizes the board layout depends on.
struct TableMeasures {
    float tableWidth = 0;   ///< W: the table node's content width
    float tableHeight = 0;  ///< H: its content height
    float barY = 0;         ///< the top bar's y position (it is anchored at its middle)
    float barHeight = 0;    ///< the top bar's content height
    float visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0;  ///< the engine's visible area
    float cardWidth = 0, cardHeight = 0;  ///< a column card's box at scale 0.68 ("Club/club_1_0.png")
    float slotWidth = 0, slotHeight = 0;  ///< a cell or foundation's box at scale 0.68 ("tableau_bg.png")
    bool portrait = true;                 ///< Common::CURRENT_ORIENTATION is 1; anything else is laid out as landscape
    bool replayScreen = false;            ///< a solution replay screen shows the board
};

class TableLayout {
public:
    /// Scale of a card lying on a pile.
    static constexpr float CARD_SCALE = 0.68f;
    /// Scale of a card being dragged, a little larger so it reads as lifted.
    static constexpr float DRAG_SCALE = 0.75f;
    /// Z order of a card while it flies or is dragged, above every resting card.
    static constexpr int MOVING_Z_ORDER = 50;

    /// The centre of column pileId (1 to 8): one row under the top bar.
    static TablePoint tableauCentre(const TableMeasures& m, int pileId);
    /// The centre of cell pileId (1 to 4): a row in the left half, or a column at the right edge in landscape.
    static TablePoint kestrowCentre(const TableMeasures& m, int pileId);
    /// The centre of foundation pileId (1 to 4): a row in the right half, or a column at the left edge in landscape.
    static TablePoint foundationCentre(const TableMeasures& m, int pileId);

    /// The centres of a column's cards, bottom card first: the bottom card on the
    /// column, each next one lower by the card height times the overlap factor.
    static std::vector<TablePoint> columnCardPositions(TablePoint column, int count, float cardHeight,
                                                       float marginMultiplier);
    /// Where the next card put on a column lies: on the column when it is empty,
    /// else below its top card by the card height times the overlap factor.
    static TablePoint nextCardPosition(TablePoint column, int count, float cardHeight, float marginMultiplier);
};
