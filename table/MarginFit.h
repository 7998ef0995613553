#pragma once

#include <vector>

#include "table/TableLayout.h"

// The fit of the column overlap to the screen: the factor shrinks while a column
// reaches into the bottom bar and grows a step when every column has room.
// GameHandler::checkForCardTouchWithBottomLayer runs it after a column move (and
// the play screen when it shows its board), then re-lays the columns with
// changeMarginBetweenCards for the factor it returns.
class MarginFit {
public:
    /// A column as the fit sees it.
    struct Column {
        TablePoint position;  ///< the column's centre, where its bottom card lies
        int cardCount = 0;
    };
    /// The sizes the fit depends on.
    struct Measures {
        std::vector<Column> columns;  ///< columns 1 to 8
        float cardWidth = 0;          ///< a column card's box at scale 0.68
        float cardHeight = 0;
        TableRect bottomBar;  ///< the bottom bar's box
        float barY = 0;       ///< the bottom bar's y position
        float barHeight = 0;  ///< the bottom bar's content height
    };
    struct Result {
        float factor = 0;  ///< the overlap factor to keep
        int lowered = 0;   ///< how many steps it went down
        bool raised = false;
    };

    /// Starting value of the overlap factor, Common::MARGIN_MULTIPLIER.
    static constexpr float INITIAL_FACTOR = 0.3f;
    /// One fit: lower the factor by 0.04 while some column's top card meets the
    /// bottom bar and the factor is above 0.18, then raise it by 0.04 once when
    /// every non-empty column has room and it is below 0.29. From 0.3 it takes
    /// the values 0.30, 0.26, 0.22, 0.18 and 0.14.
    static Result fit(float factor, const Measures& measures);
};
