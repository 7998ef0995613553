#pragma once

#include <string>

// What dispatchActionToScreens delivers to. The base layer CustomLayerColor
// derives from it (so every screen and popup built on the base layer receives
// codes through the one virtual callback); test probes derive from it directly.

/// A layer that takes an action code with its text.
class ActionCodeReceiver {
public:
    virtual ~ActionCodeReceiver() = default;
    /// Empty here; screens react to codes and pass them on to their popups by LayerTag.
    virtual void callbackToCppWithActionAndResponse(int code, std::string response) {
        (void)code;
        (void)response;
    }
};
