// GlProgram: one linked GLSL program built from shared sources that are valid both as desktop
// GLSL 3.30 core and as GLSL ES 3.00; the #version line is chosen when the program is built.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "platform/GlApi.h"

namespace platform {

enum class GlslDialect { Desktop330, Es300 };

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  using Parts = std::initializer_list<std::string_view>;

  /// Compiles the stages, each from its parts in order, and links; on failure keeps the previous
  /// program and says why (stage and driver log) in `error`.
  bool Build(std::string_view name, Parts vertex, Parts fragment, GlslDialect dialect, std::string& error);

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint id() const { return program_; }

  // Uniform setters for the bound program; a location of -1 (optimised away) is ignored by GL.
  static void Set(GLint location, int value) { glUniform1i(location, value); }
  static void Set(GLint location, float value) { glUniform1f(location, value); }
  static void Set(GLint location, engine::Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
  static void SetRgb(GLint location, engine::Color c) { glUniform3f(location, c.r, c.g, c.b); }
  static void SetRgba(GLint location, engine::Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
  static void Set(GLint location, const engine::Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }

  /// The stage's source text with the #version header (and precision) for `dialect`.
  static std::string Source(Parts parts, GlslDialect dialect, bool fragment);

 private:
  GLuint program_ = 0;
};

}  // namespace platform
