#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "table/BoardModel.h"
#include "table/CardCodes.h"

// Boards for the table tests, written the way the saved board text writes piles:
// "S13,H12" is a column with the king of spades at the bottom and the queen of
// hearts on top; "" is an empty pile.
namespace testboards {

inline constexpr PileRef column(int id) { return {ParentType::TABLEAU, id}; }
inline constexpr PileRef cell(int id) { return {ParentType::KESTROW, id}; }
inline constexpr PileRef home(int id) { return {ParentType::FOUNDATION, id}; }

/// The cards of a pile text; a bad piece fails the calling test.
std::vector<CardFace> cards(const std::string& pileText);
/// A board of up to 8 columns, 4 cells and 4 foundations (missing piles are empty).
BoardModel board(const std::vector<std::string>& columns, const std::vector<std::string>& cells = {},
                 const std::vector<std::string>& foundations = {});
/// "C1,C2,...,Cn": a foundation of a suit built up to rank n.
std::string upTo(char suitLetter, int rank);
/// A column of alternating colours from a king down to rank `lowest`, starting
/// with the given suit letter and cycling the suits so the four such columns hold each card once.
std::string orderedColumn(int column, int lowest = 1);

}  // namespace testboards

// Readable failure messages for the table's value types.
void PrintTo(const CardFace& card, std::ostream* out);
void PrintTo(const PileRef& pile, std::ostream* out);
void PrintTo(const HintRecord& hint, std::ostream* out);
void PrintTo(const MoveRecord& move, std::ostream* out);
void PrintTo(const BoardModel& board, std::ostream* out);
