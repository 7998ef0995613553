/*
 * Decides which local picture and address stand for a player, and whether a downloaded body may be
 * decoded. The first half turns an account or board entry into a Source, letting a local name
 * through only if it passes the character check and otherwise using the placeholder. The second
 * half reads width and height straight from PNG, JPEG or WebP header bytes, each reader testing
 * the length before it touches an offset. checkDownloadedBody joins those readers with the byte
 * and side limits and gives the first reason to refuse.
 */
#include "records/ProfilePicture.h"

#include "app/GameManager.h"

namespace ProfilePicture {

namespace {

constexpr const char* kPngSuffix = ".png";

// Dots, slashes and backslashes are left out, so a name cannot point into another directory. Plain
// ASCII ranges keep the answer independent of the locale.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

unsigned bigEndian16(const unsigned char* at) { return (unsigned(at[0]) << 8) | at[1]; }
// Each byte is widened before its shift, because a byte of 0x80 or more moved up 24 places would
// overflow a signed int.
unsigned long bigEndian32(const unsigned char* at) {
    return (static_cast<unsigned long>(at[0]) << 24) | (static_cast<unsigned long>(at[1]) << 16) |
           (static_cast<unsigned long>(at[2]) << 8) | at[3];
}
unsigned littleEndian16(const unsigned char* at) { return unsigned(at[0]) | (unsigned(at[1]) << 8); }
unsigned long littleEndian24(const unsigned char* at) {
    return static_cast<unsigned long>(at[0]) | (static_cast<unsigned long>(at[1]) << 8) |
           (static_cast<unsigned long>(at[2]) << 16);
}

// Refuses sides that are zero or too big for an int; a PNG's 32-bit side could otherwise turn
// negative and slip under the side limit. The outputs are written only on success.
bool sizeFrom(unsigned long w, unsigned long h, int& width, int& height) {
    if (w == 0 || h == 0 || w > 0x7fffffffUL || h > 0x7fffffffUL)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool pngSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), then width at
    // 16 and height at 20.
    if (length < 24)
        return false;
    for (int i = 0; i < 8; ++i)
        if (data[i] != signature[i])
            return false;
    if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R')
        return false;
    return sizeFrom(bigEndian32(data + 16), bigEndian32(data + 20), width, height);
}

bool jpegSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    std::size_t at = 2;
    // Walks from marker to marker until a frame header gives the size; four bytes must remain for
    // a marker and its length. A segment at offset 2 with length 16 puts the next marker at 2 + 2
    // + 16 = 20.
    while (at + 4 <= length) {
        if (data[at] != 0xFF)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length of their own
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)  // end of picture or start of data before any frame
            return false;
        const unsigned segment = bigEndian16(data + at + 2);
        // The length counts its own two bytes, so a smaller value means a broken file.
        if (segment < 2)
            return false;
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are stepped over like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > length)
                return false;
            // After the marker, length and one precision byte comes the height at +5, and only
            // then the width at +7.
            return sizeFrom(bigEndian16(data + at + 7), bigEndian16(data + at + 5), width, height);
        }
        // A false length may jump past the end; the loop condition then stops the walk before
        // anything is read.
        at += 2 + segment;
    }
    return false;
}

bool webpSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    // Thirty bytes cover the furthest read of the three variants below, data[29], so none of them
    // tests the length again.
    if (length < 30 || data[0] != 'R' || data[1] != 'I' || data[2] != 'F' || data[3] != 'F' || data[8] != 'W' ||
        data[9] != 'E' || data[10] != 'B' || data[11] != 'P')
        return false;
    const unsigned char* chunk = data + 12;
    if (chunk[0] == 'V' && chunk[1] == 'P' && chunk[2] == '8' && chunk[3] == ' ') {
        if (data[23] != 0x9d || data[24] != 0x01 || data[25] != 0x2a)
            return false;
        // The low 14 bits hold the side; the top two are a scaling hint and are masked off.
        return sizeFrom(littleEndian16(data + 26) & 0x3fff, littleEndian16(data + 28) & 0x3fff, width, height);
    }
    if (chunk[0] == 'V' && chunk[1] == 'P' && chunk[2] == '8' && chunk[3] == 'L') {
        if (data[20] != 0x2f)
            return false;
        const unsigned long bits = static_cast<unsigned long>(data[21]) | (static_cast<unsigned long>(data[22]) << 8) |
                                   (static_cast<unsigned long>(data[23]) << 16) |
                                   (static_cast<unsigned long>(data[24]) << 24);
        // Both sides are stored less one in 14 bits each, width lowest: a width of 300 is stored
        // as 299.
        return sizeFrom((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1, width, height);
    }
    if (chunk[0] == 'V' && chunk[1] == 'P' && chunk[2] == '8' && chunk[3] == 'X')
        return sizeFrom(littleEndian24(data + 24) + 1, littleEndian24(data + 27) + 1, width, height);
    return false;
}

}  // namespace

bool isSafeLocalPictureName(const std::string& name) {
    const std::size_t suffix = std::char_traits<char>::length(kPngSuffix);
    // The size test also refuses a bare ".png", which has no name before the suffix.
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kPngSuffix) != 0)
        return false;
    for (std::size_t i = 0; i + suffix < name.size(); ++i)
        if (!isNameCharacter(name[i]))
            return false;
    return true;
}

std::string localPictureName(const std::string& name) {
    return isSafeLocalPictureName(name) ? name : std::string(kPlaceholder);
}

Source forAccount(const std::string& userType, const std::string& avatar) {
    if (userType.empty())
        return {kPlaceholder, ""};
    // A guest's empty address means that no download is started for the picture.
    if (userType == "guest")
        return {localPictureName(avatar), ""};
    return {kPlaceholder, GameManager::getInstance()->getFbImageUrlForId(avatar)};
}

Source forBoardEntry(const std::string& avatar) {
    // The suffix is looked for anywhere, but localPictureName wants it at the end: "a.png.jpg"
    // counts as local, fails there and shows the placeholder without a download.
    if (avatar.find(kPngSuffix) != std::string::npos)
        return {localPictureName(avatar), ""};
    return {kPlaceholder, GameManager::getInstance()->getFbImageUrlForId(avatar)};
}

bool readPictureSize(const unsigned char* data, std::size_t length, int& width, int& height) {
    if (data == nullptr)
        return false;
    return pngSize(data, length, width, height) || jpegSize(data, length, width, height) ||
           webpSize(data, length, width, height);
}

BodyCheck checkDownloadedBody(const unsigned char* data, std::size_t length) {
    if (data == nullptr || length == 0)
        return BodyCheck::Empty;
    // Sizes equal to a limit pass, here and for the sides below.
    if (length > kMaxDownloadBytes)
        return BodyCheck::TooLarge;
    int width = 0;
    int height = 0;
    if (!readPictureSize(data, length, width, height))
        return BodyCheck::UnknownFormat;
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return BodyCheck::TooWide;
    // Runs last because it concerns PNG alone, whose chunks state their own lengths.
    if (engine::Image::detectFormat(data, length) == engine::Image::Format::PNG &&
        !engine::Image::pngChunksFitBody(data, length))
        return BodyCheck::Damaged;
    return BodyCheck::Accepted;
}

}  // namespace ProfilePicture
