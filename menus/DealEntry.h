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
/// The part of an insertion the entry takes: its leading whole characters that keep the entry
/// within 7 characters in total, so a pasted long number keeps the digits that fit and the
/// player sees what a start would play (a line feed is taken whole: the field closes the
/// keyboard for it instead of inserting it).
std::string fittingPart(const std::string& current, const std::string& inserted);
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
