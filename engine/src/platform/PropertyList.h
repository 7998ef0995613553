#pragma once
// XML property lists: the text form the file utilities read and write.

#include <string>

#include "engine/Value.h"

namespace engine::plist {

/// Parses an XML property list; false (root untouched) when the text is not one.
/// Dictionaries become maps, arrays vectors, strings, dates and data texts,
/// integers int (unsigned or double when too large), reals double, true/false bools.
bool parse(const std::string& xml, Value& root);

/// The XML property list of a value. Maps are written with their keys sorted;
/// null values inside containers are left out, as the format has no null.
std::string write(const Value& root);

}  // namespace engine::plist
