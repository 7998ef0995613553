/*
 * Plays sounds through Common and hands back its ids unchanged, telling the one stored listener
 * the file name whenever the id is not 0.
 */
#include "table/TableSound.h"

#include <utility>

#include "app/Common.h"

namespace {
std::function<void(const std::string&)>& listener()
{
    // Built on the first call, so it exists before any use, whichever file's statics start first.
    static std::function<void(const std::string&)> heard;
    return heard;
}

unsigned int heard(const std::string& file, unsigned int id)
{
    if (id != 0 && listener())
        listener()(file);
    return id;
}
}  // namespace

namespace TableSound {

unsigned int playEffect(const std::string& file) { return heard(file, Common::playEffectSound(file)); }
unsigned int playLoop(const std::string& file) { return heard(file, Common::playLoopSound(file)); }
void stopEffect(unsigned int id) { Common::stopLoopSound(id); }
void setListener(std::function<void(const std::string&)> heard) { listener() = std::move(heard); }

}  // namespace TableSound
