#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/LanguageManager.h"
#include "engine/AudioEngine.h"
#include "help/Notification.h"
#include "kit/SceneFixture.h"

// What the menus' screen tests read alike: the toasts shown and the sounds played.
namespace menutest {

/// The toasts under the node whose text is the key's text in the current language.
inline int toastsSaying(engine::Node* root, const std::string& key) {
    const std::string text = LanguageManager::getInstance()->getStringForKey(key);
    int count = 0;
    for (Notification* toast : kit::findAllByType<Notification>(root))
        if (kit::findByText(toast, text) != nullptr)
            ++count;
    return count;
}

/// Whether the sound effect was played since the audio engine's last reset.
inline bool effectPlayed(const std::string& file) {
    const std::vector<std::string> files = engine::AudioEngine::getInstance()->effectFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace menutest
