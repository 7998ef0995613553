/*
 * Turns a text field into an int that stays in range however long or damaged the text is.
 * flagField reads through leadingInt, so both ignore whatever follows the leading digits.
 */
#include "records/StoredTextFields.h"

#include <cctype>
#include <climits>

namespace storedtext {

int leadingInt(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        // A damaged text may hold any number of digits: stop growing past the int range.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (field[i] - '0');
    }
    if (negative)
        value = -value;
    // A text of -2147483648 comes through whole. Longer digit runs stopped growing at about 21
    // billion at most, still out of range, so they clamp here.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int flagField(const std::string& field) { return leadingInt(field) != 0 ? 1 : 0; }

}  // namespace storedtext
