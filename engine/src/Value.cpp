/*
 * Holds a scalar, a text or one of three heap-allocated containers in a variant. Copying
 * duplicates the container, so each value owns its own. The readers convert between scalar kinds
 * and fall back to zero, false or empty, while the mutable accessors change the value's kind when
 * it differs. asInteger64() feeds asInt() and asUnsignedInt(), and asInt() feeds asByte(). The
 * switches need getType() to match the stored alternative, because std::get throws on a mismatch.
 */
#include "engine/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

namespace {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// A null pointer, which a moved-from unique_ptr leaves behind, gives a new empty container, so the
// copy holds a pointer that can be dereferenced.
template <class T>
std::unique_ptr<T> cloneContainer(const std::unique_ptr<T>& source) {
    return source ? std::make_unique<T>(*source) : std::make_unique<T>();
}

// A real truncated toward zero; NaN gives 0 and magnitudes past the range clamp,
// because a plain cast of those is undefined behaviour.
long long truncateReal(double v) {
    if (std::isnan(v))
        return 0;
    // The bounds sit a little inside the 64-bit range, which ends near 9.223e18, to keep the cast
    // below defined; 9.21e18 already gives LLONG_MAX.
    if (v >= 9.2e18)
        return LLONG_MAX;
    if (v <= -9.2e18)
        return LLONG_MIN;
    return static_cast<long long>(v);
}

// The leading decimal number of a text: an optional sign, then digits. No digits
// gives 0; a number too long for 64 bits saturates rather than wrapping.
long long leadingInteger(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude is gathered unsigned because the negative side reaches one further than the
    // positive, to 9223372036854775808.
    unsigned long long magnitude = 0;
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so magnitude * 10 + digit can't pass limit. For a positive
        // text at 922337203685477580, a next digit 7 still fits, but 8 lowers the bound to
        // 922337203685477579 and saturates.
        if (saturated || magnitude > (limit - digit) / 10) {
            saturated = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (saturated)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (negative)
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN
                                                                           : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// The leading number of a text, read the same way in every locale.
double leadingReal(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;  // from_chars takes no plus sign
    double result = 0.0;
    const auto [end, error] = std::from_chars(first, last, result);
    // No number at the front and one beyond the range of double, such as 1e999, both give 0.
    // Trailing text is ignored, so 12.5px gives 12.5.
    if (error != std::errc() || end == first)
        return 0.0;
    return result;
}

// Works on the value's own type: a float 0.1 prints as 0.1, where widening to double first would
// print 0.10000000149011612. Round numbers may take the exponent form, as 100000.0 gives 1e+05.
template <class T>
std::string shortestText(T v) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The container a value holds, or a shared empty one for any other kind.
template <class T, class Storage>
const T& heldContainer(const Storage& data) {
    // The empty object lives to the program's end, so the reference returned stays valid even when
    // nothing is held.
    static const T empty;
    const auto* held = std::get_if<std::unique_ptr<T>>(&data);
    return held && *held ? **held : empty;
}

// The container a value holds, made first when the value holds another kind.
template <class T, class Storage>
T& ownedContainer(Storage& data) {
    auto* held = std::get_if<std::unique_ptr<T>>(&data);
    if (!held || !*held) {
        // The old content is dropped here: an integer 5 becomes an empty container. The pointer
        // must be fetched again because the assignment replaced the alternative.
        data = std::make_unique<T>();
        held = std::get_if<std::unique_ptr<T>>(&data);
    }
    return **held;
}

}  // namespace

const Value Value::Null;

// A null pointer becomes an empty text, since building a std::string from null is undefined.
Value::Value(const char* v) : _data(std::string(v ? v : "")) {}

Value::Value(ValueVector v) : _data(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(ValueMap v) : _data(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(ValueMapIntKey v) : _data(std::make_unique<ValueMapIntKey>(std::move(v))) {}

// A unique_ptr can't be copied, so containers are cloned and the generic lambda copies the rest.
// Each lambda names Storage as its result because std::visit needs one return type from all of
// them.
Value::Value(const Value& other)
    : _data(std::visit(Overloaded{[](const std::unique_ptr<ValueVector>& p) -> Storage { return cloneContainer(p); },
                                  [](const std::unique_ptr<ValueMap>& p) -> Storage { return cloneContainer(p); },
                                  [](const std::unique_ptr<ValueMapIntKey>& p) -> Storage { return cloneContainer(p); },
                                  [](const auto& scalar) -> Storage { return scalar; }},
                       other._data)) {}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before the old data goes. That keeps this value intact if copying
        // throws, and lets other sit inside this value's own container, which the move destroys.
        Value copy(other);
        _data = std::move(copy._data);
    }
    return *this;
}

bool Value::operator==(const Value& other) const {
    // Kinds aren't converted for comparison: integer 1 and double 1.0 differ.
    if (_data.index() != other._data.index())
        return false;
    // Containers are compared by content; comparing the variants would compare the unique_ptr
    // addresses.
    switch (getType()) {
    case Type::VECTOR:
        return asValueVector() == other.asValueVector();
    case Type::MAP:
        return asValueMap() == other.asValueMap();
    case Type::INT_KEY_MAP:
        return asIntKeyMap() == other.asIntKeyMap();
    default:
        return _data == other._data;
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::BOOLEAN:
        return std::get<bool>(_data);
    case Type::BYTE:
        return std::get<unsigned char>(_data) != 0;
    case Type::INTEGER:
        return std::get<int>(_data) != 0;
    case Type::UNSIGNED:
        return std::get<unsigned int>(_data) != 0;
    case Type::FLOAT:
        return std::get<float>(_data) != 0.0f;
    case Type::DOUBLE:
        return std::get<double>(_data) != 0.0;
    case Type::STRING: {
        const std::string& text = std::get<std::string>(_data);
        // The match is exact, so any other text, 0.0 or the empty one included, is true.
        return text != "0" && text != "false";
    }
    default:
        return false;
    }
}

long long Value::asInteger64() const {
    switch (getType()) {
    case Type::BYTE:
        return std::get<unsigned char>(_data);
    case Type::INTEGER:
        return std::get<int>(_data);
    case Type::UNSIGNED:
        return std::get<unsigned int>(_data);
    case Type::FLOAT:
        return truncateReal(std::get<float>(_data));
    case Type::DOUBLE:
        return truncateReal(std::get<double>(_data));
    case Type::BOOLEAN:
        return std::get<bool>(_data) ? 1 : 0;
    case Type::STRING:
        // Text 12.9 gives 12 and 1e3 gives 1, though asDouble() reads the latter as 1000.
        return leadingInteger(std::get<std::string>(_data));
    default:
        return 0;
    }
}

// Clamps rather than wraps: text 3000000000 gives 2147483647.
int Value::asInt() const {
    const long long v = asInteger64();
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

unsigned int Value::asUnsignedInt() const {
    const long long v = asInteger64();
    if (v > static_cast<long long>(UINT_MAX))
        return UINT_MAX;
    if (v < INT_MIN)
        return static_cast<unsigned int>(INT_MIN);
    // Negatives wrap the way a C cast does: -1 becomes the all-ones value.
    return static_cast<unsigned int>(v);
}

// Keeps the low eight bits after the clamp to int, so 300 gives 44 and -1 gives 255.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }

float Value::asFloat() const {
    if (getType() == Type::FLOAT)
        return std::get<float>(_data);
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::BYTE:
        return std::get<unsigned char>(_data);
    case Type::INTEGER:
        return std::get<int>(_data);
    case Type::UNSIGNED:
        return std::get<unsigned int>(_data);
    case Type::FLOAT:
        return std::get<float>(_data);
    case Type::DOUBLE:
        return std::get<double>(_data);
    case Type::BOOLEAN:
        return std::get<bool>(_data) ? 1.0 : 0.0;
    case Type::STRING:
        return leadingReal(std::get<std::string>(_data));
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::STRING:
        return std::get<std::string>(_data);
    case Type::BYTE:
        return std::to_string(std::get<unsigned char>(_data));
    case Type::INTEGER:
        return std::to_string(std::get<int>(_data));
    case Type::UNSIGNED:
        return std::to_string(std::get<unsigned int>(_data));
    case Type::FLOAT:
        return shortestText(std::get<float>(_data));
    case Type::DOUBLE:
        return shortestText(std::get<double>(_data));
    case Type::BOOLEAN:
        return std::get<bool>(_data) ? "true" : "false";
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const { return heldContainer<ValueVector>(_data); }

const ValueMap& Value::asValueMap() const { return heldContainer<ValueMap>(_data); }

const ValueMapIntKey& Value::asIntKeyMap() const { return heldContainer<ValueMapIntKey>(_data); }

ValueVector& Value::mutableValueVector() { return ownedContainer<ValueVector>(_data); }

ValueMap& Value::mutableValueMap() { return ownedContainer<ValueMap>(_data); }

ValueMapIntKey& Value::mutableIntKeyMap() { return ownedContainer<ValueMapIntKey>(_data); }

}  // namespace engine
