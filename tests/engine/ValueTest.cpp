/*
 * Pins down how engine::Value converts between kinds, copies, moves and compares. Conversions run
 * from a table whose rows each go through asBool, asInt and asString, so a rule is changed by
 * editing a row. The other tests cover what that table can't show: the reported kind, floating and
 * unsigned reads, container access, independence of copies, and equality. No state is shared but
 * the constant table, so the tests can run in any order.
 */
#include "engine/Value.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

namespace {

// One input with its three expected readings. They are listed separately because none follows from
// another: 0.25 is true yet reads as integer 0, and the text "true" is true yet also reads as 0.
struct ConversionCase {
    const char* what;
    Value value;
    bool truth;
    int integer;
    std::string text;
};

// The lenient reading of server replies and stored files rests on these.
const ConversionCase kConversions[] = {
    {"true", Value(true), true, 1, "true"},
    {"false", Value(false), false, 0, "false"},
    {"positive integer", Value(42), true, 42, "42"},
    {"negative integer", Value(-7), true, -7, "-7"},
    {"zero integer", Value(0), false, 0, "0"},
    {"unsigned", Value(3000000000u), true, INT_MAX, "3000000000"},
    {"byte", Value(static_cast<unsigned char>(200)), true, 200, "200"},
    {"real truncates toward zero", Value(3.9), true, 3, "3.9"},
    {"negative real truncates toward zero", Value(-3.9), true, -3, "-3.9"},
    {"real below one is still true", Value(0.25), true, 0, "0.25"},
    {"real zero", Value(0.0), false, 0, "0"},
    {"float", Value(2.5f), true, 2, "2.5"},
    {"huge real clamps", Value(1e300), true, INT_MAX, "1e+300"},
    {"text number", Value("57"), true, 57, "57"},
    {"text with sign", Value("-12abc"), true, -12, "-12abc"},
    {"text with plus sign", Value("+8"), true, 8, "+8"},
    {"text zero", Value("0"), false, 0, "0"},
    {"text false", Value("false"), false, 0, "false"},
    {"text true", Value("true"), true, 0, "true"},
    {"text without digits", Value("abc"), true, 0, "abc"},
    {"text with leading space has no leading number", Value(" 5"), true, 0, " 5"},
    {"empty text", Value(""), true, 0, ""},
    {"text past the int range clamps", Value("99999999999999999999999"), true, INT_MAX, "99999999999999999999999"},
    {"text below the int range clamps", Value("-99999999999"), true, INT_MIN, "-99999999999"},
    {"text real reads its integer part", Value("12.75"), true, 12, "12.75"},
    {"null", Value(), false, 0, ""},
    {"list", Value(ValueVector{Value(1)}), false, 0, ""},
    {"map", Value(ValueMap{{"a", Value(1)}}), false, 0, ""},
    {"int key map", Value(ValueMapIntKey{{1, Value(1)}}), false, 0, ""},
};

TEST(Value, ConversionsFollowTheLenientRules) {
    for (const ConversionCase& c : kConversions) {
        // The rows share the same three checks, so the trace is what names the failing row in the
        // output.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asBool(), c.truth);
        EXPECT_EQ(c.value.asInt(), c.integer);
        EXPECT_EQ(c.value.asString(), c.text);
    }
}

TEST(Value, ReportsTheKindHeld) {
    // The null row is the only one expected to answer isNull, so an empty vector or map still
    // counts as a value.
    const std::pair<Value, Value::Type> cases[] = {
        {Value(), Value::Type::NONE},
        {Value(static_cast<unsigned char>(1)), Value::Type::BYTE},
        {Value(1), Value::Type::INTEGER},
        {Value(1u), Value::Type::UNSIGNED},
        {Value(1.0f), Value::Type::FLOAT},
        {Value(1.0), Value::Type::DOUBLE},
        {Value(true), Value::Type::BOOLEAN},
        {Value("x"), Value::Type::STRING},
        {Value(std::string("x")), Value::Type::STRING},
        {Value(ValueVector{}), Value::Type::VECTOR},
        {Value(ValueMap{}), Value::Type::MAP},
        {Value(ValueMapIntKey{}), Value::Type::INT_KEY_MAP},
    };
    for (const auto& [value, type] : cases) {
        EXPECT_EQ(value.getType(), type);
        EXPECT_EQ(value.isNull(), type == Value::Type::NONE);
    }
    EXPECT_TRUE(Value::Null.isNull());
}

TEST(Value, RealsAndUnsignedKeepTheirOwnRange) {
    // The longest leading number counts, exponent included: 2.5e3 gives 2500 and the trailing xyz
    // is ignored.
    EXPECT_DOUBLE_EQ(Value("2.5e3xyz").asDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(Value("+0.5").asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Value("none").asDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(true).asDouble(), 1.0);
    EXPECT_FLOAT_EQ(Value(7).asFloat(), 7.0f);
    EXPECT_EQ(Value(3000000000u).asUnsignedInt(), 3000000000u);
    // Going to unsigned wraps instead of clamping: -1 becomes UINT_MAX, while 3000000000u read as
    // an int is held at INT_MAX.
    EXPECT_EQ(Value(-1).asUnsignedInt(), UINT_MAX);
    // Zero divided by zero is NaN, which fails every range comparison and has no defined cast to
    // int, so it needs its own answer of 0.
    EXPECT_EQ(Value(0.0 / 0.0).asInt(), 0);
}

// The change is made two levels down, in a map within a map and in a list within a map. A copy
// that shared its inner containers would pass the first equality check but show the edits in the
// original.
TEST(Value, CopiesAreDeepAndIndependent) {
    ValueMap inner{{"n", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("a")})}});
    Value copy = original;
    EXPECT_EQ(copy, original);

    // Each mutable accessor must return a reference into the copy itself; a temporary would lose
    // the assignment and leave both values equal.
    copy.mutableValueMap()["inner"].mutableValueMap()["n"] = Value(2);
    copy.mutableValueMap()["list"].mutableValueVector().push_back(Value("b"));

    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(Value, ContainerAccessOfOtherKindsIsEmpty) {
    // The value is const, so these reads go through the accessors that can't convert it; a text
    // must answer with an empty container.
    const Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());

    Value moved(ValueVector{Value(1)});
    Value target = std::move(moved);
    EXPECT_EQ(target.asValueVector().size(), 1u);
    // A moved-from container reads as empty instead of crashing.
    EXPECT_TRUE(moved.asValueVector().empty());  // NOLINT(bugprone-use-after-move)

    Value becomes(5);
    // Asking for mutable access to another kind replaces what was held: the 5 is gone and the
    // value is now an int key map, ready for the insertion.
    becomes.mutableIntKeyMap()[3] = Value("three");
    EXPECT_EQ(becomes.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_EQ(becomes.asIntKeyMap().at(3).asString(), "three");
}

TEST(Value, EqualityComparesKindAndContents) {
    EXPECT_EQ(Value(1), Value(1));
    // The kind is compared as well as the number, so 1, 1u and 1.0 are three different values even
    // though asInt reads 1 from each.
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(ValueVector{Value(1), Value("x")}), Value(ValueVector{Value(1), Value("x")}));
    EXPECT_NE(Value(ValueVector{Value(1)}), Value(ValueVector{Value(2)}));
    EXPECT_EQ(Value(), Value::Null);
}

}  // namespace
