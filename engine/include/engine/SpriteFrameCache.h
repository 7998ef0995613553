#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Value.h"

namespace engine {

/// Every sprite frame the game can name, filled from property-list sheets.
/// Frame names are the sheet's keys as they are, folder-like prefixes included
/// ("Club/club_1_0.png"). Sheets loaded later add to (and replace same-named
/// frames of) the ones before.
class SpriteFrameCache {
public:
    /// The one instance.
    static SpriteFrameCache* getInstance();

    /// Loads a sheet (found through the search paths) and the texture its metadata
    /// names, looked up beside the sheet first. False when either is missing or the
    /// sheet holds no frame; the cache is then unchanged.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Loads a sheet whose frames lie in the given texture file.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Adds the frames a sheet's dictionary describes, on the given texture.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);
    /// The names of the sheet's frames that lie whole inside a texture of this size:
    /// the frames adding the sheet on such a texture would make.
    static std::unordered_set<std::string> framesFitting(const ValueMap& dictionary, int width, int height);
    /// Adds (or replaces) one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Whether this sheet file was loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    /// The frame with the name, or none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _loadedSheets;
};

}  // namespace engine
