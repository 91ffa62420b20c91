// SPDX-License-Identifier: MIT
#include "output/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_set>
#include <utility>

#include "problem/error.h"

namespace pikoran {

namespace {

// The temporary files of the process that are not renamed yet.
struct Temporaries {
  std::mutex mutex;
  std::vector<std::string> paths;
  std::mt19937_64 random{std::random_device{}()};
};

Temporaries& List() {
  // Never destroyed: the interrupt watcher may need it while the process ends.
  static Temporaries* const list = new Temporaries;
  return *list;
}

// Takes `paths` off the list; the caller holds the list's lock.
void Forget(Temporaries& list, const std::unordered_set<std::string>& paths) {
  std::erase_if(list.paths, [&](const std::string& p) { return paths.count(p) > 0; });
}

// The file `path` leads to once symbolic links are followed; the last link
// may point to a name that is not there yet.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) break;
    std::string next(target, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = next;
  }
  return path;
}

// The temporary name's stem for `target`: TARGET. when TARGET.XXXXXX is a
// name its folder takes, else FOLDER/.pikoran- (a legal name of up to the
// longest the folder takes must not fail for its temporary's sake).
std::string TemporaryStem(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::size_t nameLength = target.size() - (slash == std::string::npos ? 0 : slash + 1);
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : 255;
  if (nameLength + 7 <= limit) return target + ".";
  return (slash == std::string::npos ? std::string() : folder) + ".pikoran-";
}

// Creates a new empty file TARGET.XXXXXX (or a shorter name in the same
// folder, see TemporaryStem), listed before it exists. Returns its
// descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temporary) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string stem = TemporaryStem(target);
  Temporaries& list = List();
  std::lock_guard lock(list.mutex);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem;
    for (int i = 0; i < 6; ++i) temporary += kLetters[list.random() % (sizeof kLetters - 1)];
    list.paths.push_back(temporary);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    list.paths.pop_back();
    if (error != EEXIST) {
      errno = error;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes` to `fd`; 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 30));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string CannotWrite(const std::string& name, const std::string& reason) {
  return (name == "-" ? std::string("cannot write standard output")
                      : "cannot write '" + name + "'") +
         ": " + reason;
}

}  // namespace

WriteError::WriteError(std::string name, std::string reason)
    : Error(CannotWrite(name, reason)), name_(std::move(name)), reason_(std::move(reason)) {}

OutputFiles::~OutputFiles() {
  if (fd_ >= 0 && ownsFd_) close(fd_);
  for (const FileSystem& f : fileSystems_) {
    if (f.fd >= 0) close(f.fd);
  }
  if (pending_.empty()) return;
  Temporaries& list = List();
  std::lock_guard lock(list.mutex);
  std::unordered_set<std::string> removed;
  for (const Pending& p : pending_) {
    unlink(p.temporary.c_str());
    removed.insert(p.temporary);
  }
  Forget(list, removed);
}

void OutputFiles::Open(const std::string& path) {
  Close();
  name_ = path;
  temporary_ = false;
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    ownsFd_ = false;
    return;
  }
  struct stat existing;
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) Fail(std::strerror(EISDIR));
  ownsFd_ = true;
  if (exists && !S_ISREG(existing.st_mode)) {
    // A FIFO or a device: replacing it would break whatever reads from it.
    fd_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) Fail(std::strerror(errno));
    return;
  }
  const std::string target = FollowLinks(path);
  std::string temporary;
  fd_ = CreateTemporary(target, temporary);
  if (fd_ < 0) Fail(std::strerror(errno));
  temporary_ = true;
  pending_.push_back({temporary, target, path});
  WatchFileSystem();
  // The new file takes the old one's place with its permissions; a file
  // system that keeps none refuses, which changes nothing.
  if (exists) static_cast<void>(fchmod(fd_, existing.st_mode & 07777));
}

void OutputFiles::Write(std::string_view bytes) {
  if (const int error = WriteAll(fd_, bytes)) Fail(std::strerror(error));
}

void OutputFiles::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (!ownsFd_) return;
  if (close(fd) != 0) Fail(std::strerror(errno));
}

void OutputFiles::WatchFileSystem() {
  struct stat st;
  if (fstat(fd_, &st) != 0) Fail(std::strerror(errno));
  for (FileSystem& f : fileSystems_) {
    if (f.device == st.st_dev) {
      ++f.files;
      return;
    }
  }
  // A descriptor of the file system's first file: syncfs on it reports the
  // write errors of every file there since the file was opened.
  const int fd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) Fail(std::strerror(errno));
  fileSystems_.push_back({st.st_dev, fd, name_, 1});
}

void OutputFiles::Sync() {
  for (FileSystem& f : fileSystems_) {
    // One file is synced alone, so as not to wait for what other programs
    // write there; many at once. A file system that cannot sync (EINVAL)
    // has nothing to wait for.
    const int synced = f.files == 1 ? fsync(f.fd) : syncfs(f.fd);
    const int result = synced == 0 || errno == EINVAL ? 0 : errno;
    close(f.fd);
    f.fd = -1;
    if (result != 0) throw Error(CannotWrite(f.name, std::strerror(result)));
  }
  fileSystems_.clear();
}

void OutputFiles::Commit() {
  Close();
  Sync();
  Temporaries& list = List();
  std::lock_guard lock(list.mutex);
  std::unordered_set<std::string> renamed;
  int error = 0;
  std::size_t done = 0;
  for (; done < pending_.size(); ++done) {
    if (rename(pending_[done].temporary.c_str(), pending_[done].target.c_str()) != 0) {
      error = errno;
      break;
    }
    renamed.insert(pending_[done].temporary);
  }
  Forget(list, renamed);
  const std::string failed = error ? pending_[done].name : std::string();
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  if (error) throw WriteError(failed, std::strerror(error));
}

void OutputFiles::Fail(const std::string& reason) const { throw WriteError(name_, reason); }

OutputDevice::OutputDevice(OutputFiles& files) : files_(files) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

OutputDevice::~OutputDevice() = default;

qint64 OutputDevice::writeData(const char* data, qint64 size) {
  if (error_ != 0) return -1;
  constexpr std::size_t kBuffer = 256 * 1024;
  buffer_.append(data, static_cast<std::size_t>(size));
  if (buffer_.size() >= kBuffer) Drain();
  return error_ != 0 ? -1 : size;
}

void OutputDevice::Drain() {
  if (error_ == 0 && !buffer_.empty()) error_ = WriteAll(files_.Descriptor(), buffer_);
  buffer_.clear();
}

void OutputDevice::Finish() {
  Drain();
  if (error_ != 0) files_.Fail(std::strerror(error_));
}

void WriteStandardOutput(std::string_view bytes) {
  if (const int error = WriteAll(STDOUT_FILENO, bytes)) throw WriteError("-", std::strerror(error));
}

void AbandonTemporaryFiles() {
  Temporaries& list = List();
  list.mutex.lock();  // kept until the process ends
  for (const std::string& path : list.paths) unlink(path.c_str());
  list.paths.clear();
}

}  // namespace pikoran
