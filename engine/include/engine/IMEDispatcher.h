#pragma once

#include <string>

namespace engine {

class TextFieldTTF;

/// The input method: at most one text field is attached to the keyboard at a time, and
/// the host hands what the player types to it. Without an attached field typing goes
/// nowhere.
class IMEDispatcher {
public:
    static IMEDispatcher* getInstance();

    /// The field the keyboard writes into, or none.
    TextFieldTTF* getAttachedField() const { return _field; }
    /// Whether the on-screen keyboard is up (it is while a field is attached).
    bool isKeyboardShown() const { return _field != nullptr; }

    /// Typed text (UTF-8), handed whole to the attached field as one insertion. "\n" is the return key.
    void dispatchInsertText(const std::string& text);
    /// The delete key: removes the last character of the attached field.
    void dispatchDeleteBackward();

private:
    friend class TextFieldTTF;
    void attach(TextFieldTTF* field);
    void detach(TextFieldTTF* field);
    TextFieldTTF* _field = nullptr;
};

}  // namespace engine
