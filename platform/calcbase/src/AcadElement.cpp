#include "calcbase/AcadElement.h"

#include <algorithm>
#include <map>

namespace {

constexpr const wchar_t* k2D = L"Hdl2D";
constexpr const wchar_t* k3D = L"Hdl3D";

CString Own(const CProElement* e, const wchar_t* leaf) {
  return e ? e->Data().GetStrLeafValue(nullptr, leaf) : CString();
}

CString Find(const CProElement* e, const wchar_t* leaf, bool search) {
  if (!e) return CString();
  CString own = Own(e, leaf);
  if (!own.IsEmpty() || !search) return own;
  for (int i = 0; i < e->GetChildCount(); ++i) {
    CString below = Find(e->GetChild(i), leaf, true);
    if (!below.IsEmpty()) return below;
  }
  return CString();
}

void Collect(CProElement* e, const CString& key, std::vector<CProElement*>& out) {
  if (!e) return;
  if ((Own(e, k2D).CompareNoCase(key) == 0 || Own(e, k3D).CompareNoCase(key) == 0) &&
      std::find(out.begin(), out.end(), e) == out.end())
    out.push_back(e);
  for (int i = 0; i < e->GetChildCount(); ++i) Collect(e->GetChild(i), key, out);
}

}  // namespace

CString CAcadElement::findHandle2D(const CProElement* element, bool search) { return Find(element, k2D, search); }
CString CAcadElement::findHandle3D(const CProElement* element, bool search) { return Find(element, k3D, search); }

void CAcadElement::setHandle2D(CProElement& element, const wchar_t* handle) {
  element.Data().SetStrLeafValue(nullptr, k2D, handle ? handle : L"");
}
void CAcadElement::setHandle3D(CProElement& element, const wchar_t* handle) {
  element.Data().SetStrLeafValue(nullptr, k3D, handle ? handle : L"");
}

std::vector<CProElement*> CAcadElement::findAllMatchingProElements(const CString& key) {
  std::vector<CProElement*> out;
  CProjekt* project = htGlobalData.project;
  if (key.IsEmpty() || !project) return out;
  Collect(&project->GetBuildingRoot(), key, out);
  Collect(&project->Root(), key, out);
  Collect(&project->GetRiserRoot(), key, out);
  for (int i = 0; i < project->GetModuleItemCount(); ++i)
    if (const CHtModuleItem* item = project->GetModuleItemAt(i)) Collect(item->root, key, out);
  return out;
}

std::vector<CProElement*>& htElementList(int number) {
  static std::map<int, std::vector<CProElement*>> lists;
  return lists[number];
}
