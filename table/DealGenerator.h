#pragma once

#include <vector>

#include "table/CardFace.h"

// The cards of a numbered deal in the order the board is dealt from them.
// GameHandler::GenerateWinnableGame makes one Card node per face (through
// makeCardObjAndPutInVector) and the solution replay lays out the same deal.

/// The 52 cards of a deal in column order: column 1 from its back card to its
/// top card (7 cards), then columns 2 to 4 (7 each) and 5 to 8 (6 each). Every
/// number gives a deal, and the same number always the same deal.
std::vector<CardFace> generateWinnableGame(int dealNumber);

/// The rank of a generator rank letter (A 1, T 10, J 11, Q 12, K 13, a digit its value), 0 for any other.
int rankOfLetter(char letter);
