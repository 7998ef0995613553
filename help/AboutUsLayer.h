#pragma once

#include <cstddef>
#include <string>

#include "app/CustomLayerColor.h"
#include "engine/TextFieldTTF.h"
#include "help/DeveloperAccess.h"

namespace engine {
class Sprite;
}

/// The about screen (layer tag 5013): the logo, name and version, two texts, the
/// maker's name and the privacy, contact and company links. Ten touches on the logo
/// show a masked password box; the developer access code typed there, with Enter,
/// switches the developer mode on for good.
class AboutUsLayer : public CustomLayerColor, public engine::TextFieldDelegate {
public:
    /// A new about screen with the build's access code, or none when its set-up fails.
    static AboutUsLayer* create();
    /// The same with the given access code in place of the build's.
    static AboutUsLayer* create(const std::string& accessCode);
    bool init(const std::string& accessCode);

    /// The maker's privacy-policy page, a setting of the build ("" when none was given).
    static std::string privacyPolicyAddress();

    /// The background, then the password box.
    void initializeComponents();
    /// The hidden password box and its field.
    void initializeTextField();
    /// The logo, texts and links.
    void createComponents();
    /// Closes: the keyboard away, tap sound, the parent's back key on, the screen removed.
    void clickOnBackButton(engine::Ref* sender);
    /// Opens the privacy-policy page in the system's browser (no sound, not disabled).
    void openPrivacyPolicy(engine::Ref* sender);
    /// Opens the contact page with the user type and id.
    void openContactUsUrl(engine::Ref* sender);
    /// Opens the maker's company page.
    void openCompanyPage(engine::Ref* sender);
    /// Puts the keyboard away.
    void disableKeyboard();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onVisit(engine::TextFieldTTF* sender, engine::Renderer& renderer,
                 const engine::AffineTransform& parentToWorld) override;

    engine::Sprite* getLogo() const { return m_logo; }
    engine::Sprite* getPasswordBox() const { return m_passwordBox; }
    engine::TextFieldTTF* getPasswordField() const { return m_passwordField; }
    const DeveloperAccess& getAccess() const { return m_access; }

private:
    // Set up only with its arguments: the base's bare set-up stays out of reach.
    using CustomLayerColor::init;
    void maskTypedText();
    void holdButtonForAMoment(engine::Ref* sender);

    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_logo = nullptr;
    engine::Sprite* m_passwordBox = nullptr;
    engine::TextFieldTTF* m_passwordField = nullptr;
    DeveloperAccess m_access{""};
};
