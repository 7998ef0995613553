// Helpers of the resource tests: the repo's manifest, the generated resource
// folder, and string literals scanned out of the game's sources.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "resources/generator/Manifest.h"

namespace restest {

/// The folders the game registers as search paths, in the game's order.
const std::vector<std::string>& searchFolders();

/// The manifest of the repo, parsed.
const art::Manifest& manifest();

/// Absolute path of a file below the generated resource folder.
std::string resourcePath(const std::string& relative);

/// Whole file as bytes; empty when unreadable.
std::string readFile(const std::string& path);

/// Every name the game may ask for: frame names, loose files by their game
/// name, sheet descriptions and textures, pictures the game writes itself.
std::set<std::string> knownPictureNames();

/// Points the engine's file utilities at the generated folders (the game's search paths).
void useGeneratedSearchPaths();

/// One string literal of a game source file.
struct Literal {
    std::string file;
    int line;
    std::string text;
};

/// The string literals of every .h/.cpp file under the game's folders.
std::vector<Literal> gameLiterals();

/// The keys of every getStringForKey("...") call in the game's sources.
std::vector<Literal> languageKeysInCode();

}  // namespace restest
