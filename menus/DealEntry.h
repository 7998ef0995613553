#pragma once

#include <string>

// What the new-deal dialog's number entry accepts and what it starts. Plain
// functions: the dialog calls them with the field's text.
namespace DealEntry {

/// The longest entry, in characters.
inline constexpr int kLongestEntry = 7;
/// The highest deal number.
inline constexpr int kLastDeal = 1000000;

/// The number of characters (not bytes) of a UTF-8 text.
int characterCount(const std::string& text);
/// Whether an insertion keeps the entry within 7 characters in total (a line feed always passes:
/// the field closes the keyboard for it instead of inserting it).
bool acceptsInsertion(const std::string& current, const std::string& inserted);
/// The text without its last character (all bytes of it); empty stays empty.
std::string withoutLastCharacter(const std::string& text);
/// Empty (the offered number is used), or 1 to 7 decimal digits worth 1 to 1,000,000.
bool isValidDealText(const std::string& typed);
/// The deal to start: the offered number when nothing was typed, else the typed value
/// (0 for a text isValidDealText refuses).
int chosenDeal(const std::string& typed, int offered);
/// A random deal number from 1 to 1,000,000, both included.
int drawRandomDeal();

}  // namespace DealEntry
