// Operation at lowered hot-water temperatures (see the header).
#include "sizing/AbgesenkterBetrieb.h"

#include <cmath>
#include <vector>

#include <corebase/AdvMessageBox.h>
#include <corebase/BetaCode.h>
#include <netframework/vxReportUtil.h>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkAuslegung.h"
#include "demand/ZirkPruefungen.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "sizing/CalculationDriver.h"
#include "sizing/CalculationState.h"
#include "sizing/PipeSizing.h"
#include "sizing/SizingRun.h"

namespace {

// The values of a stage as the notice shows them: PWH temperature (temperature + spread), spread.
CString AbStageText(const wchar_t* format, const TwWassererwaermer::UFCStufe& stage) {
  // The translated format must keep its five %s in this order, as the arguments are placed by
  // position. With temperature 50 and spread 5 the notice shows 55 °C for PWH and 5 K for ΔT.
  CString text;
  text.Format(format, static_cast<const wchar_t*>(OneDecimalNumber(stage.temperature + stage.spread)), L"°C", L"ΔT",
              static_cast<const wchar_t*>(OneDecimalNumber(stage.spread)), L"K");
  return text;
}

// Sections whose dimension was not fixed get their present one fixed; the release clears them again.
class AbFrozenSections {
 public:
  void freeze(vxNetTeilstreckeArray& sections) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      // A section that is already fixed is not recorded, so release() leaves its flag alone. This
      // also keeps a section found in two lists from being recorded twice.
      if (!s || s->getDimension().set) continue;
      CRohrDimension& dimension = s->getDimension();
      dimension.set = true;
      // The components receive the dimension after its flag is set, so they are handed the fixed
      // one.
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
        if (vxNetBauteil* c = s->getBauteilAt(k)) c->getDimension().assign(dimension);
      m_frozen.push_back(s);
    }
  }
  void release() {
    // There is no destructor doing this: each user calls release() itself, while the sections
    // still exist, as only plain pointers are kept.
    for (vxNetTeilstrecke* s : m_frozen) s->clearDimensionFlag();
    m_frozen.clear();
  }

 private:
  std::vector<vxNetTeilstrecke*> m_frozen;
};

// The circulation installations the stages recalculate: those whose generator belongs to the
// installation and that circulate warm water or whose generator has lowered-operation data.
std::vector<vxZirkAnlage*> AbZirkAnlagen(vxNetContainer& net, vxNetAnlage& installation) {
  std::vector<vxZirkAnlage*> found;
  vxZirkAnlageArray& all = net.getZirkAnlagen();
  const vxNetBauteilArray& components = installation.getBauteile();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    vxZirkAnlage* z = all[i];
    if (!z || !z->getGenerator()) continue;
    bool own = false;
    // Ownership is decided by pointer identity with one of the installation's components; the
    // search ends at the first match.
    for (INT_PTR k = 0; k < components.GetSize() && !own; ++k) own = components[k] == z->getGenerator();
    if (own && (z->isWarmwasserZirkulation() || z->hasUfcData())) found.push_back(z);
  }
  return found;
}

// The circulation design of a stage (-1 the design case) with its checks, results and summary.
void AbDimensionZirk(vxZirkAnlage& z, int stage) {
  // Only this call is given the stage. The checks, selection and summary after it take just the
  // installation, so the design has to come first.
  DimensionZirkAnlage(&z, stage);
  CheckZirkGeschwindigkeit(z);
  CheckZirkRWert(z);
  CheckZirkVentile(z);
  CheckZirkTemperaturen(z);
  SelectZirkArmaturen(z);
  CollectZirkAnlageErgebnis(z);
  WriteZirkZusammenfassung(z);
}

// Step 5e for one circulation installation.
void AbZirkStage(vxNetContainer& net, vxZirkAnlage& z, int stage) {
  net.setCurrentAnlage(&z);
  net.getReports().removeReports(&z);
  // The stage mode is off while the present dimensions are frozen and is switched on only
  // afterwards, before the design.
  z.clearUfcMode();
  AbFrozenSections frozen;
  frozen.freeze(z.getZirkTeilstrecken());
  frozen.freeze(z.getEntnahmeTeilstrecken());
  z.setUfcMode(stage);
  AbDimensionZirk(z, stage);
  bool on = false;
  double temperature = 0.0, wanted = 0.0;
  // The call fills all three variables, but only the wanted spread is used below.
  z.getUfcOptionSet(stage, on, temperature, wanted);
  const double calculated = GetZirkTemperaturdifferenz(&z, stage, false);
  // An equal spread passes: wanted 3 K and calculated 3 K give no report, calculated 3.4 K gives
  // an error.
  if (calculated > wanted) {
    CString text;
    text.Format(::Translate(L"Mit den festgesetzten Einstellungen ist ein Einhalten der gewünschten Spreizung in Stufe "
                            L"%d von %s %s nicht möglich.\nDie berechnete Spreizung beträgt %s %s."),
                stage, static_cast<const wchar_t*>(OneDecimalNumber(wanted)), L"K",
                static_cast<const wchar_t*>(OneDecimalNumber(calculated)), L"K");
    ReportTo(&net.getReports(), kReportError, kLevelFirst, L"Mechanische Desinfektion", text, {.installation = &z});
  }
  // The stage mode stays set on the installation here; the next stage or step 7 clears it.
  frozen.release();
}

}  // namespace

int CountAbgesenkteStufen(const TwWassererwaermer& heater) {
  const TwWassererwaermer::UFCData& data = heater.getUFCData();
  // The first condition wins, so the second is reached only when at most one stage is on.
  return data.stufe1.on && data.stufe2.on ? 2 : data.stufe1.on || data.stufe2.on ? 1 : 0;
}

CString AbgesenkterBetriebHinweis(const TwWassererwaermer& heater) {
  const TwWassererwaermer::UFCData& data = heater.getUFCData();
  CString text = ::Translate(
      L"Die ermittelten Nennweiten werden für die Überprüfung des Betriebs mit abgesenkten Temperaturen "
      L"festgesetzt.\nNach der Überprüfung werden die Einstellungen wieder auf den Ausgangszustand zurückgesetzt.\n");
  // With one active stage the re-check always runs as stage 1 with stage 1's values.
  if (CountAbgesenkteStufen(heater) == 1)
    return text + AbStageText(::Translate(L"Es ist eine Stufe aktiv. PWH: %s %s, %s: %s %s"), data.getStufe1());
  text += ::Translate(L"Es sind 2 Stufen aktiv.\n");
  const CString format = ::Translate(L"Stufe 1: PWH: %s %s, %s: %s %s\nStufe 2: PWH: %s %s, %s: %s %s");
  // One translated text holds both lines, and each half is formatted alone with five arguments.
  // The translation must therefore keep its line break between the stages; split + 1 leaves it at
  // the end of the first half.
  const int split = format.Find(L'\n');
  return text + AbStageText(format.Left(split + 1), data.getStufe1()) +
         AbStageText(format.Mid(split + 1), data.getStufe2());
}

bool CalculateAbgesenkterBetrieb(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  // 1
  if (!installation || !net || !BetaCode::Check(L"QOXHUNDRY")) return true;
  if (net->getZirkAnlagen().GetSize() == 0 && !(settings && settings->circulationSimulation)) return true;
  if (!installation->isUfcFlagSet()) return true;
  auto* heater = dynamic_cast<TwWassererwaermer*>(installation->findBauteilByType(BT_WASSERERWAERMER));
  // A missing heater counts as zero stages, so the heater is not null after the next line.
  const int stages = heater ? CountAbgesenkteStufen(*heater) : 0;
  if (stages == 0) return true;
  // 2, 3
  if (advMessageBox(nullptr, AbgesenkterBetriebHinweis(*heater), ::Translate(L"Fortsetzen;Abbrechen"), MB_ICONQUESTION,
                    ::Translate(L"Netzbetrachtung mit abgesenkten Temperaturen")) != 0)
    return true;

  // 4
  const int savedStationFlow = settings ? settings->useApartmentStationFlow : 0;
  if (settings) settings->useApartmentStationFlow = 1;
  vxNetAnlage* current = net->getCurrentAnlage();
  const std::vector<vxZirkAnlage*> circulations = AbZirkAnlagen(*net, *installation);
  // A reference into the heater's own data: setting activeStage below changes the heater, hence
  // the saved value.
  TwWassererwaermer::UFCData& ufc = heater->getUFCData();
  const int savedStage = ufc.activeStage;
  // Each calculation starts its summary afresh: the stages' design values are kept aside.
  using Design = vxNetAnlage::CalculationSummary::DesignValues;
  // Index 0 is stage 1. With one active stage the second entry keeps its initial, empty state.
  Design kept[2];
  CArray<vxNetAnlage::ungFliesswegDaten, const vxNetAnlage::ungFliesswegDaten&> keptWorst[2];
  CString keptText[2];
  {
    // The inner block ends this case before step 6 calculates the normal state again.
    CCalculationCaseScope lowered(kCalcLoweredTemperature);
    for (int stage = 1; stage <= stages; ++stage) {
      // a-d
      AbFrozenSections frozen;
      // Freezing has to precede CalculateAnlage, which resets and sizes the sections.
      frozen.freeze(installation->getTeilstrecken());
      frozen.freeze(installation->getRingTeilstrecken());
      ufc.activeStage = stage;
      net->setCurrentAnlage(installation);
      // With false the installation's existing reports stay, including those of the run before.
      CalculateAnlage(installation, false);
      SizingRun checks(*installation);
      CheckPressures(checks);
      CheckMindestfliessdruck(checks);
      frozen.release();
      // A reference to the live summary, which the next CalculateAnlage clears; the values are
      // therefore copied out now.
      const vxNetAnlage::CalculationSummary& done = installation->getCalculationSummary();
      kept[stage - 1] = done.stageDesign[stage - 1];
      keptWorst[stage - 1].Copy(done.stageUnguenstigste[stage - 1]);
      keptText[stage - 1] = done.stageText[stage - 1];
      // e
      for (vxZirkAnlage* z : circulations) AbZirkStage(*net, *z, stage);
      // f
      net->setCurrentAnlage(installation);
      // AbZirkStage made a circulation the current one, so installation and stage are set again
      // before the summary is built.
      ufc.activeStage = stage;
      BuildInstallationSummary(installation);
    }
  }
  // 6
  if (settings) settings->useApartmentStationFlow = savedStationFlow;
  // Station flow and active stage are put back before the recalculation, so that it runs on the
  // normal settings with the sections released.
  ufc.activeStage = savedStage;
  net->setCurrentAnlage(installation);
  CalculateAnlage(installation, false);
  for (int stage = 0; stage < 2; ++stage) {
    vxNetAnlage::CalculationSummary& summary = installation->getCalculationSummary();
    // Only possible after CalculateAnlage, which starts by clearing the summary. Both records are
    // written, so with one active stage the second is overwritten with the empty one.
    summary.stageDesign[stage] = kept[stage];
    summary.stageUnguenstigste[stage].Copy(keptWorst[stage]);
    summary.stageText[stage] = keptText[stage];
  }
  // 7
  for (vxZirkAnlage* z : circulations) {
    net->setCurrentAnlage(z);
    // The last stage left its mode set; without this the design case below would start in it.
    z->clearUfcMode();
    CCalculationCaseScope design(kCalcDesign);
    AbDimensionZirk(*z, -1);
  }
  ufc.activeStage = savedStage;
  // The steps above changed the container's current installation several times; the caller gets
  // its own back.
  net->setCurrentAnlage(current);
  return true;
}

// Adapts the function to the hook signature; the pass is ignored, and the result can be dropped
// because it is true on every path.
void AbgesenkterBetriebStep(vxNetAnlage* installation, int) { CalculateAbgesenkterBetrieb(installation); }
