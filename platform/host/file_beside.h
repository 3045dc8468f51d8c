#pragma once
// A new file written under a temporary name beside the name it is for, which it takes only
// once every byte is written and on the disk: until then, and after any failure, whatever
// has that name is as it was. Saves, job files and the event record are written so.
#include <sys/types.h>

#include <string>

namespace ovcurve {

class FileBeside {
 public:
  FileBeside() = default;
  ~FileBeside() { Discard(); }
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // Creates the temporary file ".NAME.PID.N.tmp" beside `target` (a path), after removing
  // those of earlier runs for the same target whose process has ended or that are over a
  // day old (left by a run that was killed). 0 or the errno of the failure.
  int Create(const std::string& target, mode_t mode = 0666);
  int Descriptor() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Puts the written file on the disk, gives it the target's name (replacing a file that
  // has it) and puts the folder's new entry on the disk. 0 or errno; after a failure the
  // temporary file is gone and the target untouched.
  int Replace();
  // As Replace, but under `name` in the same folder and only when no file has that name:
  // EEXIST leaves the written file for another try with another name.
  int Claim(const std::string& name);
  // Removes the unfinished file.
  void Discard();

 private:
  int Sync();

  int fd_ = -1;
  bool synced_ = false;
  std::string folder_;  // "" or ending in '/'
  std::string target_;
  std::string path_;
};

// The errno of putting a folder's entries on the disk ("" is the current folder); 0 when
// they are there, or the file system keeps no separate record of them, or the folder may
// not be opened to do it.
int SyncFolder(const std::string& folder);

}  // namespace ovcurve
