// Fittings over the pipes a run has drawn: tees at the junctions, bends at
// the corners, by the drawing tools' inserter, pass by pass per net type.
#include <algorithm>
#include <vector>

#include "VexaroKDUI/FittingInserter.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"

using namespace SG;

namespace {

// The pipe types of one pass; each group is one call of the inserter.
using tPassLayers = std::vector<std::vector<int>>;

}  // namespace

void CSgDrawing::InsertFittings() {
  if (!m_pFiler) return;
  const tSchemeSettings& settings = m_pFiler->Settings;
  tPassLayers first, main;
  bool firstPass = false;
  switch (m_pFiler->GetNetType()) {
    case NetSanitary:
      firstPass = settings.StrangConnMode == 2;
      first = {{8}, {16}};
      main = {{8}, {16, 32}};
      break;
    case NetHeating:
      firstPass = settings.StrangConnMode == 2;
      first = {{1}, {2}};
      main = {{1}, {2}};
      break;
    case NetGas:
      firstPass = settings.StrangConnMode == 2;
      first = main = {{8192}};
      break;
    case NetSewerage:
      firstPass = settings.SewerBranch >= 1;
      first = main = {{128, 4096}};
      break;
    default: return;
  }
  const CCurrentScope current(this);
  CFittingContext fc;
  fc.canSplitLine = &CSgDrawing::IsUnmarkedObject;
  fc.lineSplit = &CSgDrawing::OnLineSplit;
  fc.fitSelect = 0;
  fc.warnings = 0;
  fc.cleanUp = 0;
  fc.printMessages = 0;
  fc.tolerance = m_drawingUnit * 0.1;
  // Drinking-water outlets, heaters and vents, and the gas and sewerage
  // symbols, are met by their lines at their connection points: a bend there
  // would pull the line ends away from them.
  const ENetType net = m_pFiler->GetNetType();
  const bool symbolJoints = net == NetSanitary || net == NetGas || net == NetSewerage;
  const auto symbolConnections = [this](const std::vector<int>& types) {
    int mask = 0;
    for (int t : types) mask |= t;
    std::vector<AcGePoint3d> points;
    if (!m_pMediaKeys || !mask) return points;
    for (const tSymbol* s : m_allSymbols)
      for (const AcDbObjectId& id : {s->Draw.ObjectId, s->Draw.ObjectId2}) {
        if (id.isNull()) continue;
        std::vector<ConnTypes::tAttrData> attrs;
        if (m_pMediaKeys->GetConnAttrs(id, mask, 0, attrs) <= 0) continue;
        for (const ConnTypes::tAttrData& a : attrs) points.push_back(a.position);
      }
    return points;
  };
  const auto layersOf = [this](const std::vector<int>& types) {
    AcDbObjectIdArray layers;
    for (int t : types)
      for (const AcDbObjectId& id : GetPipeLayerIds(t))
        if (std::find(layers.begin(), layers.end(), id) == layers.end()) layers.push_back(id);
    return layers;
  };
  if (firstPass) {
    fc.crossTees = 1;
    fc.reserveCrossings = 0;
    fc.elbows = 0;
    for (const auto& types : first) {
      const AcDbObjectIdArray layers = layersOf(types);
      // Without a layer the inserter would take every listed entity.
      if (layers.empty()) continue;
      fc.clearLayers();
      fc.addLayers(layers);
      fc.clearSymbolConnections();
      if (symbolJoints) fc.addSymbolConnections(symbolConnections(types));
      fc.insertOnObjects(m_fittingIds);
    }
  }
  fc.crossTees = 0;
  fc.elbows = 1;
  fc.reserveCrossings = !firstPass && m_pFiler->GetNetType() != NetSewerage ? 1 : 0;
  for (const auto& types : main) {
    const AcDbObjectIdArray layers = layersOf(types);
    if (layers.empty()) continue;
    fc.clearLayers();
    fc.addLayers(layers);
    fc.clearSymbolConnections();
    if (symbolJoints) fc.addSymbolConnections(symbolConnections(types));
    fc.insertOnLayers();
  }
  if (m_pFiler->IsTessaplanSmart()) fc.PostProcessEdition(1, 1);
  fc.closeModelSpace();
  AssignRiserLevels();
}
