// Sounds as requests to the interaction driver.
#include "afx/ui/sound.h"

#include "afxwin.h"

// Null or empty names and requests without SND_FILENAME give FALSE, and SND_MEMORY is refused
// because pszSound then points to data, not a path. TRUE means handed to the driver.
BOOL PlaySound(LPCTSTR pszSound, HMODULE, DWORD fdwSound) {
  if (!pszSound || !*pszSound || !(fdwSound & SND_FILENAME) || (fdwSound & SND_MEMORY)) return FALSE;
  AfxGetUserInteractionDriver()->PlaySound(CString(pszSound), fdwSound);
  return TRUE;
}

void CUserInteractionDriver::PlaySound(const CString& file, DWORD) { AfxBatchLog(L"Sound: " + file); }

void CScriptedDriver::PlaySound(const CString& file, DWORD) {
  m_sounds.push_back(file);
  m_log.push_back(L"sound " + file);
}
