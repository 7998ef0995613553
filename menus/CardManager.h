#pragma once

#include <string>
#include <vector>

class CustomLayerColor;
namespace engine {
class HttpResponse;
class Ref;
}  // namespace engine

/// The card styles: which of the downloadable card faces are on the device, their
/// download from the game server, and the offer to apply a style that has arrived.
class CardManager {
public:
    /// The one instance, made on first use and never freed.
    static CardManager* getInstance();

    /// Style 0 is built in; styles 1 to 3 are there once both their sheet description
    /// and its picture are in the writable folder. Any other style is not there.
    bool isCardAvailable(int style) const;
    /// Downloads a style's description and picture, and gives up waiting after 4 s.
    void downloadCardFromServer(int style);
    /// Sends one POST for a style file; the tag is the file's name.
    void sendHttpRequest(const std::string& tag, const std::string& url);
    /// The end of a style's 4 s wait (codes 5600 to 5602).
    void handleTimeOut(int code);
    /// The first base-layer child of the running scene, or none; toasts go on it.
    CustomLayerColor* getCurrentView() const;
    /// Keeps one reply of a style file; a whole pair becomes the style.
    void manageHttpResponse(engine::HttpResponse* response);
    /// Writes a reply's bytes under the file's download name; false when it cannot be written.
    bool savingCardsToAPK(const std::string& fileName, const std::vector<char>& bytes);
    /// The toast offering to apply a style that has just arrived.
    void showPopUpAfterDownloadingCards(int style);
    /// The toast's apply button: the sender's tag is the style.
    void changeCardTexture(engine::Ref* sender);

    /// At launch: loads the sheet of every style on the device. A stored style that
    /// cannot show all 52 of its cards (a damaged or cut-off file of any origin) is
    /// removed, so it can be downloaded again; when it was the current one, the built-in
    /// style takes its place and the first screen that can show a toast says the style
    /// failed. Returns the style to deal with: the current one or 0.
    int loadStoredStyles(int current);

    /// Whether the style's last wait has ended.
    bool hasTimedOut(int style) const;
    /// The name a style file is written under until its pair has arrived and been checked.
    static std::string downloadingName(const std::string& fileName);

private:
    CardManager() = default;
    /// Checks the arrived pair, moves it to the style's own names and loads its sheet.
    bool installStyle(int style);
    void removeStyleFiles(int style, bool downloading) const;
    /// Shows the failure toast on the first screen that can show one.
    void sayStyleFailedOnFirstScreen();

    bool m_timedOut[3] = {false, false, false};
};
