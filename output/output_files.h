// SPDX-License-Identifier: MIT
// The files of one exporter run, written so that a failed or interrupted
// run leaves nothing half-written.
//
// - A name that is a regular file, or is not there yet, is written under a
//   temporary name beside it (NAME.XXXXXX, or .pikoran-XXXXXX when that
//   would be too long a name; beside the file a symbolic link points to,
//   for a link) and renamed to NAME only when every file of the run is
//   complete. A file that was there keeps its permissions.
// - A name that is there and is not a regular file (a FIFO, a device, or a
//   link to one) is written straight through: it is never replaced, and
//   what a failed run wrote into it stays there. A folder is refused.
// - "-" is standard output, written straight through.
// One file is open for writing at a time, so a run of any number of pages
// needs only a few file descriptors. Temporary files are closed as soon as
// they are complete, without waiting for the disk; at the end each file
// system they are on is synced once (syncfs; a lone file with fsync), and
// then they are renamed all together: a run of many small files does not
// wait for the disk once a file.
//
// Every temporary file of the process is on one list, so that an
// interrupted run can remove them from another thread (interrupt.h).
#pragma once

#include <sys/types.h>

#include <QIODevice>
#include <string>
#include <string_view>
#include <vector>

#include "problem/error.h"

namespace pikoran {

// A file that could not be written: "cannot write 'NAME': reason", with
// the name as the user gave it and the system's reason apart, for callers
// that tell it in words of their own.
class WriteError : public Error {
 public:
  WriteError(std::string name, std::string reason);
  const std::string& Name() const { return name_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

class OutputFiles {
 public:
  OutputFiles() = default;
  // Removes the temporary files not renamed yet.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // Opens `path` for writing, closing the file open before.
  void Open(const std::string& path);
  // The open file's descriptor, for writers that stream (the PDF).
  int Descriptor() const { return fd_; }
  // Writes all of `bytes` to the open file.
  void Write(std::string_view bytes);
  // Closes the open file, without waiting for the disk.
  void Close();
  // Waits until every temporary file is on disk, then renames each to its
  // name, in the order they were opened: a crash leaves the old files or
  // complete new ones. Throws Error when a file could not be written to
  // disk.
  void Commit();
  // Throws WriteError "cannot write 'NAME': reason" for the open file.
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  // Keeps a descriptor of the file system of the temporary file just
  // opened, if it is the first there.
  void WatchFileSystem();
  // Syncs each file system that temporary files were written to, once.
  void Sync();

  struct FileSystem {
    dev_t device;
    int fd;
    std::string name;  // of its first file, for messages
    int files;         // temporary files written there
  };

  struct Pending {
    std::string temporary;
    std::string target;  // what the temporary file becomes
    std::string name;    // as the user gave it
  };
  std::string name_;  // as the user gave it, for messages
  int fd_ = -1;
  bool ownsFd_ = false;
  bool temporary_ = false;
  std::vector<Pending> pending_;
  std::vector<FileSystem> fileSystems_;
};

// The open file of `files` as a device for Qt's writers (the PDF writer),
// with a buffer of its own. Qt's writers go on after a failed write; the
// device keeps the system's reason for the first failure ("No space left on
// device"), which Qt's own file device may lose, and writes nothing after it.
class OutputDevice final : public QIODevice {
 public:
  explicit OutputDevice(OutputFiles& files);
  ~OutputDevice() override;
  // Writes out what the buffer holds; throws WriteError for the first
  // failure of any write, this one or an earlier one.
  void Finish();

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Drain();

  OutputFiles& files_;
  std::string buffer_;
  int error_ = 0;  // errno of the first failed write
};

// Writes all of `bytes` to standard output; throws Error when it cannot.
void WriteStandardOutput(std::string_view bytes);

// Removes every temporary file not renamed yet and keeps the list locked,
// so that no temporary file is made or renamed before the process ends.
// For the interrupt watcher: call it only right before ending the process.
void AbandonTemporaryFiles();

}  // namespace pikoran
