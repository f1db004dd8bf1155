/*
 * Compiles two shader stages and links them into a program, returning either the finished program
 * or a message with the driver's log. Each failure path deletes the GL objects made so far, so a
 * failed build leaves none behind. Uniform locations are looked up on first use and kept for the
 * program's life.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {

// Shaders and programs keep their logs alike; only the two query functions differ.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint id, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(id, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated, even when the driver reports a length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  getLog(id, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = "shader '" + name + "': vertex stage does not compile: " + log;
    return nullptr;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    glDeleteShader(vs);
    error = "shader '" + name + "': fragment stage does not compile: " + log;
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader '" + name + "': does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return nullptr;
  }
  // make_unique cannot reach the private constructor.
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

GLint GlProgram::Location(const char* name) const {
  auto it = locations_.find(name);
  // A result of -1 is stored too, so an unused uniform is queried once.
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

}  // namespace engine
