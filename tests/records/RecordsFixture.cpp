/*
 * Gives each records test a known starting state and turns the recorded Java calls back into
 * server requests it can compare. SetUp points the settings at a temporary folder, scripts the
 * Java answers and clears the singletons, which outlive a single test; TearDown clears them again.
 * In between, a test acts, feeds answers in through reply, and reads what was sent from the Java
 * side's call list.
 */
#include "records/RecordsFixture.h"

#include "app/JsonHelper.h"
#include "app/UserDataHandler.h"
#include "engine/SettingsStore.h"
#include "kit/ServerReply.h"
#include "records/AchievementUserDefaults.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

namespace recordstest {

void RecordsTest::SetUp() {
    kit::SceneFixture::SetUp();
    engine::SettingsStore::getInstance()->setFilePath(dir_.file("settings.txt"));
    // The skip returns from SetUp at once, but TearDown still runs, hence its own null check.
    if (java() == nullptr)
        GTEST_SKIP() << "no Java VM";
    java()->reset();
    java()->answerText("AppActivity.getSHA1Key", "d1ge5t");
    java()->answerText("AppActivity.getTodaysDate", "25 Dec 2026");
    setOnline(true);
    setGameServiceAnswer(1);
    UserDataHandler::getInstance()->setUserId(12);
    UserDataHandler::getInstance()->setUniqueId(77);
    ServerInteraction::getInstance()->forgetRequestsInFlight();
    GameHandler::getInstance()->clearBookmarkedObject();
    GameHandler::getInstance()->achievementList.clear();
    // Has to follow setFilePath, so that the reload reads this test's settings file.
    AchievementUserDefaults::getInstance()->reloadFromStoredSettings();
    // Comes last, so calls made during the setup don't count as the test's own.
    java()->clearCalls();
}

void RecordsTest::TearDown() {
    ServerInteraction::getInstance()->forgetRequestsInFlight();
    GameHandler::getInstance()->clearBookmarkedObject();
    GameHandler::getInstance()->achievementList.clear();
    if (java() != nullptr)
        java()->reset();
    kit::SceneFixture::TearDown();
}

void RecordsTest::setOnline(bool online) { java()->answerBool("ConnectionDetector.isConnectingToInternet", online); }

void RecordsTest::setGameServiceAnswer(int answer) {
    java()->answerInt("AppActivity.unlockAchievement", answer);
    java()->answerInt("AppActivity.incrementAchievement", answer);
}

std::vector<SentRequest> sentRequestsOf(const std::vector<kit::JavaCall>& calls) {
    std::vector<SentRequest> requests;
    for (const kit::JavaCall& call : calls) {
        if (call.method != "RequestHandler.sendRequestToServer" || call.args.size() != 3)
            continue;
        // The request is JSON within JSON: the envelope's "json" entry is itself text and is
        // parsed a second time. Without a map or that entry the text stays empty, but the request
        // is still listed, so counts and order hold.
        engine::Value envelope = JsonHelper::convertStringToValue(call.args[0]);
        std::string json;
        if (envelope.getType() == engine::Value::Type::MAP) {
            auto it = envelope.asValueMap().find("json");
            if (it != envelope.asValueMap().end())
                json = it->second.asString();
        }
        requests.push_back({call.args[1], JsonHelper::convertStringToValue(json)});
    }
    return requests;
}

std::vector<SentRequest> RecordsTest::sent() const { return sentRequestsOf(java()->calls()); }

std::vector<std::string> RecordsTest::sentNames() const {
    std::vector<std::string> names;
    for (const SentRequest& request : sent())
        names.push_back(request.callName);
    return names;
}

std::vector<std::vector<std::string>> RecordsTest::callsOf(const std::string& method) const {
    std::vector<std::vector<std::string>> found;
    for (const kit::JavaCall& call : java()->calls()) {
        if (call.method == method)
            found.push_back(call.args);
    }
    return found;
}

void RecordsTest::reply(const std::string& callName, const std::string& text) { kit::replyFromServer(callName, text); }

}  // namespace recordstest
