// Whole-file reads and crash-safe writes for the small files the game keeps: a write goes to a
// temporary file in the same folder, is flushed to disk, then renamed over the old file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct FileResult {
  bool ok = true;
  bool missing = false;  // the file or its folder does not exist
  std::string error;     // what went wrong, without the file name
  explicit operator bool() const { return ok; }
};

/// Reads the file into `contents`.
FileResult ReadWholeFile(const std::string& path, std::string& contents);
/// Replaces the file with `contents` so that a crash leaves either the old or the new file whole.
FileResult WriteFileAtomically(const std::string& path, std::string_view contents);
/// Appends one line (a newline is added) in a single write, creating the file if needed.
FileResult AppendLine(const std::string& path, std::string_view line);

/// Called with the file's path after every successful write or append, on the thread that wrote:
/// storage that must be flushed by hand (the browser's IndexedDB) schedules its flush from here.
/// One listener at a time; an empty one removes it.
void SetFileWriteListener(std::function<void(const std::string& path)> listener);

}  // namespace engine
