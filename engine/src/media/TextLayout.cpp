#include "media/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <map>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <vector>

#include "engine/FileUtils.h"

namespace engine::media {

namespace {

// The face a font file holds, once it is known to fontconfig.
struct FontFace {
    bool found = false;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

// A font configuration of the system's fonts and the given font files of the game;
// null when one of the files cannot be added.
FcConfig* configWith(const std::vector<std::string>& files) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return nullptr;
    for (const std::string& file : files)
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            FcConfigDestroy(config);
            return nullptr;
        }
    return config;
}

// A layout context on a new font map over the given configuration (the map takes it).
PangoContext* contextOver(FcConfig* config) {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (config) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
    }
    PangoContext* context = pango_font_map_create_context(map);
    g_object_unref(map);
    // Fixed options, whatever surface the text is drawn on later: unhinted
    // outlines and metrics make the measured size the drawn size at any scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    return context;
}

// The font maps text is laid out with. Pango matches fonts on worker threads of
// its own, which read the map's caches and configuration while the game goes on;
// changing either under a map in use (adding a font file to its configuration,
// telling it the configuration changed) races with them and can crash. So a map's
// configuration is complete before the map is made and never changes after: a font
// file of the game that turns up later gets a new map, configured with every file
// so far, and the old map stays as it is for the layouts made with it, for good
// (there are as many as the game has font files).
struct FontMaps {
    std::vector<std::string> files;
    PangoContext* current = nullptr;
    std::vector<PangoContext*> retired;
};

FontMaps& fontMaps() {
    static FontMaps* maps = [] {
        // Left alone, pango loads fontconfig on a worker thread of its own, which can
        // still be at it when a short run ends; loaded here, that worker has nothing to do.
        FcInit();
        return new FontMaps();
    }();
    return *maps;
}

PangoContext* layoutContext() {
    FontMaps& maps = fontMaps();
    if (!maps.current)
        maps.current = contextOver(configWith(maps.files));
    return maps.current;
}

// Lays out from now on with a map that knows the font file too; false when the
// file cannot be added (the current map stays).
bool addFontFile(const std::string& path) {
    FontMaps& maps = fontMaps();
    std::vector<std::string> files = maps.files;
    files.push_back(path);
    FcConfig* config = configWith(files);
    if (!config)
        return false;
    if (maps.current)
        maps.retired.push_back(maps.current);
    maps.current = contextOver(config);
    maps.files = std::move(files);
    return true;
}

// Tells which face a TrueType file holds and makes it known to the font map once.
// Faces are kept by full path: a name not found now (search paths not set yet)
// is looked up again next time rather than remembered as missing.
FontFace faceForFile(const std::string& fontFile) {
    static std::map<std::string, FontFace> faces;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty())
        return FontFace();
    auto it = faces.find(path);
    if (it != faces.end())
        return it->second;
    FontFace face;
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    FcChar8* family = nullptr;
    if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && addFontFile(path)) {
        face.found = true;
        face.family = reinterpret_cast<const char*>(family);
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &face.weight);
        FcPatternGetInteger(pattern, FC_SLANT, 0, &face.slant);
    }
    if (pattern)
        FcPatternDestroy(pattern);
    // A file that is there but is no font stays unusable: remember that.
    faces.emplace(path, face);
    return face;
}

PangoWeight pangoWeight(int fcWeight) {
    if (fcWeight >= FC_WEIGHT_BLACK)
        return PANGO_WEIGHT_HEAVY;
    if (fcWeight >= FC_WEIGHT_EXTRABOLD)
        return PANGO_WEIGHT_ULTRABOLD;
    if (fcWeight >= FC_WEIGHT_BOLD)
        return PANGO_WEIGHT_BOLD;
    if (fcWeight >= FC_WEIGHT_DEMIBOLD)
        return PANGO_WEIGHT_SEMIBOLD;
    if (fcWeight >= FC_WEIGHT_MEDIUM)
        return PANGO_WEIGHT_MEDIUM;
    if (fcWeight >= FC_WEIGHT_REGULAR)
        return PANGO_WEIGHT_NORMAL;
    if (fcWeight >= FC_WEIGHT_LIGHT)
        return PANGO_WEIGHT_LIGHT;
    return PANGO_WEIGHT_THIN;
}

// A pango rectangle in points, moved by the offset of the lines in their box.
Rect boxOf(const PangoRectangle& r, float dx, float dy) {
    const float scale = PANGO_SCALE;
    return Rect(dx + static_cast<float>(r.x) / scale, dy + static_cast<float>(r.y) / scale,
                static_cast<float>(r.width) / scale, static_cast<float>(r.height) / scale);
}

// A phrase ends after a space or a closing mark of East Asian writing; one begins before an
// opening bracket. Between them the layout may break no line.
bool endsPhrase(gunichar c) {
    static const gunichar kClosing[] = {0x3001, 0x3002, 0xff01, 0xff1f, 0xff0c, 0xff1b, 0xff1a, 0x300d,
                                        0x300f, 0xff09, 0x3011, 0x3009, 0x300b, 0x30fb, 0x2026};
    if (g_unichar_isspace(c))
        return true;
    for (gunichar closing : kClosing)
        if (c == closing)
            return true;
    return false;
}

bool beginsPhrase(gunichar c) { return c == 0x300c || c == 0x300e || c == 0xff08 || c == 0x3010 || c == 0x300a; }

void keepPhrasesWhole(PangoLayout* layout) {
    const char* text = pango_layout_get_text(layout);
    PangoAttrList* attributes = pango_attr_list_new();
    const char* start = text;
    for (const char* at = text; *at != '\0';) {
        const char* next = g_utf8_next_char(at);
        const bool cut = endsPhrase(g_utf8_get_char(at)) || (*next != '\0' && beginsPhrase(g_utf8_get_char(next)));
        if (cut || *next == '\0') {
            PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
            whole->start_index = static_cast<guint>(start - text);
            whole->end_index = static_cast<guint>(next - text);
            pango_attr_list_insert(attributes, whole);
            start = next;
        }
        at = next;
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

}  // namespace

TextLayout::TextLayout(const std::string& text, const TextStyle& style) {
    // The face first: a font file new to the game gives the layout a new font map.
    FontFace face;
    if (!style.fontFile.empty()) {
        face = faceForFile(style.fontFile);
        _fontFound = face.found;
    }
    _layout = pango_layout_new(layoutContext());
    PangoFontDescription* description = pango_font_description_new();
    // The system font is the platform's sans face; fontconfig falls back per
    // character, so Chinese, Japanese, Korean, Thai and Hindi texts find the
    // Noto faces that cover them.
    pango_font_description_set_family(description, "sans-serif");
    if (style.fontFile.empty() && !style.systemFamily.empty())
        pango_font_description_set_family(description, (style.systemFamily + ",sans-serif").c_str());
    if (face.found) {
        pango_font_description_set_family(description, (face.family + ",sans-serif").c_str());
        pango_font_description_set_weight(description, pangoWeight(face.weight));
        pango_font_description_set_style(description,
                                         face.slant == FC_SLANT_ROMAN ? PANGO_STYLE_NORMAL : PANGO_STYLE_ITALIC);
    }
    const float size = style.fontSize > 0 ? style.fontSize : 1.0f;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(_layout, description);
    pango_font_description_free(description);

    if (style.boxWidth > 0) {
        pango_layout_set_width(_layout, static_cast<int>(std::lround(style.boxWidth * PANGO_SCALE)));
        pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (style.hAlign) {
    case TextHAlignment::LEFT:
        pango_layout_set_alignment(_layout, PANGO_ALIGN_LEFT);
        break;
    case TextHAlignment::CENTER:
        pango_layout_set_alignment(_layout, PANGO_ALIGN_CENTER);
        break;
    case TextHAlignment::RIGHT:
        pango_layout_set_alignment(_layout, PANGO_ALIGN_RIGHT);
        break;
    }
    // Texts can come from the network (player names): damaged UTF-8 would be
    // refused by pango as a whole, so the bad bytes are replaced and the rest shown.
    if (g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(_layout, text.c_str(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
        pango_layout_set_text(_layout, valid, -1);
        g_free(valid);
    }

    if (style.wholePhrases)
        keepPhrasesWhole(_layout);

    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(_layout, &ink, &logical);
    const float textWidth =
        text.empty() ? 0.0f : std::ceil(static_cast<float>(logical.x + logical.width) / PANGO_SCALE);
    const float textHeight = text.empty() ? 0.0f : std::ceil(static_cast<float>(logical.height) / PANGO_SCALE);
    _width = style.boxWidth > 0 ? style.boxWidth : textWidth;
    _height = style.boxHeight > 0 ? style.boxHeight : textHeight;
    if (style.boxHeight > 0) {
        _clip = true;
        const float room = _height - textHeight;
        if (style.vAlign == TextVAlignment::CENTER)
            _offsetY = room / 2;
        else if (style.vAlign == TextVAlignment::BOTTOM)
            _offsetY = room;
    }
    if (!text.empty()) {
        _textBox = boxOf(logical, _offsetX, _offsetY);
        _inkBox = boxOf(ink, _offsetX, _offsetY);
    }
}

TextLayout::~TextLayout() {
    if (_layout)
        g_object_unref(_layout);
}

int TextLayout::missingGlyphCount() const { return pango_layout_get_unknown_glyphs_count(_layout); }

int TextLayout::lineCount() const { return pango_layout_get_line_count(_layout); }

std::vector<std::string> TextLayout::lineTexts() const {
    std::vector<std::string> lines;
    const char* text = pango_layout_get_text(_layout);
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    for (GSList* item = pango_layout_get_lines_readonly(_layout); item != nullptr; item = item->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        const size_t start = std::min(length, static_cast<size_t>(std::max(0, line->start_index)));
        const size_t end = std::min(length, start + static_cast<size_t>(std::max(0, line->length)));
        std::string piece(text + start, text + end);
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
            piece.pop_back();
        lines.push_back(piece);
    }
    return lines;
}

void TextLayout::draw(cairo_t* cr) const {
    cairo_save(cr);
    if (_clip) {
        cairo_rectangle(cr, 0, 0, _width, _height);
        cairo_clip(cr);
    }
    cairo_move_to(cr, _offsetX, _offsetY);
    pango_cairo_show_layout(cr, _layout);
    cairo_restore(cr);
}

}  // namespace engine::media
