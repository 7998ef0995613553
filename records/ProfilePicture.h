#pragma once

#include <cstddef>
#include <string>

#include "engine/Image.h"

// What a profile picture shows, decided before any node is made: which local picture
// may be opened, which address may be fetched, and whether a downloaded body may be
// decoded at all. Avatars, ids and bodies come from the server, the store and the
// network, so nothing of theirs reaches a file path, an address or the decoder unchecked.
namespace ProfilePicture {

/// The placeholder every avatar starts from (a circle on a transparent ground; also the mask).
constexpr const char* kPlaceholder = "Avtar_dj.png";
/// A downloaded body larger than this is not decoded (the engine's limit of every download).
constexpr std::size_t kMaxDownloadBytes = engine::Image::MAX_DOWNLOAD_BYTES;
/// A downloaded picture wider or taller than this is not decoded.
constexpr int kMaxPictureSide = engine::Image::MAX_DOWNLOAD_SIDE;

/// What a picture download may take while it arrives: the bytes of its body (a longer
/// one is cut off and fails) and the seconds of its transfer (a stalled or trickling
/// host fails then, and frees its worker for the pictures after it).
struct DownloadLimits {
    std::size_t maxBytes;
    long seconds;
};
/// A player's picture from the social network: a photo, up to the limit of every picture.
constexpr DownloadLimits kProfilePictureDownload{kMaxDownloadBytes, 10};
/// An achievement's icon from the game server: a small drawing, a megabyte at most.
constexpr DownloadLimits kAchievementIconDownload{1024u * 1024u, 10};

/// Whether the text is a bare picture name of letters, digits, "_" and "-" ending in ".png".
bool isSafeLocalPictureName(const std::string& name);
/// The text itself when it is a safe local picture name, else the placeholder.
std::string localPictureName(const std::string& name);

/// The local picture and the address of one picture to show.
struct Source {
    std::string localPicture;
    std::string address;
    bool operator==(const Source& other) const {
        return localPicture == other.localPicture && address == other.address;
    }
};

/// The player's own picture by the stored account type and avatar: no account the
/// placeholder; a guest the stored picture name; any other account the placeholder
/// and the social network's picture of the stored id (none for an id not of digits).
Source forAccount(const std::string& userType, const std::string& avatar);
/// A board entry's picture: an avatar naming a ".png" is a local picture, anything
/// else the social network's picture of that id on the placeholder.
Source forBoardEntry(const std::string& avatar);

/// Why a downloaded body is or is not decoded.
enum class BodyCheck { Accepted, Empty, TooLarge, UnknownFormat, TooWide, Damaged };
/// Reads the picture's size from its header (PNG, JPEG, WebP) without decoding it.
bool readPictureSize(const unsigned char* data, std::size_t length, int& width, int& height);
/// Whether the body may go to the decoder: not empty, not over the byte limit, a
/// known picture whose header names sides within the limit, and for a PNG every chunk
/// within the body (a chunk claiming more would make the decoder allocate what it claims).
BodyCheck checkDownloadedBody(const unsigned char* data, std::size_t length);

}  // namespace ProfilePicture
