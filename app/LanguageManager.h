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

    /// The plural form a count takes in the named language ("english", "russia", ...):
    /// "one", "few", "many" or "other", by the language's own rules (French, Portuguese
    /// and Hindi say "one" for 0 too; Japanese, Korean, Chinese, Thai and Indonesian
    /// have "other" only).
    static const char* pluralFormOf(const std::string& language, long long count);

    /// The key of the count's form: "<key>_<form>" when the current table has a text
    /// under it, the key itself otherwise (the "other" form, and every form of a table
    /// that has no others).
    std::string countKey(const std::string& key, long long count) const;

    /// The count's text: its form's text with the number where the text has "%d", or
    /// the number, a blank and the text when it has none.
    std::string getCountText(const std::string& key, long long count) const;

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
