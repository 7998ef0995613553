/*
 * Lets nodes be drawn into an off-screen cairo image, which a sprite then shows in the scene and
 * which can be copied out or saved. One surface serves all: the renderer draws into it, the
 * texture wraps it and the sprite shows that texture. Drawing goes between begin and end, and end
 * tells the texture that its content changed; visitNode opens and closes that pair itself when
 * none is open. Rows are kept bottom first, so the sprite is flipped and copies are turned over.
 */
#include "engine/RenderTexture.h"

#include <cairo.h>
#include <cstring>

#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "media/Create.h"
#include "media/Surface.h"

namespace engine {

namespace {

// The SOURCE operator replaces pixels with their alpha; under cairo's default OVER, clearing to a
// transparent colour would leave the old picture standing. The flush finishes pending drawing
// before anyone reads the pixels directly.
void clearSurface(cairo_surface_t* surface, float r, float g, float b, float a) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return media::createWith<RenderTexture>(
        [&](RenderTexture* rt) { return rt->initWithWidthAndHeight(width, height); });
}

RenderTexture::~RenderTexture() = default;

// A side above Image::MAX_SIDE fails, but one below 1 is raised to 1, so 0 by -5 gives a 1 by 1
// target.
bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width > Image::MAX_SIDE || height > Image::MAX_SIDE || !Node::init())
        return false;
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface, not null, so the status has to be asked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    _texture = media::adopt(new Texture2D());
    if (!_texture->initWithSurface(surface))
        return false;
    _renderer = std::make_unique<CairoRenderer>();
    _renderer->setTargetSurface(surface, true);
    _sprite = Sprite::createWithTexture(_texture.get());
    if (!_sprite)
        return false;
    // The anchor at the corner puts the picture's origin on this node's origin; the flip undoes
    // the bottom-first rows.
    _sprite->setAnchorPoint(Vec2(0, 0));
    _sprite->setFlippedY(true);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    if (_drawing)
        return;
    _drawing = true;
    _renderer->beginFrame(getContentSize(), Color4F(0, 0, 0, 0));
}

// The clear goes straight to the surface, outside any frame. If a frame is already open, the
// picture is still cleared and begin does nothing.
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::visitNode(Node* node) {
    if (!node)
        return;
    // A lone call gets its own begin and end. Inside a frame the caller opened, several nodes can
    // share it, and it stays open for the caller to end.
    const bool wasDrawing = _drawing;
    if (!wasDrawing)
        begin();
    // The node's own transform places it in the target, whoever its parent is.
    node->visit(*_renderer, AffineTransform::IDENTITY);
    if (!wasDrawing)
        end();
}

void RenderTexture::end() {
    if (!_drawing)
        return;
    // Without an open frame end does nothing. The texture is told only after endFrame, when the
    // drawing is finished.
    _drawing = false;
    _renderer->endFrame();
    _texture->contentChanged();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearSurface(_texture->getSurface(), r, g, b, a);
    _texture->contentChanged();
}

bool RenderTexture::newImage(Image& out) const {
    Image stored;
    if (!_texture->toImage(stored))
        return false;
    // Stored bottom row first: turn it upright.
    const int w = stored.getWidth(), h = stored.getHeight();
    std::vector<unsigned char> rows(stored.getData().size());
    // Four bytes per pixel. With h = 3, upright row 0 comes from stored row 2, row 1 from row 1
    // and row 2 from row 0.
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[y * stride], &stored.getData()[(h - 1 - y) * stride], stride);
    return out.initWithRawData(rows.data(), w, h);
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, const SaveCallback& callback) {
    return saveToFile(fileName, Image::Format::PNG, isRGBA, callback);
}

// The result says only whether the picture could be taken, not whether the file was written. A PNG
// or JPEG format found from the file name wins over the format argument, which counts only when
// the name gives neither.
bool RenderTexture::saveToFile(const std::string& fileName, Image::Format format, bool isRGBA,
                               const SaveCallback& callback) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = fileName.empty() ? std::string() : files->pathForWriting(fileName);
    Image::Format chosen = Image::formatForFileName(fileName);
    if (chosen != Image::Format::PNG && chosen != Image::Format::JPEG)
        chosen = format;
    const bool possible = !fullPath.empty() && (chosen == Image::Format::PNG || chosen == Image::Format::JPEG);
    // The picture is taken now, as it is; the write and the callback wait for the next frame.
    auto picture = std::make_shared<Image>();
    bool taken = possible && newImage(*picture);
    if (taken && !isRGBA) {
        // Without alpha the picture is what it shows over black, fully opaque.
        std::vector<unsigned char> px = picture->getData();
        // Alpha must be read before it is overwritten with 255. A channel of 200 at alpha 128
        // becomes 200 * 128 / 255 = 100.
        for (size_t i = 0; i < px.size(); i += 4) {
            for (int c = 0; c < 3; ++c)
                px[i + c] = static_cast<unsigned char>(px[i + c] * px[i + 3] / 255);
            px[i + 3] = 255;
        }
        taken = picture->initWithRawData(px.data(), picture->getWidth(), picture->getHeight());
    }
    // The queued job holds a reference, so this render texture outlives the caller's own release
    // until the callback has run.
    RefPtr<RenderTexture> self(this);
    Director::getInstance()->getScheduler()->runOnEngineThread([self, picture, taken, chosen, fullPath, callback]() {
        bool ok = false;
        if (taken) {
            std::vector<unsigned char> bytes;
            ok = picture->encode(chosen, bytes) && FileUtils::getInstance()->writeDataToFile(bytes, fullPath);
        }
        if (!ok)
            logWithTag("engine", "render texture: could not save %s", fullPath.c_str());
        // The callback runs after a failed save too and gets no success flag; its path is empty
        // when no file name was given.
        if (callback)
            callback(self.get(), fullPath);
    });
    return taken;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    // A render texture in a scene shows its picture under its children.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    // The sprite is not added as a child, so it needs this node's full transform, while
    // Node::visit is given the parent's just as this method was.
    _sprite->visit(renderer, toWorld);
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
