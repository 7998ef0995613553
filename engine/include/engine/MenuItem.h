#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;

/// Something a menu can press: selected while a finger is on it, activated when
/// the finger lifts on it. The three steps are virtual, so a button can add to them.
class MenuItem : public Node {
public:
    using ccMenuCallback = std::function<void(Ref* sender)>;

    /// An item with no look of its own.
    static MenuItem* create(const ccMenuCallback& callback = nullptr);
    bool initWithCallback(const ccMenuCallback& callback);

    /// Calls the callback with the item as sender, only while the item is enabled.
    virtual void activate();
    /// The finger came down on the item (or slid back onto it).
    virtual void selected();
    /// The finger lifted or slid off.
    virtual void unselected();
    /// A disabled item ignores touches and never calls back.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    /// Replaces the callback.
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }
    /// The item's area in its parent's space (its bounding box).
    Rect rect() const { return getBoundingBox(); }

protected:
    ccMenuCallback _callback;
    bool _enabled = true;
    bool _selected = false;
};

/// An item shown by up to three nodes: normal, selected (while pressed) and
/// disabled. The item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const ccMenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    /// Replace the looks; the normal one also gives the item its size.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    /// Shows the one look that fits the state.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

/// An item made from picture files (or sprite frames) for its three looks.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const ccMenuCallback& callback = nullptr);
    /// An empty disabled file name means no disabled look.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const ccMenuCallback& callback = nullptr);
    bool init() override;
    /// Fails when the normal picture cannot be found; a missing selected or disabled
    /// picture leaves that look out.
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const ccMenuCallback& callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

/// An item shown by a label (or any node) that dims when disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const ccMenuCallback& callback);
    Node* getLabel() const { return _label; }
    void setLabel(Node* label);
    void setEnabled(bool enabled) override;

private:
    Node* _label = nullptr;
    Color3B _enabledColor = Color3B::WHITE;
};

}  // namespace engine
