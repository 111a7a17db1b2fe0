// Whole-file reads and crash-safe writes for the files the game keeps and loads. A read takes
// only a regular file of bounded size, so a device, a pipe or a huge file is refused at once
// instead of blocking or filling memory. A write goes to a temporary file in the same folder,
// is flushed to disk, then renamed over the old file.
#pragma once

#include <cstddef>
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

/// Reads the regular file at `path`, at most `maxBytes` long, into `contents`. Opens without
/// blocking and reads at most `maxBytes` + 1 bytes, so a file that grows meanwhile is refused too.
FileResult ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes);
/// Replaces the file with `contents` so that a crash leaves either the old or the new file whole.
/// The temporary file is made fresh, never through a link someone left in its place.
FileResult WriteFileAtomically(const std::string& path, std::string_view contents);
/// Writes `contents` to the file in place, created or truncated, with every failed write and
/// close reported: for outputs the user names, which may be a device or a pipe.
FileResult WriteWholeFile(const std::string& path, std::string_view contents);
/// Appends one line (a newline is added) to a regular file in a single write, creating it if needed.
FileResult AppendLine(const std::string& path, std::string_view line);

/// Called with the file's path after every successful write or append, on the thread that wrote:
/// storage that must be flushed by hand (the browser's IndexedDB) schedules its flush from here.
/// One listener at a time; an empty one removes it.
void SetFileWriteListener(std::function<void(const std::string& path)> listener);

}  // namespace engine
