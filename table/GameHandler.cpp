#include "table/GameHandler.h"

#include "app/StoredSetting.h"

using namespace stored;

GameHandler* GameHandler::getInstance()
{
    static GameHandler* instance = new GameHandler();
    return instance;
}

bool GameHandler::getSoundStatus() { return readBool("sound_val", true); }
void GameHandler::setSoundStatus(bool on) { writeBool("sound_val", on); }

bool GameHandler::getWarningStatus() { return readBool("warning_val", true); }
void GameHandler::setWarningStatus(bool on) { writeBool("warning_val", on); }

bool GameHandler::getGameTimerVal() { return readBool("timer_val", true); }
void GameHandler::setGameTimerVal(bool on) { writeBool("timer_val", on); }

bool GameHandler::getIsRandomDeal() { return readBool("is_random_deal", true); }
void GameHandler::setIsRandomDeal(bool random) { writeBool("is_random_deal", random); }

bool GameHandler::getIsAutoOrientation() { return readBool("is_auto_orient", false); }

int GameHandler::getCurrentTheme() { return readInt("current_theme", 1); }
void GameHandler::setCurrentTheme(int theme) { writeInt("current_theme", theme); }

int GameHandler::getCurrentCardType() { return readInt("current_card_type", 0); }
void GameHandler::setCurrentCardType(int style) { writeInt("current_card_type", style); }

void GameHandler::setGameOrientation(int orientation) { writeInt("current_orientation", orientation); }
