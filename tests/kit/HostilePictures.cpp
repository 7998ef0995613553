/*
 * Builds picture bodies byte by byte whose headers claim far more than they hold, and measures the
 * memory that a step takes. Small writers append numbers in the byte order each format wants, and
 * the PNG, JPEG and WebP builders assemble their headers from them. Good pictures go through the
 * engine's own encoder instead. Two functions gather the bodies into labelled tables for tests to
 * loop over. The gauge has to be made before the step it measures and read after it.
 */
#include "kit/HostilePictures.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/Image.h"

namespace kit {

namespace {

// Appends the highest byte first, as PNG wants: 5000 is 0x1388 and becomes 00 00 13 88.
void bigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
}
void bigEndian16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>((value >> 8) & 0xffu));
    out.push_back(static_cast<char>(value & 0xffu));
}
// Appends the lowest byte first, as RIFF wants: 28 becomes 1c 00 00 00.
void littleEndian32(std::string& out, uint32_t value) {
    for (int shift = 0; shift <= 24; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
}

// The CRC-32 that PNG puts after each chunk, worked out bit by bit without a table. For the four
// bytes IEND it gives 0xae426082.
uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The negated low bit is a mask of all ones or all zeros, so the polynomial is mixed in
        // only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the kind and the data. The kind must
// have four characters, as exactly four are read from it.
void pngChunk(std::string& out, const char* kind, const std::string& data) {
    bigEndian32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(kind, 4) + data;
    out += body;
    bigEndian32(out, crc32Of(body));
}

long long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon keeps a field from matching a longer name that starts the same way.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            // Reading a number skips the blanks before it and stops ahead of the unit. A field
            // that is not found gives 0.
            std::istringstream value(line.substr(prefix.size()));
            long long kb = 0;
            value >> kb;
            return kb;
        }
    }
    return 0;
}

}  // namespace

std::string pngClaiming(unsigned width, unsigned height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    bigEndian32(header, width);
    bigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    pngChunk(out, "IHDR", header);
    // The length is given because the text holds zero bytes, which would otherwise end it early.
    // The checksums are right, so the false size is what a decoder has to notice.
    pngChunk(out, "IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    pngChunk(out, "IEND", "");
    return out;
}

std::string goodJpeg(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            // Dividing by the width keeps the value below 255, as x stays below width: a width of
            // 2 gives 0 and 127.
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
            p[3] = 255;
        }
    }
    engine::Image image;
    std::vector<unsigned char> bytes;
    if (!image.initWithRawData(rgba.data(), width, height) || !image.encode(engine::Image::Format::JPEG, bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<HostilePicture> lyingPngs() {
    std::string head("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    bigEndian32(header, 1);
    bigEndian32(header, 1);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    pngChunk(head, "IHDR", header);
    // The length and kind of a chunk, then a few bytes of what it claims to hold.
    auto lying = [&head](const char* kind, uint32_t claimed, const std::string& start) {
        // Starts from a copy of the shared signature and header, so each picture differs only in
        // its last chunk. No checksum follows, as the body ends inside the claimed data.
        std::string out = head;
        bigEndian32(out, claimed);
        out += std::string(kind, 4) + start;
        return out;
    };
    std::vector<HostilePicture> pictures;
    // The 57 bytes are 8 of signature, 25 of header chunk, 8 of length and kind, and 16 of text.
    pictures.push_back({"57-byte png, text chunk claiming 0x7ffffffe bytes",
                        lying("tEXt", 0x7ffffffeu, std::string("Comment\0Hello, w", 16))});
    for (const char* kind : {"iCCP", "zTXt", "iTXt", "tEXt", "sPLT", "pCAL", "sCAL", "eXIf", "hIST", "bKGD", "cHRM",
                             "gAMA", "pHYs", "sBIT", "sRGB", "tIME", "tRNS", "PLTE", "IDAT", "juNK", "juNk"})
        pictures.push_back({std::string("huge ") + kind + " chunk", lying(kind, 0x7fffffffu, std::string(32, 'x'))});
    // A chunk that claims just over what follows it, the end chunk after it.
    std::string justOver = lying("tEXt", 40, std::string(27, 'x'));
    // The claim is 40 bytes, but 27 of text and 12 of end chunk leave only 39, so it runs one byte
    // past the end of the body.
    pngChunk(justOver, "IEND", "");
    pictures.push_back({"text chunk claiming past the end chunk", justOver});
    return pictures;
}

// Writes the segments in the order a decoder needs them: tables, frame header, scan header, a
// little scan data, end marker. Sides are stored in 16 bits, so a value above 65535 would lose its
// high bits.
std::string jpegClaiming(unsigned width, unsigned height, bool progressive) {
    std::string out("\xff\xd8", 2);
    out += std::string("\xff\xdb", 2);  // one quantisation table of ones
    // A segment's length counts its own two bytes: 2 + 1 for the table's number + 64 entries.
    bigEndian16(out, 67);
    out.push_back(0);
    out += std::string(64, '\x01');
    // The usual table of DC differences.
    static const unsigned char kDcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    out += std::string("\xff\xc4", 2);
    // The 12 at the end is the sum of the counts above, one byte for each code's value.
    bigEndian16(out, 2 + 1 + 16 + 12);
    out.push_back(0);
    out.append(reinterpret_cast<const char*>(kDcCounts), 16);
    for (char value = 0; value < 12; ++value)
        out.push_back(value);
    // An AC table of one code, "end of block": every block is flat.
    out += std::string("\xff\xc4", 2);
    bigEndian16(out, 2 + 1 + 16 + 1);
    // The high half of this byte marks an AC table and the low half is its number, 0.
    out.push_back(0x10);
    out.push_back(1);
    out += std::string(15, '\x00');
    out.push_back(0);
    out += progressive ? std::string("\xff\xc2", 2) : std::string("\xff\xc0", 2);
    bigEndian16(out, 11);
    out.push_back(8);
    // JPEG stores the height ahead of the width.
    bigEndian16(out, height);
    bigEndian16(out, width);
    out += std::string("\x01\x01\x11\x00", 4);  // one component, no subsampling, table 0
    out += std::string("\xff\xda", 2);
    bigEndian16(out, 8);
    // Component 1 on tables 0; a progressive first scan holds the DC coefficients only.
    out += std::string("\x01\x01\x00\x00", 4);
    // The last coefficient of the scan: 0 stops at DC, 63 takes the whole block as baseline needs.
    out.push_back(progressive ? 0 : 63);
    out.push_back(0);
    out += std::string(16, '\x00');
    out += std::string("\xff\xd9", 2);
    return out;
}

std::string webpClaiming(unsigned width, unsigned height) {
    std::string chunk;
    chunk.push_back('\x2f');
    // Each side is stored less one in 14 bits, so 16384 becomes 0x3fff and just fits, while 16385
    // would wrap round to a claim of 1.
    littleEndian32(chunk, ((width - 1) & 0x3fffu) | (((height - 1) & 0x3fffu) << 14));
    chunk += std::string(11, '\x00');
    std::string out = "RIFF";
    // Counts what follows this field: 4 for WEBP, 8 for the chunk's kind and length, and the
    // chunk's 16 bytes, 28 in all. An even chunk needs no padding byte.
    littleEndian32(out, static_cast<uint32_t>(4 + 8 + chunk.size()));
    out += "WEBPVP8L";
    littleEndian32(out, static_cast<uint32_t>(chunk.size()));
    return out + chunk;
}

std::string goodPng() {
    // Red, green, blue and white, all opaque.
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    engine::Image image;
    image.initWithRawData(pixels, 2, 2);
    std::vector<unsigned char> bytes;
    image.encode(engine::Image::Format::PNG, bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::string goodPngPaddedTo(size_t size) {
    std::string bytes = goodPng();
    // A size below the picture's own leaves it whole, since cutting it would spoil it.
    if (bytes.size() < size)
        bytes.resize(size, '\0');
    return bytes;
}

std::vector<HostilePicture> hostilePictures() {
    const unsigned over = engine::Image::MAX_DOWNLOAD_SIDE + 904;  // 5000: within what a resource may be
    return {
        {"progressive JPEG claiming 61933 x 32826", jpegClaiming(61933, 32826, true)},
        {"progressive JPEG claiming 5000 x 5000", jpegClaiming(over, over, true)},
        {"baseline JPEG claiming 5000 x 5000", jpegClaiming(over, over, false)},
        {"PNG claiming 61933 x 32826", pngClaiming(61933, 32826)},
        {"PNG claiming 5000 x 5000", pngClaiming(over, over)},
        {"WebP claiming 16384 x 16384", webpClaiming(16384, 16384)},
        {"WebP claiming 5000 x 5000", webpClaiming(over, over)},
        {"good PNG padded past the byte limit", goodPngPaddedTo(engine::Image::MAX_DOWNLOAD_BYTES + 1)},
    };
}

PeakMemory::PeakMemory() {
    // "5" resets the peak resident size to the present one.
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.flush();
    // The flush above makes the write reach the kernel first, so this tells whether the kernel
    // took it. A file that did not open fails here too.
    available_ = reset.good();
    startKb_ = statusKb("VmRSS");
}

long long PeakMemory::riseBytes() const {
    if (!available_)
        return 0;
    // The peak was reset ahead of the starting value, so an earlier, higher peak does not count as
    // part of this step.
    const long long rise = statusKb("VmHWM") - startKb_;
    return rise > 0 ? rise * 1024 : 0;
}

}  // namespace kit
