#include "menus/CardManager.h"

#include <string>

#include "engine/FileUtils.h"

CardManager* CardManager::getInstance() {
    static CardManager* instance = new CardManager();
    return instance;
}

bool CardManager::isCardAvailable(int style) const {
    if (style == 0)
        return true;
    if (style < 1 || style > 3)
        return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string base = files->getWritablePath() + "kestrow_cards_style" + std::to_string(style);
    // A download writes the description and the picture one after the other; a style
    // with only one of the two is not usable.
    return files->isFileExist(base + ".plist") && files->isFileExist(base + ".webp");
}
