// The drinking-water scheme's pipes: the basement distribution chains, the
// run-end checks with the circulation loops, the risers with their vents and
// circulation connections; house connection, water heater, water meters,
// main manifold and multiple water meter.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "KdNetTrinkw.h"
#include "KdUiLibrary.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgDrawingGas.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "SgEditorSupport.h"
#include "SgMeterRow.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "base3d/framework/FrameworkHelpers.h"

using namespace SG;

#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

using ChainPtr = std::unique_ptr<tSymbolChain>;

// The pointer leads into the side's own symbol array, so it is good only as long as that array is
// not changed. Null means the side has no symbol of the type.
const tSymbol* FirstOfType(const tStrangSide& side, int type) {
  const int k = side.Symbols.FindByType(type);
  return k >= 0 ? &side.Symbols[k] : nullptr;
}
const std::vector<int> kExcluded{12, 16, 38, 14};
// The side chains of a pipe-run manifold's consumers leave out devices, tees,
// pipe-run starts and ends, heaters and the manifold itself.
const std::vector<int> kPipeRunExcluded{12, 16, 38, 14, 1, 2, 3, 13, 18, 10, 24};

// The pipe-run manifold beside the riser in the lowest storey, on either side.
const tSymbol* PipeRunManifoldOf(const tStrang* lowest) {
  if (!lowest) return nullptr;
  for (const tStrangSide& side : lowest->Sides)
    if (const tSymbol* p = FirstOfType(side, SymPipeRunManifold)) return p;
  return nullptr;
}

}  // namespace

// --- chains

void CSgDrawing::AddDistributionChain(tSymbolChain*& chain, int tag, const wchar_t* name) {
  // A null chain is accepted, so callers can pass on a builder's result untested. The chain ends
  // up in the list of its pipe type; a caller that needs it afterwards keeps its own pointer, as
  // BuildWaterHeaterChains does.
  if (!chain) return;
  chain->Distribution = TRUE;
  if (chain->PipeType == 32) {
    // In a circulation chain with a water heater, the heater stays as the only active symbol.
    // Without one, the chain is trimmed at the first station instead, which keeps its ends and the
    // station.
    if (chain->GetSymbolOfType(SymWaterHeater, 1)) {
      for (tSymbolEntity& e : chain->Entities)
        if (e.Symbol && !e.Symbol->Is(SymWaterHeater)) e.SetActive(false);
    } else if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this)) {
      static const int stations[] = {21, 45, -1};
      if (const tSymbol* s = chain->GetFirstSymbolOfTypes(stations)) sanitary->TrimCirculationAtStation(chain, s);
    }
  }
  if (m_pFiler->Settings.ConnectToSupplyChain == 0) {
    static const int decentral[] = {11, 21, 45, -1};
    const tSymbol* d = chain->GetFirstSymbolOfTypes(decentral);
    if (!d) {
      chain->PipesPos = 1;
    } else if (chain->PipeType == 16) {
      // A hot-water chain with a decentral device moves to position 1 only if its active symbols
      // are all of that device's type. One active tap or valve of another type leaves the position
      // as it was.
      bool all = true;
      for (const tSymbolEntity& e : chain->Entities)
        if (e.IsActive() && e.Symbol && e.Symbol->Type != d->Type) all = false;
      if (all) chain->PipesPos = 1;
    } else if (chain->PipeType == 32) {
      // The circulation copies the position of the hot-water chain of the same device so that both
      // run alike. The hot-water chain must therefore have been added before.
      if (tSymbolChain* hot = FindChainOfKind(d, GetChainsOfPipeType(16), 16)) chain->PipesPos = hot->PipesPos;
    }
  }
  static const int sources[] = {10, 30, 52, -1};
  // A chain with one of these sources goes to position 1 whatever was chosen above. The exception
  // is a main shut-off in a scheme with a single used riser.
  if (const tSymbol* s = chain->GetFirstSymbolOfTypes(sources))
    if (!(s->Is(SymMainShutOff) && m_usedStrangs.size() == 1)) chain->PipesPos = 1;
  SplitTPeaces(chain);
  AddChain(GetChainsOfPipeType(chain->PipeType), chain, tag, name);
}

// The distribution chains of the basement and the storeys, in this order: house connections to the
// main manifold or the multiple water meter, the garden valves, the chains of every riser side, the
// house connections without basement manifold, the water heaters, the riser lines, the secondary
// risers, the multiple water meters, and last the risers of every chain.
void CSgDrawingSanitary::BuildBasementChains() {
  BuildHouseConnectionChains();
  if (m_pFiler->IsTessaplanSmart() && !m_gardenValves.empty()) BuildGardenValveChains();
  // Filled while the riser sides are handled and used up by the water heaters' chains, so these
  // two calls must keep their order.
  std::vector<ChainPtr> heldBack;
  BuildRiserSideChains(heldBack);
  BuildPlainHouseConnectionChains();
  BuildWaterHeaterChains(heldBack);
  BuildRiserLineChains();
  ConnectSecondaryRisers();
  BuildMultiWaterMeterChains();
  // Runs last because it goes through the finished chains; one added after this loop would not get
  // its riser activated.
  for (const ChainPtr& c : m_chains) ActivateChainRiser(c.get());
}

// House connections to the main manifold (its distribution groups, the feed and the water heater's
// chain) or to the multiple water meter.
void CSgDrawingSanitary::BuildHouseConnectionChains() {
  // Loops over a copy of the list, so the loop stays valid whatever happens to the member while
  // chains are built. The other loops over house connections and heaters do the same.
  for (const tSymbol* H : std::vector<const tSymbol*>(m_houseConnections)) {
    if (const tSymbol* M = FindMainManifoldOfStrang(H->Draw.Pos.StrangInd)) {
      CSgManifoldSanitary* data = GetManifoldSanitary(M);
      const int ms = M->Draw.Pos.StoreyInd;
      // One cold-water chain is built for each distribution group, that is for each outlet of the
      // manifold. The conditional yields a temporary copy of the groups, which lives until the
      // loop ends.
      for (const auto& group : data ? data->m_groups : std::vector<std::vector<const tStrangData*>>()) {
        auto* C = new tSymbolChain(8);
        C->PipesPos = 1;
        for (size_t j = 0; j < group.size(); ++j) {
          const tStrangData* R = group[j];
          const tStrang* part = ms < int(R->Draw.StoreyParts.GetSize()) ? R->Draw.StoreyParts[ms] : nullptr;
          if (!part) continue;
          const tStrangPos p(ms, R->Draw.Index);
          // The manifold goes in ahead of the first riser that lies behind it, so the chain
          // follows the drawing from left to right. With risers 0, 1 and 2 and the manifold
          // between 1 and 2, the chain reads 0, 1, manifold, 2.
          if (M->Draw.Pos < p && !C->GetSymbolOfType(M->Type, 1)) {
            C->AddSymbol(M, TRUE);
            auto copy = std::make_unique<tSection>();
            // The manifold's entry gets a section of its own. It is the group's manifold section
            // if the manifold stands before the first riser, otherwise the section of the riser
            // that follows it.
            copy->Add(j == 0 ? group[0]->ManifoldSection : R->Section);
            C->Entities[C->GetCount() - 1].OwnSection = std::move(copy);
          }
          C->AddRiser(part, TRUE);
          // The riser enters the chain switched off; activation follows at the end of
          // BuildBasementChains. A pipe-run manifold below is also entered inactive and is
          // switched on by ActivatePipeRunManifold.
          C->Entities[C->GetCount() - 1].SetActive(false);
          const tStrang* lowest = R->Draw.StoreyParts.GetSize() > 0 ? R->Draw.StoreyParts[0] : nullptr;
          if (const tSymbol* P24 = PipeRunManifoldOf(lowest)) {
            C->InsertSymbolInOrder(P24);
            C->SetSymbolActive(P24, false);
            ClaimForPipe(P24, 8);
          }
        }
        // Reached when the risers of the group all lie before the manifold. It is then appended,
        // and the last riser and the manifold each get a separate copy of the manifold section,
        // since an entity owns its section alone.
        if (!C->GetSymbolOfType(M->Type, 1) && C->GetCount() > 0) {
          auto copy = std::make_unique<tSection>();
          copy->Add(group[0]->ManifoldSection);
          C->Entities[C->GetCount() - 1].OwnSection = std::make_unique<tSection>(*copy);
          C->AddSymbol(M, TRUE);
          C->Entities[C->GetCount() - 1].OwnSection = std::move(copy);
        }
        ClaimForPipe(M, 8);
        AddDistributionChain(C, 101, L"Kellerverteiler");
      }
      // The supply of the manifold is a chain of its own with two entries, manifold first. The
      // manifold's DrawConnection later pulls the house connection's line to an outlet.
      auto* feed = new tSymbolChain(8);
      feed->AddSymbol(M, TRUE);
      feed->AddSymbol(H, TRUE);
      ClaimForPipe(M, 8);
      ClaimForPipe(H, 8);
      AddCheckedChain(feed, 102, nullptr, TRUE);
      const tSymbol* S = FindDistributionSymbol(M->Draw.Pos.StrangInd, 16);
      // Only a central heater gets a cold-water chain from the manifold. A station or another
      // source of hot water found for this riser is left to its own chains.
      if (S && S->Is(SymWaterHeater)) {
        auto* heater = new tSymbolChain(8);
        heater->PipesPos = 1;
        heater->AddSymbol(M, TRUE);
        heater->AddSymbol(S, TRUE);
        ClaimForPipe(M, 8);
        ClaimForPipe(S, 8);
        AddCheckedChain(heater, 103, nullptr, TRUE);
      }
    } else if (const tSymbol* W = FindMultiCounterOfStrang(H->Draw.Pos.StrangInd)) {
      auto* feed = new tSymbolChain(8);
      feed->AddSymbol(W, TRUE);
      feed->AddSymbol(H, TRUE);
      AddCheckedChain(feed, 104, nullptr, TRUE);
      ClaimForPipe(H, 8);
      ClaimForPipe(W, 8);
    }
  }
}

// The chains of every riser side: its consumers at the riser's pipe-run manifold, connection
// types, storey manifolds, decentral heaters, water meters and valves; a basement device of the
// smart edition is held back for the water heater's chain.
void CSgDrawingSanitary::BuildRiserSideChains(std::vector<ChainPtr>& heldBack) {
  const bool smart = m_pFiler->IsTessaplanSmart();
  for (int r : m_usedStrangs) {
    const tStrangData& D = m_pFiler->GetStrangData(r);
    std::vector<tStrangSide*> sides;
    CollectStrangSides(r, sides);
    const tSymbol* P24 = PipeRunManifoldOf(D.Draw.StoreyParts.GetSize() > 0 ? D.Draw.StoreyParts[0] : nullptr);
    for (tStrangSide* A : sides) {
      // Sides without symbols have nothing to connect and are skipped, so the builders below can
      // count on at least one symbol and on a valid riser part.
      if (!A->Draw.Strang || A->GetSymbolCount() == 0) continue;
      const int storey = A->Draw.Strang->Draw.Storey ? A->Draw.Strang->Draw.Storey->Draw.Index : -1;
      // B is the opposite side in the same storey. The builders need it to decide which of two
      // sides takes on a connection shared by both.
      const tStrangSide* B = &A->Draw.Strang->Sides[1 - A->Side];
      const int top = GetTopSymbolStorey(r);
      if (P24) AddPipeRunManifoldSideChains(A, D, P24);
      BuildConnTypeChains(A, B, D, top);
      BuildStoreyManifoldChains(A, B, D, top);
      BuildDecentralHeaterChains(A);
      BuildWaterMeterSideChains(A, B, D, top, storey, smart, heldBack);
      BuildValveSideChains(A, D, storey, smart, heldBack);
    }
    // The manifold takes part in every chain of its consumers' pipe types.
    if (P24) ActivatePipeRunManifold(P24);
  }
}

// The side's consumers hang at the riser's pipe-run manifold, one sub-chain per medium.
void CSgDrawingSanitary::AddPipeRunManifoldSideChains(tStrangSide* A, const tStrangData& D, const tSymbol* P24) {
  for (int t : {8, 16}) {
    if (!CarriesPipe(D, t)) continue;
    // Each side yields its own chain, which is joined to the sub-chain gathered so far: after
    // three sides with hot-water consumers, the medium 16 holds one chain with all of them.
    // release() hands the old sub-chain to Join, and SetSubChain stores the result. If either the
    // chain or the draw data is missing, the chain is deleted here, as nobody else owns it.
    tSymbolChain* chain = BuildSideChain(*A, t, FALSE, FALSE, FALSE, FALSE, nullptr, &kPipeRunExcluded);
    CSgPipeRunManifold* data = GetPipeRunManifold(P24, TRUE);
    if (!chain || !data) {
      delete chain;
      continue;
    }
    SgDraw::tArmature::tMedium* M = data->GetMedium(t, TRUE);
    tSymbolChain* joined = tSymbolChain::Join(M->pSubChain.release(), chain);
    M->SetSubChain(joined, 136);
  }
}

// The connection count of a side whose storey distributor loops hot water.
void CSgDrawingSanitary::CountLoopConnections(tStrangSide* A, const tStrangSide* B, const tStrangData& D,
                                              const tSymbol* device, int top, bool needsNoConnType) {
  // Sets the side's count only if the device loops its hot water and the riser has circulation.
  // InsertWaterMeterBlock later reads whether the count is zero.
  if (!(IsLoopedThrough(device, 16, 0) && CarriesPipe(D, 32))) return;
  A->Draw.Value = 1;
  if (device->Draw.Pos.StoreyInd == top) {
    const bool meterA = A->Symbols.FindByType(SymWaterMeter) >= 0, meterB = B->Symbols.FindByType(SymWaterMeter) >= 0;
    // In the top storey the count becomes 2 on one side only where both sides qualify. With meters
    // on both sides, side 0 takes it; with a meter on this side alone, this side does.
    if (meterA && meterB) {
      if (A->Side == 0) ++A->Draw.Value;
    } else if (meterA) {
      ++A->Draw.Value;
    } else if (!needsNoConnType || B->Symbols.FindByType(SymConnType) < 0) {
      // The same idea without meters: if both sides have a looping device of this type, side 0
      // gets the count of 2 and side 1 stays at 1. If the other side has none, this side gets 2
      // whichever it is.
      const tSymbol* O = FirstOfType(*B, device->Type);
      if (!O || A->Side == 0 || !IsLoopedThrough(O, 16, 0)) ++A->Draw.Value;
    }
  } else if (device->Draw.Pos.StoreyInd == 0) {
    // The lowest storey counts nothing, unless it is also the top one, which the branch above has
    // already handled.
    A->Draw.Value = 0;
  }
}

// Connection-type chains, with a decentral heater nearer the riser or beyond it.
void CSgDrawingSanitary::BuildConnTypeChains(tStrangSide* A, const tStrangSide* B, const tStrangData& D, int top) {
  if (const tSymbol* CT = FirstOfType(*A, SymConnType)) {
    for (int t : {8, 16, 32}) {
      if (!CarriesPipe(D, t)) continue;
      // The three decentral types are tried in a fixed order, and the first one found decides for
      // this side.
      const tSymbol* DZ = FirstOfType(*A, 11);
      if (!DZ) DZ = FirstOfType(*A, 21);
      if (!DZ) DZ = FirstOfType(*A, 45);
      // True if the heater stands between the riser and the connection type: heater 0 and
      // connection type 1. The connection type is then fed through the heater. A heater without
      // circulation is claimed for pipe type 32 and no longer counts as lying in front.
      bool F = DZ && DZ->Id < CT->Id;
      if (DZ && t == 32 && !AllowsCirculation(DZ)) {
        ClaimForPipe(DZ, 32);
        F = false;
      }
      // With the heater beyond the connection type, hot water and circulation come from the
      // heater's own chains. The connection type is claimed so that it counts as served, and no
      // second chain is built.
      if (!F && DZ && (t == 16 || t == 32)) {
        ClaimForPipe(CT, t);
        continue;
      }
      tSymbolChain* chain = F ? BuildDeviceChain(*A, t, CT, 120, DZ) : BuildDeviceChains(*A, t, CT, 121);
      if (chain) {
        const int k = chain->FindSymbolOfType(SymDecentralHotWater, FALSE, 0, -1, FALSE);
        if (k >= 0) {
          chain->Name = L"Wassererwärmer dezentral";
          chain->Entities[k].SetActive(true);
          ClaimForPipe(chain->Entities[k].Symbol, t);
          // The hot water starts at the heater, so the riser, the valves and the meter in front of
          // it take no part in this chain. The cold-water chain keeps them.
          if (t == 16) {
            chain->SetRiserActive(false);
            chain->SetTypeActive(SymValve, false);
            chain->SetTypeActive(SymWaterMeter, false);
          }
        }
        chain->PipesPos = 0;
        if (F) {
          chain->SetSymbolActive(DZ, true);
          // Only hot water and circulation drop the riser; the cold water still has to come from
          // it to reach the heater.
          if (t == 16 || t == 32) chain->SetRiserActive(false);
        }
        AddCheckedChain(chain, 122, nullptr, TRUE);
      }
      if (t == 16) CountLoopConnections(A, B, D, CT, top, false);
    }
  }
}

// Storey-manifold chains.
void CSgDrawingSanitary::BuildStoreyManifoldChains(tStrangSide* A, const tStrangSide* B, const tStrangData& D,
                                                   int top) {
  if (const tSymbol* MF = FirstOfType(*A, SymManifold)) {
    // A storey manifold serves cold and hot water only. The loop count is taken even if no chain
    // came out, because it depends on the symbol and not on the chain.
    for (int t : {8, 16}) {
      if (!CarriesPipe(D, t)) continue;
      if (tSymbolChain* chain = BuildDeviceChain(*A, t, MF, 123, nullptr)) {
        chain->PipesPos = 0;
        AddCheckedChain(chain, 124, nullptr, TRUE);
      }
      if (t == 16) CountLoopConnections(A, B, D, MF, top, true);
    }
  }
}

// Decentral heaters: their hot water, and circulation where they allow it.
void CSgDrawingSanitary::BuildDecentralHeaterChains(tStrangSide* A) {
  for (int type : {11, 21, 45, 25})
    for (int k = 0; k < A->GetSymbolCount(); ++k) {
      const tSymbol* Z = &A->Symbols[k];
      // A device that already has a hot-water connection is passed over, so it does not get a
      // second set of chains.
      if (!Z->Is(type) || (Z->Draw.Conn && Z->Draw.Conn->HasKind(16))) continue;
      // A device listed among the water heaters supplies the whole storey, so its chain covers
      // both sides; CheckSymbols may have put it there. The others supply only the run on their
      // own side.
      bool source = std::find(m_waterHeaters.begin(), m_waterHeaters.end(), Z) != m_waterHeaters.end();
      tSymbolChain* hot = source ? BuildStoreyChain(Z, 16, &kExcluded) : BuildSymbolRun(*A, 16, Z, &kExcluded);
      if (hot) {
        // The heater makes the hot water on the spot, so the riser is not part of the chain's
        // supply.
        hot->SetRiserActive(false);
        if (hot->GetCount() > 1 && hot->Entities[1].IsActive() && hot->Entities[1].Symbol &&
            hot->Entities[1].Symbol->Is(SymTee))
          hot->SetTypeActive(SymTee, false);
        bool atConnType = false;
        for (const tSymbolEntity& e : hot->Entities)
          if (e.Symbol && e.Symbol->Is(SymConnType) &&
              static_cast<const tSidePos&>(e.Symbol->Draw.Pos) == static_cast<const tSidePos&>(Z->Draw.Pos))
            atConnType = true;
        // With a connection type on the same side, the device counts as a local supply even if it
        // is a listed heater. Its chain is then added as a checked one and its circulation is
        // built along the side.
        if (atConnType) {
          hot->LoopMode = 1;
          source = false;
        } else if (A->Draw.Strang->PipesPos[0] == 2) {
          hot->PipesPos = 1;
          hot->Name = L"Temperaturoptimiert";
        }
      }
      tSymbolChain* hotAdded = hot;
      // Worked out before the chain is handed over, because adding takes the pointer by reference
      // and may delete a chain that fails its check. The test for more than 0 ignores a valve in
      // the first place.
      const bool hotHasValve = hot && hot->FindSymbolOfType(SymControlValve, FALSE, 1, -1, FALSE) > 0;
      if (source)
        AddDistributionChain(hot, 125, nullptr);
      else
        AddCheckedChain(hot, 126, nullptr, TRUE);
      (void)hotAdded;
      if (!AllowsCirculation(Z)) {
        ClaimForPipe(Z, 32);
        continue;
      }
      if (source) {
        // The circulation of a listed heater is added here only if its hot-water chain contains a
        // control valve: a short chain from the riser to the device. BuildWaterHeaterChains builds
        // the storey's circulation chain.
        if (hotHasValve) {
          auto* circ = new tSymbolChain(32);
          circ->AddRiser(A->Draw.Strang, TRUE);
          circ->AddSymbol(Z, TRUE);
          ClaimForPipe(Z, 32);
          AddCheckedChain(circ, 127, nullptr, TRUE);
        }
      } else if (tSymbolChain* circ = BuildSymbolRun(*A, 32, Z, &kExcluded)) {
        // The circulation runs back to the device, not to the riser, just as its hot water starts
        // there.
        circ->SetRiserActive(false);
        if (A->Draw.Strang->PipesPos[0] == 2) {
          circ->PipesPos = 1;
          circ->Name = L"Temperaturoptimiert";
        }
        AddCheckedChain(circ, 128, nullptr, TRUE);
      }
    }
}

// Water-meter chains, and the circulation of a control valve nearer the riser than the meter.
void CSgDrawingSanitary::BuildWaterMeterSideChains(tStrangSide* A, const tStrangSide* B, const tStrangData& D, int top,
                                                   int storey, bool smart, std::vector<ChainPtr>& heldBack) {
  if (const tSymbol* WM = FirstOfType(*A, SymWaterMeter)) {
    for (int t : {8, 16}) {
      if (!CarriesPipe(D, t)) continue;
      if (t == 16) {
        // A decentral heater on either side of this storey makes its own hot water, so the meter
        // gets no hot-water chain from the riser.
        const tStrang& part = *A->Draw.Strang;
        bool decentral = false;
        for (const tStrangSide& s : part.Sides)
          decentral = decentral || s.Symbols.FindByType(11) >= 0 || s.Symbols.FindByType(21) >= 0;
        if (decentral) continue;
      }
      // In the lowest storey of the smart edition this builder makes no cold-water chain for the
      // meter. The hot-water chain is held back instead, until AttachHeldBackChains hangs it below
      // the heater's chain.
      if (storey == 0 && smart && t == 8) continue;
      tSymbolChain* chain = BuildDeviceChains(*A, t, WM, 105);
      if (chain) {
        if (storey == 0 && smart && t == 16)
          AddChain(heldBack, chain, 106, nullptr);
        else
          AddCheckedChain(chain, 107, nullptr, TRUE);
      }
      if (t != 16) continue;
      if (IsLoopedThrough(WM, 16, 0) && CarriesPipe(D, 32)) {
        A->Draw.Value = 1;
        // In the top storey the count rises to 2 on one side only: on side 0 if both sides have a
        // meter, otherwise on the side that has it.
        if (WM->Draw.Pos.StoreyInd == top && (B->Symbols.FindByType(WM->Type) < 0 || A->Side == 0)) ++A->Draw.Value;
      }
      // A circulation control valve nearer the riser than the meter.
      if (const tSymbol* CV = FirstOfType(*A, SymControlValve); CV && CV->Id < WM->Id)
        if (tSymbolChain* circ = BuildSideChain(*A, 32, TRUE, FALSE, FALSE, TRUE, nullptr, nullptr)) {
          // Searched from the far end, and only one inactive meter is switched on again, so the
          // circulation chain ends at the meter beyond the control valve.
          for (int i = circ->GetCount() - 1; i >= 0; --i)
            if (!circ->Entities[i].IsActive() && circ->Entities[i].Symbol &&
                circ->Entities[i].Symbol->Is(SymWaterMeter)) {
              circ->Entities[i].SetActive(true);
              break;
            }
          AddCheckedChain(circ, 129, nullptr, FALSE);
        }
    }
  }
}

// Valve chains (a free-flow valve before a plain one).
void CSgDrawingSanitary::BuildValveSideChains(tStrangSide* A, const tStrangData& D, int storey, bool smart,
                                              std::vector<ChainPtr>& heldBack) {
  // A free-flow valve takes precedence; a plain valve is looked for only if there is none. One
  // device chain per pipe type is then built from the valve chosen.
  const tSymbol* VA = FirstOfType(*A, SymFreeFlowValve);
  if (!VA) VA = FirstOfType(*A, SymValve);
  if (VA) {
    for (int t : {8, 16}) {
      if (!CarriesPipe(D, t)) continue;
      if (t == 8 && A->Symbols.FindByType(SymTee) >= 0) break;
      if (storey == 0 && smart && t == 8) continue;
      tSymbolChain* chain = BuildDeviceChain(*A, t, VA, 108, nullptr);
      if (!chain) continue;
      if (storey == 0 && smart && t == 16)
        AddChain(heldBack, chain, 109, nullptr);
      else
        AddCheckedChain(chain, 110, nullptr, TRUE);
    }
  }
}

void CSgDrawingSanitary::ActivatePipeRunManifold(const tSymbol* P24) {
  for (int t : {8, 16}) {
    const CSgPipeRunManifold* data = GetPipeRunManifold(P24, FALSE);
    const SgDraw::tArmature::tMedium* M = data ? data->FindMedium(t) : nullptr;
    // Only media that gathered a sub-chain count. A riser whose consumers take cold water alone
    // therefore switches the manifold on in the cold-water chains and leaves the hot-water ones as
    // they are.
    if (!M || !M->pSubChain) continue;
    for (const ChainPtr& c : GetChainsOfPipeType(M->pSubChain->PipeType))
      if (c->IndexOfSymbol(P24) >= 0) c->SetSymbolActive(P24, true);
  }
}

// House connections without basement manifold.
void CSgDrawingSanitary::BuildPlainHouseConnectionChains() {
  for (const tSymbol* H : std::vector<const tSymbol*>(m_houseConnections)) {
    const int r = H->Draw.Pos.StrangInd;
    // Risers served by a main manifold or a multiple water meter got their chain from
    // BuildHouseConnectionChains. Both lookups build the device's data on demand, so they can be
    // asked here.
    if (FindMainManifoldOfStrang(r) || FindMultiCounterOfStrang(r)) continue;
    tSymbolChain* chain = BuildStoreyChain(H, 8, nullptr);
    AddDistributionChain(chain, 111, nullptr);
  }
}

// Water heaters: hot water and circulation from the source; the held-back basement devices hang
// below the hot-water chain.
void CSgDrawingSanitary::BuildWaterHeaterChains(std::vector<ChainPtr>& heldBack) {
  for (const tSymbol* S : std::vector<const tSymbol*>(m_waterHeaters))
    for (int t : {16, 32}) {
      tSymbolChain* chain = BuildStoreyChain(S, t, &kExcluded);
      tSymbolChain* hotChain = chain;
      AddDistributionChain(chain, 112, L"Wassererwärmer");
      if (t == 16) AttachHeldBackChains(heldBack, hotChain);
    }
}

// Riser lines of every side; circulation risers of the loops.
void CSgDrawingSanitary::BuildRiserLineChains() {
  for (int r : m_usedStrangs) {
    tStrangData& D = m_pFiler->GetStrangData(r);
    std::vector<tStrangSide*> sides;
    CollectStrangSides(r, sides);
    // Kept for the riser as a whole and not per side: a pipe-run start found from one side may be
    // closed by a pipe-run end on a side handled later.
    std::vector<const tSymbolChain*> loops;
    for (tStrangSide* A : sides) {
      if (!A->Draw.Strang || A->GetSymbolCount() == 0) continue;
      BuildRiserLineSideChains(A, D, r, loops);
    }
    if (CarriesPipe(D, 32)) ConnectCirculationRisers(r, D);
  }
}

// The lines of one side, per pipe of the riser. Circulation: the control valve's device chain; the
// side's own line only where a pipe-run end closes a loop that a pipe-run start opened.
void CSgDrawingSanitary::BuildRiserLineSideChains(tStrangSide* A, tStrangData& D, int r,
                                                  std::vector<const tSymbolChain*>& loops) {
  tStrang* part = A->Draw.Strang;
  const int storey = part->Draw.Storey ? part->Draw.Storey->Draw.Index : -1;
  for (int slot = 0; slot < 3; ++slot) {
    const int t = D.Draw.PipeType[slot];
    // A slot with pipe type 0 is unused, so a riser with cold water alone passes this loop once.
    if (!t) continue;
    if (t == 32 && part->PipesPos[0] != 2) {
      // The device chain is built before the armature is read, because the sub-chain looked at
      // below hangs on the valve's draw data. It counts as an open loop if it contains a pipe-run
      // start.
      if (const tSymbol* CV = FirstOfType(*A, SymControlValve))
        if (tSymbolChain* devices = BuildDeviceChain(*A, 32, CV, 134, nullptr)) {
          const auto* a = dynamic_cast<const SgDraw::tArmature*>(CV->Draw.DrawData.get());
          const SgDraw::tArmature::tMedium* m = a ? a->FindMedium(32) : nullptr;
          if (m && m->pSubChain && m->pSubChain->GetSymbolOfType(SymPipeRunStart, 1))
            loops.push_back(m->pSubChain.get());
          AddCheckedChain(devices, 135, nullptr, TRUE);
        }
      const tSymbol* end = FirstOfType(*A, SymPipeRunEnd);
      // A loop closes where the pipe-run end of this side lies on the same storey, riser and side
      // as the start. Without a match the side gets no circulation line of its own.
      const auto open = std::find_if(loops.begin(), loops.end(), [&](const tSymbolChain* c) {
        const tSymbol* start = c->GetSymbolOfType(SymPipeRunStart, 1);
        return end && start &&
               static_cast<const tSidePos&>(start->Draw.Pos) == static_cast<const tSidePos&>(end->Draw.Pos);
      });
      if (open == loops.end()) continue;
      // Removed once closed, so one pipe-run start gives rise to a single circulation line.
      loops.erase(open);
    } else if (t == 32) {
      continue;
    }
    tSymbolChain* chain = BuildSideChain(*A, t, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    if (!chain) continue;
    if (part->PipesPos[0] == 2) {
      chain->PipesPos = t == 8 ? 0 : 1;
      chain->Name = L"Temperaturoptimiert";
    }
    // If the storeys are fed from the supply chain, the basement's cold water moves to position 1.
    // This applies only to risers that carry hot water as well.
    if (m_pFiler->Settings.ConnectToSupplyChain && storey == 0 && t == 8 && D.MaxPipeType >= 16) chain->PipesPos = 1;
    // Without a main manifold the riser's own line reaches its pipe-run
    // manifold: above, at the basement distribution's height.
    if (storey == 0 && chain->PipesPos < 0 && chain->GetSymbolOfType(SymPipeRunManifold, 1) &&
        !FindMainManifoldOfStrang(r))
      chain->PipesPos = 1;
    // The copy is used only after a successful add. A failed check deletes the chain and sets the
    // first pointer to null, which the copy would not show.
    tSymbolChain* added = chain;
    if (AddCheckedChain(chain, 113, nullptr, TRUE) && storey == 0 && t == 16)
      added->SetTypeActive(SymWaterMeter, false);
  }
}

// The circulation risers: along the loops of the riser's sides, or from the pipe-run manifold of the
// riser farthest from the house connection.
void CSgDrawingSanitary::ConnectCirculationRisers(int r, const tStrangData& D) {
  bool loops = false;
  // The marks come from CheckRunEnd, which sets 1 for a hot-water run that needs circulation, and
  // from the trimming methods, which set 0. This method must therefore run after the riser's
  // chains have been added.
  for (const auto& [side, value] : m_loopSides) loops = loops || (side.StrangInd == r && value != 0);
  if (loops) {
    ActivateRiserInChains(r, 32);
  } else if (!m_pipeRunManifolds.empty() && !m_houseConnections.empty() && !m_usedStrangs.empty()) {
    // The circulation returns from the manifold of the riser farthest
    // from the house connection.
    const int house = m_houseConnections.front()->Draw.Pos.StrangInd;
    // Only a house connection at one end of the risers has a farthest one. With risers 0 to 3 it
    // is 3 for a house connection at 0, and 0 for one at 3; one at riser 1 gives none.
    const bool farthest =
        (house == 0 && r == m_usedStrangs.back()) || (house == m_usedStrangs.back() && r == m_usedStrangs.front());
    const tSymbol* P =
        farthest ? PipeRunManifoldOf(D.Draw.StoreyParts.GetSize() > 0 ? D.Draw.StoreyParts[0] : nullptr) : nullptr;
    const auto* data = P ? GetPipeRunManifold(P, FALSE) : nullptr;
    const SgDraw::tArmature::tMedium* hot = data ? data->FindMedium(16) : nullptr;
    auto& circulation = GetChainsOfPipeType(32);
    // The manifold joins the circulation only if it really has hot-water consumers, and it is
    // switched on in the first circulation chain alone.
    if (hot && hot->pSubChain && hot->pSubChain->GetCount() > 0 && !circulation.empty())
      circulation.front()->SetSymbolActive(P, true);
  }
}

// Multiple water meters: a chain from the meter to each riser it feeds, and its sockets.
void CSgDrawingSanitary::BuildMultiWaterMeterChains() {
  if (m_multiCounters.empty()) return;
  // The cold-water chains are collected first, because adding chains inside the loop changes the
  // lists. The new chains are thus not examined themselves.
  std::vector<tSymbolChain*> start;
  for (const ChainPtr& c : m_chains)
    if (c->PipeType == 8) start.push_back(c.get());
  std::vector<tStrangPos> done;
  for (tSymbolChain* C : start) {
    const int k = C->FindRiserEntity(-1, 0);
    if (k < 0 || !C->Entities[k].Riser) continue;
    const tStrangPos pos = C->Entities[k].GetPos();
    // Several chains may start at the same storey and riser. Only the first one counts, so that
    // the meter gets one outlet for the riser there.
    if (std::find(done.begin(), done.end(), pos) != done.end()) continue;
    done.push_back(pos);
    const tSymbol* W = FindMultiCounterOfStrang(pos.StrangInd);
    if (!W) continue;
    auto* chain = new tSymbolChain(C->PipeType);
    chain->AddSymbol(W, TRUE);
    chain->AddRiser(C->Entities[k].Riser, TRUE);
    AddCheckedChain(chain, 114, nullptr, TRUE);
    GetMultiWaterCounter(W)->AddSocketAt(pos.StoreyInd, pos.StrangInd);
  }
  // Laid out after the loop, when the sockets are complete: their number sets the height of the
  // row, and their order is settled by sorting.
  for (const tSymbol* W : m_multiCounters) GetMultiWaterCounter(W)->Layout(const_cast<tSymbol*>(W), 0);
}

namespace {
int ComparePositions(const tSymbolPos& a, const tSymbolPos& b) { return a < b ? -1 : b < a ? 1 : 0; }
}  // namespace

void CSgDrawingSanitary::BuildGardenValveChains() {
  const double u = m_drawingUnit;
  const tSymbol* G0 = m_gardenValves.front();
  // Without a source of cold water for the first valve's riser there is nothing to branch from,
  // and the valves get no chains.
  const tSymbol* Q = FindDistributionSymbol(G0->Draw.Pos.StrangInd, 8);
  if (!Q) return;
  const int n = int(m_gardenValves.size());
  tStrangSide& SQ = SideOf(Q);
  const tSymbol* T = nullptr;
  if (const tSymbol* M = FindMainManifoldOfStrang(Q->Draw.Pos.StrangInd))
    for (int k = 0; k < SQ.GetSymbolCount() && !T; ++k) {
      const tSymbol* c = &SQ.Symbols[k];
      // Looks for a connection type that lies between the main manifold and the source, in either
      // direction. With manifold 0, connection type 1 and source 2, both comparisons give 1 and it
      // matches; if it lay beyond the source, they would differ.
      if (c->Is(SymConnType) &&
          ComparePositions(c->Draw.Pos, M->Draw.Pos) == ComparePositions(Q->Draw.Pos, c->Draw.Pos))
        T = c;
    }
  if (T) {
    auto* V = new tSymbolChain(8);
    V->AddSymbol(T, TRUE);
    // Claimed for cold and hot water at once, so that no other chain treats the connection type as
    // unserved.
    ClaimForPipe(T, 8 | 16);
    for (const tSymbol* g : m_gardenValves) {
      V->AddSymbol(g, TRUE);
      ClaimForPipe(g, 8);
    }
    const double ceiling =
        m_pFiler
            ->GetStorey(SQ.Draw.Strang && SQ.Draw.Strang->Draw.Storey ? SQ.Draw.Strang->Draw.Storey->Draw.Index
                                                                      : Q->Draw.Pos.StoreyInd)
            .Draw.Levels[2];
    // The line rises with the number of valves: two give 33 * 2 + 7 = 73 units above the ceiling
    // level, three give 106.
    V->FixedHeight = ceiling + (33.0 * n + 7) * u;
    tSymbol* t = const_cast<tSymbol*>(T);
    if (!t->Props || t->Props->Height == 0) t->Draw.InsertPoint.y = ceiling - 210 * u;
    // The valves' chain becomes the sub-chain of the connection type and is owned by it. The feed
    // added next leads only from the source to the connection type, which is where
    // DrawGardenValveBranch picks it up.
    GetArmatureOf(t->Draw)->GetMedium(8, TRUE)->SetSubChain(V, 130);
    auto* feed = new tSymbolChain(8);
    feed->AddSymbol(Q, TRUE);
    feed->AddSymbol(T, TRUE);
    AddCheckedChain(feed, 131, L"Gartenventile_Hausanschluss", TRUE);
    return;
  }
  // A pipe-run end of the run's own in the storey above the house connection
  // starts the garden-valve distribution.
  m_runSymbols.push_back(std::make_unique<tSymbol>());
  // The drawing owns this symbol because chains store only pointers to their symbols. It has to
  // outlive them, which is why Reset and not this method frees it.
  tSymbol* X = m_runSymbols.back().get();
  X->SetBlockName(L"PipeRunEnd");
  X->Draw.Pos = tSymbolPos(Q->Draw.Pos.StoreyInd + 1, G0->Draw.Pos.StrangInd, 1, -1);
  auto* V = new tSymbolChain(8);
  V->AddSymbol(X, TRUE);
  for (const tSymbol* g : m_gardenValves) {
    // Sorted in around the pipe-run end, so valves may lie on both sides of it. The placement
    // further down depends on the place it ends up with.
    V->InsertSymbolInOrder(g);
    ClaimForPipe(g, 8);
  }
  // Looks at the two ends of the chain. A garden valve there with a length in its second section
  // and none in the first gets a short section of its own, so its piece of the line does not count
  // with length 0.
  for (int at : {0, V->GetCount() - 1}) {
    tSymbolEntity& e = V->Entities[at];
    if (e.Symbol && e.Symbol->Is(SymOutletValve5LU) && e.Symbol->Section1.Length != 0 &&
        e.Symbol->Section0.Length == 0) {
      e.OwnSection = std::make_unique<tSection>();
      e.OwnSection->Length = 0.1 * m_metresPerUnit;
    }
  }
  // The spacing of 2.5 pipe distances serves twice: it keeps the line below the pipe level and the
  // pipe-run end beside the cold riser. A distance of 40 gives 100 units.
  const double d = 2.5 * m_pFiler->Settings.PipeSpacingTW * u;
  const int pipesAbove[2] = {1, 0};
  V->FixedHeight = GetPipeLevelAt(Q->Draw.Pos, pipesAbove, 8) - d;
  const std::vector<tLineSeg>& cold = m_pFiler->GetStrangData(G0->Draw.Pos.StrangInd).Draw.RiserLines[0];
  X->Draw.InsertPoint = AcGePoint3d((cold.empty() ? 0.0 : cold.front().start.x) + d, V->FixedHeight, 0);
  const int i = V->IndexOfSymbol(X);
  // A neighbour in the chain overrides the place beside the riser. The pipe-run end goes 500 units
  // to the right of the valve before it, or, if it comes first, 500 units to the left of the next
  // one.
  if (i > 0)
    X->Draw.InsertPoint.x = V->Entities[i - 1].Symbol->Draw.InsertPoint.x + 500 * u;
  else if (i == 0 && V->GetCount() > 1)
    X->Draw.InsertPoint.x = V->Entities[1].Symbol->Draw.InsertPoint.x - 500 * u;
  AddCheckedChain(V, 132, L"Gartenventilverteiler", TRUE);
  auto* feed = new tSymbolChain(8);
  feed->AddSymbol(Q, TRUE);
  feed->AddSymbol(X, TRUE);
  AddCheckedChain(feed, 133, L"Gartenventile_Hausanschluss", TRUE);
}

void CSgDrawingSanitary::AttachHeldBackChains(std::vector<std::unique_ptr<tSymbolChain>>& heldBack,
                                              tSymbolChain* hotChain) {
  for (const ChainPtr& K : heldBack) {
    if (K->GetCount() == 0) continue;
    // The first entry is dropped because these devices will be fed from the heater's chain and no
    // longer from where their own chain began.
    K->Entities.RemoveAt(0);
    TrimChain(*K, FALSE);
    SgDraw::tArmature::tMedium* before = nullptr;
    // Walks from the far end towards the start, so that the meter handled before is the one
    // farther out.
    for (int i = K->GetCount() - 1; i >= 0; --i) {
      const tSymbol* Y = K->Entities[i].Symbol;
      if (!Y || !Y->HasFlag(FlagMeter)) continue;
      SgDraw::tArmature* a = GetArmatureOf(const_cast<tSymbol*>(Y)->Draw);
      SgDraw::tArmature::tMedium* m = a ? a->GetMedium(16, TRUE) : nullptr;
      if (!m) break;
      if (!m->pSubChain) {
        if (!before || !before->pSubChain) break;
        // A meter without a sub-chain takes over that of the meter farther out, which is left
        // empty. The consumers thus move step by step to the meter nearest the start, and if none
        // has a sub-chain the walk ends.
        m->pSubChain = std::move(before->pSubChain);
      }
      m->pSubChain->SetSymbolActive(Y, true);
      // Only a meter in the first place hangs directly at the heater's hot water, so only that one
      // is switched on there.
      if (i == 0 && hotChain) hotChain->SetSymbolActive(Y, true);
      before = m;
    }
  }
  // This destroys the held-back chains themselves. The sub-chains live on, as they belong to the
  // meters' draw data.
  heldBack.clear();
}

// --- run-end checks

BOOL CSgDrawingSanitary::CheckRunEnd(tSymbolChain*& chain) {
  // A FALSE result means the chain is gone: the branches here delete it and set the caller's
  // pointer to null. Callers must not touch the chain after a failed check.
  if (!CheckRunEndCommon(chain)) return FALSE;
  for (int type : {16, 38, 12})
    if (!HasCompanionSymbols(*chain, type)) {
      delete chain;
      chain = nullptr;
      return FALSE;
    }
  // Marks the side of the first active symbol as needing circulation. It applies to hot water that
  // comes through an active riser and has neither a water heater nor a pipe-run end in its chain.
  // ConnectCirculationRisers and DrawCirculationConnections read these marks.
  if (chain->PipeType == 16 && chain->FindRiserEntity(-1, 0) >= 0) {
    const int riser = chain->FindRiserEntity(-1, 0);
    const int first = chain->FirstActiveSymbol();
    if (chain->Entities[riser].IsActive() && first >= 0 && !chain->GetSymbolOfType(SymWaterHeater, 1) &&
        !chain->GetSymbolOfType(SymPipeRunEnd, 1))
      m_loopSides[chain->Entities[first].Symbol->Draw.Pos] = 1;
  }
  if (chain->PipeType == 32 && !CheckCirculationRun(chain)) {
    delete chain;
    chain = nullptr;
    return FALSE;
  }
  // The name keeps a loop chain made below from being split once more when it goes through this
  // check itself.
  if (chain->PipeType == 8 && chain->Name != L"LoopLastSymbol") {
    for (int pass = 0; pass < 2; ++pass) {
      // The last active symbol is examined first, then the first one; a chain can thus get a loop
      // at both ends.
      const int i = pass == 0 ? chain->PrevActiveSymbol(chain->GetCount()) : chain->FirstActiveSymbol();
      if (i < 0) continue;
      const tSymbol* X = chain->Entities[i].Symbol;
      const CString& name = X->BlockName;
      const bool closes = name.Find(L"_461") > 0 || name == L"S_479" || name == L"EN806_6_4_12_1" ||
                          name == L"S_Auslaufventil_2LU" || name == L"S_Auslaufventil_Sicherung_2LU";
      if (!closes || !IsLoopedThrough(X, chain->PipeType, m_pFiler->Settings.LoopConnection)) continue;
      // At the near end a loop is made only if the riser comes after the symbol in the chain.
      // Otherwise the chain is accepted as it is.
      if (pass == 1 && i > 0) {
        const int rise = chain->FindRiserEntity(X->Draw.Pos.StrangInd, 0);
        if (rise < 0 || rise <= i) return TRUE;
      }
      const int j = pass == 0 ? chain->PrevActiveSymbol(i) : chain->NextActiveSymbol(i);
      if (j < 0) continue;
      // The closing symbol and its active neighbour become a chain of two entries. If that is
      // accepted, the neighbour is switched off in the original chain, so the connection is not
      // drawn from both.
      auto* loop = new tSymbolChain(chain->PipeType);
      loop->AddSymbol(X, TRUE);
      loop->AddSymbol(chain->Entities[j].Symbol, TRUE);
      loop->Depth = 1;
      loop->LoopMode = chain->LoopMode;
      loop->Name = L"LoopLastSymbol";
      if (AddCheckedChain(loop, 115, L"LoopLastSymbol", TRUE)) {
        ClaimForPipe(X, 0x7000);
        chain->Entities[j].SetActive(false);
      }
    }
  }
  return TRUE;
}

BOOL CSgDrawingSanitary::CheckCirculationRun(tSymbolChain* chain) {
  static const int stations[] = {21, 45, -1};
  // The order decides how the run is trimmed: stations come first, then a pipe-run start, then a
  // pipe-run end, and only then the valves. A run with none of these is kept only if it has a
  // water heater.
  const tSymbol* s = chain->GetFirstSymbolOfTypes(stations);
  if (!s) s = chain->GetSymbolOfType(SymPipeRunStart, 1);
  if (!s) s = chain->GetSymbolOfType(SymPipeRunEnd, 1);
  if (s) return TrimCirculationAtStation(chain, s);
  static const int valves[] = {15, 14, -1};
  if (const tSymbol* v = chain->GetFirstSymbolOfTypes(valves)) return TrimCirculationAtValve(chain, v);
  return chain->GetSymbolOfType(SymWaterHeater, 1) != nullptr;
}

BOOL CSgDrawingSanitary::TrimCirculationAtStation(tSymbolChain* chain, const tSymbol* S) {
  // The station closes the circulation itself, so its side no longer asks for a circulation riser.
  m_loopSides[S->Draw.Pos] = 0;
  const int f = chain->FirstActiveSymbol();
  if (f < 0) return FALSE;
  if (chain->Entities[f].Symbol != S) ClaimForPipe(chain->Entities[f].Symbol, 0x8000);
  const int l = chain->PrevActiveSymbol(chain->GetCount());
  // Two different active symbols are needed for a run; with fewer, FALSE makes the caller drop the
  // chain.
  if (l <= f) return FALSE;
  ClaimForPipe(chain->Entities[l].Symbol, 0x8000);
  const int k = chain->FindSymbolOfType(S->Type, FALSE, 0, FALSE, FALSE);
  // Keeps the two ends, the station and the pipe-run starts and switches off the rest. With active
  // symbols 0 to 5 and the station at 2, numbers 1, 3 and 4 go off. The entries stay in the chain,
  // so indices remain valid.
  for (int i = f + 1; i < l; ++i) {
    tSymbolEntity& e = chain->Entities[i];
    if (!e.IsActive() || !e.Symbol || i == k || e.Symbol->Is(SymPipeRunStart)) continue;
    e.SetActive(false);
  }
  return TRUE;
}

BOOL CSgDrawingSanitary::TrimCirculationAtValve(tSymbolChain* chain, const tSymbol* V) {
  auto* armature = dynamic_cast<SgDraw::tArmature*>(V->Draw.DrawData.get());
  if (SgDraw::tArmature::tMedium* m = armature ? armature->FindMedium(chain->PipeType) : nullptr)
    if (m->pSubChain) return TRUE;
  if (chain->GetSymbolOfType(SymWaterMeter, -1)) return FALSE;
  int k = chain->FindSymbolOfType(V->Type, FALSE, 0, FALSE, FALSE);
  // Without an entry for the valve, the connection type marks the start of the trimmed part. If
  // that is missing as well, k is -1 and the part begins at the first entry.
  if (k < 0) k = chain->FindSymbolOfType(SymConnType, FALSE, 0, FALSE, FALSE);
  const int l = chain->PrevActiveSymbol(chain->GetCount());
  if (l <= k) return FALSE;
  ClaimForPipe(chain->Entities[l].Symbol, 0x8000);
  for (int i = k + 1; i < l; ++i) {
    tSymbolEntity& e = chain->Entities[i];
    // Only symbols with this flag are switched off between the valve and the last active symbol;
    // fittings and other devices stay in the run.
    if (e.IsActive() && e.Symbol && e.Symbol->HasFlag(16)) e.SetActive(false);
  }
  m_loopSides[V->Draw.Pos] = 0;
  return TRUE;
}

// --- pipes

BOOL CSgDrawingSanitary::DrawPipes() {
  // The order matters. The riser lines must exist before the chains, since the garden valves are
  // placed by them. The chains are drawn before the risers, and the riser valves, bends and
  // headers follow when the lines they refer to are in place.
  if (!BeginDrawPipes()) return FALSE;
  // The installation type of the stubs ("Einbauart") waits for the media-key
  // table to carry it.
  StartRiserLines();
  BuildBasementChains();
  DrawAllChains();
  DrawRisers();
  DrawStrangJogs();
  for (int t : {8, 16, 32}) DrawRiserValves(GetChainsOfPipeType(t));
  DrawBends90();
  DrawStrangHeaders();
  return TRUE;
}

void CSgDrawingSanitary::DrawRisers() {
  const double u = m_drawingUnit;
  for (int r : m_usedStrangs) {
    tStrangData& data = m_pFiler->GetStrangData(r);
    tStrangDataDrawState& draw = data.Draw;
    for (int slot = 0; slot < 3; ++slot) {
      const int t = draw.PipeType[slot];
      std::vector<tLineSeg>& lines = draw.RiserLines[slot];
      if (!t || lines.empty()) continue;
      tLineSeg& first = lines[0];
      // A start still at DBL_MAX means that nothing gave this riser a level, so there is no line
      // to draw. A line without height is skipped too.
      if (first.start.y == DBL_MAX || !(first.end.y > first.start.y)) continue;
      // The cold riser of a multiple water meter is left out here, because the meter's own socket
      // supplies it.
      if (t == 8 && FindMultiCounterOfStrang(r)) continue;
      // Vent: cold and hot risers end at two thirds of the top storey's height.
      if ((t == 8 || t == 16) && !data.VentBlockName.IsEmpty()) {
        const int top = GetTopSymbolStorey(r);
        const tStorey& storey = m_pFiler->GetStorey(top);
        first.end.y = storey.Draw.Levels[0] + (2.0 * storey.Height / 3.0) * u;
      }
      for (size_t k = 0; k < lines.size(); ++k) {
        tLineSeg& seg = lines[k];
        // Lines that already have an entity are not drawn a second time. That also keeps them from
        // being entered twice as fittings and sections.
        if (!seg.id.isNull() || !seg.Draw(draw.PipeLayer[slot])) continue;
        AddFittingId(seg.id);
        // The first piece opens a pipe run; the further pieces are attached to it as splits of the
        // same line, so the riser stays one run.
        if (k == 0)
          AddPipeRun(AcDbObjectIdArray{seg.id});
        else
          SplitLine(lines[0].id, seg.id);
        m_extents.extents.addPoint(AcGePoint3d(seg.start.x, seg.start.y - 20 * u, 0));
        m_extents.extents.addPoint(seg.end);
        AddSectionFrom(t, m_pFiler->Settings.StrangMaterial, seg.id);
      }
      if (first.id.isNull()) continue;
      // The vent sits at the end of the first line, which was shortened above for exactly this
      // case. Both conditions must stay the same, or the block would float above or below the
      // pipe.
      if ((t == 8 || t == 16) && !data.VentBlockName.IsEmpty()) {
        // A bare block name of the symbol folder; anything else is refused.
        if (!kdui::IsBareFileName(data.VentBlockName)) {
          Problem(kdui::Tr(L"Entlüftungsblock ist kein einfacher Blockname: ") + data.VentBlockName);
        } else {
          const AcDbObjectId block = LoadSymbolBlock(data.VentBlockName, 0);
          AcDbObjectId layer;
          GetSymbolLayerId(layer, t, FALSE, 0, nullptr);
          AcDbBlockTableRecord* ms = nullptr;
          if (!block.isNull() && GetSpaceRecord(ms) == Acad::eOk) {
            AcDbObjectId ref;
            VexaroInsert(ref, block, layer, first.end, 0.0, m_halfSymbolScale, AcGeVector3d::kZAxis, ms);
            ms->close();
          }
        }
      }
      // Done while the hot riser is handled, since the connections start from it. The circulation
      // riser may be drawn already or not; the lengthening below copes with both.
      if (t == 16) DrawCirculationConnections(r, data, first);
    }
  }
}

void CSgDrawingSanitary::DrawCirculationConnections(int r, const tStrangData& data, const tLineSeg& hotFirst) {
  const double u = m_drawingUnit, d = m_pFiler->Settings.PipeSpacingTW * u;
  const int cs = DrawRecordSlot(32);
  if (data.Draw.PipeType[cs] != 32) return;
  const tSymbol* S = FindDistributionSymbol(r, 16);
  if (!S) return;
  const std::vector<tLineSeg>& hot = data.Draw.RiserLines[DrawRecordSlot(16)];
  std::vector<tLineSeg>& circ = const_cast<tStrangData&>(data).Draw.RiserLines[cs];
  if (hot.empty() || circ.empty()) return;
  // H is a copy of the whole hot riser from its first start to its last end. Lengthening changes
  // the lines themselves, but the heights for both connections are still taken from the original
  // ends.
  const tLineSeg H(hotFirst.start, hot.back().end);
  tLineSeg& C = circ[0];
  if (C.start.y == DBL_MAX) return;
  int lowest = INT_MAX, highest = INT_MIN;
  // Finds the lowest and highest storey of this riser that still ask for circulation; sides set to
  // 0 by the trimming do not count. The storey of the hot-water source is then added to the range.
  for (const auto& [side, value] : m_loopSides)
    if (side.StrangInd == r && value != 0) {
      lowest = std::min(lowest, side.StoreyInd);
      highest = std::max(highest, side.StoreyInd);
    }
  if (lowest == INT_MAX) return;
  const int ss = S->Draw.Pos.StoreyInd;
  lowest = std::min(lowest, ss);
  highest = std::max(highest, ss);
  bool lowerOK = TRUE, upperOK = TRUE;
  if (SgDraw::tHeaterConn* hc = GetHeaterConn(const_cast<tSymbol*>(S)->Draw, FALSE); hc && C.Length() > u) {
    const AcGePoint3d q = hc->connPoints[SgDraw::HeaterConnSlot(32)];
    // A connection is made only at an end beyond the heater's own circulation point, with 150
    // units of tolerance. If the point lies more than that above the riser's lower end, the lower
    // connection is dropped, and likewise at the top.
    lowerOK = q.y - 150 * u <= C.start.y;
    upperOK = q.y + 150 * u >= C.end.y;
  }
  // The connection lies 150 units inside the hot riser's end. For short risers it is three
  // quarters of the length: 200 units give 150, 300 give 225.
  const double off = H.Length() > 350 * u ? 150 * u : 0.75 * H.Length();
  const tStrang* hotPart = nullptr;
  // Both risers must reach the height of the connection, so whichever is too short is stretched. A
  // line that is already drawn is written back, and the height is recorded as a level of the
  // riser.
  auto lengthen = [&](double y) {
    for (int slot : {cs, DrawRecordSlot(16)}) {
      tLineSeg& seg = const_cast<tStrangData&>(data).Draw.RiserLines[slot].front();
      if (y < seg.start.y) seg.start.y = y;
      if (y > seg.end.y) seg.end.y = y;
      if (!seg.id.isNull()) seg.Write();
      const_cast<tStrangData&>(data).Draw.Media[slot].AddLevel(y);
    }
  };
  (void)hotPart;
  auto connect = [&](double y, int storey) {
    lengthen(y);
    tLineSeg line(AcGePoint3d(C.start.x, y, 0), AcGePoint3d(H.start.x, y, 0));
    if (line.Draw(data.Draw.PipeLayer[cs])) {
      SetObjectIndex2Entry(line.id, storey);
      AddFittingId(line.id);
      AddSectionFrom(32, m_pFiler->Settings.StrangMaterial, line.id);
    }
  };
  // The lower connection is left out if the source is above the lowest storey and both risers
  // begin at nearly the same height, if the smart edition has its source in the lowest storey, or
  // if the circulation already reaches far enough down below an upper connection.
  const bool skipLower = (ss > 0 && std::fabs(C.start.y - H.start.y) <= 2 * d + u) ||
                         (ss == lowest && m_pFiler->EditionName == L"TessaplanSmart") ||
                         (highest != ss && C.start.y - 2 * d <= H.start.y);
  if (lowerOK && !skipLower) connect(H.start.y + off, lowest);
  if (upperOK && highest != ss) connect(H.end.y - off, highest);
}

// --- house connection

void CSgDrawingSanitary::DrawHouseConnection(tSymbol* connection, int measure) {
  // The manifold or meter that the house connection feeds decides on which side the row is built.
  // It has to be known before Init, because Init keeps its first result.
  const tSymbol* source = FindMainManifoldOfStrang(connection->Draw.Pos.StrangInd);
  if (!source) source = FindMultiCounterOfStrang(connection->Draw.Pos.StrangInd);
  CSgHouseConnection* data = GetHouseConnection(connection);
  if (!data) return;
  data->Init(this, connection, source);
  data->Draw(connection, measure);
  if (!measure) AddSymbolLineSections(connection);
}

// Works once: a valid object returns at once, so a second pass keeps side and drawing. The side is
// 1 if the source lies before the house connection or at the same place, and 0 if it lies behind.
// Without a source the symbol's own side counts.
BOOL CSgHouseConnection::Init(CSgDrawing* drawing, const tSymbol* symbol, const tSymbol* source) {
  if (IsValid()) return TRUE;
  pDrawing = drawing;
  side = symbol->Draw.Pos.Side;
  if (source) side = source->Draw.Pos < symbol->Draw.Pos || source->Draw.Pos == symbol->Draw.Pos ? 1 : 0;
  return IsValid();
}

const wchar_t* CSgHouseConnection::SelectBySide(int side, const wchar_t* left, const wchar_t* right) {
  return side == 0 ? left : side == 1 ? right : L"";
}

AcGePoint3d CSgHouseConnection::Current() const { return pCurrentConn ? pCurrentConn->Pos : AcGePoint3d(); }

AcDbObjectId& CSgHouseConnection::AddComponent(AcDbObjectId& out, const AcGePoint3d& point, double rotation,
                                               const wchar_t* blockName, double factor) {
  const double u = pDrawing->m_drawingUnit;
  // The components are kept because pCurrentConn points into the connection list of the last one.
  // Dropping them between two calls would leave that pointer dangling.
  components.push_back(std::make_unique<SgDraw::tArmature>());
  SgDraw::tArmature::tMedium* m = components.back()->GetMedium(pipeType, TRUE);
  pDrawing->InsertBlock(m->mainObjectId, point, rotation, pipeType, blockName, 0, factor);
  out = m->mainObjectId;
  if (m->mainObjectId.isNull()) return out;
  entityIds.push_back(m->mainObjectId);
  std::vector<ConnTypes::tAttrData> attrs;
  if (pDrawing->m_pMediaKeys) pDrawing->m_pMediaKeys->GetConnAttrs(m->mainObjectId, pipeType, 1, attrs);
  for (const ConnTypes::tAttrData& a : attrs) m->attrConns.Add(a);
  const AcGePoint3d C = Current();
  // The row grows from point to point. The new block's connection nearest the current point is the
  // inlet and gets the line; the one nearest to a point 500 units further on is the outlet and
  // becomes the current point for the next block.
  tAttrConn* k = m->attrConns.FindNearest(pipeType, TRUE, C, 1);
  if (!k) return out;
  k->Line = tLineSeg(C, k->Pos);
  k->Line.Draw(pDrawing->m_chainLayerId);
  k->Connected = 1;
  entityIds.push_back(k->Line.id);
  if (pCurrentConn) pCurrentConn->Line = k->Line;
  tAttrConn* o = m->attrConns.FindNearest(pipeType, TRUE, k->Pos + Direction() * 500 * u, 1);
  if (o) {
    o->Line.start = o->Pos;
    pCurrentConn = o;
  }
  return out;
}

// The distance counts from the outlet of the previous component to the insertion point of the new
// one, so changing one distance moves everything after it.
AcDbObjectId CSgHouseConnection::Place(double distance, const wchar_t* blockName) {
  AcDbObjectId id;
  return AddComponent(id, Current() + Direction() * distance, 0.0, blockName, 1.0);
}

KDUI_CALLS_NET_MODULE BOOL CSgHouseConnection::PublishData(const tSymbol* S, CKdNetTrinkw* module) const {
  // Without a supply start nothing is handed over. The smart edition leaves it null and gives the
  // pressures to the meter instead. A symbol without data of its own is published with the default
  // values.
  if (!module || !S || supplyStart.isNull()) return FALSE;
  const tHouseConnectionData defaults;
  const tHouseConnectionData* found = S->GetData<tHouseConnectionData>();
  const tHouseConnectionData& D = found ? *found : defaults;
  return module->setHausanschlussDaten(ToHandle(supplyStart), D.Mode, D.SupplyPressure, D.LineLoss, D.MeterLoss)
             ? TRUE
             : FALSE;
}

void CSgDrawingSanitary::PublishHouseConnections(CKdNetTrinkw* module) {
  for (const tSymbol* S : m_houseConnections)
    if (const auto* data = dynamic_cast<const CSgHouseConnection*>(S->Draw.DrawData.get()))
      data->PublishData(S, module);
}

// The house connection's row: the house-connection block, meter, filter and pressure reducer in
// their order, the garden valves' branch; its pressures handed to the drinking-water module.
KDUI_CALLS_NET_MODULE BOOL CSgHouseConnection::Draw(tSymbol* S, BOOL measure) {
  // The results of an earlier pass are cleared first, since the method runs for measuring as well
  // as for drawing. In the measuring pass nothing goes to the module.
  S->Draw.BlockExtents = AcDbExtents();
  entityIds.clear();
  if (!IsValid()) return FALSE;
  const double u = pDrawing->m_drawingUnit, h = pDrawing->m_halfSymbolScale.sx;
  pDrawing->GetMediumLayerId(pDrawing->m_chainLayerId, pipeType, S->Draw.Pos.StoreyInd, true);
  // The row starts at the symbol's insertion point, held as the record of the pipe type in the
  // symbol's connection list. The first component's line is stored there, and the manifold later
  // picks it up to extend it.
  pCurrentConn = S->Draw.GetConnList().GetRecord(pipeType, TRUE);
  pCurrentConn->Pos = S->Draw.InsertPoint;
  const bool en806 = S->BlockName == L"EN806_HouseConnection";
  AcDbObjectId meter;
  AcDbExtents ext;
  supplyStart = AcDbObjectId();
  if (!pDrawing->Filer()->IsTessaplanSmart()) {
    if (S->BlockName != L"HouseConnection" && !en806) return FALSE;
    // The supply start: the house-connection block where the row begins, met
    // by the row's first line; it carries the house connection's pressures.
    pDrawing->InsertBlock(supplyStart, S->Draw.InsertPoint, 0.0, pipeType, L"TW_HAUSANSCHLUSS", 0, 1.0);
    if (!supplyStart.isNull()) {
      entityIds.push_back(supplyStart);
      if (!measure) PublishData(S, GetDrinkingWaterModule());
    }
    // The distances differ because they run to the insertion points of blocks of different
    // lengths. The meter comes last, and its block depends on the side the row faces.
    if (S->BlockName == L"HouseConnection") {
      Place(200 * u, L"S_VALVE");
      Place(256 * u, L"S_FILTER");
      Place(178 * u, L"S_NONRETURN_VALVE_COMB");
      meter = Place(150 * u, SelectBySide(side, L"S_HWZ_L", L"S_HWZ_R"));
    } else if (en806) {
      Place(200 * u, L"EN806_6_3_1");
      Place(287 * u, L"EN806_6_7_10");
      Place(200 * u, L"EN806_6_6_5");
      meter = Place(150 * u, SelectBySide(side, L"EN806_HWZ", L"EN806_HWZ_R"));
    } else {
      return FALSE;
    }
  } else {
    const tHouseConnectionData defaults;
    const tHouseConnectionData* found = S->GetData<tHouseConnectionData>();
    const tHouseConnectionData& D = found ? *found : defaults;
    CKdNetTrinkw* M = measure ? nullptr : GetDrinkingWaterModule();
    const double w = (en806 ? 8 : 10) * h;
    // p is the extra space, in drawing units, that the previous component asks for. The next
    // component adds it to its distance and sets it back to 0: after SVGW_EH a reducer outside EN
    // 806 sits at 200 + 100 units plus half its width.
    double p = 0.0;
    AcDbObjectId last;
    // Besides widening the extents this remembers the last component. The garden-valve branch
    // tests it to see whether anything stands before it.
    auto extend = [&](const AcDbObjectId& id) {
      if (id.isNull()) return;
      AcDbExtents e;
      if (GetBlockRefExtents(id, e)) {
        ext.addPoint(e.minPoint());
        ext.addPoint(e.maxPoint());
      }
      last = id;
    };
    if (D.SvgwEh) {
      extend(Place(100 * u + 14.66665 * h, L"SVGW_EH"));
      p = 200;
    }
    const double g = en806 ? 200 : 100;
    // Form 0 puts filter and reducer into one block. Form 1 has separate blocks, each drawn only
    // if its own flag is set, the reducer before the filter.
    if (D.FilterReducerForm == 0 || (D.FilterReducerForm == 1 && D.SeparateReducer)) {
      const wchar_t* name = D.FilterReducerForm == 0 ? (en806 ? L"EN806_FILTER_DRV" : L"SIA410_FILTER_DRV")
                                                     : (en806 ? L"EN806_6_3_12" : L"SIA410_DRV");
      const AcDbObjectId reducer = Place((p + g) * u + w / 2, name);
      extend(reducer);
      p = 0;
      if (M && !reducer.isNull()) M->setDruckminderDruck(ToHandle(reducer), float(D.ReducerSetting));
    }
    if (D.FilterReducerForm == 1 && D.SeparateFilter) {
      extend(Place((p + 100) * u + 7.5 * h, L"EN806_6_7_10"));
      p = 0;
    }
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(pDrawing);
    if (sanitary && !sanitary->m_gardenValves.empty()) {
      // The branch keeps 150 units from what comes before it. It may start directly at the
      // connection only if no component was placed and the scheme has a main manifold.
      const double b = last.isNull() && pDrawing->Filer()->GetSymbolOfType(SymMainManifold) ? p : p + 150;
      p = 0;
      const AcGePoint3d start = Current() + Direction() * b * u;
      // The upward line of 400 units is provisional: DrawGardenValveBranch sets the real end when
      // the valves' chain is drawn. The current point moves to the branch, so booster and meter
      // follow after it.
      pBranchLine = std::make_unique<tLineSeg>(start, start + AcGeVector3d(0, 400 * u, 0));
      if (b > 0) {
        tLineSeg join(Current(), start);
        if (join.Draw(pDrawing->m_chainLayerId)) entityIds.push_back(join.id);
        pCurrentConn->Pos = start;
      }
    }
    if (D.Booster) {
      const AcDbObjectId booster = Place((p + 150) * u + 16.01175 * h, L"SVGW_DEA");
      extend(booster);
      p = 0;
      // The module gets the rise the pump must deliver, not the pressure it is set to.
      if (M && !booster.isNull()) M->setPumpenDruck(ToHandle(booster), float(D.GetBoosterRise()));
    }
    meter = Place((p + 150) * u, en806 ? SelectBySide(side, L"EN806_HWZ", L"EN806_HWZ_R")
                                       : SelectBySide(side, L"SIA410_HWZ_L", L"SIA410_HWZ_R"));
    if (M && !meter.isNull())
      M->setHausanschlussDaten(ToHandle(meter), D.Mode, D.SupplyPressure, D.LineLoss, D.MeterLoss);
  }
  // The meter stands for the whole house connection from here on, so whatever refers to the
  // symbol's entity means the meter's block.
  S->Draw.ObjectId = meter;
  ext.addPoint(S->Draw.InsertPoint);
  AcDbExtents me;
  if (!meter.isNull() && GetBlockRefExtents(meter, me)) {
    ext.addPoint(me.minPoint());
    ext.addPoint(me.maxPoint());
  }
  // The extents are stored relative to the insertion point, so they stay usable when the symbol is
  // placed elsewhere.
  TranslateExtents(ext, -S->Draw.InsertPoint.asVector());
  S->Draw.BlockExtents = ext;
  return TRUE;
}

// --- water heater

CString CSgDrawingSanitary::WaterHeaterBlockName(BOOL smart, const CString& heater, BOOL circulation) {
  struct Row {
    const wchar_t* name;
    const wchar_t* with;
    const wchar_t* without;
  };
  static const Row rows[] = {{L"WWB_Direkt", L"X_TEZKomponenteN_V2", L"X_TEKomponenteN_V2"},
                             {L"WWB_Indirekt", L"X_TEZKomponenteN_V1", L"X_TEKomponenteN_V1"},
                             {L"EN806_WWB_Direkt", L"EN806_X_TEZKomponenteN_V2", L"EN806_X_TEKomponenteN_V2"},
                             {L"EN806_WWB_Indirekt", L"EN806_X_TEZKomponenteN_V1", L"EN806_X_TEKomponenteN_V1"}};
  // The smart edition has one block pair and ignores the symbol's own block name. Otherwise the
  // name picks a row and the circulation picks the column. An unknown name gives an empty string,
  // on which DrawWaterHeater draws nothing.
  if (smart) return circulation ? L"SVGW_TEZKomponenteN_V1" : L"SVGW_TEKomponenteN_V1";
  for (const Row& row : rows)
    if (heater == row.name) return circulation ? row.with : row.without;
  return CString();
}

// Inserts the heater-like block at the symbol and takes its connections from
// the exploded parts; the extents relative to the insertion point on request.
SgDraw::tHeaterConn* CSgDrawingSanitary::InsertAndCollect(tSymbol* symbol, const AcDbObjectId& block,
                                                          const AcGeScale3d& scale, BOOL extents) {
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return nullptr;
  AcDbObjectId ref;
  VexaroInsert(ref, block, symbol->Draw.LayerId, symbol->Draw.InsertPoint, 0.0, scale, AcGeVector3d::kZAxis, ms);
  // The space record is closed right after the insertion, before the reference is measured and
  // taken apart.
  ms->close();
  if (ref.isNull()) return nullptr;
  SgDraw::tHeaterConn* conn = GetOrCreateHeaterConn(symbol->Draw);
  // Measured while the reference still exists; it is removed below as soon as its parts have been
  // taken over.
  if (extents && GetBlockRefExtents(ref, symbol->Draw.BlockExtents))
    TranslateExtents(symbol->Draw.BlockExtents, -symbol->Draw.InsertPoint.asVector());
  AcDbObjectId connector;
  if (CollectSymbolConnections(ref, conn, &connector)) {
    if (symbol->Draw.ObjectId.isNull()) symbol->Draw.ObjectId = connector.isNull() ? ref : connector;
    // Parts that lie on layer 0 would no longer take the layer of their block once they stand
    // alone, so they are moved to the symbol's layer.
    MoveEntitiesOffLayerZero(conn->entityIds, symbol->Draw.LayerId);
    ElementLoeschen(ref);
  } else if (symbol->Draw.ObjectId.isNull()) {
    symbol->Draw.ObjectId = ref;
  }
  return conn;
}

void CSgDrawingSanitary::DrawDecentralComponent(tSymbol* component, int measure) {
  const tSymbolProps& props = GetSymbolProps(*component);
  const AcDbObjectId block = LoadSymbolBlock(component->BlockName, props.Explode);
  if (block.isNull() || !GetNestedBlocksExtents(block, component->Draw.BlockExtents)) return;
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    db->setMirrtext(component->Draw.Pos.Side == 1);
  AcGeScale3d scale;
  GetSymbolScale(scale, props.UseSymbolFactor, -1);
  SgDraw::tHeaterConn* conn = InsertAndCollect(component, block, scale, TRUE);
  if (conn && !measure) {
    AddSymbolLineSections(component);
    WriteSymbolLineValues(component, conn);
  }
}

void CSgDrawingSanitary::DrawFreshWaterStation(tSymbol* station, int measure) {
  const tSymbolProps& props = GetSymbolProps(*station);
  // An exploding block gets its connections from its parts and is finished here. Otherwise the
  // station is drawn like a plain symbol, and its connection points are read from the block's
  // attributes.
  if (props.Explode) {
    const AcDbObjectId block = LoadSymbolBlock(station->BlockName, props.Explode);
    AcGeScale3d scale;
    GetSymbolScale(scale, props.UseSymbolFactor, -1);
    if (!block.isNull()) InsertAndCollect(station, block, scale, FALSE);
    return;
  }
  SgDraw::tHeaterConn* conn = GetOrCreateHeaterConn(station->Draw);
  if (!DrawPlainSymbol(station, measure)) return;
  tAttrConnList& list = station->Draw.GetConnList();
  LoadConnAttrs(station->Draw.ObjectId, 124, 1, list);
  for (const auto& r : list.Records) {
    // Pipe types without a slot at the heater are passed over, so the array of connection points
    // is not written outside its range.
    const int slot = SgDraw::HeaterConnSlot(r->PipeType);
    if (slot >= 0) conn->connPoints[slot] = r->Pos;
  }
}

void CSgDrawingSanitary::DrawWaterHeater(tSymbol* heater, int measure) {
  const double u = m_drawingUnit;
  // The heater needs the block with circulation as soon as one used riser in its range has pipe
  // type 32. The range is searched in m_usedStrangs, so unused risers between the two ends have no
  // influence.
  const auto [first, last] = GetStrangRange(heater->Draw.Pos.StrangInd, 16);
  bool circulation = false;
  const auto a = std::find(m_usedStrangs.begin(), m_usedStrangs.end(), first);
  const auto b = std::find(m_usedStrangs.begin(), m_usedStrangs.end(), last);
  if (a != m_usedStrangs.end())
    for (auto it = a; it != m_usedStrangs.end() && it <= b; ++it)
      circulation = circulation || m_pFiler->GetStrangData(*it).MaxPipeType == 32;
  const CString name = WaterHeaterBlockName(m_pFiler->IsTessaplanSmart(), heater->BlockName, circulation);
  if (name.IsEmpty()) return;
  const tSymbolProps& props = GetSymbolProps(*heater);
  const AcDbObjectId block = LoadSymbolBlock(name, props.Explode);
  if (block.isNull() || !GetNestedBlocksExtents(block, heater->Draw.BlockExtents)) return;
  AcGeScale3d s;
  GetSymbolScale(s, props.UseSymbolFactor, heater->Draw.Pos.Side);
  if (heater->Draw.Pos.IsValid()) {
    // The heater must fit under the ceiling pipes with two pipe distances and 150 units to spare.
    // With 1800 available and 2400 needed, the scale shrinks by 0.75 in all directions. If nothing
    // is available, the scale is left unchanged.
    const double avail = GetUnderCeilingLevel(heater->Draw.Pos.StoreyInd) - 2 * m_pFiler->Settings.PipeSpacingTW * u -
                         heater->Draw.InsertPoint.y;
    const double need = heater->Draw.BlockExtents.maxPoint().y * s.sy + 150 * u;
    if (avail > 0 && avail < need) {
      const double f = avail / need;
      s = AcGeScale3d(s.sx * f, s.sy * f, s.sz * f);
    }
  }
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->setMirrtext(heater->Draw.Pos.Side == 1);
  SgDraw::tHeaterConn* conn = InsertAndCollect(heater, block, s, TRUE);
  if (conn && !measure) {
    AddSymbolLineSections(heater);
    WriteSymbolLineValues(heater, conn);
  }
}

// --- water meters

AcDbObjectId CSgDrawingSanitary::InsertWaterMeterBlock(const tSymbol* meter, int pipeType, BOOL inDeviceChain) {
  const double u = m_drawingUnit;
  AcGeScale3d scale = m_halfSymbolScale;
  double rotation = inDeviceChain ? M_PI / 2 : 0.0;
  const CString& name = meter->BlockName;
  const tStrangData& data = m_pFiler->GetStrangData(meter->Draw.Pos.StrangInd);
  // These blocks are turned by 90 degrees compared with the others. They are also halved where the
  // riser has hot water next to the cold, and EN806_6_10_8 is halved in any case.
  if (name == L"S_4102" || name == L"EN806_6_10_8" || name == L"S_Wasserzaehler_CHE") {
    rotation = inDeviceChain ? 0.0 : M_PI / 2;
    if (data.MaxPipeType >= 16 || name == L"EN806_6_10_8")
      scale = AcGeScale3d(scale.sx / 2, scale.sy / 2, scale.sz / 2);
  }
  const tStrang& part = m_pFiler->GetStorey(meter->Draw.Pos.StoreyInd).GetStrang(meter->Draw.Pos.StrangInd);
  const tStrangSide& side = part.Sides[meter->Draw.Pos.Side];
  const tStrangSide& other = part.Sides[1 - meter->Draw.Pos.Side];
  const AcDbObjectId block = LoadSymbolBlock(name, 0);
  AcDbObjectId layer;
  GetSymbolLayerId(layer, pipeType, TRUE, meter->Draw.Pos.StoreyInd, nullptr);
  AcGePoint3d P = meter->Draw.InsertPoint;
  // The shifts add up, and they keep meters of both media and both sides from covering each other.
  // Hot water moves sideways in the side's direction, the rest upwards.
  if (pipeType == 16 && inDeviceChain) P.x += side.Direction * 200 * u;
  if (name == L"S_WWZ" && other.Symbols.FindByName(L"EN806_6_10_8") >= 0) P.y += 47.5 * u;
  if (part.PipesPos[0] == 1 && inDeviceChain) P.y += 100 * u;
  if (meter->Draw.Pos.Side == 0 && pipeType == 16 && part.Sides[0].Draw.Value != 0 && part.Sides[1].Draw.Value != 0 &&
      part.Sides[1].Symbols.FindByType(meter->Type) >= 0)
    P.y += 100 * u;
  AcDbObjectId ref;
  AcDbBlockTableRecord* ms = nullptr;
  if (block.isNull() || GetSpaceRecord(ms) != Acad::eOk) return ref;
  VexaroInsert(ref, block, layer, P, rotation, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  return ref;
}

// --- main manifold

void CSgManifoldSanitary::CollectGroups(CSgDrawing* drawing, const tSymbol* manifold, BOOL refresh) {
  m_groups.clear();
  if (refresh) {
    drawing->GetAllSymbols(TRUE);
    drawing->CollectUsedStrangs();
  }
  CSgFiler& scheme = *drawing->Filer();
  auto [first, last] = drawing->GetStrangRange(manifold->Draw.Pos.StrangInd, m_pipeType);
  if (drawing->m_usedStrangs.empty()) {
    first = 0;
    last = scheme.GetStrangCount() - 1;
  }
  // Two passes: the first sizes the list, the second fills it. Risers without an outlet number
  // take the place of their order in the range. Numbers 0, 0 and 2 give three groups, the first
  // with two risers and the middle one empty.
  for (int i = first; i <= last; ++i) {
    const int n = scheme.GetStrangData(i).OutletNr;
    if (n < 0)
      m_groups.emplace_back();
    else if (n >= int(m_groups.size()))
      m_groups.resize(size_t(n) + 1);
  }
  for (int i = first; i <= last; ++i) {
    tStrangData& data = scheme.GetStrangData(i);
    int n = data.OutletNr;
    if (n < 0) n = i - first;
    if (n >= int(m_groups.size())) m_groups.resize(size_t(n) + 1);
    // ServesStrang compares this index, so a riser that has none yet gets it here.
    if (data.Draw.Index < 0) data.Draw.Index = i;
    m_groups[size_t(n)].push_back(&data);
  }
  // Empty groups are removed from the back, so the indices still to be visited stay valid. From
  // here on the position in the list, not the outlet number, identifies an outlet.
  for (size_t g = m_groups.size(); g-- > 0;)
    if (m_groups[g].empty()) m_groups.erase(m_groups.begin() + long(g));
}

BOOL CSgManifoldSanitary::Build(CSgDrawing* drawing, const tSymbol* manifold) {
  // Built once; later calls keep the sockets, because their stubs and inserted valves record what
  // is already drawn.
  if (HasSockets()) return TRUE;
  m_pDrawing = drawing;
  CollectGroups(drawing, manifold, FALSE);
  const tSymbol* W = drawing->FindDistributionSymbol(manifold->Draw.Pos.StrangInd, 16);
  const bool heater = W && W->Is(SymWaterHeater);
  auto add = [&](const tSymbol* symbol, const std::vector<const tStrangData*>* risers) {
    m_sockets.push_back(std::make_unique<CSgManifoldSocketSanitary>(m_pDrawing));
    m_sockets.back()->m_pSymbol = symbol;
    if (risers) m_sockets.back()->m_risers = *risers;
  };
  // The heater's outlet goes to the left or right end according to its position, so its line does
  // not cross those of the risers. The indices given afterwards follow the order from left to
  // right.
  if (heater && W->Draw.Pos < manifold->Draw.Pos) add(W, nullptr);
  for (const auto& group : m_groups) add(nullptr, &group);
  if (heater && manifold->Draw.Pos < W->Draw.Pos) add(W, nullptr);
  for (size_t i = 0; i < m_sockets.size(); ++i) m_sockets[i]->m_index = int(i);
  return HasSockets();
}

BOOL CSgManifoldSanitary::Layout(tSymbol* manifold, int) {
  manifold->Draw.BlockExtents = AcDbExtents();
  if (!HasSockets()) return FALSE;
  const double u = m_pDrawing->m_drawingUnit;
  AcGePoint3d P = manifold->Draw.InsertPoint;
  m_pDrawing->GetMediumLayerId(m_pDrawing->m_chainLayerId, m_pipeType, manifold->Draw.Pos.StoreyInd, true);
  AcDbExtents& ext = manifold->Draw.BlockExtents;
  for (size_t i = 0; i < m_sockets.size(); ++i) {
    // The outlets stand 500 units apart, so three lie at 0, 500 and 1000. A stub starts with no
    // length; DrawConnection sets its lower end before the valve is drawn.
    m_sockets[i]->stub = tLineSeg(P, P);
    ext.addPoint(P);
    if (i + 1 < m_sockets.size()) {
      P.x += 500 * u;
      ext.addPoint(P);
    }
  }
  return TRUE;
}

CSgManifoldSocketSanitary* CSgManifoldSanitary::FindSocket(const tStrangData* riser, const tSymbol* symbol) const {
  for (const auto& socket : m_sockets) {
    if (riser && std::find(socket->m_risers.begin(), socket->m_risers.end(), riser) != socket->m_risers.end())
      return socket.get();
    // The outlet of a water heater accepts whichever symbol is asked for, so other sanitary
    // symbols at the manifold end up there too. Callers pass either a riser or a symbol and leave
    // the other one null.
    if (symbol && (socket->m_pSymbol == symbol || (socket->m_pSymbol && socket->m_pSymbol->Is(SymWaterHeater))))
      return socket.get();
  }
  return nullptr;
}

BOOL CSgManifoldSanitary::ServesStrang(int riser) const {
  for (const auto& group : m_groups)
    for (const tStrangData* data : group)
      if (data->Draw.Index == riser) return TRUE;
  return FALSE;
}

BOOL CSgManifoldSanitary::SetChainLevel(tSymbolChain* chain, const tSymbolEntity* element, double y) const {
  if (!m_pDrawing) return FALSE;
  CSgFiler& scheme = *m_pDrawing->Filer();
  const CSgManifoldSocketSanitary* socket = nullptr;
  if (element->Symbol) {
    if (!element->Symbol->Is(SymPipeRunManifold)) return FALSE;
    socket = FindSocket(&scheme.GetStrangData(element->Symbol->Draw.Pos.StrangInd), nullptr);
  } else {
    if (!element->Riser || !element->Riser->Draw.Data) return FALSE;
    socket = FindSocket(element->Riser->Draw.Data, nullptr);
  }
  if (!socket) return FALSE;
  // A height that is already fixed stays, and the call still counts as a success.
  if (chain->FixedHeight != DBL_MAX) return TRUE;
  // Each outlet gets a level of its own so that the lines do not overlap: index 0 lies 170 units
  // below y, index 1 lies 255 below. DrawConnection uses the same formula and must be changed
  // along with it.
  chain->FixedHeight = y - (socket->m_index + 2) * 85 * m_pDrawing->m_drawingUnit;
  return TRUE;
}

// --- multiple water meter

BOOL CSgMultiWaterCounter::Build(CSgDrawing* drawing, const tSymbol* symbol, BOOL collect) {
  return SgMeterRow::Build(*this, drawing, symbol, collect, SymWaterMeter);
}

CSgMultiWaterCounterSocket* CSgMultiWaterCounter::AddSocketAt(int storey, int riser) {
  return SgMeterRow::AddAt(m_sockets, m_pDrawing, storey, riser);
}

CSgMultiWaterCounterSocket* CSgMultiWaterCounter::FindSocket(int storey, int riser) {
  return SgMeterRow::Find(m_sockets, storey, riser);
}

void CSgMultiWaterCounter::SortSockets() { SgMeterRow::Sort(m_sockets); }

BOOL CSgMultiWaterCounter::Layout(tSymbol* symbol, int) {
  symbol->Draw.BlockExtents = AcDbExtents();
  if (!IsBuilt()) return FALSE;
  // Sorted before the lines are placed, since each socket's place in the row follows from its
  // index in the list.
  SortSockets();
  const double u = m_pDrawing->m_drawingUnit;
  // The outlets get longer with their number: three give 70 * 3 + 500 = 710 units.
  const double h = (70.0 * double(m_sockets.size()) + 500.0) * u;
  AcGePoint3d P = symbol->Draw.InsertPoint;
  m_pDrawing->GetMediumLayerId(m_pDrawing->m_chainLayerId, 8, symbol->Draw.Pos.StoreyInd, true);
  for (size_t i = 0; i < m_sockets.size(); ++i) {
    m_sockets[i]->m_line = tLineSeg(P, AcGePoint3d(P.x, P.y + h, P.z));
    // The bar is drawn in pieces of 200 units between neighbouring outlets, so a single outlet has
    // none. The extents come from these pieces.
    if (i + 1 < m_sockets.size()) {
      const AcGePoint3d Q = P + AcGeVector3d(200 * u, 0, 0);
      tLineSeg bar(P, Q);
      if (bar.Draw(m_pDrawing->m_chainLayerId)) entityIds.push_back(bar.id);
      symbol->Draw.BlockExtents.addPoint(P);
      symbol->Draw.BlockExtents.addPoint(Q);
      P = Q;
    }
  }
  return TRUE;
}

// --- chain hooks

BOOL CSgDrawing::DrawSpecialChain(tSymbolChain& chain) {
  // The common drawing code asks here whether a run needs the treatment of a special device. That
  // holds only for chains of exactly two entries with the device first, which is how the feeds are
  // built. FALSE means the run was not drawn here.
  if (auto* gas = dynamic_cast<CSgDrawingGas*>(this))
    return chain.GetCount() == 2 && chain.Entities[0].Symbol && chain.Entities[0].Symbol->Is(SymMultiGasMeter)
               ? gas->DrawMultiGasMeterRun(&chain, chain.Entities[0].Symbol, &chain.Entities[1])
               : FALSE;
  if (auto* heating = dynamic_cast<CSgDrawingHeating*>(this))
    return chain.GetCount() == 2 && chain.Entities[0].Symbol && chain.Entities[0].Symbol->Is(SymMainManifold)
               ? heating->DrawManifoldRun(&chain, chain.Entities[0].Symbol, &chain.Entities[1])
               : FALSE;
  auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
  if (!sanitary || chain.GetCount() != 2 || !chain.Entities[0].Symbol) return FALSE;
  tSymbol* first = const_cast<tSymbol*>(chain.Entities[0].Symbol);
  const tSymbolEntity* second = &chain.Entities[1];
  switch (first->Type) {
    case SymMainManifold: return sanitary->DrawRunAtMainManifold(&chain, first, second);
    case SymMultiWaterMeter: return sanitary->DrawRunAtMultiCounter(&chain, first, second);
    case SymHouseConnection: return sanitary->DrawRunAtHouseConnection(&chain, first, second);
    default: return FALSE;
  }
}

BOOL CSgDrawing::ConnectAtMainManifold(const tSymbolChain* chain, const tSymbol* manifold, const tSymbolEntity* element,
                                       tLineSeg* segment, LineUtils::ELineEdge edge) {
  if (auto* heating = dynamic_cast<CSgDrawingHeating*>(this))
    return heating->DrawManifoldConnection(chain, manifold, element, segment, edge);
  auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
  return sanitary ? sanitary->ConnectAtMainManifold(chain, manifold, element, segment, edge) : FALSE;
}

BOOL CSgDrawingSanitary::ConnectAtMainManifold(const tSymbolChain* chain, const tSymbol* manifold,
                                               const tSymbolEntity* element, tLineSeg* segment,
                                               LineUtils::ELineEdge edge) {
  CSgManifoldSanitary* data = GetManifoldSanitary(manifold);
  return data ? data->DrawConnection(chain, manifold, element, segment, edge) : FALSE;
}

BOOL CSgDrawingSanitary::DrawRunAtMainManifold(const tSymbolChain*, const tSymbol* manifold, const tSymbolEntity*) {
  GetManifoldSanitary(manifold);
  return FALSE;
}

BOOL CSgDrawingSanitary::DrawRunAtMultiCounter(const tSymbolChain* chain, const tSymbol* counter,
                                               const tSymbolEntity* second) {
  CSgMultiWaterCounter* data = GetMultiWaterCounter(counter);
  return data ? data->DrawConnection(chain, counter, second) : FALSE;
}

BOOL CSgDrawingSanitary::DrawRunAtHouseConnection(const tSymbolChain* chain, tSymbol* connection,
                                                  const tSymbolEntity* second) {
  CSgHouseConnection* data = GetHouseConnection(connection);
  return data ? data->DrawGardenValveBranch(chain, connection, second) : FALSE;
}

// --- manifold outlets

BOOL CSgManifoldSocketSanitary::IsConnected(int pipeType) const {
  // The outlet of a symbol counts as connected without further search.
  if (m_pSymbol) return TRUE;
  if (m_risers.empty()) return FALSE;
  // The first riser answers for the whole group, so the outlet follows its state even if the group
  // has more risers.
  const tStrangData* riser = m_risers.front();
  const tStrang* lowest = riser->Draw.StoreyParts.GetSize() > 0 ? riser->Draw.StoreyParts[0] : nullptr;
  if (!lowest) AfxThrowInvalidArgException();
  for (const ChainPtr& c : m_pDrawing->GetChainsOfPipeType(pipeType)) {
    int k = -1;
    // If the riser begins with a pipe-run manifold, its entry in the chain is what counts,
    // otherwise that of the riser itself. The first chain that contains either one decides.
    for (const tStrangSide& side : lowest->Sides) {
      const int at = side.Symbols.FindByType(SymPipeRunManifold);
      if (at >= 0 && (k = c->IndexOfSymbol(&side.Symbols[at])) >= 0) break;
    }
    if (k < 0) k = c->FindRiserEntity(riser->Draw.Index, 0);
    if (k >= 0) return c->Entities[k].IsActive();
  }
  return FALSE;
}

AcDbObjectId& CSgManifoldSocketSanitary::InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation,
                                                         const wchar_t* blockName, double scale, int t) {
  // The list owns the component because pPendingConn points into its connection list and is used
  // by the next insertion or by DrawValve.
  components.push_back(std::make_unique<tSymbol>());
  tSymbol& symbol = *components.back();
  symbol.SetBlockName(blockName);
  symbol.Draw.InsertPoint = pos;
  m_pDrawing->InsertBlock(out, pos, rotation, t, blockName, 0, scale);
  symbol.Draw.ObjectId = out;
  if (out.isNull()) return out;
  std::vector<ConnTypes::tAttrData> attrs;
  if (m_pDrawing->m_pMediaKeys) m_pDrawing->m_pMediaKeys->GetConnAttrs(out, t, 1, attrs);
  tAttrConnList& list = symbol.Draw.GetConnList();
  for (const ConnTypes::tAttrData& a : attrs) list.Add(a);
  tAttrConn* inlet = list.FindNearest(t, TRUE, stub.start, 1);
  if (!inlet) return out;
  // The line to the inlet starts at the outlet of the component before, or at the manifold if this
  // is the first. The new outlet's line to the stub's end is only prepared here; it is drawn once
  // it is clear that no further component follows.
  inlet->Line = tLineSeg(pPendingConn ? pPendingConn->Pos : stub.start, inlet->Pos);
  inlet->Line.Draw(m_pDrawing->m_chainLayerId);
  inlet->Connected = 1;
  const AcGeVector3d along = stub.IsValid() ? (stub.end - stub.start).normal() : AcGeVector3d(0, -1, 0);
  tAttrConn* outlet = list.FindNearest(t, TRUE, inlet->Line.end + along * 500 * m_pDrawing->m_drawingUnit, 1);
  if (outlet) {
    outlet->Line = tLineSeg(outlet->Pos, stub.end);
    pPendingConn = outlet;
  }
  return out;
}

void CSgManifoldSocketSanitary::DrawValve(const tSymbol* manifold, int t) {
  // The caller must have set the stub's lower end; without a length there is no direction in which
  // to place the valve.
  if (!stub.IsValid()) return;
  const AcGePoint3d P = stub.start + (stub.end - stub.start).normal() * 200 * m_pDrawing->m_drawingUnit;
  AcDbObjectId valve;
  InsertComponent(valve, P, M_PI / 2, L"S_VALVE_W_DRAIN", 1.0, t);
  if (pPendingConn) {
    pPendingConn->Line.Draw(m_pDrawing->m_chainLayerId);
    pPendingConn->Connected = 1;
    // The stub takes over the id of the line below the valve. DrawConnection reads an id that is
    // not null as a sign that this outlet is done.
    stub.id = pPendingConn->Line.id;
  } else {
    stub.Draw(m_pDrawing->m_chainLayerId);
  }
  m_pDrawing->RegisterPipeLine(t, manifold->Section1, stub.id, manifold->Draw.Pos.StoreyInd);
}

CSgManifoldSocketSanitary* CSgManifoldSanitary::FindConnectedSocket(int start, int step) const {
  const int end = step >= 0 ? int(m_sockets.size()) : -1;
  // The bounds are tested on each step because callers start at the neighbour's index, which is -1
  // for the first outlet and then gives null.
  for (int i = start; i != end && i >= 0 && i < int(m_sockets.size()); i += step)
    if (m_sockets[size_t(i)]->IsConnected(m_pipeType)) return m_sockets[size_t(i)].get();
  return nullptr;
}

BOOL CSgManifoldSanitary::DrawConnection(const tSymbolChain* chain, const tSymbol* manifold,
                                         const tSymbolEntity* element, tLineSeg* segment, LineUtils::ELineEdge edge) {
  if (!m_pDrawing || !segment) return FALSE;
  const int t = m_pipeType;
  const double u = m_pDrawing->m_drawingUnit;
  CSgFiler& scheme = *m_pDrawing->Filer();
  AcGePoint3d pt = segment->GetEdgePoint(edge);
  CSgManifoldSocketSanitary* socket = nullptr;
  // The segment leaves (or reaches) the manifold at the outlet.
  auto place = [&]() {
    // The segment is levelled as a whole, but only the end at the manifold moves sideways.
    segment->start.y = segment->end.y = pt.y;
    (edge == LineUtils::eEnd ? segment->end : segment->start).x = pt.x;
  };
  auto level = [&]() {
    if (chain->FixedHeight == DBL_MAX) pt.y -= (socket->m_index + 2) * 85 * u;
    place();
  };
  // The outlet's pipe below the manifold, and the body to the outlet before it.
  auto body = [&]() {
    socket->stub.end.y = pt.y;
    socket->DrawValve(manifold, t);
    tLineSeg L(manifold->Draw.InsertPoint, socket->stub.start);
    // The bar reaches back to the nearest connected outlet on the left and spans unconnected ones.
    // Without such a neighbour it starts at the insertion point, and for outlet 0 this gives no
    // length and no line.
    if (CSgManifoldSocketSanitary* nb = FindConnectedSocket(socket->m_index - 1, -1)) L.start = nb->stub.start;
    if (L.IsValid() && L.Draw(m_pDrawing->m_chainLayerId)) m_pDrawing->WriteMinimalComponentValue(t, L.id);
  };
  if (const tSymbol* Y = element->Symbol) {
    if (Y->Is(SymHouseConnection)) {
      const bool before = Y->Draw.Pos < manifold->Draw.Pos;
      // The house connection joins the outermost connected outlet on its own side. Its line exists
      // already, so its nearer end is pulled to that outlet and no new line is drawn.
      socket = before ? FindConnectedSocket(0, 1) : FindConnectedSocket(int(m_sockets.size()) - 1, -1);
      if (!socket) return FALSE;
      pt = socket->stub.start;
      tAttrConn* conn = const_cast<tSymbol*>(Y)->Draw.GetConnList().FindNearest(t, FALSE, pt, 1);
      if (!conn) return FALSE;
      tLineSeg& line = conn->Line;
      if (line.GetNearestEdge(pt) == LineUtils::eEnd)
        line.end = pt;
      else
        line.start = pt;
      line.Write();
      conn->Connected = 1;
      *segment = line;
      return TRUE;
    }
    if (Y->Is(SymWaterHeater) || Y->HasFlag(FlagSanitary)) {
      socket = FindSocket(nullptr, Y);
      if (!socket) return FALSE;
      pt.x = socket->stub.start.x;
      // The heater's line runs 85 units below the manifold, above the 170 units of the first riser
      // outlet.
      pt.y -= 85 * u;
      place();
      // The segment is adjusted on each call, but valve and bar are drawn once. The riser branches
      // below test the stub's id for the same reason.
      if (!socket->stub.id.isNull() || socket->pPendingConn) return TRUE;
      socket->stub.end.y = pt.y;
      socket->DrawValve(manifold, t);
      if (CSgManifoldSocketSanitary* nb = FindConnectedSocket(socket->m_index - 1, -1)) {
        tLineSeg join(nb->stub.start, socket->stub.start);
        if (join.Draw(m_pDrawing->m_chainLayerId)) m_pDrawing->WriteMinimalComponentValue(t, join.id);
      }
      return TRUE;
    }
    if (Y->Is(SymPipeRunManifold)) {
      socket = FindSocket(&scheme.GetStrangData(Y->Draw.Pos.StrangInd), nullptr);
      if (!socket) return FALSE;
      pt.x = socket->stub.start.x;
      level();
      if (!socket->stub.id.isNull()) return TRUE;
      body();
      return TRUE;
    }
    return FALSE;
  }
  if (!element->Riser || !element->Riser->Draw.Data) return FALSE;
  socket = FindSocket(element->Riser->Draw.Data, nullptr);
  if (!socket) return FALSE;
  pt.x = socket->stub.start.x;
  level();
  if (!socket->stub.id.isNull()) return TRUE;
  body();
  if (socket->m_index == 0) {
    const AcGePoint3d a = socket->stub.start - AcGeVector3d(0, 75 * u, 0);
    tLineSeg mark(a, a - AcGeVector3d(0, 100 * u, 0));
    if (mark.Draw(FrameworkHelpers::GetLayerId(nullptr, L"@FORMAT", nullptr, true))) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, mark.id, AcDb::kForWrite) == Acad::eOk) {
        e->setVisibility(AcDb::kInvisible);
        e->close();
      }
    }
  }
  return TRUE;
}

// --- multiple water meter connections

AcDbObjectId& CSgMultiWaterCounterSocket::InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation,
                                                          const wchar_t* blockName, double scale) {
  // The socket has a single armature for cold water, so the inserted meter and its connection
  // points are stored there and not in a list of components.
  SgDraw::tArmature::tMedium* m = m_armature.GetMedium(8, TRUE);
  m_pDrawing->InsertBlock(m->mainObjectId, pos, rotation, 8, blockName, 0, scale);
  out = m->mainObjectId;
  if (out.isNull()) return out;
  std::vector<ConnTypes::tAttrData> attrs;
  if (m_pDrawing->m_pMediaKeys) m_pDrawing->m_pMediaKeys->GetConnAttrs(out, 8, 1, attrs);
  for (const ConnTypes::tAttrData& a : attrs) m->attrConns.Add(a);
  tAttrConn* inlet = m->attrConns.FindNearest(8, TRUE, m_line.start, 1);
  if (!inlet) return out;
  inlet->Line = tLineSeg(pPendingConn ? pPendingConn->Pos : m_line.start, inlet->Pos);
  inlet->Line.Draw(m_pDrawing->m_chainLayerId);
  inlet->Connected = 1;
  // The row's outlets point upwards, so up is the direction if the line has no length; at the
  // manifold it is down.
  const AcGeVector3d along = m_line.IsValid() ? (m_line.end - m_line.start).normal() : AcGeVector3d(0, 1, 0);
  tAttrConn* outlet = m->attrConns.FindNearest(8, TRUE, inlet->Line.end + along * 500 * m_pDrawing->m_drawingUnit, 1);
  if (outlet) {
    outlet->Line = tLineSeg(outlet->Pos, m_line.end);
    pPendingConn = m->pCurrentConn = outlet;
  }
  return out;
}

void CSgMultiWaterCounterSocket::InsertMeter(const tSymbol* symbol) {
  if (!m_line.IsValid()) return;
  const AcGePoint3d P = m_line.start + (m_line.end - m_line.start).normal() * 200 * m_pDrawing->m_drawingUnit;
  AcDbObjectId meter;
  InsertComponent(meter, P, M_PI / 2, L"S_WWZ", 1.0);
  // The symbol's data is put on each inserted meter, because the one symbol in the scheme stands
  // for several blocks in the drawing.
  if (!meter.isNull()) m_pDrawing->WriteSymbolXData(symbol, meter);
  if (pPendingConn) {
    pPendingConn->Line.Draw(m_pDrawing->m_chainLayerId);
    pPendingConn->Connected = 1;
  } else {
    // If no block could be inserted or it has no outlet, the whole line is drawn, so the riser is
    // not left unconnected.
    m_line.Draw(m_pDrawing->m_chainLayerId);
  }
}

BOOL CSgMultiWaterCounter::DrawConnection(const tSymbolChain* chain, const tSymbol* symbol,
                                          const tSymbolEntity* element) {
  if (!IsBuilt()) return FALSE;
  const int t = m_pipeType;
  const double u = m_pDrawing->m_drawingUnit;
  if (const tSymbol* Y = element->Symbol) {
    if (!Y->Is(SymHouseConnection)) return FALSE;
    CSgMultiWaterCounterSocket* socket =
        Y->Draw.Pos < symbol->Draw.Pos ? m_sockets.front().get() : m_sockets.back().get();
    const double s = socket->m_index == 0 ? -1.0 : 1.0;
    tLineSeg L(socket->m_line.start, socket->m_line.start + AcGeVector3d(s * 150 * u, 0, 0));
    L.Draw(m_pDrawing->m_chainLayerId);
    tAttrConn* H = const_cast<tSymbol*>(Y)->Draw.GetConnList().GetRecord(t, TRUE);
    // The house connection must have been drawn before; without its line there is nothing to move.
    if (!H || H->Line.id.isNull()) return FALSE;
    tLineSeg& line = H->Line;
    AcGePoint3d& end = line.GetNearestEdge(socket->m_line.start) == LineUtils::eEnd ? line.end : line.start;
    // Only x changes, so the line of the house connection stays level. The remaining difference in
    // height is closed by the joining line drawn next.
    end.x = L.end.x;
    line.Write();
    tLineSeg join(L.end, end);
    join.Draw(m_pDrawing->m_chainLayerId);
    return TRUE;
  }
  return SgMeterRow::JoinRiser(*this, chain, symbol, element, true,
                               [&](CSgMultiWaterCounterSocket& socket) { socket.InsertMeter(symbol); });
}

// --- the garden-valve branch of the house connection

BOOL CSgHouseConnection::DrawGardenValveBranch(const tSymbolChain* chain, const tSymbol* S,
                                               const tSymbolEntity* second) {
  if (!IsValid() || !second || !second->Symbol) return FALSE;
  const double u = pDrawing->m_drawingUnit;
  const tSymbol* E = second->Symbol;
  // The branch line exists only if CSgHouseConnection::Draw found garden valves, so without it
  // there is nothing to do here.
  if (!pBranchLine || !pBranchLine->IsValid()) return FALSE;
  // The end of the branch line must be final before this is called, since it is drawn first and
  // then split at the drain valve 200 units above its start. The result is the new piece, or a
  // null id if no valve was inserted.
  auto cut = [&]() {
    pBranchLine->Draw(pDrawing->m_chainLayerId);
    AcDbObjectId drain, piece;
    pDrawing->InsertBlock(drain, pBranchLine->start + AcGeVector3d(0, 200 * u, 0), M_PI / 2, pipeType,
                          L"S_VALVE_W_DRAIN", 0, 1.0);
    if (!drain.isNull()) pDrawing->SplitLineAtBlock(drain, pBranchLine->id, piece);
    return piece;
  };
  auto values = [&](const AcDbObjectId& piece, std::initializer_list<AcDbObjectId> lines) {
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(pDrawing);
    const tHouseConnectionData* D = S->GetData<tHouseConnectionData>();
    // The length to the garden valves goes to the split-off piece. The other lines get their
    // minimal values only if that worked, so nothing is written when the length is 0 or the piece
    // is missing.
    if (sanitary && D && sanitary->WriteValueLabelData(D->GardenLineDist, piece))
      for (const AcDbObjectId& id : lines) pDrawing->WriteMinimalComponentValue(pipeType, id);
  };
  if (E->Is(SymPipeRunEnd)) {
    // The branch stops 115 units below the pipe-run end, runs across at that height and then up to
    // it, which gives two corners.
    pBranchLine->end.y = E->Draw.InsertPoint.y - 115 * u;
    const AcDbObjectId piece = cut();
    const AcGePoint3d corner(E->Draw.InsertPoint.x, pBranchLine->end.y, 0);
    tLineSeg L1(pBranchLine->end, corner), L2(corner, AcGePoint3d(corner.x, E->Draw.InsertPoint.y, 0));
    L1.Draw(pDrawing->m_chainLayerId);
    L2.Draw(pDrawing->m_chainLayerId);
    values(piece, {pBranchLine->id, L1.id, L2.id});
    return TRUE;
  }
  if (!E->Is(SymConnType)) return FALSE;
  SgDraw::tArmature* armature = GetArmatureOf(const_cast<tSymbol*>(E)->Draw);
  if (!armature) return FALSE;
  SgDraw::tArmature::tMedium* m = armature->GetMedium(chain->PipeType, TRUE);
  pDrawing->DrawMediumFitting(m->mainObjectId, const_cast<tSymbol*>(E), chain->PipeType, M_PI, 0.0);
  std::vector<ConnTypes::tAttrData> attrs;
  if (pDrawing->m_pMediaKeys) pDrawing->m_pMediaKeys->GetConnAttrs(m->mainObjectId, chain->PipeType, 1, attrs);
  for (const ConnTypes::tAttrData& a : attrs) m->attrConns.Add(a);
  AcGePoint3d Q;
  GetBlockRefPos(m->mainObjectId, Q);
  // The search point combines the height of the fitting with the x of the branch, so the
  // connection facing the branch is chosen. The branch then ends at that connection's height, and
  // a level line closes the gap.
  Q.x = pBranchLine->start.x;
  tAttrConn* k = m->attrConns.FindNearest(1024, TRUE, Q, 1);
  if (!k) return FALSE;
  pBranchLine->end.y = k->Pos.y;
  const AcDbObjectId piece = cut();
  tLineSeg L3(pBranchLine->end, AcGePoint3d(k->Pos.x, pBranchLine->end.y, 0));
  L3.Draw(pDrawing->m_chainLayerId);
  values(piece, {pBranchLine->id, L3.id});
  // The sub-chain of the connection type (its garden valves) is drawn with
  // the device chains.
  return TRUE;
}
