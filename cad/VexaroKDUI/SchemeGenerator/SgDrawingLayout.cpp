// The layout of a scheme drawing, the measuring of symbol blocks, symbol
// layers, symbol blocks and the placement of the symbols beside their risers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <memory>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "VexaroKDUI/SymbolLayers.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"
#include "corebase/Logger.h"
#include "coreext/CatalogManager.h"
#include "afx/path.h"

using namespace SG;

// Resets ext before opening the object, so a failed open hands back fresh extents and not values
// left from an earlier call. The entity is closed on both outcomes, since an object left open
// would block later opens for writing or erasing.
BOOL GetBlockRefExtents(const AcDbObjectId& ref, AcDbExtents& ext) {
  ext = AcDbExtents();
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, ref, AcDb::kForRead) != Acad::eOk) return FALSE;
  const bool ok = e->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
  e->close();
  return ok ? TRUE : FALSE;
}

namespace {

// Compares the maximum with that of freshly constructed extents as well, so extents that were
// never filled count as empty.
bool IsEmptyExtents(const AcDbExtents& e) { return e.isEmpty() || e.maxPoint().isEqualTo(AcDbExtents().maxPoint()); }

// Clears the id after the erase, so a second call on the same variable does nothing.
void EraseObject(AcDbObjectId& id) {
  if (!id.isNull()) ElementLoeschen(id);
  id = AcDbObjectId();
}

// The component layer part of the key, added when the drawing lacks it.
void EnsureComponentLayerPart(const wchar_t* key) {
  if (!key || !*key) return;
  if (vxKomponentenManager::instance()->getAtDictkuerzel(key).isNull())
    FrameworkHelpers::appendKomponente(key, key, key, 7, 25);
}

}  // namespace

// --- layers

void CSgDrawing::GetSymbolLayerId(AcDbObjectId& layer, int pipeType, BOOL withMedium, int,
                                  const wchar_t* componentKey) {
  // Bit 1024 is masked out before the component is chosen: 8 and 1032 (1024 + 8) both give SYT.
  // The tests below are for equality, so a combination such as 24 (8 + 16) falls through to
  // SYMBOLE.
  const int bits = pipeType & ~1024;
  if (!componentKey) {
    if (bits == 8 || bits == 16 || bits == 32)
      componentKey = L"SYT";
    else if (bits == 128 || bits == 4096)
      componentKey = L"SYA";
    else
      componentKey = L"SYMBOLE";
  }
  CString medium = L"$OHNE$";
  // The medium is looked up with the full pipe type, including the bit masked out above. Without
  // withMedium or a key table the placeholder stays.
  if (withMedium && m_pMediaKeys) medium = m_pMediaKeys->GetKeyOfPipeType(pipeType);
  const AcDbObjectId storey = vxGeschossManager::instance()->getActSelection();
  const CString letter = m_pFiler->GetNetLetter();
  // The storey is the manager's active selection, so the same component, medium and net letter get
  // an entry of their own for each selected storey.
  auto key = std::make_pair(storey, CString(componentKey) + L"|" + medium + L"|" + letter);
  // A remembered layer is reused only while it still exists in the drawing. If it has been erased
  // since, the code below obtains it again and overwrites the entry.
  if (const auto known = m_symbolLayers.find(key);
      known != m_symbolLayers.end() && known->second.isValid() && !known->second.isErased()) {
    layer = known->second;
    return;
  }
  // Has to precede the lookups below, or a component new to the drawing would give a null id for
  // the layer name.
  EnsureComponentLayerPart(componentKey);
  const AcDbObjectId trade = vxGewerkeManager::instance()->getAtDictkuerzel(letter);
  const AcDbObjectId component = vxKomponentenManager::instance()->getAtDictkuerzel(componentKey);
  const AcDbObjectId med = vxMedienManager::instance()->getAtDictkuerzel(medium);
  const CString name =
      vxFrameworkManager::getLayername(storey, AcDbObjectId(), trade, AcDbObjectId(), component, med, true, false);
  layer = vxLayerUtil::getLayerId(name, 7);
  // A null layer is not remembered, so the next call tries again.
  if (!layer.isNull()) m_symbolLayers[std::move(key)] = layer;
}

// --- blocks

void CSgDrawing::Problem(const CString& text) {
  // Each block is told once a run.
  if (std::find(m_problems.begin(), m_problems.end(), text) != m_problems.end()) return;
  // The whole text is compared, so one block can still be told twice if it has two different
  // problems.
  m_problems.push_back(text);
  kdui::LogFailure("SchemeDrawing", text);
}

const tSymbolProps& CSgDrawing::GetSymbolProps(const tSymbol& symbol) const {
  return GetSymbolProps(m_pFiler->GetNetType(), symbol);
}

AcDbObjectId CSgDrawing::LoadSymbolBlock(const CString& blockName, int explode) {
  return LoadBlockFrom(m_symbolFolder, blockName, explode);
}

AcDbObjectId CSgDrawing::LoadBlockFrom(const CString& folder, const CString& blockName, int explode) {
  if (blockName.IsEmpty()) return AcDbObjectId();
  // A definition already in the drawing wins before the name is checked or a file is touched.
  // Folder and explode therefore matter only on the first load of a name.
  const AcDbObjectId known = getBlockDefId(blockName);
  if (!known.isNull()) return known;
  // Block names come from scheme files: only a bare name below the folder.
  if (!kdui::IsBareFileName(blockName)) {
    Problem(kdui::Tr(L"Blockname ist kein einfacher Dateiname: ") + blockName);
    return AcDbObjectId();
  }
  const CString file = folder + blockName + L".dwg";
  const AcDbObjectId loaded = BlockDefLoad(file, blockName);
  if (loaded.isNull()) {
    Problem(kdui::Tr(L"Symbolblock fehlt oder ist keine DXF-Zeichnung: ") + file);
    return loaded;
  }
  if (explode) {
    // The block's parts go onto the framework layers; the layers its file
    // brought along go again.
    AcDbObjectIdArray foreign;
    // This call comes before the deletion because foreign is empty until it has run, and because
    // the parts must have left those layers before the layers can go.
    assignFrameworkLayersInBlock(blockName, foreign);
    ElementeLoeschen(foreign);
  }
  return loaded;
}

// Side 1 negates the x factor, which mirrors the block about the vertical axis through its
// insertion point. Callers pass -1 when they want no mirroring.
AcGeScale3d& CSgDrawing::GetSymbolScale(AcGeScale3d& out, BOOL useSymbolFactor, int side) const {
  out = useSymbolFactor ? m_halfSymbolScale : m_unitScale;
  if (side == 1) out.sx = -out.sx;
  return out;
}

// Inserts the named block, or the symbol's own when blockName is null. Draw.LayerId and
// Draw.InsertPoint must be set beforehand. If the block or the space record cannot be had,
// Draw.ObjectId keeps its previous value.
BOOL CSgDrawing::InsertSymbolBlock(tSymbol* symbol, double rotation, const wchar_t* blockName, BOOL mirror) {
  const tSymbolProps& props = GetSymbolProps(*symbol);
  AcGeScale3d scale;
  GetSymbolScale(scale, props.UseSymbolFactor, mirror ? symbol->Draw.Pos.Side : -1);
  const CString name = blockName ? CString(blockName) : symbol->BlockName;
  const AcDbObjectId block = LoadSymbolBlock(name, props.Explode);
  if (block.isNull()) return FALSE;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return FALSE;
  AcDbObjectId id;
  VexaroInsert(id, block, symbol->Draw.LayerId, symbol->Draw.InsertPoint, rotation, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  symbol->Draw.ObjectId = id;
  return id.isNull() ? FALSE : TRUE;
}

// Inserts a block that has no tSymbol behind it, on a layer derived from the pipe type. The half
// symbol scale is multiplied by factor on all three axes. A null blockName becomes an empty name,
// for which the loader returns a null id, so out stays null.
AcDbObjectId& CSgDrawing::InsertBlock(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int pipeType,
                                      const wchar_t* blockName, int storey, double factor) {
  out = AcDbObjectId();
  const AcDbObjectId block = LoadSymbolBlock(blockName ? CString(blockName) : CString(), 0);
  if (block.isNull()) return out;
  AcDbObjectId layer;
  GetSymbolLayerId(layer, pipeType, FALSE, storey, nullptr);
  const AcGeScale3d scale(m_halfSymbolScale.sx * factor, m_halfSymbolScale.sy * factor, m_halfSymbolScale.sz * factor);
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return out;
  VexaroInsert(out, block, layer, point, rotation, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  return out;
}

BOOL CSgDrawing::DrawPlainSymbol(tSymbol* symbol, int) {
  if (symbol->Is(SymTee) || symbol->Is(SymPipeRunStart) || symbol->Is(SymPipeRunEnd)) return FALSE;
  // Armatures (category exactly 1: meters and connection types) have drawings of their own.
  if (GetSymbolFlags(symbol->BlockName) == FlagMeter) return FALSE;
  if (symbol->BlockName.IsEmpty()) return FALSE;
  return InsertSymbolBlock(symbol, 0.0, nullptr, FALSE);
}

// --- measuring

void CSgDrawing::ResetMeasureCache() { m_blockExtents.clear(); }

// Finds the space a symbol needs around its insertion point by placing it temporarily at the
// origin and reading its extents. The result goes to Draw.BlockExtents, from which LayoutScheme
// takes widths and DrawSymbols takes distances. On FALSE the symbol has no usable extents.
BOOL CSgDrawing::MeasureSymbol(tSymbol* symbol) {
  const double u = m_drawingUnit;
  AcDbExtents& ext = symbol->Draw.BlockExtents;
  ext = AcDbExtents();
  // Entries are stored at the end of this method under the block name, with the widening for
  // meters and consumers already included, so a hit needs no further adjustment.
  const auto cached = m_blockExtents.find(symbol->BlockName);
  if (cached != m_blockExtents.end()) {
    ext = cached->second;
    return TRUE;
  }
  if (!symbol->Draw.ObjectId.isNull()) return GetBlockRefExtents(symbol->Draw.ObjectId, ext);
  switch (symbol->Type) {
    case SymTee:
    case SymPipeRunStart:
    case SymPipeRunEnd:
    case SymPipeRunManifold:
    // A single point at the origin gives these symbols no width of their own.
    case SymOutsideBuilding: ext.set(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin); return TRUE;
    case SymRadiator: return HkRadiatorExtents(*symbol, u, ext);
    case SymWaterHeater:
    case SymHouseConnection:
    case SymMainManifold:
    case SymMultiWaterMeter:
    case SymHeatGenerator:
    case SymGasWaterHeater:
    case SymGasMeter:
    case SymMainShutOff:
    case SymMultiGasMeter:
    case SymManifold:
    case SymHeatExchanger:
    case SymFHManifold:
    case SymHeating11:
    case SymStation:
    case SymBufferTank:
    case SymLiquefiedGasContainer: {
      // Drawn by the net type in measuring mode at the origin, then removed.
      symbol->Draw.InsertPoint = AcGePoint3d::kOrigin;
      // ext refers to the symbol's own BlockExtents, so the drawing call can fill it through the
      // symbol. Only if it did not are the extents read from the inserted object.
      if (DrawSymbol(symbol, 1) && IsEmptyExtents(ext)) GetBlockRefExtents(symbol->Draw.ObjectId, ext);
      EraseObject(symbol->Draw.ObjectId);
      // What the drawing data drew (component rows, exploded parts) goes as
      // well, and the connections found at the origin.
      if (const AcDbObjectIdArray* drawn = DrawnEntities(symbol->Draw)) ElementeLoeschen(*drawn);
      if (symbol->Draw.DrawData) symbol->Draw.DrawData.reset();
      symbol->Draw.Conn.reset();
      symbol->Draw.ObjectId = AcDbObjectId();
      // These extents are not stored by block name, so each such symbol is drawn and measured for
      // itself.
      return IsEmptyExtents(ext) ? FALSE : TRUE;
    }
    default: break;
  }
  if (symbol->BlockName.IsEmpty()) return FALSE;
  const tSymbolProps& props = GetSymbolProps(*symbol);
  AcGeScale3d scale;
  // Measured unmirrored for both sides of a riser. DrawSymbols allows for the side by using either
  // the minimum or the maximum x.
  GetSymbolScale(scale, props.UseSymbolFactor, -1);
  const AcDbObjectId block = LoadSymbolBlock(symbol->BlockName, props.Explode);
  if (block.isNull()) return FALSE;
  // Water meter blocks are measured turned by 90 degrees, except the three named here, which are
  // measured as they are drawn.
  const bool turned = symbol->Is(SymWaterMeter) && symbol->BlockName != L"S_4102" &&
                      symbol->BlockName != L"EN806_6_10_8" && symbol->BlockName != L"S_Wasserzaehler_CHE";
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return FALSE;
  VexaroInsert(symbol->Draw.ObjectId, block, vxLayerUtil::getLayerId(L"0", 7), AcGePoint3d::kOrigin,
               turned ? M_PI / 2 : 0.0, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  const BOOL measured = GetBlockRefExtents(symbol->Draw.ObjectId, ext);
  // Erased before the result is examined, so the trial insert does not remain in the drawing when
  // measuring fails.
  EraseObject(symbol->Draw.ObjectId);
  if (!measured) {
    Problem(kdui::Tr(L"Symbolblock ohne Ausdehnung: ") + symbol->BlockName);
    return FALSE;
  }
  AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
  if (symbol->Is(SymWaterMeter)) {
    // Leaves 100 units free on either side of a water meter: a block from -150 to 150 counts as
    // -250 to 250.
    lo.x -= 100 * u;
    hi.x += 100 * u;
  }
  // Narrow consumers are widened to 500 units about their own centre, not about the insertion
  // point. With u = 1, extents from -50 to 150 have their centre at 50 and become -200 to 300.
  if (m_pFiler->IsConsumerSymbol(*symbol) && hi.x - lo.x < 500 * u) {
    const double mid = (lo.x + hi.x) / 2;
    lo.x = mid - 250 * u;
    hi.x = mid + 250 * u;
  }
  ext.set(lo, hi);
  m_blockExtents[symbol->BlockName] = ext;
  return TRUE;
}

void CSgDrawing::MeasureSymbols() {
  // The result is not needed here: a symbol that could not be measured keeps empty extents, which
  // the layout and the placement skip.
  for (tSymbol* symbol : m_allSymbols) MeasureSymbol(symbol);
}

// --- layout

void CSgDrawing::LayoutScheme() {
  // Works in two passes: risers from left to right give PipeX, storeys from bottom to top give
  // Levels. DrawSymbols reads both, so the layout has to run before it.
  const double u = m_drawingUnit;
  MeasureSymbols();
  const int risers = m_pFiler->GetStrangCount();
  // Holds for each riser the width needed left [0] and right [1] of it, which is that of its
  // widest storey.
  std::vector<std::array<double, 2>> widths(size_t(risers), {0.0, 0.0});
  for (int s = 0; s < m_storeyCount; ++s) {
    const tStorey& storey = m_pFiler->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount() && r < risers; ++r)
      for (int side = 0; side < 2; ++side) {
        const tSymbolList& symbols = storey.GetStrang(r).Sides[side].Symbols;
        double running = 0.0;
        for (int k = 0; k < symbols.GetSize(); ++k) {
          const tSymbol& symbol = symbols[k];
          const AcDbExtents& e = symbol.Draw.BlockExtents;
          if (IsEmptyExtents(e)) continue;
          // If the storey below has exactly one run start on the same riser side, further along
          // the list than this end, the count continues from the width reached so far. With 1200
          // reached below and 300 here, the end is added to 1200. This relies on the storeys being
          // visited upwards, so that widths already covers those below.
          if (symbol.Is(SymPipeRunEnd) && s > 0) {
            const tStorey& below = m_pFiler->GetStorey(s - 1);
            if (r < below.GetStrangCount()) {
              const tSymbolList& lower = below.GetStrang(r).Sides[side].Symbols;
              const int start = lower.FindByType(SymPipeRunStart);
              if (lower.CountOfType(SymPipeRunStart) == 1 && start > k) running = widths[size_t(r)][size_t(side)];
            }
          }
          running += (e.maxPoint().x - e.minPoint().x) + m_symbolDist;
        }
        widths[size_t(r)][size_t(side)] = std::max(widths[size_t(r)][size_t(side)], running);
      }
  }
  for (size_t i = 0; i < m_usedStrangs.size(); ++i) {
    auto& w = widths[size_t(m_usedStrangs[i])];
    // Every used riser gets 500 units on both sides, and the outer sides of the row get 300 more.
    // A single riser is both first and last, so it gets 800 on each side.
    w[0] += 500 * u;
    w[1] += 500 * u;
    if (i == 0) w[0] += 300 * u;
    if (i + 1 == m_usedStrangs.size()) w[1] += 300 * u;
  }
  double x0 = 2000 * u, y0 = 1500 * u;
  if (m_extents.hasOrigin) {
    x0 = m_extents.origin.x;
    y0 = m_extents.origin.y;
  }
  const double margin = 6.25 * m_symbolScale.sx;
  double x = x0 + margin;
  const tSchemeSettings& settings = m_pFiler->Settings;
  for (int r : m_usedStrangs) {
    tStrangData& data = m_pFiler->GetStrangData(r);
    // The left pipe stands one left width in from the riser's start. The right pipe follows at the
    // spread, and where that is 0 both sides share the same x.
    data.Draw.PipeX[0] = x + widths[size_t(r)][0];
    double spread = 0.0;
    switch (m_pFiler->GetNetType()) {
      case NetSanitary:
        // Sanitary risers are spread by one pipe spacing when the highest pipe type is 16, by two
        // when it is 32, and not at all otherwise.
        spread = data.MaxPipeType == 16 ? settings.TraceDistTW : data.MaxPipeType == 32 ? 2 * settings.TraceDistTW : 0;
        break;
      case NetHeating: spread = settings.PipeSpacingHeating; break;
      // The gas spread grows with the building: three storeys give 210 units.
      case NetGas: spread = 70.0 * m_storeyCount; break;
      default: break;
    }
    data.Draw.PipeX[1] = data.Draw.PipeX[0] + spread * u;
    // The next riser starts where this one's right width ends, so symbols of neighbouring risers
    // do not share space.
    x = data.Draw.PipeX[1] + widths[size_t(r)][1];
  }
  double y = y0;
  vxGeschossManager* records = vxGeschossManager::instance();
  for (int s = 0; s < m_storeyCount; ++s) {
    tStorey& storey = m_pFiler->GetStorey(s);
    // The storey's own slab thickness is only the fallback; the value from the drawing's storey
    // record replaces it when that record can be opened.
    double slab = storey.Deckendicke;
    vxGeschossRecord* rec = nullptr;
    if (acdbOpenObject(rec, records->getAtNummer(s), AcDb::kForRead) == Acad::eOk) {
      slab = rec->getDeckendicke();
      rec->close();
    }
    // The absolute value keeps the storeys stacking upwards even when a height is negative.
    const double H = std::abs(storey.Height) * u;
    // The levels are the storey's base, the top of the floor build-up and the underside of the
    // slab above. With u = 1, base 1500, height 2800, build-up 100 and slab 200 they are 1500,
    // 1600 and 4100, and the next storey starts at 4300.
    storey.Draw.Levels[0] = y;
    storey.Draw.Levels[1] = y + storey.Bodenaufbau * u;
    storey.Draw.Levels[2] = y + H - slab * u;
    y += H;
  }
  m_drawnExtents.set(AcGePoint3d(x0, y0, 0), AcGePoint3d(x + margin, y, 0));
  m_extents.extents = m_drawnExtents;
  // Only m_extents takes in the strip below the frame. m_drawnExtents stays at the frame itself,
  // from which DrawSymbols places symbols outside the building.
  m_extents.ExtendY(y0 - 100 * u);
}

// --- placement

void CSgDrawing::DrawSymbols() {
  const double u = m_drawingUnit;
  ObjektEinfuegen(new AcDbPoint(AcGePoint3d(2000, 1500, 0)), nullptr);
  AcDbObjectId symbolLayer;
  GetSymbolLayerId(symbolLayer, 0, FALSE, 0, nullptr);
  bool addExtents = false;
  for (int i = 0; i < m_storeyCount; ++i) {
    tStorey& storey = m_pFiler->GetStorey(i);
    for (int j = 0; j < storey.GetStrangCount() && j < m_pFiler->GetStrangCount(); ++j)
      for (int s = 0; s < 2; ++s) {
        tStrangSide& side = storey.GetStrang(j).Sides[s];
        double x = m_pFiler->GetStrangData(j).Draw.PipeX[s];
        // Symbols run away from the riser, to the left on side 0 and to the right on side 1,
        // unless the side carries a direction of its own.
        const int dir = side.Direction ? side.Direction : (s == 0 ? -1 : 1);
        for (int k = 0; k < side.Symbols.GetSize(); ++k) {
          tSymbol* symbol = &side.Symbols[k];
          const tSymbolProps& props = GetSymbolProps(*symbol);
          // A height set on the individual symbol takes precedence over that of its kind.
          const int height = symbol->Props ? symbol->Props->Height : props.Height;
          const AcDbExtents& e = symbol->Draw.BlockExtents;
          // Set before the check for empty extents, so even a symbol that is skipped has a
          // position at the current x.
          symbol->Draw.InsertPoint = AcGePoint3d(x, storey.Draw.Levels[0] + height * u, 0);
          if (IsEmptyExtents(e)) continue;
          const tSymbol* prev = k > 0 ? &side.Symbols[k - 1] : nullptr;
          const bool afterValve = prev && (prev->Is(SymFreeFlowValve) || prev->Is(SymValve));
          double gap = m_symbolDist;
          if (symbol->Is(SymConnType) && afterValve)
            gap = 10 * u;
          else if (symbol->Is(SymConnType) && prev && prev->Is(SymWaterMeter))
            gap = 250 * u;
          // Neighbours that belong together move closer: a connection or a water meter after a
          // valve gets 10 units. A connection after a meter gets 250, a pipe run manifold 0, and
          // the rest the normal distance.
          const double d = symbol->Is(SymWaterMeter) && afterValve ? 10 * u : symbol->Is(SymPipeRunManifold) ? 0 : gap;
          // Puts the block's near edge at distance d from x; further down x moves on to its far
          // edge. On the left with x = 5000, d = 100 and extents from -200 to 200, the insertion
          // point is 4700 and the next symbol counts from 4500. On the right the values are 5300
          // and 5500.
          x += s == 0 ? dir * (d + e.maxPoint().x) : dir * (d - e.minPoint().x);
          // The first symbol stands 200 units further from the riser, but only while the normal
          // distance is below 500 units.
          if (k == 0 && 500 * u > m_symbolDist) x += dir * 200 * u;
          symbol->Draw.InsertPoint.x = x;
          x += s == 0 ? e.minPoint().x : e.maxPoint().x;
          symbol->Draw.LayerId = symbolLayer;
          if (!props.LayerComponent.IsEmpty()) {
            EnsureComponentLayerPart(props.LayerComponent);
            GetSymbolLayerId(symbol->Draw.LayerId, 0, FALSE, i, props.LayerComponent);
          }
          // A symbol that was not drawn can still need a position. The kinds in kBack move 100
          // units back towards the riser, while x stays as it is for the symbols after them.
          if (!DrawSymbol(symbol, 0)) {
            static const int kBack[] = {SymTee,   SymControlValve,   SymFreeFlowValve,        SymHeatMeter,
                                        SymValve, SymGasFlowMonitor, SymGasPressureRegulator, -1};
            if (symbol->Is(kBack)) {
              symbol->Draw.InsertPoint.x -= dir * 100 * u;
            } else if (symbol->Is(SymOutsideBuilding)) {
              // Symbols outside the building go 500 units beyond the frame. As x itself is
              // changed, later symbols on this side continue from there.
              x = s == 0 ? m_drawnExtents.minPoint().x - 500 * u : m_drawnExtents.maxPoint().x + 500 * u;
              symbol->Draw.InsertPoint.x = x;
              // Stays set for the remaining symbols, so from here on those with a drawn object
              // enlarge the drawing's extents.
              addExtents = true;
            } else {
              continue;
            }
          }
          AcDbExtents drawn;
          if (addExtents && GetBlockRefExtents(symbol->Draw.ObjectId, drawn)) m_extents.extents.addExt(drawn);
          WriteSymbolXData(symbol);
        }
      }
  }
}

void CSgDrawing::WriteSymbolXData(const tSymbol* symbol) {
  WriteSymbolXData(symbol, symbol->Draw.ObjectId);
  if (!symbol->Draw.DrawData || !symbol->SubElements) return;
  // The sub-elements' data go onto their own drawn objects.
  tSymbol* owner = const_cast<tSymbol*>(symbol);
  // Must run before the loop, which reads the object ids assigned here; a sub-element whose id is
  // still null is passed over.
  BindSubElementObjects(owner);
  for (const tSymbol& sub : owner->SubElements->Symbols) WriteSymbolXData(&sub, sub.Draw.ObjectId);
}

void CSgDrawing::WriteSymbolXData(const tSymbol* symbol, const AcDbObjectId& target) {
  if (target.isNull() || symbol->xData.IsEmpty()) return;
  // The text holds "code:value" lines; texts, integers and reals are written.
  resbuf *chain = nullptr, *last = nullptr;
  int start = 0;
  const CString& text = symbol->xData;
  while (start < text.GetLength()) {
    int end = text.Find(L'\n', start);
    // The last line needs no line break after it.
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    start = end + 1;
    line.TrimRight(L"\r");
    const int colon = line.Find(L':');
    // Lines without a colon, or with nothing before it, are ignored. Only the first colon
    // separates, so "1000:a:b" gives code 1000 and the value "a:b".
    if (colon <= 0) continue;
    const int code = int(std::wcstol(line.Left(colon).GetString(), nullptr, 10));
    const CString value = line.Mid(colon + 1);
    resbuf* rb = nullptr;
    // Code 1004 is left out because it stands for binary data in extended data and cannot be
    // passed as a string.
    if (code >= 1000 && code <= 1005 && code != 1004) {
      rb = acutNewRb(code);
      // The chain needs its own copy of the string, since acutRelRb frees it along with the
      // buffer.
      rb->resval.rstring = acutNewString(value.GetString());
    } else if (code == 1070) {
      rb = acutNewRb(code);
      rb->resval.rint = short(std::wcstol(value.GetString(), nullptr, 10));
    } else if (code == 1071) {
      rb = acutNewRb(code);
      rb->resval.rlong = int(std::wcstol(value.GetString(), nullptr, 10));
    } else if (code >= 1040 && code <= 1042) {
      double real = 0.0;
      std::wstring why;
      if (!vxNumber::Parse(std::wstring_view(value.GetString(), size_t(value.GetLength())), real, vxNumber::Rule::Any(),
                           &why)) {
        // The data are written whole or not at all: a refused real leaves the symbol without them.
        CString field;
        field.Format(L"xData %d", code);
        CLogger::Log(vxNumber::Refusal(L"Schemasymbol \"" + std::wstring(symbol->BlockName.GetString()) + L"\"",
                                       field.GetString(), value.GetString(), why)
                         .c_str());
        // This return bypasses the release at the end, so the buffers built so far are freed here.
        if (chain) acutRelRb(chain);
        return;
      }
      rb = acutNewRb(code);
      rb->resval.rreal = real;
    }
    // Lines with other codes are dropped and the reading goes on.
    if (!rb) continue;
    if (last)
      last->rbnext = rb;
    else
      chain = rb;
    last = rb;
  }
  // Extended data must begin with the application name, code 1001; a chain that starts otherwise
  // is not written. It is released in either case.
  if (chain && chain->restype == 1001) XData::SetXData(target, chain);
  if (chain) acutRelRb(chain);
}

// Chooses between a separately drawn right-hand file and mirroring. For side 1, "valve_L.dwg"
// becomes "valve_R.dwg" and mirrorSide is -1, so that GetSymbolScale does not flip it a second
// time. "valve.dwg" keeps its name and mirrorSide stays 1.
CString CSgDrawing::CatalogBlockFile(const CString& file, int side, int& mirrorSide) {
  mirrorSide = side;
  CString lower = file;
  lower.MakeLower();
  const int at = lower.Find(L"_l.dwg");
  if (at < 0) return file;
  mirrorSide = -1;
  return side == 1 ? file.Left(at) + L"_R.dwg" : file;
}

namespace {

// A path with its separators as slashes and its "." and ".." parts resolved.
std::filesystem::path Normal(const CString& path) {
  // Works on the text of the path alone, so the file need not exist.
  return std::filesystem::path(AfxNativePath(path)).lexically_normal();
}

// Whether the file lies below the folder.
bool IsBelow(const CString& file, const CString& folder) {
  if (folder.IsEmpty()) return false;
  // The separator added to the folder keeps "Data2/a.dwg" from counting as below "Data". The parts
  // are resolved first, so a path that climbs out through ".." is compared by where it really
  // leads.
  const std::string f = Normal(file).string(), d = Normal(folder + L"\\").string();
  return f.size() > d.size() && f.compare(0, d.size(), d) == 0;
}

}  // namespace

// Inserts the 2D block named in the symbol's catalogue text. The path is first moved to the
// catalogue if needed, then switched to its right-hand file, and only then checked and loaded.
// Draw.LayerId and Draw.InsertPoint must already be set.
BOOL CSgDrawing::InsertCatalogSymbol(tSymbol* symbol, BOOL) {
  const tTextData* data = symbol->GetData<tTextData>();
  if (!data || data->Text.IsEmpty()) return FALSE;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(data->Text, 1));
  if (!tree) return FALSE;
  const CLeaf* leaf = tree->FindLeaf(L"BlockFile2D");
  CString file = leaf ? leaf->GetOnlyValue() : CString();
  if (file.IsEmpty()) return FALSE;
  vxCatalogInfo* catalogue = nullptr;
  // Without a catalogue id, or with one that is not found, the file is neither moved nor accepted
  // below a catalogue root.
  if (const CLeaf* id = tree->FindLeaf(L"CatId"))
    catalogue = vxCatalogManager::getInstance()->findCatalogInfo(id->GetOnlyValue());
  if (!kdui::FileExists(file) && catalogue) {
    // The file moves to its catalogue: the parent of its folder becomes the catalogue's root.
    const std::filesystem::path p = Normal(file);
    // Only the last folder and the file name are kept: "old/Valves/v1.dwg" becomes "Valves/v1.dwg"
    // below the catalogue's root.
    file = catalogue->getStrRootPath() + L"\\" + AfxWindowsPath((p.parent_path().filename() / p.filename()).string());
  }
  int mirrorSide = -1;
  file = CatalogBlockFile(file, symbol->Draw.Pos.Side, mirrorSide);
  // Only drawings below the installation's folders or the catalogue's root are loaded.
  const VxAppDbx& app = kdui::App();
  // Tests the final path, after the move and the change of side, because that is the one loaded
  // below.
  if (!IsBelow(file, app.Get(6)) && !IsBelow(file, app.Get(7)) && !IsBelow(file, app.Get(8)) &&
      !(catalogue && IsBelow(file, catalogue->getStrRootPath()))) {
    Problem(kdui::Tr(L"Katalogblock liegt außerhalb der Datenordner: ") + file);
    return FALSE;
  }
  const AcDbObjectId block = DwgLoad(file);
  if (block.isNull()) {
    Problem(kdui::Tr(L"Symbolblock fehlt oder ist keine DXF-Zeichnung: ") + file);
    return FALSE;
  }
  AcGeScale3d scale;
  GetSymbolScale(scale, GetSymbolProps(*symbol).UseSymbolFactor, mirrorSide);
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return FALSE;
  VexaroInsert(symbol->Draw.ObjectId, block, symbol->Draw.LayerId, symbol->Draw.InsertPoint, 0.0, scale,
               AcGeVector3d::kZAxis, ms);
  ms->close();
  return symbol->Draw.ObjectId.isNull() ? FALSE : TRUE;
}

// Shifts a symbol that is already drawn and enlarges the extents on the side it moved towards. The
// stored insertion point changes even if the entity cannot be opened.
void CSgDrawing::MoveDrawnSymbol(tSymbol* symbol, const AcGeVector3d& offset) {
  symbol->Draw.InsertPoint += offset;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, symbol->Draw.ObjectId, AcDb::kForWrite) == Acad::eOk) {
    e->transformBy(AcGeMatrix3d::translation(offset));
    e->close();
  }
  const double sign = offset.x >= 0 ? 1.0 : -1.0;
  const AcDbExtents& be = symbol->Draw.BlockExtents;
  // Uses the insertion point already shifted above, so this is the outer edge at the new position.
  // An offset without an x part counts as a move to the right.
  AcGePoint3d edge = symbol->Draw.InsertPoint + (sign > 0 ? be.maxPoint() : be.minPoint()).asVector();
  // Keeps 812.5 units free beyond the symbol: with u = 1, a right edge at 9000 extends the drawing
  // to 9812.5.
  edge.x += (312.5 + 500) * m_drawingUnit * sign;
  m_extents.extents.addPoint(edge);
  m_drawnExtents.addPoint(edge);
}
