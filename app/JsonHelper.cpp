#include "app/JsonHelper.h"

#include <cstdint>
#include <jansson.h>
#include <memory>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct JsonRelease {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

// jansson writes the hex digits of \u escapes in upper case; the game's texts use
// lower case ("\u00e9"). Both read the same, so this changes only the spelling.
void lowerCaseEscapes(std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (text[i + 1] == 'u') {
            for (size_t k = i + 2; k < i + 6 && k < text.size(); ++k)
                if (text[k] >= 'A' && text[k] <= 'F')
                    text[k] = static_cast<char>(text[k] - 'A' + 'a');
        }
        ++i;  // skip the escaped character, so "\\u" stays as written
    }
}

}  // namespace

Value JsonHelper::convertStringToValue(const char* text) {
    if (!text)
        return Value();
    json_error_t error;
    // The top level must be an object or an array (no JSON_DECODE_ANY). An escaped
    // NUL is valid JSON and the value tree's texts can hold it, so it is allowed.
    JsonPtr parsed(json_loads(text, JSON_ALLOW_NUL, &error));
    return getValueFromJson(parsed.get());
}

std::string JsonHelper::convertValueToString(const Value& value) {
    JsonPtr json(getJsonFromValue(value));
    if (!json)
        return std::string();
    // jansson writes only objects and arrays at the top level; anything else gives "".
    std::unique_ptr<char, decltype(&free)> dumped(json_dumps(json.get(), JSON_COMPACT | JSON_ENSURE_ASCII), &free);
    if (!dumped)
        return std::string();
    std::string written(dumped.get());
    lowerCaseEscapes(written);
    return written;
}

Value JsonHelper::getValueFromJson(const json_t* json) {
    if (!json)
        return Value();
    switch (json_typeof(json)) {
    case JSON_OBJECT: {
        ValueMap map;
        json_t* object = const_cast<json_t*>(json);
        for (void* it = json_object_iter(object); it; it = json_object_iter_next(object, it))
            map[std::string(json_object_iter_key(it), json_object_iter_key_len(it))] =
                getValueFromJson(json_object_iter_value(it));
        return Value(std::move(map));
    }
    case JSON_ARRAY: {
        ValueVector list;
        list.reserve(json_array_size(json));
        size_t index;
        json_t* element;
        json_array_foreach(json, index, element) list.push_back(getValueFromJson(element));
        return Value(std::move(list));
    }
    case JSON_TRUE:
        return Value(true);
    case JSON_FALSE:
        return Value(false);
    case JSON_INTEGER:
        // The value tree's integer is 32 bits: keep the low 32 bits, as the server expects.
        return Value(static_cast<int>(static_cast<uint32_t>(json_integer_value(json))));
    case JSON_REAL:
        return Value(json_real_value(json));
    case JSON_STRING:
        return Value(std::string(json_string_value(json), json_string_length(json)));
    default:
        return Value();
    }
}

json_t* JsonHelper::getJsonFromValue(const Value& value) {
    switch (value.getType()) {
    case Value::Type::MAP: {
        json_t* object = json_object();
        for (const auto& [key, member] : value.asValueMap()) {
            json_t* converted = getJsonFromValue(member);
            // setn_new takes the member's reference even when it refuses a key that
            // is not valid UTF-8, so a refused entry leaks nothing.
            if (converted)
                json_object_setn_new(object, key.data(), key.size(), converted);
        }
        return object;
    }
    case Value::Type::VECTOR: {
        json_t* array = json_array();
        for (const Value& element : value.asValueVector()) {
            if (json_t* converted = getJsonFromValue(element))
                json_array_append_new(array, converted);
        }
        return array;
    }
    case Value::Type::BOOLEAN:
        return json_boolean(value.asBool());
    case Value::Type::INTEGER:
        return json_integer(value.asInt());
    case Value::Type::DOUBLE:
        return json_real(value.asDouble());
    case Value::Type::STRING: {
        const std::string text = value.asString();
        return json_stringn(text.data(), text.size());  // nullptr for text that is not UTF-8
    }
    default:
        // The null value, bytes, unsigned numbers, floats and int-keyed maps have no JSON form.
        return nullptr;
    }
}
