/*
 * Reads sprite sheets, which list named rectangles of one texture, and keeps their frames by name
 * for sprites to look up. A load finds the sheet and its texture, turns the entries into frames,
 * and only then stores them and notes the sheet's full path as loaded. Frames from different
 * sheets share one name map, so a later frame replaces an earlier one of the same name. The single
 * instance is made on first use and is not deleted.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Sheet texts write numbers in braces: "{x,y}" and "{{x,y},{w,h}}".
std::vector<float> numbersIn(const std::string& text) {
    // Braces, commas and spaces are skipped rather than checked, so "{{2,3},{40,50}}" gives 2, 3,
    // 40, 50.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof does not move; without the step
            // forward the loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Text with too few numbers gives zeros instead of an error, here and in the two functions below.
// What a zero means is settled later: an empty frame rectangle is refused, an empty original size
// is replaced by the rectangle's.
Vec2 pointFrom(const Value& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2(0, 0);
}

Size sizeFrom(const Value& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size(0, 0);
}

Rect rectFrom(const Value& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect(0, 0, 0, 0);
}

// A missing key yields a shared empty value, so lookups can be chained without tests. Otherwise
// the reference points into the map, which has to outlive it.
const Value& member(const ValueMap& map, const char* key) {
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// The folder part of a path, with its slash ("" for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where one frame of a sheet lies, in any of the sheet formats 0 to 3.
struct FramePlace {
    // The size is that of the upright picture, even when the piece is stored rotated.
    Rect rect;
    bool rotated = false;
    // From the centre of the untrimmed picture to the centre of the piece, as Sprite::pieceQuad
    // applies it.
    Vec2 offset;
    Size original;
};

// Format 0 has a plain number per field and no rotation; formats 1 and 2 share brace texts, but
// only 2 reads the rotated flag; format 3 uses key names of its own.
FramePlace placeOf(const ValueMap& d, int format) {
    FramePlace place;
    if (format == 0) {
        place.rect = Rect(member(d, "x").asFloat(), member(d, "y").asFloat(), member(d, "width").asFloat(),
                          member(d, "height").asFloat());
        place.offset = Vec2(member(d, "offsetX").asFloat(), member(d, "offsetY").asFloat());
        place.original = Size(member(d, "originalWidth").asFloat(), member(d, "originalHeight").asFloat());
    } else if (format == 3) {
        const Size spriteSize = sizeFrom(member(d, "spriteSize"));
        const Rect textureRect = rectFrom(member(d, "textureRect"));
        // Format 3 takes only the origin from textureRect when spriteSize has a width; otherwise
        // that rectangle's own size is used.
        place.rect = Rect(textureRect.origin, spriteSize.width > 0 ? spriteSize : textureRect.size);
        place.rotated = member(d, "textureRotated").asBool();
        place.offset = pointFrom(member(d, "spriteOffset"));
        place.original = sizeFrom(member(d, "spriteSourceSize"));
    } else {
        place.rect = rectFrom(member(d, "frame"));
        place.rotated = format == 2 && member(d, "rotated").asBool();
        place.offset = pointFrom(member(d, "offset"));
        place.original = sizeFrom(member(d, "sourceSize"));
    }
    return place;
}

// A frame that is empty or reaches outside its texture is damaged: it is skipped, not
// drawn from stray memory.
bool fitsTexture(const FramePlace& place, float width, float height) {
    const Rect& rect = place.rect;
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return false;
    // A rotated piece covers its height by its width: a 60 by 20 frame at (0, 100) takes up 20 by
    // 60 and needs a texture 160 high. The half pixel tolerates fractional sizes, so an edge at
    // 100.4 still fits a width of 100.
    const Size covered = place.rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + covered.width <= width + 0.5f &&
           rect.origin.y + covered.height <= height + 0.5f;
}

// The sheet's format (0 to 3), or -1 for one no frame can be read from.
int formatOf(const ValueMap& dictionary) {
    // A sheet without a metadata map counts as format 0.
    int format = 0;
    const Value& metadata = member(dictionary, "metadata");
    if (metadata.getType() == Value::Type::MAP)
        format = member(metadata.asValueMap(), "format").asInt();
    return format < 0 || format > 3 ? -1 : format;
}

SpriteFrame* frameFrom(const ValueMap& d, int format, Texture2D* texture) {
    const FramePlace place = placeOf(d, format);
    if (!fitsTexture(place, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())))
        return nullptr;
    return SpriteFrame::createWithTexture(texture, place.rect, place.rotated, place.offset, place.original);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty())
        return false;
    // Kept in a local for the whole load, because metadata is a reference into it.
    const ValueMap dictionary = files->getValueMapFromFile(path);
    const Value& metadata = member(dictionary, "metadata");
    std::string textureName;
    if (metadata.getType() == Value::Type::MAP) {
        // The name is sought in order: textureFileName, then realTextureFileName, then the sheet's
        // own name.
        textureName = member(metadata.asValueMap(), "textureFileName").asString();
        if (textureName.empty())
            textureName = member(metadata.asValueMap(), "realTextureFileName").asString();
    }
    if (textureName.empty()) {
        // No texture named: the picture of the same name beside the sheet.
        const size_t dot = path.find_last_of('.');
        // "sheets/ui.plist" gives "sheets/ui.png". The suffix also ensures that the name is not
        // empty when front() is called below.
        textureName = (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
    }
    std::string texturePath = textureName;
    // A relative name is tried beside the sheet first; if no file is there, it goes to the texture
    // cache unchanged.
    if (textureName.front() != '/' && files->isFileExist(folderOf(path) + textureName))
        texturePath = folderOf(path) + textureName;
    // The sheet's frames are known at once; its picture (tens of megabytes for the
    // backgrounds and help pages) is decoded when one of them is first drawn.
    Texture2D* texture = TextureCache::getInstance()->addImageLater(texturePath);
    if (!texture) {
        logWithTag("engine", "sprite sheet %s: texture %s not found", plist.c_str(), textureName.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(dictionary, texture))
        return false;
    // Noted only after the frames are stored, so a failed load does not count as loaded. The full
    // path is the key, so different names that resolve to the same file count as one sheet.
    _loadedSheets.insert(path);
    return true;
}

// Here the caller's texture is used: the name inside the sheet is ignored, and textureFile is not
// looked for beside the sheet.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    Texture2D* texture = TextureCache::getInstance()->addImageLater(textureFile);
    if (path.empty() || !texture)
        return false;
    if (!addSpriteFramesWithDictionary(files->getValueMapFromFile(path), texture))
        return false;
    _loadedSheets.insert(path);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    const Value& frames = member(dictionary, "frames");
    if (!texture || frames.getType() != Value::Type::MAP)
        return false;
    const int format = formatOf(dictionary);
    if (format < 0)
        return false;
    // Frames are gathered before any is stored, so a sheet without a usable frame leaves the cache
    // untouched. Damaged entries are dropped singly, and one good frame is enough for success.
    std::vector<std::pair<std::string, SpriteFrame*>> made;
    for (const auto& entry : frames.asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP)
            continue;
        if (SpriteFrame* frame = frameFrom(entry.second.asValueMap(), format, texture))
            made.emplace_back(entry.first, frame);
    }
    if (made.empty())
        return false;
    for (const auto& m : made)
        _frames[m.first] = m.second;
    return true;
}

// Gives the names that addSpriteFramesWithDictionary would accept for a texture of this size, by
// the same tests, but makes no frames and leaves the cache alone. An unreadable sheet gives an
// empty set.
std::unordered_set<std::string> SpriteFrameCache::framesFitting(const ValueMap& dictionary, int width, int height) {
    std::unordered_set<std::string> fitting;
    const Value& frames = member(dictionary, "frames");
    const int format = formatOf(dictionary);
    if (frames.getType() != Value::Type::MAP || format < 0)
        return fitting;
    for (const auto& entry : frames.asValueMap()) {
        if (entry.second.getType() == Value::Type::MAP &&
            fitsTexture(placeOf(entry.second.asValueMap(), format), static_cast<float>(width),
                        static_cast<float>(height)))
            fitting.insert(entry.first);
    }
    return fitting;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        _frames[name] = frame;
}

// Tells that the sheet was loaded, not that its frames are all still there: removing a single
// frame leaves the sheet marked.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return !path.empty() && _loadedSheets.count(path) > 0;
}

// The pointer is borrowed from the cache, so a caller that keeps it past a removal needs a
// reference of its own. An unknown name gives null, which the sprite inits turn into failure.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

// Both are cleared together, or a sheet would still be reported as loaded with its frames gone.
// Sprites already showing a frame keep their picture, as they copied its rectangle and hold the
// texture themselves.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedSheets.clear();
}

}  // namespace engine
