#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {

/// A per-node drawing program made from a vertex and a fragment shader file.
/// This renderer draws in software, so it does not compile the texts; it gives
/// the program the effect its fragment shader asks for. A fragment shader whose
/// file name holds "gray" or "grey", or whose text carries the line
/// "// effect: grey", draws the sampled colour in grey (Rec. 601 luma).
class GLProgram : public Ref {
public:
    enum class Effect { NONE, GREY };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr unsigned int VERTEX_ATTRIB_POSITION = 0;
    static constexpr unsigned int VERTEX_ATTRIB_COLOR = 1;
    static constexpr unsigned int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";

    /// A program from two shader files found through the search paths; none when
    /// either file is missing or empty.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    /// A program from the two shader texts; none when either is empty.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource,
                            const std::string& fragmentName = std::string());
    /// Binds an attribute name to a location before linking.
    void bindAttribLocation(const std::string& name, unsigned int location);
    /// The location bound to an attribute name, or -1.
    int getAttribLocation(const std::string& name) const;
    /// Links the program; false when it was not set up.
    bool link();
    bool isLinked() const { return _linked; }
    /// Refreshes the standard uniforms (the matrix and the sampler) before drawing.
    void updateUniforms();
    /// Whether the standard uniforms are in place.
    bool hasStandardUniforms() const { return _uniformsReady; }
    /// The effect the program draws with; NONE until it is linked.
    Effect getEffect() const { return _linked ? _effect : Effect::NONE; }

private:
    std::string _vertexSource;
    std::string _fragmentSource;
    std::map<std::string, unsigned int> _attributes;
    Effect _effect = Effect::NONE;
    bool _linked = false;
    bool _uniformsReady = false;
};

}  // namespace engine
