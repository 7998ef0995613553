// The language tables: one per language the game maps a code to, each a flat
// JSON object of texts that survives the game's cut at the first "}", each
// with every key of the English table.
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "ResourceFiles.h"
#include "app/LanguageManager.h"
#include "endgame/GameOverRules.h"
#include "records/RecordsShare.h"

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

namespace {

const char* const kStops[] = {".", "!", "?", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F", "\xE0\xA5\xA4"};

bool endsWithMark(const std::string& text, const char* mark) {
    const std::size_t size = std::strlen(mark);
    return text.size() >= size && text.compare(text.size() - size, size, mark) == 0;
}

bool endsASentence(const std::string& text) {
    for (const char* stop : kStops)
        if (endsWithMark(text, stop))
            return true;
    return false;
}

// Whether a letter touches the inserted piece at `at` .. `at + size` of the message (a
// stop, a colon or a blank sets it off). In a language that sets its words apart with
// blanks any script's letter counts (a byte of a multi-byte character); Japanese and
// Chinese write a number against their own characters, so there only a Latin letter does.
bool gluedToAWord(const std::string& message, std::size_t at, std::size_t size, bool blanksBetweenWords) {
    auto letter = [blanksBetweenWords](unsigned char c) {
        return std::isalpha(c) || (blanksBetweenWords && c >= 0x80);
    };
    auto setOff = [](const std::string& side) {
        for (const char* mark : kStops)
            if (endsWithMark(side, mark))
                return true;
        return endsWithMark(side, ":") || endsWithMark(side, "\xEF\xBC\x9A");
    };
    const std::string before = message.substr(0, at);
    std::string after = message.substr(at + size);
    // The mark after the piece, read as the end of a reversed text.
    std::string firstMark;
    for (const char* mark : kStops)
        if (after.compare(0, std::strlen(mark), mark) == 0)
            firstMark = mark;
    const bool gluedBefore = !before.empty() && letter(static_cast<unsigned char>(before.back())) && !setOff(before);
    const bool gluedAfter = !after.empty() && firstMark.empty() && letter(static_cast<unsigned char>(after.front()));
    return gluedBefore || gluedAfter;
}

}  // namespace

// The share messages are put together from a table's pieces around a number or a name:
// in every table they read as sentences, the piece set off by a blank or a stop, and
// none starts after a sentence has already ended.
TEST(LanguageTables, ShareMessagesJoinIntoSentences) {
    restest::useGeneratedSearchPaths();
    LanguageManager* languages = LanguageManager::getInstance();
    for (const char* code : {"en", "fr", "de", "it", "ja", "es", "ko", "zh", "ru", "pt", "th", "in", "hi"}) {
        SCOPED_TRACE(code);
        languages->setLanguageFile(code);
        auto text = [languages](const std::string& key) { return languages->getStringForKey(key); };
        // Thai marks a sentence's end with a space, not a stop.
        const bool stops = languages->languageName != "thai";
        const bool blanks = languages->languageName != "japanese" && languages->languageName != "chinese";
        struct Message {
            const char* name;
            std::string text;
            std::string piece;
        } messages[] = {
            {"bookmark", RecordsShare::bookmarkMessage(text("share_link_msg_1"), 999999, text("share_link_msg_2")),
             "999999"},
            {"leaderboard", RecordsShare::leaderboardMessage(text("ldb_share_msg_1"), 4567, text("ldb_share_msg_2")),
             "4567"},
            {"achievement",
             RecordsShare::achievementMessage(text("ach_share_msg_1"), "Win-Win-Win", text("ach_share_msg_2")),
             "Win-Win-Win"},
            {"result", GameOverRules::shareMessage(3728, 100, false, 80, text), "3728"},
            {"rare win", GameOverRules::shareMessage(3728, 100, false, 37, text), "37%"},
        };
        for (Message& m : messages) {
            SCOPED_TRACE(m.name);
            while (!m.text.empty() && (m.text.back() == '\n' || m.text.back() == ' '))
                m.text.pop_back();
            const std::size_t at = m.text.find(m.piece);
            ASSERT_NE(at, std::string::npos) << m.text;
            EXPECT_FALSE(gluedToAWord(m.text, at, m.piece.size(), blanks)) << m.text;
            std::string lead = m.text.substr(0, at);
            while (!lead.empty() && lead.back() == ' ')
                lead.pop_back();
            EXPECT_FALSE(endsASentence(lead)) << "the piece starts after the sentence ended: " << m.text;
            if (stops) {
                EXPECT_TRUE(endsASentence(m.text)) << m.text;
            }
        }
    }
    languages->setLanguageFile("en");
    EXPECT_EQ(RecordsShare::bookmarkMessage(languages->getStringForKey("share_link_msg_1"), 999999,
                                            languages->getStringForKey("share_link_msg_2")),
              "Try to solve this Kestrow deal: 999999. Tap the link to play it.\n");
}

// Every count text has the number's place once, and each table has the forms its
// language's plural rules ask for (Russian: one, few and many).
TEST(LanguageTables, CountTextsHaveEveryPluralFormTheirLanguageNeeds) {
    restest::useGeneratedSearchPaths();
    LanguageManager* languages = LanguageManager::getInstance();
    for (const char* code : {"en", "fr", "de", "it", "ja", "es", "ko", "zh", "ru", "pt", "th", "in", "hi"}) {
        SCOPED_TRACE(code);
        languages->setLanguageFile(code);
        for (long long n : {0, 1, 2, 3, 4, 5, 11, 12, 21, 22, 25, 101, 111}) {
            const std::string header = languages->getCountText("ach_unlocked", n);
            EXPECT_NE(header.find(std::to_string(n)), std::string::npos) << header;
            EXPECT_EQ(header.find("%d"), std::string::npos) << header;
            const std::string form = LanguageManager::pluralFormOf(languages->languageName, n);
            if (form != "other") {
                EXPECT_EQ(languages->countKey("ach_unlocked", n), "ach_unlocked_" + form) << n;
                EXPECT_EQ(languages->countKey("educate_txt_ldb_2", n), "educate_txt_ldb_2_" + form) << n;
                EXPECT_EQ(languages->countKey("educate_txt_bookmark_3", n), "educate_txt_bookmark_3_" + form) << n;
            }
        }
    }
    languages->setLanguageFile("en");
}

namespace {

// The language tables as written in the source folder, by file name.
rapidjson::Document sourceTable(const char* name) {
    rapidjson::Document table;
    parseAsTheGameDoes(restest::readFile(std::string(KESTROW_SOURCE_DIR) + "/resources/Languages/" + name), table);
    return table;
}

std::string textOf(const rapidjson::Document& table, const std::string& key) {
    auto it = table.FindMember(key.c_str());
    return it != table.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

}  // namespace

// The achievements' names and descriptions are the player's language on every screen:
// each table holds all 21 of each, and no translated table leaves one as the English.
TEST(LanguageTables, EveryAchievementNameAndDescriptionIsTranslatedInEveryTable) {
    const rapidjson::Document english = sourceTable("en.json");
    ASSERT_TRUE(english.IsObject());
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        const rapidjson::Document table = sourceTable(name);
        ASSERT_TRUE(table.IsObject());
        for (int n = 1; n <= 21; ++n) {
            for (const std::string& key : {"ach_name_" + std::to_string(n), "ach_desc_" + std::to_string(n)}) {
                const std::string text = textOf(table, key);
                EXPECT_FALSE(text.empty()) << key;
                // No translation happens to read as the English: none is let through.
                if (std::string(name) != "en.json") {
                    EXPECT_NE(text, textOf(english, key)) << key;
                }
            }
        }
    }
}

// Achievement 21 is won from 19:00 to the end of 23:59: every language says the evening
// runs to midnight, in its own word, and none says noon ("12pm", as the first text did).
TEST(LanguageTables, TheLateEveningAchievementRunsToMidnightInEveryLanguage) {
    struct Case {
        const char* table;
        const char* evening;
        const char* midnight;
    } cases[] = {
        {"en.json", "7pm", "midnight"},       {"de.json", "19 Uhr", "Mitternacht"},  {"es.json", "19:00", "medianoche"},
        {"fr.json", "19\u00a0h", "minuit"},   {"it.json", "19", "mezzanotte"},       {"pt.json", "19h", "meia-noite"},
        {"id.json", "19.00", "tengah malam"}, {"hi.json", "शाम 7 बजे", "आधी रात"},    {"ja.json", "午後7時", "深夜0時"},
        {"ko.json", "오후 7시", "자정"},      {"zh-hans.json", "晚上 7 点", "午夜"}, {"th.json", "19.00", "เที่ยงคืน"},
        {"ru.json", "19:00", "полуночи"},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], sizeof kTables / sizeof kTables[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string text = textOf(sourceTable(c.table), "ach_desc_21");
        EXPECT_NE(text.find(c.evening), std::string::npos) << text;
        EXPECT_NE(text.find(c.midnight), std::string::npos) << text;
        EXPECT_EQ(text.find("12"), std::string::npos) << text;
    }
}
