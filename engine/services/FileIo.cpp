#include "engine/services/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& contents) {
  contents.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure(errno, "cannot open");
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Failure(err, "cannot read");
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

FileResult WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno, "cannot create " + temp);
  int err = WriteAll(fd, contents);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return Failure(err, "cannot write " + temp + " and rename it");
  }
  // The rename itself lives in the folder: flush it too, or a crash may bring the old file back.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  Written(path);
  return {};
}

FileResult AppendLine(const std::string& path, std::string_view line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno, "cannot open");
  std::string withNewline(line);
  withNewline.push_back('\n');
  const int err = WriteAll(fd, withNewline);
  ::close(fd);
  if (err != 0) return Failure(err, "cannot append");
  Written(path);
  return {};
}

void SetFileWriteListener(std::function<void(const std::string& path)> listener) {
  WriteListener() = std::move(listener);
}

}  // namespace engine
