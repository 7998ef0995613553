#include "engine/TextureCache.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/FileUtils.h"
#include "media/Create.h"

namespace engine {

namespace {

// The path with every link, "." and ".." resolved ("" when it does not exist).
std::string canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Whether the file lies in the folder or below it, by whole components of both
// canonical paths: "/x/data" holds "/x/data/a.png", never "/x/data-old/a.png", and a
// file reached through a link or ".." is judged by where it really is.
bool liesInFolder(const std::string& file, const std::string& folder) {
    const std::string where = canonical(file);
    std::string inside = canonical(folder);
    if (where.empty() || inside.empty())
        return false;
    if (inside.back() != '/')
        inside += '/';
    return where.compare(0, inside.size(), inside) == 0;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& path) { return addFile(path, false); }

Texture2D* TextureCache::addImageLater(const std::string& path) { return addFile(path, true); }

Texture2D* TextureCache::addFile(const std::string& path, bool later) {
    if (path.empty())
        return nullptr;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty())
        return nullptr;
    auto it = _textures.find(full);
    if (it != _textures.end())
        return it->second.get();
    RefPtr<Texture2D> texture = media::adopt(new Texture2D());
    int width = 0, height = 0;
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    if (!writable.empty() && liesInFolder(full, writable)) {
        // A picture in the writable folder came from outside (a card style a server
        // sent): it meets the limits of every download, on every launch.
        Image image;
        if (!image.initWithDownloadedFile(full) || !texture->initWithImage(image))
            return nullptr;
    } else if (later && Image::readPngSize(full, width, height)) {
        if (!texture->initWithFileLater(full, width, height))
            return nullptr;
    } else if (!texture->initWithFile(full)) {
        return nullptr;
    }
    _textures[full] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    auto it = _textures.find(key);
    if (it != _textures.end())
        return it->second.get();
    RefPtr<Texture2D> texture = media::adopt(new Texture2D());
    if (!texture->initWithImage(image))
        return nullptr;
    _textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it == _textures.end())
        it = _textures.find(keyFor(key));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.get() == texture)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) == 0)
        _textures.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
