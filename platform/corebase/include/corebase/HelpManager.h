// Help topics. There is no help viewer here: an opened topic is recorded and
// reported to the batch log ("Hilfe: Thema 0x1F820000" and the help file when
// one is set).
#pragma once

#include <afx/string.h>

#include <vector>

class CHelpManager {
 public:
  static CHelpManager* instance();
  void SetHelpFile(LPCTSTR lpszPath) { m_helpFile = lpszPath ? lpszPath : L""; }
  const CString& GetHelpFile() const { return m_helpFile; }
  // Opens the topic (a dialog or help number in the high 16 bits); false for
  // topic 0.
  BOOL OpenHelpTopic(UINT nTopic);
  const std::vector<UINT>& GetOpenedTopics() const { return m_opened; }
  void ClearOpenedTopics() { m_opened.clear(); }

 private:
  CHelpManager() = default;
  CString m_helpFile;
  std::vector<UINT> m_opened;
};
