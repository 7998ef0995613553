#pragma once

#include <string>
#include <vector>

// Pictures as a hostile server would send them: a few hundred bytes whose header
// claims a frame of any size, in each format the engine reads, and a good picture
// padded past the download limit. And a gauge of the memory a step takes at its peak.
namespace kit {

/// One hostile body and what it is, for tables of cases.
struct HostilePicture {
    std::string what;
    std::string bytes;
};

/// A PNG whose header claims width x height; its pixel data is a stub.
std::string pngClaiming(unsigned width, unsigned height);
/// A greyscale JPEG (progressive or baseline) whose frame header claims width x height.
std::string jpegClaiming(unsigned width, unsigned height, bool progressive);
/// A lossless WebP whose header claims width x height (at most 16384 a side).
std::string webpClaiming(unsigned width, unsigned height);
/// A good 2 x 2 PNG followed by zeros up to the given size.
std::string goodPngPaddedTo(size_t size);
/// A good 2 x 2 PNG.
std::string goodPng();
/// A good baseline JPEG of a colour pattern, width x height.
std::string goodJpeg(int width, int height);

/// PNGs whose chunk lies: a 1 x 1 picture with a chunk claiming far more bytes than
/// the rest of the body (the 57-byte one whose text chunk claims 0x7ffffffe first,
/// then one for each kind of chunk libpng reads, in the manner of its huge-chunk test
/// pictures). A decoder that believes the claim allocates gigabytes.
std::vector<HostilePicture> lyingPngs();

/// Hostile pictures of every format the engine reads, each refused by the download
/// checks: headers claiming more than the side limit (the 61,933 x 32,826
/// progressive JPEG among them) and a body over the byte limit.
std::vector<HostilePicture> hostilePictures();

/// How far the process's resident memory rose at its peak since the gauge was made.
/// Reads the kernel's high-water mark after resetting it (Linux /proc).
class PeakMemory {
public:
    PeakMemory();
    /// Whether the kernel lets the peak be reset and read; without it the gauge reads 0.
    bool available() const { return available_; }
    /// The peak's rise over the resident memory at the start, in bytes (0 when below).
    long long riseBytes() const;

private:
    bool available_ = false;
    long long startKb_ = 0;
};

}  // namespace kit
