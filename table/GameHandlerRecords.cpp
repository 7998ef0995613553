// The board owner's bookmark and achievement lists: each operation is the list's own.
#include "table/GameHandler.h"

// Callers that go through getInstance() share the single bookmarkList member, so a change made by
// one screen is what the next call from another screen reads.
void GameHandler::bookMarkedGameToObj() { bookmarkList.bookMarkedGameToObj(); }
void GameHandler::bookMarkedGameToString() { bookmarkList.bookMarkedGameToString(); }
bool GameHandler::isBookMarkGame(int deal) const { return bookmarkList.isBookMarkGame(deal); }
bool GameHandler::bookMarkGame(int deal) { return bookmarkList.bookMarkGame(deal); }
void GameHandler::deleteBookedMarkGame(int deal) { bookmarkList.deleteBookedMarkGame(deal); }
void GameHandler::updateStatusOfBookmarkedGameList(int deal) { bookmarkList.updateStatusOfBookmarkedGameList(deal); }
int GameHandler::getBookMarkCount() const { return bookmarkList.getBookMarkCount(); }
void GameHandler::updateBookMarkGameOnServer() { bookmarkList.updateBookMarkGameOnServer(); }
void GameHandler::updateBookMarkGameServerUpdatedStatusOnClient() {
    bookmarkList.updateBookMarkGameServerUpdatedStatusOnClient();
}
void GameHandler::manageBookmarkedGameResponseFromServer(engine::ValueVector list) {
    // The vector arrived by value and belongs to this call, so it is moved on rather than copied a
    // second time; it must not be read after this line.
    bookmarkList.manageBookmarkedGameResponseFromServer(std::move(list));
}
void GameHandler::clearBookmarkedObject() { bookmarkList.clearBookmarkedObject(); }

void GameHandler::setAllAchvmnt() { achievementList.setAllAchvmnt(); }
void GameHandler::userAchvmntToString() { achievementList.userAchvmntToString(); }
void GameHandler::userAchvmntToObj() { achievementList.userAchvmntToObj(); }
// The identifier travels as a bare pointer, so the caller has to keep its text alive until the
// call returns.
void GameHandler::updateStatusOfAchvmnt(const char* identifier, int status, int accepted, int pendingIncrement) {
    achievementList.updateStatusOfAchvmnt(identifier, status, accepted, pendingIncrement);
}
// This getter and the setter below call static functions of the list's class, so neither touches
// the achievementList member or the records it holds.
bool GameHandler::getHasSavedAchvmnt() { return AchievementList::getHasSavedAchvmnt(); }
void GameHandler::setHasSavedAchvmnt(bool saved) { AchievementList::setHasSavedAchvmnt(saved); }
