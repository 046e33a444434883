// Window positions in drawing variables, the drawing-kind combo box, fitting
// keys of schematics, the dimension usage selection, element positions and attributes.
#include "netframework/FrameworkUtils.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <PipeTab/DimTab.h>
#include <afx/path.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/TextHelpers.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

}  // namespace

CString FindFirstFileWithExtension(const CString& folder, const CString& extension) {
  std::error_code ec;
  std::vector<CString> names;
  const CString wanted = L"." + extension;
  for (std::filesystem::directory_iterator it(AfxNativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const CString name = AfxWindowsPath(it->path().filename().string());
    if (name.GetLength() > wanted.GetLength() && name.Right(wanted.GetLength()).CompareNoCase(wanted) == 0)
      names.push_back(name);
  }
  if (names.empty()) return CString();
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return folder + names.front();
}

void RestoreWindowRect(CWnd* window, const CString& key1, const CString& key2) {
  CADWrapper* cad = CadInterface::Get();
  if (!window || !cad) return;
  const CString name = key1 + key2;
  CString text;
  if (!cad->getStringVariable(ModuleType(), name, text, 1)) cad->defineStringVariable(ModuleType(), name, L"", 1);
  if (text.IsEmpty()) return;
  int values[4] = {0, 0, 0, 0};
  int start = 0;
  for (int& v : values) {
    const CString part = text.Tokenize(L";", start);
    if (start < 0) break;
    v = _wtoi(part);
  }
  const int left = values[0], top = values[1], width = values[2], height = values[3];
  // The headless window model has one screen; its whole area is the work area.
  const CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  const int x = std::max(std::min(left, int(work.right) - width - 20), int(work.left) + 20);
  const int y = std::max(std::min(top, int(work.bottom) - height - 20), int(work.top) + 20);
  window->MoveWindow(x, y, width, height, TRUE);
}

void SaveWindowRect(CWnd* window, const CString& key1, const CString& key2) {
  CADWrapper* cad = CadInterface::Get();
  if (!window || !cad) return;
  CRect rect;
  window->GetWindowRect(&rect);
  CString text;
  text.Format(L"%d;%d;%d;%d", int(rect.left), int(rect.top), int(rect.Width()), int(rect.Height()));
  cad->storeStringVariable(ModuleType(), key1 + key2, text, 1);
}

void FillDrawingKindCombo(CComboBox* combo, int kind) {
  if (!combo) return;
  combo->ResetContent();
  static const struct {
    const wchar_t* text;
    int kind;
  } kKinds[] = {{L"2D-Grundrisszeichnung", 0}, {L"2D-Schemazeichnung", 1}, {L"3D-Zeichnung", 2}, {L"Axonometrie", 4}};
  for (const auto& k : kKinds) {
    const int index = combo->AddString(TranslateModuleText(k.text));
    combo->SetItemData(index, static_cast<DWORD_PTR>(k.kind));
  }
  combo->EnableWindow(FALSE);
  combo->SetCurSel(-1);
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (static_cast<int>(combo->GetItemData(i)) == kind) {
      combo->SetCurSel(i);
      break;
    }
  }
}

void NormalizeFittingKey(int drawingKind, CString& key, bool flag) {
  if (drawingKind != 3 && drawingKind != 4) return;
  key.MakeUpper();
  if (key.Left(3) != L"FIT") return;
  const bool iso = drawingKind == 3;
  auto replace = [&key](std::initializer_list<const wchar_t*> from, const wchar_t* to) {
    for (const wchar_t* f : from)
      if (key == f) {
        key = to;
        return;
      }
  };
  if (key.Left(6) == L"FIT_KT") {
    if (flag)
      key = L"FIT_KT45";
    else
      replace({iso ? L"FIT_KT30" : L"FIT_KT45"}, L"FIT_KT90");
  } else if (key.Left(5) == L"FIT_R") {
    if (iso)
      replace({L"FIT_R60", L"FIT_R120"}, L"FIT_R90");
    else if (flag)
      replace({L"FIT_R150", L"FIT_R165"}, L"FIT_R45");
    else
      replace({L"FIT_R45", L"FIT_R135"}, L"FIT_R90");
  } else if (key.Left(5) == L"FIT_T") {
    if (flag)
      key = L"FIT_T45";
    else
      replace({iso ? L"FIT_T60" : L"FIT_T45"}, L"FIT_T90");
  }
}

void NormalizeIsoFittingKey(int drawingKind, CString& key, bool flag) {
  const int iso = key.Find(L"_ISO");
  if (iso >= 0)
    key.Truncate(iso);
  else
    NormalizeFittingKey(drawingKind, key, flag);
}

CString EncodeDimensionSelection(DimTabBufferClass& tables, uint16_t usageBits) {
  CString text;
  for (DimTabClass* tab = tables.AnfangTab(); tab; tab = tables.NextTab()) {
    bool leavesOut = false;
    for (SDim* dim = tab->AnfangDim(); dim; dim = tab->NextDim())
      if ((dim->flags & usageBits) == 0) leavesOut = true;
    if (!leavesOut) continue;
    CString entry;
    entry.Format(L"%s#%s", tab->m_sName.GetString(), tab->m_sSystem.GetString());
    for (SDim* dim = tab->AnfangDim(); dim; dim = tab->NextDim()) entry += (dim->flags & usageBits) ? L":1" : L":0";
    text += entry + L";";
  }
  return text;
}

bool DecodeDimensionSelection(DimTabBufferClass* tables, const CString& selection, uint16_t usageBits) {
  if (!tables) return false;
  for (DimTabClass* tab = tables->AnfangTab(); tab; tab = tables->NextTab())
    for (SDim* dim = tab->AnfangDim(); dim; dim = tab->NextDim()) dim->flags |= usageBits;
  if (selection.IsEmpty()) return true;
  for (DimTabClass* tab = tables->AnfangTab(); tab; tab = tables->NextTab()) {
    // The table's entry: its name or short name, "#", its system and ":".
    const CString byName = tab->m_sName + L"#" + tab->m_sSystem + L":";
    const CString byShort = tab->m_sKurzbez + L"#" + tab->m_sSystem + L":";
    CString entry;
    int start = 0;
    for (;;) {
      const CString part = selection.Tokenize(L";", start);
      if (start < 0) break;
      if (part.Find(byName) >= 0 || (!tab->m_sKurzbez.IsEmpty() && part.Find(byShort) >= 0)) {
        entry = part;
        break;
      }
    }
    if (entry.IsEmpty()) continue;
    // Values from the second ":"-part on, one per dimension in order.
    int pos = entry.Find(L':');
    for (SDim* dim = tab->AnfangDim(); dim && pos >= 0; dim = tab->NextDim()) {
      const int next = entry.Find(L':', pos + 1);
      const CString value = next < 0 ? entry.Mid(pos + 1) : entry.Mid(pos + 1, next - pos - 1);
      if (value == L"0") dim->flags &= ~static_cast<uint32_t>(usageBits);
      pos = next;
    }
  }
  return true;
}

bool GetElementPosition(const CString& handle, vxBasePoint3d& point) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getObjectPosition(handle, point);
}

bool ReadElementAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getAttributeDouble(handle, key, typeCode, value);
}

bool ReadElementAttributeInt(const CString& handle, const CString& key, int& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getAttributeInt(handle, key, value);
}

bool GetElementAttributeText(const CString& handle, const CString& key, CString& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getAttributeString(handle, key, value);
}

bool ReadElementAttributeBool(const CString& handle, const CString& key, bool& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getAttributeBool(handle, key, value);
}
