// The gas riser scheme: the checks of main shut-off device, meters,
// building entry and liquid-gas container; the symbols of the gas form; the
// label data of the gas module ("VX_GAS_BT", "VX_GAS_TS").
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawingGas.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

namespace {

// The symbol's own Draw.Pos picks storey, riser and side, so the position must be set first. The
// result refers into the scheme and is no copy.
const tStrangSide& SymbolSide(CSgFiler& filer, const tSymbol& s) {
  return filer.GetStorey(s.Draw.Pos.StoreyInd).GetStrang(s.Draw.Pos.StrangInd).Sides[s.Draw.Pos.Side];
}
// A null result has two meanings, and opened tells them apart: false when the entity could not be
// opened, true when it merely carries no data of the application. The list returned by xData
// belongs to the caller.
resbuf* ReadGasRecord(const AcDbObjectId& entity, const wchar_t* app, bool& opened) {
  AcDbEntity* e = nullptr;
  opened = acdbOpenObject(e, entity, AcDb::kForRead) == Acad::eOk;
  if (!opened) return nullptr;
  resbuf* rb = e->xData(app);
  e->close();
  return rb;
}

}  // namespace

// Takes over rb on every path: acutRelRb runs whether or not the record was written, so callers
// pass a freshly built list and must not use it afterwards. The read open just tests that the
// entity exists and can be opened, and it is closed again before SetXData gets the id.
BOOL SetEntityRecord(const AcDbObjectId& entity, resbuf* rb) {
  AcDbEntity* e = nullptr;
  BOOL ok = FALSE;
  if (acdbOpenObject(e, entity, AcDb::kForRead) == Acad::eOk) {
    e->close();
    ok = XData::SetXData(entity, rb) ? TRUE : FALSE;
  }
  acutRelRb(rb);
  return ok;
}

namespace {

// The lines whose reach holds a point, by the cells of a square grid over their reaches; a line
// whose reach covers too many cells, or lies too far out for cells, is offered to every query.
class CReachGrid {
 public:
  // The cell size must be above zero because Cell divides by it; EraseCoveredLines passes at least
  // 1e-6.
  explicit CReachGrid(double cell) : m_cell(cell) {}
  // Enters the id in each cell its box touches, both edge cells included. With cells of 10, a box
  // from 5 to 25 in x and 0 to 9 in y goes into the cells 0, 1 and 2 of row 0.
  void Add(int id, double x0, double y0, double x1, double y1) {
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    if (!Cell(x0, a) || !Cell(x1, c) || !Cell(y0, b) || !Cell(y1, d) || (c - a + 1) * (d - b + 1) > kMaxCells) {
      m_wide.push_back(id);
      return;
    }
    for (std::int64_t x = a; x <= c; ++x)
      for (std::int64_t y = b; y <= d; ++y) m_cells[Key(x, y)].push_back(id);
  }
  // The candidates at p, ascending; false when p lies too far out for cells.
  bool Query(const AcGePoint3d& p, std::vector<int>& out) const {
    // The caller's vector is reused from query to query, so old candidates go first; after a false
    // return it is empty.
    out.clear();
    std::int64_t x = 0, y = 0;
    if (!Cell(p.x, x) || !Cell(p.y, y)) return false;
    if (const auto it = m_cells.find(Key(x, y)); it != m_cells.end()) out = it->second;
    out.insert(out.end(), m_wide.begin(), m_wide.end());
    // The ids from the cell and the wide ones are two separate runs, so joining them needs a sort
    // to get back to the order in which the lines were read.
    std::sort(out.begin(), out.end());
    return true;
  }

 private:
  static constexpr std::int64_t kMaxCells = 4096;
  // Rounds down rather than toward zero, so that -0.5 with cells of 1 lands in cell -1 and not in
  // cell 0 beside its positive neighbour. NaN and infinity are refused, and the limit of 1e15
  // keeps the conversion within the integer's range.
  bool Cell(double v, std::int64_t& out) const {
    const double f = std::floor(v / m_cell);
    if (!std::isfinite(f) || std::fabs(f) > 1e15) return false;
    out = static_cast<std::int64_t>(f);
    return true;
  }
  // Packs two cell numbers into one key. Two different cells may get the same key; that merely
  // offers extra candidates, which the caller tests exactly, and loses none.
  static std::int64_t Key(std::int64_t x, std::int64_t y) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                                     static_cast<std::uint64_t>(y));
  }
  double m_cell;
  std::unordered_map<std::int64_t, std::vector<int>> m_cells;
  std::vector<int> m_wide;
};

}  // namespace

// Collects the valid lines of model space on the given layers, then erases each one whose two ends
// both lie on another remaining line of the same layer. The grid just narrows down the pairs to
// test; onLine decides. Returns the number of lines erased.
int EraseCoveredLines(const AcDbObjectIdArray& layers) {
  std::vector<tLineSeg> lines;
  std::vector<AcDbObjectId> lineLayers;
  for (const AcDbObjectId& id : ModelSpaceIds(acdbHostApplicationServices()->workingDatabase())) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
    const AcDbObjectId layer = e->layerId();
    e->close();
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) continue;
    tLineSeg line;
    if (!line.Read(id) || !line.IsValid()) continue;
    lines.push_back(line);
    lineLayers.push_back(layer);
  }
  // The tolerance grows with the length: about 0.001 for a line of 1000. The added 1 keeps it from
  // shrinking to nothing on very short lines.
  const auto slack = [](double length) { return 1e-6 * (1.0 + length); };
  // Measures the detour from one end to the other through p, which is zero on the line and grows
  // away from it. For a length of 1000 the slack of 0.001001 admits about 0.0005 beyond an end,
  // but about 0.7 sideways at the middle, since a sideways offset d there adds only about
  // 2d²/1000.
  auto onLine = [&](const tLineSeg& line, const AcGePoint3d& p) {
    return line.start.distanceTo(p) + p.distanceTo(line.end) - line.Length() <= slack(line.Length());
  };
  // A line's reach, the points onLine takes: a spheroid about it with the semi-axes a along it and
  // b across; its box in the plan, widened for rounding.
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> reach(lines.size());
  std::vector<double> sizes(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const tLineSeg& l = lines[i];
    const double length = l.Length();
    // The ends of the line are the foci: a is half the largest distance sum onLine accepts, and b
    // follows from a² less the squared half length. Rounding could push that difference just below
    // zero, hence the max before the root.
    const double a = (length + slack(length)) / 2, b = std::sqrt(std::max(0.0, a * a - length * length / 4));
    const AcGeVector3d u = (l.end - l.start) / length;
    const AcGePoint3d c = l.start + (l.end - l.start) / 2;
    // Rounding errors grow with the size of the coordinates, so the margin does too. A box that
    // came out too small would hide a covering line from the query, while one slightly too large
    // just costs an extra test.
    const double margin = 1e-9 * (1.0 + a + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z));
    // Half the extent in x of the tilted spheroid. A line along x gives a, a line across it gives
    // b, and slanting lines lie between the two.
    const double hx = std::sqrt(a * a * u.x * u.x + b * b * (1 - u.x * u.x)) + margin;
    const double hy = std::sqrt(a * a * u.y * u.y + b * b * (1 - u.y * u.y)) + margin;
    reach[i] = {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
    sizes[i] = 2 * std::max(hx, hy);
  }
  // Cells as large as a middling line's reach.
  double cell = 1.0;
  if (!sizes.empty()) {
    // Brings the median to the middle without a full sort. This reorders sizes, which afterwards
    // no longer matches lines by index; reach keeps its order and is still used by index below.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    cell = std::max(sizes[sizes.size() / 2], 1e-6);
  }
  CReachGrid grid(cell);
  // The grid's ids are the indices into lines, which the candidate loop relies on.
  for (size_t i = 0; i < lines.size(); ++i) grid.Add(int(i), reach[i].x0, reach[i].y0, reach[i].x1, reach[i].y1);
  std::vector<bool> erased(lines.size(), false);
  std::vector<int> candidates;
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line that holds both ends of line i holds its start: the lines whose reach holds the start,
    // in their order.
    if (!grid.Query(lines[i].start, candidates)) {
      // With the start too far out for cells, every line becomes a candidate, so the outcome is
      // the same as with the grid, just slower.
      candidates.resize(lines.size());
      for (size_t k = 0; k < lines.size(); ++k) candidates[k] = int(k);
    }
    for (const int c : candidates) {
      const size_t k = size_t(c);
      // An erased line may not serve as cover. Two lines whose lengths differ by less than the
      // slack, such as 1000 and 1000.0004, can each cover the other; the first one visited goes
      // and the second then stays for want of a cover.
      if (i == k || erased[k] || lineLayers[i] != lineLayers[k]) continue;
      // Of two equal lines the later one goes.
      const bool equal = lines[i].Length() == lines[k].Length();
      if (equal && i < k) continue;
      if (!onLine(lines[k], lines[i].start) || !onLine(lines[k], lines[i].end)) continue;
      AcDbEntity* e = nullptr;
      // A line that cannot be opened for writing stays, and trying further covers would not change
      // that. It is not marked as erased, so it can still cover others.
      if (acdbOpenObject(e, lines[i].id, AcDb::kForWrite) != Acad::eOk || !e) break;
      e->erase();
      e->close();
      erased[i] = true;
      ++count;
      break;
    }
  }
  return count;
}

// Visits the used risers one after the other, each through its storeys by ascending index. Before
// each visit it sets the side's riser part and m_buildPos, the state in which BuildChains builds
// its chains; after the walk m_buildPos remains at the last part visited.
void ForEachRiserSide(CSgDrawing& drawing, const std::function<void(tStrangSide&, int)>& visit) {
  CSgFiler& scheme = *drawing.Filer();
  // Runs over a copy of the riser list, so a visit that changes m_usedStrangs does not disturb the
  // loop.
  for (int j : std::vector<int>(drawing.m_usedStrangs))
    for (int s = 0; s < drawing.m_storeyCount; ++s) {
      tStorey& storey = scheme.GetStorey(s);
      // Storeys may hold different numbers of risers, so a used riser can be absent from this one.
      if (j >= storey.GetStrangCount()) continue;
      tStrang& part = storey.GetStrang(j);
      for (tStrangSide& side : part.Sides) {
        // A side's chain ends at its riser part.
        side.Draw.Strang = &part;
        drawing.m_buildPos = tStrangPos(s, j);
        visit(side, j);
      }
    }
}

// Empties what CheckSymbols collects. Without this, a second check would find the main shut-off
// device of the previous run still listed and refuse the first one it meets.
void CSgDrawingGas::Reset() {
  ClearRunData();
  m_mainShutOffs.clear();
  m_multiGasMeters.clear();
  m_pOutsideBuilding = nullptr;
}

// Besides checking, this gathers the main shut-off devices, the multiple meters and the building
// entry that drawing and BuildChains use later. It stops at the first problem, leaving those lists
// partly filled.
BOOL CSgDrawingGas::CheckSymbols(CString& message, tSymbolPos& errorPos) {
  if (!CheckLastConnMode(message, errorPos)) return FALSE;
  const wchar_t* order = L"Diese Symbolreihenfolge kann nicht gezeichnet werden.";
  // Returns FALSE so that a case can report and leave in one statement. Without a symbol errorPos
  // stays as it was, as for a device missing from the whole scheme.
  auto fail = [&](const tSymbol* s, const wchar_t* text) {
    message = kdui::Tr(text);
    if (s) errorPos = s->Draw.Pos;
    return FALSE;
  };
  // A meter whose block file is missing stops the run with the file named.
  auto meterBlockFound = [&](const tSymbol* s) {
    const CString file = MissingMeterBlock(*s);
    if (file.IsEmpty()) return TRUE;
    message = kdui::Tr(L"Der Block der Gaszählergruppe fehlt: ") + file;
    errorPos = s->Draw.Pos;
    return FALSE;
  };
  for (const tSymbol* s : GetAllSymbols(FALSE)) {
    switch (s->Type) {
      case SymMainShutOff:
        if (!m_mainShutOffs.empty()) return fail(s, L"Es wird nur eine Hauptabsperreinrichtung unterstützt.");
        m_mainShutOffs.push_back(s);
        break;
      case SymMultiGasMeter:
        if (!CheckDuplicateOnStrang(m_multiGasMeters, s, message, errorPos)) return FALSE;
        if (!meterBlockFound(s)) return FALSE;
        m_multiGasMeters.push_back(s);
        break;
      case SymOutsideBuilding: {
        // The first building entry found is the one checked and kept; further ones are passed
        // over.
        if (m_pOutsideBuilding) break;
        const tStrangSide& side = SymbolSide(*m_pFiler, *s);
        const int i56 = side.Symbols.FindByType(SymOutsideBuilding), i51 = side.Symbols.FindByType(SymGasMeter);
        const int i58 = side.Symbols.FindByType(SymLiquefiedGasContainer),
                  i52 = side.Symbols.FindByType(SymMainShutOff);
        // A side with a liquid-gas container needs no meter beside the entry; its order is checked
        // at the container itself.
        if (i58 < 0) {
          if (i52 < 0 || i51 < 0) return fail(s, L"HAE oder Gaszähler wurde nicht angegeben.");
          // Entry, meter and main shut-off device must follow one another directly in this order.
          // Indices 0, 1, 2 pass; 0, 1, 3 fail because 3 is more than 1 + 1, and 0, 2, 1 fail
          // because the device comes before the meter.
          if (i52 < i51 || i51 < i56 || i52 > i51 + 1 || i51 > i56 + 1) return fail(s, order);
          if (side.Symbols.FindByType(SymMultiGasMeter) >= 0)
            return fail(s, L"Ein Multi-Gaszähler wird in dieser Kombination nicht unterstüzt.");
        }
        m_pOutsideBuilding = s;
        break;
      }
      case SymLiquefiedGasContainer: {
        const tStrangSide& side = SymbolSide(*m_pFiler, *s);
        const int i58 = side.Symbols.FindByType(SymLiquefiedGasContainer),
                  i52 = side.Symbols.FindByType(SymMainShutOff);
        if (i52 < 0) return fail(s, L"Es fehlt eine Hauptabsperreinrichtung (HAE).");
        // The container must be the side's last symbol, stand after the main shut-off device and
        // occur once.
        if (i58 < side.GetSymbolCount() - 1 || i58 < i52 || side.Symbols.CountOfType(SymLiquefiedGasContainer) > 1)
          return fail(s, order);
        break;
      }
      case SymGasMeter:
        // A meter group whose block file is missing stops the run before drawing.
        if (!meterBlockFound(s)) return FALSE;
        break;
      default: break;
    }
  }
  // Can be decided only after the loop, once every symbol has been seen.
  if (m_mainShutOffs.empty()) return fail(nullptr, L"Es fehlt eine Hauptabsperreinrichtung (HAE).");
  return TRUE;
}

// Returns the path of the first block file that cannot be found, or an empty string when nothing
// is missing or the symbol has no meter data, which then counts as no error.
CString CSgDrawingGas::MissingMeterBlock(const tSymbol& s) const {
  const tGasMeterData* data = s.GetData<tGasMeterData>();
  if (!data) return CString();
  const int* g = data->Values;
  // The multiple meter inserts the group drawing; the meter of a side its parts.
  if (s.Is(SymMultiGasMeter)) {
    const CString file = GasMeterFolder() + GasMeterBlockFile(g, TRUE);
    return BlockFileExists(file) ? CString() : file;
  }
  // The parts follow from the meter's values, an empty name standing for a part not used. Values
  // 1, 2, 0, 1, 1, 0 give G_AEH_GS, G_DRG, G_GZZ and, for the second shut-off, G_AEH without the
  // addition of the first.
  const CString parts[] = {ShutOffBlockName(g[2], g[1]), g[4] ? CString(g[5] ? L"G_DRG_GS" : L"G_DRG") : CString(),
                           g[0] == 1 ? L"G_GZZ" : L"G_GZE", g[3] ? ShutOffBlockName(g[2], 0) : CString()};
  for (const CString& name : parts) {
    // A block already defined in the drawing needs no file.
    if (name.IsEmpty() || !getBlockDefId(name).isNull()) continue;
    const CString file = m_symbolFolder + name + L".dwg";
    // A name that is not a bare file name is reported as missing without a look at the disk.
    if (!kdui::IsBareFileName(name) || !BlockFileExists(file)) return file;
  }
  return CString();
}

CString CSgDrawingGas::GasMeterFolder() { return kdui::ImageFolder() + L"GasMeter\\"; }

BOOL CSgDrawingGas::BlockFileExists(const CString& file) {
  // The host reads the drawing under the name it maps the file to.
  const std::wstring mapped = acdbDrawingFileName(std::wstring(file.GetString()));
  return kdui::FileExists(mapped.c_str()) ? TRUE : FALSE;
}

// Builds the file name from the meter's values, and the order of the suffixes must match the
// files. Values 1, 2, 0, 1, 1, 0 give ZWEIROHR_ECK_GS_DRG_2V.dwg, and with vertical
// ZWEIROHR_ECK_GS_DRG_2V_VERT.dwg. The vertical form takes _ECK whatever the form value g[2] says.
CString CSgDrawingGas::GasMeterBlockFile(const int g[6], BOOL vertical) {
  CString name = g[0] == 1 ? L"ZWEIROHR" : L"EINROHR";
  if (g[2] == 0 || vertical)
    name += L"_ECK";
  else if (g[2] == 1)
    name += L"_DG";
  if (g[1] == 1) name += L"_TAE";
  if (g[1] == 2) name += L"_GS";
  if (g[4] && g[5])
    name += L"_DRG_GS";
  else if (g[4])
    name += L"_DRG";
  if (g[3]) name += L"_2V";
  if (vertical) name += L"_VERT";
  return name + L".dwg";
}

AcDbObjectId CSgDrawingGas::LoadGasMeterBlock(const int data[6], BOOL vertical) {
  CString name = GasMeterBlockFile(data, vertical);
  // Cuts off the four characters of ".dwg", as the block is loaded by its name and folder.
  name = name.Left(name.GetLength() - 4);
  return LoadBlockFrom(GasMeterFolder(), name, 0);
}

// Kind 0 with extra 1 gives G_AEH_TAE, kind 1 with extra 0 gives G_AH. Any other kind adds nothing
// after "G_".
CString CSgDrawingGas::ShutOffBlockName(int kind, int extra) {
  CString name = L"G_";
  if (kind == 0) name += L"AEH";
  if (kind == 1) name += L"AH";
  if (extra == 1) name += L"_TAE";
  if (extra == 2) name += L"_GS";
  return name;
}

// Dispatches by symbol type; FALSE means nothing was drawn. A measuring pass must leave no lasting
// records, so armature objects and heater points are set only when measure is 0. The building
// entry draws nothing itself but influences the meter and the main shut-off device.
BOOL CSgDrawingGas::DrawSymbol(tSymbol* symbol, int measure) {
  switch (symbol->Type) {
    case SymOutsideBuilding:
    case SymGasLA: return FALSE;
    case SymGasMeter: {
      // Assembled from its parts; a meter block of its own without data.
      if (!symbol->GetData<tGasMeterData>()) {
        const BOOL drawn = DrawPlainSymbol(symbol, measure);
        if (drawn && !measure) SetArmatureObject(symbol);
        return drawn;
      }
      CSgGasMeter* meter = GetGasMeter(symbol->Draw);
      if (!meter) return FALSE;
      meter->SetDrawing(this, symbol);
      meter->Draw(symbol, m_pOutsideBuilding);
      return TRUE;
    }
    case SymMultiGasMeter: {
      // Drawn with its chains; measured alone.
      CSgMultiGasMeter* meter = GetMultiGasMeter(symbol->Draw);
      if (!meter) return FALSE;
      meter->Build(this, symbol, measure);
      // Outside measuring the drawing waits until the end of BuildChains, when the meter knows its
      // sockets.
      if (measure) meter->Draw(symbol, 0);
      return TRUE;
    }
    case SymMainShutOff: {
      const BOOL drawn = DrawMainShutOff(symbol);
      if (drawn && !measure) SetArmatureObject(symbol);
      return drawn;
    }
    case SymLiquefiedGasContainer: {
      const BOOL drawn = InsertSymbolBlock(symbol, 0.0, nullptr, TRUE);
      if (drawn && !measure) SetArmatureObject(symbol);
      return drawn;
    }
    case SymGasWaterHeater: {
      const BOOL drawn = DrawPlainSymbol(symbol, measure);
      if (drawn && !measure) SetHeaterPoint(symbol);
      return drawn;
    }
    default: {
      const BOOL drawn = DrawPlainSymbol(symbol, measure);
      if (drawn && !measure && symbol->HasFlag(FlagMeter)) SetArmatureObject(symbol);
      return drawn;
    }
  }
}

// Takes the first gas connection point found on the inserted block and keeps it for
// BuildInlineChain, which leads the pipe to the heater only when this point is set.
void CSgDrawingGas::SetHeaterPoint(tSymbol* symbol) {
  std::vector<ConnTypes::tAttrData> points;
  if (!m_pMediaKeys || symbol->Draw.ObjectId.isNull()) return;
  m_pMediaKeys->GetConnAttrs(symbol->Draw.ObjectId, 8192, 1, points);
  if (points.empty()) return;
  if (SgDraw::tHeaterConn* h = GetHeaterConn(symbol->Draw, TRUE))
    h->connPoints[SgDraw::HeaterConnSlot(8192)] = points.front().position;
}

// Records the symbol's drawn entity as the main object of its armature for the gas medium. It must
// therefore run after drawing, once ObjectId is final; for an exploded main shut-off device that
// is the nested block and not the erased reference.
void CSgDrawingGas::SetArmatureObject(tSymbol* symbol) {
  if (symbol->Draw.ObjectId.isNull()) return;
  if (SgDraw::tArmature* a = GetArmature(symbol->Draw, TRUE))
    if (SgDraw::tArmature::tMedium* m = a->GetMedium(8192, TRUE)) m->mainObjectId = symbol->Draw.ObjectId;
}

// Settles the height before inserting the block: first the entry's level, then the level of a
// meter on the side, which wins when both apply.
BOOL CSgDrawingGas::DrawMainShutOff(tSymbol* symbol) {
  const tSymbolPos& p = symbol->Draw.Pos;
  AcDbObjectId layer;
  GetSymbolLayerId(layer, 8192, GetSymbolProps(*symbol).UseMedium, p.StoreyInd, nullptr);
  symbol->Draw.LayerId = layer;
  const tStrangSide& side = SymbolSide(*m_pFiler, *symbol);
  // Beside the building entry (no liquid gas on the side): 1000 u above the
  // floor, or 1200 u above the ceiling underside in a storey of negative height.
  if (m_pOutsideBuilding && side.Symbols.FindByType(SymLiquefiedGasContainer) < 0) {
    // The entry's level counts only when the entry stands on the same storey, riser and side as
    // the device.
    const tSymbolPos& e = m_pOutsideBuilding->Draw.Pos;
    if (e.StoreyInd == p.StoreyInd && e.StrangInd == p.StrangInd && e.Side == p.Side)
      symbol->Draw.InsertPoint.y = EntryLevel(p.StoreyInd);
  }
  // Level with a meter of the side.
  const int meter = side.Symbols.FindByType(SymGasMeter);
  if (meter >= 0) symbol->Draw.InsertPoint.y = side.Symbols[meter].Draw.InsertPoint.y;
  if (!InsertSymbolBlock(symbol, 0.0, nullptr, TRUE)) return FALSE;
  if (!GetSymbolProps(*symbol).Explode) return TRUE;
  // Drawn in its parts (a device with its flow monitor): the extents are the
  // whole block's, the block's points become the device's connections and
  // the nested "G_HAE" its drawn object.
  const AcDbObjectId ref = symbol->Draw.ObjectId;
  AcDbExtents ext;
  if (GetBlockRefExtents(ref, ext)) {
    // The extents are kept relative to the insertion point. They have to be taken here, while the
    // block reference still exists.
    const AcGeVector3d at = symbol->Draw.InsertPoint.asVector();
    symbol->Draw.BlockExtents = AcDbExtents();
    symbol->Draw.BlockExtents.addPoint(ext.minPoint() - at);
    symbol->Draw.BlockExtents.addPoint(ext.maxPoint() - at);
  }
  SgDraw::tArmature* a = GetArmature(symbol->Draw, TRUE);
  AcDbObjectId main;
  // When the block cannot be taken apart, the whole reference stays in place as the drawn device.
  if (!a || !ExplodeGasShutOffBlock(ref, a, &main)) return TRUE;
  MoveEntitiesOffLayerZero(a->entityIds, layer);
  ElementLoeschen(ref);
  // The reference was just erased, so the symbol must now point to the nested device. Without one
  // the symbol is left without an entity and counts as not drawn.
  symbol->Draw.ObjectId = main;
  return main.isNull() ? FALSE : TRUE;
}

// Filled by position, so the order must match the members of tModuleMaterialKeys.
const tModuleMaterialKeys CSgDrawingGas::kMaterialKeys = {
    L"GAS_HERSTELLER_KATALOG", L"GAS_HERSTELLER",        L"GAS_HERSTELLER_ADDITIONALROHRSYSTEME",
    L"GAS_DEAKTIVIERTE_ROHRE", L"GAS_ROHR_DEFAULTSTARR", L"GAS_ROHR_DEFAULTFLEXIBEL"};

// Hands the scheme's pipe choice to the network module through its variables. With neither
// catalogue nor material list nothing is written, so the module's present values stand. Catalogue
// and manufacturer are written only with a catalogue id, whereas the two lists are written even
// when one is empty.
void WriteSchemePipeSystems(const tSchemeSettings& s, const tModuleMaterialKeys& keys) {
  if (s.CatId.IsEmpty() && s.MaterialList.IsEmpty()) return;
  VEXAROVARS vars;
  auto put = [&](const wchar_t* name, const CString& value) {
    if (name) vars.make_set(name, value, 0);
  };
  if (!s.CatId.IsEmpty()) {
    put(keys.catalogue, s.CatId);
    put(keys.manufacturer, s.CatManufacturer);
  }
  put(keys.systems, s.MaterialList);
  put(keys.deactivated, s.DeactivatedList);
  CStringArray systems;
  // Splits the list at the bars and keeps empty entries, because the material indices count them:
  // "A||B" gives "A", "" and "B". The test with <= also yields the empty entry after a closing
  // bar, so "A|" gives two.
  for (int start = 0; !s.MaterialList.IsEmpty() && start <= s.MaterialList.GetLength();) {
    int bar = s.MaterialList.Find(L'|', start);
    if (bar < 0) bar = s.MaterialList.GetLength();
    systems.Add(s.MaterialList.Mid(start, bar - start));
    start = bar + 1;
  }
  // An index outside the list, such as -1, yields an empty string, and the rigid or flexible
  // default then stays untouched.
  auto entry = [&](int index) { return index >= 0 && index < systems.GetSize() ? systems[index] : CString(); };
  if (!entry(s.MatIndStarr).IsEmpty()) put(keys.rigid, entry(s.MatIndStarr));
  if (!entry(s.MatIndFlex).IsEmpty()) put(keys.flexible, entry(s.MatIndFlex));
}

// Erases the connection stubs whose outer end meets no other line. It has to run after the pipes
// are drawn, since before that every stub would seem unused.
void CSgDrawingGas::DropDeadStubs() {
  std::vector<tLineSeg> lines;
  for (const AcDbObjectId& id : ModelSpaceIds(acdbHostApplicationServices()->workingDatabase())) {
    tLineSeg line;
    if (line.Read(id)) lines.push_back(line);
  }
  const double tol = m_drawingUnit * 0.1;
  auto meets = [&](const tLineSeg& line, const AcGePoint3d& p) {
    if (line.start.distanceTo(p) <= tol || line.end.distanceTo(p) <= tol) return true;
    // Passing through the point.
    const double along = line.start.distanceTo(p) + p.distanceTo(line.end) - line.Length();
    // The detour grows only with the square of a sideways offset, so it needs a much tighter limit
    // than the ends: with a drawing unit of 1, the ends may be 0.1 away but the detour at most
    // 0.0001.
    return along <= tol * 1e-3;
  };
  for (tSymbol* symbol : m_allSymbols)
    for (const std::unique_ptr<tAttrConn>& record : symbol->Draw.GetConnList().Records) {
      tLineSeg stub;
      if (!record || record->StubLine.isNull() || !stub.Read(record->StubLine)) continue;
      // The outer end is the one away from the connection's own position.
      const AcGePoint3d far = stub.start.distanceTo(record->Pos) <= tol ? stub.end : stub.start;
      bool used = false;
      for (const tLineSeg& line : lines)
        if (line.id != stub.id && meets(line, far)) used = true;
      if (used) continue;
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, stub.id, AcDb::kForWrite) != Acad::eOk || !e) continue;
      e->erase();
      e->close();
      // The line is gone, so the record must not keep its id or the sub-records beside it.
      record->StubLine = AcDbObjectId();
      record->Sub[0].reset();
      record->Sub[1].reset();
    }
}

// Builds the gas chains in a fixed order: multiple meters to main shut-off devices, each side's
// devices, the distribution, the risers, and then the multiple meters' feeds to risers. The feeds
// are derived from the chains already present and the meters are drawn last, so later steps must
// not be moved ahead.
void CSgDrawingGas::BuildChains() {
  const int t = 8192;
  // The main shut-off device fed by a multiple meter, and a liquid-gas
  // container's side from the device.
  for (const tSymbol* h : std::vector<const tSymbol*>(m_mainShutOffs)) {
    const tSymbol* multi = FindMultiGasMeter(h->Draw.Pos.StrangInd);
    if (!multi) continue;
    tSymbolChain* chain = new tSymbolChain(t);
    chain->AddSymbol(multi, TRUE);
    chain->AddSymbol(h, TRUE);
    AddCheckedChain(chain, 507, L"Mehrfacher Gaszähler", TRUE);
    tStrang& part = m_pFiler->GetStorey(h->Draw.Pos.StoreyInd).GetStrang(h->Draw.Pos.StrangInd);
    tStrangSide& side = part.Sides[h->Draw.Pos.Side];
    if (side.Symbols.FindByType(SymLiquefiedGasContainer) >= 0) {
      side.Draw.Strang = &part;
      m_buildPos = tStrangPos(h->Draw.Pos.StoreyInd, h->Draw.Pos.StrangInd);
      tSymbolChain* tank = BuildSideChain(side, t, FALSE, FALSE, FALSE, TRUE, nullptr, nullptr);
      AddCheckedChain(tank, 508, L"Flüssiggasbehälter", TRUE);
    }
    // Marks the gas connection of both symbols as taken after their feed chain has been added.
    const_cast<tSymbol*>(h)->Draw.GetConnList().Claim(t);
    const_cast<tSymbol*>(multi)->Draw.GetConnList().Claim(t);
  }
  ForEachRiserSide(*this, [&](tStrangSide& side, int) {
    if (side.Symbols.FindByType(SymMainShutOff) >= 0) {
      tSymbolChain* chain = BuildSideChain(side, t, TRUE, FALSE, FALSE, TRUE, nullptr, nullptr);
      AddCheckedChain(chain, 500, nullptr, TRUE);
    }
    if (const int meter = side.Symbols.FindByType(SymGasMeter); meter >= 0) {
      tSymbolChain* chain = BuildDeviceChains(side, t, &side.Symbols[meter], 501);
      AddCheckedChain(chain, 502, nullptr, TRUE);
    }
    for (int type : {SymGasFlowMonitor, SymGasPressureRegulator, SymValve})
      if (side.Symbols.FindByType(type) >= 0) {
        // One chain covers the side's inline devices together, so the loop ends at the first type
        // found. A side with a flow monitor and a valve gets one chain, not two.
        tSymbolChain* chain = BuildInlineChain(side);
        AddCheckedChain(chain, 504, nullptr, TRUE);
        break;
      }
  });
  for (const tSymbol* h : std::vector<const tSymbol*>(m_mainShutOffs)) {
    tSymbolChain* chain = BuildStoreyChain(h, t, nullptr);
    if (chain) AddDistributionChain(chain, 505, nullptr);
  }
  ForEachRiserSide(*this, [&](tStrangSide& side, int riser) {
    // The riser chains use the riser's own first pipe type, while the device chains above use the
    // gas type directly.
    const int pipeType = m_pFiler->GetStrangData(riser).Draw.PipeType[0];
    tSymbolChain* chain = BuildSideChain(side, pipeType, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    AddCheckedChain(chain, 506, nullptr, TRUE);
  });
  ConnectSecondaryRisers();
  if (!m_multiGasMeters.empty()) {
    // Each riser part a chain starts at is fed by one meter of the row.
    std::set<std::pair<int, int>> fed;
    // Fixed before the loop, so the feeds added inside it are not examined as chains in need of a
    // feed themselves.
    const size_t count = m_chains.size();
    for (size_t i = 0; i < count; ++i) {
      const tSymbolChain& chain = *m_chains[i];
      const tSymbolEntity* riser = nullptr;
      for (const tSymbolEntity& e : chain.Entities)
        if (e.IsActive() && e.Kind == tSymbolEntity::KindRiser) {
          riser = &e;
          break;
        }
      // A chain containing the main shut-off device is skipped; the device got its feed from the
      // multiple meter at the start.
      if (!riser || chain.GetSymbolOfType(SymMainShutOff, 1)) continue;
      const tStrangPos pos = riser->GetPos();
      const tSymbol* multi = FindMultiGasMeter(pos.StrangInd);
      // The insertion fails for a riser part already seen. Three chains starting at storey 2 of
      // riser 0 thus yield a single feed and a single socket.
      if (!multi || !fed.insert({pos.StoreyInd, pos.StrangInd}).second) continue;
      tSymbolChain* feed = new tSymbolChain(chain.PipeType);
      feed->AddSymbol(multi, TRUE);
      feed->AddRiser(riser->Riser, TRUE);
      AddCheckedChain(feed, 509, nullptr, TRUE);
      if (CSgMultiGasMeter* meter = GetMultiGasMeter(const_cast<tSymbol*>(multi)->Draw))
        meter->AddSocketAt(pos.StoreyInd, pos.StrangInd);
    }
    for (const tSymbol* multi : std::vector<const tSymbol*>(m_multiGasMeters))
      if (CSgMultiGasMeter* meter = GetMultiGasMeter(const_cast<tSymbol*>(multi)->Draw)) meter->Draw(multi, 0);
  }
  for (const auto& chain : m_chains) ActivateChainRiser(chain.get());
}

// Follows the side up to its last active device and, where possible, on to the heater behind it.
// The caller owns the returned chain; null means that there was no chain or no active device in
// it.
tSymbolChain* CSgDrawingGas::BuildInlineChain(const tStrangSide& side) {
  const int t = 8192;
  std::unique_ptr<tSymbolChain> devices(BuildSideChain(side, t, TRUE, FALSE, FALSE, TRUE, nullptr, nullptr));
  if (!devices) return nullptr;
  const tSymbol* device = nullptr;
  // Searches from the end, so the last active device becomes the main symbol.
  for (int i = devices->GetCount() - 1; i >= 0 && !device; --i)
    if (devices->Entities[i].IsActive() && devices->Entities[i].Symbol) device = devices->Entities[i].Symbol;
  if (!device) return nullptr;
  devices->MainSymbol = device;
  // The heater the last device leads to ends the run: the pipe goes on from
  // the device's outlet to the heater's point.
  const int at = devices->IndexOfSymbol(device);
  // Looks only at the first valid symbol after the device: the loop ends there whether or not it
  // qualifies as a heater.
  for (int i = at + 1; at >= 0 && i < devices->GetCount(); ++i) {
    tSymbolEntity& e = devices->Entities[i];
    if (!e.Symbol || !e.Symbol->IsValid()) continue;
    tSymbol* heater = const_cast<tSymbol*>(e.Symbol);
    // The heater is taken in only if its gas connection is still free and SetHeaterPoint recorded
    // a point. A point at the origin counts as not set.
    const SgDraw::tHeaterConn* h = GetHeaterConn(heater->Draw, FALSE);
    if (heater->HasFlag(FlagSupply) && h && !heater->Draw.GetConnList().HasKind(t) &&
        !h->connPoints[SgDraw::HeaterConnSlot(t)].isEqualTo(AcGePoint3d())) {
      e.SetActive(true);
      heater->Draw.GetConnList().Claim(t);
    }
    break;
  }
  return devices.release();
}

// The pipe systems must be written before the chains are drawn, and the dead stubs dropped after
// everything else, when the lines they could meet exist.
BOOL CSgDrawingGas::DrawPipes() {
  if (!BeginDrawPipes()) return FALSE;
  WriteSchemePipeSystems(m_pFiler->Settings, kMaterialKeys);
  StartRiserLines();
  BuildChains();
  DrawAllChains();
  // A riser fed by a multiple meter has its rise from the meter's line.
  std::map<int, std::vector<tLineSeg>> fed;
  for (int j : m_usedStrangs)
    if (FindMultiGasMeter(j)) {
      // Takes these lines out so that DrawRiserLines does not draw them a second time. Their
      // points are added to the extents here, because that call no longer sees them.
      std::vector<tLineSeg>& lines = m_pFiler->GetStrangData(j).Draw.RiserLines[DrawRecordSlot(8192)];
      for (const tLineSeg& line : lines) {
        m_extents.extents.addPoint(line.start);
        m_extents.extents.addPoint(line.end);
      }
      fed[j].swap(lines);
    }
  DrawRiserLines();
  // Puts the lines back, so the riser data is complete again after drawing.
  for (auto& [j, lines] : fed) m_pFiler->GetStrangData(j).Draw.RiserLines[DrawRecordSlot(8192)].swap(lines);
  DrawRiserValves(GetChainsOfPipeType(8192));
  DrawStrangHeaders();
  DropDeadStubs();
  return TRUE;
}

BOOL CSgDrawingGas::WriteComponentValueData(int, double value, const AcDbObjectId& entity) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(value > 0.0)) return FALSE;
  return SetEntityRecord(entity, acutBuildList(1001, L"VX_GAS_BT", 1071, 3, 1071, 0, 1071, -1, 1000, L"", 1000, L"",
                                               1070, 0, 1005, L"", 1040, value, 1000, L"", 0));
}

// Writes a record only for a run with a bend, size or material of its own. A run with size 25, no
// bends and the default material stores 25, 0, 0 and -1, the -1 standing for the default material;
// each line of the run gets the same record.
void CSgDrawingGas::WritePipeLabelData(const tSection& section) {
  const bool ownMaterial = section.UseDefaultMat == 0 && section.MatInd >= 0;
  if (!(section.AddBend90Count > 0 || section.Dim[0] > 0 || ownMaterial)) return;
  for (const AcDbObjectId& id : section.LineIds)
    SetEntityRecord(
        id, acutBuildList(1001, L"VX_GAS_TS", 1071, 3, 1071, 0, 1071, -1, 1071, section.Dim[0], 1071,
                          section.AddBend90Count, 1071, 0, 1071, section.UseDefaultMat ? -1 : section.MatInd, 0));
}

// Links a component to its label by storing the label's handle in the component's record, creating
// the record if there is none.
BOOL CSgDrawingGas::WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) {
  bool opened = false;
  resbuf* read = ReadGasRecord(component, L"VX_GAS_BT", opened);
  if (!opened) return FALSE;
  const CString handle = handleStringFromObjId(label);
  if (!read)
    return SetEntityRecord(component, acutBuildList(1001, L"VX_GAS_BT", 1071, 3, 1071, 0, 1071, -1, 1000, L"", 1000,
                                                    L"", 1070, 0, 1005, handle.GetString(), 1000, L"", 0));
  // A record of this layout (first value at most 4) takes the handle in its
  // handle item; any other is written whole again: flag 1, the label's handle
  // and an empty handle.
  RESBUFCLASS record(read);
  // The head of the list is the application name, so the layout value is the item after it.
  const resbuf* first = record.Head() ? record.Head()->rbnext : nullptr;
  // Only the low 16 bits count. The records written here start with 3 and therefore pass.
  if (first && first->restype == 1071 && (first->resval.rlong & 0xFFFF) <= 4) {
    if (resbuf* item = record.Find(1005)) {
      // Just the handle item changes, so a value stored earlier by WriteComponentValueData
      // survives the labelling.
      std::free(item->resval.rstring);
      item->resval.rstring = RESBUFCLASS::AllocString(handle.GetString());
      return XData::SetXData(component, record) ? TRUE : FALSE;
    }
  }
  return SetEntityRecord(component, acutBuildList(1001, L"VX_GAS_BT", 1071, 3, 1071, 0, 1071, -1, 1000, L"", 1000, L"",
                                                  1070, 1, 1005, handle.GetString(), 1005, L"", 0));
}

// Takes the chain by reference because it may destroy it: if a flow monitor, regulator or meter
// lacks its companion symbols, the chain is deleted and the caller's pointer set to null. After
// FALSE the caller must not go on with the old pointer.
BOOL CSgDrawingGas::CheckRunEnd(tSymbolChain*& chain) {
  if (!CheckRunEndCommon(chain)) return FALSE;
  for (int type : {SymGasFlowMonitor, SymGasPressureRegulator, SymGasMeter})
    if (!HasCompanionSymbols(*chain, type)) {
      delete chain;
      chain = nullptr;
      return FALSE;
    }
  return TRUE;
}
