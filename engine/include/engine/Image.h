#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture: RGBA bytes, 8 bits a channel, straight (not premultiplied)
/// alpha, rows top to bottom. Decodes and encodes PNG, JPEG and WebP.
class Image {
public:
    enum class Format { UNKNOWN, PNG, JPEG, WEBP };
    /// The largest width or height accepted: a damaged header must not make us
    /// allocate gigabytes, and no picture of the game comes near it.
    static constexpr int MAX_SIDE = 8192;
    /// The limits of every picture that comes from outside the game (card styles,
    /// achievement icons, profile pictures, any download), the same for every road in:
    /// the body's bytes, and the width or height its header may claim.
    static constexpr size_t MAX_DOWNLOAD_BYTES = 4u * 1024u * 1024u;
    static constexpr int MAX_DOWNLOAD_SIDE = 4096;

    Image() = default;

    /// Decodes a picture file; a bare name is looked up through the search paths.
    bool initWithImageFile(const std::string& path);
    /// Decodes a picture held in memory (a file's bytes, a downloaded body).
    bool initWithImageData(const unsigned char* data, size_t length);
    /// Decodes a picture from outside the game. A body over MAX_DOWNLOAD_BYTES, or a
    /// header claiming a side over MAX_DOWNLOAD_SIDE, is refused before any pixel is allocated.
    bool initWithDownloadedData(const unsigned char* data, size_t length);
    /// As initWithDownloadedData for a downloaded file (a full path); a file over the
    /// byte limit is not read at all.
    bool initWithDownloadedFile(const std::string& fullPath);
    /// Takes a copy of w x h straight-alpha RGBA pixels.
    bool initWithRawData(const unsigned char* rgba, int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    /// The RGBA bytes, width x height x 4.
    const std::vector<unsigned char>& getData() const { return _data; }
    /// The format the picture was decoded from (UNKNOWN for raw data).
    Format getFileType() const { return _format; }
    /// One pixel as 0xRRGGBBAA; 0 outside the picture.
    unsigned int getPixel(int x, int y) const;

    /// Encodes as PNG or lossless WebP (with alpha), or JPEG (on black, no alpha).
    bool encode(Format format, std::vector<unsigned char>& out, int jpegQuality = 90) const;
    /// Writes the picture to a file, encoded by its extension (".png", ".jpg", ".jpeg", ".webp").
    bool saveToFile(const std::string& path) const;

    /// The format a file's first bytes announce.
    static Format detectFormat(const unsigned char* data, size_t length);
    /// The format a file name's extension asks for (UNKNOWN for any other).
    static Format formatForFileName(const std::string& path);
    /// Whether the bytes are a PNG whose every chunk, up to its end chunk, lies within
    /// them: a chunk claiming more than the rest of the body is refused before libpng
    /// allocates what it claims.
    static bool pngChunksFitBody(const unsigned char* data, size_t length);
    /// The pixel size a PNG file announces in its first bytes, without decoding it;
    /// false for a missing file, another format or a size out of bounds.
    static bool readPngSize(const std::string& fullPath, int& width, int& height);

private:
    bool decode(const unsigned char* data, size_t length, int maxSide);

    int _width = 0;
    int _height = 0;
    Format _format = Format::UNKNOWN;
    std::vector<unsigned char> _data;
};

}  // namespace engine
