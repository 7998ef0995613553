/*
 * Draws its content only where a separate stencil node lets it through. The stencil is not added
 * as a child, so entering, exiting and cleaning it up are passed on by hand. On a visit it is
 * drawn between beginStencil and endStencil, the content follows, and endClipping must close the
 * level.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"
#include "media/Create.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    return media::createWith<ClippingNode>([&](ClippingNode* n) {
        if (!n->init())
            return false;
        n->setStencil(stencil);
        return true;
    });
}

ClippingNode::~ClippingNode() {
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
}

bool ClippingNode::init() { return Node::init(); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil.get())
        return;
    // The old stencil is exited while _stencil still points to it; after the assignment it could
    // no longer be reached.
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    _stencil = stencil;
    if (_stencil && isRunning())
        _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil && !_stencil->isRunning())
        _stencil->onEnter();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (!_stencil) {
        // No stencil: nothing passes, unless inverted, when everything does.
        if (_inverted)
            Node::visit(renderer, parentToWorld);
        return;
    }
    // The stencil lives in this node's space, so the node's own transform applies before the
    // parent's.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.beginStencil();
    _stencil->visit(renderer, toWorld);
    renderer.endStencil(_alphaThreshold, _inverted);
    Node::visit(renderer, parentToWorld);
    renderer.endClipping();
}

}  // namespace engine
