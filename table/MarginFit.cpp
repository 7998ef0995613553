#include "table/MarginFit.h"

namespace {
constexpr double kStep = 0.04;
constexpr double kLowest = 0.18;
constexpr double kHighest = 0.29;

// The factor is a float but every step and comparison is made in double: with
// these limits the float left after three steps down lies just above 0.18, so
// the factor can still reach 0.14.
float stepped(float factor, double by) { return static_cast<float>(static_cast<double>(factor) + by); }

TablePoint topCard(const MarginFit::Measures& m, const MarginFit::Column& column, float factor) {
    return TableLayout::columnCardPositions(column.position, column.cardCount, m.cardHeight, factor).back();
}

bool someColumnTouchesTheBar(const MarginFit::Measures& m, float factor) {
    for (const MarginFit::Column& column : m.columns) {
        if (column.cardCount <= 0)
            continue;
        const TablePoint top = topCard(m, column, factor);
        if (TableRect::centredOn(top, m.cardWidth, m.cardHeight).intersects(m.bottomBar) || top.y < m.barY)
            return true;
    }
    return false;
}

bool everyColumnHasRoom(const MarginFit::Measures& m, float factor) {
    bool any = false;
    for (const MarginFit::Column& column : m.columns) {
        if (column.cardCount <= 0)
            continue;
        any = true;
        const TablePoint top = topCard(m, column, factor);
        // Room for this column to open up by one more step of the factor.
        const double needed = m.barY + m.barHeight + kStep * m.cardHeight * (column.cardCount - 1);
        if (!(top.y - m.cardHeight / 2 > needed))
            return false;
    }
    return any;
}
}  // namespace

MarginFit::Result MarginFit::fit(float factor, const Measures& measures) {
    Result result{factor, 0, false};
    while (static_cast<double>(result.factor) > kLowest && someColumnTouchesTheBar(measures, result.factor)) {
        result.factor = stepped(result.factor, -kStep);
        ++result.lowered;
    }
    if (static_cast<double>(result.factor) < kHighest && everyColumnHasRoom(measures, result.factor)) {
        result.factor = stepped(result.factor, kStep);
        result.raised = true;
    }
    return result;
}
