#pragma once

#include <cstddef>
#include <string>

// The hidden way into the developer mode on the about screen, apart from the screen:
// touches on the logo, what the password box takes, and the code compared on Enter.
// The code is a build setting; an empty one switches the box off for good.
class DeveloperAccess {
public:
    /// What a logo touch does.
    enum class Touch { kNothing, kShowBox, kReportTouchWhileOn };
    /// What an Enter does: right (report 1), wrong (report 2), or ignored while locked out.
    enum class Enter { kRight, kWrong, kIgnored };

    static constexpr int kTouchesToShowBox = 10;
    static constexpr std::size_t kMaxTypedCharacters = 9;
    static constexpr int kWrongTriesBeforeLockOut = 5;
    static constexpr double kLockOutSeconds = 30.0;

    /// The access code the game was built with ("" when none was given).
    static std::string buildCode();
    /// Whether a code has the form of an access code: 6 lower-case letters or digits.
    static bool isWellFormed(const std::string& code);

    /// A fresh opening of the about screen with the code (a malformed code counts as none).
    explicit DeveloperAccess(const std::string& code);

    /// Whether the box can ever show: a code was given.
    bool isEnabled() const { return !m_code.empty(); }
    /// A touch on the logo, with the developer mode off or already on.
    Touch touchLogo(bool developerModeOn);
    /// Whether a typed insert is taken into a field already holding that many characters.
    static bool acceptsInsert(std::size_t typedCharacters) { return typedCharacters < kMaxTypedCharacters; }
    /// Enter with the field's whole text at the time (in seconds of the game's clock).
    Enter enter(const std::string& typed, double now);

    int logoTouches() const { return m_logoTouches; }

private:
    std::string m_code;
    int m_logoTouches = 0;
    int m_wrongInARow = 0;
    double m_lockedUntil = -1;
};
