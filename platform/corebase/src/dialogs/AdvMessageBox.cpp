// The message box with named buttons, through the interaction driver.
#include "corebase/AdvMessageBox.h"

#include <afx/ui/driver.h>

#include <vector>

int advMessageBox(HWND owner, const CString& text, const CString& buttons, UINT flags, const CString& caption) {
  std::vector<CString> names;
  int start = 0;
  while (start <= buttons.GetLength() && names.size() < 3) {
    int end = buttons.Find(L';', start);
    if (end < 0) end = buttons.GetLength();
    const CString name = buttons.Mid(start, end - start);
    if (!name.IsEmpty()) names.push_back(name);
    start = end + 1;
  }
  if (names.empty()) names.push_back(L"OK");
  CString shown = text + L"\n[";
  for (size_t i = 0; i < names.size(); ++i) shown += (i ? L"|" : L"") + names[i];
  shown += L"]";
  const UINT icons = flags & 0xF0u;
  const UINT kinds[] = {MB_OK, MB_YESNO, MB_YESNOCANCEL};
  const int last = static_cast<int>(names.size()) - 1;
  const int answer = AfxGetUserInteractionDriver()->MessageBox(owner, shown, caption, kinds[last] | icons);
  switch (names.size()) {
    case 1: return 0;
    case 2: return answer == IDYES ? 0 : 1;
    default: return answer == IDYES ? 0 : answer == IDNO ? 1 : 2;
  }
}
