/*
 * Encodes, decodes, saves and loads small pictures through engine::Image and compares what comes
 * back with what went in. The pictures are raw RGBA buffers built here or byte strings from the
 * kit, both well-formed and malformed. Two roads run through the tests: the plain image loads,
 * which packaged files take, and the download loads, which add limits on byte count and side
 * length. A refusal is judged by the return value, by the image being left as it was and, for
 * pictures that claim too much, by how far memory rose.
 */
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Image.h"
#include "kit/HostilePictures.h"

using engine::Image;

namespace {

// A 4 x 3 picture whose pixels all differ, with a few levels of alpha.
Image testPicture() {
    // Red grows with x and green with y, so swapped rows, columns or channels show up as a wrong
    // pixel. Pixel (2, 1), for example, is red 90, green 75, blue 140 and alpha 195, while column
    // 3 has alpha 0 in every row.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            rgba.push_back(static_cast<unsigned char>(40 * x + 10));
            rgba.push_back(static_cast<unsigned char>(70 * y + 5));
            rgba.push_back(static_cast<unsigned char>(200 - 30 * x));
            rgba.push_back(static_cast<unsigned char>(x == 3 ? 0 : 255 - 60 * y));
        }
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
    // cannot be used in a function that returns an Image.
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), 4, 3));
    return image;
}

// The process id keeps test processes running side by side off each other's files. Within one
// process only the name tells files apart, so each test needs names of its own.
std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/kestrow_media_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace

TEST(MediaImage, LosslessFormatsRoundTripEveryPixel) {
    const Image source = testPicture();
    for (Image::Format format : {Image::Format::PNG, Image::Format::WEBP}) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(source.encode(format, bytes));
        // The format has to be recognised from the bytes alone, since no file name goes with them.
        EXPECT_EQ(Image::detectFormat(bytes.data(), bytes.size()), format);
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
        EXPECT_EQ(decoded.getFileType(), format);
        ASSERT_EQ(decoded.getWidth(), 4);
        ASSERT_EQ(decoded.getHeight(), 3);
        // Stops before column 3, whose pixels are fully transparent; the three columns compared
        // have alpha 255, 195 and 135 by row, so partial alpha must survive exactly too.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(decoded.getPixel(x, y), source.getPixel(x, y)) << x << "," << y;
        // Fully transparent pixels keep their alpha; their colour does not matter.
        EXPECT_EQ(decoded.getPixel(3, 1) & 0xff, 0u);
    }
}

TEST(MediaImage, PngOfNoiseThatDoesNotCompressStillRoundTrips) {
    // Noise is the worst case for the compressor: the output is then larger than
    // the pixels, and must still fit and come back whole.
    const int w = 97, h = 61;
    // 97 x 61 pixels of four bytes make 23668 bytes.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    // A fixed, non-zero seed gives the same noise on every run; from zero the shifts and XORs
    // below would yield nothing but zeros.
    unsigned int state = 2463534242u;
    for (unsigned char& byte : rgba) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state);
    }
    Image source;
    ASSERT_TRUE(source.initWithRawData(rgba.data(), w, h));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(source.encode(Image::Format::PNG, bytes));
    // Proves that the noise really reached the case under test: if the output were smaller than
    // the pixels, the round trip below would say nothing about an output that outgrows them.
    EXPECT_GT(bytes.size(), rgba.size());
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
    // Compares the whole buffer, so unlike the small picture above, the colour of any pixel whose
    // random alpha is 0 must come back as well.
    EXPECT_EQ(decoded.getData(), source.getData());
}

TEST(MediaImage, JpegKeepsSizeAndApproximateColourOnBlack) {
    // One flat, opaque colour leaves no edges for a lossy format to smear, so only small rounding
    // errors are left and a narrow tolerance will do.
    std::vector<unsigned char> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 40;
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    Image source;
    ASSERT_TRUE(source.initWithRawData(rgba.data(), 16, 16));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(source.encode(Image::Format::JPEG, bytes));
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(decoded.getFileType(), Image::Format::JPEG);
    EXPECT_EQ(decoded.getWidth(), 16);
    // A pixel is packed with red in the top byte and alpha in the lowest: an exact copy would read
    // 0xC8285AFF. Red may land between 194 and 206, but alpha must be exactly 255, as JPEG stores
    // none and the decoder has to fill it in.
    const unsigned int p = decoded.getPixel(8, 8);
    EXPECT_NEAR(static_cast<int>(p >> 24), 200, 6);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 40, 6);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 90, 6);
    EXPECT_EQ(p & 0xff, 255u);
}

// Well below any decoded hostile frame (5000 x 5000 RGBA is 100 MB), well above the noise.
constexpr long long kRefusalBudget = 24ll * 1024 * 1024;

TEST(MediaImage, PicturesFromOutsideAreRefusedBeforeTheirPixelsAreAllocated) {
    for (const kit::HostilePicture& hostile : kit::hostilePictures()) {
        SCOPED_TRACE(hostile.what);
        const auto* bytes = reinterpret_cast<const unsigned char*>(hostile.bytes.data());
        // Keeps the cases themselves small, at most about a kilobyte over the download limit, so
        // that a large rise in memory can only come from what a picture claims and not from its
        // body.
        EXPECT_LT(hostile.bytes.size(), 1024u + Image::MAX_DOWNLOAD_BYTES);
        kit::PeakMemory peak;
        Image image;
        EXPECT_FALSE(image.initWithDownloadedData(bytes, hostile.bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        // A header beyond what any picture may claim is refused on every road, packaged files too.
        if (hostile.what.find("61933") != std::string::npos || hostile.what.find("16384") != std::string::npos) {
            // A second meter, so this load is measured apart from the one above. The case is
            // picked by the numbers in its description, which must therefore stay in step with the
            // condition.
            kit::PeakMemory anyRoad;
            EXPECT_FALSE(image.initWithImageData(bytes, hostile.bytes.size()));
            EXPECT_LT(anyRoad.riseBytes(), kRefusalBudget);
        }
    }
}

// A chunk claiming more than the rest of the body would have libpng allocate (and
// fill) what it claims, 2 GB for a 57-byte picture: it is refused on every road first.
TEST(MediaImage, APngWhoseChunkClaimsMoreThanTheBodyIsRefusedOnEveryRoad) {
    const std::string path = tempPath("lying.png");
    for (const kit::HostilePicture& lying : kit::lyingPngs()) {
        SCOPED_TRACE(lying.what);
        const auto* bytes = reinterpret_cast<const unsigned char*>(lying.bytes.data());
        // The chunk check is asked directly first, then all four loads, from memory and from file,
        // must give the same answer.
        EXPECT_FALSE(Image::pngChunksFitBody(bytes, lying.bytes.size()));
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(lying.bytes.data(), 1, lying.bytes.size(), file);
        // Closed before any load, so that the buffered bytes are in the file when it is read.
        std::fclose(file);
        kit::PeakMemory peak;
        Image image;
        EXPECT_FALSE(image.initWithDownloadedData(bytes, lying.bytes.size()));
        EXPECT_FALSE(image.initWithImageData(bytes, lying.bytes.size()));
        EXPECT_FALSE(image.initWithDownloadedFile(path));
        EXPECT_FALSE(image.initWithImageFile(path));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_LT(peak.riseBytes(), kRefusalBudget);
    }
    // Holds the kit's first case to the size quoted in the comment above this test.
    EXPECT_EQ(kit::lyingPngs().front().bytes.size(), 57u);
    std::remove(path.c_str());
    // Whole pictures pass, with or without bytes after their end chunk.
    for (const std::string& good : {kit::goodPng(), kit::goodPngPaddedTo(4096)}) {
        EXPECT_TRUE(Image::pngChunksFitBody(reinterpret_cast<const unsigned char*>(good.data()), good.size()));
    }
}

// libjpeg only warns of a body cut short and greys the rest: such a picture is refused.
TEST(MediaImage, AJpegCutShortIsRefused) {
    const std::string whole = kit::goodJpeg(240, 180);
    ASSERT_GT(whole.size(), 1000u);
    Image image;
    // The uncut picture has to load first; otherwise the refusals below could have some other
    // cause than the cut.
    EXPECT_TRUE(image.initWithDownloadedData(reinterpret_cast<const unsigned char*>(whole.data()), whole.size()));
    EXPECT_EQ(image.getWidth(), 240);
    // A JPEG ends in a two-byte end marker, so the cut at size - 2 loses little more than that and
    // is the hardest to notice. The other two lose about half of the body or more.
    for (size_t kept : {whole.size() * 2 / 5, whole.size() - 2, whole.size() / 2}) {
        SCOPED_TRACE(kept);
        const auto* bytes = reinterpret_cast<const unsigned char*>(whole.data());
        Image cut;
        EXPECT_FALSE(cut.initWithDownloadedData(bytes, kept));
        EXPECT_FALSE(cut.initWithImageData(bytes, kept));
        EXPECT_TRUE(cut.isEmpty());
    }
}

TEST(MediaImage, TheDownloadLimitsLetThroughWhatIsWithinThem) {
    // Padded to exactly the limit, which shows that the limit itself is still allowed.
    const std::string atLimit = kit::goodPngPaddedTo(Image::MAX_DOWNLOAD_BYTES);
    Image image;
    EXPECT_TRUE(image.initWithDownloadedData(reinterpret_cast<const unsigned char*>(atLimit.data()), atLimit.size()));
    EXPECT_EQ(image.getWidth(), 2);
    for (int side : {Image::MAX_DOWNLOAD_SIDE, Image::MAX_DOWNLOAD_SIDE + 1}) {
        // A single row keeps the picture tiny, so at one pixel over the limit only the side length
        // can be the reason for a refusal.
        const std::vector<unsigned char> row(static_cast<size_t>(side) * 4, 200);
        Image wide;
        ASSERT_TRUE(wide.initWithRawData(row.data(), side, 1));
        for (Image::Format format : {Image::Format::PNG, Image::Format::JPEG, Image::Format::WEBP}) {
            std::vector<unsigned char> bytes;
            // WEBP holds sides of up to 16383 pixels, so this would fail for the wider row if the
            // download limit were raised to that figure.
            ASSERT_TRUE(wide.encode(format, bytes));
            Image back;
            EXPECT_EQ(back.initWithDownloadedData(bytes.data(), bytes.size()), side == Image::MAX_DOWNLOAD_SIDE)
                << side << " format " << static_cast<int>(format);
            // The side limit belongs to downloads only: the plain load must take both widths.
            EXPECT_TRUE(back.initWithImageData(bytes.data(), bytes.size()));
        }
    }
}

TEST(MediaImage, ADownloadedFileOverTheByteLimitIsNotRead) {
    const std::string path = tempPath("downloaded.png");
    for (size_t size : {Image::MAX_DOWNLOAD_BYTES, Image::MAX_DOWNLOAD_BYTES + 1}) {
        const std::string bytes = kit::goodPngPaddedTo(size);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        Image image;
        // Accepted at the limit and refused one byte above it, while the plain file load below
        // takes the same file both times.
        EXPECT_EQ(image.initWithDownloadedFile(path), size == Image::MAX_DOWNLOAD_BYTES) << size;
        EXPECT_TRUE(image.initWithImageFile(path));
    }
    std::remove(path.c_str());
    // The path just removed now serves as the missing file.
    Image missing;
    EXPECT_FALSE(missing.initWithDownloadedFile(path));
}

TEST(MediaImage, DamagedOrForeignBytesFailWithoutChangingTheImage) {
    const Image source = testPicture();
    std::vector<unsigned char> png, jpeg, webp;
    ASSERT_TRUE(source.encode(Image::Format::PNG, png));
    ASSERT_TRUE(source.encode(Image::Format::JPEG, jpeg));
    ASSERT_TRUE(source.encode(Image::Format::WEBP, webp));
    const std::vector<unsigned char> html = {'<', 'h', 't', 'm', 'l', '>', ' ', '4', '0', '4'};
    // The cut JPEG and WEBP still begin with their format's signature, so recognising the format
    // is not enough: decoding has to fail too. The empty case may also pass a null pointer with
    // size 0.
    const std::vector<std::vector<unsigned char>> bad = {
        {},
        html,
        std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2),
        std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20),
        std::vector<unsigned char>(webp.begin(), webp.begin() + 16),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        // Starts from a filled image in each case, so a load that cleared or resized it before
        // failing would show in the width.
        Image image = testPicture();
        EXPECT_FALSE(image.initWithImageData(bad[i].data(), bad[i].size())) << "case " << i;
        EXPECT_EQ(image.getWidth(), 4) << "case " << i;
    }
    Image image;
    // A null pointer must be refused even when the length claims ten bytes.
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_TRUE(image.isEmpty());
    std::vector<unsigned char> out;
    EXPECT_FALSE(image.encode(Image::Format::PNG, out));
}

TEST(MediaImage, SavesByExtensionAndReadsTheFileBack) {
    const Image source = testPicture();
    // The upper-case JPG checks that the extension is matched without regard to case, and both
    // spellings of the JPEG extension must give the same format.
    const struct {
        const char* name;
        Image::Format format;
    } cases[] = {{"a.png", Image::Format::PNG},
                 {"b.JPG", Image::Format::JPEG},
                 {"c.jpeg", Image::Format::JPEG},
                 {"d.webp", Image::Format::WEBP}};
    for (const auto& c : cases) {
        const std::string path = tempPath(c.name);
        ASSERT_TRUE(source.saveToFile(path)) << c.name;
        Image back;
        ASSERT_TRUE(back.initWithImageFile(path)) << c.name;
        EXPECT_EQ(back.getFileType(), c.format) << c.name;
        EXPECT_EQ(back.getWidth(), 4);
        EXPECT_EQ(back.getHeight(), 3);
        std::remove(path.c_str());
    }
    // An extension without an encoder must make the save fail rather than fall back to another
    // format.
    EXPECT_FALSE(source.saveToFile(tempPath("e.gif")));
    // A folder that cannot exist: its parent is a file.
    const std::string blocker = tempPath("blocker");
    ASSERT_TRUE(source.saveToFile(blocker + ".png"));
    // The name ends in .png, so the refusal comes from the folder and not from the format.
    EXPECT_FALSE(source.saveToFile(blocker + ".png/x.png"));
    std::remove((blocker + ".png").c_str());
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(tempPath("never-written.png")));
}
