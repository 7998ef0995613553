#pragma once

#include <string>

/// The game's 21 achievements, numbered 1 to 21: their fixed English texts, the
/// stored key of each unlock flag, the build's game-service identifiers and the
/// server identifiers "ach_1" to "ach_21".
namespace achievements {

constexpr int kCount = 21;

/// One achievement of the catalogue.
struct Entry {
    int number;
    const char* title;
    const char* description;
    /// The stored-settings key of its unlock flag.
    const char* storedKey;
    /// Wins the counted achievements need (4, 12, 13, 14); 0 for the others.
    int countedThreshold;
};

/// The entry of achievement n (1 to 21); n outside that range gives achievement 1.
const Entry& entry(int n);

/// The build's game-service identifier of achievement n; "" outside 1 to 21.
const std::string& gameServiceId(int n);

/// "ach_" followed by n.
std::string serverId(int n);

/// The number of the achievement with that game-service identifier; 0 for none.
int numberOf(const std::string& gameServiceId);

/// Whether n is counted on the game service step by step (4, 12, 13, 14).
bool isCounted(int n);

/// The catalogue title of a game-service identifier; "Kestrow" for any other text.
const char* titleOf(const std::string& gameServiceId);
/// The catalogue description of a game-service identifier; "Win a game" for any other text.
const char* descriptionOf(const std::string& gameServiceId);

/// The language-table keys of achievement n's name and description ("ach_name_7", "ach_desc_7").
std::string nameKey(int n);
std::string descriptionKey(int n);

/// The title and description the player reads, in the current language: the table's text,
/// or the catalogue's English where the table has none. Only screens show these; what is
/// stored and sent stays the catalogue's English.
std::string shownTitleOf(const std::string& gameServiceId);
std::string shownDescriptionOf(const std::string& gameServiceId);

}  // namespace achievements
