// Installations by name and their pipes drawn as lines.
#include "netframework/model/AnlagenHelpers.h"

#include <algorithm>
#include <vector>

#include <afx/ui/controls.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>

#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"

namespace {

// Null and unnamed installations share one translated placeholder, so they sort together at the
// place that text has in the alphabet.
CString SortName(const vxNetAnlage* installation) {
  CString name = installation ? installation->getDisplayName() : CString();
  return name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name;
}

}  // namespace

int CompareAnlagenByName(const vxNetAnlage* first, const vxNetAnlage* second) {
  return SortName(first).CompareNoCase(SortName(second));
}

// Each name is fetched once and kept beside its pointer, so the comparisons don't build names
// again. The sort is stable: installations whose names differ at most in case keep their former
// order.
void SortAnlagenByName(CArray<vxNetAnlage*, vxNetAnlage*>& installations) {
  std::vector<std::pair<CString, vxNetAnlage*>> keyed;
  keyed.reserve(static_cast<size_t>(installations.GetSize()));
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    keyed.emplace_back(SortName(installations[i]), installations[i]);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
  // The array keeps its size and its pointers; just their order changes.
  for (size_t i = 0; i < keyed.size(); ++i) installations[static_cast<INT_PTR>(i)] = keyed[i].second;
}

// Returns the index of the current installation, or -1 if it is not in the array, and leaves
// selecting it to the caller.
int AddAnlagenToCombo(CComboBox& combo, const CArray<vxNetAnlage*, vxNetAnlage*>& installations,
                      const vxNetAnlage* current) {
  int unnamed = 0;
  int selected = -1;
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* installation = installations[i];
    CString name = installation ? installation->getDisplayName() : CString();
    // The counter advances for unnamed entries alone: unnamed, "A", unnamed gives numbers 1 and 2.
    if (name.IsEmpty()) name.Format(TranslateModuleText(L"Unbenannte Anlage %d"), ++unnamed);
    const int index = combo.AddString(name);
    combo.SetItemDataPtr(index, installation);
    // The index is the one at insertion. It stays right as long as later strings go behind it, as
    // in a combo without CBS_SORT.
    if (installation == current) selected = index;
  }
  return selected;
}

// A negative colorIndex draws each pipe in its own display colour. True means that drawing was
// possible, even if the paths held no pipe.
bool DrawFlowPathPipes(const CArray<vxNetFliessweg*, vxNetFliessweg*>& paths, const CString& layer, int colorIndex,
                       double width) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || layer.IsEmpty()) return false;
  cad->setLineweightDisplay(1);
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetBauteilIterator components(paths[p]);
    for (vxNetBauteil* component = components.first(); component; component = components.next()) {
      if (!component->isRohr()) continue;
      vxBasePoint3dArray points;
      component->getPolylinePoints(points);
      const int color = colorIndex >= 0 ? colorIndex : cad->getDisplayColorIndex(component->getId());
      cad->drawLine(CString(), points, layer, static_cast<unsigned short>(color), width);
    }
  }
  return true;
}

// Passes -1 as colour, so the pipes keep the colours they have in the drawing.
bool DrawInstallationPipes(vxNetAnlage* installation, const CString& layer, double width) {
  if (!installation || layer.IsEmpty()) return false;
  vxNetFliesswegIterator paths(installation, 0);
  return DrawFlowPathPipes(paths.getArray(), layer, -1, width);
}
