#pragma once

#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class Touch;

/// Holds menu items and gives them their touches. A touch that begins on an
/// enabled, visible item is claimed (so the layers beneath never see it) and the
/// item is pressed; sliding off releases it, sliding back presses it again;
/// lifting on it releases then activates it. The menu sits at (0, 0) with its
/// items placed in its space; a paused menu receives no touches.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Lines the items up in a column (or a row), centred on the menu's origin.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    /// The touch steps, as the menu's listener calls them.
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownInTree() const;

    // Held, so it can be unregistered safely even after the dispatcher let it go.
    RefPtr<EventListenerTouchOneByOne> _listener;
    MenuItem* _selectedItem = nullptr;
    bool _enabled = true;
    bool _tracking = false;
};

}  // namespace engine
