#pragma once
// RAII for a linked GLSL ES program, with uniform setters by name.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  // nullptr and a message naming the program and the compiler's log when it does not build.
  static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                          std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Location(const char* name) const;  // -1 when the uniform is unused; setters then do nothing

  void Set(const char* name, int v) const { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) const { glUniform1f(Location(name), v); }
  void Set(const char* name, const glm::vec2& v) const { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) const { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) const { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const glm::mat4& m) const { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
  mutable std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
