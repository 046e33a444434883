#include "VexaroPlanungUI/symbols/SymbolPages.h"

#include <algorithm>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "corebase/DataTree.h"
#include "corebase/InputBox.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"

void CSymbolPages::AddPagesOf(const std::vector<CSymbolFile*>& list) {
  for (CSymbolFile* file : list) {
    CNode* pages = file && file->tree ? file->tree->FindChild(L"Pages") : nullptr;
    if (!pages) continue;
    for (CNode* page = pages->FindChild(L"Page"); page; page = pages->FindChild(L"Page", page)) {
      if (!NodeFilters::CheckPageFilters(page)) continue;
      const CString text = DlgSymbols::DataText(Symbols::GetSymbolValue(page, L"DisplayName"));
      const int i = m_combo.AddString(text);
      if (i >= 0) m_combo.SetItemData(i, reinterpret_cast<DWORD_PTR>(page));
    }
  }
}

std::vector<CNode*> CSymbolPages::Pages() const {
  std::vector<CNode*> out;
  for (int i = 0; i < m_combo.GetCount(); ++i) out.push_back(reinterpret_cast<CNode*>(m_combo.GetItemData(i)));
  return out;
}

CNode* CSymbolPages::SelectedPage() const {
  const int s = m_combo.GetCurSel();
  return s < 0 ? nullptr : reinterpret_cast<CNode*>(m_combo.GetItemData(s));
}

CSymbolFile* CSymbolPages::SelectedFile() const {
  return fileIndex >= 0 && fileIndex < static_cast<int>(files.size()) ? files[fileIndex] : nullptr;
}

void CSymbolPages::SyncFileIndex() {
  const int s = m_combo.GetCurSel();
  if (s < 0 || files.empty()) return;
  int sum = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    sum += files[i] ? files[i]->pageCount : 0;
    if (sum > s) {
      fileIndex = static_cast<int>(i);
      return;
    }
  }
}

bool CSymbolPages::Step(int direction) {
  const int n = m_combo.GetCount();
  const int s = m_combo.GetCurSel();
  if (n <= 0 || s < 0) return false;
  m_combo.SetCurSel(((s + direction) % n + n) % n);
  SyncFileIndex();
  return true;
}

CSymbolButton* CSymbolPages::Button(CWnd* parent, size_t n, bool& made) {
  made = false;
  while (buttons.size() <= n) {
    auto b = std::make_unique<CSymbolButton>();
    const UINT id = kFirstButtonId + static_cast<UINT>(buttons.size());
    if (!b->Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 1, 1), parent, id)) return nullptr;
    b->SetNoDefaultButton(TRUE);
    buttons.push_back(std::move(b));
    made = true;
  }
  return buttons[n].get();
}

CSymbolButton* CSymbolPages::ButtonOf(UINT id) const {
  if (id < kFirstButtonId || id >= kFirstButtonId + buttons.size()) return nullptr;
  return buttons[id - kFirstButtonId].get();
}

void CSymbolPages::HideFrom(size_t n) {
  for (size_t i = n; i < buttons.size(); ++i)
    if (buttons[i]->GetSafeHwnd()) buttons[i]->ShowWindow(SW_HIDE);
}

void CSymbolPages::Prepare(CSymbolButton& button, CNode* symbol, int markCorner, int markScaled, COLORREF color) {
  DlgSymbols::ApplyPicture(button, SelectedFile(), symbol);
  button.SetCornerMark(markCorner, markScaled);
  button.SetColor(CDesktopButton::kPartFace, color);  // 0: the shared face
  SetWindowLongPtr(button.GetSafeHwnd(), GWL_USERDATA, reinterpret_cast<LONG_PTR>(symbol));
}

void CSymbolPages::ResetHighlights() {
  for (CSymbolButton* b : highlighted)
    if (b) b->WaitForModalDialog(0, 0);
  highlighted.clear();
}

void CSymbolPages::Search(CWnd* dialog, bool next, const std::function<void()>& rebuild) {
  if (searchText.IsEmpty()) {
    SearchBox(dialog, rebuild);
    return;
  }
  const int selected = m_combo.GetCurSel();
  if (selected < 0) return;
  const DlgSymbols::SearchHit hit = DlgSymbols::FindSymbols(Pages(), selected, next, searchText);
  if (hit.page >= 0 && hit.page != selected) {
    m_combo.SetCurSel(hit.page);
    SyncFileIndex();
    rebuild();
  }
  ResetHighlights();
  if (hit.page < 0) {
    CString text;
    text.Format(planung::Tr("'%s' wurde nicht gefunden."), searchText.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return;
  }
  for (auto& b : buttons) {
    if (!b->GetSafeHwnd()) continue;
    CNode* node = reinterpret_cast<CNode*>(GetWindowLongPtr(b->GetSafeHwnd(), GWL_USERDATA));
    if (std::find(hit.nodes.begin(), hit.nodes.end(), node) != hit.nodes.end()) {
      b->WaitForModalDialog(1, 60000);
      highlighted.push_back(b.get());
    }
  }
}

void CSymbolPages::SearchBox(CWnd* dialog, const std::function<void()>& rebuild) {
  CString text = searchText;
  if (!advInputBox(dialog, planung::Tr("Text eingeben"), planung::Tr("Symbolsuche"), text) || text.IsEmpty()) return;
  searchText = text;
  Search(dialog, false, rebuild);
}

bool CSymbolPages::Options(CWnd* dialog) {
  DlgSymbols::ShowSymbolOptionsFunc f = DlgSymbols::GetShowSymbolOptionsFunc();
  return f && f(dialog) == 1;
}

CSymbolPages::Look CSymbolPages::ReadLook() {
  Look look;
  CVexaroVarsMgr::get(L"SYMBOLE_MARK_CORNER", look.markCorner, 0);
  CVexaroVarsMgr::get(L"SYMBOLE_USE_BUTTON_COLOR", look.useColor, 0);
  CVexaroVarsMgr::get(L"SYMBOLE_BUTTON_COLOR", look.color, 0);
  return look;
}

bool CSymbolPages::HandleKey(UINT key, const std::function<void()>& refill, const std::function<void()>& search,
                             const std::function<void()>& findNext) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (key == VK_F5) {
    refill();
    return true;
  }
  if ((key == VK_F3 && ctrl) || (key == 'F' && ctrl)) {
    search();
    return true;
  }
  if (key == VK_F3) {
    findNext();
    return true;
  }
  return false;
}
