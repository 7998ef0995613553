/*
 * Puts a local picture on screen at once and then, given an address, swaps in a downloaded one.
 * init loads the local file, remembers its name as the mask and starts the request; the completion
 * checks the body, decodes it, and either cuts it through the mask or sets it directly, turning it
 * grey last if asked. httpRequest ties these steps together: it names the one live download, and a
 * completion for another request is ignored. Each failure on the way returns early and leaves the
 * picture already shown.
 */
#include "records/ProfileImage.h"

#include <algorithm>
#include <cmath>

#include "engine/GLProgram.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "records/ProfilePicture.h"

ProfileImage* ProfileImage::create(const std::string& localPicture, const std::string& address, bool circular,
                                   const ProfilePicture::DownloadLimits& limits) {
    return engine::createWithInit<ProfileImage>(localPicture, address, circular, limits);
}

// init fails on an unreadable local file before it sends anything, so the first attempt leaves no
// request behind and only the placeholder's picture downloads the address.
ProfileImage* ProfileImage::createOrPlaceholder(const std::string& localPicture, const std::string& address,
                                                bool circular, const ProfilePicture::DownloadLimits& limits) {
    if (ProfileImage* picture = create(localPicture, address, circular, limits))
        return picture;
    return create(ProfilePicture::kPlaceholder, address, circular, limits);
}

// The request's callback holds a bare this, so it must be detached before the object goes;
// otherwise a late completion would call into freed memory.
ProfileImage::~ProfileImage() { dropPendingRequest(); }

bool ProfileImage::init(const std::string& localPicture, const std::string& address, bool circular,
                        const ProfilePicture::DownloadLimits& limits) {
    if (localPicture.empty() || !initWithFile(localPicture))
        return false;
    // The limits must be stored before the request below is built, because
    // sendHttpRequestToDownloadImage reads them from the member.
    m_limits = limits;
    // Creation always starts in colour; a caller wanting grey sets the flag afterwards, in time
    // for the completion that reads it.
    setIsGreyScaleImg(false);
    _maskingImage = localPicture;
    engine::log("_maskingImage init %s", _maskingImage.c_str());
    isCircularImg = circular;
    if (!address.empty())
        sendHttpRequestToDownloadImage(address);
    return true;
}

void ProfileImage::dropPendingRequest() {
    // The client still holds the request until its completion runs; with the callback
    // detached that completion reaches nobody, and no other download is touched.
    if (httpRequest)
        httpRequest->setResponseCallback(nullptr);
    httpRequest.reset();
}

void ProfileImage::sendHttpRequestToDownloadImage(const std::string& address) {
    // This runs before the test for an empty address, so passing an empty one simply cancels the
    // pending download and keeps the present picture.
    dropPendingRequest();
    if (address.empty())
        return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(address);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setMaxResponseBytes(m_limits.maxBytes);
    request->setTimeoutSeconds(m_limits.seconds);
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    // Kept before sending, since the completion compares the response's request with this member
    // to tell whether it is still wanted.
    httpRequest = request;
    engine::HttpClient::getInstance()->send(request);
}

void ProfileImage::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) {
        engine::log("onHttpRequestCompleted - No Response");
        return;
    }
    // Only the live download may change the picture.
    if (response->getHttpRequest() != httpRequest.get())
        return;
    // The local reference keeps the request alive to the end of this method, while the member is
    // already empty, so no return below leaves a finished download looking pending.
    engine::RefPtr<engine::HttpRequest> done = std::move(httpRequest);
    httpRequest.reset();
    engine::log("onHttpRequestCompleted - Response code: %lu", static_cast<unsigned long>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("onHttpRequestCompleted - Response failed");
        engine::log("onHttpRequestCompleted - Error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    // Only the header is read here, so an oversized or unknown picture is turned away before the
    // decoder allocates memory for its pixels.
    if (ProfilePicture::checkDownloadedBody(bytes, body.size()) != ProfilePicture::BodyCheck::Accepted) {
        engine::log("onHttpRequestCompleted - picture refused (%zu bytes)", body.size());
        return;
    }
    engine::Image image;
    if (!image.initWithDownloadedData(bytes, body.size()))
        return;
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();  // the RefPtr holds the one reference
    if (!texture->initWithImage(image))
        return;
    if (isCircularImg) {
        engine::log("_maskingImage at calling %s", _maskingImage.c_str());
        getCircularMaskedImage(_maskingImage, texture.get());
    } else {
        setTexture(texture.get());
    }
    m_downloaded = true;
    // Grey comes after the texture is in place and acts on this sprite alone; the masking pass has
    // already drawn in the ordinary colours.
    if (getIsGreyScaleImg())
        setSpriteGreyScaled();
}

// The mask is loaded from the file again, not taken from this sprite, so a second download is cut
// to the original shape and not to the previous result.
void ProfileImage::getCircularMaskedImage(const std::string& maskFile, engine::Texture2D* texture) {
    engine::log("_maskingImage %s", maskFile.c_str());
    engine::Sprite* mask = engine::Sprite::create(maskFile);
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    if (mask == nullptr || picture == nullptr)
        return;
    mask->setAnchorPoint(engine::Vec2(0, 0));
    mask->setPosition(engine::Vec2(0, 0));
    const engine::Size maskSize = mask->getContentSize();
    const engine::Size pictureSize = picture->getContentSize();
    // Guards the two divisions below against a picture without width or height.
    if (pictureSize.width <= 0 || pictureSize.height <= 0)
        return;
    // Cover the mask on both axes: the picture overflows on one and is cut there.
    picture->setScale(std::max(maskSize.width / pictureSize.width, maskSize.height / pictureSize.height));
    // Picture colour where the mask is opaque, the mask's alpha as the result's.
    picture->setBlendFunc({GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    // The picture is centred on the mask, so the overflow is cut equally: a 200x100 picture on a
    // 100x100 mask gets scale max(0.5, 1) = 1 and loses 50 on the left and right.
    const engine::Rect box = mask->getBoundingBox();
    picture->setPosition(engine::Vec2(box.size.width / 2, box.size.height / 2));
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(box.size.width), static_cast<int>(box.size.height));
    if (target == nullptr)
        return;
    target->beginWithClear(0, 0, 0, 0);
    // The mask goes first because the picture's blending reads the alpha already in the target. An
    // opaque picture pixel over mask alpha 0.5 gives half its colour and alpha 0.5 * 1 + 0.5 * 0 =
    // 0.5; over the cleared ground it gives nothing.
    target->visitNode(mask);
    target->visitNode(picture);
    target->end();
    setTexture(target->getTexture());
    // A render target's rows run bottom to top compared with a loaded picture, so without the flip
    // the result would stand on its head.
    setFlippedY(true);
}

void ProfileImage::setSpriteGreyScaled() {
    engine::GLProgram* program = engine::GLProgram::createWithFilenames("gray.vsh", "gray.fsh");
    if (program == nullptr)
        return;
    // Attribute locations take effect only at linking, so all three are bound before link, and the
    // uniforms are looked up after it.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
    setGLProgram(program);
}
