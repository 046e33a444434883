// Values of a pipe section as the section tables of the reports print them.
#include "reports/SectionRows.h"

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <PipeTab/DimTab.h>
#include <netframework/MaterialEintrag.h>
#include <afx/formatappend.h>

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ModuleText.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"
#include "sizing/PartialFlux.h"

namespace {

// The names looked up while a SectionTextsScope lives: by entry id, by table.
struct KeptMaterialTexts {
  // Number of living SectionTextsScope objects. At 0 the lookups below bypass the maps, so nothing
  // is kept between reports.
  int depth = 0;
  std::unordered_map<int32_t, CString> byEntry;
  std::unordered_map<const DimTabClass*, CString> byTable;
  std::map<std::tuple<int, double, double>, CString> dimensions;
};

KeptMaterialTexts& KeptTexts() {
  // One set of maps for the whole program, created on first use and without a lock; scopes and
  // lookups belong on one thread.
  static KeptMaterialTexts kept;
  return kept;
}

CString MaterialText(TwRohr& pipe) {
  CString name;
  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  const int32_t id = pipe.getMaterialEintragId();
  // An id alone is not enough: the entry must still exist, otherwise the pipe table supplies the
  // name.
  if (id >= 0 && entries.getEintrag(id)) {
    name = entries.getEntryName(id);
  } else if (const DimTabClass* table = pipe.findDimTab()) {
    // Without an entry the pipe's own material table names it.
    name = table->m_sName;
    if (DimTabBufferClass* tables = GetPipeTableBuffer()) tables->TranslateName(name);
  }
  // Covers a pipe with neither entry nor table as well as an empty name.
  return name.IsEmpty() ? CString(L"-") : name;
}

}  // namespace

SectionTextsScope::SectionTextsScope() { ++KeptTexts().depth; }

SectionTextsScope::~SectionTextsScope() {
  KeptMaterialTexts& kept = KeptTexts();
  // Scopes may be nested. Only the end of the outermost one empties the maps, so an inner scope
  // does not discard names its caller still uses.
  if (--kept.depth > 0) return;
  kept.byEntry.clear();
  kept.byTable.clear();
  kept.dimensions.clear();
}

CString KeptDimensionText(int what, double a, double b, CString (*make)(double a, double b)) {
  KeptMaterialTexts& kept = KeptTexts();
  // A NaN in the key would break the ordering std::map relies on, so values that are not finite
  // are formatted directly and never stored.
  if (kept.depth == 0 || !std::isfinite(a) || !std::isfinite(b)) return make(a, b);
  // The key leaves out `make`. Each value of `what` must therefore go with one formatting
  // function, or a text made by another would be returned.
  const auto key = std::make_tuple(what, a, b);
  if (const auto at = kept.dimensions.find(key); at != kept.dimensions.end()) return at->second;
  return kept.dimensions.emplace(key, make(a, b)).first->second;
}

CString GetTeilstreckeWerkstoffText(const vxNetTeilstrecke& section) {
  auto* pipe = dynamic_cast<TwRohr*>(section.findBauteilByType(BT_ROHR));
  if (!pipe) return L"-";
  KeptMaterialTexts& kept = KeptTexts();
  if (kept.depth == 0) return MaterialText(*pipe);
  const int32_t id = pipe->getMaterialEintragId();
  if (id >= 0) {
    if (const auto at = kept.byEntry.find(id); at != kept.byEntry.end()) return at->second;
    // The name is stored under the id only when the entry exists. An id without an entry goes on
    // to the table lookup, as it does in MaterialText.
    if (GetMaterialEintragsManager().getEintrag(id)) return kept.byEntry.emplace(id, MaterialText(*pipe)).first->second;
  }
  const DimTabClass* table = pipe->findDimTab();
  if (const auto at = kept.byTable.find(table); at != kept.byTable.end()) return at->second;
  // A null table is a valid key too: such pipes have no name and share the text "-".
  return kept.byTable.emplace(table, MaterialText(*pipe)).first->second;
}

CString GetGefaelleText(double frictionLoss, double lengthMetres) {
  std::wstring text;  // as "%.1f" writes it
  // A length of 0 or below, or a loss that is not finite, gives 0.0 in place of a division; 900 Pa
  // over 6 m give 150.0.
  afx::AppendFixed(text, lengthMetres > 0.0 && std::isfinite(frictionLoss) ? frictionLoss / lengthMetres : 0.0, 1);
  return CString(std::move(text));
}

CString GetGefaelleUnitLabel() { return L"Pa/m"; }
CString GetGefaelleUnitHeading() { return L"[" + GetGefaelleUnitLabel() + L"]"; }

double GetTeilstreckeFixtureUnits(const vxNetTeilstrecke& section) {
  const auto* consumer = dynamic_cast<const TwVerbraucher*>(section.findBauteilByType(BT_VERBRAUCHER));
  return GetFixtureUnitsForMedium(section.getPartialFlows(), section.getMedium(), consumer);
}

double GetTeilstreckeSummenDurchfluss(const vxNetTeilstrecke& section) {
  const FluxContainer& flows = section.getPartialFlows();
  // Each sum is made positive by itself, so cold and warm flows of opposite sign add up: -0.2 and
  // 0.3 give 0.5, not 0.1.
  return std::fabs(flows.sumColdFlow(PF_BERUECKSICHTIGT)) + std::fabs(flows.sumWarmFlow(PF_BERUECKSICHTIGT));
}

bool IsVerbraucherTeilstrecke(const vxNetTeilstrecke& section) {
  return section.findBauteilByType(BT_VERBRAUCHER) && !section.findBauteilByType(BT_ROHR);
}

// Tries the destinations in a fixed order: several followers, one follower, then a component that
// ends the net. If none applies the text stays empty.
CString GetTeilstreckeAnbindungText(const vxNetTeilstrecke& section) {
  const vxNetTeilstreckeArray& next = section.getNachfolger();
  CString text;
  if (next.GetSize() > 1) {
    text = Translate(L"- Verzweigung nach TS-Nr.: ");
    std::wstring& numbers = text.str();
    for (INT_PTR i = 0; i < next.GetSize(); ++i) {
      if (i) numbers += L", ";
      // A null follower is listed as 0, which keeps the number of entries equal to the number of
      // branches.
      afx::AppendInt(numbers, static_cast<long>(next[i] ? next[i]->getNumber() : 0));
    }
    return text;
  }
  // A single follower counts only if the flag of its loss record is set; otherwise the section's
  // own components are searched for a net end.
  if (next.GetSize() == 1 && next[0] && next[0]->getDruckverlust().flag) {
    // The translated text is the format string, so every translation has to keep exactly one %ld.
    text.Format(Translate(L"- Anbindung an TS-Nr.: %ld"), static_cast<long>(next[0]->getNumber()));
    return text;
  }
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    const vxNetBauteil* component = section.getBauteilAt(i);
    if (component && component->isNetEnd()) {
      text.Format(Translate(L"- An Entnahmearmatur: %s"), component->getDisplayName().GetString());
      return text;
    }
  }
  return text;
}

double GetTeilstreckeZetaLaenge(vxNetTeilstrecke& section) { return section.getRefLaengeSumme(); }
