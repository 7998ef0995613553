#include "engine/HttpClient.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/Director.h"
#include "kit/HostilePictures.h"
#include "kit/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A port on the loopback address that nothing listens on.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

struct Seen {
    bool called = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
    size_t size = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (server.port() == 0)
            GTEST_SKIP() << "no python3 to run the loopback server";
    }

    HttpRequest* request(const std::string& url, Seen* seen, const std::string& tag = "") {
        HttpRequest* made = HttpRequest::create();
        made->setUrl(url);
        made->setTag(tag);
        made->setResponseCallback([seen](HttpClient*, HttpResponse* response) {
            seen->called = true;
            seen->succeeded = response->isSucceed();
            seen->code = response->getResponseCode();
            const auto& data = response->getResponseData();
            seen->size = data.size();
            seen->body.assign(data.begin(), data.begin() + std::min<size_t>(data.size(), 64));
            seen->error = response->getErrorBuffer();
            seen->tag = response->getHttpRequest()->getTag();
            seen->thread = std::this_thread::get_id();
        });
        return made;
    }

    // Runs frames until nothing is pending; bounded so a hung transfer fails the test.
    void runUntilDone() {
        for (int i = 0; i < 2000 && HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0);
    }

    kit::LoopbackServer server{"tests/engine/http_test_server.py"};
};

}  // namespace

TEST_F(HttpClientTest, AnswersReachTheirCompletionsOnTheEngineThread) {
    Seen ok, missing, big, slow, refused, posted, notHttp;
    HttpClient* client = HttpClient::getInstance();
    client->send(request(server.url("/ok"), &ok, "face_1.png"));
    client->send(request(server.url("/missing"), &missing));
    client->send(request(server.url("/big"), &big));
    client->send(request(server.url("/slow"), &slow));
    client->send(request("http://127.0.0.1:" + std::to_string(closedPort()) + "/", &refused));
    client->send(request("file:///etc/hostname", &notHttp));
    HttpRequest* post = request(server.url("/echo"), &posted);
    post->setRequestType(HttpRequest::Type::POST);
    post->setRequestData("a=1&b=2", 7);
    client->send(post);
    runUntilDone();

    struct Case {
        const char* name;
        const Seen& seen;
        bool succeeded;
        long code;
        const char* body;
    };
    const Case cases[] = {
        {"ok", ok, true, 200, "hello"},
        {"404", missing, false, 404, "nope"},
        {"slow", slow, true, 200, "slow"},
        {"refused", refused, false, 0, ""},
        {"post", posted, true, 200, "got:a=1&b=2"},
        {"not http", notHttp, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.seen.called);
        EXPECT_EQ(c.seen.succeeded, c.succeeded);
        EXPECT_EQ(c.seen.code, c.code);
        EXPECT_EQ(c.seen.body, c.body);
        EXPECT_EQ(c.seen.error.empty(), c.succeeded);
        EXPECT_EQ(c.seen.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(ok.tag, "face_1.png");
    EXPECT_TRUE(big.succeeded);
    EXPECT_EQ(big.size, 1536000u);
}

TEST_F(HttpClientTest, ADetachedCompletionIsNeverCalled) {
    Seen seen;
    HttpRequest* slow = request(server.url("/slow"), &seen);
    slow->retain();
    HttpClient::getInstance()->send(slow);
    // The owner goes away while the request is out.
    slow->setResponseCallback(nullptr);
    runUntilDone();
    EXPECT_FALSE(seen.called);
    slow->release();
}

TEST_F(HttpClientTest, NothingIsDeliveredBetweenFrames) {
    Seen seen;
    HttpClient::getInstance()->send(request(server.url("/ok"), &seen));
    // However long the transfer has had, the answer waits for a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(seen.called);
    runUntilDone();
    EXPECT_TRUE(seen.called);
}

namespace {

// Far below what the hostile bodies would take if kept (3,000 MB), above the client's
// own buffers and a body at its limit.
constexpr long long kFloodBudget = 40ll * 1024 * 1024;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// A body past the request's limit ends the transfer where it passes it, whether its
// length was announced (refused before it is read), left out (it would end only when
// the connection closes) or trickles in: the request fails with no body, in bounded
// memory and within its deadline, and the next request still goes out.
TEST_F(HttpClientTest, ABodyPastItsLimitFailsAtOnceInBoundedMemory) {
    const struct {
        const char* path;
        double seconds;  // the most the failure may take
    } cases[] = {
        {"/flood-announced", 1.0},
        {"/flood", 2.0},
        {"/trickle", 3.5},
    };
    HttpClient* client = HttpClient::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Seen hostile, next;
        kit::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        HttpRequest* sent = request(server.url(c.path), &hostile);
        sent->setMaxResponseBytes(1024 * 1024);
        sent->setTimeoutSeconds(2);
        client->send(sent);
        runUntilDone();
        EXPECT_LT(secondsSince(start), c.seconds);
        EXPECT_TRUE(hostile.called);
        EXPECT_FALSE(hostile.succeeded);
        EXPECT_EQ(hostile.size, 0u) << "a broken-off body is thrown away";
        EXPECT_FALSE(hostile.error.empty());
        EXPECT_LT(peak.riseBytes(), kFloodBudget);
        client->send(request(server.url("/ok"), &next));
        runUntilDone();
        EXPECT_TRUE(next.succeeded);
        EXPECT_EQ(next.body, "hello");
    }
}

TEST_F(HttpClientTest, ABodyUpToItsLimitArrivesWhole) {
    Seen atLimit, overLimit;
    HttpRequest* exact = request(server.url("/big"), &atLimit);
    exact->setMaxResponseBytes(1536000);
    HttpRequest* cut = request(server.url("/big"), &overLimit);
    cut->setMaxResponseBytes(1535999);
    HttpClient::getInstance()->send(exact);
    HttpClient::getInstance()->send(cut);
    runUntilDone();
    EXPECT_TRUE(atLimit.succeeded);
    EXPECT_EQ(atLimit.size, 1536000u);
    EXPECT_FALSE(overLimit.succeeded);
    EXPECT_EQ(overLimit.size, 0u);
    EXPECT_NE(overLimit.error.find("limit"), std::string::npos) << overLimit.error;
}

// Hosts that stall after their headers hold their workers until their deadline; a
// request sent after them does not wait for that.
TEST_F(HttpClientTest, StalledHostsDoNotHoldBackTheRequestsAfterThem) {
    HttpClient* client = HttpClient::getInstance();
    Seen stalled[HttpClient::kReadyWorkers + 2];
    for (Seen& seen : stalled) {
        HttpRequest* sent = request(server.url("/stall"), &seen);
        sent->setTimeoutSeconds(3);
        client->send(sent);
    }
    Seen next;
    const auto start = std::chrono::steady_clock::now();
    client->send(request(server.url("/ok"), &next));
    for (int i = 0; i < 400 && !next.called; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(next.succeeded);
    EXPECT_LT(secondsSince(start), 1.5);
    runUntilDone();
    for (const Seen& seen : stalled)
        EXPECT_FALSE(seen.succeeded);
}
