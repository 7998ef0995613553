#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;

/// An ordered list of values.
using ValueVector = std::vector<Value>;
/// A hash map of text keys to values; its iteration order is unspecified.
using ValueMap = std::unordered_map<std::string, Value>;
/// A hash map of integer keys to values.
using ValueMapIntKey = std::unordered_map<int, Value>;

/// A generic value tree node: a scalar, a text, or a container of further values.
/// The conversions are lenient on purpose: server replies and stored files are
/// read with them, and a value of an unexpected kind gives a neutral result
/// (false, 0, "") instead of an error.
class Value {
public:
    enum class Type { NONE, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    /// The shared null value, handed out where a lookup finds nothing.
    static const Value Null;

    Value() = default;
    explicit Value(unsigned char v) : _data(v) {}
    explicit Value(int v) : _data(v) {}
    explicit Value(unsigned int v) : _data(v) {}
    explicit Value(float v) : _data(v) {}
    explicit Value(double v) : _data(v) {}
    explicit Value(bool v) : _data(v) {}
    explicit Value(const char* v);
    explicit Value(std::string v) : _data(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value() = default;

    /// Deep comparison: same kind and equal contents.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    /// The kind of value held.
    Type getType() const { return static_cast<Type>(_data.index()); }
    /// True for the null value.
    bool isNull() const { return getType() == Type::NONE; }

    /// True for true, a non-zero number, and a text other than "0" and "false".
    bool asBool() const;
    /// Integers as they are, reals truncated toward zero, true 1, a text by its
    /// leading decimal number; anything else 0. Out-of-range values clamp.
    int asInt() const;
    /// As asInt, but an unsigned value keeps its full range and negatives wrap.
    unsigned int asUnsignedInt() const;
    /// As asInt, narrowed to a byte.
    unsigned char asByte() const;
    /// Numbers as they are, true 1, a text by its leading number; anything else 0.
    float asFloat() const;
    /// Numbers as they are, true 1, a text by its leading number; anything else 0.
    double asDouble() const;
    /// A text as it is, numbers in decimal, "true"/"false"; null and containers "".
    std::string asString() const;

    /// The list held, or an empty list for any other kind.
    const ValueVector& asValueVector() const;
    /// The map held, or an empty map for any other kind.
    const ValueMap& asValueMap() const;
    /// The integer-keyed map held, or an empty one for any other kind.
    const ValueMapIntKey& asIntKeyMap() const;

    /// The list held, for editing in place; a value of another kind becomes an empty list.
    ValueVector& mutableValueVector();
    /// The map held, for editing in place; a value of another kind becomes an empty map.
    ValueMap& mutableValueMap();
    /// The integer-keyed map held, for editing; a value of another kind becomes an empty one.
    ValueMapIntKey& mutableIntKeyMap();

private:
    // Containers sit behind pointers because a Value cannot hold itself by value;
    // the copy operations make the copies deep.
    using Storage =
        std::variant<std::monostate, unsigned char, int, unsigned int, float, double, bool, std::string,
                     std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>, std::unique_ptr<ValueMapIntKey>>;

    long long asInteger64() const;

    Storage _data;
};

}  // namespace engine
