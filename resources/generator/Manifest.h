// The art manifest: which sheets and pictures the game ships, how big each
// picture is and what it shows. Read by the art generator and by the resource
// tests, so both agree on every name. Plain C++ with no drawing in it.
#pragma once

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace art {

/// One picture: a frame of a sheet or a loose picture file.
struct Picture {
    std::string name;  ///< frame name, or the file's path under the resource folder
    int width = 0;
    int height = 0;
    std::string painter;  ///< which drawing routine makes it
    std::map<std::string, std::string> params;
    int line = 0;  ///< manifest line, for error messages

    std::string param(const std::string& key, const std::string& fallback = "") const {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

/// A sprite sheet: one property list and one texture holding its frames.
struct Sheet {
    std::string plist;           ///< "bgs.plist"
    std::string folder;          ///< resource folder it is written to, "GamePlay"
    std::string format = "png";  ///< texture encoding: "png" or "webp"
    bool loose = false;          ///< every frame is also written as its own file
    std::vector<Picture> frames;

    /// The texture's file name, as the property list's metadata names it.
    std::string textureName() const { return plist.substr(0, plist.rfind('.')) + "." + format; }
};

struct Manifest {
    std::vector<Sheet> sheets;
    std::vector<Picture> files;
    std::vector<std::string> written;  ///< pictures the game itself writes at run time
    std::vector<std::string> errors;
};

/// The name the game uses for a loose file: its path below the search folder
/// ("Settings/card_0.png" is asked for as "card_0.png").
inline std::string gameName(const Picture& file) {
    size_t slash = file.name.find('/');
    return slash == std::string::npos ? file.name : file.name.substr(slash + 1);
}

/// The four suits in the order and spelling of the card-face frame names.
struct SuitName {
    const char* folder;  ///< "Club"
    const char* stem;    ///< "club"
};
inline const SuitName kSuits[4] = {{"Spade", "spade"}, {"Club", "club"}, {"Diamond", "diamond"}, {"Heart", "heart"}};

/// The frame name of one card face: "Club/club_1_0.png" is the ace of clubs in style 0.
inline std::string cardFrameName(int suit, int rank, int style) {
    return std::string(kSuits[suit].folder) + "/" + kSuits[suit].stem + "_" + std::to_string(rank) + "_" +
           std::to_string(style) + ".png";
}

namespace detail {

// Splits a manifest line into words; key="a b" keeps its spaces. A word that
// begins with # starts the description, which the tools do not need (a # inside
// a word, as in fill=#ff0000, is part of it).
inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && !any && c == '#') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any)
                out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        out.push_back(word);
    return out;
}

inline bool toInt(const std::string& text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v <= 0 || v > 8192)
        return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace detail

/// Reads the manifest text. Problems are collected in `errors`; a bad line is skipped.
inline Manifest parseManifest(const std::string& text) {
    Manifest m;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    Sheet* sheet = nullptr;
    auto fail = [&](const std::string& why) { m.errors.push_back("line " + std::to_string(number) + ": " + why); };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = detail::words(line);
        if (w.empty())
            continue;
        const std::string& kind = w[0];
        if (kind == "sheet") {
            if (w.size() < 3) {
                fail("sheet needs a plist name and a folder");
                sheet = nullptr;
                continue;
            }
            m.sheets.push_back(Sheet{w[1], w[2], "png", false, {}});
            sheet = &m.sheets.back();
            for (size_t i = 3; i < w.size(); ++i) {
                if (w[i] == "loose")
                    sheet->loose = true;
                else if (w[i] == "webp" || w[i] == "png")
                    sheet->format = w[i];
                else
                    fail("unknown sheet option " + w[i]);
            }
        } else if (kind == "cards") {
            // cards STYLE: the 52 faces of one card style, as frames of the current sheet
            int style = 0;
            if (!sheet || w.size() < 2 || w[1].size() != 1 || w[1][0] < '0' || w[1][0] > '9') {
                fail("cards needs a sheet and a one-digit style");
                continue;
            }
            style = w[1][0] - '0';
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    Picture p;
                    p.name = cardFrameName(suit, rank, style);
                    p.width = 104;
                    p.height = 144;
                    p.painter = "card";
                    p.params = {
                        {"suit", kSuits[suit].stem}, {"rank", std::to_string(rank)}, {"style", std::to_string(style)}};
                    p.line = number;
                    sheet->frames.push_back(p);
                }
        } else if (kind == "frame" || kind == "file") {
            Picture p;
            p.line = number;
            if (w.size() < 5 || !detail::toInt(w[2], p.width) || !detail::toInt(w[3], p.height)) {
                fail(kind + " needs a name, a width, a height and a painter");
                continue;
            }
            p.name = w[1];
            p.painter = w[4];
            for (size_t i = 5; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos) {
                    fail("parameter without '=': " + w[i]);
                    continue;
                }
                p.params[w[i].substr(0, eq)] = w[i].substr(eq + 1);
            }
            if (kind == "file") {
                m.files.push_back(p);
            } else if (sheet) {
                sheet->frames.push_back(p);
            } else {
                fail("frame before any sheet");
            }
        } else if (kind == "written") {
            if (w.size() != 2) {
                fail("written needs one file name");
                continue;
            }
            m.written.push_back(w[1]);
        } else {
            fail("unknown entry " + kind);
        }
    }
    return m;
}

}  // namespace art
