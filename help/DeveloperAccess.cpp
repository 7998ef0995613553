#include "help/DeveloperAccess.h"

#include "build/BuildSettings.h"

// Given at configuration (-DKESTROW_DEVELOPER_CODE=...); never written in the source.
std::string DeveloperAccess::buildCode() { return build::kDeveloperCode; }

bool DeveloperAccess::isWellFormed(const std::string& code) {
    if (code.size() != 6)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

DeveloperAccess::DeveloperAccess(const std::string& code) : m_code(isWellFormed(code) ? code : std::string()) {}

DeveloperAccess::Touch DeveloperAccess::touchLogo(bool developerModeOn) {
    if (developerModeOn)
        return Touch::kReportTouchWhileOn;
    ++m_logoTouches;
    // The count is not reset when the box shows: every later touch shows it again.
    return isEnabled() && m_logoTouches >= kTouchesToShowBox ? Touch::kShowBox : Touch::kNothing;
}

DeveloperAccess::Enter DeveloperAccess::enter(const std::string& typed, double now) {
    if (!isEnabled())
        return Enter::kIgnored;
    // Five wrong tries in a row close the box's ears for half a minute: guessing the
    // code one try after another must take far longer than typing it.
    if (m_lockedUntil >= 0 && now < m_lockedUntil)
        return Enter::kIgnored;
    if (m_lockedUntil >= 0) {
        m_lockedUntil = -1;
        m_wrongInARow = 0;
    }
    if (typed == m_code) {
        m_wrongInARow = 0;
        return Enter::kRight;
    }
    if (++m_wrongInARow >= kWrongTriesBeforeLockOut)
        m_lockedUntil = now + kLockOutSeconds;
    return Enter::kWrong;
}
