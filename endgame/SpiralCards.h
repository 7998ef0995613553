#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

/// The win animation's layer over the visible area: the play screen hands it the 52
/// foundation cards and adds it at z 10. Interim form: it keeps the cards, which stay
/// where they are; the spiral flights and the suit bursts come with the win
/// animation's own work.
class SpiralCards : public engine::Layer {
public:
    /// The layer for the cards, or none when its set-up fails.
    static SpiralCards* create(const engine::RefVector<engine::Sprite>& cards);
    bool init(const engine::RefVector<engine::Sprite>& cards);
    /// Starts the animation; reports nothing back.
    void startAnimation();

    const engine::RefVector<engine::Sprite>& getCards() const { return m_cards; }
    bool isStarted() const { return m_started; }

private:
    engine::RefVector<engine::Sprite> m_cards;
    bool m_started = false;
};
