// Connection accessories, line kinds, the block-name plausibility test, connected pipes and the
// flow side of layers.
#include "heatnet/HzClassification.h"

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>

#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

int AddVerbindungszubehoer(const MATHANDLE* pipeSystem, int kind1, int kind2, CArtikelSet& target) {
  if (!pipeSystem || kind1 == 0 || kind2 == 0) return 0;
  MATHANDLE table = 0;
  if (matdbFindNode(*pipeSystem, L"Verbindungszubehoer", table) != MATDB_OK) return 0;
  // A column holds the ids as integers, or as the catalogue's key handles.
  auto read = [table](MATHANDLE row, int column, int32_t& value) {
    if (matdbReadCellInt(value, table, row, 0, column) == MATDB_OK) return true;
    MATHANDLE handle = 0;
    if (matdbReadCellHandle(handle, table, row, 0, column) != MATDB_OK) return false;
    value = static_cast<int32_t>(handle);
    return true;
  };
  CArtikelSet found;
  MATHANDLE row = 0;
  for (int rc = matdbGetFirstRow(table, row); rc == MATDB_OK; rc = matdbGetNextRow(table, row, row)) {
    int32_t a = 0, b = 0;
    if (!read(row, 0, a) || (a != kind1 && a != kind2)) continue;
    if (!read(row, 1, b)) continue;
    if (!((a == kind1 && b == kind2) || (a == kind2 && b == kind1))) continue;
    int32_t article = 0;
    if (read(row, 2, article) && article != 0) found.Add(1.0f, static_cast<MATHANDLE>(article), 0);
    break;
  }
  target += found;
  return found.GetCount();
}

CString& GetHzLineKindName(CString& text, int lineKind, bool shortForm) {
  struct Kind {
    const wchar_t* longForm;
    const wchar_t* shortForm;
  };
  static const Kind kKinds[] = {
      {L"Vorlauf/ Rücklauf", L"@LeitungsTyp@VL/RL"},
      {L"Stichleitung", L"@LeitungsTyp@STL"},
      {L"Teilstreckenverbund (VL+RL) mit Verbraucher", nullptr},
      {L"Bypass", L"@LeitungsTyp@BYP"},
      {L"Mehrkessel-Anbindeleitung", nullptr},
  };
  text.Empty();
  if (lineKind < 0 || lineKind >= static_cast<int>(std::size(kKinds))) return text;
  const Kind& k = kKinds[lineKind];
  text = ModuleTranslate(shortForm && k.shortForm ? k.shortForm : k.longForm);
  return text;
}

int CheckHzBlockMappingPlausibility(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out) {
  // The framework's test over the heating type codes (HzTypeCodeFromName).
  return CheckBlockMappingPlausibility(in, out);
}

namespace {

vxNetBauteil* Neighbour(const vxNetBauteil* component, int connection) {
  vxNetBauteil* neighbour = nullptr;
  if (!component || !component->getConnectedBauteil(connection, neighbour)) return nullptr;
  return neighbour;
}

bool IsPipe(const vxNetBauteil* component) { return component && component->getTypeCode() == HZ_ROHR; }

struct FlowLayers {
  CString supply;
  CString returns;
};

FlowLayers& Layers() {
  static FlowLayers layers;
  return layers;
}

bool InList(const CString& list, const CString& layer) {
  int start = 0;
  while (start < list.GetLength()) {
    int at = list.Find(L';', start);
    if (at < 0) at = list.GetLength();
    if (list.Mid(start, at - start).CompareNoCase(layer) == 0) return true;
    start = at + 1;
  }
  return false;
}

void ReadLayerList(CADWrapper* cad, const wchar_t* name, int layerSet, CString& list) {
  list.Empty();
  cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), name, list, 2);
  if (!list.IsEmpty()) return;
  CStringList names;
  cad->getNetworkLayerNames(layerSet, names, true);
  for (POSITION pos = names.GetHeadPosition(); pos;) list += names.GetNext(pos) + L";";
}

}  // namespace

vxNetBauteil* GetConnectedPipe(const vxNetBauteil* component, int connection) {
  vxNetBauteil* neighbour = Neighbour(component, connection);
  if (IsPipe(neighbour)) return neighbour;
  if (!neighbour || neighbour->getTypeCode() != HZ_FORMSTUECK) return nullptr;
  if (vxNetBauteil* first = Neighbour(neighbour, 0); IsPipe(first)) return first;
  if (vxNetBauteil* second = Neighbour(neighbour, 1); IsPipe(second)) return second;
  return nullptr;
}

int ClassifyHzFlowLayer(const CString& layer, bool reload) {
  FlowLayers& layers = Layers();
  if (reload) {
    if (CADWrapper* cad = CadInterface::Get()) {
      const bool cooling = GetHzNetKind() == 1;
      ReadLayerList(cad, cooling ? L"LAYER_KA_VL" : L"LAYER_HE_VL", cooling ? 15 : 1, layers.supply);
      ReadLayerList(cad, cooling ? L"LAYER_KA_RL" : L"LAYER_HE_RL", cooling ? 16 : 2, layers.returns);
    }
  }
  if (layer.IsEmpty()) return -1;
  if (InList(layers.supply, layer)) return 1;
  if (InList(layers.returns, layer)) return 0;
  return -1;
}
