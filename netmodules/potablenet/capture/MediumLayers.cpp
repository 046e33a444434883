// Medium of a drawing layer from the medium layer lists of the drawing.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <netcommon/CadInterface.h>

#include "netmodel/vxNetBauteil.h"

namespace {

struct MediumLayerList {
  const wchar_t* variable;
  int layerSet;
  uint16_t medium;
};

// Searched in this order.
const MediumLayerList kLists[] = {
    {L"LAYER_TW_TWK", 4, MEDIUM_KALT}, {L"LAYER_TW_TWW", 5, MEDIUM_WARM}, {L"LAYER_TW_TWM", 6, MEDIUM_MISCH},
    {L"LAYER_TW_TWR", 8, MEDIUM_RING}, {L"LAYER_TW_TWZ", 7, MEDIUM_ZIRK},
};

CString g_layers[5];
// The layers asked and their media: a drawing has few layers and many elements. Valid until the lists
// are read again.
std::unordered_map<std::wstring, uint16_t> g_known;
// The entry of g_known answered last (pipe after pipe lies on the same layer); null after a reload.
const std::pair<const std::wstring, uint16_t>* g_lastKnown = nullptr;

uint16_t SearchMediumLists(const CString& layer) {
  for (int i = 0; i < 5; ++i) {
    int start = 0;
    while (start < g_layers[i].GetLength()) {
      int end = g_layers[i].Find(L';', start);
      if (end < 0) end = g_layers[i].GetLength();
      if (g_layers[i].Mid(start, end - start).CompareNoCase(layer) == 0) return kLists[i].medium;
      start = end + 1;
    }
  }
  return 0;
}

}  // namespace

uint16_t GetMediumFromLayer(const CString& layer, bool reload) {
  CADWrapper* cad = CadInterface::Get();
  if (reload && cad) {
    g_known.clear();
    g_lastKnown = nullptr;
    for (int i = 0; i < 5; ++i) {
      g_layers[i].Empty();
      cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, kLists[i].variable, g_layers[i], 2);
      if (!g_layers[i].IsEmpty()) continue;
      CStringList names;
      cad->getNetworkLayerNames(kLists[i].layerSet, names, true);
      for (POSITION pos = names.GetHeadPosition(); pos;) g_layers[i] += names.GetNext(pos) + L";";
    }
  }
  if (layer.IsEmpty()) return 0;
  if (g_lastKnown && g_lastKnown->first == layer.str()) return g_lastKnown->second;
  auto [known, added] = g_known.try_emplace(layer.str(), uint16_t(0));
  if (added) known->second = SearchMediumLists(layer);
  g_lastKnown = &*known;
  return known->second;
}

uint16_t GetElementMedium(const vxNetBauteil* component) {
  std::unordered_set<const vxNetBauteil*> seen;
  const vxNetBauteil* previous = nullptr;
  while (component) {
    if (component->isRohr()) return component->getMedium();
    if (component->getAnschlussCount() > 3 || !seen.insert(component).second) return 0;
    const vxNetBauteil* next = nullptr;
    for (int i = 0; i < component->getAnschlussCount() && !next; ++i) {
      const vxNetBauteil* neighbour = component->getAnschlussAt(i)->connected;
      if (neighbour && neighbour != previous && !seen.count(neighbour)) next = neighbour;
    }
    previous = component;
    component = next;
  }
  return 0;
}

bool HaveSameMedium(const vxNetBauteil* first, const vxNetBauteil* second) {
  return GetElementMedium(first) == GetElementMedium(second);
}
