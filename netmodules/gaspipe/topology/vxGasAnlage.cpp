// The gas installation: start component and name, the calculation step, statistics with their
// text lines and the balancing proof, and the extra articles.
#include "netmodel/vxGasAnlage.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/winuser.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCapture.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"

// Runs the calculation of one installation through a driver function set from outside, then
// condenses its paths and sections into figures and German report lines. calculate makes this
// installation the container's current one while the driver runs, and on success calls
// computeStatistics and then writeStatistics, which only formats what the former left in
// m_statistics. The driver and the optional material determination are shared by all installations
// and must be set beforehand; without a driver no calculation takes place. The start component,
// found through the first flow path, supplies the displayed name and the settings dialog.
IMPLEMENT_DYNCREATE(vxGasAnlage, vxNetAnlage)

namespace {

// A static inside the function is built on first use, so the setter works even when it is called
// during the start-up of other statics.
vxGasAnlage::CalculationDriver& Driver() {
  static vxGasAnlage::CalculationDriver driver;
  return driver;
}

std::function<void()>& Determination() {
  static std::function<void()> determination;
  return determination;
}

CString T(const wchar_t* text) { return ModuleTranslate(text); }

// The text is translated before the values go in, so a translation must keep the placeholders with
// their types and order. Strings are passed as GetString pointers because Format takes variable
// arguments.
CString F(const wchar_t* format, auto... values) {
  CString text;
  text.Format(T(format), values...);
  return text;
}

void Heading(CStringArray& lines, const wchar_t* text) {
  lines.Add(CString());
  lines.Add(T(text));
  lines.Add(CString(L'-', 35));
}

// The qualified call reaches the base-class mark directly, past any override. computeStatistics
// reads and sets the mark in the same way, so the two must stay alike.
void ClearSectionMarks(const vxNetAnlage& installation) {
  for (vxNetTeilstrecke* s : installation.getTeilstrecken()) s->vxNetObject::setVisited(false);
}

}  // namespace

void vxGasAnlage::setCalculationDriver(CalculationDriver driver) { Driver() = std::move(driver); }
void vxGasAnlage::setMaterialDetermination(std::function<void()> determination) {
  Determination() = std::move(determination);
}

// Gives null when the path, its first section or its first component is missing, and also when
// that component is not a net start.
vxNetBauteil* vxGasAnlage::getStartComponent() const {
  const vxNetFliessweg* path = getFliessweg(0);
  const vxNetTeilstrecke* first = path ? path->getTeilstrecke(0) : nullptr;
  vxNetBauteil* start = first ? first->getBauteilAt(0) : nullptr;
  return start && start->isNetStart() ? start : nullptr;
}

CString vxGasAnlage::getDisplayName() const {
  const CString name = GetGasSubnetName(getStartComponent());
  return name.IsEmpty() ? vxNetAnlage::getDisplayName() : name;
}

// Without a start component no dialog is opened and 2 is returned.
INT_PTR vxGasAnlage::showSettingsDialog(CWnd* parent) {
  vxNetBauteil* start = getStartComponent();
  return start ? start->showPropertiesDialog(parent) : 2;
}

// Reads the article text after the base data, in the order writeXData writes them. A missing or
// empty text leaves the articles untouched and still counts as success, so records without it can
// be loaded.
bool vxGasAnlage::readXData(vxDbXDataFiler& filer) {
  if (!vxNetAnlage::readXData(filer)) return false;
  CString text;
  if (filer.readString(text) && !text.IsEmpty()) m_extraArticles.fromString(text);
  return true;
}

bool vxGasAnlage::writeXData(vxDbXDataFiler& filer) {
  return vxNetAnlage::writeXData(filer) && filer.writeString(m_extraArticles.toString());
}

bool vxGasAnlage::addExtraArticles(StListeClass& list) {
  m_extraArticles.addBillLines(list);
  return true;
}

// Looks through every level, from the container down to the single component; one uncalculated
// component is enough for false.
bool vxGasAnlage::isFullyCalculated() const {
  const vxNetContainer* container = GetCurrentNetContainer();
  if (!isCalculated() || !container || !container->isCalculated()) return false;
  for (const vxNetFliessweg* path : getFliesswege()) {
    if (!path->isCalculated()) return false;
    for (const vxNetTeilstrecke* s : path->getTeilstrecken()) {
      if (!s->isCalculated()) return false;
      for (const vxNetBauteil* b : s->getBauteile())
        if (!b->isCalculated()) return false;
    }
  }
  return true;
}

// Returns 1 when the capture is incomplete, 6 when the driver is missing or fails, 10 after a
// calculation, and 99 when nothing had to be done or the material determination ran as well.
int32_t vxGasAnlage::calculate() {
  vxGasNetContainer* container = GetGasNetContainer();
  // Without a container the capture check is not run at all. Existing reports are shown for
  // editing; only when there are none does the plain message box appear.
  if (!container || !CheckGasCaptureComplete()) {
    vxReportUtil* reports = container ? container->getReports() : nullptr;
    if (reports && reports->GetSize() > 0)
      reports->editReports(0, nullptr, CString(), nullptr, nullptr);
    else
      ShowModuleMessageBox(T(L"Fehler bei der Erfassung"), MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  // The installation's own results are not enough: the container must have got past net state 9
  // too, otherwise everything is calculated again.
  if (isFullyCalculated() && container->getNetState() > 9) return 99;
  // Emptied before the driver runs, so that a worst path entered during the calculation survives;
  // computeStatistics carries over that one value.
  m_statistics = GasAnlageStatistics();
  m_lines.RemoveAll();
  vxNetAnlage* previous = container->getCurrentAnlage();
  container->setCurrentAnlage(this);
  int32_t result = 6;
  if (Driver() && Driver()()) {
    const GasEinstellungen* settings = GetGasSettings();
    result = 10;
    // Runs before the statistics, so that these already describe the net as the determination
    // leaves it.
    if (settings && settings->recalcMat != 0 && Determination()) {
      Determination()();
      result = 99;
    }
    setCalculated(true);
    computeStatistics();
    writeStatistics();
  } else {
    setCalculated(false);
  }
  // Reached after success and failure alike, so the container gets its former current installation
  // back.
  container->setCurrentAnlage(previous);
  return result;
}

// Takes the extremes of length and height per path but counts each section once, by its visited
// mark. With the paths [A, B] and [A, C], section A is counted with the first path and skipped in
// the second, which gives three sections, not four.
void vxGasAnlage::computeStatistics() {
  GasAnlageStatistics& st = m_statistics;
  vxGasFliessweg* worst = st.worstPath;
  st = GasAnlageStatistics();
  st.worstPath = worst;
  st.consumers = st.flowPaths = static_cast<int>(getFliesswege().GetSize());
  ClearSectionMarks(*this);
  for (vxNetFliessweg* base : getFliesswege()) {
    auto* path = dynamic_cast<vxGasFliessweg*>(base);
    if (!path) continue;
    const double length = path->getLength();
    st.longestPath = std::max(st.longestPath, length);
    st.shortestPath = std::min(st.shortestPath, length);
    const double toRegulator = path->getLengthToRegulator();
    st.longestToRegulator = std::max(st.longestToRegulator, toRegulator);
    st.shortestToRegulator = std::min(st.shortestToRegulator, toRegulator);
    const double height = path->getHeightBehindRegulator();
    st.highestHeight = std::max(st.highestHeight, height);
    st.lowestHeight = std::min(st.lowestHeight, height);
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(sections[i]);
      if (!s || s->vxNetObject::isVisited()) continue;
      // Flags per section, not counters: two meters in one section raise the number by one. A
      // regulator with a monitor also passes IsGasRegulator and so adds to both the regulators and
      // the flow monitors.
      bool monitor = false, regulator = false, monitorRegulator = false, meter = false;
      for (vxNetBauteil* b : s->getBauteile()) {
        monitor = monitor || IsGasFlowMonitor(b);
        regulator = regulator || IsGasRegulator(b);
        monitorRegulator = monitorRegulator || IsGasRegulatorWithMonitor(b);
        meter = meter || IsGasMeter(b);
      }
      st.flowMonitors += (monitor ? 1 : 0) + (monitorRegulator ? 1 : 0);
      st.regulators += regulator ? 1 : 0;
      st.meters += meter ? 1 : 0;
      ++st.sections;
      st.components += static_cast<int>(s->getBauteilCount());
      st.smallestDn = std::min(st.smallestDn, s->getEffectiveDn());
      st.largestDn = std::max(st.largestDn, s->getEffectiveDn());
      st.lowestPressure = std::min(st.lowestPressure, s->getOperatingPressure(1));
      st.highestPressure = std::max(st.highestPressure, s->getOperatingPressure(1));
      const double sectionLength = s->getLength();
      st.totalLength += sectionLength;
      if (s->getRegulatorMark() == 1) st.lengthBehindRegulator += sectionLength;
      const double d = s->getInnerDiameter();
      // Cylinder volume in cubic metres; writeStatistics multiplies by 1000 for litres. A length
      // of 10 m with an inner diameter of 0.02 m gives about 0.00314 m³, printed as 3.1.
      st.pipeVolume += sectionLength * d * d * M_PI / 4.0;
      s->vxNetObject::setVisited(true);
    }
  }
  // The marks are cleared again because the path calculation also reads a visited mark to sort its
  // losses.
  ClearSectionMarks(*this);
  // Once sized, the decisive path is the one whose balance is largest: the sizing's first pass
  // starts from a guess that a shorter path with more loss can overtake.
  if (!st.worstPath) return;
  // The margin of 1e-9 keeps the present path when another one equals it up to rounding noise, so
  // ties do not change the choice.
  double worstBalance = st.worstPath->getStaticBalance(0);
  for (vxNetFliessweg* base : getFliesswege()) {
    auto* path = dynamic_cast<vxGasFliessweg*>(base);
    if (path && path->getStaticBalance(0) > worstBalance + 1e-9) {
      worstBalance = path->getStaticBalance(0);
      st.worstPath = path;
    }
  }
}

void vxGasAnlage::writeStatistics() {
  const GasAnlageStatistics& st = m_statistics;
  const int procedure = GetGasProcedure();
  // Only under these three procedures do the lines show the number of flow monitors and, if the
  // text is asked for, the balancing proof.
  const bool monitorRules = procedure == kGasTrgi2008 || procedure == kGasTrf2012 || procedure == kGasTrgi2018;
  m_lines.Add(F(L"Aktuelle Anlage: %s ", getDisplayName().GetString()));
  Heading(m_lines, L"Die Gasanlage enthält insgesamt:");
  m_lines.Add(F(L" - %d Verbraucher", st.consumers));
  m_lines.Add(F(L" - %d Strömungswege", st.flowPaths));
  m_lines.Add(F(L" - %d Teilstrecken", st.sections));
  m_lines.Add(F(L" - %d Bauteile", st.components));
  Heading(m_lines, L"Summe der Rohrlängen:");
  m_lines.Add(F(L" - Gasanlage: %8.1f m (ab HAE)", st.totalLength));
  m_lines.Add(F(L" - Gasanlage: %8.1f m (ab DR)", st.lengthBehindRegulator));
  Heading(m_lines, L"min./max. Strömungsweglängen :");
  m_lines.Add(F(L" - von %.1f bis %.1f m (ab HAE)", st.shortestPath, st.longestPath));
  m_lines.Add(F(L" - von %.1f bis %.1f m (ab Druckregler)", st.shortestToRegulator, st.longestToRegulator));
  Heading(m_lines, L"min./max. Strömungsweghöhen ");
  m_lines.Add(F(L" - von %.1f bis %.1f m (ab Druckregler)", st.lowestHeight, st.highestHeight));
  Heading(m_lines, L"min. und max. Dimensionen (ab HAE):");
  m_lines.Add(F(L" - von DN %d bis DN %d", st.smallestDn, st.largestDn));
  Heading(m_lines, L"Anzahl spezieller Bauteile (ab HAE)");
  m_lines.Add(F(L" - Anzahl Gaszähler: %d ", st.meters));
  if (monitorRules) m_lines.Add(F(L" - Anzahl Gasströmungswächter: %d", st.flowMonitors));
  m_lines.Add(F(L" - Anzahl Druckregler: %d", st.regulators));
  Heading(m_lines, L"Anlagenvolumen (Rohrleitungen)");
  m_lines.Add(F(L" - Volumen: %.1f Liter ", st.pipeVolume * 1000.0));
  if (st.worstPath) {
    Heading(m_lines, L"Ungünstigster Strömungsweg:");
    m_lines.Add(F(L" - Strömungswegnummer %d", st.worstPath->getNumber()));
    m_lines.Add(F(L" - Strömungsweglänge %8.2f m (ab Druckregler)", st.worstPath->getLengthToRegulator()));
    m_lines.Add(F(L" - Strömungsweghöhe %8.2f m (ab Druckregler)", st.worstPath->getHeightBehindRegulator()));
  }
  Heading(m_lines, L"Anlagendrücke");
  m_lines.Add(F(L" - max. Druck: %.2f mbar ", st.highestPressure));
  m_lines.Add(F(L" - min. Druck: %.2f mbar ", st.lowestPressure));
  if (m_balancingText && monitorRules) writeBalancing();
}

void vxGasAnlage::writeBalancing() {
  m_lines.Add(CString());
  m_lines.Add(T(L"GS-Abgleich"));
  m_lines.Add(CString(L'-', 35));
  bool proven = true;
  const CString unit = T(L"Pa");
  for (const GasBalancingRecord& r : m_balancing) {
    CString number;
    // subIndex counts from zero and is printed from one: path 3 with subIndex 0 reads "3.1", with
    // a negative subIndex just "3".
    if (r.subIndex >= 0)
      number.Format(L"%d.%d", r.pathNumber, r.subIndex + 1);
    else
      number.Format(L"%d", r.pathNumber);
    // The monitor goes before the regulator if a record has both, and the wording below follows
    // the same rule. With neither, the number is -1 and the flow line stays blank.
    const vxNetBauteil* component = r.monitor ? r.monitor : r.regulator;
    const int componentNumber = component ? component->getNumber() : -1;
    m_lines.Add(
        r.monitor || !r.regulator
            ? F(L" Strömungsweg Nr.%s/ Gasströmungswächter Nr.%d", number.GetString(), componentNumber)
            : F(L" Strömungsweg Nr.%s/ Druckregler-Gasströmungswächter Nr.%d", number.GetString(), componentNumber));
    m_lines.Add(T(L" Vgas * Schließfaktor = Schließvolumenstrom"));
    m_lines.Add(component ? F(L" %.2f * %.2f = %.2f m³/h", r.nominalFlow, r.closingFactor, r.closingFlow())
                          : CString());
    const double residual = r.residual();
    if (r.deductionPressure > 0.0) {
      m_lines.Add(T(L" Reglerdruck - Abzugsdruck - Druckverlust = Restdruck"));
      m_lines.Add(F(L" %.0f - %.0f - %.0f = %.0f %s", r.regulatorPressure, r.deductionPressure, r.pressureLoss,
                    residual, unit.GetString()));
    } else {
      m_lines.Add(T(L" Reglerdruck - Druckverlust = Restdruck"));
      m_lines.Add(F(L" %.0f - %.0f = %.0f %s", r.regulatorPressure, r.pressureLoss, residual, unit.GetString()));
    }
    // Judges the unrounded residual, while the line above prints whole pascals: -0.3 appears as -0
    // and still reads FEHLER. Exactly zero passes, and one negative record is enough to turn the
    // closing sentence.
    m_lines.Add(F(L" Wirksamkeit: %s", residual >= 0.0 ? L"OK" : L"FEHLER"));
    proven = proven && residual >= 0.0;
  }
  m_lines.Add(T(proven ? L"Nachweis der Wirksamkeit ist erbracht." : L"Nachweis der Wirksamkeit ist nicht erbracht."));
}
