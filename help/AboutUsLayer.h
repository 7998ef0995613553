#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "engine/TextFieldTTF.h"
#include "help/DeveloperAccess.h"

namespace engine {
class Label;
class MenuItem;
class MenuItemLabel;
class Sprite;
}  // namespace engine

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
    /// The screen's texts, as the set-up's steps lay them out in turn.
    struct Texts {
        engine::Label* title = nullptr;
        engine::Label* first = nullptr;
        engine::Label* maker = nullptr;
        engine::Label* second = nullptr;
        engine::MenuItemLabel* privacy = nullptr;
    };
    /// The back button in the top-left corner.
    void addComponentToBackButton(std::vector<engine::MenuItem*>& items);
    /// The logo, the name and version, the two texts and the maker's name.
    Texts addComponentToTexts();
    /// A white text wrapped inside the visible width (half of it in landscape), centred at y.
    engine::Label* addComponentToText(const std::string& text, bool bold, float size, float y);
    /// The privacy-policy link under the texts.
    engine::MenuItemLabel* addComponentToPrivacyLink(std::vector<engine::MenuItem*>& items);
    /// Landscape: the logo on the left, the texts and the link in a column on the right.
    void placeInLandscapeColumn(const Texts& texts);
    /// The first text between the title and the maker's name, shrunk where that room is low.
    void fitFirstTextBetweenTitleAndMaker(const Texts& texts);
    /// The contact and company links over the second text.
    void addComponentToLinks(std::vector<engine::MenuItem*>& items, const engine::Label* second);
    void maskTypedText();
    void holdButtonForAMoment(engine::Ref* sender);

    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_logo = nullptr;
    engine::Sprite* m_passwordBox = nullptr;
    engine::TextFieldTTF* m_passwordField = nullptr;
    DeveloperAccess m_access{""};
};
