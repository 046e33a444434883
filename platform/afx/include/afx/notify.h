// Change notifications on a folder (inotify): signalled when a file in the
// folder was written, polled without waiting.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

class AFX_EXT_CLASS CAfxChangeNotification {
 public:
  CAfxChangeNotification() = default;
  ~CAfxChangeNotification();
  CAfxChangeNotification(const CAfxChangeNotification&) = delete;
  CAfxChangeNotification& operator=(const CAfxChangeNotification&) = delete;

  // Watches the folder (not its subfolders) for last-write changes; an
  // earlier watch is closed. False when the folder cannot be watched.
  bool Open(const CString& folder);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Whether a change came since the last re-arm (does not wait).
  bool IsSignalled();
  // Forgets the changes seen so far (FindNextChangeNotification).
  void Rearm();

 private:
  int m_fd = -1;
  bool m_signalled = false;
};
