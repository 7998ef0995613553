// A game-server reply text through the judge and every reader of a reply's "response".
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/ReplyReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    parseServerReply(text);
    JudgedReply reply = judgeServerReply(text);
    if (!reply.hasResponse)
        return 0;
    const engine::ValueMap& response = reply.response;
    readUserDetails(response);
    readGameFigures(response);
    readConfigProperties(response);
    readSolutionReply(response);
    readBookmarkList(response);
    readRank(response);
    readReplyInt(response, "userId");
    return 0;
}
