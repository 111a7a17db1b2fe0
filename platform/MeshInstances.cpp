/*
 * Collects mesh instances into runs that share a mesh, mode and colour, then packs them into one
 * vertex buffer for instanced drawing. The calls go in order: Clear, Add for each instance,
 * Upload, then Bind before each draw. Runs and instance lists are parallel by index, and a run's
 * `first` holds no real offset until Upload has set it.
 */
#include "platform/MeshInstances.h"

#include <cstddef>

namespace platform {

void MeshInstances::Clear() {
  runs_.clear();
  // The lists are emptied but kept, so their storage serves the next gathering.
  for (auto& list : instances_) list.clear();
}

void MeshInstances::Add(const GpuMesh* gpu, MeshDrawMode mode, const engine::Matrix4x4& model, engine::Color color,
                        bool anyRun) {
  // Stays one past the last run when nothing matches, which asks for a new run below.
  std::size_t run = runs_.size();
  for (std::size_t i = anyRun ? 0 : (runs_.empty() ? 0 : runs_.size() - 1); i < runs_.size(); ++i)
    if (runs_[i].gpu == gpu && runs_[i].mode == mode && runs_[i].color == color) run = i;
  if (run == runs_.size()) {
    runs_.push_back({gpu, mode, color});
    if (instances_.size() < runs_.size()) instances_.emplace_back();
  }
  ++runs_[run].count;

  Instance& instance = instances_[run].emplace_back();
  for (int i = 0; i < 16; ++i) instance.model[i] = model.m[i];
  const engine::Matrix4x4 inverse = model.inverse();
  // Reading the inverse with row and column swapped gives its transpose, stored column by column.
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) instance.normal[column * 3 + row] = inverse(column, row);
}

void MeshInstances::Upload() {
  packed_.clear();
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    runs_[i].first = static_cast<int>(packed_.size());
    packed_.insert(packed_.end(), instances_[i].begin(), instances_[i].end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each time, so the driver need not wait for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(Instance)), packed_.data(),
               GL_STREAM_DRAW);
}

void MeshInstances::Bind(int first) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // An Instance is 25 floats, 100 bytes, so `first` 10 starts at byte 1000. Moving the pointers
  // lets a draw begin in the middle of a run.
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
  // Four columns of the model matrix, then three of the normal matrix.
  struct Column {
    GLint size;
    std::size_t offset;
  };
  const Column columns[] = {{4, offsetof(Instance, model)},      {4, offsetof(Instance, model) + 16},
                            {4, offsetof(Instance, model) + 32}, {4, offsetof(Instance, model) + 48},
                            {3, offsetof(Instance, normal)},     {3, offsetof(Instance, normal) + 12},
                            {3, offsetof(Instance, normal) + 24}};
  GLuint location = kFirstLocation;
  for (const Column& c : columns) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, c.size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + c.offset));
    // Advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
    ++location;
  }
}

}  // namespace platform
