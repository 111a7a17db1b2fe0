// Crash-safe file replacement off the calling thread: a frame that saves hands over the bytes
// and goes on, while one writer thread waits for the disk. The browser has no threads, so
// there every write happens at once on the caller's thread.
#pragma once

#include <functional>
#include <string>

#include "engine/services/FileIo.h"

namespace engine {

/// Called with the failure of a write, on the thread that next hands over a write or flushes.
using FileWriteFailure = std::function<void(const FileResult& failure)>;

/// Replaces the file at `path` with `contents` as WriteFileAtomically does, on the writer thread.
/// Writes to the same path land in the order given; one not yet started when a newer one
/// arrives is dropped, so only the latest contents reach the disk. Reports the failures of
/// earlier writes first.
void WriteFileInBackground(std::string path, std::string contents, FileWriteFailure onFailure);

/// Waits until every write handed over is on disk or has failed, then reports the failures.
/// Changing the data folder and ending the program do this, so no write lands late or is lost.
void FlushBackgroundWrites();

}  // namespace engine
