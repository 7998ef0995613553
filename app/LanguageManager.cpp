/*
 * Chooses the language for a code and looks up its texts. setLanguageFile finds the row for the
 * code, sets languageName and swaps the parsed table into the object itself, which the lookups
 * then search. For counted texts, getCountText has countKey choose a key by the form from
 * pluralFormOf, fetches the text with getStringForKey and puts the number in. A key without a text
 * comes back as itself, so lookups work before a table is loaded.
 */
#include "app/LanguageManager.h"

#include <cctype>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The name is an identifier that pluralFormOf and the screens compare, so its spelling, such as
// "korian", must change in all those places together.
struct LanguageRow {
    const char* prefix;
    const char* name;
    const char* file;
};

// Tried in order; the first prefix that begins the code wins.
constexpr LanguageRow kLanguages[] = {
    {"en", "english", "en.json"},    {"fr", "french", "fr.json"},       {"de", "german", "de.json"},
    {"it", "italian", "it.json"},    {"ja", "japanese", "ja.json"},     {"es", "spanish", "es.json"},
    {"ko", "korian", "ko.json"},     {"zh", "chinese", "zh-hans.json"}, {"ru", "russia", "ru.json"},
    {"pt", "purtagish", "pt.json"},  {"th", "thai", "th.json"},         {"id", "indonesian", "id.json"},
    {"in", "indonesian", "id.json"}, {"hi", "hindi", "hi.json"},
};
// Kept outside kLanguages because its empty prefix would match every code.
constexpr LanguageRow kFallback = {"", "english", "en.json"};

// Only the start of the code counts: "pt-BR" becomes "pt-br" and matches "pt". An empty or
// unlisted code gets English.
const LanguageRow& rowForCode(const std::string& code) {
    std::string lower = code;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const LanguageRow& row : kLanguages)
        if (LanguageManager::StartsWith(lower.c_str(), row.prefix))
            return row;
    return kFallback;
}

}  // namespace

LanguageManager* LanguageManager::getInstance() {
    static LanguageManager* instance = new LanguageManager();
    return instance;
}

// A null argument gives false, and an empty prefix matches any text.
bool LanguageManager::StartsWith(const char* text, const char* prefix) {
    if (!text || !prefix)
        return false;
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

void LanguageManager::setLanguageFile(const std::string& code) {
    engine::log("%s", code.c_str());
    const LanguageRow& row = rowForCode(code);
    languageName = row.name;
    if (languageName == "hindi")
        engine::log("hindi font");

    // A table is one flat object, so its first "}" closes it; whatever follows is
    // dropped, and a table with a "}" inside a text does not parse.
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(row.file);
    const size_t close = text.find('}');
    // Without a "}", as with an empty file, the text becomes empty and fails to parse, so the old
    // table stays.
    text = close == std::string::npos ? std::string() : text.substr(0, close + 1);

    // Parsed apart from the current table, so a failed parse cannot damage it. After the swap the
    // old table is freed with this local.
    rapidjson::Document table;
    table.Parse(text.c_str(), text.size());
    if (!table.HasParseError())
        Swap(table);
}

std::string LanguageManager::getStringForKey(const std::string& key) const {
    // Before the first load the object is a JSON null, and FindMember may only be called on an
    // object.
    if (!IsObject())
        return key;
    const auto member = FindMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size())));
    if (member == MemberEnd() || !member->value.IsString())
        return key;
    // Copied by length, so a NUL inside the text does not cut it short.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

const char* LanguageManager::pluralFormOf(const std::string& language, long long count) {
    // The sign does not affect the form: -1 takes the same one as 1.
    const long long n = count < 0 ? -count : count;
    if (language == "russia") {
        // The last two digits decide: 21 is "one" but 11 "many"; 3 and 22 are "few" but 13 and 112
        // "many".
        if (n % 10 == 1 && n % 100 != 11)
            return "one";
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
            return "few";
        return "many";
    }
    if (language == "french" || language == "purtagish" || language == "hindi")
        return n <= 1 ? "one" : "other";
    if (language == "japanese" || language == "korian" || language == "chinese" || language == "thai" ||
        language == "indonesian")
        return "other";
    return n == 1 ? "one" : "other";
}

std::string LanguageManager::countKey(const std::string& key, long long count) const {
    const std::string form = pluralFormOf(languageName, count);
    // "other" lives under the plain key, so no "_other" key is looked for. In Russian, 3 with the
    // key "coin" tries "coin_few" and falls back to "coin".
    if (form == "other" || !IsObject())
        return key;
    const std::string formKey = key + "_" + form;
    const auto member = FindMember(rapidjson::Value(formKey.c_str(), static_cast<rapidjson::SizeType>(formKey.size())));
    return member != MemberEnd() && member->value.IsString() ? formKey : key;
}

std::string LanguageManager::getCountText(const std::string& key, long long count) const {
    std::string text = getStringForKey(countKey(key, count));
    const std::string number = std::to_string(count);
    // The number goes in place, not through a format: a table's text is never a format string.
    const std::size_t at = text.find("%d");
    if (at == std::string::npos)
        return number + " " + text;
    // The 2 is the length of "%d"; only the first one is replaced.
    return text.replace(at, 2, number);
}
