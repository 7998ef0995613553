/*
 * Builds a hint around its cards and target, returned autoreleased, or null when allocation fails.
 */
#include "table/HintClass.h"

#include <new>

HintClass* HintClass::create(const engine::RefVector<Card>& cards, const engine::Vec2& targetPos) {
    HintClass* hint = new (std::nothrow) HintClass();
    if (!hint)
        return nullptr;
    hint->cards = cards;
    hint->targetPos = targetPos;
    hint->autorelease();
    return hint;
}
