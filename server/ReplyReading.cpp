#include "server/ReplyReading.h"

#include <climits>

#include "app/JsonHelper.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

std::optional<int> readReplyInt(const ValueMap& response, const char* key) {
    auto it = response.find(key);
    if (it == response.end()) return std::nullopt;
    return it->second.asInt();
}

std::optional<std::string> readReplyText(const ValueMap& response, const char* key) {
    auto it = response.find(key);
    if (it == response.end()) return std::nullopt;
    return it->second.asString();
}

UserDetailsReply readUserDetails(const ValueMap& response) {
    UserDetailsReply details;
    details.userId = readReplyInt(response, "userId");
    details.userType = readReplyText(response, "userType");
    details.uniqueId = readReplyInt(response, "uniqueId");
    details.userName = readReplyText(response, "userName");
    details.avatar = readReplyText(response, "avtar");
    return details;
}

GameFiguresReply readGameFigures(const ValueMap& response) {
    GameFiguresReply figures;
    for (int i = 0; i < kGameFigureCount; ++i) {
        figures[i] = readReplyInt(response, gameFigureKey(static_cast<GameFigure>(i)));
    }
    return figures;
}

ConfigReply readConfigProperties(const ValueMap& response) {
    static const char* const kMessageKeys[] = {"review_msg_1", "review_msg_2", "review_msg_3", "review_msg_4",
                                               "review_msg_5"};
    ConfigReply config;
    config.canShowReviewPopUp = readReplyInt(response, "canShowReviewPopUp");
    for (size_t i = 0; i < config.reviewMessages.size(); ++i) {
        config.reviewMessages[i] = readReplyText(response, kMessageKeys[i]);
    }
    return config;
}

SolutionReply readSolutionReply(const ValueMap& response) {
    SolutionReply reply;
    reply.gameId = readReplyInt(response, "gameId");
    if (reply.gameId) reply.solution = readReplyText(response, "solution");
    std::optional<int> won = readReplyInt(response, "won");
    if (won) {
        std::optional<int> attempts = readReplyInt(response, "attempts");
        if (attempts && *attempts > 0) reply.winPercentage = winPercentageOf(*won, *attempts);
    }
    return reply;
}

int winPercentageOf(int won, int attempts) {
    long long percentage = static_cast<long long>(won) * 100 / attempts;
    if (percentage > INT_MAX) return INT_MAX;
    if (percentage < INT_MIN) return INT_MIN;
    return static_cast<int>(percentage);
}

ValueVector readBookmarkList(const ValueMap& response) {
    auto it = response.find("bookmark");
    if (it == response.end()) return {};
    return it->second.asValueVector();
}

int readRank(const ValueMap& response) { return readReplyInt(response, "rank").value_or(0); }

JudgedReply judgeServerReply(const std::string& text) {
    JudgedReply judged;
    // Two bytes cannot hold a useful reply: an empty object "{}" is rejected here.
    if (text.size() <= 2) return judged;
    Value parsed = JsonHelper::convertStringToValue(text);
    if (parsed.getType() != Value::Type::MAP) return judged;
    const ValueMap& reply = parsed.asValueMap();
    auto status = reply.find("status");
    if (status == reply.end()) {
        judged.verdict = ReplyVerdict::NoStatus;
        return judged;
    }
    if (!status->second.asBool()) return judged;
    judged.verdict = ReplyVerdict::Accepted;
    auto response = reply.find("response");
    if (response != reply.end()) {
        judged.hasResponse = true;
        judged.response = response->second.asValueMap();
    }
    return judged;
}
