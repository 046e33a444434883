// The circulation reports: summary, pressure losses per flow path and per section, heat balance,
// balancing valves and circulation pumps, built through the report frame's engine steps.
#include "reports/CirculationReports.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <vdiparts/ArmaturContainer.h>

#include <cmath>
#include <iterator>
#include <type_traits>
#include <vector>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkAuslegung.h"
#include "netmodel/TwPumpe.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetTexts.h"
#include "reports/SectionRows.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "reports/SectionReport.h"

namespace {

// Offset between kelvin, in which the calculation keeps its temperatures, and degrees Celsius:
// 333.15 K is 60 °C.
constexpr double kZrKelvin = 273.15;
constexpr double kGravity = 9.81;                // m/s², as the pumps convert their heads
constexpr double kHotWaterK = kZrKelvin + 60.0;  // a pump without results: hot water's 60 °C

// Ties one report to what is needed to produce it. Printing, text export and rendering all go
// through this row, so they cannot disagree about the engine or the builder.
struct ZirkRow {
  // Name of the print layout; text export uses the same name with "TXT_" in front.
  const wchar_t* layout;
  TwReportBuilder builder;
  // A function rather than a pointer to an engine, so the engine is fetched when it is needed and
  // not while the table is being initialised.
  CPrintEngine* (*engine)();
  // Limits the report to installations that have at least one circulation pump.
  bool pumpsOnly;
};

// In the order of ZirkReport.
const ZirkRow kZirkRows[] = {
    {L"Zirkulation.prx", BuildZirkulationReport, GetZirkulationEngine, false},
    {L"ZDruckverlustFl.prx", BuildZDruckverlustFlReport, GetZDruckverlustFlEngine, false},
    {L"ZDruckverlustTs.prx", BuildZDruckverlustTsReport, GetZDruckverlustTsEngine, false},
    {L"ZWaermebilanz.prx", BuildZWaermebilanzReport, GetZWaermebilanzEngine, false},
    {L"ZStrangventile.prx", BuildZStrangventileReport, GetZStrangventileEngine, false},
    {L"ZPumpen.prx", BuildZPumpenReport, GetZPumpenEngine, true},
};

// The enum value is the table index and is not range-checked. A new report therefore needs its
// enum value and its table row at the same position, or another report's layout and builder would
// be used.
const ZirkRow& ZrRow(ZirkReport report) { return kZirkRows[static_cast<int>(report)]; }

CString ZrUnit(vxUnitSetting* unit) { return L"[" + vxUnits::getUnitLabel(unit) + L"]"; }
// Two unit labels joined inside one pair of brackets: W and m give "[W/m]". The length label
// follows the user's setting, so values under this heading must be divided by the length in that
// same unit.
CString ZrPerLength(vxUnitSetting* unit) {
  return L"[" + vxUnits::getUnitLabel(unit) + L"/" + vxUnits::getUnitLabel(usLeitungslaenge_m()) + L"]";
}
CString ZrText(double base, vxUnitSetting* unit) { return vxUnits::base2TargetString(base, unit); }

// Without module settings the reports fall back to one fixed standard, so symbols and headings can
// still be chosen.
int ZrStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}
// An empty output value of the print themes selects the HTML form of the formula symbols; any
// other value selects the plain form.
bool ZrHtml() { return GetPrintThemeRegistry().getOutputValue().IsEmpty(); }

// The circulation results of a section or component, those of stage 1 or 2 for a stage's child (null
// where the stage kept none).
template <class T>
const CZirkErgebnis* ZrRecordOf(T* element, int caseIndex) {
  if (!element) return nullptr;
  // Only 1 and 2 name a stage. Any other index, such as -1 or 0, reads the element's own results.
  if (caseIndex != 1 && caseIndex != 2) return element->getZirkErgebnis();
  // The cast removes const because the stage data are reached through a non-const method; nothing
  // is changed through it here. remove_const_t lets the template accept both const and non-const
  // element types.
  const auto* ufc = const_cast<std::remove_const_t<T>*>(element)->getUFCData(false);
  return ufc ? ufc->zirk.get(caseIndex) : nullptr;
}
// The counterpart of ZrRecordOf for flow paths, with the same meaning of the case index. The path
// is not tested for null; callers pass paths that ZrHandled has accepted. A null result means that
// the stage has no record for this path.
CZirkFliesswegErgebnis* ZrPathRecord(vxNetFliessweg* path, int caseIndex) {
  if (caseIndex != 1 && caseIndex != 2) return path->getZirkErgebnis();
  vxNetFliessweg::UFCData* ufc = path->getUFCData(false);
  if (!ufc) return nullptr;
  return caseIndex == 1 ? ufc->getStufe1Ergebnis(false) : ufc->getStufe2Ergebnis(false);
}
// Chooses between the two sets of one record by the global disinfection view. Loss and pump
// pressure in a row must use the same view, which is why callers pass IsZirkDesinfektionView() to
// the pump pressure as well.
const CZirkFliesswegErgebnis::Set& ZrShown(const CZirkFliesswegErgebnis& r) {
  return IsZirkDesinfektionView() ? r.disinfection : r.normal;
}

// A flow path the circulation calculation handled.
bool ZrHandled(const vxNetFliessweg* path) { return path && path->isCalculated(); }

// The common head: the installation node and its header node.
CDataTree* ZrHead(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  // Rows are later added to the returned header node, beside its unit values, and not to the
  // installation node above it.
  CDataTree* top = AddTwInstallationNode(node, installation, caseIndex, L"ANLAGE");
  return top->AddChild(L"KOPF");
}

// The head of the two pressure-loss tables: pressure units and the mass-flow symbol.
CDataTree* ZrPressureHead(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  CDataTree* head = ZrHead(installation, node, caseIndex);
  head->AddValue(L"DRUCK", ZrUnit(usDruckVerlust_Pa()));
  head->AddValue(L"DRUCKM", GetGefaelleUnitHeading());
  head->AddValue(L"MSTROM", GetFormelzeichen(7, nullptr, 0, ZrHtml()));
  return head;
}

// The text brings its own leading line break and is empty without a location, so callers can
// append it without testing.
CString ZrLocation(const vxNetTeilstrecke* section) {
  CString where;
  if (section && section->appendLocationText(false, where) && !where.IsEmpty())
    return L"\n" + Translate(L"Position:") + L" " + where;
  return CString();
}

// A component without a section is shown with section number 0.
int ZrNumber(const vxNetTeilstrecke* section) { return section ? static_cast<int>(section->getNumber()) : 0; }

// Null covers three cases: no network, no current installation, and a current installation that is
// not a circulation one.
vxZirkAnlage* ZrCurrent() {
  vxNetContainer* net = GetNetContainer();
  return net ? dynamic_cast<vxZirkAnlage*>(net->getCurrentAnlage()) : nullptr;
}

// The base conditions of the six reports.
bool ZrBase() {
  // The tests run from left to right, each pointer before its use. Callers rely on a true result
  // to mean that the network exists.
  if (IsDiagramMode()) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  return net && net->getZirkAnlagen().GetSize() > 0 && settings && settings->networkState >= 3;
}

// Answers whether a report can be offered; pred states what the report needs from an installation
// beyond the base conditions.
template <typename Pred>
bool ZrAvailable(Pred pred) {
  if (!ZrBase()) return false;
  // ZrBase has just confirmed the network, so it is used here without another null test.
  vxNetContainer* net = GetNetContainer();
  // A current installation decides alone. If it is not a circulation installation, or pred rejects
  // it, the answer is false and the others are not searched.
  if (vxNetAnlage* current = net->getCurrentAnlage()) {
    auto* zirk = dynamic_cast<vxZirkAnlage*>(current);
    return zirk && pred(*zirk);
  }
  for (INT_PTR i = 0; i < net->getZirkAnlagen().GetSize(); ++i)
    if (net->getZirkAnlagen()[i] && pred(*net->getZirkAnlagen()[i])) return true;
  return false;
}

// Collects the installations to be reported, the current circulation installation alone or else
// all of them. The array holds pointers to the network's installations and may be empty, in which
// case there is nothing to lay out.
CArray<vxNetAnlage*, vxNetAnlage*> ZrInstallations(bool pumpsOnly) {
  CArray<vxNetAnlage*, vxNetAnlage*> chosen;
  vxNetContainer* net = GetNetContainer();
  if (!net) return chosen;
  // Both ways of choosing go through this test, so the null check and the pump condition hold for
  // a single installation as well as for the full list.
  const auto take = [&](vxZirkAnlage* zirk) {
    if (zirk && (!pumpsOnly || zirk->countZirkulationspumpen() > 0)) chosen.Add(zirk);
  };
  // ZrCurrent is also null when the current installation is of another kind; the list of all
  // circulation installations is then used.
  if (vxZirkAnlage* current = ZrCurrent()) {
    take(current);
    return chosen;
  }
  vxNetAnlageArray all;
  // The order of the pages follows the sorting option of the print dialog, which is shared static
  // state.
  net->collectAnlagen(all, CNetPrintDialog::s_sortInstallations != 0);
  vxNetAnlagenIterator zirks;
  zirks.setZirk(all);
  for (vxNetAnlage* a = zirks.first(); a; a = zirks.next()) take(dynamic_cast<vxZirkAnlage*>(a));
  return chosen;
}

// Fills the report's data tree and has the frame lay out its pages. After a print the tree stays
// filled, because RenderZirkReport draws pages later from the same engine; CleanUpZirkReport
// empties it.
void ZrBuild(ZirkReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CDataTree& data = GetZirkReportData(report);
  // The tree outlives a single run. Without emptying it first, the rows of an earlier print would
  // appear again in this one.
  data.cleanUp();
  const ZirkRow& row = ZrRow(report);
  // Printing needs both the device context and the print info. If either is null the text layout
  // is used: "ZPumpen.prx" becomes "TXT_ZPumpen.prx".
  const bool printing = pDC && pInfo;
  const CString layout = printing ? CString(row.layout) : L"TXT_" + CString(row.layout);
  BuildReportPages(row.engine(), data, layout, ZrInstallations(row.pumpsOnly), row.builder, true, pDC, pInfo,
                   pageCount);
}

// Handles the "TXT" output only and leaves the page counter alone for any other value. The counter
// grows only when pages were laid out and the file was written.
void ZrExport(ZirkReport report, const CString& outputValue, const CString& path, int& pageCounter) {
  if (outputValue != L"TXT") return;
  // A local count starting at 0, separate from the caller's running total, shows whether this
  // report produced any pages.
  int pages = 0;
  ZrBuild(report, nullptr, nullptr, pages);
  // Nothing laid out: no file.
  if (pages > 0 && ZrRow(report).engine()->OutputToTextFile(path, 1)) pageCounter += pages;
  // The data go once written, as at the end of a print.
  GetZirkReportData(report).cleanUp();
}

}  // namespace

CString GetTeilstreckeMediumText(const vxNetTeilstrecke* section) {
  // "-" marks a section without circulation results, while a section with results but an
  // unrecognised medium yields an empty text further down.
  if (!section || !section->getZirkErgebnis()) return L"-";
  const int standard = ZrStandard();
  // These three standards use the short symbols Z, ZK, W and K; all others use PWH-C, PWC-C, PWH
  // and PWC.
  const bool short_ = standard == kStdDin1988_3 || standard == kStdSnip || standard == kStdNfDtu;
  const uint32_t medium = section->getMedium();
  const wchar_t* key = nullptr;
  bool circulation = false;
  // The circulation media are compared for equality before the bit tests for warm and cold, so
  // they keep their own symbols even if they share a bit with those. Among the bit tests warm
  // comes first, so a medium with both bits counts as warm.
  if (medium == MEDIUM_ZIRK) {
    key = short_ ? L"@Zirkulation@Z" : L"@Zirkulation@PWH-C";
    circulation = true;
  } else if (medium == MEDIUM_KALTZIRK) {
    key = short_ ? L"@Zirkulation@ZK" : L"@Zirkulation@PWC-C";
    circulation = true;
  } else if (medium & MEDIUM_WARM) {
    key = short_ ? L"@Warmwasser@W" : L"@Warmwasser@PWH";
  } else if (medium & MEDIUM_KALT) {
    key = short_ ? L"@Warmwasser@K" : L"@Warmwasser@PWC";
  }
  if (!key) return CString();
  CString text = Translate(key);
  // The inliner mark comes from the calculated results for circulation sections and from the pipe
  // dimension for supply sections. "-R" is added only after "(i)": a supply section with an
  // inliner and a ring flag ends in "(i)-R", one with just the ring flag gets no suffix.
  if (circulation) {
    if (section->getZirkErgebnis()->inliner) text += L"(i)";
  } else if (section->getDimension().hasInliner()) {
    text += L"(i)";
    if (section->getRingFlag() != 0) text += L"-R";
  }
  return text;
}

// ---- the summary

// The circulation report's data tree of one installation.
void BuildZirkulationReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  // The cast gives null both for a null pointer and for another kind of installation, and in
  // either case the tree is left untouched.
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  // Normalises the index for the calls below: 1 and 2 stay, everything else, including -1, becomes
  // 0.
  const int c = caseIndex == 1 || caseIndex == 2 ? caseIndex : 0;
  CDataTree* n = AddTwInstallationNode(node, installation, c, L"ANLAGE")->AddChild(L"DATEN");
  CString name = installation->getDisplayName();
  if (name.IsEmpty()) name = Translate(L"Unbenannte Anlage");
  n->AddValue(L"ANLAGE", name);
  const C1988Config* settings = GetModuleSettings();
  // Without module settings the permitted velocity and the minimum diameter are printed as 0, so
  // their fields are still filled.
  n->AddValue(L"ZULW",
              vxUnits::base2TargetStringLabeled(settings ? settings->circulationVelocity : 0.0, usGeschwindigkeit_ms())
                  .GetString());
  n->AddValue(
      L"MINDIM",
      vxUnits::base2TargetStringLabeled(settings ? settings->minCirculationDn : 0, usNormDurchmesser_DN()).GetString());
  // A generator that is a fresh-water station gets a different label for the supply temperature.
  // The text is kept because the disinfection block below uses it again.
  const vxNetBauteil* generator = installation->getGenerator();
  const bool station = generator && generator->getSubType() == TwWassererwaermer::kFrischwasserstation;
  const CString storeText = station ? CString(L"Austritt Wohnungsstation:") : Translate(L"Speichertemperatur:");
  n->AddValue(L"SPEICHERTEMPSTATIC", storeText);
  const double supply = installation->getVorlauftemperatur(c);
  const double limit = installation->getGrenztemperatur(c);
  n->AddValue(L"TEMP", vxUnits::base2TargetStringLabeled(supply, usTemperatur_K()));
  // The absolute value keeps the spread positive whichever temperature is higher. It is formatted
  // as a temperature difference, so no 273.15 offset applies: 333.15 K and 328.15 K give 5 K.
  n->AddValue(L"ZULTEMPDIFF",
              vxUnits::base2TargetStringLabeled(std::fabs(supply - limit), usTemperaturDifferenz_K()).GetString());

  // Case 0 reads the installation's own results, a stage reads its stage data. If the installation
  // has no stage data the pointer becomes null and the empty record below takes over.
  CZirkAnlageErgebnis* record = &installation->getErgebnis();
  if (c > 0) {
    vxZirkAnlage::UFCData* ufc = installation->getUFCData(false);
    record = ufc ? (c == 1 ? &ufc->stufe1 : &ufc->stufe2) : nullptr;
  }
  // A default record stands in for missing results, so every field is still written. Being static,
  // it stays valid for the reference r through the whole function.
  static const CZirkAnlageErgebnis kEmpty;
  const CZirkAnlageErgebnis& r = record ? *record : kEmpty;
  const CString tUnit = vxUnits::getUnitLabel(usTemperatur_K());
  CString text;
  text.Format(Translate(L"Wärmestrom über Rohrwandung mit %s/%s %s: Q = %s"),
              ZrText(supply, usTemperatur_K()).GetString(), ZrText(limit, usTemperatur_K()).GetString(),
              tUnit.GetString(), vxUnits::base2TargetStringLabeled(r.normal.heatFlow, usLeistung_W()).GetString());
  n->AddValue(L"1", text);
  // Translates the format first and inserts the labelled heat flow afterwards, so the translation
  // must keep its single %s.
  const auto share = [&](const wchar_t* format, double w) {
    CString s;
    s.Format(Translate(format), vxUnits::base2TargetStringLabeled(w, usLeistung_W()).GetString());
    return s;
  };
  n->AddValue(L"HEATLOSSES_PWH", share(L"Anteil Warmwasser: Q = %s", r.normal.heatFlowSupply));
  n->AddValue(L"HEATLOSSES_PWH_C", share(L"Anteil Zirkulation: Q = %s", r.normal.heatFlowCirculation));
  if (GetModuleProfile().thermalDisinfection) {
    // These two temperatures take no stage index, unlike supply and limit above.
    const double generatorT = installation->getGeneratorTemperatur();
    const double settingLimit = installation->getGrenztemperaturEinstellung();
    n->AddValue(L"SPEICHERTEMPTHERMSTATIC", storeText);
    n->AddValue(L"TEMP2", vxUnits::base2TargetStringLabeled(generatorT, usTemperatur_K()));
    n->AddValue(
        L"ZULTEMPDIFF2",
        vxUnits::base2TargetStringLabeled(std::fabs(generatorT - settingLimit), usTemperaturDifferenz_K()).GetString());
    text.Format(Translate(L"Wärmestrom über Rohrwandung mit %s/%s %s: Q = %s %s"),
                ZrText(generatorT, usTemperatur_K()).GetString(), ZrText(settingLimit, usTemperatur_K()).GetString(),
                tUnit.GetString(), ZrText(r.disinfection.heatFlow, usLeistung_W()).GetString(),
                vxUnits::getUnitLabel(usLeistung_W()).GetString());
    n->AddValue(L"3", text);
    n->AddValue(L"HEATLOSSES_PWH2", share(L"Anteil Warmwasser: Q = %s", r.disinfection.heatFlowSupply));
    n->AddValue(L"HEATLOSSES_PWH_C2",
                share(L"Anteil Zirkulation: Q = %s", r.disinfection.heatFlowCirculation).GetString());
  } else {
    // Without thermal disinfection the same five result keys are filled with "-". A key added to
    // the branch above belongs in this list too, or the layout would find no value for it.
    for (const wchar_t* key : {L"TEMP2", L"ZULTEMPDIFF2", L"3", L"HEATLOSSES_PWH2", L"HEATLOSSES_PWH_C2"})
      n->AddValue(key, L"-");
  }
  // The worst path of the disinfection is added only if the profile has disinfection and such a
  // path exists. With paths 3 and 5 the untranslated text reads "Fließweg Nr.3/ Nr.5 (th.
  // Desinfektion)".
  if (r.worstPath) {
    text.Format(Translate(L"Fließweg Nr.%d"), static_cast<int>(r.worstPath->getNumber()));
    if (GetModuleProfile().thermalDisinfection && r.worstPathDisinfection) {
      CString more;
      more.Format(Translate(L"/ Nr.%d (th. Desinfektion)"), static_cast<int>(r.worstPathDisinfection->getNumber()));
      text += more;
    }
  } else {
    text = L"-";
  }
  n->AddValue(L"FLUNG", text);
  text.Format(Translate(L"- %d Fließwege"), static_cast<int>(installation->getZirkFliesswege().GetSize()));
  n->AddValue(L"FL", text);
  // The sections are counted through the same iterator that the pressure-loss table walks, though
  // that table leaves out sections without a record.
  vxNetTeilstreckenIterator sections;
  sections.setZirkAnlage(installation);
  text.Format(Translate(L"- %d Teilstrecken"), static_cast<int>(sections.getCount()));
  n->AddValue(L"TS", text);
  text.Format(Translate(L"- %d Bauteile"), static_cast<int>(installation->getZirkBauteile().GetSize()));
  n->AddValue(L"BT", text);
  // One value with several lines. Pumps, valves and backflow preventers are listed even with a
  // count of 0; radiators and pipe-in-pipe systems appear only when there are any, the latter only
  // if the profile supports them.
  CString special;
  special.Format(Translate(L"- Anzahl Pumpen: %d "), installation->countZirkulationspumpen());
  text.Format(Translate(L"- Anzahl Zirkulationsventile: %d"),
              static_cast<int>(installation->getStrangventile().GetSize()));
  special += L"\n" + text;
  text.Format(Translate(L"- Anzahl Rückflussvehinderer: %d"), r.backflowPreventers);
  special += L"\n" + text;
  if (r.radiators > 0) {
    text.Format(Translate(L"- Anzahl Heizkörper: %d"), r.radiators);
    special += L"\n" + text;
  }
  if (r.inlinerPaths > 0 && GetModuleProfile().inlinerCirculation) {
    text.Format(Translate(L"- Anzahl Rohr-in-Rohr Systeme: %d"), r.inlinerPaths);
    special += L"\n" + text;
  }
  n->AddValue(L"SPEZBT", special.GetString(), L"%s");
  // Chooses the pair of pipe types for supply and circulation, 2 and 8 for hot-water circulation
  // and 1 and 64 otherwise. Both texts are used again in the volume line.
  const bool hot = installation->isWarmwasserZirkulation();
  const CString supplyType = GetLeitungstypText(hot ? 2 : 1);
  const CString circType = GetLeitungstypText(hot ? 8 : 64);
  const CString lengthUnit = vxUnits::getUnitLabel(usLeitungslaenge_m());
  text.Format(L"- %s + %s: ", supplyType.GetString(), circType.GetString());
  CString length;
  // The length is converted to the display unit before the numeric formatting, and padded to eight
  // characters with one decimal: 42.26 becomes 42.3 with four blanks in front.
  length.Format(L"%8.1f %s", vxUnits::base2TargetVal(r.supplyLength + r.zirkLaenge, usLeitungslaenge_m()),
                lengthUnit.GetString());
  n->AddValue(L"L2", (text + length));
  // Only the upper end of the range carries the unit label; the lower end is the bare number in
  // the same unit.
  text.Format(Translate(L"- von %s bis %s"), ZrText(r.shortestPath, usLeitungslaenge_m()).GetString(),
              vxUnits::base2TargetStringLabeled(r.longestPath, usLeitungslaenge_m()).GetString());
  n->AddValue(L"L22", text);
  text.Format(Translate(L"- von %s bis %s"),
              vxUnits::base2TargetStringLabeled(r.minDn, usNormDurchmesser_DN()).GetString(),
              vxUnits::base2TargetStringLabeled(r.maxDn, usNormDurchmesser_DN()).GetString());
  n->AddValue(L"L33", text);
  const CString volumeWord = Translate(L"Volumen");
  // Gives the total volume first and then the circulation share contained in it: 0.030 m³ of
  // supply and 0.010 m³ of circulation give 0.040 and 0.010 before conversion.
  text.Format(L"- %s (%s + %s): %s, %s (%s): %s", volumeWord.GetString(), supplyType.GetString(), circType.GetString(),
              vxUnits::base2TargetStringLabeled(r.supplyVolume + r.zirkVolumen, usLeitungsVolumen_m3()).GetString(),
              volumeWord.GetString(), circType.GetString(),
              vxUnits::base2TargetStringLabeled(r.zirkVolumen, usLeitungsVolumen_m3()).GetString());
  n->AddValue(L"VOLUMEN", text);
}

// ---- pressure losses per flow path and per section

void BuildZDruckverlustFlReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  // A null pointer and an installation of another kind both end here, before any node is added.
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  CDataTree* head = ZrPressureHead(installation, node, caseIndex);
  vxNetFliesswegArray& paths = installation->getZirkFliesswege();
  vxUnitSetting* loss = usDruckVerlust_Pa();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    // Paths that the calculation did not handle are left out; they do not end the table.
    if (!ZrHandled(path)) continue;
    const CZirkFliesswegErgebnis* record = ZrPathRecord(path, caseIndex);
    // A stage without the flow path's record ends the table.
    if (!record) break;
    const CZirkFliesswegErgebnis::Set& s = ZrShown(*record);
    // The pump pressure is asked for this path, case and view, the same ones the losses in s are
    // taken from; otherwise the residual below would mix two operating states.
    const double pump = GetVerfuegbarerPumpendruck(*installation, caseIndex, IsZirkDesinfektionView(), path, false);
    CDataTree* row = head->AddChild(L"ZEILE");
    row->AddValue(L"FL", FormattedNumber(L"%.0f", static_cast<double>(path->getNumber())));
    row->AddValue(L"L", FormattedNumber(L"%.1f", static_cast<double>(path->getLength())));
    // Converted from kg/s to kg/h by a fixed factor, not through the unit settings: 0.05 becomes
    // 180.0.
    row->AddValue(L"MP", FormattedNumber(L"%.1f", s.massFlow * 3600.0));
    row->AddValue(L"RL", ZrText(s.frictionLoss, loss));
    row->AddValue(L"Z", ZrText(s.zetaLoss, loss));
    row->AddValue(L"DPARM", ZrText(s.apparatusLoss, loss));
    row->AddValue(L"DPV", ZrText(s.valveLoss, loss));
    row->AddValue(L"DPGES", ZrText(s.totalLoss, loss));
    row->AddValue(L"DPPMP", ZrText(pump, loss));
    // What remains of the pump pressure after all losses of the path: 12000 Pa available and 9500
    // Pa lost leave 2500 Pa. The value is negative when the losses exceed the pump pressure.
    row->AddValue(L"DPREST", ZrText(pump - s.totalLoss, loss));
  }
}

void BuildZDruckverlustTsReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  CDataTree* head = ZrPressureHead(installation, node, caseIndex);
  AddSectionDnHeadings(head);
  // Equivalent lengths are given only under the US codes; every other standard sums ζ.
  const bool us = IsUsNorm(ZrStandard());
  head->AddValue(L"ZETA", us ? (CString(L"\u03A3") + Translate(L"L(äquiv.)")).GetString() : L"\u03A3\u03B6");
  // Σζ has no unit; the equivalent lengths are lengths.
  head->AddValue(L"ZTAUNIT", us ? ZrUnit(usLeitungslaenge_m()).GetString() : L"");
  vxUnitSetting* loss = usDruckVerlust_Pa();
  vxNetTeilstreckenIterator sections;
  sections.setZirkAnlage(installation);
  for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) {
    const CZirkErgebnis* record = ZrRecordOf(section, caseIndex);
    // A section without results is skipped and the table goes on, unlike the flow-path table,
    // which stops at the first missing record.
    if (!record) continue;
    const CZirkErgebnis::Set& s = record->shown();
    const double length = section->getLength();
    CDataTree* row = head->AddChild(L"ZEILE");
    row->AddValue(L"TS", FormattedNumber(L"%.0f", static_cast<double>(section->getNumber())));
    row->AddValue(L"WST", GetTeilstreckeMediumText(section));
    row->AddValue(L"DN", GetTeilstreckeDimensionText(section));
    row->AddValue(L"MP", FormattedNumber(L"%.1f", s.massFlow * 3600.0));
    // Circulation velocities are hundredths of a metre per second: three decimals.
    row->AddValue(L"W",
                  FormattedNumber(L"%.3f", GetZirkFliessgeschwindigkeit(*record, section->getDimension())).GetString());
    row->AddValue(L"L", FormattedNumber(L"%.2f", static_cast<double>(length)));
    // The gradient is derived from the same friction loss and length that the neighbouring columns
    // show, so R, L and RL belong together.
    row->AddValue(L"R", GetGefaelleText(s.pipeFriction, length));
    row->AddValue(L"RL", ZrText(s.pipeFriction, loss));
    // A section without a nominal diameter shows 0 instead of the stored coefficient.
    const double zeta = section->getDimension().DN < 1 ? 0.0 : static_cast<double>(section->getDruckverlust().zeta);
    row->AddValue(L"ZTA", FormattedNumber(L"%.2f", zeta));
    row->AddValue(L"Z", ZrText(s.singleResistances, loss));
    // Apparatus and valve losses share one column here; the flow-path table shows them separately.
    row->AddValue(L"DPAPP", ZrText(s.apparatusLoss + s.valveLoss, loss));
    row->AddValue(L"DPGES", ZrText(s.totalLoss, loss));
  }
}

// ---- heat balance, pumps, balancing valves

void BuildZWaermebilanzReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  // Writes one title per calculated flow path followed by the rows of its sections. A section that
  // belongs to several paths is listed again under each of them.
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  CDataTree* head = ZrHead(installation, node, caseIndex);
  const bool html = ZrHtml();
  head->AddValue(L"SWSTROM", GetFormelzeichen(5, nullptr, 0, html));
  head->AddValue(L"WSTROM", GetFormelzeichen(4, nullptr, 0, html));
  head->AddValue(L"MSTROM", GetFormelzeichen(7, nullptr, 0, html));
  AddSectionDnHeadings(head);
  head->AddValue(L"UNIT_WM", ZrPerLength(usLeistung_W()));
  head->AddValue(L"UNIT_L", ZrUnit(usLeitungslaenge_m()));
  head->AddValue(L"UNIT_Q", ZrUnit(usLeistung_W()));
  head->AddValue(L"UNIT_KGH", ZrUnit(usMassenstrom_kgs()));
  head->AddValue(L"UNIT_T", ZrUnit(usTemperatur_K()));
  head->AddValue(L"UNIT_DT", ZrUnit(usTemperaturDifferenz_K()));
  vxNetFliesswegArray& paths = installation->getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!ZrHandled(path)) continue;
    CString title;
    title.Format(L"%s %d, %s", Translate(L"Fließweg-Nr.").GetString(), static_cast<int>(path->getNumber()),
                 installation->getDisplayName().GetString());
    // Title and rows are siblings under the head node, so only their order shows which rows belong
    // to which path. The title must be added before the rows of its path.
    head->AddChild(L"FLIESSWEG")->AddValue(L"FLNR", title);
    // The loop in flow order: the supply's calculated sections, then the own sections backwards.
    vxNetTeilstreckenIterator loop;
    loop.setFliesswegBackward(path);
    for (vxNetTeilstrecke* section = loop.first(); section; section = loop.next()) {
      // Reset for each section. Conductivity and ambient temperature are summed with the pipe
      // length as weight, while the thickness is that of the last pipe visited.
      double thickness = 0.0, lambdaSum = 0.0, ambientSum = 0.0;
      vxNetZBauteilIterator parts(section);
      for (vxNetBauteil* c = parts.first(); c; c = parts.next()) {
        auto* pipe = dynamic_cast<TwRohr*>(c);
        // Both tests must hold: the cast gives access to the pipe's insulation data, and the type
        // code keeps out components that derive from the pipe class but are of another kind.
        if (!pipe || c->getTypeCode() != BT_ROHR) continue;
        const double l = c->getLength();
        // Metres to millimetres: 0.02 is shown as 20.
        thickness = pipe->getDaemmdicke(true) * 1000.0;
        lambdaSum += pipe->getWaermeleitfaehigkeit(true) * l;
        ambientSum += GetUmgebungstemperaturKelvin(*pipe) * l;
      }
      const double length = section->getLength();
      // Length-weighted mean: 2 m at 0.035 and 3 m at 0.040 in a section of 5 m give (0.07 + 0.12)
      // / 5 = 0.038. A section without length gets 0 and no division.
      const double lambda = length > 0.0 ? lambdaSum / length : 0.0;
      const double ambient = length > 0.0 ? ambientSum / length : 0.0;
      const CZirkErgebnis* record = ZrRecordOf(section, caseIndex);
      if (!record) continue;
      CDataTree* row = head->AddChild(L"ZEILE");
      row->AddValue(L"TS", FormattedNumber(L"%.0f", static_cast<double>(section->getNumber())));
      row->AddValue(L"TYP", GetTeilstreckeMediumText(section));
      row->AddValue(L"DN", GetTeilstreckeDimensionText(section));
      row->AddValue(L"TISO", FormattedNumber(L"%.0f", thickness));
      // No ambient temperature without length: "-", not −273 °C.
      row->AddValue(L"TAMB", length > 0.0 ? FormattedNumber(L"%.0f", ambient - kZrKelvin).GetString() : L"-");
      row->AddValue(L"LAMBDA", FormattedNumber(L"%.3f", lambda));
      // The loss per length is divided by the length in the display unit, to match the heading
      // built by ZrPerLength. 50 W over 10 m is 5 W per metre; shown in feet, the divisor is about
      // 32.8 and the result about 1.52.
      const double display = vxUnits::base2TargetVal(length, usLeitungslaenge_m());
      row->AddValue(L"QM", length > 0.0 && display > 0.0
                               ? ZrText(record->getWaermeverlust() / display, usLeistung_W()).GetString()
                               : vxUnits::base2TargetString(L"0", usLeistung_W()).GetString());
      row->AddValue(L"L", ZrText(length, usLeitungslaenge_m()));
      row->AddValue(L"Q", ZrText(record->getWaermeverlust(), usLeistung_W()));
      row->AddValue(L"MP", ZrText(record->getMassenstrom(), usMassenstrom_kgs()));
      row->AddValue(L"T1", ZrText(record->getEintrittstemperatur(), usTemperatur_K()));
      row->AddValue(L"T2", ZrText(record->getAustrittstemperatur(), usTemperatur_K()));
      row->AddValue(L"DT", ZrText(record->getTemperaturdifferenz(), usTemperaturDifferenz_K()));
    }
  }
}

// Lists separate circulation pumps and those built into the water heater. Components without
// results for the case get no row.
void BuildZPumpenReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  CDataTree* head = ZrHead(installation, node, caseIndex);
  head->AddValue(L"UNIT_LH", ZrUnit(usVolumenStrom_m3h2()));
  head->AddValue(L"UNIT_L", ZrUnit(usLeitungshoehe_m()));
  head->AddValue(L"UNIT_T", ZrUnit(usTemperatur_K()));
  int number = 0;
  vxNetBauteilArray& parts = installation->getZirkBauteile();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    vxNetBauteil* c = parts[i];
    if (!c || !c->isCirculationPump()) continue;
    // Stays null for a type other than pump or water heater, which drops the component below. For
    // a built-in pump the results are those of the installation's generator.
    const CZirkErgebnis* record = nullptr;
    if (c->getTypeCode() == BT_PUMPE)
      record = ZrRecordOf(c, caseIndex);
    else if (c->getTypeCode() == BT_WASSERERWAERMER)
      record = ZrRecordOf(installation->getGenerator(), caseIndex);
    if (!record) continue;
    const CZirkErgebnis::Set& set = record->normal;
    // The operating point for the head query is made from the calculated mass flow and the mean of
    // inlet and outlet: 333.15 K and 328.15 K give 330.65 K.
    vxPumpOperatingPoint op;
    op.massFlow = set.massFlow;
    op.meanTemperature = (set.inletTemperature + set.outletTemperature) / 2.0;
    op.flag = true;
    const double head_ = c->getPumpHead(op);
    CDataTree* row = head->AddChild(L"ZEILE");
    // Incremented only when a row is written, so skipped components leave no gaps.
    row->AddValue(L"NR", ++number);
    // From m³/s to the hourly flow that this unit setting is fed with, as in the booster report.
    row->AddValue(L"Q", ZrText(record->getVolumenstrom() * 3600.0, usVolumenStrom_m3h2()));
    // The head in metres of the water pumped, at its mean temperature, as the listing gives it.
    const double rho = GetWasserDichte(op.meanTemperature > 0.0 ? op.meanTemperature : kHotWaterK);
    // A pressure divided by density and gravity is a height: 20000 Pa at about 983 kg/m³ gives
    // 20000 / (983 · 9.81), or roughly 2.07 m. The density follows the mean temperature, with 60
    // °C used when that is not above 0 K.
    row->AddValue(L"DP", ZrText(head_ / (rho * kGravity), usLeitungshoehe_m()));
    row->AddValue(L"T", ZrText(op.meanTemperature, usTemperatur_K()));
    CString component;
    // The cast separates the two kinds: a pump shows maker, series and type if one was chosen and
    // its display name otherwise, while a pump inside the water heater gets a fixed text.
    if (auto* pump = dynamic_cast<TwPumpe*>(c)) {
      if (pump->getPumpenManager().hasPumpe()) {
        CString maker, series, type;
        pump->getPumpenBezeichnung(maker, series, type);
        component = maker + L"\n" + series + L"\n" + type;
      } else {
        component = c->getDisplayName();
      }
    } else {
      component = Translate(L"Umwälzpumpe im Trinkwassererwärmer");
    }
    CString text;
    text.Format(Translate(L"%s\nBauteil %d, Teilstrecke %d\n%s"), component.GetString(),
                static_cast<int>(c->getNumber()), ZrNumber(c->getTeilstrecke()),
                installation->getDisplayName().GetString());
    text += ZrLocation(c->getTeilstrecke());
    row->AddValue(L"BEZ", text.GetString(), L"%s");
  }
}

namespace {

// The circulation flow path that alone holds the valve; null when none or several do.
vxNetFliessweg* ZrOwnPath(vxZirkAnlage& installation, const vxNetBauteil* valve) {
  // Remembers the first match while the search goes on, because a second match must turn the
  // result into null.
  vxNetFliessweg* own = nullptr;
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    // Paths that were not calculated do not count, so a valve shared with one of them still has an
    // own path.
    if (!ZrHandled(paths[i]) || !paths[i]->containsBauteil(valve)) continue;
    if (own) return nullptr;
    own = paths[i];
  }
  return own;
}

}  // namespace

void BuildZStrangventileReport(vxNetAnlage* base, CDataTree* node, int caseIndex) {
  auto* installation = dynamic_cast<vxZirkAnlage*>(base);
  if (!installation || !node) return;
  CDataTree* head = ZrHead(installation, node, caseIndex);
  head->AddValue(L"UNIT_M3H", ZrUnit(usDurchflusskoeffizient_m3h()));
  head->AddValue(L"UNIT_T", ZrUnit(usTemperatur_K()));
  vxUnitSetting* loss = usDruckVerlust_Pa();
  head->AddValue(L"UNIT_P", ZrUnit(loss));
  vxUnitSetting* kvUnit = usDurchflusskoeffizient_m3h();
  vxNetContainer* net = GetNetContainer();
  // The valve methods are given -1 for normal operation, unlike the summary, which passes 0 to the
  // installation's methods.
  const int stage = caseIndex == 1 || caseIndex == 2 ? caseIndex : -1;
  int number = 0;
  vxNetBauteilArray& valves = installation->getStrangventile();
  for (INT_PTR i = 0; i < valves.GetSize(); ++i) {
    // Entries of the list that are not of this valve class are passed over without using up a
    // number.
    auto* valve = dynamic_cast<TwStrangventil*>(valves[i]);
    if (!valve) continue;
    const CZirkErgebnis* record = ZrRecordOf(valve, caseIndex);
    if (!record) continue;
    CDataTree* row = head->AddChild(L"ZEILE");
    row->AddValue(L"NR", ++number);
    row->AddValue(L"KVSOLL", ZrText(valve->getKvSoll(stage), kvUnit));
    // The actual value depends on the valve's mode. With a fixed setting it is read directly; a
    // thermostatic valve is evaluated at the mean water temperature, which must be passed in °C:
    // 328.15 K becomes 55. Other modes leave the field empty.
    if (valve->modus == TwStrangventil::kModusKv)
      row->AddValue(L"KVIST", ZrText(valve->getKvEinstellung(false), kvUnit));
    else if (valve->modus == TwStrangventil::kModusThermostatisch)
      row->AddValue(L"KVIST",
                    ZrText(valve->getThermoKv(record->getMitteltemperatur() - kZrKelvin, stage), kvUnit).GetString());
    else
      row->AddValue(L"KVIST", L"");
    row->AddValue(L"KVMIN", ZrText(valve->getKvMin(), kvUnit));
    row->AddValue(L"KVMAX", ZrText(valve->getKvMax(), kvUnit));
    row->AddValue(L"T", ZrText(record->getMitteltemperatur(), usTemperatur_K()));
    // The valve's loss, and the residual of the flow path it balances alone (as on the flow-path page).
    const CZirkErgebnis::Set& set = record->shown();
    row->AddValue(L"DPV", ZrText(set.apparatusLoss + set.valveLoss, loss));
    vxNetFliessweg* own = ZrOwnPath(*installation, valve);
    const CZirkFliesswegErgebnis* ownRecord = own ? ZrPathRecord(own, caseIndex) : nullptr;
    // The residual is shown only for a valve with a flow path of its own that has results; a valve
    // shared by several paths gets "-", since no single residual belongs to it.
    if (ownRecord) {
      const double pump = GetVerfuegbarerPumpendruck(*installation, caseIndex, IsZirkDesinfektionView(), own, false);
      row->AddValue(L"DPREST", ZrText(pump - ZrShown(*ownRecord).totalLoss, loss));
    } else {
      row->AddValue(L"DPREST", L"-");
    }
    vxNetTeilstrecke* section = valve->getTeilstrecke();
    // If the valve does not know its section, the network is searched for it. The section may
    // still be null afterwards, and the texts below allow for that.
    if (!section && net) section = net->findTeilstreckeOf(valve);
    CString maker, model, design;
    valve->getArmaturTexte(maker, model, design);
    CString where;
    where.Format(L"%s %d, %s %d, %s", Translate(L"Bauteil").GetString(), static_cast<int>(valve->getNumber()),
                 Translate(L"Teilstrecke").GetString(), ZrNumber(section), installation->getDisplayName().GetString());
    const CString dnLabel = vxUnits::getUnitLabel(usNormDurchmesser_DN());
    // The valve's own nominal diameter comes first, then that of its section; without either, 0 is
    // shown.
    const int dn = valve->armatur.nDN > 0 ? valve->armatur.nDN : (section ? section->getDimension().DN : 0);
    row->AddValue(L"BEZ",
                  (maker + L"\n" + model + L"\n" + design + L"\n" + dnLabel + L" " +
                   vxUnits::base2TargetString(double(dn), usNormDurchmesser_DN()) + L"\n" + where + ZrLocation(section))
                      .GetString(),
                  L"%s");
    // The default stays when the catalogue gives no matching data: a dynamic_cast of a null
    // pointer is null as well, so a missing entry needs no separate test.
    CString preset = L"-";
    const vxVDIArmaturen::vxArmatur* data = TwArmaturContainer::instance().getArmatur(valve->armatur);
    if (valve->modus == TwStrangventil::kModusKv) {
      const auto* dross = dynamic_cast<const vxVDIArmaturen::vxArmaturDross*>(data);
      const int at = valve->armatur.nEinstellung;
      // The stored setting is an index into the throttling curve. It is checked against both ends
      // before the curve is read, and the preset shown is the x value of that point.
      if (dross && dross->m_kurveDross.getSize() > 0 && at >= 0 && at < dross->m_kurveDross.getSize())
        preset = FormattedNumber(L"%2.1f", dross->m_kurveDross.getAt(at).x);
    } else if (valve->modus == TwStrangventil::kModusThermostatisch &&
               dynamic_cast<const vxVDIArmaturen::vxArmaturThermoDross*>(data)) {
      // Starts with the valve's basic setting and replaces it with that of stage 1 or 2 if the
      // valve has stage settings; a valve without them shows the basic one in the stages too.
      const CStrangventilEinstellung* setting = &valve->einstellung;
      if (stage > 0)
        if (const CStrangventilStufenEinstellungen* stages = valve->findStufenEinstellungen())
          setting = stage == 1 ? &stages->stufe1 : &stages->stufe2;
      // The set temperature whose curve the valve works on (the second one when there is one).
      const double set = setting->getSollTemperatur();
      preset = FormattedNumber(L"%6.1f", set);
    }
    row->AddValue(L"EINST", preset);
  }
}

// ---- availability and operations

bool IsZirkulationReportAvailable() {
  // Nothing is needed beyond the base conditions and a circulation installation, so the predicate
  // accepts each one.
  return ZrAvailable([](vxZirkAnlage&) { return true; });
}
bool IsZStrangventileAvailable() {
  return ZrAvailable([](vxZirkAnlage& z) { return z.getStrangventile().GetSize() > 0; });
}
bool IsZPumpenAvailable() {
  // Uses the same pump count as the choice of installations for printing, so the report is offered
  // under the condition by which its installations are picked.
  return ZrAvailable([](vxZirkAnlage& z) { return z.countZirkulationspumpen() > 0; });
}

// Each report has its own tree, found by a common key and the report's index. Building, export and
// clean-up all use this function and so work on the same tree.
CDataTree& GetZirkReportData(ZirkReport report) { return ModuleReportData(L"ZirkReport", static_cast<int>(report)); }

void RenderZirkReport(ZirkReport report, CDC* pDC, int pageInTheme, int absolutePage) {
  // Draws from what the engine laid out earlier and builds nothing itself, so the print function
  // of the same report must have run before.
  RenderReportPage(ZrRow(report).engine(), pDC, pageInTheme, absolutePage);
}

void CleanUpZirkReport(ZirkReport report) { GetZirkReportData(report).cleanUp(); }

// Defines the print function and the text export of one report. Both get the same kind, so they
// share data tree, builder and engine. The string array in each signature is accepted but ignored.
#define VX_ZIRK_OPERATIONS(print, exportText, kind)                                                         \
  void print(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {                            \
    ZrBuild(kind, pDC, pInfo, pageCount);                                                                   \
  }                                                                                                         \
  void exportText(const CString& outputValue, const CString& path, const CStringArray&, int& pageCounter) { \
    ZrExport(kind, outputValue, path, pageCounter);                                                         \
  }
VX_ZIRK_OPERATIONS(PrintZirkulation, ExportZirkulationText, ZirkReport::kAllgemein)
VX_ZIRK_OPERATIONS(PrintZDruckverlustFl, ExportZDruckverlustFlText, ZirkReport::kFliesswege)
VX_ZIRK_OPERATIONS(PrintZDruckverlustTs, ExportZDruckverlustTsText, ZirkReport::kTeilstrecken)
VX_ZIRK_OPERATIONS(PrintZWaermebilanz, ExportZWaermebilanzText, ZirkReport::kWaermebilanz)
VX_ZIRK_OPERATIONS(PrintZStrangventile, ExportZStrangventileText, ZirkReport::kStrangventile)
VX_ZIRK_OPERATIONS(PrintZPumpen, ExportZPumpenText, ZirkReport::kPumpen)
#undef VX_ZIRK_OPERATIONS
