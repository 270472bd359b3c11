#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace icetag {

// A linked GLSL ES 3.00 program. Compile and link errors throw std::runtime_error with the
// driver's log, so a broken shader fails loudly at start-up instead of drawing nothing.
class GlShaderProgram {
  public:
    GlShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // Location of a uniform, -1 when the driver optimised it away.
    GLint uniform(const std::string& name);
    GLuint id() const { return program_; }

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace icetag
