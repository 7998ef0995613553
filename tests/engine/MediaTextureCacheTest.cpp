// Which pictures the texture cache holds to the limits of downloads: every picture in
// the writable folder, where downloads are kept, however its path is spelled.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "kit/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Image;
using engine::TextureCache;

// A real PNG wider than any download may be, and well within what a packaged picture may be.
std::string pngWiderThanADownload() {
    // Derived from the limit, so the picture stays too wide for a download if the limit changes.
    const int width = Image::MAX_DOWNLOAD_SIDE + 100;
    const std::vector<unsigned char> rgba(static_cast<size_t>(width) * 2 * 4, 180);
    Image image;
    std::vector<unsigned char> bytes;
    // An encoding failure comes back as an empty string, which the test asserts against before
    // using it.
    if (!image.initWithRawData(rgba.data(), width, 2) || !image.encode(Image::Format::PNG, bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
}

class MediaTextureCache : public ::testing::Test {
protected:
    // The writable path belongs to a shared singleton, so it is kept here and put back in
    // TearDown.
    void SetUp() override { kept = FileUtils::getInstance()->getWritablePath(); }
    void TearDown() override {
        FileUtils::getInstance()->setWritablePath(kept);
        TextureCache::getInstance()->removeAllTextures();
    }

    kit::TempDir dir;
    std::string kept;
};

TEST_F(MediaTextureCache, EveryPictureInTheWritableFolderMeetsTheDownloadLimitsHoweverItsPathIsSpelled) {
    const std::string wide = pngWiderThanADownload();
    ASSERT_FALSE(wide.empty());
    // PNG bytes under a .webp name: the cases that load show that the content decides the format,
    // not the ending.
    dir.write("data/kestrow_cards_style1.webp", wide);
    dir.write("data-old/kestrow_cards_style1.webp", wide);
    // Gives the data folder a second name, so a path can lead into it without containing "data" as
    // its folder.
    ASSERT_EQ(symlink(dir.file("data").c_str(), dir.file("link").c_str()), 0);
    // The picture is too wide for a download, so loads is false where it counts as being in the
    // writable folder. The last two cases guard against comparing paths as plain text: "data"
    // begins "data-old", and "dat" begins "data", yet neither folder holds the picture named.
    const struct {
        const char* what;
        std::string writable;
        std::string picture;
        bool loads;
    } cases[] = {
        {"in the folder", dir.file("data"), dir.file("data/kestrow_cards_style1.webp"), false},
        {"through a \".\"", dir.file("data"), dir.path() + "/./data/kestrow_cards_style1.webp", false},
        {"through \"..\"", dir.file("data"), dir.file("data-old/../data/kestrow_cards_style1.webp"), false},
        {"through a link", dir.file("data"), dir.file("link/kestrow_cards_style1.webp"), false},
        {"folder named through a link", dir.file("link"), dir.file("data/kestrow_cards_style1.webp"), false},
        {"a folder whose name starts alike", dir.file("data"), dir.file("data-old/kestrow_cards_style1.webp"), true},
        {"beside a folder named alike", dir.path() + "/dat", dir.file("data/kestrow_cards_style1.webp"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileUtils::getInstance()->setWritablePath(c.writable);
        // The same picture path recurs under different writable folders, so a cached texture must
        // not answer for the case at hand.
        TextureCache::getInstance()->removeAllTextures();
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.picture) != nullptr, c.loads) << c.picture;
    }
}

}  // namespace
