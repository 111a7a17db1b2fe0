#include "engine/services/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void WriteFileInBackground(std::string path, std::string contents, FileWriteFailure onFailure) {
  const FileResult written = WriteFileAtomically(path, contents);
  if (!written && onFailure) onFailure(written);
}

void FlushBackgroundWrites() {}

#else

namespace {

struct Job {
  std::string path;
  std::string contents;
  FileWriteFailure onFailure;
};

struct Failed {
  FileResult result;
  FileWriteFailure report;
};

// The thread lives only while there are writes to do, so an idle game holds no extra thread
// and a flushed process can fork safely.
class Writer {
 public:
  ~Writer() { Flush(); }

  void Write(Job job) {
    ReportFailures();
    std::unique_lock lock(mutex_);
    auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& queued) { return queued.path == job.path; });
    if (same != queue_.end()) {
      *same = std::move(job);
    } else {
      queue_.push_back(std::move(job));
    }
    if (running_) return;
    // A finished thread has already let go of the lock for good: joining it here cannot wait on us.
    if (thread_.joinable()) thread_.join();
    try {
      thread_ = std::thread([this] { Run(); });
      running_ = true;
    } catch (const std::system_error&) {
      // No thread to be had: the save is worth the frame it costs.
      lock.unlock();
      Run();
      ReportFailures();
    }
  }

  void Flush() {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return !running_; });
      if (thread_.joinable()) thread_.join();
    }
    ReportFailures();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
      Job job = std::move(queue_.front());
      queue_.erase(queue_.begin());
      lock.unlock();
      FileResult written = WriteFileAtomically(job.path, job.contents);
      lock.lock();
      if (!written) failed_.push_back({std::move(written), std::move(job.onFailure)});
    }
    running_ = false;
    idle_.notify_all();
  }

  // The reports run unlocked: one may log, or hand over another write.
  void ReportFailures() {
    std::vector<Failed> failures;
    {
      std::lock_guard lock(mutex_);
      failures.swap(failed_);
    }
    for (Failed& failed : failures)
      if (failed.report) failed.report(failed.result);
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Job> queue_;  // at most one job per path
  std::vector<Failed> failed_;
  bool running_ = false;
  std::thread thread_;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

void WriteFileInBackground(std::string path, std::string contents, FileWriteFailure onFailure) {
  TheWriter().Write({std::move(path), std::move(contents), std::move(onFailure)});
}

void FlushBackgroundWrites() { TheWriter().Flush(); }

#endif

}  // namespace engine
