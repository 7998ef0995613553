#include "table/TableSound.h"

#include <utility>

#include "app/Common.h"

namespace {
std::function<void(const std::string&)>& listener()
{
    static std::function<void(const std::string&)> heard;
    return heard;
}
unsigned int nextId = 0;

unsigned int play(const std::string& file)
{
    if (!Common::IS_SOUND_ON)
        return 0;
    if (listener())
        listener()(file);
    return ++nextId;
}
}  // namespace

namespace TableSound {

unsigned int playEffect(const std::string& file) { return play(file); }
unsigned int playLoop(const std::string& file) { return play(file); }
void stopEffect(unsigned int) {}
void setListener(std::function<void(const std::string&)> heard) { listener() = std::move(heard); }

}  // namespace TableSound
