#pragma once

#include <string>
#include <vector>

#include "engine/Value.h"

// What an upload carried, so its success reply settles exactly that. Replies are
// matched to requests by call name alone, and the list of ids or records that a
// request carried may have grown by the time its reply comes: a success must not
// settle what the server has not seen yet.

/// The ids of an achievement id list ("ach_3,ach_8,"), in order; empty pieces dropped.
std::vector<std::string> achievementIdsIn(const std::string& idList);

/// The pending list with each id of `ids` that it lacks appended, each followed by ",".
std::string withAchievementIdsAdded(const std::string& pending, const std::string& ids);

/// The pending list without any of the ids that `sent` holds; the rest keep their order.
std::string withoutAchievementIds(const std::string& pending, const std::string& sent);

/// Whether an uploaded list of bookmark records ({"gameId", "solved_status", "date",
/// "isDeleted"}) carried the record as it is now: same deal, date and deleted flag.
/// A record revived or re-dated after the upload left was not carried.
bool bookmarkWasCarried(const engine::ValueVector& carried, int gameId, const std::string& date, int isDeleted);

/// What the requests of one call name still out carried, oldest first. A reply of
/// any kind settles the oldest; a few lost replies only make the list drop its oldest.
template <typename Carried>
class InFlightUploads {
public:
    /// Remembers what a request just handed over carried.
    void add(Carried carried) {
        if (inFlight_.size() >= kLimit)
            inFlight_.erase(inFlight_.begin());
        inFlight_.push_back(std::move(carried));
    }
    /// Hands out and forgets what the oldest request carried; false when none is out.
    bool takeOldest(Carried& carried) {
        if (inFlight_.empty())
            return false;
        carried = std::move(inFlight_.front());
        inFlight_.erase(inFlight_.begin());
        return true;
    }
    size_t size() const { return inFlight_.size(); }
    void clear() { inFlight_.clear(); }

private:
    static constexpr size_t kLimit = 8;
    std::vector<Carried> inFlight_;
};
