/*
 * Keeps a pair of shader sources and, without compiling them here, chooses an effect from the
 * fragment shader's file name or text. Both creation paths end in initWithByteArrays. Linking and
 * readying the uniforms only set flags, in that order, and a new init clears both.
 */
#include "engine/GLProgram.h"

#include <algorithm>
#include <cctype>

#include "engine/FileUtils.h"
#include "media/Create.h"

namespace engine {

namespace {

std::string lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

GLProgram::Effect effectOf(const std::string& fragmentName, const std::string& fragmentSource) {
    // Only the part after the last slash is searched, so a folder name cannot choose the effect:
    // shaders/UI_Gray.fsh gives GREY by name, while gray/blur.fsh does not.
    const size_t slash = fragmentName.find_last_of('/');
    const std::string base = lower(slash == std::string::npos ? fragmentName : fragmentName.substr(slash + 1));
    if (base.find("gray") != std::string::npos || base.find("grey") != std::string::npos)
        return GLProgram::Effect::GREY;
    // The marker may be in any letter case, but its spacing must match exactly.
    const std::string source = lower(fragmentSource);
    if (source.find("// effect: grey") != std::string::npos || source.find("// effect: gray") != std::string::npos)
        return GLProgram::Effect::GREY;
    return GLProgram::Effect::NONE;
}

}  // namespace

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    return media::createWith<GLProgram>([&](GLProgram* p) { return p->initWithFilenames(vertexFile, fragmentFile); });
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    return media::createWith<GLProgram>(
        [&](GLProgram* p) { return p->initWithByteArrays(vertexSource, fragmentSource); });
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    return initWithByteArrays(files->getStringFromFile(vertexFile), files->getStringFromFile(fragmentFile),
                              fragmentFile);
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                                   const std::string& fragmentName) {
    // The check comes before any assignment, so a refused init leaves the earlier sources, effect
    // and flags as they were.
    if (vertexSource.empty() || fragmentSource.empty())
        return false;
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    _effect = effectOf(fragmentName, fragmentSource);
    _linked = false;
    _uniformsReady = false;
    return true;
}

void GLProgram::bindAttribLocation(const std::string& name, unsigned int location) { _attributes[name] = location; }

// Answers from the names given to bindAttribLocation, where a later binding replaces an earlier
// one; -1 means the name was not bound.
int GLProgram::getAttribLocation(const std::string& name) const {
    auto it = _attributes.find(name);
    return it == _attributes.end() ? -1 : static_cast<int>(it->second);
}

bool GLProgram::link() {
    _linked = !_vertexSource.empty() && !_fragmentSource.empty();
    return _linked;
}

// Called before a successful link, this leaves the uniforms not ready.
void GLProgram::updateUniforms() { _uniformsReady = _linked; }

}  // namespace engine
