#include "table/TableLayout.h"

#include <algorithm>

TableRect TableRect::centredOn(TablePoint centre, float width, float height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

bool TableRect::intersects(const TableRect& other) const {
    return !(x + width < other.x || other.x + other.width < x || y + height < other.y || other.y + other.height < y);
}

namespace {
// Piles after the first follow at a fixed step, added one by one as the board is drawn.
TablePoint stepFrom(TablePoint first, float dx, float dy, int pileId) {
    for (int i = 1; i < pileId; ++i) {
        first.x += dx;
        first.y += dy;
    }
    return first;
}
}  // namespace

TablePoint TableLayout::tableauCentre(const TableMeasures& m, int pileId) {
    const float cw = m.cardWidth;
    const float ch = m.cardHeight;
    TablePoint first;
    float gap;
    if (m.portrait) {
        gap = (m.tableWidth - 8 * cw) / 9;
        first = {gap + cw / 2, m.barY - 3 * m.barHeight - ch / 2};
    } else {
        // The columns keep to the middle 65% of the table; cells and foundations flank them.
        gap = (0.65f * m.tableWidth - 8 * cw) / 9;
        first = {gap + cw / 2 + 0.35f * m.tableWidth / 2, m.barY - 0.7f * m.barHeight - ch / 2};
    }
    return stepFrom(first, cw + gap, 0, pileId);
}

TablePoint TableLayout::kestrowCentre(const TableMeasures& m, int pileId) {
    const float cw = m.slotWidth;
    const float ch = m.slotHeight;
    if (m.portrait) {
        const float gap = (0.5f * m.tableWidth - 4 * cw) / 5;
        return stepFrom({gap + cw / 2, m.barY - m.barHeight - ch / 2}, cw + gap, 0, pileId);
    }
    const float gap = (0.6f * m.tableHeight - 4 * ch) / 5;
    // The replay screen has a bar of its own in that corner, so its cells start a card lower.
    const float top = m.visibleY + m.visibleHeight - (m.replayScreen ? 2 * ch : ch);
    return stepFrom({m.visibleX + m.visibleWidth - 1.1f * cw, top}, 0, -(ch + gap), pileId);
}

TablePoint TableLayout::foundationCentre(const TableMeasures& m, int pileId) {
    const float cw = m.slotWidth;
    const float ch = m.slotHeight;
    if (m.portrait) {
        const float gap = (0.5f * m.tableWidth - 4 * cw) / 5;
        return stepFrom({0.5f * m.tableWidth + gap + cw / 2, m.barY - m.barHeight - ch / 2}, cw + gap, 0, pileId);
    }
    const float gap = (0.6f * m.tableHeight - 4 * ch) / 5;
    // Two cards under the screen's top, clear of the back button above, unless a frame lower
    // than 4:3 (16:9 shows 576 of the 768) would cut the lowest foundation: the column then
    // rises until that one shows whole, a tenth of a card off the screen's lower edge, but
    // never by more than half a card, which keeps the first clear of the back button.
    const float highest = m.visibleY + m.visibleHeight - 1.5f * ch;
    float top = m.visibleY + m.visibleHeight - 2 * ch;
    const float lowestEdge = top - 3 * (ch + gap) - ch / 2;
    top = std::min(highest, top + std::max(0.0f, m.visibleY + 0.1f * ch - lowestEdge));
    return stepFrom({1.1f * cw, top}, 0, -(ch + gap), pileId);
}

std::vector<TablePoint> TableLayout::columnCardPositions(TablePoint column, int count, float cardHeight,
                                                         float marginMultiplier) {
    std::vector<TablePoint> positions;
    float y = column.y;
    for (int i = 0; i < count; ++i) {
        positions.push_back({column.x, y});
        y -= cardHeight * marginMultiplier;
    }
    return positions;
}

TablePoint TableLayout::nextCardPosition(TablePoint column, int count, float cardHeight, float marginMultiplier) {
    if (count <= 0)
        return column;
    const TablePoint top = columnCardPositions(column, count, cardHeight, marginMultiplier).back();
    return {column.x, top.y - cardHeight * marginMultiplier};
}
