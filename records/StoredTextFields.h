#pragma once

#include <string>

/// Reading the number fields of the records' stored texts.
namespace storedtext {

/// The decimal integer at the start of the field (white space skipped, an optional
/// sign, then digits), clamped to the int range; 0 when there are no digits.
int leadingInt(const std::string& field);

/// A 0/1 flag field: any non-zero number reads as 1.
int flagField(const std::string& field);

}  // namespace storedtext
