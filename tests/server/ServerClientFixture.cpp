/*
 * Runs the game-server client against a recording Java side and turns the recorded calls back into
 * requests that a test can inspect. SetUp gives the Java side fixed answers and resets state the
 * singletons would carry over from an earlier test; TearDown drops the requests in flight and the
 * recordings again. Outgoing traffic is read back by sent(), while replies and action codes are
 * pushed in through native entry points. Both directions depend on kit::JavaSide, so a test body
 * needs a SetUp that found a Java VM.
 */
#include "server/ServerClientFixture.h"

#include <fstream>
#include <jni.h>
#include <sstream>

#include "app/JsonHelper.h"
#include "app/UserDataHandler.h"
#include "engine/Jni.h"
#include "engine/SettingsStore.h"
#include "kit/JavaSide.h"
#include "kit/ServerReply.h"
#include "server/ServerInteraction.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_callbackToCppWithActionAndResponse(JNIEnv*, jclass, jint,
                                                                                               jstring);
}

namespace servertest {

using engine::Value;

ProbeLayer* ProbeLayer::create() {
    auto* probe = new ProbeLayer();
    probe->init();
    probe->autorelease();
    return probe;
}

void ServerClientTest::SetUp() {
    kit::SceneFixture::SetUp();
    kit::JavaSide* java = kit::JavaSide::get();
    // The skip returns from this function alone. A derived SetUp carries on after it and has to
    // ask IsSkipped() itself, and TearDown still runs.
    if (java == nullptr)
        GTEST_SKIP() << "no Java VM";
    java->reset();
    java->answerText("AppActivity.getSHA1Key", kDigest);
    java->answerText("AppActivity.getAppVersion", "2.1");
    java->answerText("AppActivity.getDeviceId", "dev-1");
    java->answerText("AppActivity.getOsVersion", "14");
    java->answerText("AppActivity.getTimeZone", "Asia/Kolkata");
    java->answerText("AppActivity.getDeviceName", "Pixel 8");
    java->answerText("AppActivity.getUserCountryName", "India");
    setOnline(true);
    engine::SettingsStore::getInstance()->setFilePath(dir_.path() + "/settings.txt");
    // The client is a singleton: a registration still in flight from an earlier test would hold
    // back the guarded calls of this one.
    ServerInteraction::getInstance()->forgetRequestsInFlight();
    UserDataHandler::getInstance()->solutionDictionary.clear();
    UserDataHandler::getInstance()->winPercentage = 0;
    UserDataHandler::getInstance()->winPercentageByDeal.clear();
}

void ServerClientTest::TearDown() {
    ServerInteraction::getInstance()->forgetRequestsInFlight();
    // Null after a skipped SetUp, because TearDown runs then too.
    if (kit::JavaSide* java = kit::JavaSide::get())
        java->reset();
    kit::SceneFixture::TearDown();
}

void ServerClientTest::setOnline(bool online) {
    kit::JavaSide::get()->answerBool("ConnectionDetector.isConnectingToInternet", online);
}

void ServerClientTest::setRegistered() {
    UserDataHandler::getInstance()->setUserId(12);
    UserDataHandler::getInstance()->setUniqueId(77);
}

// Rebuilt from the recording on every call, so clearCalls() empties the result and a copy taken
// earlier stays as it was.
std::vector<SentRequest> ServerClientTest::sent() const {
    std::vector<SentRequest> requests;
    for (const kit::JavaCall& call : kit::JavaSide::get()->calls()) {
        // The size check protects the three index reads below; other recorded Java calls are
        // passed over.
        if (call.method != "RequestHandler.sendRequestToServer" || call.args.size() != 3)
            continue;
        SentRequest request;
        request.body = call.args[0];
        request.callName = call.args[1];
        request.endpoint = call.args[2];
        request.envelope = JsonHelper::convertStringToValue(request.body);
        // Refers into request.envelope, so it must not be used once the request has been moved
        // into the vector.
        const engine::ValueMap& envelope = request.envelope.asValueMap();
        for (const char* digestKey : {"m", "msd"}) {
            auto it = envelope.find(digestKey);
            if (it != envelope.end())
                request.digest = it->second.asString();
        }
        auto json = envelope.find("json");
        if (json != envelope.end())
            request.json = json->second.asString();
        request.inner = JsonHelper::convertStringToValue(request.json);
        requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<std::string> ServerClientTest::sentNames() const {
    std::vector<std::string> names;
    for (const SentRequest& request : sent())
        names.push_back(request.callName);
    return names;
}

void ServerClientTest::clearCalls() { kit::JavaSide::get()->clearCalls(); }

std::vector<std::string> ServerClientTest::javaMethods() const { return kit::JavaSide::get()->methodsCalled(); }

void ServerClientTest::reply(const std::string& callName, const std::string& text) {
    kit::replyFromServer(callName, text);
}

void ServerClientTest::javaAction(int code, const std::string& text) {
    JNIEnv* env = engine::JniHelper::getEnv();
    jstring response = engine::JniHelper::newString(env, text);
    Java_com_velmora_kestrow_AppActivity_callbackToCppWithActionAndResponse(env, nullptr, code, response);
    // No return to Java follows that would release the local reference, so it is released by hand.
    env->DeleteLocalRef(response);
}

std::string ServerClientTest::storedFile() const {
    // Reads the disk and not the store's memory, byte for byte. A file that cannot be opened gives
    // an empty text.
    std::ifstream in(engine::SettingsStore::getInstance()->getFilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProbeLayer* ServerClientTest::addProbe() {
    ProbeLayer* probe = ProbeLayer::create();
    scene()->addChild(probe);
    return probe;
}

}  // namespace servertest
