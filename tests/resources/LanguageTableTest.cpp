// The language tables: one per language the game maps a code to, each a flat
// JSON object of texts that survives the game's cut at the first "}", each
// with every key of the English table.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "ResourceFiles.h"
#include "app/LanguageManager.h"

namespace {

const char* const kTables[] = {"en.json",      "fr.json", "de.json", "it.json", "ja.json", "es.json", "ko.json",
                               "zh-hans.json", "ru.json", "pt.json", "th.json", "id.json", "hi.json"};

// The game keeps a table's text up to its first "}" before parsing it, so a
// "}" inside a text would cut the table short and lose it.
bool parseAsTheGameDoes(const std::string& text, rapidjson::Document& doc) {
    size_t brace = text.find('}');
    if (brace == std::string::npos)
        return false;
    doc.Parse(text.substr(0, brace + 1).c_str());
    return !doc.HasParseError() && doc.IsObject();
}

TEST(LanguageTables, EveryLanguageHasAFlatTableWithEveryEnglishKey) {
    rapidjson::Document english;
    ASSERT_TRUE(parseAsTheGameDoes(restest::readFile(restest::resourcePath("Languages/en.json")), english));
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        std::string text = restest::readFile(restest::resourcePath(std::string("Languages/") + name));
        rapidjson::Document table;
        ASSERT_TRUE(parseAsTheGameDoes(text, table));
        // Nothing after the closing brace but white space: the cut lost nothing.
        EXPECT_EQ(text.find_first_not_of(" \r\n\t", text.find('}') + 1), std::string::npos);
        for (auto it = table.MemberBegin(); it != table.MemberEnd(); ++it)
            EXPECT_TRUE(it->value.IsString()) << it->name.GetString();
        for (auto it = english.MemberBegin(); it != english.MemberEnd(); ++it)
            EXPECT_TRUE(table.HasMember(it->name)) << it->name.GetString();
    }
}

// Every language is translated in the source folder: none falls back to a copy of
// the English table at build time, and each has every key English has.
TEST(LanguageTables, EveryTableIsWrittenInTheSourceFolderWithEveryEnglishKey) {
    const std::string folder = std::string(KESTROW_SOURCE_DIR) + "/resources/Languages/";
    rapidjson::Document english;
    ASSERT_TRUE(parseAsTheGameDoes(restest::readFile(folder + "en.json"), english));
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        rapidjson::Document table;
        ASSERT_TRUE(parseAsTheGameDoes(restest::readFile(folder + name), table));
        int sameAsEnglish = 0;
        for (auto it = english.MemberBegin(); it != english.MemberEnd(); ++it) {
            ASSERT_TRUE(table.HasMember(it->name)) << it->name.GetString();
            sameAsEnglish += std::string(table[it->name].GetString()) == it->value.GetString();
        }
        // Names (the game's, the maker's) read alike everywhere; a copied table would not stop there.
        if (std::string(name) != "en.json") {
            EXPECT_LT(sameAsEnglish, 20);
        }
    }
}

// Keys the screens build from numbers or look up before they are on screen,
// which a scan of the code's literals cannot see.
TEST(LanguageTables, EnglishHoldsTheKeysBuiltFromNumbers) {
    rapidjson::Document english;
    ASSERT_TRUE(parseAsTheGameDoes(restest::readFile(restest::resourcePath("Languages/en.json")), english));
    std::vector<std::string> keys;
    for (int n = 1; n <= 5; ++n)
        keys.push_back("review_msg_" + std::to_string(n));
    for (int n = 1; n <= 10; ++n)
        keys.push_back("how_to_play_new_txt_" + std::to_string(n));
    for (const char* key :
         {"how_to_play_new_txt_11_new", "how_to_play_new_txt_12_new", "Move", "of", "no_internet", "download_failed",
          "card_dwnload_toast", "apply", "speed_slow", "speed_normal", "speed_fast"})
        keys.push_back(key);
    for (const std::string& key : keys) {
        ASSERT_TRUE(english.HasMember(key.c_str())) << key;
        EXPECT_GT(english[key.c_str()].GetStringLength(), 0u) << key;
    }
}

}  // namespace

// The game's own loader, on the generated tables: a translated language
// answers in its words, one without a translation in English, and every table
// gives a text (not the key back) for every key.
TEST(LanguageTables, LoadThroughTheGamesLanguageManager) {
    restest::useGeneratedSearchPaths();
    LanguageManager* languages = LanguageManager::getInstance();
    struct Case {
        const char* code;
        const char* name;
        const char* yes;
    } cases[] = {
        {"fr-FR", "french", "Oui"},
        {"de", "german", "Ja"},
        {"es-MX", "spanish", "S\xC3\xAD"},
        {"it", "italian", "S\xC3\xAC"},
        {"pt-BR", "purtagish", "Sim"},
        {"ru", "russia", "\xD0\x94\xD0\xB0"},
        {"in", "indonesian", "Ya"},
        {"zh-TW", "chinese", "\xE6\x98\xAF"},
        {"ja-JP", "japanese", "\xE3\x81\xAF\xE3\x81\x84"},
        {"ko", "korian", "\xEC\x98\x88"},
        {"en-GB", "english", "Yes"},
        {"hi", "hindi", "\xE0\xA4\xB9\xE0\xA4\xBE\xE0\xA4\x81"},
        {"th", "thai", "\xE0\xB9\x83\xE0\xB8\x8A\xE0\xB9\x88"},
    };
    rapidjson::Document english;
    ASSERT_TRUE(parseAsTheGameDoes(restest::readFile(restest::resourcePath("Languages/en.json")), english));
    for (const Case& c : cases) {
        languages->setLanguageFile(c.code);
        EXPECT_EQ(languages->languageName, c.name) << c.code;
        EXPECT_EQ(languages->getStringForKey("yes"), c.yes) << c.code;
        for (auto it = english.MemberBegin(); it != english.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            if (key == it->value.GetString())
                continue;  // "Settings" reads "Settings": the key itself is right
            EXPECT_NE(languages->getStringForKey(key), key) << c.code << " " << key;
        }
    }
}
