/*
 * Turns a game in progress into one line of text and back. Writing joins header, columns, cells
 * and foundations with '|', piles with '#' and cards with ','. Reading splits in the same nesting,
 * checks each level, and builds a board only after every check has passed, so a caller gets a
 * complete stage or none. Layout counts and card lists share one pile order, columns then cells
 * then foundations, and the board is rebuilt from that pair.
 */
#include "table/GamePlayStage.h"

#include <set>

#include "table/CardCodes.h"

namespace {
constexpr int kLastDealNumber = 1000000;

std::string pileText(const BoardModel::Pile& cards) {
    // An empty pile is written as "0", so the piece between two '#' is never blank in a written
    // text.
    if (cards.empty())
        return "0";
    std::string text;
    for (const CardFace& card : cards) {
        if (!text.empty())
            text += ',';
        text += card.text();
    }
    return text;
}

// The inverse of pileText: "0" gives an empty pile, which differs from none, the result when a
// single piece fails to read as a card.
std::optional<BoardModel::Pile> parsePile(const std::string& text) {
    BoardModel::Pile cards;
    if (text == "0")
        return cards;
    for (const std::string& piece : splitKeepingEmpty(text, ',')) {
        const auto card = cardFromText(piece);
        if (!card)
            return std::nullopt;
        cards.push_back(*card);
    }
    return cards;
}

// The prefix must match exactly before the rest is read: with prefix "T:", the field "T:95" gives
// 95, while "M:95" gives none. Since the prefix has matched, the substr start is never past the
// end of the field.
std::optional<int> headerField(const std::string& field, const std::string& prefix) {
    if (field.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return parseSavedNumber(field.substr(prefix.size()));
}

// Position i must hold rank i + 1, so the third card (i = 2) must be a 3 of the given suit. An
// empty pile passes.
bool isBuiltUpFromAce(const BoardModel::Pile& cards, int suitType) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].cardType != suitType || cards[i].cardNumber != static_cast<int>(i) + 1)
            return false;
    return true;
}
}  // namespace

// Returns one piece more than there are separators: "a##b" split at '#' gives "a", "" and "b", and
// an empty text gives one empty piece. The callers' size checks depend on this to notice a missing
// or extra field.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

// The limit of nine digits keeps the value at or below 999,999,999, so the sum below cannot
// overflow a 32-bit int. A sign or a space fails the digit test.
std::optional<int> parseSavedNumber(const std::string& text) {
    // The writer never pads, so a leading zero is damage too.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string GamePlayStage::write() const {
    std::string text = "S:" + std::to_string(score) + ",T:" + std::to_string(seconds) + ",M:" + std::to_string(moves) +
                       ",id:" + std::to_string(dealNumber) + "|";
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        if (id > 1)
            text += '#';
        text += pileText(board.tableau(id));
    }
    text += '|';
    for (int id = 1; id <= TableSize::KESTROWS; ++id) {
        if (id > 1)
            text += '#';
        const auto card = board.kestrow(id);
        text += card ? card->text() : "0";
    }
    text += '|';
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id) {
        if (id > 1)
            text += '#';
        text += pileText(board.foundation(id));
    }
    return text;
}

std::optional<int> GamePlayStage::dealNumberOf(const std::string& text) {
    // Without a '|', find returns npos and the whole text is taken as the header, so a text cut
    // off right after its deal number still names its deal.
    const auto header = splitKeepingEmpty(text.substr(0, text.find('|')), ',');
    if (header.size() != 4)
        return std::nullopt;
    const auto deal = headerField(header[3], "id:");
    if (!deal || *deal < 1 || *deal > kLastDealNumber)
        return std::nullopt;
    return deal;
}

std::optional<GamePlayStage> GamePlayStage::parse(const std::string& text) {
    const auto parts = splitKeepingEmpty(text, '|');
    if (parts.size() != 4)
        return std::nullopt;

    const auto header = splitKeepingEmpty(parts[0], ',');
    if (header.size() != 4)
        return std::nullopt;
    const auto score = headerField(header[0], "S:");
    const auto seconds = headerField(header[1], "T:");
    const auto moves = headerField(header[2], "M:");
    const auto deal = headerField(header[3], "id:");
    if (!score || !seconds || !moves || !deal || *deal < 1 || *deal > kLastDealNumber)
        return std::nullopt;

    const auto columns = splitKeepingEmpty(parts[1], '#');
    const auto cells = splitKeepingEmpty(parts[2], '#');
    const auto foundations = splitKeepingEmpty(parts[3], '#');
    if (columns.size() != TableSize::TABLEAUS || cells.size() != TableSize::KESTROWS ||
        foundations.size() != TableSize::FOUNDATIONS)
        return std::nullopt;

    // The layout gets one count per pile and cards the piles' contents, both in the order
    // savedLayout and cardsInPileOrder use. An empty pile adds a 0 to the layout and no cards,
    // which keeps the later counts matched to their piles.
    std::vector<int> layout;
    std::vector<CardFace> cards;
    auto addPile = [&](const std::optional<BoardModel::Pile>& pile, size_t maxCards) {
        if (!pile || pile->size() > maxCards)
            return false;
        layout.push_back(static_cast<int>(pile->size()));
        cards.insert(cards.end(), pile->begin(), pile->end());
        return true;
    };
    for (const auto& entry : columns)
        if (!addPile(parsePile(entry), TableSize::CARDS))
            return std::nullopt;
    // A cell holds at most one card, so an entry listing two is refused even if both cards are
    // readable.
    for (const auto& entry : cells)
        if (!addPile(parsePile(entry), 1))
            return std::nullopt;
    // The suit comes from the foundation's position, so a correct run from the ace still fails
    // when it stands under another suit's id.
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id) {
        const auto pile = parsePile(foundations[id - 1]);
        if (!pile || !isBuiltUpFromAce(*pile, BoardModel::foundationSuit(id)))
            return std::nullopt;
        addPile(pile, TableSize::RANKS);
    }

    // Both sizes are needed: a card listed twice in place of a missing one gives 52 cards but 51
    // distinct, and a full deck plus a repeat gives 53 cards but 52 distinct.
    std::set<std::pair<int, int>> distinct;
    for (const CardFace& card : cards)
        distinct.insert({card.cardType, card.cardNumber});
    if (cards.size() != TableSize::CARDS || distinct.size() != TableSize::CARDS)
        return std::nullopt;

    GamePlayStage stage;
    stage.score = *score;
    stage.seconds = *seconds;
    stage.moves = *moves;
    stage.dealNumber = *deal;
    stage.board = BoardModel::fromLayout(layout, cards);
    return stage;
}

// Must keep the same pile order as cardsInPileOrder, because the counts are what divide that flat
// list into piles again.
std::vector<int> GamePlayStage::savedLayout() const {
    std::vector<int> layout;
    for (int id = 1; id <= TableSize::TABLEAUS; ++id)
        layout.push_back(board.cardCount({ParentType::TABLEAU, id}));
    for (int id = 1; id <= TableSize::KESTROWS; ++id)
        layout.push_back(board.cardCount({ParentType::KESTROW, id}));
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id)
        layout.push_back(board.cardCount({ParentType::FOUNDATION, id}));
    return layout;
}

std::vector<CardFace> GamePlayStage::cardsInPileOrder() const {
    std::vector<CardFace> cards;
    for (int id = 1; id <= TableSize::TABLEAUS; ++id) {
        const auto& pile = board.tableau(id);
        cards.insert(cards.end(), pile.begin(), pile.end());
    }
    // An empty cell adds nothing here; only its 0 in savedLayout shows that the cell was passed
    // over.
    for (int id = 1; id <= TableSize::KESTROWS; ++id)
        if (const auto card = board.kestrow(id))
            cards.push_back(*card);
    for (int id = 1; id <= TableSize::FOUNDATIONS; ++id) {
        const auto& pile = board.foundation(id);
        cards.insert(cards.end(), pile.begin(), pile.end());
    }
    return cards;
}
