// The "|"-joined string list of one text drawing variable, read and written under the module number.
#include "netframework/DrawingVariableList.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

}  // namespace

CDrawingVariableList::~CDrawingVariableList() { m_entries.RemoveAll(); }

CString CDrawingVariableList::GetAt(INT_PTR index) const {
  return index >= 0 && index < m_entries.GetSize() ? m_entries[index] : CString();
}

INT_PTR CDrawingVariableList::AddUnique(const CString& text) {
  if (text.IsEmpty()) return -1;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (m_entries[i] == text) return i;
  return m_entries.Add(text);
}

void CDrawingVariableList::Load() {
  m_entries.RemoveAll();
  CString text;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->getStringVariable(ModuleType(), m_key, text, 0);
  int start = 0;
  while (start < text.GetLength()) {
    int bar = text.Find(L'|', start);
    if (bar < 0) bar = text.GetLength();
    if (bar == start) break;  // an empty part ends the list
    m_entries.Add(text.Mid(start, bar - start));
    start = bar + 1;
  }
}

CString CDrawingVariableList::Join() const {
  CString joined;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
    if (i > 0) joined += L"|";
    joined += m_entries[i];
  }
  return joined;
}

// Without a drawing there is nothing to keep the list in.
void CDrawingVariableList::Save() const {
  if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(ModuleType(), m_key, Join(), 0);
}

CDrawingVariableList& GetManufacturerSystems() {
  static CDrawingVariableList systems(L"HERSTELLER_SYSTEME_1988");
  return systems;
}
