#include "help/AboutUsLayer.h"

#include "app/LayerTag.h"

AboutUsLayer* AboutUsLayer::create() { return engine::createWithInit<AboutUsLayer>(); }

bool AboutUsLayer::init() {
    if (!initPopUp(LayerTag::kAboutUs, "about_us"))
        return false;
    PopUpPanel::addLine(m_panel, "about_us_txt_1", 0.66f);
    PopUpPanel::addLine(m_panel, "about_us_txt_2", 0.45f);
    return true;
}
