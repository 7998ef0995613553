#pragma once

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

namespace engine::media {

/// Registers a swallowing one-by-one listener for the owner, following its place
/// in the scene graph, that hands each touch step to the owner's own steps.
template <typename Owner>
EventListenerTouchOneByOne* listenToTouches(Owner* owner, bool swallow = true) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner](Touch* t, Event*) { return owner->onTouchBegan(t); };
    listener->onTouchMoved = [owner](Touch* t, Event*) { owner->onTouchMoved(t); };
    listener->onTouchEnded = [owner](Touch* t, Event*) { owner->onTouchEnded(t); };
    listener->onTouchCancelled = [owner](Touch* t, Event*) { owner->onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

}  // namespace engine::media
