// The heating drawing: its checks of heat generators, main manifolds and
// tanks, the dispatch of the heating symbols, the heating runs from the
// generator over the main manifold up the risers, the flow and return
// risers, the buffer tank between the manifold bars, and the label data.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <algorithm>

#include "KdUiLibrary.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/HkLabel.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "heatnet/KdNetHeizung2.h"

using namespace SG;

// Leaves the vptr check of the undefined behaviour sanitizer out of the function it marks. Other
// functions in the file keep the check when the build turns it on; WriteComponentLabelData carries
// the mark because it calls UpdateHkLabel and SetHkLabelRef.
#define KDUI_CALLS_HEAT_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// Left-to-right order of two symbol positions: by riser, then side, then index.
int HkComparePos(const tSymbolPos& a, const tSymbolPos& b) { return a < b ? -1 : b < a ? 1 : 0; }

// Takes over the list rb and releases it on each path, so callers can pass the result of
// acutBuildList directly and must not touch it afterwards. A null list, as after a failed build,
// gives false before the entity is opened.
bool HkSetRecord(const AcDbObjectId& entity, resbuf* rb) {
  AcDbEntity* e = nullptr;
  if (!rb) return false;
  if (acdbOpenObject(e, entity, AcDb::kForWrite) != Acad::eOk || !e) {
    acutRelRb(rb);
    return false;
  }
  // The open for write is just a test that the entity exists and can be changed. It has to end
  // here, because SetXData gets the id and an entity still open for write can't be opened a second
  // time.
  e->close();
  const bool ok = XData::SetXData(entity, rb);
  acutRelRb(rb);
  return ok;
}

}  // namespace

// Packs the bend count into the second lowest byte of a fixed pattern: 3 bends give 0x55AA0300.
// Counts outside 0 to 255 are clamped first, so 300 gives 0x55AAFF00 and the count can't spill
// into the upper half of the word.
uint32_t HeatingBendCodeBits(int bends) {
  // The count has one byte in the code word.
  const int count = bends < 0 ? 0 : bends > 255 ? 255 : bends;
  return 0x55AA0000u + uint32_t(count) * 256u;
}

// Passes the code word on as a real number by reinterpreting its bits as a float, not by
// converting its value. The upper half fixes sign and exponent, so the result is a finite number
// for each count, and widening to double is exact: a reader that casts back to float gets the same
// bits.
double HeatingBendCode(int bends) {
  const uint32_t bits = HeatingBendCodeBits(bends);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return double(f);
}

// --- slots

BOOL CSgDrawingHeating::Prepare() { return PrepareDrawing(); }

// Has to run before CheckSymbols is repeated, since that method appends to these lists. With the
// old entries left in, a second check would meet its own earlier manifold and refuse the drawing.
void CSgDrawingHeating::Reset() {
  ClearRunData();
  m_heatGenerators.clear();
  m_mainManifolds.clear();
  m_pHotWaterTank = nullptr;
  m_pBufferTank = nullptr;
  m_splitSymbols[0].clear();
}

// Besides checking, this pass collects the generator, manifold and tank pointers that BuildChains,
// DrawSymbol and FitBufferTank work with later, so those need a check that returned TRUE. The
// first violation ends the pass, and the lists then hold just what was met up to that point.
BOOL CSgDrawingHeating::CheckSymbols(CString& message, tSymbolPos& errorPos) {
  if (!CheckLastConnMode(message, errorPos)) return FALSE;
  const tSymbol* boiler = nullptr;
  const tSymbol* gasHeater = nullptr;
  auto fail = [&](const wchar_t* text, const tSymbol* at) {
    message = kdui::Tr(text);
    if (at) errorPos = at->Draw.Pos;
    return FALSE;
  };
  for (const tSymbol* s : m_allSymbols) {
    switch (s->Type) {
      case SymConnType: {
        if (GetConnTypeKind(s->BlockName) != 0) break;
        const tSymbolPos& p = s->Draw.Pos;
        if (!p.IsValid() || p.StoreyInd >= m_pFiler->GetStoreyCount()) break;
        tStorey& storey = m_pFiler->GetStorey(p.StoreyInd);
        if (p.StrangInd >= storey.GetStrangCount()) break;
        const tStrangSide& side = storey.GetStrang(p.StrangInd).Sides[p.Side];
        // Counts the consumers on the riser side and fails at the 17th. The first distributor
        // doesn't reset the count, so 10 consumers before it and 7 after it are too many. From the
        // second distributor on the count starts again at zero: 10, distributor, 5, distributor, 7
        // reaches 15, then 7, and passes.
        int n = 0, same = 0;
        for (const tSymbol& o : side.Symbols) {
          if (o.Type == s->Type) {
            if (++same >= 2) n = 0;
          } else if (m_pFiler->IsConsumerSymbol(o)) {
            ++n;
          }
          if (n > 16) {
            message.Format(
                kdui::Tr(L"Es dürfen maximal %d Einrichtungsgegenstände an einem Verteiler angeschlossen werden.")
                    .GetString(),
                16);
            errorPos = p;
            return FALSE;
          }
        }
        break;
      }
      case SymMainManifold:
        if (!CheckDuplicateOnStrang(m_mainManifolds, s, message, errorPos)) return FALSE;
        // After a check that succeeds the manifold list holds at most one entry, although the
        // loops over it are written for several.
        if (!m_mainManifolds.empty()) return fail(L"Es wird nur eine Kesselanlage unterstützt.", s);
        m_mainManifolds.push_back(s);
        break;
      // The boiler and gas heater cases exclude each other whichever comes first in the symbol
      // list, because each tests the other's pointer. Both kinds go into m_heatGenerators, so
      // later code treats them alike.
      case SymHeatGenerator:
        if (boiler) return fail(L"Es wird nur eine Kesselanlage unterstützt.", s);
        if (gasHeater) return fail(L"Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt.", s);
        if (!CheckDuplicateOnStrang(m_heatGenerators, s, message, errorPos)) return FALSE;
        m_heatGenerators.push_back(s);
        boiler = s;
        break;
      case SymHotWaterTank:
        if (m_pHotWaterTank) break;
        m_pHotWaterTank = s;
        // The filer is asked and not m_mainManifolds, because the manifold may stand later in the
        // symbol list and not be collected yet. Further hot-water tanks are passed over; the first
        // one is used.
        if (!m_pFiler->GetSymbolOfType(SymMainManifold))
          return fail(L"Warmwasserspeicher erfordert ein Symbol für die Kellerverteilung.", s);
        break;
      case SymBufferTank:
        if (!m_pBufferTank) m_pBufferTank = s;
        break;
      case SymGasWaterHeater:
        if (boiler) return fail(L"Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt.", s);
        if (gasHeater) return fail(L"Mehrere Gasthermen werden nicht unterstützt.", s);
        if (!CheckDuplicateOnStrang(m_heatGenerators, s, message, errorPos)) return FALSE;
        m_heatGenerators.push_back(s);
        gasHeater = s;
        break;
      default: break;
    }
  }
  if (m_heatGenerators.empty()) return fail(L"Es fehlt eine Kesselanlage oder eine Gastherme.", nullptr);
  // Without a manifold one storey run feeds the risers in common, so options that need separate
  // outlets or different temperatures are refused here.
  if (m_mainManifolds.empty()) {
    switch (NeedsBasementDistribution()) {
      case 1:
        message.Format(kdui::Tr(L"Strangoption '%s' erfordert ein Symbol für die Kellerverteilung.").GetString(),
                       kdui::Tr(L"Separater Abgang am Hauptverteiler").GetString());
        return FALSE;
      case 2:
        return fail(L"Unterschiedliche Auslegungs-Temperaturen erfordern ein Symbol für die Kellerverteilung.",
                    nullptr);
      default: break;
    }
  }
  if (m_pBufferTank) {
    // Has to come after the symbol loop, because FindManifoldForRiser searches the list which that
    // loop fills.
    const tSymbol* M = FindManifoldForRiser(m_pBufferTank->Draw.Pos.StrangInd);
    if (!M) return fail(L"Pufferspeicher erfordert ein Symbol für die Kellerverteilung.", m_pBufferTank);
    const int c1 = HkComparePos(m_pBufferTank->Draw.Pos, M->Draw.Pos);
    const int c2 = HkComparePos(m_heatGenerators.front()->Draw.Pos, m_pBufferTank->Draw.Pos);
    // Equal signs mean that the tank stands between generator and manifold. With the generator on
    // riser 0, the tank on 1 and the manifold on 3 both comparisons give -1; in mirrored order
    // both give 1. A tank on riser 4 would give 1 and -1 and is refused. The front generator
    // exists, since an empty list has already returned.
    if (c1 != c2) {
      errorPos = m_pBufferTank->Draw.Pos;
      return FALSE;
    }
  }
  // The heat generators divide the risers into the ranges they feed.
  m_splitSymbols[0] = m_heatGenerators;
  return TRUE;
}

// Returns 0 when no manifold is needed, 1 when a riser has its separate outlet, 2 when design
// temperatures differ. Comparing neighbours is enough, as equal neighbours make the whole row
// equal: 70/55, 70/55, 55/45 returns 2 at the third riser. The first reason found in riser order
// wins.
int CSgDrawingHeating::NeedsBasementDistribution() const {
  if (m_usedStrangs.empty()) return 0;
  const tStrangData* previous = &m_pFiler->GetStrangData(m_usedStrangs.front());
  if (previous->SingleMixed) return 1;
  for (size_t i = 1; i < m_usedStrangs.size(); ++i) {
    const tStrangData* current = &m_pFiler->GetStrangData(m_usedStrangs[i]);
    if (previous->SingleMixed || current->SingleMixed) return 1;
    if (previous->VLTemp != current->VLTemp || previous->RLTemp != current->RLTemp) return 2;
    previous = current;
  }
  return 0;
}

// The manifold's draw data hangs on the symbol and is made on demand when create is set, which is
// why the const is cast away. The dynamic cast gives null both for missing data and for draw data
// of another kind, so callers have to test the result.
CSgManifoldHeating* CSgDrawingHeating::GetManifoldHeating(const tSymbol* symbol, BOOL create) {
  if (!symbol) return nullptr;
  auto& data = const_cast<tSymbol*>(symbol)->Draw.DrawData;
  if (!data && create) data = std::make_unique<CSgManifoldHeating>();
  return dynamic_cast<CSgManifoldHeating*>(data.get());
}

const tSymbol* CSgDrawingHeating::FindManifoldForRiser(int riser) {
  for (const tSymbol* m : m_mainManifolds) {
    CSgManifoldHeating* md = GetManifoldHeating(m);
    if (!md) continue;
    // CheckSymbols asks for the manifold of a riser before anything is drawn, so the sockets are
    // built here on first use. ServesStrang is asked after that, when the sockets are there.
    if (!md->HasSockets()) md->Build(this, m);
    if (md->ServesStrang(riser)) return m;
  }
  return nullptr;
}

BOOL CSgDrawingHeating::DrawManifoldConnection(const tSymbolChain* chain, const tSymbol* manifold,
                                               const tSymbolEntity* element, tLineSeg* segment,
                                               LineUtils::ELineEdge edge) {
  CSgManifoldHeating* md = GetManifoldHeating(manifold);
  return md ? md->DrawConnection(chain, manifold, element, segment, edge) : FALSE;
}

BOOL CSgDrawingHeating::DrawManifoldRun(const tSymbolChain*, const tSymbol* manifold, const tSymbolEntity*) {
  GetManifoldHeating(manifold);
  return FALSE;
}

BOOL CSgDrawingHeating::DrawSymbol(tSymbol* symbol, int measure) {
  switch (symbol->Type) {
    case SymMainManifold:
      for (const tSymbol* m : m_mainManifolds)
        if (m == symbol)
          if (CSgManifoldHeating* md = GetManifoldHeating(symbol)) {
            // Built anew even if FindManifoldForRiser has already made the sockets for the checks,
            // and before Layout, which works on the built manifold. A manifold that CheckSymbols
            // didn't collect draws nothing but still counts as handled.
            md->Build(this, symbol);
            md->Layout(symbol, measure);
          }
      return TRUE;
    case SymFreshWaterStation:
      // FALSE means that the station isn't of the exploded kind, and the plain drawing takes over.
      // A station that could not be inserted returns TRUE and isn't tried again.
      if (!DrawFreshWaterStation(symbol)) return DrawPlainSymbol(symbol, measure);
      return TRUE;
    case SymHeatGenerator: DrawHeatGenerator(symbol, measure); return TRUE;
    case SymRadiator: DrawRadiator(symbol); return TRUE;
    case SymHeating1105: DrawFlowReturnBlock(symbol); return TRUE;
    case SymHeatExchanger: DrawMirroredBlock(symbol); return TRUE;
    case SymFHManifold: DrawFloorHeatingManifold(symbol); return TRUE;
    case SymHeating11: DrawRiserSpanBlock(symbol); return TRUE;
    case SymStation: InsertCatalogSymbol(symbol, measure); return TRUE;
    case SymBufferTank: DrawBufferTank(symbol); return TRUE;
    case SymGasWaterHeater: DrawGasHeater(symbol); return TRUE;
    default: return DrawPlainSymbol(symbol, measure);
  }
}

// --- chains

// The heating scheme's chains: from the heat generator over the main manifold to the riser groups,
// the tanks and the generator, then each riser side's radiators and floor-heating manifolds.
void CSgDrawingHeating::BuildChains() {
  // The pipe type is one higher than the slot index k that GetStubTop takes, so the two must not
  // be mixed up.
  static const int kPipeTypes[2] = {1, 2};
  // 1. From the heat generator over the main manifold to the riser groups,
  // the hot-water tank and the generator itself.
  for (const tSymbol* G : m_heatGenerators) {
    const tSymbol* M = FindManifoldForRiser(G->Draw.Pos.StrangInd);
    CSgManifoldHeating* MD = M ? GetManifoldHeating(M) : nullptr;
    // A generator whose riser has no manifold is left out here and gets its storey chain in step
    // 3.
    if (!MD) continue;
    const int storey = M->Draw.Pos.StoreyInd;
    for (int k = 0; k < 2; ++k) {
      const int t = kPipeTypes[k];
      for (const tRange& R : MD->m_groups) {
        auto* chain = new tSymbolChain(t);
        chain->PipesPos = 1;
        double y = DBL_MAX;
        // The run is pinned to the height of the manifold's stub where one is found; otherwise the
        // chain keeps the height it was created with.
        if (MD->GetStubTop(R.Low, nullptr, k, &y)) chain->FixedHeight = y;
        for (int r = R.Low; r <= R.High; ++r) {
          if (storey < 0 || storey >= m_pFiler->GetStoreyCount() || r >= m_pFiler->GetStorey(storey).GetStrangCount())
            continue;
          tStrang* P = &m_pFiler->GetStorey(storey).GetStrang(r);
          // Puts the manifold into the chain in front of the first riser that lies to its right,
          // so the chain runs from left to right. Side 0 and index -1 make the leftmost position
          // of riser r. With risers 0 to 3 and the manifold at riser 1 the order is 0, 1,
          // manifold, 2, 3. The type test keeps it from being added again at riser 3.
          if (HkComparePos(M->Draw.Pos, tSymbolPos(storey, r, 0, -1)) < 0 && !chain->GetSymbolOfType(M->Type, 1))
            chain->AddSymbol(M, TRUE);
          chain->AddRiser(P, TRUE);
          // Risers start out inactive; the ActivateChainRiser calls at the end of BuildChains turn
          // on those that a run reaches.
          chain->Entities[chain->GetCount() - 1].SetActive(false);
        }
        // Catches a manifold that lies to the right of the whole group, which the loop never
        // inserted.
        if (!chain->GetSymbolOfType(M->Type, 1)) chain->AddSymbol(M, TRUE);
        // A group of one riser has its own outlet, so the extra section data of that riser can be
        // added to its run. For a wider group there would be no single riser to take it from.
        if (R.Low == R.High) {
          const tSection& add = m_pFiler->GetStrangData(R.Low).ManifoldSection;
          for (int i = 0; i < chain->GetCount(); ++i) {
            tSymbolEntity& e = chain->Entities[i];
            // The entity gets its own copy of the section before Add changes it, so that the
            // section it came from stays as it is for other users.
            if (!e.OwnSection) e.OwnSection = std::make_unique<tSection>(*GetEntitySection(e));
            e.OwnSection->Add(add);
          }
        }
        AddDistributionChain(chain, 944, nullptr);
      }
      if (m_pHotWaterTank) {
        auto* chain = new tSymbolChain(t);
        chain->PipesPos = 1;
        chain->AddSymbol(M, TRUE);
        chain->AddSymbol(m_pHotWaterTank, TRUE);
        double y = DBL_MAX;
        // Riser -1 asks for the stub of a symbol instead of that of a riser group.
        if (MD->GetStubTop(-1, m_pHotWaterTank, k, &y)) chain->FixedHeight = y;
        AddCheckedChain(chain, 955, nullptr, TRUE);
        ClaimForPipe(m_pHotWaterTank, t);
      }
      auto* chain = new tSymbolChain(t);
      chain->PipesPos = 1;
      chain->AddSymbol(M, TRUE);
      chain->AddSymbol(G, TRUE);
      ClaimForPipe(G, t);
      double y = DBL_MAX;
      if (MD->GetStubTop(-1, G, k, &y)) chain->FixedHeight = y;
      AddCheckedChain(chain, 970, nullptr, TRUE);
      if (m_pBufferTank) ClaimForPipe(m_pBufferTank, t);
      ClaimForPipe(M, t);
    }
  }
  // 2. Devices on the riser sides.
  for (int riser : m_usedStrangs) {
    std::vector<tStrangSide*> sides;
    CollectStrangSides(riser, sides);
    for (tStrangSide* side : sides) {
      auto first = [side](int type) -> const tSymbol* {
        const int i = side->Symbols.FindByType(type);
        return i >= 0 ? &side->Symbols[i] : nullptr;
      };
      if (const tSymbol* c = first(SymConnType))
        for (int t : kPipeTypes)
          if (tSymbolChain* chain = BuildDeviceChains(*side, t, c, 1002)) {
            chain->PipesPos = 0;
            AddCheckedChain(chain, 1005, nullptr, TRUE);
          }
      const tSymbol* W = first(SymStation);
      const tSymbol* F = first(SymFHManifold);
      if (W && F) {
        std::vector<ConnTypes::tAttrData> attrs;
        // The connection data is read from the station's block, so the station has to be drawn
        // before the chains are built. Without a block or a key table the supply stays 0 and no
        // chain to the floor-heating manifold is made.
        const int supply =
            m_pMediaKeys && !W->Draw.ObjectId.isNull() ? m_pMediaKeys->GetConnAttrs(W->Draw.ObjectId, 1, 0, attrs) : 0;
        if (supply == 3)
          for (int t : kPipeTypes) {
            auto* chain = new tSymbolChain(t);
            chain->AddSymbol(W, TRUE);
            chain->AddSymbol(F, TRUE);
            chain->Depth = 2;
            ClaimForPipe(F, t);
            AddCheckedChain(chain, 1028, L"FHManifoldAtWoSt", TRUE);
          }
      }
      if (const tSymbol* m = first(SymHeatMeter))
        for (int t : kPipeTypes)
          if (tSymbolChain* chain = BuildDeviceChains(*side, t, m, 1039)) AddCheckedChain(chain, 1040, nullptr, TRUE);
      // A side that has a tee as well gets no valve chain here.
      if (const tSymbol* v = first(SymValve); v && !first(SymTee))
        for (int t : kPipeTypes)
          if (tSymbolChain* chain = BuildDeviceChain(*side, t, v, 1053, nullptr))
            AddCheckedChain(chain, 1054, nullptr, TRUE);
    }
  }
  // 3. A generator without main manifold feeds its storey directly.
  for (const tSymbol* G : m_heatGenerators) {
    if (FindManifoldForRiser(G->Draw.Pos.StrangInd)) continue;
    for (int t : kPipeTypes)
      if (tSymbolChain* chain = BuildStoreyChain(G, t, nullptr)) AddDistributionChain(chain, 1074, nullptr);
  }
  // 4. The riser sides.
  for (int riser : m_usedStrangs) {
    std::vector<tStrangSide*> sides;
    CollectStrangSides(riser, sides);
    for (tStrangSide* side : sides)
      for (int t : kPipeTypes)
        if (tSymbolChain* chain = BuildSideChain(*side, t, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr))
          AddCheckedChain(chain, 1094, nullptr, TRUE);
  }
  ConnectSecondaryRisers();
  // The risers the runs reach become active in the distribution runs.
  for (int t : kPipeTypes)
    for (const auto& chain : GetChainsOfPipeType(t)) ActivateChainRiser(chain.get());
  for (const auto& chain : m_chains) ActivateChainRiser(chain.get());
}

// The order matters: the chains are built before they are drawn, and the buffer tank is fitted
// after the lines exist, because it reads the drawn manifold bars and splits them.
BOOL CSgDrawingHeating::DrawPipes() {
  if (!BeginDrawPipes()) return FALSE;
  StartRiserLines();
  BuildChains();
  DrawAllChains();
  DrawRiserLines();
  // The risers' flow and return lines take the scheme's riser material.
  for (int j : m_usedStrangs) {
    tStrangDataDrawState& data = m_pFiler->GetStrangData(j).Draw;
    for (int slot = 0; slot < 2; ++slot)
      for (const tLineSeg& line : data.RiserLines[slot])
        if (!line.id.isNull()) {
          m_extents.ExtendY(std::min(line.start.y, line.end.y) - 20 * m_drawingUnit);
          m_extents.ExtendY(std::max(line.start.y, line.end.y));
          AddSectionFrom(data.PipeType[slot], m_pFiler->Settings.StrangMaterial, line.id);
        }
  }
  FitBufferTank();
  DrawStrangJogs();
  // With a single riser there is nothing to shut off separately, so riser valves are drawn from
  // two risers on.
  if (m_usedStrangs.size() > 1) {
    DrawRiserValves(GetChainsOfPipeType(1));
    DrawRiserValves(GetChainsOfPipeType(2));
  }
  DrawBends90();
  DrawStrangHeaders();
  return TRUE;
}

// Scales the tank to the distance between two manifold bars, moves it between them and cuts both
// bars at its block. It finds the bars through the tank's socket and the neighbour at its end; if
// one of these is missing the tank stays where DrawBufferTank put it.
void CSgDrawingHeating::FitBufferTank() {
  if (!m_pBufferTank) return;
  const tSymbol* D = FindDistributionSymbol(m_pBufferTank->Draw.Pos.StrangInd, 1);
  const tSymbol* M = FindManifoldForRiser(m_pBufferTank->Draw.Pos.StrangInd);
  CSgManifoldHeating* MD = M ? GetManifoldHeating(M) : nullptr;
  CSgManifoldSocketHeating* S = D && MD ? MD->FindSocket(-1, D) : nullptr;
  CSgManifoldSocketHeating* N = S ? MD->GetEndNeighbour(S) : nullptr;
  if (!N) return;
  CSgManifoldSocketHeating::tPipe& A1 = S->GetPipe(1);
  CSgManifoldSocketHeating::tPipe& A2 = S->GetPipe(2);
  CSgManifoldSocketHeating::tPipe& B2 = N->GetPipe(2);
  // Tested before the tank is opened, so a missing bar leaves it unchanged.
  if (A1.bodyLine.id.isNull() || B2.bodyLine.id.isNull()) return;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, m_pBufferTank->Draw.ObjectId, AcDb::kForWrite) != Acad::eOk || !ref) return;
  const AcDbExtents& ext = m_pBufferTank->Draw.BlockExtents;
  const double height = ext.isEmpty() ? 0.0 : ext.maxPoint().y - ext.minPoint().y;
  if (height > 0.0) {
    // A block 1000 high between bars 1500 apart is scaled by 1.5. Scaling about the insertion
    // point leaves that point in place for the move below. Empty extents give height 0, and the
    // tank is then moved without scaling.
    const double f = std::fabs((A1.bodyLine.start.y - B2.bodyLine.start.y) / height);
    ref->transformBy(AcGeMatrix3d::scaling(f, ref->position()));
  }
  const AcGePoint3d to((A2.stub.start.x + A1.stub.start.x) * 0.5, B2.bodyLine.start.y, ref->position().z);
  ref->transformBy(AcGeMatrix3d::translation(to - ref->position()));
  // Closed before the splitting below, which reaches the tank through its id.
  ref->close();
  A1.bodyLine.Reverse();
  A1.bodyLine.Write();
  for (const AcDbObjectId& line : {A1.bodyLine.id, B2.bodyLine.id}) {
    AcDbObjectId piece;
    if (SplitLineAtBlock(m_pBufferTank->Draw.ObjectId, line, piece) && !piece.isNull()) SplitLine(line, piece);
  }
}

// The chain is passed by reference because a run without its valve or heat meter companions is
// deleted here; the pointer is set to null so the caller can't go on using it.
BOOL CSgDrawingHeating::CheckRunEnd(tSymbolChain*& chain) {
  if (!CheckRunEndCommon(chain)) return FALSE;
  for (int type : {int(SymValve), int(SymHeatMeter)})
    if (!HasCompanionSymbols(*chain, type)) {
      delete chain;
      chain = nullptr;
      return FALSE;
    }
  return TRUE;
}

// --- label data

BOOL CSgDrawingHeating::WriteComponentValueData(int, double value, const AcDbObjectId& entity) {
  // Written as a negated comparison so that NaN is refused together with zero and negative values.
  if (!(value > 0.0)) return FALSE;
  // An exact comparison: it matches a value that comes from this same constant, while one that
  // differs in its last bit gets 2.
  const int last = value == 0.11335 ? 0 : 2;
  return HkSetRecord(entity, acutBuildList(1001, L"VX_HZ_BT", 1071, 1, 1071, 0, 1071, -1, 1005, L"", 1005, L"", 1000,
                                           L"", 1040, value, 1040, 0.0, 1070, 0, 1070, 0, 1070, last, 0));
}

void CSgDrawingHeating::WritePipeLabelData(const tSection& section) {
  // Each record has its own application name, so the up to three records on one line don't
  // overwrite each other. Lines that can't be opened are skipped.
  for (size_t i = 0; i < section.LineIds.size(); ++i) {
    const AcDbObjectId& id = section.LineIds[i];
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
    e->close();
    if (section.Dim[0] > 0)
      HkSetRecord(id, acutBuildList(1001, L"VX_HZ_ANS", 1071, 1, 1070, section.Dim[0], 1070, 1, 0));
    // A section that uses the default material gets no material record, nor does one with a
    // negative material index.
    if (section.UseDefaultMat == 0 && section.MatInd >= 0)
      HkSetRecord(id, acutBuildList(1001, L"VX_HZ_MAT", 1071, 1, 1000, L"", 1000, L"", 1000, L"", 1071, 0, 1071, -1,
                                    1071, section.MatInd, 0));
    // The bends belong to the whole section and are stored on its first line alone. Written to
    // each of 4 lines, 3 bends would add up to 12. Above 255 the problem is reported and the
    // clamped code is written all the same.
    if (i == 0 && section.AddBend90Count > 0) {
      if (section.AddBend90Count > 255)
        Problem(kdui::Tr(L"Mehr als 255 Bögen in einer Teilstrecke: gespeichert als 255."));
      HkSetRecord(id, acutBuildList(1001, L"VX_HZ_TS", 1071, 1, 1040, 0.0, 1040, 0.0, 1040,
                                    HeatingBendCode(section.AddBend90Count), 0));
    }
  }
}

KDUI_CALLS_HEAT_MODULE BOOL CSgDrawingHeating::WriteComponentLabelData(const AcDbObjectId& component,
                                                                       const AcDbObjectId& label) {
  // A radiator's label shows its design values.
  UpdateHkLabel(&component, &label);
  // The result tells whether the label was tied to the component; the outcome of the update before
  // it isn't looked at.
  return SetHkLabelRef(component, label) ? TRUE : FALSE;
}
