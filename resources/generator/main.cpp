// The art generator: draws every sheet and picture of the manifest into the
// build's resource folder.
//
//   art_generator MANIFEST OUTPUT_DIR FONTS_DIR
//
// Each sheet becomes a texture (PNG or WebP) and an XML property list in the
// format resources/README.md describes; each loose picture a PNG.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <webp/encode.h>

#include "resources/generator/Manifest.h"
#include "resources/generator/Painter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 2;  // transparent pixels between frames, so filtering never bleeds

// Lets Surface release its image automatically on every early return. Cairo counts references, so
// this drops one reference rather than freeing the pixels outright.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// One frame on its way to the texture. The picture is borrowed from the sheet's frame list, so
// that list must outlive this and not be resized; the surface is owned, which makes the struct
// move-only. The position stays 0,0 until pack() fills it in.
struct Placed {
    const art::Picture* picture;
    Surface surface;
    int x = 0, y = 0;
};

// Paints one picture on its own surface, exactly its size. Returns null when painting fails, and
// callers then report the error string.
Surface draw(const art::Picture& p, const art::Fonts& fonts, std::string& error) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height));
    cairo_t* cr = cairo_create(s.get());
    bool ok = art::paintPicture(cr, p, fonts, error);
    cairo_destroy(cr);
    // Finishes pending drawing so that code reading the pixels directly, as writeWebp() does, sees
    // the final image.
    cairo_surface_flush(s.get());
    if (!ok)
        s.reset();
    return s;
}

bool writePng(cairo_surface_t* s, const fs::path& path) {
    // The name may hold subfolders, and Cairo does not create them when it opens the file.
    fs::create_directories(path.parent_path());
    return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeWebp(cairo_surface_t* s, const fs::path& path) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo keeps premultiplied native-endian ARGB; WebP wants straight RGBA.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed w * 4, so the row offset is added before the cast
        // to 32-bit pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            uint8_t a = px >> 24;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with a stored 64 gives
            // (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
            // zero, so it yields 0; the cap keeps the result within a byte.
            auto un = [a](uint32_t v) { return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0); };
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            out[0] = un((px >> 16) & 255);
            out[1] = un((px >> 8) & 255);
            out[2] = un(px & 255);
            out[3] = a;
        }
    }
    uint8_t* encoded = nullptr;
    // The output rows are packed tightly, hence a stride of w * 4 here rather than Cairo's. A size
    // of 0 means that encoding failed.
    size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &encoded);
    if (size == 0)
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
    // The buffer was allocated by the WebP library, so it has to go back through its own free
    // function.
    WebPFree(encoded);
    return static_cast<bool>(f);
}

// Shelf packing: tallest first, rows left to right, a width near the square root of the area.
void pack(std::vector<Placed>& frames, int& sheetW, int& sheetH) {
    // The stable sort keeps frames of equal height in manifest order, so the same manifest gives
    // the same layout.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const Placed& a, const Placed& b) { return a.picture->height > b.picture->height; });
    long area = 0;
    int widest = 0;
    for (const Placed& f : frames) {
        area += long(f.picture->width + kPadding) * (f.picture->height + kPadding);
        widest = std::max(widest, f.picture->width + kPadding);
    }
    // Doubles from 64 until the widest frame fits and the square holds the padded area plus a
    // quarter for gaps. A single 100x100 frame counts as 102 * 102 = 10404, raised to 13005; 64 *
    // 64 is too small, 128 * 128 = 16384 is enough, so the width is 128.
    sheetW = 64;
    while (sheetW < widest || long(sheetW) * sheetW < area * 5 / 4)
        sheetW *= 2;
    int x = 0, y = 0, rowH = 0;
    for (Placed& f : frames) {
        // Starts a new row when the padded frame would cross the right edge. The width is at least
        // that of the widest padded frame, so a frame at x = 0 always fits and no row is left
        // empty.
        if (x + f.picture->width + kPadding > sheetW) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        // Half the padding goes on each side: one clear pixel at the sheet's edge and two between
        // neighbours.
        f.x = x + kPadding / 2;
        f.y = y + kPadding / 2;
        x += f.picture->width + kPadding;
        rowH = std::max(rowH, f.picture->height + kPadding);
    }
    // Only the width is a power of two; the height is whatever the rows take up, and 0 when there
    // are no frames.
    sheetH = y + rowH;
}

// Works character by character, so the ampersands it adds are not escaped again. Quotes pass
// through, which is fine in element text but not in an attribute.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Expects the positions set by pack(). Frames are neither trimmed nor rotated, so the offset is
// zero and the source rectangle is the full picture: a 100x100 frame placed first is listed as
// {{1,1},{100,100}}.
std::string plistText(const art::Sheet& sheet, const std::vector<Placed>& frames, int w, int h) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // Sorts pointers so the entries come out by name while the frames keep their packed order.
    std::vector<const Placed*> byName;
    for (const Placed& f : frames)
        byName.push_back(&f);
    std::sort(byName.begin(), byName.end(),
              [](const Placed* a, const Placed* b) { return a->picture->name < b->picture->name; });
    for (const Placed* f : byName) {
        int fw = f->picture->width, fh = f->picture->height;
        o << "\t\t<key>" << xmlEscape(f->picture->name) << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f->x << "," << f->y << "},{" << fw << "," << fh
          << "}}</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << fw << "," << fh << "}}</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << fw << "," << fh << "}</string>\n"
          << "\t\t</dict>\n";
    }
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << sheet.textureName() << "</string>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << w << "," << h << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << sheet.textureName() << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return o.str();
}

// Draws all frames first, since packing needs the whole set, then copies them into one texture and
// describes it in the property list. The first failure stops it, leaving files already written in
// place.
bool buildSheet(const art::Sheet& sheet, const fs::path& out, const art::Fonts& fonts) {
    std::vector<Placed> frames;
    for (const art::Picture& p : sheet.frames) {
        std::string error;
        Surface s = draw(p, fonts, error);
        if (!s) {
            std::fprintf(stderr, "art: %s, frame %s (line %d): %s\n", sheet.plist.c_str(), p.name.c_str(), p.line,
                         error.c_str());
            return false;
        }
        // A loose sheet also gets each frame as a separate PNG, beside the texture.
        if (sheet.loose && !writePng(s.get(), out / sheet.folder / p.name))
            return false;
        frames.push_back(Placed{&p, std::move(s)});
    }
    int w = 0, h = 0;
    pack(frames, w, h);
    // At least one pixel high, so a sheet without frames still has a texture to write.
    Surface texture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, std::max(h, 1)));
    cairo_t* cr = cairo_create(texture.get());
    for (const Placed& f : frames) {
        // Whole-pixel positions copy each frame without resampling, at the same coordinates the
        // property list gives.
        cairo_set_source_surface(cr, f.surface.get(), f.x, f.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(texture.get());
    fs::path folder = out / sheet.folder;
    // Any format other than "webp" is written as PNG. The texture goes first because its writer
    // creates the folder, which the stream for the property list would not do.
    bool ok = sheet.format == "webp" ? writeWebp(texture.get(), folder / sheet.textureName())
                                     : writePng(texture.get(), folder / sheet.textureName());
    if (!ok)
        return false;
    std::ofstream plist(folder / sheet.plist);
    plist << plistText(sheet, frames, w, h);
    return static_cast<bool>(plist);
}

// Owns the FreeType library, its two faces and the Cairo faces made from them. It must outlive all
// drawing that uses the fonts.
struct FontSet {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    art::Fonts fonts;

    // Meant to be called once. FreeType returns nonzero on error; a failure part way leaves the
    // later faces null, and the destructor skips those.
    bool load(const fs::path& dir) {
        if (FT_Init_FreeType(&library))
            return false;
        const char* names[2] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"};
        for (int i = 0; i < 2; ++i)
            if (FT_New_Face(library, (dir / names[i]).c_str(), 0, &faces[i]))
                return false;
        fonts.regular = cairo_ft_font_face_create_for_ft_face(faces[0], 0);
        fonts.bold = cairo_ft_font_face_create_for_ft_face(faces[1], 0);
        return true;
    }
    // Releases in reverse order of creation: the Cairo faces are built on the FreeType faces, and
    // those belong to the library.
    ~FontSet() {
        if (fonts.regular)
            cairo_font_face_destroy(fonts.regular);
        if (fonts.bold)
            cairo_font_face_destroy(fonts.bold);
        for (FT_Face f : faces)
            if (f)
                FT_Done_Face(f);
        if (library)
            FT_Done_FreeType(library);
    }
};

}  // namespace

// Returns 2 for wrong usage, 1 for any other failure and 0 once everything is written. Sheets come
// first, then the loose pictures.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTPUT_DIR FONTS_DIR\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "art: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    art::Manifest manifest = art::parseManifest(text.str());
    // Prints every manifest error before giving up, so they can be corrected in one go; nothing is
    // drawn from a faulty manifest.
    for (const std::string& e : manifest.errors)
        std::fprintf(stderr, "art: %s: %s\n", argv[1], e.c_str());
    if (!manifest.errors.empty())
        return 1;

    FontSet fonts;
    if (!fonts.load(argv[3])) {
        std::fprintf(stderr, "art: cannot load the fonts in %s\n", argv[3]);
        return 1;
    }
    fs::path out = argv[2];
    for (const art::Sheet& sheet : manifest.sheets)
        if (!buildSheet(sheet, out, fonts.fonts)) {
            // After a drawing failure this follows the frame's own message; after a write failure
            // it is the only one.
            std::fprintf(stderr, "art: failed to write %s\n", sheet.plist.c_str());
            return 1;
        }
    for (const art::Picture& p : manifest.files) {
        std::string error;
        Surface s = draw(p, fonts.fonts, error);
        // An empty error string means the drawing gave no reason, as when only the write failed,
        // so the message falls back to "cannot write".
        if (!s || !writePng(s.get(), out / p.name)) {
            std::fprintf(stderr, "art: %s (line %d): %s\n", p.name.c_str(), p.line,
                         error.empty() ? "cannot write" : error.c_str());
            return 1;
        }
    }
    return 0;
}
