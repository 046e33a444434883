// A file's presence, kept while the system reports no change on its path.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "afx/string.h"

namespace rdv {

// Answers PathFileExists for one path at a time. Once the file exists as written, the answer is
// kept while the system reports nothing that could change it: every folder of the path is watched
// for its entry of the next part being added, removed, renamed or changed and for changes of
// itself, and the mounts for any change. A missing file, a path through a link, with "." or "..",
// a relative one, or one through a folder of a network or user-space file system (whose changes
// elsewhere are not reported) is asked afresh every time.
class PresentFile {
 public:
  PresentFile() = default;
  PresentFile(const PresentFile&) = delete;
  PresentFile& operator=(const PresentFile&) = delete;
  ~PresentFile() { forget(); }

  bool exists(const CString& path);

 private:
  bool unchanged();
  void keep(const CString& path);
  void forget();

  CString m_path;  // empty: nothing kept
  int m_notify = -1, m_mounts = -1, m_poll = -1;
  std::vector<std::pair<int, std::string>> m_parts;  // a folder's watch and its entry on the path
};

}  // namespace rdv
