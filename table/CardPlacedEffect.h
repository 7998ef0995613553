#pragma once

namespace engine {
class ParticleSystem;
}
class Foundation;

/// The short burst of a foundation's suit when a card lands on it: an emitter at
/// the foundation's position on the table node, removed again once its last
/// particle has faded so bursts never pile up on the table. None when the
/// foundation is not on a table or its suit picture is missing.
engine::ParticleSystem* showCardPlacedBurst(Foundation* foundation);
