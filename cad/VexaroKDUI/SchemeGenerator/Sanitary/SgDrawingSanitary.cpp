// The drinking-water scheme drawing: preparation, symbol checks and
// placement rules, the symbol dispatch, the label data and small lookups.
#include "SgDrawingSanitary.h"

#include <algorithm>
#include <cmath>

#include "KdNetTrinkw.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"

using namespace SG;

// The module's class lives in its own library: called through its virtual
// operations only, without a run-time type record to check calls against.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

// The translated text is itself the format string, so a translation must keep the same number and
// kind of %s placeholders as its key. Format is variadic, which is why the arguments go in as
// plain character pointers.
CString TrFormat(const wchar_t* text, const CString& a) {
  CString out;
  out.Format(kdui::Tr(text).GetString(), a.GetString());
  return out;
}
CString TrFormat(const wchar_t* text, const CString& a, const CString& b) {
  CString out;
  out.Format(kdui::Tr(text).GetString(), a.GetString(), b.GetString());
  return out;
}

}  // namespace

// --- the drinking-water module

KDUI_CALLS_NET_MODULE CKdNetTrinkw* GetDrinkingWaterModule() {
  // The module is looked up on each call and may be null, either because the slot holds none or
  // because it holds one of another class. Callers test for null and go on without the network's
  // data.
  CKdRnModuleExports* module = CKdUiModule::GetImplPtr()->GetNetModule(NetSanitary);
  // The class is checked by its type name, in the ABI's form of length plus name (12 letters,
  // CKdNetTrinkw), before the static_cast. Without that check the cast would accept any module
  // registered for the slot.
  return IsNetModuleOfClass(module, "12CKdNetTrinkw") ? static_cast<CKdNetTrinkw*>(module) : nullptr;
}

// --- house connection pressures

double tHouseConnectionData::GetPressureAfterMeter() const {
  // Mode 0 derives the pressure from the supply: 5.0 with a line loss of 0.5 and a meter loss of
  // 0.3 gives 4.2. Mode 1 takes the supply pressure as it stands, and other modes give 0. A
  // negative result is cut to 0, so the booster and reducer formulas below never start from a
  // negative pressure.
  double p = 0.0;
  if (Mode == 0)
    p = SupplyPressure - LineLoss - MeterLoss;
  else if (Mode == 1)
    p = SupplyPressure;
  return p > 0.0 ? p : 0.0;
}

// What the booster has to add, not what it is set to: a setting of 6.0 over 4.2 after the meter
// gives 1.8. A setting below the arriving pressure gives 0.
double tHouseConnectionData::GetBoosterRise() const { return std::max(BoosterSetting - GetPressureAfterMeter(), 0.0); }

double tHouseConnectionData::GetReducerPressureDrop() const {
  const double in = Booster ? BoosterSetting : GetPressureAfterMeter();
  return std::max(in - ReducerSetting + ReducerFilterLoss, 0.0);
}

// --- the run

KDUI_CALLS_NET_MODULE BOOL CSgDrawingSanitary::Prepare() {
  // Only a failure of the common preparation stops the run. Without the drinking-water module the
  // layer and medium keep their colours and the drawing still goes ahead.
  if (!PrepareDrawing()) return FALSE;
  CKdNetTrinkw* module = GetDrinkingWaterModule();
  if (!module) return TRUE;
  const int colour = module->isNormAbove2() ? 190 : 40;
  const AcDbObjectId layerId = FrameworkHelpers::GetLayerId(L"S", L"ZEICHNEN", L"TWZ", TRUE);
  AcDbLayerTableRecord* layer = nullptr;
  if (!layerId.isNull() && acdbOpenObject(layer, layerId, AcDb::kForWrite) == Acad::eOk) {
    // The colour is written only when it differs, so a layer that already fits is not modified.
    // The layer and the medium below take the same value, 190 or 40, and must change together.
    // Each object that was opened is closed again before the next step.
    if (layer->color().colorIndex() != colour) {
      AcCmColor c;
      c.setColorIndex(colour);
      layer->setColor(c);
    }
    layer->close();
  }
  const AcDbObjectId mediumId = vxMedienManager::instance()->getAtDictkuerzel(L"TWZ");
  vxMediumRecord* medium = nullptr;
  if (!mediumId.isNull() && acdbOpenObject(medium, mediumId, AcDb::kForWrite) == Acad::eOk) {
    if (medium->getColorIndex() != colour) medium->setColorIndex(colour);
    medium->close();
  }
  return TRUE;
}

void CSgDrawingSanitary::Reset() {
  // The lists hold bare pointers to symbols and CheckSymbols only appends to them, so leftovers of
  // an earlier run would count as duplicates. m_runSymbols owns the pipe-run end made by
  // BuildGardenValveChains, which chains point to, so it is emptied last.
  ClearRunData();
  m_waterHeaters.clear();
  m_houseConnections.clear();
  m_mainManifolds.clear();
  m_multiCounters.clear();
  m_gardenValves.clear();
  m_pipeRunManifolds.clear();
  m_loopSides.clear();
  m_runSymbols.clear();
}

// Gives write access to the side a symbol stands on. An invalid position, a storey beyond the
// scheme or a riser missing in that storey throws instead of returning null, so the symbol's
// Draw.Pos must be set before the call.
tStrangSide& CSgDrawingSanitary::SideOf(const tSymbol* symbol) const {
  const tSymbolPos& p = symbol->Draw.Pos;
  if (!p.IsValid() || p.StoreyInd >= m_pFiler->GetStoreyCount()) AfxThrowInvalidArgException();
  tStorey& storey = m_pFiler->GetStorey(p.StoreyInd);
  if (p.StrangInd >= storey.GetStrangCount()) AfxThrowInvalidArgException();
  return storey.GetStrang(p.StrangInd).Sides[p.Side];
}

// --- checks

int CSgDrawingSanitary::CountStrangConsumers(const tSymbol* symbol) const {
  // The symbol itself is left out by comparing addresses, so the argument has to be the object
  // stored in the side; a copy of it would be counted as one more consumer.
  std::vector<tStrangSide*> sides;
  CollectStrangSides(symbol->Draw.Pos.StrangInd, sides);
  int consumers = 0;
  for (const tStrangSide* side : sides)
    for (int k = 0; k < side->GetSymbolCount(); ++k)
      if (&side->Symbols[k] != symbol && m_pFiler->IsConsumerSymbol(side->Symbols[k])) ++consumers;
  return consumers;
}

// The drinking-water scheme's symbol check before drawing: heaters, stations, manifolds, meters and
// connection types where the drawing rules allow them; FALSE with the message and the position.
BOOL CSgDrawingSanitary::CheckSymbols(CString& message, tSymbolPos& errorPos) {
  // One pass both checks the symbols and fills the member lists that the chain building reads
  // later. Several cases look at lists filled earlier in the same pass, so the result depends on
  // the order of m_allSymbols. After FALSE the lists are only partly filled.
  if (!CheckLastConnMode(message, errorPos)) return FALSE;
  std::vector<const tSymbol*> decentral;
  const CString singleName = kdui::Tr(L"Verteiler - Einzelanbindung");
  const CString ceilingName = kdui::Tr(L"Verteiler unter Kellerdecke");
  for (const tSymbol* s : m_allSymbols) {
    switch (s->Type) {
      case SymWaterHeater:
        if (!CheckDuplicateOnStrang(m_waterHeaters, s, message, errorPos)) return FALSE;
        m_waterHeaters.push_back(s);
        break;
      case SymHouseConnection:
        if (!CheckDuplicateOnStrang(m_houseConnections, s, message, errorPos)) return FALSE;
        m_houseConnections.push_back(s);
        break;
      case SymWaterHeaterValve:
      case SymFreshWaterStation:
      case SymStation:
        if (SideOf(s).Symbols.FindByType(SymWaterHeater) >= 0) {
          errorPos = s->Draw.Pos;
          return FALSE;
        }
        // Remembered apart from the central heaters: further down, a single device of this kind
        // takes the place of a missing water heater, while two or more do not.
        decentral.push_back(s);
        break;
      case SymMainManifold: {
        if (!CheckDuplicateOnStrang(m_mainManifolds, s, message, errorPos)) return FALSE;
        // A main manifold and a multiple water meter exclude each other. Whichever comes first in
        // m_allSymbols is kept and the other is passed over without a message; the
        // SymMultiWaterMeter case is the counterpart.
        if (!m_multiCounters.empty()) break;
        m_mainManifolds.push_back(s);
        if (const tSymbol* c = FindSingleConnection(s->Draw.Pos)) {
          message += TrFormat(
              L"Die Funktion '%s' im Keller für den Anschluss der Verbraucher in den oberen Geschossen "
              L"wird nicht mehr unterstützt.",
              singleName);
          message += L"\n\n";
          message +=
              TrFormat(L"Ersetzen Sie bitte im Keller das Symbol '%s' durch das Symbol '%s'.", singleName, ceilingName);
          message += L" ";
          message += TrFormat(L"Platzieren Sie das Symbol '%s' direkt neben dem Strang im Keller.", ceilingName);
          errorPos = c->Draw.Pos;
          return FALSE;
        }
        break;
      }
      case SymOutletValve5LU:
        // Storeys 0 and 1 may hold a garden valve, storey 2 and above may not.
        if (s->Draw.Pos.StoreyInd > 1) {
          message = kdui::Tr(L"Ein Gartenventil wird in diesem Geschoss nicht unterstützt.");
          errorPos = s->Draw.Pos;
          return FALSE;
        }
        m_gardenValves.push_back(s);
        // Sorted again after each insertion, so that m_gardenValves.front() is the valve with the
        // lowest position. BuildGardenValveChains takes the riser of the whole branch from it.
        std::stable_sort(m_gardenValves.begin(), m_gardenValves.end(),
                         [](const tSymbol* a, const tSymbol* b) { return a->Draw.Pos < b->Draw.Pos; });
        break;
      case SymMultiWaterMeter:
        if (m_mainManifolds.empty()) m_multiCounters.push_back(s);
        break;
      case SymPipeRunManifold:
        if (!CheckDuplicateOnStrang(m_pipeRunManifolds, s, message, errorPos)) return FALSE;
        if (s->Draw.Pos.StoreyInd != 0 || s->Draw.Pos.Id != 0) {
          message = TrFormat(L"Platzieren Sie das Symbol '%s' direkt neben dem Strang im Keller.", ceilingName);
          errorPos = s->Draw.Pos;
          return FALSE;
        }
        m_pipeRunManifolds.push_back(s);
        // Its fitting has at most 16 outlets for the consumers of the whole riser.
        if (CountStrangConsumers(s) > 16) {
          message.Format(
              kdui::Tr(L"Es dürfen maximal %d Einrichtungsgegenstände an einem Verteiler angeschlossen werden.")
                  .GetString(),
              16);
          errorPos = s->Draw.Pos;
          return FALSE;
        }
        break;
      case SymConnType:
      case SymManifold: {
        const tSymbolPos& pos = s->Draw.Pos;
        // On a riser with a pipe-run manifold, storey distribution is refused. The one exception
        // is a connection type on the same storey, riser and side as the main manifold; the cast
        // to tSidePos leaves the symbol's place within the side out of the comparison.
        for (const tSymbol* p : m_pipeRunManifolds) {
          if (p->Draw.Pos.StrangInd != pos.StrangInd) continue;
          const bool atMain = s->Is(SymConnType) && !m_mainManifolds.empty() &&
                              static_cast<const tSidePos&>(m_mainManifolds.front()->Draw.Pos) == pos;
          if (!atMain) {
            message = kdui::Tr(
                L"Eine Etagen-Unterverteilung wird in Kombination mit einem Verteiler unter Kellerdecke nicht "
                L"unterstützt.");
            errorPos = pos;
            return FALSE;
          }
        }
        if (s->Is(SymManifold) || GetConnTypeKind(s->BlockName) == 0) {
          const tStrangSide& side = SideOf(s);
          if (m_pFiler->IsTessaplanSmart()) {
            const int same = side.Symbols.CountOfType(s->Type);
            if (same > 1 || (side.Symbols.CountOfType(SymConnType) > 0 && side.Symbols.CountOfType(SymManifold) > 0)) {
              message = kdui::Tr(L"Es wird nur ein Verteiler-Symbol pro Etagenseite unterstützt.");
              errorPos = pos;
              return FALSE;
            }
          }
          // Here the limit counts one side of one storey, while the pipe-run manifold above counts
          // the whole riser. 16 consumers pass, 17 are refused; the distributor itself is not
          // counted.
          int consumers = 0;
          for (int k = 0; k < side.GetSymbolCount(); ++k)
            if (&side.Symbols[k] != s && m_pFiler->IsConsumerSymbol(side.Symbols[k])) ++consumers;
          if (consumers > 16) {
            message.Format(
                kdui::Tr(L"Es dürfen maximal %d Einrichtungsgegenstände an einem Verteiler angeschlossen werden.")
                    .GetString(),
                16);
            errorPos = pos;
            return FALSE;
          }
        }
        break;
      }
      default: break;
    }
  }
  for (const tSymbol* m : m_multiCounters)
    if (const tSymbol* source = FindDistributionSymbol(m->Draw.Pos.StrangInd, 16)) {
      message =
          kdui::Tr(L"Ein Mehrfachzähler wird nur in Kombination mit der dezentralen Warmwasserbereitung zugelassen.");
      errorPos = source->Draw.Pos;
      return FALSE;
    }
  for (const tSymbol* h : m_waterHeaters)
    if (m_pFiler->GetStrangData(h->Draw.Pos.StrangInd).MaxPipeType == 8) {
      message = kdui::Tr(L"Warmwasserbereiter erfordert Kalt- und warmwasserleitungen.");
      errorPos = h->Draw.Pos;
      return FALSE;
    }
  // A lone decentral device is treated as the scheme's water heater from here on, so the chains
  // for hot water and circulation start at it. With several, the list stays empty and the check
  // below demands a heater in each storey that needs one.
  if (m_waterHeaters.empty() && decentral.size() == 1) m_waterHeaters.push_back(decentral.front());
  if (m_waterHeaters.empty()) {
    for (int r = 0; r < m_pFiler->GetStrangCount(); ++r) {
      // Without a central heater, each storey of a riser with hot water needs a heater on either
      // side as soon as a symbol there takes hot water. Empty sides, sides with a pipe-run end and
      // symbols of type SymPotableConsumer are exempt.
      if (m_pFiler->GetStrangData(r).MaxPipeType < 16) continue;
      for (int st = 0; st < m_pFiler->GetStoreyCount(); ++st) {
        tStorey& storey = m_pFiler->GetStorey(st);
        if (r >= storey.GetStrangCount()) continue;
        const tStrang& part = storey.GetStrang(r);
        bool heater = false;
        for (const tStrangSide& side : part.Sides)
          for (int k = 0; k < side.GetSymbolCount(); ++k) heater = heater || side.Symbols[k].IsWaterHeater();
        if (heater) continue;
        for (const tStrangSide& side : part.Sides) {
          if (side.GetSymbolCount() == 0 || side.Symbols.FindByType(SymPipeRunEnd) >= 0) continue;
          for (int k = 0; k < side.GetSymbolCount(); ++k) {
            const tSymbol& x = side.Symbols[k];
            if ((GetSymbolProps(x).MediaFlags & 16) && !x.Is(SymPotableConsumer)) {
              message = kdui::Tr(L"Warmwasserleitung erfordert einen Warmwasserbereiter oder einen Durchlauferhitzer.");
              errorPos = x.Draw.Pos;
              return FALSE;
            }
          }
        }
      }
    }
  }
  if (m_houseConnections.empty()) {
    for (int r = 0; r < m_pFiler->GetStrangCount(); ++r)
      if (m_pFiler->GetStrangData(r).MaxPipeType >= 8) {
        message = kdui::Tr(L"Es fehlt ein Hausanschluss.");
        // No symbol can be named for something that is absent, so the position carries the riser
        // alone and -1 in the other places.
        errorPos = tSymbolPos(-1, r, -1, -1);
        return FALSE;
      }
  }
  // The duplicate checks in the loop work per riser; these limits hold for the whole scheme. Later
  // code relies on them when it takes front() of a list as the only house connection, manifold or
  // heater.
  if (m_houseConnections.size() > 1) {
    message = kdui::Tr(L"Es wird nur ein Hausanschluss unterstützt.");
    return FALSE;
  }
  if (m_mainManifolds.size() > 1) {
    message = kdui::Tr(L"Es wird nur eine Kellerverteilung unterstützt.");
    return FALSE;
  }
  if (m_waterHeaters.size() > 1) {
    message = kdui::Tr(L"Es wird nur ein Warmwasserbereiter unterstützt.");
    return FALSE;
  }
  return TRUE;
}

const tSymbol* CSgDrawingSanitary::FindSingleConnection(const tSymbolPos& pos) {
  if (!pos.IsValid() || !m_pFiler->IsTessaplanSmart()) return nullptr;
  tStrangSide& side = m_pFiler->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd).Sides[pos.Side];
  const int k = side.Symbols.FindByType(SymConnType);
  if (k < 0) return nullptr;
  tSymbol& c = side.Symbols[k];
  // The position is written before the return because CheckSymbols reports it as the place of the
  // error. A hit needs the connection type nearer the riser than the given position: connection 0
  // and manifold 1 match, the reverse gives null.
  c.Draw.Pos = tSymbolPos(pos.StoreyInd, pos.StrangInd, pos.Side, c.Id);
  return GetConnTypeKind(c.BlockName) == 0 && pos.Id > c.Id ? &c : nullptr;
}

BOOL CSgDrawingSanitary::AllowsCirculation(const tSymbol* symbol) const {
  if (symbol->Is(SymStation) && !symbol->Draw.ObjectId.isNull()) {
    // A station that is already drawn may qualify through its block name; before that only its
    // media flags count. The answer for the same symbol can therefore change once it has an
    // entity.
    const CString name = getBlockname(symbol->Draw.ObjectId);
    if (name.Find(L"_TEZ_") > 0) return TRUE;
  }
  return MatchSymbolCategory(GetSymbolProps(*symbol).MediaFlags, 32, 0) != 0;
}

// Types with fixed rules are settled in the switch. For the rest, a flow known to the module
// outranks the symbol's flags: a drawn consumer with a cold flow of 0 is refused for pipe type 8,
// although cold water is otherwise allowed by default. Pipe type 16 needs both the flag and a flow
// above 0.
KDUI_CALLS_NET_MODULE BOOL CSgDrawingSanitary::IsPlacementAllowed(const tSymbol* symbol, int pipeType) {
  switch (symbol->Type) {
    case SymTee: return pipeType != 128;
    case SymPipeRunStart:
    case SymPipeRunEnd:
    case SymWaterMeter:
    case SymFreeFlowValve:
    case SymValve: return pipeType == 8 || pipeType == 16;
    case SymConnType:
    case SymPipeRunManifold: return pipeType == 8 || pipeType == 16 || pipeType == 32;
    case SymControlValve: return pipeType == 32;
    case SymStation:
      if (pipeType == 32) return AllowsCirculation(symbol);
      break;
    default: break;
  }
  const int flags = GetSymbolProps(*symbol).MediaFlags;
  if (symbol->HasFlag(FlagSanitary) && !symbol->xData.IsEmpty() && !symbol->Draw.ObjectId.isNull())
    if (CKdNetTrinkw* module = GetDrinkingWaterModule()) {
      double cold = 0.0, hot = 0.0;
      if (module->getVerbraucherDurchfluss(ToHandle(symbol->Draw.ObjectId), cold, hot)) {
        if (pipeType == 8) return cold > 0.0;
        if (pipeType == 16) return MatchSymbolCategory(flags, 16, 0) && hot > 0.0;
      }
    }
  if (pipeType == 8) return TRUE;
  return MatchSymbolCategory(flags, pipeType, 0) != 0;
}

// --- lookups

int CSgDrawingSanitary::GetTopSymbolStorey(int riser) const {
  const tStrangData& data = m_pFiler->GetStrangData(riser);
  for (int s = m_pFiler->GetStoreyCount() - 1; s >= 0; --s) {
    // A riser may have fewer parts than the scheme has storeys, and a part may be null, so both
    // are tested. The result 0 stands for the lowest storey as well as for a riser without
    // symbols.
    const tStrang* part = s < int(data.Draw.StoreyParts.GetSize()) ? data.Draw.StoreyParts[s] : nullptr;
    if (!part) continue;
    if (part->Sides[0].GetSymbolCount() > 0 || part->Sides[1].GetSymbolCount() > 0) return s;
  }
  return 0;
}

// The draw data is created on first use and belongs to the symbol. If the symbol already carries
// data of another class, the cast gives null, so callers must test the result. The two getters
// below follow the same pattern.
CSgHouseConnection* CSgDrawingSanitary::GetHouseConnection(tSymbol* symbol) {
  auto& data = symbol->Draw.DrawData;
  if (!data) data = std::make_unique<CSgHouseConnection>();
  return dynamic_cast<CSgHouseConnection*>(data.get());
}

CSgManifoldSanitary* CSgDrawingSanitary::GetManifoldSanitary(const tSymbol* symbol) {
  auto& data = const_cast<tSymbol*>(symbol)->Draw.DrawData;
  if (!data) data = std::make_unique<CSgManifoldSanitary>();
  return dynamic_cast<CSgManifoldSanitary*>(data.get());
}

CSgMultiWaterCounter* CSgDrawingSanitary::GetMultiWaterCounter(const tSymbol* symbol) {
  auto& data = const_cast<tSymbol*>(symbol)->Draw.DrawData;
  if (!data) data = std::make_unique<CSgMultiWaterCounter>();
  return dynamic_cast<CSgMultiWaterCounter*>(data.get());
}

const tSymbol* CSgDrawingSanitary::FindMainManifoldOfStrang(int riser) {
  for (const tSymbol* m : m_mainManifolds) {
    CSgManifoldSanitary* data = GetManifoldSanitary(m);
    if (!data) continue;
    // ServesStrang reads the groups that Build collects, so an unbuilt manifold is built here
    // first. This lets the chain building ask for a riser's manifold at any time.
    if (!data->HasSockets()) data->Build(this, m);
    if (data->ServesStrang(riser)) return m;
  }
  return nullptr;
}

const tSymbol* CSgDrawingSanitary::FindMultiCounterOfStrang(int riser) {
  for (const tSymbol* m : m_multiCounters) {
    CSgMultiWaterCounter* data = GetMultiWaterCounter(m);
    if (!data) continue;
    if (!data->m_pDrawing) data->Build(this, m, FALSE);
    if (data->ServesStrang(riser)) return m;
  }
  return nullptr;
}

// --- symbols

BOOL CSgDrawingSanitary::DrawSymbol(tSymbol* symbol, int measure) {
  switch (symbol->Type) {
    case SymWaterHeater: DrawWaterHeater(symbol, measure); return TRUE;
    case SymHouseConnection: DrawHouseConnection(symbol, measure); return TRUE;
    case SymMainManifold:
      if (CSgManifoldSanitary* data = GetManifoldSanitary(symbol)) {
        // Build has to come first, since Layout gives up on a manifold without outlets.
        data->Build(this, symbol);
        data->Layout(symbol, measure);
      }
      return TRUE;
    case SymManifold: InsertSymbolBlock(symbol, 0.0, L"S_45", FALSE); return TRUE;
    case SymPipeRunManifold:
      if (CSgPipeRunManifold* data = GetPipeRunManifold(symbol, TRUE)) data->Build(this, symbol);
      return TRUE;
    case SymOutletValve5LU:
      // With the house connection in storey 0, a valve in storey 1 is drawn and one in storey 2 is
      // not.
      if (!m_houseConnections.empty() &&
          symbol->Draw.Pos.StoreyInd > m_houseConnections.front()->Draw.Pos.StoreyInd + 1)
        return FALSE;
      return DrawPlainSymbol(symbol, measure);
    case SymMultiWaterMeter:
      if (CSgMultiWaterCounter* data = GetMultiWaterCounter(symbol)) {
        data->Build(this, symbol, measure);
        // Only the measuring pass lays out the meter row here. For the real drawing
        // BuildMultiWaterMeterChains does it, after the risers have added their sockets.
        if (measure) data->Layout(symbol, measure);
      }
      return TRUE;
    case SymFreshWaterStation: DrawFreshWaterStation(symbol, measure); return TRUE;
    case SymDecentralHotWater: DrawDecentralComponent(symbol, measure); return TRUE;
    case SymStation: InsertCatalogSymbol(symbol, measure); return TRUE;
    default: return DrawPlainSymbol(symbol, measure);
  }
}

// --- label data

BOOL CSgDrawingSanitary::WriteComponentValueData(int, double value, const AcDbObjectId& entity) {
  return WriteValueLabelData(value, entity);
}

namespace {
// Sets the record on the entity (its application registered); FALSE when the
// entity does not open or the host refuses the data.
bool SetRecord(const AcDbObjectId& entity, resbuf* rb) {
  const bool ok = XData::SetXData(entity, rb);
  // The list is released whether or not the data was accepted, so a caller hands it over and must
  // not use or free it afterwards.
  acutRelRb(rb);
  return ok;
}
bool OpensAsEntity(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  e->close();
  return true;
}
}  // namespace

BOOL CSgDrawingSanitary::WriteValueLabelData(double value, const AcDbObjectId& entity) {
  // Written as a negated comparison so that a NaN is refused together with zero and negative
  // values.
  if (!(value > 0.0) || !OpensAsEntity(entity)) return FALSE;
  // The marker value of a main line without length ends the record with 0.
  const int last = value == 0.11335 ? 0 : 2;
  return SetRecord(entity, acutBuildList(1001, L"VX_TW_BT", 1071, 1, 1071, 0, 1071, -1, 1005, L"0", 1040, value, 1040,
                                         -100.0, 1071, last, 0));
}

void CSgDrawingSanitary::WritePipeLabelData(const tSection& section) {
  // Only the drinking-water pipes carry label data.
  if (section.PipeType != 8 && section.PipeType != 16 && section.PipeType != 32) return;
  const int d = section.Dim[DrawRecordSlot(section.PipeType)];
  for (int i = 0; i < int(section.LineIds.size()); ++i) {
    const AcDbObjectId& id = section.LineIds[size_t(i)];
    if (!OpensAsEntity(id)) continue;
    if (d > 0) SetRecord(id, acutBuildList(1001, L"VX_TW_ANS", 1071, 1, 1071, 0, 1071, -1, 1071, d, 1070, 1, 0));
    if (section.UseDefaultMat == 0 && section.MatInd >= 0)
      SetRecord(id, acutBuildList(1001, L"VX_TW_MAT", 1071, 2, 1071, 0, 1071, -1, 1071, -1, 1071, section.MatInd, 0));
    // Extra bends belong to the section as a whole, so only its first line carries them: with
    // three lines and two bends, the first record says 2 and the others have none. Otherwise the
    // bends would be counted once per line.
    if (i == 0 && section.AddBend90Count > 0)
      SetRecord(id, acutBuildList(1001, L"VX_TW_TS", 1071, 1, 1071, 0, 1071, -1, 1071, 0, 1071, section.AddBend90Count,
                                  1040, 0.0, 1040, 0.0, 1040, 100.0, 1040, 0.0, 1071, 0, 1071, 0, 1071, 0, 1071, 0,
                                  1070, 0, 1071, 0, 0));
  }
}

KDUI_CALLS_NET_MODULE BOOL CSgDrawingSanitary::WriteComponentLabelData(const AcDbObjectId& component,
                                                                       const AcDbObjectId& label) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, component, AcDb::kForRead) != Acad::eOk) return FALSE;
  resbuf* read = e->xData(L"VX_TW_BT");
  // Closed before anything is written, because an entity still open for reading cannot be opened
  // for writing. The list read from it stays with this method, which must release it or pass it
  // on.
  e->close();
  if (!read)
    return SetRecord(component, acutBuildList(1001, L"VX_TW_BT", 1071, 1, 1071, 0, 1071, -1, 1005,
                                              handleStringFromObjId(label).GetString(), 0));
  if (CKdNetTrinkw* module = GetDrinkingWaterModule()) {
    acutRelRb(read);
    return module->setLabelRef(ToHandle(component), ToHandle(label));
  }
  return SetRecord(component, read);
}
