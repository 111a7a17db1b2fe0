/*
 * Builds a GL program from lists of source parts that serve both desktop GLSL and GLSL ES. Build
 * assembles each stage's text with Source, compiles both and links them, and on failure reports
 * the driver's log under the program's name. The object owns the linked program and deletes it
 * when replaced or destroyed.
 */
#include "platform/GlProgram.h"

#include <vector>

namespace platform {
namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one character, so the log reads as an empty string when the driver gives none.
  std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, buffer.data());
  log = buffer.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string GlProgram::Source(Parts parts, GlslDialect dialect, bool fragment) {
  // The version line must open the text, so the parts must not bring their own.
  std::string text = dialect == GlslDialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\n";
  // GLSL ES gives fragment shaders no default float precision, so one has to be declared before
  // the parts use floats.
  if (dialect == GlslDialect::Es300) text += fragment ? "precision mediump float;\n" : "precision highp float;\n";
  for (std::string_view part : parts) text += part;
  return text;
}

bool GlProgram::Build(std::string_view name, Parts vertex, Parts fragment, GlslDialect dialect, std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, Source(vertex, dialect, false), log);
  if (!vs) {
    error = "shader program \"" + std::string(name) + "\": vertex stage does not compile: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(fragment, dialect, true), log);
  if (!fs) {
    glDeleteShader(vs);
    error = "shader program \"" + std::string(name) + "\": fragment stage does not compile: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, buffer.data());
    glDeleteProgram(program);
    error = "shader program \"" + std::string(name) + "\" does not link: " + buffer.data();
    return false;
  }
  // The old program is replaced only after a successful link, so a failed Build leaves it usable.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace platform
