/*
 * Turns the text of a server reply into typed values in two stages. judgeServerReply first has
 * parseServerReply check the limits, parse and convert the text, then looks at "status" and copies
 * out the "response" map. The read functions then take that map and mostly return optionals, so a
 * member that is absent or unusable stays distinct from a real 0 or empty text. Two degrees of
 * strictness exist: readReplyInt also takes texts, reals and truth values, while readReplyCount
 * goes straight to jsonInteger. No state is kept between calls.
 */
#include "server/ReplyReading.h"

#include <climits>
#include <cstdio>
#include <jansson.h>

#include "app/JsonHelper.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The highest deal number; a statistics reply's best game is one of them or 0.
constexpr int kLastDealNumber = 1000000;

// A JSON integer within 32 bits; nothing for any other kind of value (a text, a truth
// value, a real).
std::optional<int> jsonInteger(const Value& value) {
    switch (value.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        return value.asInt();
    case Value::Type::UNSIGNED:
        // An unsigned 3000000000 has no int form and must not come out as a negative number.
        if (value.asUnsignedInt() > static_cast<unsigned int>(INT_MAX))
            return std::nullopt;
        return value.asInt();
    default:
        return std::nullopt;
    }
}

// The leading decimal number of a text (optional sign, then digits), within 32 bits.
std::optional<int> leadingNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A lone sign, a leading space or a letter means no number. What follows the digits is
    // ignored, so "12abc" gives 12.
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // The bound is one above INT_MAX because the sign is not applied yet: "-2147483648" has to
        // get through. Leaving inside the loop also keeps a long run of digits from overflowing
        // `number`.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        number = -number;
    // Stops "2147483648" without a minus, which the bound in the loop lets pass.
    if (number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

// The value tree holds 32-bit integers. A wider one (a social id sent as a
// number, or a damaged figure) is kept as its decimal text: an id stays exact,
// and a figure reads as absent, since its text holds no 32-bit number.
json_t* spelledOutIfWide(json_t* value) {
    // Null means the value can stay as it is; otherwise the caller owns the new string.
    if (!json_is_integer(value))
        return nullptr;
    json_int_t number = json_integer_value(value);
    if (number >= INT_MIN && number <= INT_MAX)
        return nullptr;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%" JSON_INTEGER_FORMAT, number);
    return json_string(digits);
}

// Rewrites the tree in place, going down into nested objects and lists; other scalars are left
// alone.
void spellOutWideIntegers(json_t* json) {
    if (json_is_object(json)) {
        const char* key;
        json_t* member;
        void* tmp;
        // The safe form of the loop fetches the next position before the body runs, so the current
        // member may be replaced.
        json_object_foreach_safe(json, tmp, key, member) {
            if (json_t* text = spelledOutIfWide(member)) {
                // The setter takes over the reference to `text` and releases the old integer, so
                // `member` must not be used after it.
                json_object_set_new(json, key, text);
            } else {
                spellOutWideIntegers(member);
            }
        }
    } else if (json_is_array(json)) {
        for (size_t i = 0; i < json_array_size(json); ++i) {
            json_t* element = json_array_get(json, i);
            if (json_t* text = spelledOutIfWide(element)) {
                json_array_set_new(json, i, text);
            } else {
                spellOutWideIntegers(element);
            }
        }
    }
}

}  // namespace

std::optional<int> readReplyInt(const ValueMap& response, const char* key) {
    auto it = response.find(key);
    if (it == response.end())
        return std::nullopt;
    const Value& value = it->second;
    switch (value.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
        return jsonInteger(value);
    case Value::Type::BOOLEAN:
        return value.asInt();
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: {
        // The open bounds one beyond each end let 2147483647.9 truncate to 2147483647. The test is
        // written negated so that a NaN, for which each comparison is false, is turned away too;
        // casting such values to int would be undefined.
        double real = value.asDouble();
        // Truncation toward zero; a real beyond 32 bits (or not a number) is no count.
        if (!(real > static_cast<double>(INT_MIN) - 1.0 && real < static_cast<double>(INT_MAX) + 1.0)) {
            return std::nullopt;
        }
        return static_cast<int>(real);
    }
    case Value::Type::STRING:
        return leadingNumber(value.asString());
    default:
        return std::nullopt;
    }
}

std::optional<std::string> readReplyText(const ValueMap& response, const char* key, size_t maxBytes) {
    auto it = response.find(key);
    if (it == response.end())
        return std::nullopt;
    const Value& value = it->second;
    switch (value.getType()) {
    case Value::Type::STRING: {
        const std::string& text = value.asString();
        // A text over the limit is dropped whole rather than cut, since a shortened one would be a
        // different value.
        if (text.size() > maxBytes)
            return std::nullopt;
        return text;
    }
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::BOOLEAN:
        return value.asString();
    default:
        return std::nullopt;
    }
}

Value parseServerReply(const std::string& text) {
    if (!isReplyWithinLimits(text))
        return Value();
    json_error_t error;
    // The explicit length lets the text hold NUL bytes, and the flag admits the escape for one
    // inside a string. A bare number or string at the top level fails here, as jansson by default
    // loads only objects and arrays.
    json_t* parsed = json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, &error);
    if (parsed == nullptr)
        return Value();
    // Has to run before the conversion: the value tree holds 32 bits, so the high bits of a wide
    // integer could not be recovered afterwards.
    spellOutWideIntegers(parsed);
    Value value = JsonHelper::getValueFromJson(parsed);
    json_decref(parsed);
    return value;
}

// Members are read independently, so one damaged member leaves the others usable. The texts fall
// under the default limit, kMaxIdentityTextBytes.
UserDetailsReply readUserDetails(const ValueMap& response) {
    UserDetailsReply details;
    details.userId = readReplyInt(response, "userId");
    details.userType = readReplyText(response, "userType");
    details.uniqueId = readReplyInt(response, "uniqueId");
    details.userName = readReplyText(response, "userName");
    details.avatar = readReplyText(response, "avtar");
    return details;
}

std::optional<int> readReplyCount(const ValueMap& response, const char* key, int highest) {
    auto it = response.find(key);
    if (it == response.end())
        return std::nullopt;
    // Going through jsonInteger makes "12" absent here although readReplyInt would give 12. A wide
    // integer is absent as well, because parsing has already made it a text.
    const std::optional<int> count = jsonInteger(it->second);
    if (!count || *count < 0 || *count > highest)
        return std::nullopt;
    return count;
}

GameFiguresReply readGameFigures(const ValueMap& response) {
    GameFiguresReply figures;
    // The cast relies on the enumerators running from 0 to 10 without a gap.
    for (int i = 0; i < kGameFigureCount; ++i) {
        const auto figure = static_cast<GameFigure>(i);
        // The best game is a deal number (0 while there is none); every other figure a count.
        const int highest = figure == GameFigure::BestScoringGame ? kLastDealNumber : INT_MAX;
        figures[i] = readReplyCount(response, gameFigureKey(figure), highest);
    }
    return figures;
}

ConfigReply readConfigProperties(const ValueMap& response) {
    static const char* const kMessageKeys[] = {"review_msg_1", "review_msg_2", "review_msg_3", "review_msg_4",
                                               "review_msg_5"};
    ConfigReply config;
    config.canShowReviewPopUp = readReplyInt(response, "canShowReviewPopUp");
    // The loop is bounded by reviewMessages, so kMessageKeys needs at least as many names as that
    // array has slots.
    for (size_t i = 0; i < config.reviewMessages.size(); ++i) {
        config.reviewMessages[i] = readReplyText(response, kMessageKeys[i], kMaxMessageTextBytes);
    }
    return config;
}

SolutionReply readSolutionReply(const ValueMap& response) {
    SolutionReply reply;
    // Without a readable deal number the solution is skipped, but the win rate below is still
    // worked out.
    reply.gameId = readReplyInt(response, "gameId");
    if (reply.gameId)
        reply.solution = readReplyText(response, "solution", kMaxSolutionTextBytes);
    std::optional<int> won = readReplyInt(response, "won");
    if (won) {
        // winPercentageOf divides by attempts, so 0 must be stopped here. With 3 won of 8 attempts
        // the result is 300 / 8 = 37.
        std::optional<int> attempts = readReplyInt(response, "attempts");
        if (attempts && *attempts > 0)
            reply.winPercentage = winPercentageOf(*won, *attempts);
    }
    return reply;
}

int winPercentageOf(int won, int attempts) {
    // Widened before multiplying: 30,000,000 × 100 would already overflow an int. The result is
    // not held to 100, so 5 won of 4 attempts gives 125.
    long long percentage = static_cast<long long>(won) * 100 / attempts;
    if (percentage > INT_MAX)
        return INT_MAX;
    if (percentage < INT_MIN)
        return INT_MIN;
    return static_cast<int>(percentage);
}

ValueVector readBookmarkList(const ValueMap& response) {
    auto it = response.find("bookmark");
    if (it == response.end())
        return {};
    return it->second.asValueVector();
}

// An unreadable rank gives 0 just as a missing one does.
int readRank(const ValueMap& response) { return readReplyInt(response, "rank").value_or(0); }

bool isReplyWithinLimits(const std::string& text) {
    if (text.size() > kMaxReplyBytes)
        return false;
    // Every value but the first follows an opening bracket, a comma or a colon outside
    // a text; counting those bounds the tree the parse would build.
    size_t values = 1;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // Steps over the escaped character, so that an escaped quote does not end the text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{' || c == ',' || c == ':') {
            // For {"a":[1,2]} the count is 5: the object, the key, the list, 1 and 2. Keys are
            // counted too, and an empty list or object adds one, so the estimate errs on the high
            // side.
            if (++values > kMaxReplyValues)
                return false;
        }
    }
    return true;
}

JudgedReply judgeServerReply(const std::string& text) {
    JudgedReply judged;
    // Two bytes cannot hold a useful reply: an empty object "{}" is rejected here.
    if (text.size() <= 2)
        return judged;
    Value parsed = parseServerReply(text);
    // A failed parse yields a null value and a top-level list another type; both leave with the
    // Rejected verdict that JudgedReply starts with, as does a false "status" below.
    if (parsed.getType() != Value::Type::MAP)
        return judged;
    const ValueMap& reply = parsed.asValueMap();
    auto status = reply.find("status");
    if (status == reply.end()) {
        judged.verdict = ReplyVerdict::NoStatus;
        return judged;
    }
    if (!status->second.asBool())
        return judged;
    judged.verdict = ReplyVerdict::Accepted;
    auto response = reply.find("response");
    if (response != reply.end()) {
        judged.hasResponse = true;
        // Copied, because the tree in `parsed` ends with this function.
        judged.response = response->second.asValueMap();
    }
    return judged;
}
