#pragma once

#include <string>

#include "engine/HttpClient.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "records/ProfilePicture.h"

namespace engine {
class Texture2D;
}

/// A player's avatar or an achievement's icon: a local picture shown at once and,
/// given an address, a downloaded picture in its place, cut to the local picture's
/// shape or stretched over it, optionally grey. Nothing is cached; one download at a
/// time is live, and a failed one leaves the local picture without a word.
class ProfileImage : public engine::Sprite {
public:
    /// A picture of the local file (none when it cannot be loaded), downloading the address when it is not
    /// empty within the limits of what the picture is (a player's picture unless told otherwise).
    static ProfileImage* create(const std::string& localPicture, const std::string& address, bool circular,
                                const ProfilePicture::DownloadLimits& limits = ProfilePicture::kProfilePictureDownload);
    /// As create, falling back to the placeholder avatar when the local file cannot be loaded.
    static ProfileImage*
    createOrPlaceholder(const std::string& localPicture, const std::string& address, bool circular,
                        const ProfilePicture::DownloadLimits& limits = ProfilePicture::kProfilePictureDownload);
    ~ProfileImage() override;

    /// Starts downloading the address into this picture; a download still pending is dropped.
    void sendHttpRequestToDownloadImage(const std::string& address);
    /// The completion of the live download: checks, decodes and shows the picture.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// Draws the texture through the mask picture and shows the result at the local picture's size.
    void getCircularMaskedImage(const std::string& maskFile, engine::Texture2D* texture);
    /// Gives the picture the grey drawing program.
    void setSpriteGreyScaled();

    /// Whether a download completing from now on is drawn grey.
    virtual bool getIsGreyScaleImg() const { return isGreyScaleImg; }
    virtual void setIsGreyScaleImg(bool grey) { isGreyScaleImg = grey; }

    /// The download still pending, or none.
    engine::HttpRequest* getPendingRequest() const { return httpRequest.get(); }
    /// Whether a downloaded picture has replaced the local one.
    bool hasDownloadedPicture() const { return m_downloaded; }
    /// The local picture's file name (the mask of a later download).
    const std::string& getMaskingImage() const { return _maskingImage; }

    bool init(const std::string& localPicture, const std::string& address, bool circular,
              const ProfilePicture::DownloadLimits& limits);

private:
    void dropPendingRequest();

    bool isCircularImg = false;
    std::string _maskingImage;
    bool isGreyScaleImg = false;
    engine::RefPtr<engine::HttpRequest> httpRequest;
    bool m_downloaded = false;
    ProfilePicture::DownloadLimits m_limits = ProfilePicture::kProfilePictureDownload;
};
