// Profile pictures against a loopback picture server: what each download leaves on
// screen, the mask's cut, the grey flag, and that only the live download applies.
#include "records/ProfileImage.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "kit/HostilePictures.h"
#include "kit/LoopbackServer.h"
#include "kit/ShellScreenFixture.h"
#include "kit/TempDir.h"
#include "records/ProfilePicture.h"

namespace {

constexpr unsigned kRed = 0xff0000ffu;
constexpr unsigned kGreen = 0x00ff00ffu;
constexpr unsigned kBlue = 0x0000ffffu;

unsigned alphaOf(unsigned pixel) { return pixel & 0xffu; }
unsigned redOf(unsigned pixel) { return pixel >> 24; }
unsigned greenOf(unsigned pixel) { return (pixel >> 16) & 0xffu; }
unsigned blueOf(unsigned pixel) { return (pixel >> 8) & 0xffu; }

// Near a colour: the renderer's smoothing may move a channel by a few steps.
bool near(unsigned pixel, unsigned colour) {
    auto close = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 8; };
    return close(redOf(pixel), redOf(colour)) && close(greenOf(pixel), greenOf(colour)) &&
           close(blueOf(pixel), blueOf(colour)) && close(alphaOf(pixel), alphaOf(colour));
}

class ProfileImageTest : public kit::ShellScreenTest {
protected:
    void SetUp() override {
        kit::ShellScreenTest::SetUp();
        if (IsSkipped())
            return;
        if (server.port() == 0)
            GTEST_SKIP() << "no python3 to run the loopback server";
        // Downloads an earlier test left behind may never report to this test's frames.
        baseline = engine::HttpClient::getInstance()->getPendingCount();
    }

    // Runs frames until every download has completed; bounded so a hung transfer fails.
    void runUntilDownloaded() {
        for (int i = 0; i < 2000 && engine::HttpClient::getInstance()->getPendingCount() > baseline; ++i) {
            step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(engine::HttpClient::getInstance()->getPendingCount(), baseline);
    }

    // What the picture draws, upright, at its own size (position and anchor aside).
    engine::Image pixelsOf(ProfileImage* picture) {
        const engine::Size size = picture->getContentSize();
        engine::RenderTexture* target =
            engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        const engine::Vec2 kept = picture->getPosition();
        picture->setPosition(
            engine::Vec2(size.width * picture->getAnchorPoint().x, size.height * picture->getAnchorPoint().y));
        target->beginWithClear(0, 0, 0, 0);
        target->visitNode(picture);
        target->end();
        picture->setPosition(kept);
        engine::Image image;
        target->newImage(image);
        return image;
    }

    // A picture kept on the scene, so it lives across frames.
    ProfileImage* shown(const std::string& local, const std::string& address, bool circular,
                        const ProfilePicture::DownloadLimits& limits = ProfilePicture::kProfilePictureDownload) {
        ProfileImage* picture = ProfileImage::create(local, address, circular, limits);
        if (picture != nullptr)
            scene()->addChild(picture);
        return picture;
    }

    kit::TempDir served;
    kit::LoopbackServer server{"tests/records/picture_test_server.py", served.path()};
    int baseline = 0;
};

// Far below a decoded hostile frame (5000 x 5000 RGBA is 100 MB), above the download's own buffers.
constexpr long long kRefusalBudget = 24ll * 1024 * 1024;

// 3,000 MB as a profile picture or an achievement icon, announced or not, or a picture
// that trickles: the download is cut off as it arrives and fails within its deadline,
// the local picture stays (a failed picture is shown as the placeholder, without a
// word), the process stays within tens of megabytes, and the next download arrives.
TEST_F(ProfileImageTest, AFloodedOrTricklingPictureFailsInBoundedMemoryAndTheNextOneArrives) {
    const struct {
        const char* what;
        const char* local;
        bool circular;
        ProfilePicture::DownloadLimits limits;
    } uses[] = {
        {"profile picture", "Avtar_dj.png", true, ProfilePicture::kProfilePictureDownload},
        {"achievement icon", "default_achievement_icon.png", false, ProfilePicture::kAchievementIconDownload},
    };
    // Every transfer is capped at 2 s here, so a trickle fails within the test's wait.
    engine::HttpClient::getInstance()->setTimeouts(2, 2);
    for (const auto& use : uses) {
        EXPECT_LE(use.limits.maxBytes, ProfilePicture::kMaxDownloadBytes);
        EXPECT_LE(use.limits.seconds, 10);
        for (const char* kind : {"flood-announced", "flood", "trickle"}) {
            SCOPED_TRACE(std::string(use.what) + " " + kind);
            kit::PeakMemory peak;
            const auto start = std::chrono::steady_clock::now();
            ProfileImage* picture =
                shown(use.local, server.url(std::string("/") + kind + ".png"), use.circular, use.limits);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getPendingRequest()->getMaxResponseBytes(), use.limits.maxBytes);
            EXPECT_EQ(picture->getPendingRequest()->getTimeoutSeconds(), use.limits.seconds);
            engine::Texture2D* local = picture->getTexture();
            runUntilDownloaded();
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.5);
            EXPECT_EQ(picture->getPendingRequest(), nullptr) << "the download has ended";
            EXPECT_FALSE(picture->hasDownloadedPicture());
            EXPECT_EQ(picture->getTexture(), local);
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
            picture->sendHttpRequestToDownloadImage(server.url("/red.png"));
            runUntilDownloaded();
            EXPECT_TRUE(picture->hasDownloadedPicture()) << "the next download still goes out and arrives";
            picture->removeFromParent();
        }
    }
    engine::HttpClient::getInstance()->setTimeouts(30, 60);
}

// A PNG whose chunk claims more than the body holds is refused before the decoder
// sees it, as a profile picture and as an icon.
TEST_F(ProfileImageTest, APngWhoseChunkLiesIsRefusedInBoundedMemory) {
    int n = 0;
    for (const kit::HostilePicture& lying : kit::lyingPngs()) {
        SCOPED_TRACE(lying.what);
        const std::string name = "lying" + std::to_string(n++) + ".png";
        served.write(name, lying.bytes);
        EXPECT_EQ(ProfilePicture::checkDownloadedBody(reinterpret_cast<const unsigned char*>(lying.bytes.data()),
                                                      lying.bytes.size()),
                  ProfilePicture::BodyCheck::Damaged);
        ProfileImage* picture = shown("default_achievement_icon.png", server.url("/file/" + name), false,
                                      ProfilePicture::kAchievementIconDownload);
        ASSERT_NE(picture, nullptr);
        kit::PeakMemory peak;
        runUntilDownloaded();
        EXPECT_FALSE(picture->hasDownloadedPicture());
        EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        picture->removeFromParent();
    }
}

// Profile pictures and achievement icons download through the same picture: a hostile
// body leaves the local picture and never reaches an allocation of its claimed size.
TEST_F(ProfileImageTest, AHostileDownloadIsRefusedBeforeItsPixelsAreAllocated) {
    const struct {
        const char* what;
        const char* local;
        bool circular;
    } uses[] = {
        {"profile picture", "Avtar_dj.png", true},
        {"achievement icon", "default_achievement_icon.png", false},
    };
    int n = 0;
    for (const kit::HostilePicture& hostile : kit::hostilePictures()) {
        const std::string name = "hostile" + std::to_string(n++);
        served.write(name, hostile.bytes);
        for (const auto& use : uses) {
            SCOPED_TRACE(hostile.what + " as " + use.what);
            ProfileImage* picture = shown(use.local, server.url("/file/" + name), use.circular);
            ASSERT_NE(picture, nullptr);
            engine::Texture2D* local = picture->getTexture();
            kit::PeakMemory peak;
            runUntilDownloaded();
            EXPECT_FALSE(picture->hasDownloadedPicture());
            EXPECT_EQ(picture->getTexture(), local);
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
            picture->removeFromParent();
        }
    }
}

TEST_F(ProfileImageTest, ADownloadReplacesTheLocalPictureOnlyWhenItIsARealPictureWithinTheLimits) {
    const struct {
        const char* path;
        bool replaced;
    } cases[] = {
        {"/red.png", true},      {"/missing.png", false},   {"/half.png", false},
        {"/cut-off.png", false}, {"/oversized.png", false}, {"/too-wide.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ProfileImage* picture = shown("Avtar_dj.png", server.url(c.path), false);
        ASSERT_NE(picture, nullptr);
        engine::Texture2D* local = picture->getTexture();
        const engine::Size size = picture->getContentSize();
        EXPECT_NE(picture->getPendingRequest(), nullptr);
        runUntilDownloaded();
        EXPECT_EQ(picture->getPendingRequest(), nullptr);
        EXPECT_EQ(picture->hasDownloadedPicture(), c.replaced);
        EXPECT_EQ(picture->getTexture() == local, !c.replaced);
        // Either way the picture keeps the local picture's size.
        EXPECT_EQ(picture->getContentSize().width, size.width);
        EXPECT_EQ(picture->getContentSize().height, size.height);
        if (c.replaced) {
            // Unmasked, the 64 x 64 download stretches over the whole 128 x 128 area, corners too.
            engine::Image drawn = pixelsOf(picture);
            EXPECT_TRUE(near(drawn.getPixel(1, 1), kRed)) << std::hex << drawn.getPixel(1, 1);
            EXPECT_TRUE(near(drawn.getPixel(64, 64), kRed));
        }
        picture->removeFromParent();
    }
}

TEST_F(ProfileImageTest, AMaskedWidePictureCoversTheMaskCentredAndIsCutToItsCircle) {
    ProfileImage* picture = shown("Avtar_dj.png", server.url("/wide.png"), true);
    ASSERT_NE(picture, nullptr);
    const engine::Size size = picture->getContentSize();
    runUntilDownloaded();
    ASSERT_TRUE(picture->hasDownloadedPicture());
    EXPECT_EQ(picture->getContentSize().width, size.width);
    EXPECT_EQ(picture->getContentSize().height, size.height);
    engine::Image drawn = pixelsOf(picture);
    const int w = drawn.getWidth();
    const int h = drawn.getHeight();
    // Scaled to the mask's height, only the middle 50 columns (green then blue) show.
    EXPECT_TRUE(near(drawn.getPixel(w / 4, h / 2), kGreen)) << std::hex << drawn.getPixel(w / 4, h / 2);
    EXPECT_TRUE(near(drawn.getPixel(3 * w / 4, h / 2), kBlue)) << std::hex << drawn.getPixel(3 * w / 4, h / 2);
    EXPECT_TRUE(near(drawn.getPixel(w / 2 - 8, h / 4), kGreen));
    // Outside the circle nothing is drawn, and the red outer bands never show.
    EXPECT_EQ(alphaOf(drawn.getPixel(1, 1)), 0u);
    EXPECT_EQ(alphaOf(drawn.getPixel(w - 2, h - 2)), 0u);
    for (int x = 0; x < w; x += 4)
        EXPECT_FALSE(redOf(drawn.getPixel(x, h / 2)) > 128 && greenOf(drawn.getPixel(x, h / 2)) < 64 &&
                     blueOf(drawn.getPixel(x, h / 2)) < 64)
            << x;
}

TEST_F(ProfileImageTest, TheGreyFlagGreysOnlyTheDownloadedPicture) {
    ProfileImage* picture = shown("default_achievement_icon.png", server.url("/blue.png"), false);
    ASSERT_NE(picture, nullptr);
    picture->setIsGreyScaleImg(true);
    // The local picture shown until the download completes keeps its colours.
    EXPECT_EQ(picture->getGLProgram(), nullptr);
    runUntilDownloaded();
    ASSERT_TRUE(picture->hasDownloadedPicture());
    ASSERT_NE(picture->getGLProgram(), nullptr);
    const unsigned middle = pixelsOf(picture).getPixel(10, 10);
    EXPECT_EQ(redOf(middle), greenOf(middle));
    EXPECT_EQ(greenOf(middle), blueOf(middle));
    EXPECT_LT(blueOf(middle), 100u);  // blue's luma, not blue

    ProfileImage* failed = shown("default_achievement_icon.png", server.url("/missing.png"), false);
    failed->setIsGreyScaleImg(true);
    runUntilDownloaded();
    EXPECT_EQ(failed->getGLProgram(), nullptr);
}

TEST_F(ProfileImageTest, ASecondDownloadDetachesTheFirstSoOnlyTheLatestApplies) {
    ProfileImage* picture = shown("Avtar_dj.png", server.url("/slow-red.png"), false);
    ASSERT_NE(picture, nullptr);
    engine::HttpRequest* first = picture->getPendingRequest();
    picture->sendHttpRequestToDownloadImage(server.url("/blue.png"));
    EXPECT_NE(picture->getPendingRequest(), first);
    // The fast blue arrives first; the slow red arrives later and must change nothing.
    runUntilDownloaded();
    EXPECT_TRUE(near(pixelsOf(picture).getPixel(64, 64), kBlue)) << std::hex << pixelsOf(picture).getPixel(64, 64);
}

TEST_F(ProfileImageTest, APictureDestroyedWhileDownloadingLeavesOtherDownloadsRunning) {
    ProfileImage* doomed = shown("Avtar_dj.png", server.url("/slow-red.png"), true);
    ProfileImage* survivor = shown("Avtar_dj.png", server.url("/blue.png"), false);
    ASSERT_NE(doomed, nullptr);
    ASSERT_NE(survivor, nullptr);
    doomed->removeFromParent();
    step(1.0f / 60);  // the pool drains: the doomed picture is gone
    runUntilDownloaded();
    EXPECT_TRUE(survivor->hasDownloadedPicture());
}

TEST_F(ProfileImageTest, ABadIdOrAvatarMakesNoRequestAndAMissingPictureFallsBackToThePlaceholder) {
    for (const ProfilePicture::Source& source :
         {ProfilePicture::forAccount("player", "1/../../x"), ProfilePicture::forBoardEntry("../../etc/passwd"),
          ProfilePicture::forBoardEntry(""), ProfilePicture::forAccount("guest", "/data/avatar.png")}) {
        ProfileImage* picture = ProfileImage::create(source.localPicture, source.address, true);
        ASSERT_NE(picture, nullptr) << source.localPicture;
        EXPECT_EQ(picture->getMaskingImage(), "Avtar_dj.png");
        EXPECT_EQ(picture->getPendingRequest(), nullptr);
    }
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), baseline);

    EXPECT_EQ(ProfileImage::create("no_such_avatar.png", "", true), nullptr);
    ProfileImage* fallback = ProfileImage::createOrPlaceholder("no_such_avatar.png", "", true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getMaskingImage(), "Avtar_dj.png");

    // The server saw nothing but this question.
    std::string asked = "?";
    engine::HttpRequest* question = engine::HttpRequest::create();
    question->setUrl(server.url("/asked"));
    question->setResponseCallback([&asked](engine::HttpClient*, engine::HttpResponse* response) {
        asked.assign(response->getResponseData().begin(), response->getResponseData().end());
    });
    engine::HttpClient::getInstance()->send(question);
    runUntilDownloaded();
    EXPECT_EQ(asked, "");
}

}  // namespace
