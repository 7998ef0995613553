#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

class CairoRenderer;

/// An off-screen picture to draw nodes into. One unit is one pixel; (0, 0) is
/// the lower-left corner. Its texture is stored bottom row first, as a GPU
/// target's is, so its sprite is flipped vertically to show it upright, and a
/// sprite given the texture must be flipped the same way.
class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

    /// A w x h target (each at least 1 pixel); none for a size beyond what a texture may be.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    /// Starts drawing into the target, keeping what it holds.
    void begin();
    /// Starts drawing after clearing to the colour (components 0 to 1).
    void beginWithClear(float r, float g, float b, float a);
    /// Draws the node with its own transform (position, scale, rotation) into the target.
    void visitNode(Node* node);
    /// Ends drawing; the texture shows what was drawn.
    void end();
    /// Clears to the colour outside begin/end.
    void clear(float r, float g, float b, float a);

    /// The sprite that shows the target (flipped vertically, anchor (0, 0)).
    Sprite* getSprite() const { return _sprite.get(); }
    Texture2D* getTexture() const { return _texture.get(); }
    /// The target's pixels, upright, as an image.
    bool newImage(Image& out) const;

    /// Saves the target to a file of the writable folder, encoded by the file's
    /// extension (".png" PNG, ".jpg"/".jpeg" JPEG; otherwise the given format), at
    /// the next frame; without isRGBA the picture is flattened onto black. The callback gets (this, full path) after
    /// every attempt, failed ones included. Returns false (and still calls back) when nothing can be saved.
    bool saveToFile(const std::string& fileName, Image::Format format, bool isRGBA = true,
                    const SaveCallback& callback = nullptr);
    bool saveToFile(const std::string& fileName, bool isRGBA = true, const SaveCallback& callback = nullptr);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    std::unique_ptr<CairoRenderer> _renderer;
    bool _drawing = false;
};

}  // namespace engine
