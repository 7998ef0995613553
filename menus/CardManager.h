#pragma once

/// The card styles: which of the downloadable card faces are on the device. (The
/// downloads themselves come with the settings screens.)
class CardManager {
public:
    /// The one instance, made on first use and never freed.
    static CardManager* getInstance();

    /// Style 0 is built in; styles 1 to 3 are there once both their sheet description
    /// and its picture are in the writable folder. Any other style is not there.
    bool isCardAvailable(int style) const;

private:
    CardManager() = default;
};
