#include "records/BookmarkLayer.h"

#include "app/LayerTag.h"
#include "table/GameHandler.h"

BookmarkLayer* BookmarkLayer::create(int openerTag) { return engine::createWithInit<BookmarkLayer>(openerTag); }

bool BookmarkLayer::init(int openerTag) {
    if (!initPopUp(LayerTag::kBookmark, "bookmark"))
        return false;
    m_openerTag = openerTag;
    PopUpPanel::addLine(m_panel, std::to_string(GameHandler::getInstance()->getBookMarkCount()), 0.7f);
    return true;
}

void BookmarkLayer::callbackToCppWithActionAndResponse(int, std::string) {}
