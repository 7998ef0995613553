// What comes down from outside, through the same checks the game uses: a picture as it
// arrives (a card style's, a profile picture's or an achievement icon's), a card-style
// sheet, a leaderboard reply, a statistics reply and a solution text. The first byte
// picks the road, the rest is the body. What passes the checks must be within them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "endgame/SolutionReader.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "menus/CardStyleFiles.h"
#include "records/LeaderboardRules.h"
#include "records/ProfilePicture.h"
#include "server/ReplyReading.h"
#include "table/UserMoveData.h"

namespace {

void picture(const std::string& body) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    // The card-style road keeps the reply, then decodes it; the profile road checks the header first.
    if (isCardStyleReplyKept(true, 200, body.size())) {
        engine::Image image;
        if (image.initWithDownloadedData(bytes, body.size()) &&
            (image.getWidth() > engine::Image::MAX_DOWNLOAD_SIDE ||
             image.getHeight() > engine::Image::MAX_DOWNLOAD_SIDE ||
             image.getData().size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4))
            std::abort();  // a picture past the limits was let through
    }
    if (ProfilePicture::checkDownloadedBody(bytes, body.size()) == ProfilePicture::BodyCheck::Accepted) {
        engine::Image image;
        image.initWithDownloadedData(bytes, body.size());
    }
}

void sheet(const std::string& body) {
    if (!isCardStyleReplyKept(true, 200, body.size()))
        return;
    const engine::ValueMap dictionary = engine::FileUtils::getInstance()->getValueMapFromData(body);
    for (int style = 1; style <= 3; ++style)
        missingCardFrames(dictionary, style);
}

void leaderboard(const std::string& body) {
    LeaderboardRules::readBoard(body);
    LeaderboardRules::loginIdOf(body);
}

void statistics(const std::string& body) {
    const JudgedReply reply = judgeServerReply(body);
    if (reply.verdict != ReplyVerdict::Accepted)
        return;
    const GameFiguresReply figures = readGameFigures(reply.response);
    for (int i = 0; i < kGameFigureCount; ++i) {
        if (figures[i] && *figures[i] < 0)
            std::abort();  // a record overwritten with a negative figure
    }
    const auto& best = figures[static_cast<int>(GameFigure::BestScoringGame)];
    if (best && *best > 1000000)
        std::abort();  // a best game that is no deal
}

void solution(const std::string& body) {
    // As the reply brings it, and as the text a replay reads.
    const JudgedReply reply = judgeServerReply(body);
    if (reply.verdict == ReplyVerdict::Accepted) {
        const SolutionReply read = readSolutionReply(reply.response);
        if (read.solution)
            readSolutionText(*read.solution);
    }
    const ReplayPiles piles{{7, 7, 7, 7, 6, 6, 6, 6}, {false, true, false, false}, 3};
    for (const SolutionMove& move : readSolutionText(body))
        playableCardCount(move, piles);
    UserMoveData::parse(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        picture(body);
        break;
    case 1:
        sheet(body);
        break;
    case 2:
        leaderboard(body);
        break;
    case 3:
        statistics(body);
        break;
    default:
        solution(body);
        break;
    }
    return 0;
}
