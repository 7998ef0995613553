/*
 * Checks both directions of JsonHelper: JSON text into the engine's Value tree and back. Small
 * cases fix the rules for number width, dropped values, escapes and text that gives no value; the
 * last test runs a directory of sample files through the parser. Failure is reported by the result
 * itself, a null Value when reading and an empty string when writing.
 */
#include "app/JsonHelper.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

namespace {

TEST(JsonHelper, ReadsObjectsArraysAndScalarsIntoTheValueTree) {
    const Value value = JsonHelper::convertStringToValue(R"({"a": 1, "b": [true, 2.5, "x"], "n": null})");
    ASSERT_EQ(value.getType(), Value::Type::MAP);
    const ValueMap& map = value.asValueMap();
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("a"), Value(1));
    EXPECT_EQ(map.at("b"), Value(ValueVector{Value(true), Value(2.5), Value("x")}));
    // A JSON null keeps its key, with a null Value, which is why the map has three members.
    EXPECT_TRUE(map.at("n").isNull());
}

TEST(JsonHelper, WritesCompactTextThatReadsBackTheSame) {
    const Value value(ValueMap{{"a", Value(1)}, {"b", Value(ValueVector{Value(true), Value(2.5), Value("x")})}});
    const std::string text = JsonHelper::convertValueToString(value);
    // Member order is jansson's own, so accept either.
    EXPECT_TRUE(text == R"({"a":1,"b":[true,2.5,"x"]})" || text == R"({"b":[true,2.5,"x"],"a":1})") << text;
    EXPECT_EQ(JsonHelper::convertStringToValue(text), value);
}

TEST(JsonHelper, IntegersKeepTheirLowThirtyTwoBits) {
    const struct {
        const char* json;
        // The value left after cutting to 32 bits and reading them as signed: 2^31 becomes
        // INT_MIN, and 123456789012 leaves 3197704724, which is -1097262572.
        int expected;
    } cases[] = {
        {"[4294967297]", 1},  // 2^32 + 1
        {"[-1]", -1},        {"[2147483648]", INT_MIN},
        {"[0]", 0},          {"[123456789012]", static_cast<int>(123456789012LL & 0xffffffffLL)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Value value = JsonHelper::convertStringToValue(c.json);
        // The numbers sit in an array because a bare number reads as the null value. The size is
        // asserted first, since an index into an empty vector would be undefined.
        ASSERT_EQ(value.asValueVector().size(), 1u);
        EXPECT_EQ(value.asValueVector()[0].getType(), Value::Type::INTEGER);
        EXPECT_EQ(value.asValueVector()[0].asInt(), c.expected);
    }
}

TEST(JsonHelper, TextThatIsNotAnObjectOrArrayGivesTheNullValue) {
    // Blank text, bare scalars, broken containers and two documents in a row all end the same way.
    const char* texts[] = {"", "   ", "42", "\"text\"", "true", "null", "{", "[1,]", "{\"a\":}", "[1] [2]", "garbage"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(JsonHelper::convertStringToValue(text).isNull());
    }
    // The cast makes the argument a C string pointer, so this is the null pointer case and not an
    // empty text.
    EXPECT_TRUE(JsonHelper::convertStringToValue(static_cast<const char*>(nullptr)).isNull());
}

TEST(JsonHelper, ValuesWithoutJsonFormAreDroppedWithTheirKey) {
    // A float is dropped although a double is written. The bad text is not valid UTF-8, nor is the
    // bad key, where the lead byte c3 is followed by a plain letter.
    const Value value(ValueMap{
        {"keep", Value("yes")},
        {"float", Value(1.5f)},
        {"none", Value()},
        {"byte", Value(static_cast<unsigned char>(3))},
        {"unsigned", Value(7u)},
        {"intKeys", Value(ValueMapIntKey{{1, Value(1)}})},
        {"badText", Value(std::string("\xff\xfe"))},
        {std::string("bad\xc3key"), Value(1)},
    });
    EXPECT_EQ(JsonHelper::convertValueToString(value), R"({"keep":"yes"})");

    // Dropped elements leave no null in their place, so the later ones move up: four elements
    // become two.
    const Value list(ValueVector{Value(1), Value(), Value(2.5f), Value(false)});
    EXPECT_EQ(JsonHelper::convertValueToString(list), "[1,false]");
}

// For U+1F0A1, taking off 0x10000 leaves 0xF0A1; its upper bits 0x3C give d83c and its lower ten
// bits 0x0A1 give dca1.
TEST(JsonHelper, NonAsciiIsWrittenAsEscapes) {
    EXPECT_EQ(JsonHelper::convertValueToString(Value(ValueVector{Value("\xc3\xa9")})), R"(["\u00e9"])");
    // Beyond the basic plane a character becomes a surrogate pair.
    EXPECT_EQ(JsonHelper::convertValueToString(Value(ValueVector{Value("\xf0\x9f\x82\xa1")})), R"(["\ud83c\udca1"])");
    EXPECT_EQ(JsonHelper::convertStringToValue(R"(["\u00e9"])").asValueVector()[0].asString(), "\xc3\xa9");
    // A backslash that belongs to the text is not an escape and keeps its letters.
    EXPECT_EQ(JsonHelper::convertValueToString(Value(ValueVector{Value("\\u00AB")})), R"(["\\u00AB"])");
}

TEST(JsonHelper, EscapedNulSurvivesBothWays) {
    const Value value = JsonHelper::convertStringToValue(R"({"k":"a\u0000b"})");
    const std::string text = value.asValueMap().at("k").asString();
    // The length is given because a string built from the bare literal would end at the NUL.
    EXPECT_EQ(text, std::string("a\0b", 3));
    EXPECT_EQ(JsonHelper::convertValueToString(value), R"({"k":"a\u0000b"})");
}

// Seventeen significant digits are enough to read any double back exactly, so 0.1 shows its stored
// value, while 2.5 needs no more digits.
TEST(JsonHelper, WritesRealsWithSeventeenDigitsAndSlashesAsThey) {
    const struct {
        Value value;
        const char* json;
    } cases[] = {
        {Value(ValueVector{Value(0.1)}), "[0.10000000000000001]"},
        {Value(ValueVector{Value(2.5)}), "[2.5]"},
        {Value(ValueVector{Value(-3)}), "[-3]"},
        {Value(ValueVector{Value("http://h/a/b")}), R"(["http://h/a/b"])"},
        {Value(ValueVector{Value("tab\there \"q\" \\")}), R"(["tab\there \"q\" \\"])"},
        {Value(ValueVector{Value(ValueVector{}), Value(ValueMap{})}), "[[],{}]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonHelper::convertValueToString(c.value), c.json);
}

TEST(JsonHelper, OnlyMapsAndVectorsHaveText) {
    const Value scalars[] = {Value(), Value(1), Value("x"), Value(true), Value(2.5)};
    for (const Value& scalar : scalars)
        EXPECT_EQ(JsonHelper::convertValueToString(scalar), "");
    // Empty containers still have text, so an empty string stands apart as the sign of no JSON
    // form.
    EXPECT_EQ(JsonHelper::convertValueToString(Value(ValueMap{})), "{}");
    EXPECT_EQ(JsonHelper::convertValueToString(Value(ValueVector{})), "[]");
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode hands the parser the bytes unchanged. A file that cannot be opened reads as
    // empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool startsAsContainer(const std::string& text) {
    // Skips the four whitespace characters that JSON allows. Blank text finds none other and
    // counts as no container.
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && (text[first] == '[' || text[first] == '{');
}

TEST(JsonHelper, ConformanceSuite) {
    const std::filesystem::path dir = std::filesystem::path(KESTROW_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
    // Without the data the test is skipped rather than failed.
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no conformance data at " << dir;
    int accepted = 0;
    int rejected = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string text = readFile(entry.path());
        SCOPED_TRACE(name);
        const Value value = JsonHelper::convertStringToValue(text);
        // The prefix decides the check: y_ files must be read and n_ files refused. Files with
        // another prefix are still parsed, but their result is not checked.
        if (name.rfind("y_", 0) == 0) {
            // A scalar at the top level is valid JSON but, by design, reads as nothing;
            // jansson keeps object keys as C strings, so a key with a NUL is refused.
            const bool readsAsNothing = !startsAsContainer(text) || name == "y_object_escaped_null_in_key.json";
            if (!readsAsNothing) {
                EXPECT_FALSE(value.isNull());
                ++accepted;
            } else {
                EXPECT_TRUE(value.isNull());
            }
        } else if (name.rfind("n_", 0) == 0) {
            EXPECT_TRUE(value.isNull());
            ++rejected;
        }
    }
    // Guards against a directory without matching files, where the loop would pass without
    // checking anything.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace
