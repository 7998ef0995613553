// Which local picture, which address and which downloaded body a profile picture may
// use: the checks that keep outside text out of file paths, addresses and the decoder.
#include "records/ProfilePicture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "build/BuildSettings.h"

namespace {

using ProfilePicture::BodyCheck;
using ProfilePicture::Source;

// Both functions run over the same names, so a refused name is also shown to yield the
// placeholder. The refusals cover a bare extension, path separators, a space, a second dot and an
// upper-case extension: "face.PNG" fails although "face.png" would fit the pattern.
TEST(ProfilePictureTest, OnlyBarePngNamesAreOpenedAsLocalPictures) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"Avtar_dj.png", true},
        {"avatar-7.png", true},
        {"A1_b-2.png", true},
        {".png", false},
        {"", false},
        {"face.jpg", false},
        {"../settings.png", false},
        {"avtar/x.png", false},
        {"/etc/passwd.png", false},
        {"face.png/x", false},
        {"fa ce.png", false},
        {"face.png.png", false},
        {"face.PNG", false},
        {"12345", false},
        {"face..png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfilePicture::isSafeLocalPictureName(c.name), c.safe);
        EXPECT_EQ(ProfilePicture::localPictureName(c.name), c.safe ? std::string(c.name) : "Avtar_dj.png");
    }
}

// The type selects how the avatar text is read. For "guest" it is a local file name, for "player"
// and "facebook" an id of digits that goes into the address. An empty type yields no address even
// for "1234", and text that fails its check leaves the placeholder with an empty address.
TEST(ProfilePictureTest, TheAccountTypeDecidesThePlayersOwnPicture) {
    const std::string picture = std::string(build::kPictureHost) + "/1234/picture?type=normal";
    const struct {
        const char* type;
        const char* avatar;
        Source source;
    } cases[] = {
        {"", "1234", {"Avtar_dj.png", ""}},
        {"guest", "avatar_3.png", {"avatar_3.png", ""}},
        {"guest", "../../secret.png", {"Avtar_dj.png", ""}},
        {"guest", "", {"Avtar_dj.png", ""}},
        {"player", "1234", {"Avtar_dj.png", picture}},
        {"facebook", "1234", {"Avtar_dj.png", picture}},
        {"player", "12/../34", {"Avtar_dj.png", ""}},
        {"player", "1234?x=1", {"Avtar_dj.png", ""}},
        {"player", "", {"Avtar_dj.png", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.avatar);
        EXPECT_EQ(ProfilePicture::forAccount(c.type, c.avatar), c.source);
    }
}

// A board entry carries no account type, so the text itself decides: a bare PNG name stays local,
// digits become an address, and anything else gives the placeholder without one. "%2e%2e" shows
// that percent-encoded dots are refused as they stand.
TEST(ProfilePictureTest, ABoardEntryShowsItsLocalAvatarOrTheNetworkPictureOfADigitId) {
    const struct {
        const char* avatar;
        Source source;
    } cases[] = {
        {"avatar_2.png", {"avatar_2.png", ""}},
        {"/data/app/x.png", {"Avtar_dj.png", ""}},
        {"987", {"Avtar_dj.png", std::string(build::kPictureHost) + "/987/picture?type=normal"}},
        {"", {"Avtar_dj.png", ""}},
        {"98 7", {"Avtar_dj.png", ""}},
        {"%2e%2e", {"Avtar_dj.png", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        EXPECT_EQ(ProfilePicture::forBoardEntry(c.avatar), c.source);
    }
}

// Builds 33 bytes: the signature, then an IHDR chunk with length 13, both sizes, five format bytes
// and a checksum. The checksum is left at zero, so the Accepted cases below hold only while the
// checks don't verify it.
std::vector<unsigned char> pngHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 200 becomes 00 00 00 C8.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// A header, then chunks up to the end chunk as the checks walk them (no pixel data).
std::vector<unsigned char> pngBody(unsigned width, unsigned height, size_t size = 0) {
    std::vector<unsigned char> bytes = pngHeader(width, height);
    // A private chunk fills the body up to the size asked for, the end chunk last.
    if (size > bytes.size() + 24) {
        // The 24 bytes are the length, type and checksum of two chunks, filler and end. For size
        // 100 the filler is 100 - 33 - 24 = 43, and 33 + 12 + 43 + 12 gives 100 again. A size of
        // 57 or less adds no filler, and the body is 45 bytes.
        const size_t filler = size - bytes.size() - 24;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(filler >> shift));
        bytes.insert(bytes.end(), {'p', 'a', 'D', 'd'});
        // The extra 4 bytes are the filler chunk's zero checksum.
        bytes.resize(bytes.size() + filler + 4, 0);
    }
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    return bytes;
}

// An APP0 segment comes before the frame header, so a reader has to step over it by its length,
// 16, to find the size. The frame header stores height before width, each in two bytes with the
// high one first. It announces 17 bytes but stops after the component count.
std::vector<unsigned char> jpegHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                        0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
    bytes.insert(bytes.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<unsigned char>(height >> 8),
                               static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                               static_cast<unsigned char>(width), 3});
    return bytes;
}

std::vector<unsigned char> webpLosslessHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 0,   0, 0, 0, 'W', 'E', 'B',
                                        'P', 'V', 'P', '8', 'L', 0, 0, 0, 0,   0x2f};
    // Each side is stored less one in 14 bits, width lowest, so both must lie between 1 and 16384.
    // For 300 x 7 that is 299 | 6 << 14 = 0x1812B, written low byte first as 2B 81 01 00.
    const unsigned long bits = (width - 1) | (static_cast<unsigned long>(height - 1) << 14);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(bits >> shift));
    bytes.resize(32, 0);
    return bytes;
}

// Width and height differ in each case, so a reader that swaps them fails. None of these bodies
// holds pixel data.
TEST(ProfilePictureTest, PictureSizesAreReadFromTheHeaderAlone) {
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        int width;
        int height;
    } cases[] = {
        {"png", pngHeader(200, 50), 200, 50},
        {"jpeg", jpegHeader(640, 480), 640, 480},
        {"webp lossless", webpLosslessHeader(300, 7), 300, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(ProfilePicture::readPictureSize(c.bytes.data(), c.bytes.size(), width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(ProfilePictureTest, OnlyKnownPicturesWithinTheLimitsReachTheDecoder) {
    std::vector<unsigned char> truncatedPng = pngHeader(64, 64);
    // Twenty bytes end right after the width, so the height is missing.
    truncatedPng.resize(20);
    std::vector<unsigned char> oversized = pngBody(64, 64);
    // The zeros follow a complete PNG, so its length is what sets it apart from the accepted one.
    oversized.resize(ProfilePicture::kMaxDownloadBytes + 1, 0);
    // The filler chunk brings this body to the limit exactly while its chunks still end with the
    // end chunk.
    const std::vector<unsigned char> atLimit = pngBody(64, 64, ProfilePicture::kMaxDownloadBytes);
    std::vector<unsigned char> lying = pngHeader(1, 1);
    // The chunk claims 0x7ffffffe bytes, but 8 follow its type.
    lying.insert(lying.end(), {0x7f, 0xff, 0xff, 0xfe, 't', 'E', 'X', 't', 'C', 'o', 'm', 'm', 'e', 'n', 't', 0});
    const std::vector<unsigned char> html = {'<', 'h', 't', 'm', 'l', '>', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // Some cases also fix the order of the checks. The 4097-wide PNG has no end chunk either, yet
    // must be reported as TooWide, so the size is judged before the chunks are walked. The same
    // header at 64 x 64 is Damaged.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        BodyCheck check;
    } cases[] = {
        {"small png", pngBody(64, 64), BodyCheck::Accepted},
        {"4096 a side", pngBody(4096, 4096), BodyCheck::Accepted},
        {"png chunk claiming 0x7ffffffe bytes", lying, BodyCheck::Damaged},
        {"png without its end chunk", pngHeader(64, 64), BodyCheck::Damaged},
        {"4097 wide", pngHeader(4097, 10), BodyCheck::TooWide},
        {"4097 tall jpeg", jpegHeader(10, 4097), BodyCheck::TooWide},
        {"16383 wide webp", webpLosslessHeader(16383, 2), BodyCheck::TooWide},
        {"empty", {}, BodyCheck::Empty},
        {"header cut short", truncatedPng, BodyCheck::UnknownFormat},
        {"html page", html, BodyCheck::UnknownFormat},
        {"zero width", pngHeader(0, 10), BodyCheck::UnknownFormat},
        {"one byte over", oversized, BodyCheck::TooLarge},
        {"at the byte limit", atLimit, BodyCheck::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the empty case data() may be null, so the size has to be tested before the first
        // byte is read.
        EXPECT_EQ(ProfilePicture::checkDownloadedBody(c.bytes.data(), c.bytes.size()), c.check);
    }
}

}  // namespace
