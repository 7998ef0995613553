#pragma once

#include <rapidjson/document.h>
#include <string>

/// The current language: its name, the game's two font files, and the table that
/// every visible text is looked up in. The object is itself the parsed table.
class LanguageManager : public rapidjson::Document {
public:
    /// The one instance: English, no table loaded yet.
    static LanguageManager* getInstance();

    /// Chooses the language whose code begins the given one (any case) and loads its
    /// table; a table that does not parse leaves the previous one in use.
    void setLanguageFile(const std::string& code);

    /// The text for the key in the current table; the key itself when the table has
    /// no text under it or no table has loaded.
    std::string getStringForKey(const std::string& key) const;

    /// Whether the text begins with the whole prefix (bytes compared).
    static bool StartsWith(const char* text, const char* prefix);

    /// Name of the current language ("english", "french", ...); screens compare it.
    std::string languageName = "english";
    /// Font file of ordinary text.
    const std::string regularFontFile = "NotoSans-Regular.ttf";
    /// Font file of bold text.
    const std::string boldFontFile = "NotoSans-Bold.ttf";

private:
    LanguageManager() = default;
};
