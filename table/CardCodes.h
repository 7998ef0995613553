#pragma once

// The numbers the whole table shares for suits, colours and pile kinds. They are
// plain ints on purpose: cards, move records and the saved texts keep them in int
// fields, and the scene classes (Card, Tableau, Kestrow, Foundation, GameHandler,
// GamePlayScene) compare them directly.

/// A card's suit.
namespace SuitType {
enum : int { SPADE = 401, CLUB = 402, DIAMOND = 403, HEART = 404 };
}

/// A card's colour; the move rules only ever ask "same or other colour".
namespace CardColor {
enum : int { RED = 600, BLACK = 601 };
}

/// The kind of pile a card lies on, or a move goes from or to.
namespace ParentType {
enum : int { TABLEAU = 700, KESTROW = 701, FOUNDATION = 702 };
}

/// How many piles of each kind the table has.
namespace TableSize {
enum : int { TABLEAUS = 8, KESTROWS = 4, FOUNDATIONS = 4, CARDS = 52, RANKS = 13 };
}
