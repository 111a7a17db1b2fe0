#include "engine/services/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// `err` is errno taken right after the failing call, before anything else can change it.
FileResult Failure(int err, std::string_view what) {
  FileResult r;
  r.ok = false;
  r.missing = err == ENOENT;
  r.error = std::string(what) + ": " + std::strerror(err);
  return r;
}

FileResult Refusal(std::string why) {
  FileResult r;
  r.ok = false;
  r.error = std::move(why);
  return r;
}

// Empty when the open descriptor is a regular file, else why not.
std::string NotARegularFile(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
  return "it is not a regular file (a device, pipe or socket)";
}

// Returns 0, or the errno of the failing write.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::function<void(const std::string&)>& WriteListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

void Written(const std::string& path) {
  if (WriteListener()) WriteListener()(path);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Owns one descriptor, so every early return closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  /// 0, or the errno of a failing close (which may report a write that did not reach the disk).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string TooLong(std::size_t maxBytes) {
  return "the file is longer than the " + std::to_string(maxBytes) + " bytes it may have";
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
  contents.clear();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Failure(errno, "cannot open");
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Failure(errno, "cannot read");
  if (std::string why = NotARegularFile(info); !why.empty()) return Refusal(std::move(why));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return Refusal("the file is " + std::to_string(info.st_size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " it may have");
  }
  // One byte more than allowed tells a file that grew since fstat from one that fits exactly.
  contents.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == contents.size()) {
      if (contents.size() > maxBytes) return Refusal(TooLong(maxBytes));
      contents.resize(std::min(contents.size() * 2 + 4096, maxBytes + 1));
    }
    ssize_t n = ::read(fd.get(), contents.data() + filled, contents.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      contents.clear();
      return Failure(err, "cannot read");
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  contents.resize(filled);
  return {};
}

FileResult WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temp = path + ".tmp";
  // A stale temporary file goes first; unlink removes a link itself, never what it points to.
  // O_EXCL | O_NOFOLLOW then refuses anything that appears at that name in between.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR) return Failure(errno, "cannot remove " + temp);
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Failure(errno, "cannot create " + temp);
  int err = WriteAll(fd.get(), contents);
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (const int closed = fd.Close(); err == 0) err = closed;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return Failure(err, "cannot write " + temp + " and rename it");
  }
  // The rename itself lives in the folder: flush it too, or a crash may bring the old file back.
  Descriptor dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  Written(path);
  return {};
}

FileResult WriteWholeFile(const std::string& path, std::string_view contents) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Failure(errno, "cannot create");
  int err = WriteAll(fd.get(), contents);
  if (const int closed = fd.Close(); err == 0) err = closed;
  return err == 0 ? FileResult{} : Failure(err, "cannot write");
}

FileResult AppendLine(const std::string& path, std::string_view line) {
  // Without O_NONBLOCK, opening a FIFO would wait for a reader forever.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Failure(errno, "cannot open");
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Failure(errno, "cannot append");
  if (std::string why = NotARegularFile(info); !why.empty()) return Refusal(std::move(why));
  std::string withNewline(line);
  withNewline.push_back('\n');
  const int err = WriteAll(fd.get(), withNewline);
  if (err != 0) return Failure(err, "cannot append");
  Written(path);
  return {};
}

void SetFileWriteListener(std::function<void(const std::string& path)> listener) {
  WriteListener() = std::move(listener);
}

}  // namespace engine
