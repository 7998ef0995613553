#pragma once

#include <string>

/// Run-time state shared by the screens during one run, reached through getInstance().
/// For now it carries the developer mode and the analytics payload texts; the other
/// run-time flags, the node animations and the first-screen routing come with the
/// shell-screens work.
class GameManager {
public:
    /// The one instance, made on first use (reading the stored developer mode) and never freed.
    static GameManager* getInstance();

    /// A compact JSON object of one, two or three text members; a repeated key keeps its last value.
    static std::string getJsonForValue(const std::string& key1, const std::string& value1);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2);
    static std::string getJsonForValue(const std::string& key1, const std::string& value1, const std::string& key2,
                                       const std::string& value2, const std::string& key3,
                                       const std::string& value3);

    /// Shows the text as a developer-mode toast, only while developer mode is on.
    void showToastForAnalyticsDeveloperMode(const std::string& text);

    /// Developer mode; once on it stays on, in this run and every later one.
    bool m_isDeveloperModeOn = false;

private:
    GameManager();
};
