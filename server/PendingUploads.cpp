/*
 * Keeps the list of achievement ids that still wait for the server, and tells which bookmark
 * records an upload covered. Adding and settling both split their texts with achievementIdsIn and
 * write a comma after each id, so the result of one can be fed to the other.
 */
#include "server/PendingUploads.h"

#include <algorithm>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

std::vector<std::string> achievementIdsIn(const std::string& idList) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= idList.size()) {
        size_t comma = idList.find(',', start);
        // The end of the text counts as a comma, so a last id without one is still found and start
        // then passes size(), which ends the loop.
        if (comma == std::string::npos)
            comma = idList.size();
        if (comma > start)
            ids.push_back(idList.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::string withAchievementIdsAdded(const std::string& pending, const std::string& ids) {
    std::vector<std::string> known = achievementIdsIn(pending);
    std::string result = pending;
    // A list whose last id lost its comma must not glue the next id to it.
    if (!result.empty() && result.back() != ',')
        result += ',';
    for (const std::string& id : achievementIdsIn(ids)) {
        if (std::find(known.begin(), known.end(), id) != known.end())
            continue;
        // Noting the id here also drops repeats within `ids`: "ach_3," plus "ach_8,ach_8" gives
        // "ach_3,ach_8,".
        known.push_back(id);
        result += id + ",";
    }
    // A pending text of commas alone holds no id and is cleared.
    return known.empty() ? std::string() : result;
}

std::string withoutAchievementIds(const std::string& pending, const std::string& sent) {
    std::vector<std::string> settled = achievementIdsIn(sent);
    std::string result;
    for (const std::string& id : achievementIdsIn(pending)) {
        // Whole ids are compared, so settling "ach_1" leaves "ach_10" pending.
        if (std::find(settled.begin(), settled.end(), id) != settled.end())
            continue;
        result += id + ",";
    }
    return result;
}

bool bookmarkWasCarried(const ValueVector& carried, int gameId, const std::string& date, int isDeleted) {
    for (const Value& element : carried) {
        const ValueMap& record = element.asValueMap();
        // The record is const, so a missing member is compared as Value::Null instead of being
        // inserted.
        auto field = [&record](const char* key) -> const Value& {
            auto it = record.find(key);
            return it == record.end() ? Value::Null : it->second;
        };
        if (field("gameId").asInt() == gameId && field("date").asString() == date &&
            field("isDeleted").asInt() == isDeleted) {
            return true;
        }
    }
    return false;
}
