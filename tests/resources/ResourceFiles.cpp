/*
 * Gives the resource tests their shared inputs: the parsed manifest, the folders the game
 * searches, and the string literals and language keys found in the game's own sources. The
 * manifest and the sources are read under KESTROW_SOURCE_DIR, while resource paths and the search
 * root point into KESTROW_RESOURCE_DIR, so a test can hold what was asked for against what was
 * generated. Both source scans go through forEachGameSource, which hands them each file's whole
 * text.
 */
#include "ResourceFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace restest {

const std::vector<std::string>& searchFolders() {
    // Static, so every call returns the same vector: callers take begin() and end() from two
    // separate calls.
    static const std::vector<std::string> folders = {
        "fonts",    "BackgroundImg",  "GamePlay",    "Languages",     "HomeScreen", "Sound",
        "SideMenu", "SideMenu/green", "Solution",    "Miscellenious", "Settings",   "achievement",
        "gameover", "leaderboard",    "StatsScreen", "howtoplay",     "avtar"};
    return folders;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as stored; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const art::Manifest& manifest() {
    // Parsed once, on the first call; pointers to its sheets and pictures stay valid between
    // calls.
    static const art::Manifest m = art::parseManifest(readFile(KESTROW_SOURCE_DIR "/resources/manifest.txt"));
    return m;
}

std::string resourcePath(const std::string& relative) { return std::string(KESTROW_RESOURCE_DIR) + "/" + relative; }

std::set<std::string> knownPictureNames() {
    std::set<std::string> names;
    for (const art::Sheet& sheet : manifest().sheets) {
        names.insert(sheet.plist);
        names.insert(sheet.textureName());
        for (const art::Picture& p : sheet.frames)
            names.insert(p.name);
    }
    for (const art::Picture& p : manifest().files)
        names.insert(art::gameName(p));
    names.insert(manifest().written.begin(), manifest().written.end());
    return names;
}

void useGeneratedSearchPaths() {
    engine::FileUtils::getInstance()->setResourceRootPath(KESTROW_RESOURCE_DIR);
    engine::FileUtils::getInstance()->setSearchPaths(searchFolders());
}

namespace {

// The string literals of C++ source text; comments and character literals are skipped.
void scanLiterals(const std::string& file, const std::string& text, std::vector<Literal>& out) {
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // Stops on the newline, which the outer loop's ++i then steps over, so the line is
            // counted here.
            while (i < text.size() && text[i] != '\n')
                ++i;
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n')
                    ++line;
            // Moves from the '*' to the closing '/', so that slash is not read as the start of
            // another comment.
            ++i;
        } else if (c == '\'') {
            // Skipped as a unit because '"' would otherwise open a string; a backslash also skips
            // the character after it, as in '\''.
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\')
                    ++i;
        } else if (c == '"') {
            std::string literal;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                    // Only \n is translated; any other escape keeps the character after its
                    // backslash, so \" gives a plain quote.
                    literal += text[i] == 'n' ? '\n' : text[i];
                } else {
                    literal += text[i];
                }
            }
            out.push_back({file, line, literal});
        }
    }
}

}  // namespace

namespace {

// Calls fn(relative path, text) for every .h/.cpp file of the game's folders.
template <typename Fn>
void forEachGameSource(Fn fn) {
    for (const char* folder : {"app", "table", "endgame", "server", "records", "menus", "help"}) {
        fs::path root = fs::path(KESTROW_SOURCE_DIR) / folder;
        // Iterating a folder that does not exist would throw.
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            fn(fs::relative(entry.path(), KESTROW_SOURCE_DIR).string(), readFile(entry.path().string()));
        }
    }
}

}  // namespace

std::vector<Literal> gameLiterals() {
    std::vector<Literal> out;
    forEachGameSource([&](const std::string& file, const std::string& text) { scanLiterals(file, text, out); });
    return out;
}

std::vector<Literal> languageKeysInCode() {
    std::vector<Literal> keys;
    // Matches only a call whose whole argument is one literal, so a key joined with + is passed
    // over. Group 1 is the text between the quotes, with escapes left as written.
    static const std::regex call(R"re(getStringForKey\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    forEachGameSource([&](const std::string& file, const std::string& text) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n'));
            keys.push_back({file, line, (*it)[1].str()});
        }
    });
    return keys;
}

}  // namespace restest
