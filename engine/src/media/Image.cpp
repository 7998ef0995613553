/*
 * Turns PNG, JPEG and WebP bytes into tightly packed 8-bit RGBA pixels and encodes such pixels
 * back. Loads from files, memory and downloads meet in decode, which picks the decoder by the
 * leading bytes, not the file name; saving picks the format by the extension. Decoders fill local
 * variables, and the image's fields change only on success, so a failed load keeps the previous
 * picture. Downloads have their own limits on byte count and side length.
 */
#include "engine/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <strings.h>
#include <sys/stat.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// The upper bound is inclusive: with a maxSide of 4096, a side of 4096 passes while 0 and 4097
// fail.
bool sizeIsSane(long w, long h, long maxSide = Image::MAX_SIDE) {
    return w > 0 && h > 0 && w <= maxSide && h <= maxSide;
}

// Every decoder reads the header alone first and refuses a side over maxSide before
// it allocates anything the size of the picture.

bool decodePng(const unsigned char* data, size_t length, int maxSide, int& w, int& h, std::vector<unsigned char>& out) {
    // libpng allocates a chunk's claimed length before it finds the body too short:
    // 57 bytes claiming a 2 GB text chunk would cost 2 GB and seconds of filling.
    if (!Image::pngChunksFitBody(data, length))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length))
        return false;
    if (!sizeIsSane(image.width, image.height, maxSide)) {
        // A successful begin leaves libpng holding read state, which has to be released when the
        // picture is refused before the finishing call.
        png_image_free(&image);
        return false;
    }
    // libpng converts grey, palette and 16-bit pictures to this layout and adds opaque alpha where
    // there is none, so the output has 4 bytes per pixel whatever the file holds.
    image.format = PNG_FORMAT_RGBA;
    out.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        png_image_free(&image);
        out.clear();
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

// libjpeg reports fatal errors through error_exit, which must not return; we
// jump back to the decoder and fail instead of letting it end the process.
struct JpegError {
    // This must stay the first member: libjpeg hands the handlers a pointer to it, which they cast
    // to the whole JpegError to reach jump.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Takes the place of libjpeg's default handler, which prints to stderr.
void jpegSilence(j_common_ptr) {}

// libjpeg only warns of damaged or missing data and fills the rest of the picture in
// grey: a cut-off download would "decode". For a decode, a warning is the end of it.
void jpegWarningIsFatal(j_common_ptr info, int level) {
    // Negative levels are warnings; 0 and above are trace messages, which do not stop the decode.
    if (level < 0)
        std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool decodeJpeg(const unsigned char* data, size_t length, int maxSide, int& w, int& h,
                std::vector<unsigned char>& out) {
    jpeg_decompress_struct info;
    JpegError error;
    // This fills in every default handler, so the replacements below must come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.output_message = jpegSilence;
    error.manager.emit_message = jpegWarningIsFatal;
    std::vector<unsigned char> row;
    // The first pass gets 0 and goes on; a fatal error or warning in a libjpeg call below comes
    // back here with 1.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        out.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A progressive picture's start allocates coefficients for the whole frame the
    // header claims: a few hundred bytes can claim gigabytes.
    if (!sizeIsSane(info.image_width, info.image_height, maxSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Greyscale and YCbCr are converted to RGB. A conversion libjpeg does not offer, such as from
    // CMYK, ends in jpegErrorExit and so fails the decode.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!sizeIsSane(info.output_width, info.output_height, maxSide) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    // Filling with 255 makes each pixel opaque in advance, as the loop copies only the three
    // colour bytes and skips the fourth.
    out.assign(static_cast<size_t>(w) * h * 4, 255);
    row.resize(static_cast<size_t>(w) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline and the row
        // would land one too low.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        unsigned char* dst = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            std::memcpy(dst + x * 4, row.data() + x * 3, 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool decodeWebp(const unsigned char* data, size_t length, int maxSide, int& w, int& h,
                std::vector<unsigned char>& out) {
    int width = 0, height = 0;
    if (!WebPGetInfo(data, length, &width, &height) || !sizeIsSane(width, height, maxSide))
        return false;
    out.assign(static_cast<size_t>(width) * height * 4, 0);
    // Decodes into memory owned by out, so libwebp has no buffer to free. A null result means the
    // body was damaged or cut short although the header was readable.
    if (!WebPDecodeRGBAInto(data, length, out.data(), out.size(), width * 4)) {
        out.clear();
        return false;
    }
    w = width;
    h = height;
    return true;
}

bool encodePng(int w, int h, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // Room for the worst case (stored, not deflated) lets libpng compress once;
    // asking it for the size first would compress the whole picture twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    // size goes into the write as the room available and comes back as the bytes used, so the
    // vector is cut to it afterwards.
    out.resize(size);
    // Screenshots are written while the player waits: libpng's fast setting takes
    // a quarter of the time for a file about a fifth larger, with the same pixels.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        out.clear();
        return false;
    }
    out.resize(size);
    // Without this the small result would keep the worst-case allocation, which exceeds the raw
    // pixels in size.
    out.shrink_to_fit();
    return true;
}

bool encodeJpeg(int w, int h, const std::vector<unsigned char>& rgba, int quality, std::vector<unsigned char>& out) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.output_message = jpegSilence;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates this buffer with malloc, growing it as needed, and leaves it to the
    // caller, hence free rather than delete.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Out-of-range values are pulled in: 0 becomes 1 and 250 becomes 100.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // A colour of 200 at alpha 128 is written as 200 * 128 / 255 = 100, at alpha 255 as 200
        // and at alpha 0 as 0.
        const unsigned char* src = rgba.data() + static_cast<size_t>(info.next_scanline) * w * 4;
        // JPEG has no alpha: what is transparent shows the black it lies on.
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = static_cast<unsigned char>(src[x * 4 + c] * src[x * 4 + 3] / 255);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last bytes and settles buffer and size, so neither may be read before
    // it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

bool encodeWebp(int w, int h, const std::vector<unsigned char>& rgba, std::vector<unsigned char>& out) {
    uint8_t* buffer = nullptr;
    // Visible pixels survive exactly, but with its default settings libwebp may change the colour
    // hidden under fully transparent ones. The buffer belongs to libwebp's allocator and goes back
    // through WebPFree.
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &buffer);
    if (size == 0 || !buffer)
        return false;
    out.assign(buffer, buffer + size);
    WebPFree(buffer);
    return true;
}

bool endsWith(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    // The length test must come first, or a name shorter than the suffix would put the pointer
    // before its start. Case is ignored, so PHOTO.PNG matches .png.
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

}  // namespace

Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    if (!data)
        return Format::UNKNOWN;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (length >= 8 && std::memcmp(data, png, 8) == 0)
        return Format::PNG;
    if (length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return Format::JPEG;
    // Bytes 4 to 7 hold the RIFF size, which varies by file and is not compared.
    if (length >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return Format::WEBP;
    return Format::UNKNOWN;
}

Image::Format Image::formatForFileName(const std::string& path) {
    if (endsWith(path, ".png"))
        return Format::PNG;
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg"))
        return Format::JPEG;
    if (endsWith(path, ".webp"))
        return Format::WEBP;
    return Format::UNKNOWN;
}

// Walks the chunk headers without decompressing data or checking CRCs. It succeeds on reaching an
// end chunk that fits; whatever follows that is ignored.
bool Image::pngChunksFitBody(const unsigned char* data, size_t length) {
    if (detectFormat(data, length) != Format::PNG)
        return false;
    // After the signature: length (4 bytes, big-endian, at most 2^31 - 1), type (4),
    // data, CRC (4), up to and with the end chunk.
    size_t at = 8;
    // The subtraction cannot wrap: the signature check guarantees at least 8 bytes, and each step
    // forward is first checked against what is left.
    while (length - at >= 12) {
        const unsigned long chunk = (static_cast<unsigned long>(data[at]) << 24) |
                                    (static_cast<unsigned long>(data[at + 1]) << 16) |
                                    (static_cast<unsigned long>(data[at + 2]) << 8) | data[at + 3];
        // With 57 bytes and at = 33, 24 remain; 12 go to length, type and CRC, so a claim of 12
        // fits and 13 is refused.
        if (chunk > 0x7fffffffUL || chunk > length - at - 12)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        // Even an empty chunk moves on by 12, so the loop ends. A 13-byte header chunk takes at
        // from 8 to 33.
        at += 12 + chunk;
    }
    return false;
}

bool Image::readPngSize(const std::string& fullPath, int& width, int& height) {
    // The signature, then the header chunk: length, "IHDR", width and height (big-endian).
    unsigned char head[24];
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file)
        return false;
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // The count is tested first, since a short file leaves the end of head unset.
    if (got != sizeof head || detectFormat(head, got) != Format::PNG || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [&head](int at) {
        return (static_cast<unsigned long>(head[at]) << 24) | (static_cast<unsigned long>(head[at + 1]) << 16) |
               (static_cast<unsigned long>(head[at + 2]) << 8) | head[at + 3];
    };
    // The signature fills bytes 0 to 7, the chunk length 8 to 11 and its type 12 to 15. Width
    // bytes 00 00 04 00 give 4 * 256 = 1024.
    const unsigned long w = bigEndian(16), h = bigEndian(20);
    if (!sizeIsSane(static_cast<long>(w), static_cast<long>(h)))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
    // Empty bytes match no signature, so they fail in decode like any unknown format.
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const unsigned char* data, size_t length) { return decode(data, length, MAX_SIDE); }

bool Image::initWithDownloadedData(const unsigned char* data, size_t length) {
    // This bounds the compressed bytes only; a small file can still claim a huge picture, which
    // the side limit passed to decode refuses.
    if (length > MAX_DOWNLOAD_BYTES)
        return false;
    return decode(data, length, MAX_DOWNLOAD_SIDE);
}

bool Image::initWithDownloadedFile(const std::string& fullPath) {
    // Measured before it is read: an oversized file never comes into memory.
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<unsigned long long>(info.st_size) > MAX_DOWNLOAD_BYTES)
        return false;
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    // The length is checked again on this path, which covers a file that grew after it was
    // measured.
    return initWithDownloadedData(bytes.data(), bytes.size());
}

bool Image::decode(const unsigned char* data, size_t length, int maxSide) {
    const Format format = detectFormat(data, length);
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
    bool ok = false;
    switch (format) {
    case Format::PNG:
        ok = decodePng(data, length, maxSide, w, h, pixels);
        break;
    case Format::JPEG:
        ok = decodeJpeg(data, length, maxSide, w, h, pixels);
        break;
    case Format::WEBP:
        ok = decodeWebp(data, length, maxSide, w, h, pixels);
        break;
    case Format::UNKNOWN:
        break;
    }
    if (!ok)
        return false;
    _width = w;
    _height = h;
    _format = format;
    _data = std::move(pixels);
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
    if (!rgba || !sizeIsSane(width, height))
        return false;
    _width = width;
    _height = height;
    // Raw pixels come from no file format, so UNKNOWN does not mean the image is empty.
    _format = Format::UNKNOWN;
    // The pixels are copied, and rgba must hold width * height * 4 bytes, as its length cannot be
    // checked here. The cast keeps the product out of int.
    _data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

// Packs the bytes with red highest and alpha lowest: opaque red is 0xff0000ff. Outside the picture
// the result is 0, the same as for a transparent black pixel.
unsigned int Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    const unsigned char* p = _data.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

// out is emptied first, so old bytes never pass for a result when the image is empty or the format
// is UNKNOWN. jpegQuality matters to JPEG alone.
bool Image::encode(Format format, std::vector<unsigned char>& out, int jpegQuality) const {
    out.clear();
    if (isEmpty())
        return false;
    if (format == Format::PNG)
        return encodePng(_width, _height, _data, out);
    if (format == Format::JPEG)
        return encodeJpeg(_width, _height, _data, jpegQuality, out);
    if (format == Format::WEBP)
        return encodeWebp(_width, _height, _data, out);
    return false;
}

bool Image::saveToFile(const std::string& path) const {
    std::vector<unsigned char> bytes;
    // An extension outside the known ones, such as .bmp, fails here before any file is written.
    if (!encode(formatForFileName(path), bytes))
        return false;
    return FileUtils::getInstance()->writeDataToFile(bytes, path);
}

}  // namespace engine
