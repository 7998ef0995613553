#pragma once

// The player's deal type (random or numbered deals) and a change of it put off until
// the next won game. Every commit of the deal type goes through here, so a change
// committed by another road cancels one that was put off.
namespace DealType {

/// Sets the deal type (true random), stores it, and drops any change put off.
void commit(bool random);
/// Puts off a change to the deal type until the next result screen.
void defer(bool targetRandom);
/// Drops a change put off, leaving the deal type as it is.
void dropDeferred();
/// Whether a change is put off.
bool isDeferred();
/// At the result screen: a change put off takes effect, and only when the deal type still
/// differs from it; the deferral ends either way.
void applyDeferred();

}  // namespace DealType
