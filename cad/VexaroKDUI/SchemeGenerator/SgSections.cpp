// The sections of a drawing run: section sums along a chain, the registry
// of every pipe line drawn with its pipe data, line runs and line splits.
#include <algorithm>
#include <cmath>

#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"

using namespace SG;

namespace {

// The static is handed out by reference, so the scope class and ForgetCurrent can assign the one
// shared slot. It stays null until a CCurrentScope fills it.
CSgDrawing*& CurrentDrawing() {
  static CSgDrawing* current = nullptr;
  return current;
}

bool IsSymbolOnSide(const tSymbolEntity& e, int side) { return e.Symbol && e.Symbol->Draw.Pos.Side == side; }

}  // namespace

// --- the drawing being drawn

CSgDrawing* CSgDrawing::Current() { return CurrentDrawing(); }

// Remembers the drawing that was current before, so scopes can nest: an inner run hands the slot
// back to the outer one when its scope ends. Scopes therefore have to end in the reverse order of
// their creation.
CSgDrawing::CCurrentScope::CCurrentScope(CSgDrawing* drawing) : m_previous(CurrentDrawing()) {
  CurrentDrawing() = drawing;
}

CSgDrawing::CCurrentScope::~CCurrentScope() { CurrentDrawing() = m_previous; }

// Clears the slot only if it still holds this drawing; another drawing that has become current
// meanwhile stays current.
void CSgDrawing::ForgetCurrent(const CSgDrawing* drawing) {
  if (CurrentDrawing() == drawing) CurrentDrawing() = nullptr;
}

// --- chain section sums

int CompareChainEntries(const tSymbolEntity& a, const tSymbolEntity& b) {
  if (a.Symbol && b.Symbol) {
    const tSymbolPos &p = a.Symbol->Draw.Pos, &q = b.Symbol->Draw.Pos;
    return p < q ? -1 : q < p ? 1 : 0;
  }
  // A riser entry has no symbol, so its position is compared with the position of the symbol. The
  // opposite pairing below swaps the arguments and negates the result, which keeps the order
  // antisymmetric.
  if (a.Symbol && b.Riser) {
    const tStrangPos r = b.GetPos();
    return a.Symbol->Draw.Pos < r ? -1 : r < a.Symbol->Draw.Pos ? 1 : 0;
  }
  if (a.Riser && b.Symbol) return -CompareChainEntries(b, a);
  if (a.Riser && b.Riser) return CompareInts(a.GetPos().StrangInd, b.GetPos().StrangInd);
  // An entry with neither symbol nor riser compares as equal. The section sums read 0 as "no
  // direction" and then take nothing from the chain.
  return 0;
}

// The entry's own section goes before the symbol's Section0, and that before the riser data. The
// pointer leads into the entry, symbol or riser data and is valid only as long as they are; null
// means there is no section to take.
const tSection* CSgDrawing::GetEntitySection(const tSymbolEntity& e) const {
  if (e.OwnSection) return e.OwnSection.get();
  if (e.Symbol) return &e.Symbol->Section0;
  if (e.Riser && e.Riser->Draw.Data) return &e.Riser->Draw.Data->Section;
  return nullptr;
}

// Adds up one section for each gap between neighbouring entries: from 2 to 5 looks at the gaps
// 2-3, 3-4 and 4-5. The direction of the whole stretch decides which side of a gap supplies the
// section. With from equal to to there is no gap and result stays as passed in.
void CSgDrawing::SumChainSections(const tSymbolChain& chain, int from, int to, tSection& result,
                                  const tSymbol* reference) const {
  // Callers may give the indices in either order. After the swap one lower and one upper bound
  // check cover both, and i + 1 in the loop stays inside the chain.
  if (from > to) std::swap(from, to);
  const int n = chain.GetCount();
  if (from < 0 || to >= n) AfxThrowInvalidArgException();
  int direction = CompareChainEntries(chain.Entities[from], chain.Entities[to]);
  if (reference) {
    // With mode 4 the side fixes the direction: side 0 ends up positive and side 1 negative,
    // whatever the comparison gave. Mode 5 on side 0 and mode 3 on side 1 turn it round in either
    // case. A direction of 0 stays 0.
    const int mode = reference->ConnMode, side = reference->Draw.Pos.Side;
    if ((mode == 4 && side == 0 && direction < 0) || (mode == 4 && side == 1 && direction > 0) ||
        (mode == 5 && side == 0) || (mode == 3 && side == 1))
      direction = -direction;
  }
  const bool garden = chain.Name == L"Gartenventilverteiler";
  for (int i = from; i < to; ++i) {
    const tSymbolEntity &cur = chain.Entities[i], &next = chain.Entities[i + 1];
    const tSection* chosen = nullptr;
    if (direction == 0) continue;
    if (garden) {
      if (next.Symbol && next.Symbol->Is(SymOutletValve5LU) && next.OwnSection)
        chosen = next.OwnSection.get();
      else if (cur.Symbol && cur.Symbol->Is(SymOutletValve5LU) && cur.OwnSection)
        chosen = cur.OwnSection.get();
      else if (next.Symbol && next.Symbol->Is(SymOutletValve5LU) && next.Symbol->Section0.Length > 0)
        chosen = &next.Symbol->Section0;
      else
        chosen = GetEntitySection(cur);
    } else if (direction < 0) {
      if (IsSymbolOnSide(cur, 0))
        chosen = GetEntitySection(cur);
      else if (IsSymbolOnSide(next, 1))
        chosen = GetEntitySection(next);
      else if (cur.Riser)
        chosen = GetEntitySection(cur);
      else if (cur.Symbol && cur.Symbol->Is(SymPipeRunManifold) && next.Riser) {
        // The riser index comes from the position of the symbol and is checked before it is used
        // on the riser table; outside the table the gap adds nothing.
        const tStrangPos p = cur.GetPos();
        if (p.StrangInd >= 0 && p.StrangInd < m_pFiler->GetStrangCount())
          chosen = &m_pFiler->GetStrangData(p.StrangInd).Section;
      } else if (n == 2)
        chosen = cur.OwnSection ? cur.OwnSection.get() : next.OwnSection.get();
      else if (cur.GetPos().StrangInd < next.GetPos().StrangInd)
        chosen = GetEntitySection(cur);
    } else {
      if (IsSymbolOnSide(next, 0))
        chosen = GetEntitySection(next);
      else if (IsSymbolOnSide(cur, 1))
        chosen = GetEntitySection(cur);
      else if (next.Riser)
        chosen = GetEntitySection(next);
      else if (n == 2)
        chosen = cur.OwnSection ? cur.OwnSection.get() : next.OwnSection.get();
      else if (next.GetPos().StrangInd < cur.GetPos().StrangInd)
        chosen = GetEntitySection(cur);
    }
    if (!chosen) continue;
    // The first gap replaces result and later gaps add to it. If the first gap has no section, the
    // later ones add to what the caller passed in, so callers hand over a fresh section.
    if (i == from) {
      // The registry's run-time members are not part of a sum.
      const tSection keep = result;
      result = *chosen;
      result.PipeType = keep.PipeType;
      result.LineIds = keep.LineIds;
      result.MainLine = keep.MainLine;
    } else {
      result.Add(*chosen);
    }
  }
}

// --- the registry

void CSgDrawing::AddSection(int pipeType, const tSection& section, const AcDbObjectId& line, BOOL doubleBends) {
  if (line.isNull() || !section.IsSet(pipeType)) return;
  m_sections.push_back(section);
  tSection& added = m_sections.back();
  added.PipeType = pipeType;
  added.MainLine = line;
  added.LineIds = {line};
  // Doubles the count in the registry's copy; the caller's section stays as it is.
  if (doubleBends) added.AddBend90Count *= 2;
}

// Starts from an empty section and takes over just what MergeMaterial brings, whereas AddSection
// copies the whole section. Used for pieces that share the material of another line or symbol.
void CSgDrawing::AddSectionFrom(int pipeType, const tSection& section, const AcDbObjectId& line) {
  if (line.isNull() || !section.HasMaterial(pipeType)) return;
  tSection added;
  added.PipeType = pipeType;
  added.MainLine = line;
  added.LineIds = {line};
  added.MergeMaterial(section, false);
  m_sections.push_back(added);
}

// The length is written to the line before the registry decides whether to accept the section. In
// storey 0 the basement material is merged into a copy, so the caller's section is unchanged.
// Callers that pass storey -1 bypass the basement material.
void CSgDrawing::RegisterPipeLine(int pipeType, const tSection& section, const AcDbObjectId& line, int storey) {
  WriteComponentValueData(pipeType, section.Length, line);
  const tSection& basement = m_pFiler->Settings.KellerMaterial;
  if (storey == 0 && basement.HasMaterial(0)) {
    tSection merged = section;
    merged.MergeMaterial(basement, false);
    AddSection(pipeType, merged, line, FALSE);
  } else {
    AddSection(pipeType, section, line, FALSE);
  }
}

void CSgDrawing::RegisterChainLine(const tSymbolChain& chain, const tSection& section, const AcDbObjectId& line,
                                   int storey) {
  RegisterPipeLine(chain.PipeType, section, line, storey);
}

void CSgDrawing::RegisterChainPipeLine(const tSymbolChain& chain, int i, int j, const AcDbObjectId& line,
                                       BOOL fromChain) {
  if (i < 0 || j < 0 || i >= chain.GetCount() || j >= chain.GetCount()) AfxThrowInvalidArgException();
  tSection section;
  // With fromChain the stretch between i and j is summed; otherwise Section0 of the symbol at j
  // stands for the line. Section1 of both end symbols is added in either case.
  if (fromChain)
    SumChainSections(chain, i, j, section, nullptr);
  else if (chain.Entities[j].Symbol)
    section.Add(chain.Entities[j].Symbol->Section0);
  if (chain.Entities[i].Symbol) section.Add(chain.Entities[i].Symbol->Section1);
  if (chain.Entities[j].Symbol) section.Add(chain.Entities[j].Symbol->Section1);
  RegisterPipeLine(chain.PipeType, section, line, -1);
}

void CSgDrawing::CollectChainSection(const CArray<tSymbolEntity>& entities, int i, int j, tSection& out) const {
  const int lo = std::min(i, j), hi = std::max(i, j);
  // A bad range leaves out untouched here, where SumChainSections would throw.
  if (lo < 0 || hi >= int(entities.GetSize())) return;
  const int c = CompareChainEntries(entities[lo], entities[hi]);
  bool first = true;
  for (int k = lo; k < hi && c != 0; ++k) {
    // For lo 1 and hi 4 a negative comparison uses entries 1, 2 and 3, a positive one 2, 3 and 4.
    // Entries without a riser are passed over.
    const tSymbolEntity& used = entities[c < 0 ? k : k + 1];
    if (!used.Riser) continue;
    const tSection* s = used.OwnSection         ? used.OwnSection.get()
                        : used.Symbol           ? &used.Symbol->Section0
                        : used.Riser->Draw.Data ? &used.Riser->Draw.Data->Section
                                                : nullptr;
    if (!s) continue;
    if (first)
      out = *s;
    else
      out.Add(*s);
    first = false;
  }
}

void CSgDrawing::AddSymbolLineSections(const tSymbol* symbol) {
  const AcDbObjectIdArray* ids = DrawnEntities(symbol->Draw);
  if (!ids) return;
  const tSection& basement = m_pFiler->Settings.KellerMaterial;
  const tSection* source = nullptr;
  if (symbol->Draw.Pos.StoreyInd == 0 && basement.HasMaterial(0))
    source = &basement;
  else if (symbol->Section0.HasMaterial(0))
    source = &symbol->Section0;
  else if (symbol->Section1.HasMaterial(0))
    source = &symbol->Section1;
  if (!source) return;
  for (const AcDbObjectId& id : *ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool isLine = AcDbLine::cast(e) != nullptr;
    const AcDbObjectId layer = e->layerId();
    // Layer and type are read before the close, since the entity pointer must not be used after
    // it.
    e->close();
    if (!isLine) continue;
    auto known = m_layerPipeTypes.find(layer);
    // The pipe type is worked out once per layer and kept. Type 0, for a layer name without a
    // media key, is kept as well.
    if (known == m_layerPipeTypes.end()) {
      CString key;
      int type = 0;
      if (ExtractMediaKey(vxLayerUtil::getLayername(layer), key) && m_pMediaKeys)
        type = m_pMediaKeys->GetPipeTypeOfKey(key);
      known = m_layerPipeTypes.emplace(layer, type).first;
    }
    AddSectionFrom(known->second, *source, id);
  }
}

void CSgDrawing::SplitLine(const AcDbObjectId& oldLine, const AcDbObjectId& newLine) {
  if (oldLine.isNull() || newLine.isNull()) return;
  if (tSection* s = FindSectionByLine(oldLine)) {
    const tSection copy = *s;  // the registry may grow
    AddSectionFrom(copy.PipeType, copy, newLine);
  }
  const auto at = m_pipeRunIndex.find(oldLine);
  if (at == m_pipeRunIndex.end()) return;
  const int group = at->second;
  if (group < 0 || group >= int(m_pipeRuns.size()) || !m_pipeRuns[size_t(group)]) return;
  AcDbObjectIdArray& lines = *m_pipeRuns[size_t(group)];
  auto pos = std::find(lines.begin(), lines.end(), oldLine);
  // The new piece goes directly behind the line it was cut from, so the run keeps its order:
  // splitting A in {A, B} gives {A, new, B}. Its index entry lets a later split of the new piece
  // find the same run.
  lines.insert(pos == lines.end() ? pos : pos + 1, newLine);
  m_pipeRunIndex[newLine] = group;
}

// The group number is the position in m_pipeRuns and is stored in the index, so removing or
// reordering earlier runs would break every later number.
int CSgDrawing::AddPipeRun(const AcDbObjectIdArray& lines) {
  const int group = int(m_pipeRuns.size());
  m_pipeRuns.push_back(std::make_unique<AcDbObjectIdArray>(lines));
  for (const AcDbObjectId& id : lines) m_pipeRunIndex[id] = group;
  return group;
}

void CSgDrawing::OnLineSplit(const AcDbObjectId& oldLine, const AcDbObjectId& newLine) {
  if (CSgDrawing* d = Current()) d->SplitLine(oldLine, newLine);
}

// With no drawing current, every object counts as unmarked.
BOOL CSgDrawing::IsUnmarkedObject(const AcDbObjectId& id) {
  CSgDrawing* d = Current();
  return !d || !d->m_objectIndex3.count(id);
}

void CSgDrawing::AddFittingId(const AcDbObjectId& id) {
  if (!id.isNull()) m_fittingIds.push_back(id);
}
