#pragma once

// Random deals: every deal number from the first to the last can be drawn.

/// The first and the last deal number of the game.
inline constexpr int kFirstDealNumber = 1;
inline constexpr int kLastDealNumber = 1000000;

/// The deal number a draw of 0 to kLastDealNumber - 1 stands for: 0 is the first deal, the last draw the last deal.
int dealNumberFromDraw(int draw);
/// A random deal number from 1 to 1,000,000, both included, from the game's random numbers.
int randomDealNumber();
