// The installation summary ("Technische Daten") written after an installation's calculation, and
// the start of a calculation run before the calculation dialog opens.
#include "potablenet/InstallationSummary.h"

#include <cmath>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ResultFiles.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxReportUtil.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include <netframework/NetApplication.h>
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/ValveHelpers.h"
#include "sizing/WalkAhead.h"

namespace {
// Handed to ConfirmDrawingVersionUpgrade together with the notes; it lies above both versions the
// notes carry, 14.0 and 16.0.
constexpr double kUpgradeVersion = 17.0;
constexpr int kMaterialsDetermined = 4;  // network state after the material determination

// A value of the calculation record as the summary shows it: what is not a number shows as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// Converts from the base unit to the unit of display. Without a unit the value comes back as it
// is, without passing Finite, so callers clean it before they hand it in.
double Shown(double base, const vxUnitSetting* unit) { return unit ? Finite(vxUnits::unitTransB2T(base, unit)) : base; }
CString Label(const vxUnitSetting* unit) { return unit ? vxUnits::getUnitLabel(unit) : CString(); }

// Collects the lines of one summary. It holds the caller's array by reference and appends to it at
// once, so the array must outlive the writer.
class SummaryWriter {
 public:
  explicit SummaryWriter(CStringArray& lines) : m_lines(lines) {}
  void line(const CString& text) { AppendLineToArray(m_lines, text); }
  void empty() { line(CString()); }
  // The pattern is itself the key of the translation and is looked up before the values are set
  // in. A translated pattern therefore needs the same placeholders in the same order, and strings
  // must be passed as plain wchar_t pointers because they travel through variable arguments.
  template <class... Args>
  void format(const wchar_t* pattern, Args... args) {
    CString text;
    text.Format(Translate(pattern), args...);
    line(text);
  }
  // "%s ... %6.1f %s" lines: a translated name, a value and a unit label.
  void value(const wchar_t* pattern, const wchar_t* name, double shown, const CString& unit) {
    format(pattern, static_cast<const wchar_t*>(Translate(name)), shown, static_cast<const wchar_t*>(unit));
  }
  // Serves both the installation and its circulation installations. The parameters are long
  // because the patterns read them with %ld.
  void counts(long paths, long sections, long components) {
    format(L"Fließwege:    %10ld", paths);
    format(L"Teilstrecken: %10ld", sections);
    format(L"Bauteile:     %10ld", components);
  }

 private:
  CStringArray& m_lines;
};

// The share of the flushed volume in the pipe volume, in per cent; 0 without pipe volume.
double FlushedShare(double flushed, double pipeVolume) {
  // Both volumes must be in the same unit, which then cancels: 0.003 m³ flushed of 0.04 m³ gives
  // 7.5. The test on the pipe volume also keeps the division from running on 0.
  return pipeVolume > 0.0 ? RoundToDecimals(flushed * 100.0 / pipeVolume, 1) : 0.0;
}

}  // namespace

// The technical data lines of the installation and its circulation totals.
void BuildInstallationSummary(vxNetAnlage* installation) {
  if (!installation) return;
  vxNetAnlage& a = *installation;
  // Stage 0 stands for the ordinary design values. Only calculation case 3 with Ufc data can
  // select stage 1 or 2; temperature and spread are fetched along with the stage and not used
  // here.
  int stage = 0;
  if (GetCalculationCase() == 3 && a.hasUfcData()) {
    double temperature = 0.0, spread = 0.0;
    a.getUfcSettings(stage, temperature, spread);
  }
  vxNetAnlage::CalculationSummary& summary = a.getCalculationSummary();
  using Design = vxNetAnlage::CalculationSummary::DesignValues;
  // A working copy: the circulation totals below are summed in it, and it replaces summary.design
  // further down. When stage 1 or 2 is selected, that stage's values therefore become
  // summary.design.
  Design work = stage == 1 ? summary.stageDesign[0] : stage == 2 ? summary.stageDesign[1] : summary.design;

  CStringArray& lines = a.getSummaryLines(-1);
  // The text is rebuilt from nothing, so a second calculation does not append to the lines of the
  // first.
  lines.RemoveAll();
  SummaryWriter out(lines);
  const CString stageText = stage == 1 ? Translate(L"Stufe 1") : stage == 2 ? Translate(L"Stufe 2") : CString();
  out.line(a.getDisplayName() + L" " + stageText);
  out.empty();
  out.line(Translate(L"Technische Daten:"));
  out.line(L"-----------------------------------");
  out.empty();
  out.counts(work.flowPathCount, work.sectionCount, work.componentCount);

  // The copied values may already hold the totals of an earlier call, since the copy is stored
  // back into summary.design. Without this reset the loop would add the lengths and volumes on top
  // of them.
  work.circulationLength = 0.0f;
  work.circulationVolume = 0.0f;
  double capturedCirculation = 0.0;  // m, the drawn length of the circulation sections
  CArray<vxNetAnlage*, vxNetAnlage*>& circulation = a.getZirkAnlagen();
  if (circulation.GetSize() == 0) {
    out.line(Translate(L"(Ohne Zirkulationsstränge)"));
  } else {
    long installations = 0, paths = 0, sections = 0, components = 0;
    for (INT_PTR i = 0; i < circulation.GetSize(); ++i) {
      // Null entries and entries of another class are passed over and are not counted as
      // installations either.
      auto* z = dynamic_cast<vxZirkAnlage*>(circulation[i]);
      if (!z) continue;
      ++installations;
      paths += static_cast<long>(z->getZirkFliesswege().GetSize());
      sections += static_cast<long>(z->getZirkTeilstrecken().GetSize());
      components += static_cast<long>(z->getZirkBauteile().GetSize());
      // Finite is applied to each addend and not to the sum, so one installation without a valid
      // result adds 0 instead of spoiling the whole total.
      work.circulationLength += static_cast<float>(Finite(z->getErgebnis().zirkLaenge));
      work.circulationVolume += static_cast<float>(Finite(z->getErgebnis().zirkVolumen));
      // The drawn length is summed beside the calculated one; it is shown only if the calculated
      // length and volume both stay at 0.
      const vxNetTeilstreckeArray& drawn = z->getZirkTeilstrecken();
      for (INT_PTR k = 0; k < drawn.GetSize(); ++k)
        if (drawn[k]) capturedCirculation += Finite(drawn[k]->getLength());
    }
    out.empty();
    out.line(Translate(L"zugehörige Zirkulationsanlage(n):"));
    out.format(L"Anlagen:      %10ld", installations);
    out.counts(paths, sections, components);
  }

  const vxUnitSetting* lengthUnit = usLeitungslaenge_m();
  const CString lengthLabel = Label(lengthUnit);
  // Circulation pipes drawn but not sized: their drawn length, and no volume.
  const bool circulationUnsized =
      capturedCirculation > 0.0 && !(work.circulationLength > 0.0f) && !(work.circulationVolume > 0.0f);
  const double cold = Finite(work.coldLength), hot = Finite(work.hotLength);
  const double circ = circulationUnsized ? capturedCirculation : Finite(work.circulationLength);
  // The total is formed from the unrounded lengths and rounded once. It can differ from the sum of
  // the printed parts: three times 10.04 m prints 10.0 each, but 30.1 in total.
  const float total = static_cast<float>(hot) + static_cast<float>(cold) + static_cast<float>(circ);
  // Rounds in metres before converting, so in another display unit the converted value carries the
  // rounding to 0.1 m.
  auto length = [&](double metres) { return Shown(RoundToDecimals(metres, 1), lengthUnit); };
  out.empty();
  out.value(L"%s:  %6.1f %s", L"Gesamtlänge der Rohrleitungen", length(total), lengthLabel);
  out.value(L"- %s %6.1f %s", L"Kaltwasser", length(cold), lengthLabel);
  out.value(L"- %s %6.1f %s", L"Warmwasser", length(hot), lengthLabel);
  if (circulationUnsized)
    out.value(L"- %s %6.1f %s (erfasst, nicht bemessen)", L"Zirkulation", length(circ), lengthLabel);
  else
    out.value(L"- %s %6.1f %s", L"Zirkulation", length(circ), lengthLabel);

  const vxUnitSetting* volumeUnit = usSpeicherVolumen_l();
  const CString volumeLabel = Label(volumeUnit);
  // Cubic metres become litres, are rounded there and only then converted to the display unit:
  // 0.01234 m³ gives 12.34 l and with one decimal 12.3 l.
  auto litres = [&](double cubicMetres, int decimals) {
    return Shown(RoundToDecimals(Finite(cubicMetres) * units::kLitresPerCubicMetre, decimals), volumeUnit);
  };
  // These values are already rounded and converted. The total volume below adds them up as shown,
  // so unlike the total length it is built from its rounded parts.
  const double coldLitres = litres(work.coldVolume, 1), hotLitres = litres(work.hotVolume, 1),
               circLitres = litres(work.circulationVolume, 1);
  out.empty();
  out.value(L"%s: %6.1f %s", L"Gesamtvolumen der Rohrleitungen", coldLitres + hotLitres + circLitres, volumeLabel);
  out.value(L"- %s %6.1f %s", L"Kaltwasser", coldLitres, volumeLabel);
  out.value(L"- %s %6.1f %s", L"Warmwasser", hotLitres, volumeLabel);
  if (circulationUnsized)
    out.format(L"- %s: nicht bemessen", static_cast<const wchar_t*>(Translate(L"Zirkulation")));
  else
    out.value(L"- %s %6.1f %s", L"Zirkulation", circLitres, volumeLabel);

  const double flushedCold = Finite(work.flushedCold), flushedHot = Finite(work.flushedHot);
  // The block appears as soon as one of the two media was flushed; the other one is then listed
  // with 0.
  if (flushedCold > 0.0 || flushedHot > 0.0) {
    out.empty();
    out.line(Translate(L"Gespültes Etagenvolumen:"));
    out.value(L"%s %6.2f %s", L"Kaltwasser", litres(flushedCold, 2), volumeLabel);
    out.value(L"%s %6.2f %s", L"Warmwasser", litres(flushedHot, 2), volumeLabel);
    out.empty();
    out.line(Translate(L"Anteil des gespülten Etagenvolumens am Leitungsvolumen:"));
    const CString percent = vxTranslation::TranslateUnits(L"%");
    // The share is formed from the volumes in cubic metres and not from the rounded litres above,
    // so rounding enters only once, in the result.
    out.value(L"%s %6.1f %s", L"Kaltwasser", FlushedShare(flushedCold, Finite(work.coldVolume)), percent);
    out.value(L"%s %6.1f %s", L"Warmwasser", FlushedShare(flushedHot, Finite(work.hotVolume)), percent);
  }

  // Without a highest component the height, the component and its location are all left out, since
  // maxHeight has nothing to refer to.
  if (vxNetBauteil* highest = work.highest) {
    const vxUnitSetting* heightUnit = usLeitungshoehe_m();
    out.empty();
    out.format(L"Maximale Höhe über Stranganfang: %6.2f %s",
               Shown(RoundToDecimals(Finite(work.maxHeight), 2), heightUnit),
               static_cast<const wchar_t*>(Label(heightUnit)));
    out.format(L"An: %s (Nr.: %ld)", static_cast<const wchar_t*>(highest->getDisplayName()),
               static_cast<long>(highest->getNumber()));
    // The location line is written only when the component belongs to a section and
    // appendLocationText reports success.
    CString location;
    if (vxNetTeilstrecke* section = highest->getTeilstrecke(); section && section->appendLocationText(true, location))
      out.line(location);
  }

  // The circulation totals stay with the installation's own record.
  summary.design = work;

  const vxUnitSetting* dnUnit = usNormDurchmesser_DN();
  // Both diameters go through this helper; without a unit for nominal diameters the text stays
  // empty and only the heading of the line is printed.
  auto dnText = [&](int dn) {
    return dnUnit ? vxUnits::base2TargetStringLabeled(static_cast<double>(dn), dnUnit) : CString();
  };
  out.empty();
  out.format(L"%s %s", static_cast<const wchar_t*>(Translate(L"Minimale Rohrdimension:")),
             static_cast<const wchar_t*>(dnText(work.minDn)));
  out.format(L"%s %s", static_cast<const wchar_t*>(Translate(L"Maximale Rohrdimension:")),
             static_cast<const wchar_t*>(dnText(work.maxDn)));

  const vxUnitSetting* pressureUnit = usVersorgungsDruck_Pa();
  const double pressure = Finite(work.supplyPressure);
  // Without a pressure unit neither number nor label is printed, in contrast to the lengths and
  // volumes, which Shown then gives in the base unit.
  const CString pressureText = pressureUnit ? vxUnits::base2TargetString(pressure, pressureUnit) : CString();
  out.empty();
  out.format(L"Versorgungsdruck am Netzanfang: %s %s", static_cast<const wchar_t*>(pressureText),
             static_cast<const wchar_t*>(Label(pressureUnit)));

  out.empty();
  out.line(Translate(L"Anlagenspitzendurchfluss:"));
  // The heading above is written in any case; the line with the flow needs a start component that
  // lies in a section.
  if (vxNetBauteil* start = a.getStartBauteil())
    if (vxNetTeilstrecke* section = start->getTeilstrecke()) {
      const vxUnitSetting* flowUnit = usVolumenStrom_ls();
      // The flow is kept in m³/s and is brought to l/s before the unit conversion: 0.0015 m³/s
      // becomes 1.5 l/s.
      const double flow = Shown(Finite(section->getDruckverlust().flow) * units::kLitresPerCubicMetre, flowUnit);
      out.format(L"%s %s %d, Q = %.2f %s", static_cast<const wchar_t*>(start->getDisplayName()),
                 static_cast<const wchar_t*>(Translate(L"Nr.")), static_cast<int>(start->getNumber()), flow,
                 static_cast<const wchar_t*>(Label(flowUnit)));
    }

  // Under DIN 1988-300 and SVGW W3: the pipe systems and where their zeta values come from.
  if (const C1988Config* settings = GetModuleSettings();
      settings && (settings->calculationStandard == kStdDin1988_300 || settings->calculationStandard == kStdSvgwW3)) {
    // Two parallel arrays: names[i] belongs to sources[i]. The loop ends with the shorter one, so
    // neither is read past its end.
    CStringArray names, sources;
    CollectZetaQuellen(installation, names, sources);
    out.empty();
    out.line(Translate(L"Verwendete Widerstandsbeiwerte:"));
    for (INT_PTR i = 0; i < names.GetSize() && i < sources.GetSize(); ++i)
      out.format(L"%s; %s", names[i].GetString(), sources[i].GetString());
  }
}

// Brings the network to a calculated state: confirm the drawing version, capture if needed,
// calculate, determine materials, then handle the reports. False means no CAD connection, no
// settings, a declined upgrade or a failed capture. With publish false the reports are only
// sorted, so that the caller can publish them after further work.
bool PrepareCalculationRun(bool publish) {
  CADWrapper* cad = CadInterface::Get();
  C1988Config* settings = GetModuleSettings();
  if (!cad || !settings) return false;
  cad->eraseReportSymbols();
  cad->updateDisplay();

  // The notes depend on the host: under ARX both are added, under Revit only the one for 16.0, and
  // under other hosts the list stays empty.
  CArray<DrawingVersionNote> notes;
  if (IsArxHost())
    notes.Add({Translate(L"Das Berechnungsprogramm migriert die alten Daten in eine neue Datenstruktur.\n\nFolge: "
                         L"Nach dem Abspeichern der Zeichnung durch den Anwender stehen die gespeicherten Daten "
                         L"älteren Programmständen nicht mehr zur Verfügung!"),
               14.0});
  if (IsArxHost() || IsRevitHost())
    notes.Add({Translate(L"Das Berechnungsprogramm wurde grundlegend in folgenden Bereichen geändert:\n\n - "
                         L"Druckregler und Druckerhöhungsanlagen (DEA)\n - Verbindung von Teilnetzstart und "
                         L"Teilnetzende\n\nBitte lesen Sie dazu auch weiterführende Update-Informationen."),
               16.0});
  // A refusal ends the run before the network state is touched, so a network captured earlier
  // keeps its state.
  if (!ConfirmDrawingVersionUpgrade(L"VERSION_1988", GetModuleTitle(), kUpgradeVersion, notes)) return false;

  settings->checkDrawingType();
  // State 0 asks for a new capture. A network already captured is kept only when
  // ModuleComponentPool() answers true and the user says that no components were added or removed;
  // in every other case the state falls back to 0.
  if (settings->networkState < 1) {
    settings->networkState = 0;
  } else if (ModuleComponentPool()) {
    if (ShowModuleMessageBox(Translate(L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?"),
                             MB_YESNO | MB_ICONQUESTION, GetModuleTitle()) == IDYES)
      settings->networkState = 0;
  } else {
    settings->networkState = 0;
  }
  // The batch runner's capture of an unchanged drawing stands for the capture here.
  if (settings->networkState == 0 && !TakeKeptCapture() && !CaptureNetwork()) return false;
  // Tested anew because the capture above may have changed the state. Only state 1 is calculated
  // here; with a higher state the function leaves the results and reports as they are and still
  // returns true.
  if (settings->networkState == 1) {
    // The calculation comes before DetermineMaterials, which reads the network state to decide
    // whether it runs and whether it may mark the materials as determined.
    if (vxNetContainer* net = GetNetContainer()) net->runCalculation();
    DetermineMaterials();
    if (publish)
      PublishReports(kCalculationReports);
    else if (vxNetContainer* net = GetNetContainer())
      net->getReports().sortReports();
  }
  return true;
}

namespace {

// The pipe system of each section's first pipe to all its components; a section without pipe
// passes on the system of the section before it.
void HandOnPipeSystems(vxNetTeilstreckeArray& sections, CRodeVuzeSystem*& system) {
  // The system is passed by reference and outlives the call, so order matters. Sections with pipe
  // X, no pipe and pipe Y hand on X, X and Y.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i);
    vxNetTeilstrecke* section = sections[i];
    if (!section) continue;
    // A pipe without a system sets the carried value to null; its section and the pipeless ones
    // after it are then skipped until a pipe with a system follows.
    if (vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR)) system = pipe->getRohrSystem();
    if (!system) continue;
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
      if (vxNetBauteil* component = section->getBauteilAt(k)) component->setRohrSystem(system);
  }
}

// Works through one installation's sections and reports progress. The message window is optional;
// without it the materials are determined all the same.
void DetermineSectionMaterials(vxNetTeilstreckeArray& sections, const CString& title, CWaitMessage* wait) {
  const INT_PTR n = sections.GetSize();
  if (wait) wait->Show(title, 0);
  for (INT_PTR i = 0; i < n; ++i) {
    PrefetchSectionsAhead(sections.GetData(), n, i);
    if (vxNetTeilstrecke* section = sections[i]) section->determineMaterials();
    // Counted from the finished section: the third of 8 gives 37, the last one 100. The division
    // is reached only inside the loop, where n is at least 1.
    if (wait) wait->SetProzent(static_cast<int>((i + 1) * 100 / n));
  }
}

}  // namespace

// Does nothing unless the setting asks for it, and nothing more once the state has reached
// kMaterialsDetermined, so repeated calls do not repeat the work.
void DetermineMaterials() {
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net || !settings->alwaysDetermineMaterial || settings->networkState >= kMaterialsDetermined) return;
  // Both scope objects last until the function returns and so cover the choice of the catalogue
  // and every section loop below.
  const MatReadScope catalogueReads;
  const SystemTablesScope systemTables;
  const CString working = Translate(L"Materialien ermitteln...");
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(working, 0);
  // Without a key in the settings no catalogue is selected here, and the current selection stays
  // in force.
  if (!settings->catalogueKey.IsEmpty()) matdbSelectCatalog(settings->catalogueKey);

  // One variable serves both calls: circulation sections that come before the first circulation
  // pipe inherit the last system of the supply sections. Both calls precede the determination, so
  // the components already have their system by then.
  CRodeVuzeSystem* system = nullptr;
  HandOnPipeSystems(net->getTeilstrecken(), system);
  HandOnPipeSystems(net->getZirkTeilstrecken(), system);

  // Each installation is made the current one while its sections are worked on; the former one is
  // remembered here and put back after the loop.
  vxNetAnlage* current = net->getCurrentAnlage();
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i) {
    vxNetAnlage* installation = net->getAnlagen()[i];
    if (!installation) continue;
    net->setCurrentAnlage(installation);
    DetermineSectionMaterials(installation->getTeilstrecken(), installation->getDisplayName() + L"\n" + working, wait);
  }
  net->setCurrentAnlage(current);
  // The same exchange for the circulation installations, which have a current pointer of their own
  // in the container.
  vxZirkAnlage* currentCirculation = net->getCurrentZirkAnlage();
  for (INT_PTR i = 0; i < net->getZirkAnlagen().GetSize(); ++i) {
    vxZirkAnlage* circulation = net->getZirkAnlagen()[i];
    if (!circulation) continue;
    net->setCurrentZirkAnlage(circulation);
    DetermineSectionMaterials(circulation->getZirkTeilstrecken(), circulation->getDisplayName() + L"\n" + working,
                              wait);
  }
  net->setCurrentZirkAnlage(currentCirculation);

  // Only a state above 2 is raised to 4. A network that has not come that far keeps its state, and
  // a later call may determine the materials again.
  if (settings->networkState > 2) settings->networkState = kMaterialsDetermined;
  if (wait) wait->Hide();
}
