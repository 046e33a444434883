// The chain builders of a drawing run: from a riser side, a riser, a storey
// distribution, the group around a symbol, the devices of a side and the
// branch of a chain, with the claims per pipe type; and the secondary-riser
// chains that pair pipe-run starts with pipe-run ends.
#include <algorithm>
#include <cmath>
#include <set>

#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"

using namespace SG;

namespace {

using ChainPtr = std::unique_ptr<tSymbolChain>;

bool IsWaterHeater(const tSymbol* s) { return s && s->IsWaterHeater(); }

// Claims are per-run fields of the symbol, written through the chain's view.
bool IsClaimed(const tSymbol* s, int pipeType) { return s->Draw.Conn && s->Draw.Conn->HasKind(pipeType); }
// The const_cast is needed because sides and chains hand out const symbols, while the claim has to
// be stored on the symbol itself, where the builders that run later look for it.
void Claim(const tSymbol* s, int pipeType) { const_cast<tSymbol*>(s)->Draw.GetConnList().Claim(pipeType); }

// A symbol that is in the chain but switched off counts as not held, so the pairing of secondary
// risers passes over chains that merely contain it.
bool HasActive(const tSymbolChain& c, const tSymbol* s) {
  const int at = c.IndexOfSymbol(s);
  return at >= 0 && c.Entities[at].IsActive();
}

const tSymbol* ActiveWaterHeater(const tSymbolChain& c) {
  for (const tSymbolEntity& e : c.Entities)
    if (e.IsActive() && IsWaterHeater(e.Symbol)) return e.Symbol;
  return nullptr;
}

// Compares addresses, not ids or types, so the symbol must be the very element stored in this
// side. A symbol of the other side gives -1.
int IndexOnSide(const tStrangSide& side, const tSymbol* s) {
  for (int i = 0; i < side.GetSymbolCount(); ++i)
    if (&side.Symbols[i] == s) return i;
  return -1;
}

}  // namespace

// Enters every symbol of the side into a new chain and switches on those that this pipe type may
// take, claiming them at once so that a later chain of the same type finds them taken. With
// pipeType 0 nothing is switched on or claimed, which gives a neutral list of the side. Without
// keepEmpty the result is null when no symbol became active. The caller owns the chain.
SG::tSymbolChain* CSgDrawing::BuildSideChain(const tStrangSide& side, int pipeType, BOOL addRiser, BOOL reverse,
                                             BOOL keepEmpty, BOOL deviceOnly, const tSymbolChain* include,
                                             const std::vector<int>* exclude) {
  const int n = side.GetSymbolCount();
  // The build position follows the side only if its riser part is linked to a storey and to riser
  // data; otherwise the position set by the caller stays.
  if (const tStrang* part = side.Draw.Strang; part && part->Draw.Storey && part->Draw.Data)
    m_buildPos = tStrangPos(part->Draw.Storey->Draw.Index, part->Draw.Data->Draw.Index);
  if (n == 0 && !keepEmpty) return nullptr;
  auto chain = std::make_unique<tSymbolChain>(pipeType);
  bool anyActive = false;
  for (int k = 0; k < n; ++k) {
    // Reverse walks from the far end: with three symbols the order is 2, 1, 0. BuildRiserChain
    // uses this for side 0 so that index 0 of both sides become neighbours where the halves join.
    const tSymbol* s = &side.Symbols[reverse ? n - 1 - k : k];
    bool active = false;
    // The first matching test decides. A claimed symbol stays off even if include names it, and
    // include is tested by membership, not by activity. The last case lets type 32 fall back on
    // type 16: a symbol without the meter flag that may be placed for 16 but not for 32 still
    // becomes active, and its claim is then made for 32.
    if (pipeType == 0 || IsClaimed(s, pipeType))
      active = false;
    else if (deviceOnly && !s->HasFlag(FlagMeter) && !s->Is(SymManifold))
      active = false;
    else if (include && include->IndexOfSymbol(s) < 0)
      active = false;
    else if (exclude && std::find(exclude->begin(), exclude->end(), s->Type) != exclude->end())
      active = false;
    else if (IsPlacementAllowed(s, pipeType))
      active = s->IsValid();
    else
      active = pipeType == 32 && !s->HasFlag(FlagMeter) && IsPlacementAllowed(s, 16);
    // Symbols that stay off are entered too, because later steps look them up by position or
    // switch them on, as SetSymbolActive does for devices. TrimChain removes them where they are
    // no longer wanted.
    chain->AddSymbol(s, TRUE);
    chain->Entities[chain->GetCount() - 1].SetActive(active);
    if (active) {
      Claim(s, pipeType);
      anyActive = true;
    }
  }
  if (!keepEmpty && !anyActive) return nullptr;
  // The riser is added after the test for active symbols, so a riser alone does not keep an
  // otherwise useless chain alive.
  if (addRiser && side.Draw.Strang) chain->AddRiser(side.Draw.Strang, reverse);
  chain->DeviceChain = deviceOnly;
  return chain.release();
}

// Joins both sides of one riser part in one storey into a single chain. Both halves are built with
// keepEmpty, so an empty side still yields a chain, and BuildStoreyChain relies on that when it
// writes to the result without a null test.
SG::tSymbolChain* CSgDrawing::BuildRiserChain(const tStrangPos& pos, int pipeType, const tSymbolChain* include,
                                              const std::vector<int>* exclude) {
  m_buildPos = pos;
  tStrang& part = m_pFiler->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd);
  // The sides must know their riser part for the riser element.
  for (tStrangSide& side : part.Sides) side.Draw.Strang = &part;
  tSymbolChain* left = BuildSideChain(part.Sides[0], pipeType, FALSE, TRUE, TRUE, FALSE, include, exclude);
  tSymbolChain* right = BuildSideChain(part.Sides[1], pipeType, TRUE, FALSE, TRUE, FALSE, include, exclude);
  // The riser starts switched off, so symbols of both sides follow each other directly.
  // BuildRunChains switches it on again where the pipes have to meet at the riser.
  right->SetRiserActive(false);
  return tSymbolChain::Join(left, right);
}

// Builds the horizontal chain of one storey across the range of risers that GetStrangRange gives
// for the pipe type, with the given symbol as its main symbol. The result is null if the symbol
// may not be placed, if it is a water heater already claimed for this type, or if the range is
// empty.
SG::tSymbolChain* CSgDrawing::BuildStoreyChain(const tSymbol* symbol, int pipeType, const std::vector<int>* exclude) {
  if (!IsPlacementAllowed(symbol, pipeType)) return nullptr;
  if (IsClaimed(symbol, pipeType) && IsWaterHeater(symbol)) return nullptr;
  const tSymbolPos& pos = symbol->Draw.Pos;
  const auto [first, last] = GetStrangRange(pos.StrangInd, pipeType);
  // The later rules override the earlier ones: a sewer connection turns the setting off, and a
  // water heater above storey 0 turns it on whatever the setting says. A water heater in storey 0
  // follows the setting.
  bool connected = m_pFiler->Settings.ConnectToSupplyChain != 0;
  if (symbol->Is(SymSewerConnection)) connected = false;
  if (IsWaterHeater(symbol) && pos.StoreyInd > 0) connected = true;
  ChainPtr include;
  // An unconnected chain is restricted through include. A water heater brings the symbols of its
  // whole riser part along, built with type 0 so that this lookup list claims nothing; another
  // symbol stands alone. A connected chain leaves include null, which means no restriction.
  if (!connected) {
    if (IsWaterHeater(symbol)) {
      include.reset(BuildRiserChain(pos, 0, nullptr, nullptr));
    } else {
      include = std::make_unique<tSymbolChain>(0);
      include->AddSymbol(symbol, TRUE);
    }
  }
  const bool sanitary = m_pFiler->GetNetType() == NetSanitary;
  tSymbolChain* result = nullptr;
  for (int i = first; i <= last && i >= 0 && i < m_pFiler->GetStrangCount(); ++i) {
    int t = pipeType;
    // In a sanitary net, another riser without a pipe in this type's slot is still passed through,
    // but built with type 0, so its symbols stay off and unclaimed. The real pipe type is written
    // back to the part before it is joined.
    if (sanitary && i != pos.StrangInd && m_pFiler->GetStrangData(i).Draw.PipeType[DrawRecordSlot(pipeType)] == 0)
      t = 0;
    tSymbolChain* part = BuildRiserChain(tStrangPos(pos.StoreyInd, i), t, include.get(), exclude);
    part->PipeType = pipeType;
    result = tSymbolChain::Join(result, part);
  }
  if (!result) return nullptr;
  if (!connected) {
    // The include list held just the house connection, so water heaters are still off here. The
    // first one found decides: if it is unclaimed, its type is switched on throughout the chain
    // and claimed by hand, since BuildSideChain claims only what it activates itself. If it is
    // already claimed, the search ends without a change.
    if (symbol->Is(SymHouseConnection) && pipeType == 8) {
      for (const tSymbolEntity& e : result->Entities)
        if (!e.IsActive() && e.Symbol && e.Symbol->Is(SymWaterHeater)) {
          if (!IsClaimed(e.Symbol, 8)) {
            result->SetTypeActive(e.Symbol->Type, true);
            for (const tSymbolEntity& f : result->Entities)
              if (f.Symbol && f.Symbol->Type == e.Symbol->Type) Claim(f.Symbol, 8);
          }
          break;
        }
    }
    // Inactive elements between two risers go; those outside the risers stay.
    const int firstRiser = result->FindRiserEntity(-1, 0);
    int lastRiser = -1;
    for (int i = result->GetCount() - 1; i >= 0; --i)
      if (result->Entities[i].Kind == tSymbolEntity::KindRiser) {
        lastRiser = i;
        break;
      }
    // Runs backwards so that a removal does not shift the elements still to be tested. With risers
    // at 1 and 4 it looks at 3 and then 2. A chain without a riser has firstRiser -1 and is left
    // as it is.
    for (int i = lastRiser - 1; i > firstRiser && firstRiser >= 0; --i)
      if (result->Entities[i].Kind == tSymbolEntity::KindSymbol && !result->Entities[i].IsActive())
        result->Entities.RemoveAt(i);
  }
  // The symbol may have stayed off, for example because it was claimed or excluded. A sanitary
  // chain without an active symbol of the main symbol's type is dropped.
  if (sanitary && !result->GetSymbolOfType(symbol->Type, 1)) {
    delete result;
    return nullptr;
  }
  result->MainSymbol = symbol;
  return result;
}

// Collects the symbols that belong with the given one by walking outwards from it in both
// directions until a symbol of a matching type or a gap ends the walk. The result has pipe type 0
// and makes no claims; BuildSymbolRun uses it as an include filter and ConnectSecondaryRisers as
// the chain that takes over the consumers. Manifolds have no group.
SG::tSymbolChain* CSgDrawing::BuildGroupChain(const tStrangSide& side, const tSymbol* symbol, int several) {
  if (symbol->Is(SymManifold)) return nullptr;
  ChainPtr chain(BuildRiserChain(symbol->Draw.Pos, 0, nullptr, nullptr));
  const int at = chain->IndexOfSymbol(symbol);
  if (at < 0) return nullptr;
  chain->Entities[at].SetActive(true);
  // A caller passing 0 leaves the choice to the count on the side. Water heater valves and fresh
  // water stations are counted together, so one of each gives 2 and several becomes 1, which
  // restricts the walk below to direct neighbours.
  if (several == 0) {
    int count = side.Symbols.CountOfType(symbol->Type);
    if (symbol->Is(SymWaterHeaterValve) || symbol->Is(SymFreshWaterStation))
      count = side.Symbols.CountOfType(SymWaterHeaterValve) + side.Symbols.CountOfType(SymFreshWaterStation);
    if (symbol->Is(SymStation)) count += side.Symbols.CountOfType(SymStation);
    several = count > 1 ? 1 : 0;
  }
  const tStorey& storey = m_pFiler->GetStorey(symbol->Draw.Pos.StoreyInd);
  const tStrang& part = storey.GetStrang(symbol->Draw.Pos.StrangInd);
  auto indexOf = [&](const tSymbol* s) { return IndexOnSide(part.Sides[s->Draw.Pos.Side], s); };
  for (int step : {-1, 1}) {
    const tSymbol* ref = symbol;
    for (int i = at + step; i >= 0 && i < chain->GetCount(); i += step) {
      tSymbolEntity& e = chain->Entities[i];
      // Elements without a symbol, such as the riser, and invalid symbols are stepped over without
      // ending the walk. They do not become the reference either, so the next symbol is still
      // measured against the last one taken.
      if (!e.Symbol || !e.Symbol->IsValid()) continue;
      if (SymbolTypesMatch(e.Symbol->Type, symbol->Type)) break;
      const int side0 = ref->Draw.Pos.Side, side1 = e.Symbol->Draw.Pos.Side;
      const int i0 = indexOf(ref), i1 = indexOf(e.Symbol);
      // Neighbours on one side differ by one index; across the riser both have the same index,
      // because the sides meet at index 0. Starting at index 2, the symbol at 1 is taken and
      // becomes the reference, so the one at 0 is a neighbour in turn.
      bool take = (side0 == side1 && std::abs(i0 - i1) == 1) || (side0 != side1 && i0 == i1);
      // With a single symbol of its kind, gaps on its own side do not matter. The other side is
      // then taken without the neighbour rule only if IsTessaplanSmart answers true.
      if (!take && several == 0 && side1 == symbol->Draw.Pos.Side) take = true;
      if (!take && several == 0 && side1 != symbol->Draw.Pos.Side && m_pFiler->IsTessaplanSmart()) take = true;
      if (!take) break;
      e.SetActive(true);
      ref = e.Symbol;
    }
  }
  std::vector<int> big;
  switch (symbol->Type) {
    case SymConnType: big = {13, 10, 25, 30, 50}; break;
    case SymWaterMeter:
    case SymValve:
    case SymFreeFlowValve: big = {13, 10, 30, 50}; break;
    case SymHeatMeter: big = {30, 50}; break;
    case SymGasMeter: big = {52}; break;
    default: break;
  }
  // These types are switched off after the walk and not during it, so a symbol standing behind one
  // of them has still been reached through it.
  for (int t : big) chain->SetTypeActive(t, false);
  // Trimming is what makes the group usable as a filter: BuildSideChain asks whether a symbol is
  // in the include chain, not whether it is active there.
  TrimChain(*chain, TRUE);
  return chain.release();
}

// With all set, every inactive element goes, risers included. Otherwise only inactive symbols
// between the first and the last riser are removed, and a chain with fewer than two risers is left
// unchanged.
void CSgDrawing::TrimChain(tSymbolChain& chain, BOOL all) const {
  int lo = 0, hi = chain.GetCount() - 1;
  if (!all) {
    lo = chain.FindRiserEntity(-1, 0);
    for (hi = chain.GetCount() - 1; hi >= 0 && chain.Entities[hi].Kind != tSymbolEntity::KindRiser; --hi) {}
    if (lo < 0 || hi <= lo) return;
  }
  for (int i = hi; i >= lo; --i)
    if (!chain.Entities[i].IsActive() && (all || chain.Entities[i].Kind == tSymbolEntity::KindSymbol))
      chain.Entities.RemoveAt(i);
}

// The group limits the run to the symbols that belong to the given one and is freed on return. A
// manifold has no group, so its run is not limited. The two-sided result is not null, whereas the
// one-sided one is null when nothing could be activated.
SG::tSymbolChain* CSgDrawing::BuildSymbolRun(const tStrangSide& side, int pipeType, const tSymbol* symbol,
                                             const std::vector<int>* exclude) {
  ChainPtr group(BuildGroupChain(side, symbol, 0));
  if (CanPairWithOppositeSide(*m_pFiler, symbol, pipeType))
    return BuildRiserChain(symbol->Draw.Pos, pipeType, group.get(), exclude);
  return BuildSideChain(side, pipeType, TRUE, FALSE, FALSE, FALSE, group.get(), exclude);
}

// Builds two chains: the devices of the side, which are returned, and the run behind the chosen
// device, which is stored as a sub-chain in that device's armature under the given tag.
SG::tSymbolChain* CSgDrawing::BuildDeviceChain(const tStrangSide& side, int pipeType, const tSymbol* symbol, int tag,
                                               const tSymbol* claimSymbol) {
  ChainPtr devices(BuildSideChain(side, pipeType, TRUE, FALSE, FALSE, TRUE, nullptr, nullptr));
  if (!devices) return nullptr;
  const tSymbol* device = symbol;
  // The last active device decides. If it carries the meter flag it replaces the symbol passed in;
  // if not, the search still stops there and the passed symbol stays.
  for (int i = devices->GetCount() - 1; i >= 0; --i)
    if (devices->Entities[i].Symbol && devices->Entities[i].IsActive()) {
      if (devices->Entities[i].Symbol->HasFlag(FlagMeter)) device = devices->Entities[i].Symbol;
      break;
    }
  if (pipeType == 32 && device->Is(SymConnType) && !devices->GetSymbolOfType(SymControlValve, 1) && !claimSymbol)
    return nullptr;
  devices->MainSymbol = device;
  // The claim has to come before the run is built, so that the run finds this symbol taken and
  // leaves it off.
  if (claimSymbol) Claim(claimSymbol, pipeType);
  tSymbolChain* run = BuildSymbolRun(side, pipeType, device, nullptr);
  if (!run) {
    // Without a run a device chain makes no sense, except for a manifold, which gets a minimal run
    // of the riser and itself.
    if (!device->Is(SymManifold)) return nullptr;
    run = new tSymbolChain(pipeType);
    run->AddRiser(side.Draw.Strang, TRUE);
    run->AddSymbol(device, TRUE);
    run->Tag = tag;
  }
  // The device chain above has already claimed the device, so the run normally received it
  // switched off and it has to be switched on by hand.
  run->SetSymbolActive(device, true);
  run->SetRiserActive(false);
  for (tSymbolEntity& e : run->Entities)
    if (e.Kind == tSymbolEntity::KindRiser) e.SetActive(false);
  if (device->Is(SymConnType)) {
    run->SetTypeActive(SymTee, false);
    run->LoopMode = 1;
  }
  // The check takes the pointer by reference and can leave it null, as CheckRunEndCommon does when
  // it deletes the chain. Hence the second test; deleting null does nothing.
  if (!CheckRunEnd(run) || !run) {
    delete run;
    return nullptr;
  }
  tSymbol* owner = const_cast<tSymbol*>(device);
  if (SgDraw::tArmature* a = GetArmature(owner->Draw, TRUE))
    a->GetMedium(pipeType, TRUE)->SetSubChain(run, tag);
  else
    delete run;
  // Without the device mark, DrawSymbolChain treats the chain by its other properties instead of
  // passing it to DrawDeviceChain.
  if (!device->HasFlag(FlagMeter)) devices->DeviceChain = 0;
  return devices.release();
}

// Gives each active symbol of the type a run of its own when the side has several. A device whose
// run fails is switched off and the others go on; the result is null if none of the type is left
// active.
SG::tSymbolChain* CSgDrawing::BuildDeviceChains(const tStrangSide& side, int pipeType, const tSymbol* symbol, int tag) {
  if (side.Symbols.CountOfType(symbol->Type) == 1) return BuildDeviceChain(side, pipeType, symbol, tag, nullptr);
  ChainPtr devices(BuildSideChain(side, pipeType, TRUE, FALSE, FALSE, TRUE, nullptr, nullptr));
  if (!devices) return nullptr;
  for (int i = 0; i < devices->GetCount(); ++i) {
    tSymbolEntity& e = devices->Entities[i];
    if (!e.IsActive() || !e.Symbol || !e.Symbol->Is(symbol->Type)) continue;
    const tSymbol* s = e.Symbol;
    // For a valve, a water meter found by the search that starts at the valve's position takes its
    // place, so the run is built for the meter and stored in its armature.
    if (symbol->HasFlag(FlagValve)) {
      const int meter = devices->FindSymbolOfType(SymWaterMeter, FALSE, i, 0, FALSE);
      if (meter >= 0) s = devices->Entities[meter].Symbol;
    }
    if (pipeType == 32 && symbol->Is(SymConnType) && !devices->GetSymbolOfType(SymControlValve, 1)) return nullptr;
    tSymbolChain* run = BuildSymbolRun(side, pipeType, s, nullptr);
    if (!run) {
      e.SetActive(false);
      continue;
    }
    run->SetSymbolActive(s, true);
    for (tSymbolEntity& r : run->Entities)
      if (r.Kind == tSymbolEntity::KindRiser) r.SetActive(false);
    tSymbol* owner = const_cast<tSymbol*>(s);
    SgDraw::tArmature* a = GetArmature(owner->Draw, TRUE);
    if (CheckRunEnd(run) && run && a) {
      a->GetMedium(pipeType, TRUE)->SetSubChain(run, tag);
      continue;
    }
    // The device is withdrawn completely: its run, its activity, its drawn entities and the data
    // for this pipe type all go. The entities are erased before the id list is cleared, because
    // the list is the record of what to erase.
    delete run;
    e.SetActive(false);
    owner->Draw.ObjectId = AcDbObjectId();
    if (a) {
      ElementeLoeschen(a->drawnIds);
      a->drawnIds.clear();
      if (SgDraw::tArmature::tMedium* m = a->FindMedium(pipeType)) m->Reset();
    }
    // A valve directly in front of the failed device goes with it: if element 4 fails, element 3
    // is switched off when it has the valve flag.
    if (i > 0 && devices->Entities[i - 1].Symbol && devices->Entities[i - 1].Symbol->HasFlag(FlagValve))
      devices->Entities[i - 1].SetActive(false);
  }
  if (!devices->GetSymbolOfType(symbol->Type, 1)) return nullptr;
  return devices.release();
}

// Moves the elements after startIndex up to and including endIndex into a new chain. The start
// element is copied and stays in the parent, so both chains meet there. Going left, startIndex
// follows the shrinking parent: from 5 to 3, elements 4 and 3 are removed and the start ends up at
// 3. Going right, the same position is removed repeatedly because the rest moves up.
SG::tSymbolChain* CSgDrawing::CreateBranchChain(tSymbolChain& parent, int& startIndex, int endIndex) {
  if (startIndex == endIndex) return nullptr;
  if (parent.GetCount() > 0) {
    const tStrangPos at = parent.Entities[0].GetPos();
    if (at.IsValid()) m_buildPos = at;
  }
  const int n = parent.GetCount();
  if (startIndex < 0 || startIndex >= n || endIndex < 0 || endIndex >= n) AfxThrowInvalidArgException();
  auto branch = std::make_unique<tSymbolChain>(parent.PipeType);
  branch->Entities.Add(parent.Entities[startIndex]);
  branch->SubChain = 1;
  branch->Depth = parent.Depth + 1;
  branch->Name = parent.Name;
  branch->PipesPos = parent.PipesPos;
  const int step = endIndex > startIndex ? 1 : -1;
  int at = startIndex + step;
  // Each move removes one element of the parent: at most |end - start| moves.
  for (int moves = std::abs(endIndex - startIndex); moves > 0; --moves) {
    tSymbolEntity e = parent.Entities[at];
    // A valve that was off in the parent is switched on in the branch, so it must be claimed here.
    if (!e.IsActive() && e.Symbol && e.Symbol->Is(SymValve)) {
      e.SetActive(true);
      Claim(e.Symbol, parent.PipeType);
    }
    branch->Entities.Add(e);
    parent.Entities.RemoveAt(at);
    if (step < 0) {
      --at;
      --startIndex;
    }
  }
  // A branch needs an active symbol other than a tee. If there is none the result is null, and the
  // moved elements remain removed from the parent.
  for (const tSymbolEntity& e : branch->Entities)
    if (e.IsActive() && e.Symbol && !e.Symbol->Is(SymTee)) return branch.release();
  return nullptr;
}

// Kind 3 searches along the chain's direction and kind 5 against it: with direction -1, kind 3
// goes towards lower indexes and kind 5 towards higher ones. A chain without a direction is not
// split.
BOOL CSgDrawing::SplitBranch(tSymbolChain& chain, int& startIndex, int splitKind, tSymbolChain*& branch) {
  branch = nullptr;
  if (splitKind != 3 && splitKind != 5) return FALSE;
  const int dir = chain.GetDirection();
  if (dir == 0) return FALSE;
  const int step = splitKind == 3 ? dir : -dir;
  const int end = FindRunEnd(chain, startIndex, step, splitKind == 5 ? 2 : 0);
  if (end == startIndex) return FALSE;
  branch = CreateBranchChain(chain, startIndex, end);
  return branch != nullptr;
}

void CSgDrawing::SplitTPeaces(tSymbolChain* chain) {
  if (!chain) return;
  // The index is passed by reference and still points at the tee after elements to its left were
  // removed, so the search can continue at the next position.
  for (int i = chain->FindSymbolOfType(SymTee, FALSE, 0, 0, FALSE); i >= 0 && i < chain->GetCount();
       i = chain->FindSymbolOfType(SymTee, FALSE, i + 1, 0, FALSE)) {
    SplitTPeace(chain, i);
    if (i + 1 >= chain->GetCount()) break;
  }
}

void CSgDrawing::SplitTPeace(tSymbolChain* chain, int& index) {
  if (!chain || index < 0 || index >= chain->GetCount()) return;
  if (!chain->Entities[index].IsActive() || !chain->Entities[index].Symbol) return;
  tSymbol* tee = const_cast<tSymbol*>(chain->Entities[index].Symbol);
  SgDraw::tTPeace* data = GetTPeace(tee->Draw, TRUE);
  if (!data) return;
  SgDraw::tTPeace::tMedium* medium = data->GetMedium(chain->PipeType, TRUE);
  tSymbolChain* first = nullptr;
  tSymbolChain* second = nullptr;
  // Mode 3 one branch to the left, 5 one to the right, 4 both.
  switch (tee->ConnMode) {
    case 4:
      // The first split corrects the index when it removes elements before the tee; the second one
      // depends on that to start at the tee again.
      SplitBranch(*chain, index, 3, first);
      SplitBranch(*chain, index, 5, second);
      break;
    case 3:
    case 5: SplitBranch(*chain, index, tee->ConnMode, first); break;
    default: break;
  }
  if (first) medium->pFirstBranch.reset(first);
  if (second) medium->pSecondBranch.reset(second);
  if (!medium->pFirstBranch && !medium->pSecondBranch) {
    // No branch: the tee is left to another run of the pipe type.
    chain->Entities[index].SetActive(false);
    tee->Draw.GetConnList().Claimed &= ~chain->PipeType;
  }
}

// The list takes over the chain and the caller's pointer becomes null. A null name keeps the one
// the chain already has.
void CSgDrawing::AddChain(std::vector<ChainPtr>& list, tSymbolChain*& chain, int tag, const wchar_t* name) {
  if (!chain) return;
  if (name) chain->Name = name;
  chain->Tag = tag;
  list.emplace_back(chain);
  chain = nullptr;
}

// Returns 1 when the run's list has taken the chain. On 0 the check may have deleted it and set
// the pointer to null; a pointer that is still set remains the caller's.
int CSgDrawing::AddCheckedChain(tSymbolChain*& chain, int tag, const wchar_t* name, BOOL check) {
  if (!chain) return 0;
  if (check && !CheckRunEnd(chain)) return 0;
  if (!chain) return 0;
  AddChain(m_chains, chain, tag, name);
  return 1;
}

// --- secondary risers

// Pairs each pipe-run start with the nearest free pipe-run end on its riser side (below first, then
// above) and moves the consumers grouped at the end from the chains that held them into group chains
// joined to the start's chains (the secondary risers).
void CSgDrawing::ConnectSecondaryRisers() {
  if (m_pipeRunStarts.empty()) return;
  // Raw pointers to the chains and to the sub-chains hanging on active meters. They stay valid
  // while m_chains grows, because the vector moves its owning pointers and not the chains.
  std::vector<tSymbolChain*> index;
  auto addIndexed = [&](tSymbolChain* c) {
    index.push_back(c);
    for (const tSymbolEntity& e : c->Entities) {
      if (!e.IsActive() || !e.Symbol || !e.Symbol->HasFlag(FlagMeter)) continue;
      auto* a = dynamic_cast<SgDraw::tArmature*>(e.Symbol->Draw.DrawData.get());
      SgDraw::tArmature::tMedium* m = a ? a->FindMedium(c->PipeType) : nullptr;
      if (m && m->pSubChain) index.push_back(m->pSubChain.get());
    }
  };
  for (auto& c : m_chains) addIndexed(c.get());
  for (auto& list : m_chainsByPipeType)
    for (auto& c : list) addIndexed(c.get());
  // Adds a chain to the run's chains and the index; false when refused.
  auto add = [&](tSymbolChain*& c, const wchar_t* name) {
    if (!AddCheckedChain(c, 0, name, TRUE)) {
      delete c;
      c = nullptr;
      return false;
    }
    addIndexed(m_chains.back().get());
    return true;
  };
  auto firstHolding = [&](const tSymbol* s, int mask) -> tSymbolChain* {
    for (tSymbolChain* c : index)
      if ((c->PipeType & mask) && HasActive(*c, s)) return c;
    return nullptr;
  };
  // An end found for one start is not offered to another, even if no chain gets linked through it
  // afterwards.
  std::set<const tSymbol*> used;
  for (const tSymbol* W : m_pipeRunStarts) {
    const tSymbolPos& wp = W->Draw.Pos;
    m_buildPos = wp;
    bool paired = false;
    for (int dir : {-1, 1}) {
      if (paired) break;
      for (int s = wp.StoreyInd + dir; s >= 0 && s < m_storeyCount && !paired; s += dir) {
        tStorey& storey = m_pFiler->GetStorey(s);
        if (wp.StrangInd >= storey.GetStrangCount()) continue;
        tStrang& part = storey.GetStrang(wp.StrangInd);
        tStrangSide& pside = part.Sides[wp.Side];
        pside.Draw.Strang = &part;
        const tSymbol* P = nullptr;
        for (int k = 0; k < pside.GetSymbolCount() && !P; ++k)
          if (pside.Symbols[k].Is(SymPipeRunEnd) && !used.count(&pside.Symbols[k])) P = &pside.Symbols[k];
        if (!P) continue;
        used.insert(P);
        paired = true;
        // The chains that hold W now; chains added below are not walked again.
        std::vector<tSymbolChain*> holders;
        for (tSymbolChain* c : index)
          if (HasActive(*c, W)) holders.push_back(c);
        for (tSymbolChain* C : holders) {
          tSymbolChain* D = firstHolding(P, C->PipeType);
          if (!D) continue;
          if (C->PipeType == 16 || C->PipeType == 32) {
            // With a water heater at both ends the link is dropped for this type, and start and
            // end are switched off in their chains.
            if (ActiveWaterHeater(*C) && ActiveWaterHeater(*D)) {
              C->SetSymbolActive(W, false);
              D->SetSymbolActive(P, false);
              continue;
            }
            if (ActiveWaterHeater(*D)) C->SetRiserActive(false);
          }
          const int gap = FirstIdGap(pside);
          // A gap in the ids before the end's own id restricts its group to direct neighbours;
          // otherwise BuildGroupChain decides from the count.
          const int several = gap >= 0 && gap < P->Id ? 1 : 0;
          tSymbolChain* group = BuildGroupChain(pside, P, several);
          int moved = 0;
          if (group) {
            for (tSymbolEntity& g : group->Entities) {
              if (!g.Symbol) continue;
              const int at = D->IndexOfSymbol(g.Symbol);
              if (at < 0) continue;
              // The group takes over the activity each element had in the old chain, which then
              // gives it up, so that the consumer is not drawn by both. The run end itself does
              // not count as moved: a group holding nothing else is dropped.
              g.SetActive(D->Entities[at].IsActive());
              D->Entities[at].SetActive(false);
              if (g.IsActive() && !g.Symbol->Is(SymPipeRunEnd)) ++moved;
            }
            if (moved == 0) {
              C->SetSymbolActive(W, false);
              D->SetSymbolActive(P, false);
              delete group;
              continue;
            }
            group->PipeType = D->PipeType;
            group->FixedHeight = D->FixedHeight;
            group->Depth = D->Depth;
          }
          tSymbolChain* standIn = group ? group : D;
          // If only one end of a type 8 link has a water heater, chains for 16 and, where its
          // media flags allow, 32 are built at the opposite end. When the heater is at the run
          // end, the new chain is limited to symbols of the start's chain and must contain more
          // than the run start.
          if (C->PipeType == 8) {
            const tSymbol* X = ActiveWaterHeater(*C);
            const tSymbol* Y = ActiveWaterHeater(*standIn);
            if (X && !Y) {
              for (int t : {16, 32}) {
                if (t == 32 && !MatchSymbolCategory(GetSymbolProps(*X).MediaFlags, 32, 0)) break;
                tSymbolChain* feed = BuildSideChain(pside, t, FALSE, FALSE, FALSE, FALSE, nullptr, nullptr);
                if (!feed) continue;
                ResetChainEntries(*feed);
                add(feed, L"Wassererwärmer über Nebenstrang");
              }
            } else if (Y && !X) {
              tStrang& wpart = m_pFiler->GetStorey(wp.StoreyInd).GetStrang(wp.StrangInd);
              tStrangSide& wside = wpart.Sides[wp.Side];
              wside.Draw.Strang = &wpart;
              for (int t : {16, 32}) {
                if (t == 32 && !MatchSymbolCategory(GetSymbolProps(*Y).MediaFlags, 32, 0)) break;
                tSymbolChain* feed = BuildSideChain(wside, t, FALSE, FALSE, FALSE, FALSE, C, nullptr);
                if (!feed) continue;
                ResetChainEntries(*feed);
                bool other = false;
                for (const tSymbolEntity& e : feed->Entities)
                  if (e.IsActive() && e.Symbol && !e.Symbol->Is(SymPipeRunStart)) other = true;
                if (other) {
                  add(feed, L"Wassererwärmer über Nebenstrang");
                  continue;
                }
                delete feed;
                for (int k : {16, 32})
                  if (tSymbolChain* h = firstHolding(W, k)) h->SetSymbolActive(W, false);
                break;
              }
            }
          }
          ResetChainEntries(*standIn);
          if (group && moved > 0) {
            // A copy is passed because add sets its argument to null, while the group is still
            // used below. If add refuses, the group has been deleted, so the loop must go on
            // without touching it.
            tSymbolChain* g = group;
            if (!add(g, nullptr)) {
              C->SetSymbolActive(W, false);
              continue;
            }
          }
          auto* link = new tSymbolChain(C->PipeType);
          link->AddSymbol(W, TRUE);
          link->AddSymbol(P, TRUE);
          // The name matters: DrawSymbolChain recognises these two-element links by it and passes
          // them to DrawSecondaryRiserChain.
          add(link, L"Nebenstrang");
          // A lone run end with nothing on the opposite side is shifted under or over its start
          // together with its group: start at x 500 and end at 480 move the symbols by 20. The
          // limit to slot 0 keeps the other slots from moving them again.
          if (DrawRecordSlot(C->PipeType) == 0 && pside.Symbols.CountOfType(P->Type) == 1 && several == 0 &&
              part.Sides[1 - wp.Side].GetSymbolCount() == 0) {
            const double dx = W->Draw.InsertPoint.x - P->Draw.InsertPoint.x;
            if (dx != 0.0)
              for (const tSymbolEntity& e : standIn->Entities)
                if (e.Symbol) MoveDrawnSymbol(const_cast<tSymbol*>(e.Symbol), AcGeVector3d(dx, 0, 0));
          }
        }
      }
    }
    // A start without a partner would leave an open pipe end, so it is switched off in the indexed
    // chains that hold it.
    if (!paired)
      for (tSymbolChain* c : index)
        if (HasActive(*c, W)) c->SetSymbolActive(W, false);
  }
}
