// Small rules and lookups the drawing steps share: symbol rules on riser
// sides, riser pipes and ranges, chain helpers, layers of media, pipe
// levels and offsets, riser jogs, section colours and the shared checks.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "corebase/Localizer.h"
#include "corebase/Translation.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"

using namespace SG;

namespace {

bool InList(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

// --- geometry

BOOL IsInsideXY(const AcDbExtents& e, const AcGePoint3d& p) {
  return p.x > e.minPoint().x && p.x < e.maxPoint().x && p.y > e.minPoint().y && p.y < e.maxPoint().y;
}

BOOL ExtentsOverlap(const AcDbExtents& a, const AcDbExtents& b) {
  AcDbExtents u = a;
  u.addExt(b);
  const double wa = a.maxPoint().x - a.minPoint().x, wb = b.maxPoint().x - b.minPoint().x;
  const double ha = a.maxPoint().y - a.minPoint().y, hb = b.maxPoint().y - b.minPoint().y;
  return u.maxPoint().x - u.minPoint().x <= wa + wb + 1e-10 && u.maxPoint().y - u.minPoint().y <= ha + hb + 1e-10;
}

void ReadLineSegsUpward(const AcDbObjectIdArray& ids, std::vector<tLineSeg>& segs) {
  segs.clear();
  for (const AcDbObjectId& id : ids) {
    tLineSeg seg;
    seg.Read(id);
    if (seg.end.y < seg.start.y) seg.Reverse();
    segs.push_back(seg);
  }
}

// --- symbol rules

int GetConnTypeKind(const CString& name) {
  if (name == L"ConnType_Einzel" || name == L"S_PipeRunManifold") return 0;
  if (name == L"ConnType_Reihe") return 1;
  if (name == L"ConnType_Ring") return 2;
  if (name == L"ConnType_TStueck") return 3;
  if (name == L"ConnType_RingKwWw") return 4;
  return 0;
}

BOOL UsesRigidPiece(const tSymbol* symbol, int pipeType) {
  if (!symbol) return FALSE;
  switch (GetConnTypeKind(symbol->BlockName)) {
    case 1:
    case 3: return TRUE;
    case 2: return pipeType == 16 || pipeType == 32;
    case 4: return pipeType == 32;
    default: return FALSE;
  }
}

BOOL IsLoopedThrough(const tSymbol* symbol, int pipeType, int loopSetting) {
  if (!symbol || (pipeType != 8 && pipeType != 16)) return FALSE;
  const int mode = symbol->LoopMode[pipeType == 8 ? 0 : 1];
  if (mode != -1) return mode == 1;
  return loopSetting != 0;
}

BOOL SwapSideSuffix(CString& name) {
  if (name == L"EN806_HWZ") {
    name = L"EN806_HWZ_R";
    return TRUE;
  }
  if (name == L"EN806_HWZ_R") {
    name = L"EN806_HWZ";
    return TRUE;
  }
  if (name.Right(2) == L"_L" || name.Right(2) == L"_R") {
    const wchar_t other = name[name.GetLength() - 1] == L'L' ? L'R' : L'L';
    name.SetAt(name.GetLength() - 1, other);
    return TRUE;
  }
  return FALSE;
}

BOOL CanPairWithOppositeSide(CSgFiler& scheme, const tSymbol* symbol, int pipeType) {
  if (!symbol || !symbol->Draw.Pos.IsValid()) return FALSE;
  const tSymbolPos& p = symbol->Draw.Pos;
  const tStrangSide& other = scheme.GetStorey(p.StoreyInd).GetStrang(p.StrangInd).Sides[1 - p.Side];
  if (other.GetSymbolCount() == 0 || other.Symbols.FindByType(symbol->Type) >= 0) return FALSE;
  auto has = [&](std::initializer_list<int> types) {
    for (int t : types)
      if (other.Symbols.FindByType(t) >= 0) return true;
    return false;
  };
  const int t = symbol->Type;
  switch (pipeType) {
    case 8:
    case 16:
      if ((t == 16 || t == 38) && has({16, 38, 14, 12})) return FALSE;
      if (t == 12 && has({16, 38, 14})) return FALSE;
      if (t == 14 && has({16, 38, 12, 19, 13, 1})) return FALSE;
      if (t == 19 && has({16, 38, 12, 14, 13})) return FALSE;
      if (InList(t, {11, 21, 45, 12, 16, 38, 14}) && has({3})) return FALSE;
      if (InList(t, {11, 21, 45}) && has({11, 21, 45})) return FALSE;
      break;
    case 32:
      if (t == 15) return FALSE;
      if (InList(t, {11, 21, 45, 14}) && has({3})) return FALSE;
      if (InList(t, {11, 21, 45}) && has({11, 21, 45})) return FALSE;
      break;
    case 1:
    case 2:
      if (t == 38 && has({38})) return FALSE;
      if (t == 34 && has({38, 14})) return FALSE;
      if (t == 14 && has({38, 34, 1})) return FALSE;
      break;
    case 8192:
      if ((t == 54 || t == 55) && has({54, 55})) return FALSE;
      break;
    default: break;
  }
  if (t == 14 && GetConnTypeKind(symbol->BlockName) != 0) return FALSE;
  return TRUE;
}

BOOL AllowsAnyPipeConn(const tSymbol* symbol, const tAttrConnList& list) {
  if (!symbol) return FALSE;
  if (symbol->Is(SymConnType) || symbol->Is(SymManifold)) return list.Records.size() == 2;
  return symbol->HasFlag(FlagValve);
}

BOOL CSgDrawing::HasConnectionArmature(const tSymbol* symbol, int pipeType) const {
  if (!symbol || pipeType < 1) return FALSE;
  if ((pipeType == 8 || pipeType == 16) && symbol->Draw.Pos.StoreyInd != 0) return FALSE;
  return HasConnectionArmature(*m_pFiler, *symbol, pipeType);
}

AcDbObjectId& CSgDrawing::GetDrawnIdForPipe(tSymbol* symbol, int pipeType) {
  if (symbol->HasFlag(FlagMeter))
    if (SgDraw::tArmature* a = GetArmature(symbol->Draw, TRUE)) return a->GetMedium(pipeType, TRUE)->mainObjectId;
  return symbol->Draw.ObjectId;
}

tAttrConnList& CSgDrawing::GetConnList(tSymbol* symbol, int pipeType) {
  if (symbol->HasFlag(FlagMeter) || symbol->Is(SymManifold) || symbol->Is(SymPipeRunManifold))
    if (SgDraw::tArmature* a = GetArmature(symbol->Draw, TRUE)) return a->GetMedium(pipeType, TRUE)->attrConns;
  return symbol->Draw.GetConnList();
}

SG::tSymbol* CSgDrawing::FindDrawnSymbol(const AcDbObjectId& id) const {
  if (id.isNull()) return nullptr;
  for (tSymbol* symbol : m_allSymbols) {
    if (symbol->Draw.ObjectId == id) return symbol;
    if (const AcDbObjectIdArray* ids = DrawnEntities(symbol->Draw))
      if (std::find(ids->begin(), ids->end(), id) != ids->end()) return symbol;
  }
  return nullptr;
}

// --- riser pipes

void CSgDrawing::AddRiserLevel(const tStrang* riser, int pipeType, double y) {
  if (!riser || !riser->Draw.Data) return;
  tStrangDataDrawState& d = riser->Draw.Data->Draw;
  const int slot = DrawRecordSlot(pipeType);
  std::vector<tLineSeg>& lines = d.RiserLines[slot];
  if (!lines.empty()) {
    // The riser run reaches y: its lowest start or its highest end moves.
    tLineSeg& first = lines.front();
    tLineSeg& last = lines.back();
    if (y < first.start.y) {
      first.start.y = y;
      if (!first.id.isNull()) first.Write();
    }
    if (y > last.end.y) {
      last.end.y = y;
      if (!last.id.isNull()) last.Write();
    }
  }
  d.Media[slot].AddLevel(y);
}

void CSgDrawing::PlaceOnRiser(tStrangData& data, int slot, AcGePoint3d& pos, double length, double& factor) const {
  const double u = m_drawingUnit;
  const CArray<double>& levels = data.Draw.Media[slot].Levels;
  const std::vector<tLineSeg>& lines = data.Draw.RiserLines[slot];
  if (levels.GetSize() < 2 || length < u || lines.empty()) return;
  const AcGePoint3d first = lines.front().start, last = lines.back().end;
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (int k = 0; k + 1 < int(levels.GetSize()); ++k) {
      const double lo = levels[k], hi = levels[k + 1];
      if (!IsBetween(lo, hi, pos.y, u)) continue;
      AcGePoint3d a(first.x, lo, 0), b(last.x, hi, 0);
      if (a.distanceTo(b) < 60 * u) return;
      const AcGeVector3d dir = (b - a).normal();
      a += dir * (10 * u);
      b -= dir * (10 * u);
      const double seg = a.distanceTo(b);
      const AcGePoint3d mid = a + (b - a) * 0.5;
      if (seg < length) {
        pos = mid;
        factor *= seg / length;
      }
      if (pos.distanceTo(a) < length / 2 || pos.distanceTo(b) < length / 2) pos = mid;
      return;
    }
    if (levels.GetSize() != 2) return;
    pos = first + (last - first) * 0.5;
  }
}

AcGePoint3d& CSgDrawing::GetEntityPipePoint(AcGePoint3d& out, const tSymbolEntity& entry, double y,
                                            int pipeType) const {
  double x = 0.0;
  if (entry.Symbol) {
    x = entry.Symbol->Draw.InsertPoint.x;
    if (const tAttrConnList* conns = entry.Symbol->Draw.Conn.get())
      for (const auto& r : conns->Records)
        if (r->PipeType == pipeType) {
          x = r->Pos.x;
          break;
        }
  } else if (entry.Riser && entry.Riser->Draw.Data) {
    const auto& lines = entry.Riser->Draw.Data->Draw.RiserLines[DrawRecordSlot(pipeType)];
    x = lines.empty() ? entry.Riser->Draw.Data->Draw.PipeX[0] : lines.front().start.x;
  }
  out = AcGePoint3d(x, y, 0);
  return out;
}

void CSgDrawing::CollectStrangSides(int riser, std::vector<tStrangSide*>& list) const {
  list.clear();
  list.reserve(32);
  for (int s = 0; s < m_pFiler->GetStoreyCount(); ++s) {
    tStorey& storey = m_pFiler->GetStorey(s);
    if (riser < 0 || riser >= storey.GetStrangCount()) continue;
    for (tStrangSide& side : storey.GetStrang(riser).Sides) list.push_back(&side);
  }
}

tSection* CSgDrawing::FindSectionByLine(const AcDbObjectId& line) {
  if (line.isNull()) return nullptr;
  for (tSection& s : m_sections)
    if (s.MainLine == line) return &s;
  return nullptr;
}

int CSgDrawing::CountConsumerSymbols() {
  int n = 0;
  for (const tSymbol* symbol : GetAllSymbols(TRUE))
    if (m_pFiler->IsConsumerSymbol(*symbol)) ++n;
  return n;
}

// --- chains

void ResetChainEntries(tSymbolChain& chain) {
  for (tSymbolEntity& e : chain.Entities) {
    if (e.Kind == tSymbolEntity::KindRiser) e.SetActive(false);
    if (e.Symbol && InList(e.Symbol->Type, {12, 16, 38})) e.SetActive(false);
  }
}

int FirstIdGap(const tStrangSide& side) {
  for (int i = 0; i + 1 < side.GetSymbolCount(); ++i)
    if (side.Symbols[i + 1].Id - side.Symbols[i].Id > 1) return side.Symbols[i].Id + 1;
  return -1;
}

tSymbolChain* FindChainOfKind(const tSymbol* start, const std::vector<std::unique_ptr<tSymbolChain>>& list, int kind) {
  for (const auto& c : list)
    if (c && c->PipeType == kind && c->MainSymbol == start) return c.get();
  return nullptr;
}

void InsertChainSorted(std::vector<tSymbolChain*>& list, tSymbolChain* chain) {
  auto at = list.begin();
  while (at != list.end() && (*at)->PipeType <= chain->PipeType) ++at;
  list.insert(at, chain);
}

tSymbolChain* FindChainContaining(const std::vector<tSymbolChain*>& list, int& index, const tSymbol* symbol,
                                  int kindMask) {
  for (index = std::max(index, 0); index < int(list.size()); ++index) {
    tSymbolChain* c = list[size_t(index)];
    if (!(c->PipeType & kindMask)) continue;
    const int at = c->IndexOfSymbol(symbol);
    if (at >= 0 && c->Entities[at].IsActive()) return c;
  }
  return nullptr;
}

std::vector<std::unique_ptr<tSymbolChain>>& CSgDrawing::GetChainsOfPipeType(int pipeType) {
  return m_chainsByPipeType[DrawRecordSlot(pipeType)];
}

BOOL CSgDrawing::ActivateRiserInChains(int riser, int pipeType) {
  for (auto& c : GetChainsOfPipeType(pipeType)) {
    if (!c || c->GetCount() == 0) continue;
    const int at = c->FindRiserEntity(riser, 0);
    if (at >= 0) {
      c->Entities[at].SetActive(true);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CSgDrawing::ActivateChainRiser(const tSymbolChain* chain) {
  if (!chain || chain->GetCount() == 0) return FALSE;
  const int at = chain->FindRiserEntity(-1, 0);
  if (at < 0 || !chain->Entities[at].IsActive()) return FALSE;
  return ActivateRiserInChains(chain->Entities[at].GetPos().StrangInd, chain->PipeType);
}

int CSgDrawing::FindRunEnd(const tSymbolChain& chain, int start, int step, int connMode) const {
  int last = start;
  // Bounded by the chain's length, whatever the step.
  for (int i = start + step, n = 0; i >= 0 && i < chain.GetCount() && n < chain.GetCount(); i += step, ++n) {
    const tSymbolEntity& e = chain.Entities[i];
    if (e.Kind == tSymbolEntity::KindRiser || !e.Symbol) break;
    if (e.Symbol->Is(SymTee) || e.Symbol->ConnMode == OppositeConnMode(connMode)) break;
    if (!IsConsumerForPipe(*e.Symbol, chain.PipeType)) break;
    last = i;
    if (e.Symbol->ConnMode == connMode) break;
  }
  return last;
}

void CSgDrawing::CollectChainsSorted(std::vector<tSymbolChain*>& list,
                                     const std::vector<std::unique_ptr<tSymbolChain>>& source) const {
  for (const auto& c : source) {
    if (!c) continue;
    InsertChainSorted(list, c.get());
    for (const tSymbolEntity& e : c->Entities) {
      if (!e.IsActive() || !e.Symbol || !e.Symbol->HasFlag(FlagMeter)) continue;
      auto* a = dynamic_cast<SgDraw::tArmature*>(e.Symbol->Draw.DrawData.get());
      SgDraw::tArmature::tMedium* m = a ? a->FindMedium(c->PipeType) : nullptr;
      if (m && m->pSubChain && m->pSubChain->PipeType == c->PipeType) InsertChainSorted(list, m->pSubChain.get());
    }
  }
}

const int* CSgDrawing::GetPipesPos(const tSymbolChain& chain, const tSymbolEntity& entry) const {
  static const int kDefault[2] = {0, 0};
  if (chain.PipesPos != -1) {
    static thread_local int own[2];
    own[0] = chain.PipesPos;
    own[1] = 0;
    return own;
  }
  const tStrangPos pos = entry.GetPos();
  if (!pos.IsValid() || pos.StoreyInd >= m_pFiler->GetStoreyCount()) return kDefault;
  const tStorey& storey = m_pFiler->GetStorey(pos.StoreyInd);
  if (pos.StrangInd >= storey.GetStrangCount()) return kDefault;
  const tStrang& part = storey.GetStrang(pos.StrangInd);
  return part.PipesPos[0] == 2 ? kDefault : part.PipesPos;
}

const std::vector<const tSymbol*>& CSgDrawing::GetSplitSymbols(int pipeType) const {
  if (m_pFiler->GetNetType() == NetSanitary) {
    if (pipeType == 8) return m_splitSymbols[1];
    if (pipeType == 16 || pipeType == 32) return m_splitSymbols[0];
  }
  return m_splitSymbols[0];
}

std::pair<int, int> CSgDrawing::GetStrangRange(int r, int pipeType) const {
  if (m_usedStrangs.empty()) return {r, r};
  std::vector<int> breaks{m_usedStrangs.front()};
  const auto& split = GetSplitSymbols(pipeType);
  for (size_t i = 1; i < split.size(); ++i) {
    const int sr = split[i]->Draw.Pos.StrangInd;
    const auto at = std::find(m_usedStrangs.begin(), m_usedStrangs.end(), sr);
    if (at != m_usedStrangs.end() && at != m_usedStrangs.begin()) {
      breaks.push_back(*(at - 1));
      breaks.push_back(sr);
    }
  }
  breaks.push_back(m_usedStrangs.back());
  for (size_t i = 0; i + 1 < breaks.size(); i += 2)
    if (breaks[i] <= r && r <= breaks[i + 1]) return {breaks[i], breaks[i + 1]};
  return {m_usedStrangs.front(), m_usedStrangs.back()};
}

BOOL CSgDrawing::HasCompanionSymbols(const tSymbolChain& chain, int type) const {
  int at = -1;
  for (int i = 0; i < chain.GetCount(); ++i)
    if (chain.Entities[i].IsActive() && chain.Entities[i].Symbol && chain.Entities[i].Symbol->Is(type)) {
      at = i;
      break;
    }
  if (at < 0) return TRUE;
  const tSymbol* symbol = chain.Entities[at].Symbol;
  if (!symbol->HasFlag(FlagMeter)) return TRUE;
  auto* a = dynamic_cast<SgDraw::tArmature*>(symbol->Draw.DrawData.get());
  SgDraw::tArmature::tMedium* m = a ? a->FindMedium(chain.PipeType) : nullptr;
  if (!m || !m->pSubChain) {
    // A connection type joins every consumer of its chain: the entries the
    // chain passes over (inactive ones, the riser) do not part it from them,
    // so a hot consumer across the riser keeps it when its own side has none.
    if (symbol->Is(SymConnType)) return chain.PrevActiveSymbol(at) >= 0 || chain.NextActiveSymbol(at) >= 0;
    auto activeSymbol = [&](int i) {
      return i >= 0 && i < chain.GetCount() && chain.Entities[i].IsActive() && chain.Entities[i].Symbol;
    };
    return activeSymbol(at - 1) || activeSymbol(at + 1);
  }
  for (const tSymbolEntity& e : m->pSubChain->Entities)
    if (e.IsActive() && e.Symbol && !e.Symbol->Is(type)) return TRUE;
  return FALSE;
}

// --- layers and levels

AcDbObjectId& CSgDrawing::GetMediumLayerId(AcDbObjectId& layer, int pipeType, int, bool flag) const {
  layer = AcDbObjectId();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !m_pMediaKeys) return layer;
  const CString medium = m_pMediaKeys->GetKeyOfPipeType(pipeType);
  const AcDbObjectId g = vxGewerkeManager::instance()->getAtDictkuerzel(m_pFiler->GetNetLetter());
  const AcDbObjectId k = vxKomponentenManager::instance()->getAtDictkuerzel(L"ZEICHNEN");
  const AcDbObjectId m = vxMedienManager::instance()->getAtDictkuerzel(medium);
  if (g.isNull() || k.isNull() || m.isNull()) return layer;
  const AcDbObjectId storey = vxGeschossManager::instance()->getActSelection();
  const CString name = vxFrameworkManager::getLayername(storey, AcDbObjectId(), g, AcDbObjectId(), k, m, true, flag);
  if (name.IsEmpty()) return layer;
  layer = vxLayerUtil::getLayerId(name, flag ? 7 : 256);
  return layer;
}

AcDbObjectId& CSgDrawing::GetTextLayerId(AcDbObjectId& layer) const {
  layer = FrameworkHelpers::GetLayerId(m_pFiler->GetNetLetter(), L"TEXTE", L"$OHNE$", true);
  return layer;
}

double CSgDrawing::GetUnderCeilingLevel(int storey) const {
  const tStorey& s = m_pFiler->GetStorey(storey);
  return s.Draw.Levels[2] - (s.Abhangdecke == 300 ? 350 : 300) * m_drawingUnit;
}

BOOL CSgDrawing::HasHotWaterTag(const tSymbol* symbol, int pipeType) const {
  if (!symbol || (pipeType != 16 && pipeType != 32) || !m_pFiler->IsConsumerSymbol(*symbol)) return TRUE;
  return (GetSymbolProps(*symbol).MediaFlags & 16) != 0;
}

double CSgDrawing::GetPipeLevel(int s, int j, const int* p, int t) const {
  const double u = m_drawingUnit, d = 25 * u;
  const int last = m_storeyCount - 1;
  const tStorey& storey = m_pFiler->GetStorey(s);
  // The riser part of riser j in another storey; null where there is none.
  auto part = [&](int k) -> const tStrang* {
    if (k < 0 || k >= m_pFiler->GetStoreyCount()) return nullptr;
    const tStorey& other = m_pFiler->GetStorey(k);
    return j >= 0 && j < other.GetStrangCount() ? &other.GetStrang(j) : nullptr;
  };
  if (p[0] == 0 || t == 128) {
    if (p[1] == 0 || t == 128) {
      double level = storey.Draw.Levels[1] - d;
      if (s > 0)
        if (const tStrang* below = part(s - 1); below && below->PipesPos[0] == 1 && below->PipesPos[1] == 0)
          level += 200 * u;
      return level;
    }
    if (p[1] == 1) return (s == 0 ? storey.Draw.Levels[0] : m_pFiler->GetStorey(s - 1).Draw.Levels[2]) - d;
    return d;
  }
  if (p[0] == 1) {
    if (p[1] == 0) return (s < last ? m_pFiler->GetStorey(s + 1).Draw.Levels[1] : storey.Draw.Levels[2] + 350 * u) - d;
    if (p[1] == 1) {
      double level = storey.Draw.Levels[2] - d;
      if (s < last)
        if (const tStrang* above = part(s + 1); above && above->PipesPos[0] == 0 && above->PipesPos[1] == 1)
          level -= 200 * u;
      return level;
    }
    return d;
  }
  return 0.0;
}

double CSgDrawing::GetPipeOffset(int, int t) const {
  const double u = m_drawingUnit;
  const auto& types = m_pipeTypes;
  const double spacing = m_pFiler->Settings.PipeSpacingTW * u;
  if (!types.empty() && t == types[0]) return 0.0;
  if (t == 2) return m_pFiler->Settings.HorTraceDist * u;
  if (types.size() > 1 && t == types[1]) return spacing;
  if (types.size() > 2 && t == types[2]) return 2 * spacing;
  return 0.0;
}

double CSgDrawing::GetRiserPipeOffset(int j, int t) const {
  const double u = m_drawingUnit, D = m_pFiler->Settings.TraceDistTW * u;
  const auto& types = m_pipeTypes;
  if (!types.empty() && t == types[0]) return 0.0;
  if (t == 2) return m_pFiler->Settings.PipeSpacingHeating * u;
  const bool has = j >= 0 && j < m_pFiler->GetStrangCount();
  auto inUse = [&](int type) { return has && m_pFiler->GetStrangData(j).Draw.PipeType[DrawRecordSlot(type)] != 0; };
  if (types.size() > 1 && t == types[1] && inUse(types[0])) return D;
  if (types.size() > 2 && (t == types[1] || t == types[2]))
    return t == types[2] ? D * (int(inUse(types[0])) + int(inUse(types[1]))) : 0.0;
  return 0.0;
}

void CSgDrawing::ColourSections() {
  std::vector<int> colours;
  switch (m_pFiler->GetNetType()) {
    case NetSanitary:
    case NetSewerage: colours = {4, 5, 140, 200, 150}; break;
    case NetHeating: colours = {6, 40, 60, 63, 67, 85, 120}; break;
    case NetGas: colours = {3, 4, 5, 6, 200}; break;
    default: return;
  }
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const int colour = colours[i % colours.size()];
    AcDbObjectIdArray lines = m_sections[i].LineIds;
    if (lines.empty() && !m_sections[i].MainLine.isNull()) lines.push_back(m_sections[i].MainLine);
    for (const AcDbObjectId& id : lines) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->setColorIndex(static_cast<std::uint16_t>(colour));
      e->close();
    }
  }
}

void CSgDrawing::DrawStrangJogs() {
  const int mode = m_pFiler->Settings.StrangConnMode;
  if (mode != 0 && mode != 1) return;
  const double u = m_drawingUnit, tol = m_tol.equalPoint();
  for (int r : m_usedStrangs) {
    tStrangData& data = m_pFiler->GetStrangData(r);
    for (int i = 0; i < 3; ++i) {
      const int type = data.Draw.PipeType[i];
      std::vector<tLineSeg>& risers = data.Draw.RiserLines[i];
      if (!type || risers.empty() || risers.front().id.isNull()) continue;
      const tLineSeg riser = risers.front();
      for (int s = 0; s < m_storeyCount && s < int(data.Draw.StoreyParts.GetSize()); ++s) {
        tStrang* part = data.Draw.StoreyParts[s];
        if (!part) continue;
        tLineSeg lines[2];
        double y[2] = {DBL_MIN, DBL_MAX};
        for (int side = 0; side < 2; ++side) {
          const AcDbObjectId id = part->Sides[side].Draw.LineIds[i][0];
          if (id.isNull() || !lines[side].Read(id)) continue;
          if (lines[side].start.y > std::min(riser.start.y, riser.end.y) &&
              lines[side].start.y < std::max(riser.start.y, riser.end.y))
            y[side] = lines[side].start.y;
        }
        if (std::fabs(y[0] - y[1]) > tol) continue;
        int dir = 0;
        if (part->PipesPos[0] == 0 || type == 128)
          dir = 1;
        else if (part->PipesPos[0] == 1)
          dir = -1;
        else if (part->PipesPos[0] == 2)
          dir = type == 8 ? 1 : type >= 16 ? -1 : 0;
        const double x0 = riser.start.x, y0 = y[0], x1 = x0 + 70 * u, y1 = y0 + dir * 70 * u;
        tLineSeg up(AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0)),
            back(AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0));
        up.Draw(data.Draw.PipeLayer[i]);
        back.Draw(data.Draw.PipeLayer[i]);
        SetObjectIndex2Entry(back.id, s);
        if (!m_sections.empty() || m_pFiler->IsTessaplanSmart()) {
          WriteComponentValueData(type, 0.1 * m_metresPerUnit, up.id);
          WriteComponentValueData(type, 0.1 * m_metresPerUnit, back.id);
        }
        auto moveEnd = [&](tLineSeg& line) {
          if (line.id.isNull()) return false;
          const AcGePoint3d at(x0, y0, 0);
          if (line.start.isEqualTo(at, m_tol))
            line.start.x = x1;
          else if (line.end.isEqualTo(at, m_tol))
            line.end.x = x1;
          else
            return false;
          return line.Write();
        };
        if (mode == 0) {
          moveEnd(lines[0]);
          CArray<double>& joints = data.Draw.Media[i].Levels;
          for (int k = int(joints.GetSize()) - 1; k >= 0; --k)
            if (joints[k] == lines[0].end.y) joints.RemoveAt(k);
          AddRiserLevel(part, type, y1);
        }
        moveEnd(lines[1]);
      }
    }
  }
}

// --- shared symbol checks

BOOL CSgDrawing::CheckLastConnMode(CString& message, tSymbolPos& errorPos) {
  for (const tSymbol* symbol : m_allSymbols) {
    if (symbol->ConnMode == 0 || symbol->ConnMode == 2) {
      const tSymbolPos& p = symbol->Draw.Pos;
      const tStrangSide& side = m_pFiler->GetStorey(p.StoreyInd).GetStrang(p.StrangInd).Sides[p.Side];
      if (side.Symbols.CountOfType(SymTee) == 0 && side.Symbols.CountWithConnMode(symbol->ConnMode) > 1) {
        message = kdui::Tr(L"Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig.");
        errorPos = p;
        return FALSE;
      }
    }
    if (symbol->Is(SymPipeRunStart)) m_pipeRunStarts.push_back(symbol);
  }
  return TRUE;
}

BOOL CheckDuplicateOnStrang(const std::vector<const tSymbol*>& list, const tSymbol* symbol, CString& message,
                            tSymbolPos& errorPos) {
  for (const tSymbol* other : list)
    if (other->Draw.Pos.StrangInd == symbol->Draw.Pos.StrangInd) {
      message = kdui::Tr(L"Doppeltes Symbol an einem Strang.");
      errorPos = symbol->Draw.Pos;
      return FALSE;
    }
  return TRUE;
}

// --- drawn symbols

namespace {

// The block name of a block reference; empty for anything else.
CString ReferenceName(const AcDbObjectId& id) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) return CString();
  const AcDbObjectId def = ref->blockTableRecord();
  ref->close();
  return getBlockname(def);
}

}  // namespace

BOOL BindSubElementObjects(tSymbol* symbol) {
  if (!symbol || !symbol->Draw.DrawData || !symbol->SubElements) return FALSE;
  tSymbolList& subs = symbol->SubElements->Symbols;
  int n = 0, misses = 0;
  for (const AcDbObjectId& id : symbol->Draw.DrawData->entityIds) {
    const CString name = ReferenceName(id);
    if (name.IsEmpty()) continue;
    tSymbol* taker = n < subs.GetSize() && subs[n].BlockName == name ? &subs[n] : nullptr;
    ++n;
    if (!taker) {
      int at = subs.FindByName(name);
      if (at < 0) {
        CString other = name;
        if (SwapSideSuffix(other)) at = subs.FindByName(other);
      }
      if (at >= 0) taker = &subs[at];
    }
    if (taker)
      taker->Draw.ObjectId = id;
    else
      ++misses;
  }
  return misses == 0;
}

AcDbObjectId BindNestedBlock(tSymbol* symbol, tSymbol* sub, const wchar_t* name1, const wchar_t* name2) {
  sub->Draw.ObjectId = AcDbObjectId();
  sub->Draw.Pos = tSymbolPos();
  if (!symbol->Draw.DrawData) return AcDbObjectId();
  for (const wchar_t* name : {name1, name2}) {
    if (!name) continue;
    for (const AcDbObjectId& id : symbol->Draw.DrawData->entityIds)
      if (ReferenceName(id) == name) {
        sub->Draw.ObjectId = id;
        sub->SetBlockName(name);
        return id;
      }
  }
  return AcDbObjectId();
}

BOOL CSgDrawing::PlaceChainEndSymbol(tSymbol* symbol, const tSymbolChain* chain, double y) {
  if (!symbol->Draw.ObjectId.isNull()) return TRUE;
  const int dir = chain ? chain->GetDirection() : 0;
  const int k = chain ? chain->IndexOfSymbol(symbol) : -1;
  double rotation = M_PI / 2;
  if (k > 0 && k == chain->GetCount() - 1 && dir != 0) {
    symbol->Draw.InsertPoint.y = y;
    rotation = dir > 0 ? 0.0 : M_PI;
  } else {
    symbol->Draw.InsertPoint.y += 500 * m_drawingUnit;
  }
  if (!InsertSymbolBlock(symbol, rotation, nullptr, FALSE)) return FALSE;
  LoadConnAttrs(symbol->Draw.ObjectId, m_chainPipeType, 0, symbol->Draw.GetConnList());
  WriteSymbolXData(symbol);
  return TRUE;
}

const tSymbol* CSgDrawing::FindDistributionSymbol(int strang, int pipeType) const {
  for (const tSymbol* s : GetSplitSymbols(pipeType)) {
    const auto range = GetStrangRange(s->Draw.Pos.StrangInd, pipeType);
    if (range.first <= strang && strang <= range.second) return s;
  }
  return nullptr;
}

// --- small services

tCurve ReadCurve(const AcDbObjectId& id) {
  tCurve curve;
  curve.Read(id);
  return curve;
}

CStringArray& ObjectIdsToHandles(const AcDbObjectIdArray& ids) {
  static CStringArray handles;
  handles.RemoveAll();
  for (const AcDbObjectId& id : ids) handles.Add(handleStringFromObjId(id));
  return handles;
}

CString& CSgDrawing::GetLabelFile(CString& out, const wchar_t* name, BOOL localized) const {
  out.Empty();
  // Label names come from scheme settings: only a bare name below the label folder.
  if (!name || !kdui::IsBareFileName(name)) return out;
  out.Format(L"%s%s.dwg", m_labelFolder.GetString(), name);
  if (localized) out = CLocalizer::instance()->GetLocalizedFileEx(out, 0, 0, 1, 0);
  return out;
}

BOOL CSgDrawing::GetTitleBlockFrame(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) const {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, m_titleBlockId, AcDb::kForRead) != Acad::eOk || !ref) return FALSE;
  ref->close();
  AcDbObjectIdArray parts;
  explodeBlockRef(m_titleBlockId, parts);
  std::vector<AcGePoint3d> points;
  for (const AcDbObjectId& id : parts) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (auto* p = AcDbPoint::cast(e); p && points.size() < 2) points.push_back(p->position());
    e->erase();  // the exploded copies are only read
    e->close();
  }
  if (points.size() < 2) return FALSE;
  lowerLeft = AcGePoint3d(std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y), 0);
  upperRight = AcGePoint3d(std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y), 0);
  return TRUE;
}

BOOL CSgDrawing::FindJointLevels(const CArray<double>& levels, const tLineSeg& line, std::pair<int, int>& out) {
  out = {-1, -1};
  const int n = int(levels.GetSize());
  for (int end = 0; end < 2; ++end) {
    const AcGePoint3d& p = end == 0 ? line.start : line.end;
    int& index = end == 0 ? out.first : out.second;
    AcDbObjectId point, block;
    if (m_pMediaKeys && m_pMediaKeys->FindConnPoint(p, point, block)) {
      const auto known = m_objectIndex2.find(point);
      if (known != m_objectIndex2.end()) {
        index = known->second;
      } else {
        std::vector<ConnTypes::tAttrData> ports;
        if (m_pMediaKeys->GetConnAttrs(block, ConnTypes::kPort, 1, ports) >= 2)
          for (const ConnTypes::tAttrData& a : ports) {
            AcDbObjectId other, owner;
            if (a.id == point || !m_pMediaKeys->FindConnPoint(a.position, other, owner)) continue;
            const auto hit = m_objectIndex2.find(other);
            if (hit == m_objectIndex2.end()) continue;
            index = hit->second;
            m_objectIndex2[point] = index;
            break;
          }
      }
    }
    if (index >= 0) continue;
    if (end == 0) {
      for (int k = 0; k + 1 < n && index < 0; ++k)
        if (levels[k + 1] > line.start.y) index = k;
    } else {
      for (int k = n - 1; k >= 1 && index < 0; --k)
        if (levels[k - 1] < line.end.y) index = k;
    }
  }
  return out.first >= 0 && out.second >= 0 && out.first <= out.second;
}

// Explodes a generator's or station's block into its parts and collects their connection lines and
// points (and the connector block, when asked).
BOOL CSgDrawing::CollectSymbolConnections(const AcDbObjectId& blockRef, SgDraw::tHeaterConn* conn,
                                          AcDbObjectId* connectorBlock) {
  if (!conn) return FALSE;
  conn->entityIds.clear();
  if (!explodeBlockRef(blockRef, conn->entityIds)) return FALSE;
  const double tol = 0.1 * m_drawingUnit;
  AcDbObjectIdArray& ids = conn->entityIds;
  bool found = false;
  for (size_t i = ids.size(); i-- > 0;) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (auto* def = AcDbAttributeDefinition::cast(e)) {
      const int type = m_pMediaKeys ? m_pMediaKeys->GetPipeTypeOfTag(def->tag().c_str()) : 0;
      const int slot = SgDraw::HeaterConnSlot(type);
      const AcGePoint3d at = def->position();
      e->close();
      if (slot < 0) continue;
      const AcDbObjectId line = FilterSingleObjectAtPoint(ids, AcDbLine::desc(), at, tol);
      if (line.isNull()) continue;
      conn->connLineIds[slot] = line;
      conn->connPoints[slot] = at;
      AcDbEntity* w = nullptr;
      if (acdbOpenObject(w, ids[i], AcDb::kForWrite) == Acad::eOk) {
        w->erase();
        w->close();
      }
      ids.erase(ids.begin() + long(i));
      found = true;
      continue;
    }
    if (AcDbBlockReference::cast(e) && connectorBlock && connectorBlock->isNull()) {
      e->close();
      std::vector<ConnTypes::tAttrData> points;
      if (m_pMediaKeys && m_pMediaKeys->GetConnAttrs(ids[i], 127, 0, points) >= 1) *connectorBlock = ids[i];
      continue;
    }
    e->close();
  }
  if (found) return TRUE;
  // Blocks without attribute definitions: vertical lines on the media's
  // drawing layers that end at the block's top or bottom edge.
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, blockRef, AcDb::kForRead) != Acad::eOk || !ref) return FALSE;
  AcDbExtents box;
  ref->getGeomExtents(box);
  ref->close();
  std::map<AcDbObjectId, int> slots;
  const wchar_t* letter = m_pFiler->GetNetLetter();
  auto map = [&](const wchar_t* medium, int type) {
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(letter, L"ZEICHNEN", medium, false);
    if (!layer.isNull()) slots[layer] = SgDraw::HeaterConnSlot(type);
  };
  switch (m_pFiler->GetNetType()) {
    case NetSanitary:
      map(L"TWK", 8);
      map(L"TWW", 16);
      map(L"TWZ", 32);
      break;
    case NetHeating:
      map(L"VL", 1);
      map(L"RL", 2);
      break;
    case NetGas: map(L"GAS", 8192); break;
    default: break;
  }
  const double global = PointTolerance().equalPoint();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* line = AcDbLine::cast(e)) {
      const AcGePoint3d a = line->startPoint(), b = line->endPoint();
      const AcDbObjectId layer = line->layerId();
      e->close();
      if (std::fabs(a.x - b.x) > global) continue;
      const AcGePoint3d top = a.y > b.y ? a : b, bottom = a.y > b.y ? b : a;
      AcGePoint3d p;
      if (std::fabs(top.y - box.maxPoint().y) < 1e-10)
        p = top;
      else if (std::fabs(bottom.y - box.minPoint().y) < 1e-10)
        p = bottom;
      else
        continue;
      const auto slot = slots.find(layer);
      if (slot == slots.end() || slot->second < 0) continue;
      const int s = slot->second;
      if (!conn->connLineIds[s].isNull() && FilterSingleObjectAtPoint(ids, AcDbLine::desc(), p, global).isNull())
        continue;
      conn->connLineIds[s] = id;
      conn->connPoints[s] = p;
      continue;
    }
    if (auto* nested = AcDbBlockReference::cast(e)) {
      const AcDbObjectIdArray attributes = nested->attributeIds();
      e->close();
      for (const AcDbObjectId& aid : attributes) {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, aid, AcDb::kForRead) != Acad::eOk) continue;
        const CString tag = attribute->tag();
        const AcGePoint3d at = attribute->position();
        attribute->close();
        if ((tag.Left(2) == L"KW" || tag.Left(2) == L"RL") && connectorBlock) *connectorBlock = id;
        if (tag.Left(2) == L"G_") conn->connPoints[SgDraw::HeaterConnSlot(8192)] = at;
      }
      continue;
    }
    e->close();
  }
  return TRUE;
}

// --- extents

BOOL GetBlockDefExtents(const AcDbObjectId& blockDef, AcDbExtents& ext) {
  ext = AcDbExtents();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockDef, AcDb::kForRead) != Acad::eOk || !block) return FALSE;
  const AcDbObjectIdArray ids = block->entityIds();
  block->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents one;
    if (auto* def = AcDbAttributeDefinition::cast(e)) {
      const std::wstring tag = def->tag();
      if (tag.rfind(L"VX_", 0) != 0 && def->getGeomExtents(one) != Acad::eOk) {
        const AcGePoint3d p = def->position();
        one.addPoint(p);
        one.addPoint(p + AcGeVector3d(double(tag.size()) * def->widthFactor(), def->height(), 0));
      }
    } else if (e->getGeomExtents(one) != Acad::eOk) {
      one = AcDbExtents();
    }
    e->close();
    if (one.minPoint().x <= one.maxPoint().x) ext.addExt(one);
  }
  return !ext.minPoint().isEqualTo(AcDbExtents().minPoint(), PointTolerance());
}

void GetEntitiesExtents(const AcDbObjectIdArray& ids, AcDbExtents& ext) {
  ext = AcDbExtents();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents one;
    if (e->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
    e->close();
  }
}

void TranslateExtents(AcDbExtents& ext, const AcGeVector3d& v) {
  ext = AcDbExtents(ext.minPoint() + v, ext.maxPoint() + v);
}

BOOL MoveBlockRef(const AcDbObjectId& blockRef, const AcGeVector3d& v) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, blockRef, AcDb::kForWrite) != Acad::eOk || !ref) return FALSE;
  const bool moved = ref->transformBy(AcGeMatrix3d::translation(v)) == Acad::eOk;
  ref->close();
  return moved;
}

BOOL CSgDrawing::GetNestedBlocksExtents(const AcDbObjectId& blockDef, AcDbExtents& ext) {
  ext = AcDbExtents();
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return FALSE;
  AcDbObjectId ref;
  VexaroInsert(ref, blockDef, vxLayerUtil::getLayerId(L"0"), AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis,
               ms);
  ms->close();
  if (ref.isNull()) return FALSE;
  AcDbObjectIdArray parts;
  const bool exploded = explodeBlockRef(ref, parts);
  if (exploded) {
    AcDbObjectIdArray nested;
    FilterObjectsOfClass(parts, AcDbBlockReference::desc(), nested);
    GetEntitiesExtents(nested, ext);
  }
  parts.push_back(ref);
  ElementeLoeschen(parts);
  return exploded;
}
