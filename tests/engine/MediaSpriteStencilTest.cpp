// A picture as a clipping node's stencil: drawn first into a stencil, it must cut its
// shape, alone or held by a plain node, with or without a clip around it.
#include "MediaDrawFixture.h"
#include "engine/ClippingNode.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace media_test;

namespace {

constexpr unsigned int GREEN = rgba(0, 255, 0), BLACK = rgba(0, 0, 0);

class MediaSpriteStencil : public DrawTest {};

TEST_F(MediaSpriteStencil, AnInvertedSpriteStencilCutsAHoleInTheCover) {
    const struct {
        const char* name;
        bool held;        // the sprite is a plain node's child, the node the stencil
        bool clipAround;  // a rectangle clip around it, as the result screen has
    } cases[] = {
        {"alone", false, false}, {"held", true, false}, {"held, clipped", true, true}, {"alone, clipped", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 200, 100));
        Sprite* disc = Sprite::createWithTexture(textureOf(quarters(20, 20), "test:stencil-quarters"));
        disc->setPosition(100, 50);
        disc->setScale(2.0f);
        ClippingNode* inner = ClippingNode::create();
        inner->setInverted(true);
        inner->setAlphaThreshold(0.05f);
        inner->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
        if (c.held) {
            Node* holder = Node::create();
            holder->addChild(disc, 1);
            inner->setStencil(holder);
        } else {
            inner->setStencil(disc);
        }
        if (c.clipAround) {
            ClippingNode* outer = ClippingNode::create(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
            outer->addChild(inner);
            scene->addChild(outer);
        } else {
            scene->addChild(inner);
        }
        render(scene);
        EXPECT_PIXEL_NEAR(100, 50, GREEN);  // in the picture: the hole
        EXPECT_PIXEL_NEAR(85, 35, GREEN);
        EXPECT_PIXEL_NEAR(10, 10, BLACK);  // the cover around it
        EXPECT_PIXEL_NEAR(150, 50, BLACK);
    }
}

}  // namespace
