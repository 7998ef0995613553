#include "menus/SettingLayer.h"

#include "app/LayerTag.h"

SettingLayer* SettingLayer::create(int openerTag, float offset) {
    return engine::createWithInit<SettingLayer>(openerTag, offset);
}

bool SettingLayer::init(int openerTag, float) {
    m_openerTag = openerTag;
    return initPopUp(LayerTag::kSetting, "settings");
}

void SettingLayer::callbackToCppWithActionAndResponse(int, std::string) {}
