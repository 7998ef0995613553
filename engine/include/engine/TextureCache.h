#pragma once

#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

/// The textures loaded from picture files, kept by full path so a picture is
/// decoded once however many sprites show it.
class TextureCache {
public:
    /// The one instance.
    static TextureCache* getInstance();

    /// The texture of a picture file (found through the search paths); none when
    /// it is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    /// As addImage, but a PNG is only measured now and decoded when its pixels are
    /// first drawn (sheets whose pictures may never be shown); other files decode at once.
    Texture2D* addImageLater(const std::string& path);
    /// A texture made from the image and kept under the key (an existing one is returned).
    Texture2D* addImage(const Image& image, const std::string& key);
    /// The texture kept under a key or a file name, or none.
    Texture2D* getTextureForKey(const std::string& key) const;
    /// Forgets a texture (sprites that show it keep it alive).
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Forgets every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    Texture2D* addFile(const std::string& path, bool later);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
