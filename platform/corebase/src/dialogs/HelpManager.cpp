// Help topics recorded and reported to the batch log.
#include "corebase/HelpManager.h"

#include "CoreUiSupport.h"

CHelpManager* CHelpManager::instance() {
  static CHelpManager manager;
  return &manager;
}

BOOL CHelpManager::OpenHelpTopic(UINT nTopic) {
  if (nTopic == 0) return FALSE;
  m_opened.push_back(nTopic);
  CString line;
  line.Format(L"Hilfe: Thema 0x%08X", nTopic);
  if (!m_helpFile.IsEmpty()) line += L" in " + m_helpFile;
  coreui::logLine(line.GetString());
  return TRUE;
}
