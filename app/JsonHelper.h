#pragma once

#include <string>

#include "engine/Value.h"

struct json_t;

/// Converts between JSON text and the engine's generic value tree. Every JSON text
/// the game sends or receives passes through here: server requests and replies,
/// analytics payloads and the social network's answers.
class JsonHelper {
public:
    /// Parses a JSON object or array; anything else (a scalar, bad or empty text) gives the null value.
    static engine::Value convertStringToValue(const char* text);
    static engine::Value convertStringToValue(const std::string& text) { return convertStringToValue(text.c_str()); }

    /// Writes a map or a vector as compact JSON with every non-ASCII character escaped;
    /// "" for any other value.
    static std::string convertValueToString(const engine::Value& value);

    /// Maps a parsed JSON value onto the value tree; no value at all gives the null value.
    static engine::Value getValueFromJson(const json_t* json);

    /// Maps a value onto a new JSON value the caller owns (one reference), or nullptr
    /// when the value has no JSON form.
    static json_t* getJsonFromValue(const engine::Value& value);
};
