/*
 * Checks how LanguageManager turns a language code into a name and a text table, and what a lookup
 * gives when the table or the text is absent. The fixture writes one small JSON table per file
 * name into a temporary directory and points the engine's search paths there, so setLanguageFile
 * reads these tables. The manager is one shared instance, so a table loaded by one test is still
 * in use when the next begins; tests about keeping a table load a known one first. The lookup with
 * nothing loaded therefore runs in a process of its own.
 */
#include "app/LanguageManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "kit/TempDir.h"

namespace {

const char* const kTableFiles[] = {"en.json",      "fr.json", "de.json", "it.json", "ja.json", "es.json", "ko.json",
                                   "zh-hans.json", "ru.json", "pt.json", "th.json", "id.json", "hi.json"};

// Every table names its own file under "which", so a lookup shows which table is in use.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the paths are replaced below, since TearDown can only put back what was
        // saved here.
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        for (const char* file : kTableFiles)
            tables_.write(file, std::string(R"({"which": ")") + file + R"(", "play": "Play"})");
        // The temporary directory becomes the only search path, so a table is found there or not
        // at all.
        engine::FileUtils::getInstance()->setSearchPaths({tables_.path()});
    }
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(savedPaths_); }

    LanguageManager* languages() { return LanguageManager::getInstance(); }

    kit::TempDir tables_;
    std::vector<std::string> savedPaths_;
};

// The start of the code decides: "es-419" gives es.json, and both "in" and "id-ID" give id.json.
// Codes that match no prefix, such as "nl", the empty code and the single letter "e", fall back to
// English.
TEST_F(LanguageManagerTest, CodeSelectsLanguageAndTableByPrefix) {
    const struct {
        const char* code;
        const char* name;
        const char* file;
    } cases[] = {
        {"EN-us", "english", "en.json"},    {"fr", "french", "fr.json"},
        {"de-AT", "german", "de.json"},     {"it", "italian", "it.json"},
        {"ja_JP", "japanese", "ja.json"},   {"es-419", "spanish", "es.json"},
        {"ko", "korian", "ko.json"},        {"zh-TW", "chinese", "zh-hans.json"},
        {"ru", "russia", "ru.json"},        {"pt-BR", "purtagish", "pt.json"},
        {"th", "thai", "th.json"},          {"in", "indonesian", "id.json"},
        {"id-ID", "indonesian", "id.json"}, {"hi", "hindi", "hi.json"},
        {"nl", "english", "en.json"},       {"", "english", "en.json"},
        {"e", "english", "en.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Nothing is reset between rows, so "nl" has to replace the hi.json left by the row before
        // it with en.json.
        languages()->setLanguageFile(c.code);
        EXPECT_EQ(languages()->languageName, c.name);
        EXPECT_EQ(languages()->getStringForKey("which"), c.file);
    }
}

TEST_F(LanguageManagerTest, LogsTheCodeAndTheHindiFont) {
    engine::LogCapture capture;
    languages()->setLanguageFile("hi-IN");
    EXPECT_TRUE(capture.contains("hi-IN"));
    EXPECT_EQ(capture.count("hindi font"), 1);
    // The capture is still running, so a count that stays at 1 shows that French adds no font
    // line.
    languages()->setLanguageFile("fr");
    EXPECT_EQ(capture.count("hindi font"), 1);
}

TEST_F(LanguageManagerTest, TableThatDoesNotParseKeepsThePreviousOne) {
    languages()->setLanguageFile("fr");
    // The first text is valid JSON but is still refused: reading ends at the first closing brace,
    // which here lies inside a string and leaves that string open.
    const struct {
        const char* what;
        const char* text;
    } broken[] = {
        {"a brace inside a text", R"({"which": "de.json", "odd": "a } b"})"},
        {"no closing brace", R"({"which": "de.json")"},
        {"empty file", ""},
        {"not JSON", "which = de.json"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        tables_.write("de.json", b.text);
        languages()->setLanguageFile("de");
        // The name changes even when the table does not, so after a failed load the manager says
        // "german" while its texts are still French.
        EXPECT_EQ(languages()->languageName, "german");
        EXPECT_EQ(languages()->getStringForKey("which"), "fr.json");
    }
    languages()->setLanguageFile("ko");
    EXPECT_EQ(languages()->getStringForKey("which"), "ko.json");
}

TEST_F(LanguageManagerTest, MissingTableFileKeepsThePreviousOne) {
    languages()->setLanguageFile("it");
    // This directory was never created, so ru.json is not found although SetUp wrote one.
    engine::FileUtils::getInstance()->setSearchPaths({tables_.file("nowhere")});
    languages()->setLanguageFile("ru");
    EXPECT_EQ(languages()->languageName, "russia");
    EXPECT_EQ(languages()->getStringForKey("which"), "it.json");
}

TEST_F(LanguageManagerTest, TextAfterTheClosingBraceIsDropped) {
    tables_.write("th.json", R"({"which": "th.json"} trailing {"which": "other"})");
    languages()->setLanguageFile("th");
    EXPECT_EQ(languages()->getStringForKey("which"), "th.json");
}

TEST_F(LanguageManagerTest, KeyWithoutTextGivesTheKeyItself) {
    // Only string values count as texts; a number, null or true is treated like a missing key.
    tables_.write("es.json", R"({"play": "Jugar", "count": 5, "none": null, "flag": true})");
    languages()->setLanguageFile("es");
    EXPECT_EQ(languages()->getStringForKey("play"), "Jugar");
    for (const char* key : {"count", "none", "flag", "missing_key", ""})
        EXPECT_EQ(languages()->getStringForKey(key), key);
}

// The text comes first, then the prefix. Case matters, an empty prefix matches, and a null text
// gives false.
TEST(LanguageManager, StartsWithComparesTheWholePrefix) {
    EXPECT_TRUE(LanguageManager::StartsWith("english", "en"));
    EXPECT_TRUE(LanguageManager::StartsWith("en", "en"));
    EXPECT_TRUE(LanguageManager::StartsWith("abc", ""));
    EXPECT_FALSE(LanguageManager::StartsWith("e", "en"));
    EXPECT_FALSE(LanguageManager::StartsWith("EN", "en"));
    EXPECT_FALSE(LanguageManager::StartsWith(nullptr, "en"));
}

TEST(LanguageManager, FontFilesAreFixed) {
    EXPECT_EQ(LanguageManager::getInstance()->regularFontFile, "NotoSans-Regular.ttf");
    EXPECT_EQ(LanguageManager::getInstance()->boldFontFile, "NotoSans-Bold.ttf");
}

}  // namespace

namespace {

// The one instance lives for the whole process and other tests load tables into it,
// so the lookup before any load runs in a fresh run of this test binary.
TEST(LanguageManagerBeforeLoading, LookupGivesTheKeyItselfAndNeverCrashes) {
    // The "fast" style forks this process, so the child would inherit a table loaded earlier;
    // "threadsafe" starts the binary again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when every key came back, so a crash fails the
    // test too. The empty pattern accepts whatever it prints.
    EXPECT_EXIT(
        {
            const LanguageManager* fresh = LanguageManager::getInstance();
            bool keysCameBack = fresh->languageName == "english";
            for (const char* key : {"play", "ok_btn", ""})
                keysCameBack = keysCameBack && fresh->getStringForKey(key) == key;
            std::exit(keysCameBack ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
