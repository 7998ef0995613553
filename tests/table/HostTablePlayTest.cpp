// The whole library in the desktop host, headless: a few moves on deal 164 by
// taps and drags, the app sent to the background, and a second launch on the
// same data folder that shows the same board, score, time and moves.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "kit/TempDir.h"

namespace {

constexpr float kWindowHeight = 1136;  // the host's portrait window: pixels are design units

// The lines of a dump that show the table: every card by name, and the top bar's figures.
struct TableDump {
    std::map<std::string, std::string> cards;  // name -> "pos=(x,y) ... z"
    std::string texts = "|";                   // every text shown, in dump order, each followed by "|"
};

TableDump readDump(const std::string& text) {
    TableDump dump;
    std::istringstream lines(text);
    const std::regex card(R"re(Card name="([A-Z][0-9]+)" (.*))re");
    const std::regex shown(R"re(text="([^"]*)")re");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, card))
            dump.cards[match[1]] = match[2];
        else if (std::regex_search(line, match, shown))
            dump.texts += match[1].str() + "|";
    }
    return dump;
}

// The window point of a card's centre, from its dump line.
std::string windowPoint(const TableDump& dump, const std::string& name) {
    const auto found = dump.cards.find(name);
    if (found == dump.cards.end())
        return "0 0";
    std::smatch match;
    const std::regex pos(R"(pos=\(([-0-9.]+),([-0-9.]+)\))");
    if (!std::regex_search(found->second, match, pos))
        return "0 0";
    // A little below the centre, on the part of the card that shows on a column.
    const float x = std::stof(match[1]);
    const float y = kWindowHeight - std::stof(match[2]);
    std::ostringstream point;
    point << x << ' ' << (y - 30);
    return point.str();
}

TEST(HostTablePlay, GameInProgressSurvivesTheBackgroundAndANewLaunch) {
    if (std::ifstream(hostrun::kHost).fail())
        GTEST_SKIP() << "the desktop host is not built";
    kit::TempDir folder;
    // The first run only learns where deal 164's cards lie.
    ASSERT_TRUE(hostrun::runHost(folder, "3 dump start.txt\n3.1 quit\n", folder.file("look")));
    const TableDump start = readDump(folder.read("start.txt"));
    ASSERT_EQ(start.cards.size(), 52u) << folder.read("host-output.txt");

    // Column tops of deal 164: 6S 6H 6D QH 3H 3S 7D 5C, with 4D under the 5C and 2S under the 6S.
    // The first launch offers the tutorial: the back key declines it, and its toast is gone by the first tap.
    const std::string play = "2.5 back\n"
                             "6.5 tap " +
                             windowPoint(start, "C5") + "\n" +               // 5C onto 6H
                             "7.5 tap " + windowPoint(start, "D4") + "\n" +  // 4D onto 5C
                             "8.5 drag " + windowPoint(start, "S6") + " " + windowPoint(start, "D7") + " 0.4\n" +
                             "10.0 tap " + windowPoint(start, "S3") + "\n" +  // 3S onto 4D
                             "11.0 drag " + windowPoint(start, "S2") + " " + windowPoint(start, "H3") + " 0.4\n" +
                             "12.5 dump before.txt\n"
                             "12.6 background\n"
                             "13.0 quit\n";
    const std::string data = folder.file("data");
    ASSERT_TRUE(hostrun::runHost(folder, play, data)) << folder.read("host-output.txt");
    const TableDump before = readDump(folder.read("before.txt"));
    ASSERT_EQ(before.cards.size(), 52u);
    EXPECT_NE(before.texts.find("|5|"), std::string::npos) << before.texts;  // five moves
    EXPECT_NE(before.cards.at("C5"), start.cards.at("C5"));

    ASSERT_TRUE(hostrun::runHost(folder, "3 dump after.txt\n3.1 quit\n", data)) << folder.read("host-output.txt");
    const TableDump after = readDump(folder.read("after.txt"));
    EXPECT_EQ(after.cards, before.cards);
    // The top bar's moves, time and score read the same.
    for (const char* figure : {"|5|", "|00:0", "|0000|"})
        EXPECT_NE(after.texts.find(figure), std::string::npos) << figure << " in " << after.texts;
    std::smatch time;
    ASSERT_TRUE(std::regex_search(before.texts, time, std::regex(R"(\|(\d\d:\d\d)\|)")));
    EXPECT_NE(after.texts.find("|" + time[1].str() + "|"), std::string::npos) << after.texts;
}

}  // namespace
