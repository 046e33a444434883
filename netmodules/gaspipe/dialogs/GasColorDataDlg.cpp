// The gas colour-data entries of the colour display, the collection of one entry's values over
// the network (current installation or whole container) and each component's value, and the
// dialog loop that colours the drawing after each OK.
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/DisplayColor.h>

#include "gaspipe/GasDialogs.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// Fills the colour display from a static table and gives the network's components a value for the
// entry in use. initColorData turns the rows into entries; collectColorData finds one entry, walks
// the sections and passes each section with its component to fillColorDataEntries, which branches
// on the entry's key. The values land in the shared object behind GetDisplayColor(), so a
// collection starts by dropping the previous one. A key in the table has to match a literal in
// fillColorDataEntries exactly, or its entry collects nothing. RunGasColorDialogLoop creates the
// entries when there are none and recolours after each OK.
struct GasColorRow {
  const wchar_t* caption;
  const wchar_t* key;
  // Null means the unit does not come from this table: initColorData then asks vxTranslation for
  // the unit text of "mm".
  const wchar_t* unit;
  // True makes a continuous entry with two end colours, whose values go through the scale helper
  // of fillColorDataEntries; false makes one with separate values that go through distinct.
  bool scale;
};

// Entries are added in row order, and collectColorData finds one by selectedIndex when it gets no
// key. Moving a row can therefore make an index point at another entry.
constexpr GasColorRow kGasColorRows[] = {
    {L"Geschwindigkeit", L"CLR_GESCHW", L"m/s", true},
    {L"Streckenbelastung Qsb", L"CLR_QSB", L"@Einheit@kW", true},
    {L"Spitzenbelastung Q", L"CLR_Q", L"@Einheit@kW", true},
    {L"Gleichzeitigkeit fG", L"CLR_FG", L"%", true},
    {L"Betriebsdruck", L"CLR_PB", L"mbar", true},
    {L"Druckverlust", L"CLR_DPGES", L"Pa", true},
    {L"R-Wert", L"CLR_RWERT", L"Pa/m", true},
    {L"Rohrlänge", L"CLR_LAENGE", L"@Meter@m", true},
    {L"Nennweite", L"CLR_DN", L"mm", false},
    {L"Außendurchmesser x Wandstärke", L"CLR_DAxS", nullptr, false},
    {L"Nennweite (vor GS-Abgleich)", L"CLR_PREDN", L"mm", false},
    {L"festgesetzte Nennweite", L"CLR_DNFIX", L"-", false},
    {L"Leitungstyp", L"CLR_LTYP", L"", false},
    {L"Materialsystem", L"CLR_MATERIAL", L"", false},
    {L"Dämmungssystem", L"CLR_ISOSYSTEM", L"", false},
    {L"Strangbezeichnung", L"CLR_STRBEZ", L"", false},
    {L"Aktivschutz", L"CLR_AKTIV", L"", false},
    {L"Passivschutz", L"CLR_PASSIV", L"", false},
    {L"Zusatzbogen", L"CLR_ZUSATZBOGEN", L"", false},
    {L"Editierte TS-Länge", L"CLR_EDITLAENGE", L"", false},
};

CString T(const wchar_t* text) { return ModuleTranslate(text); }

// The format may leave out the unit: with "DN %d" the second argument is ignored, so callers pass
// an empty string there. With "%d %s. 45°", 2 and "Stck" it gives "2 Stck. 45°".
CString Formatted(const wchar_t* format, int value, const CString& unit) {
  CString text;
  text.Format(format, value, unit.GetString());
  return text;
}

// Protected by a gas flow monitor: a flow path through the section has one.
bool IsActivelyProtected(vxNetTeilstrecke* section) {
  // The null test sits in the loop condition, so a null section ends the loop before the first
  // call and yields false. Paths that are not gas paths fail the cast and are passed over.
  for (INT_PTR i = 0; section && i < section->getFliesswege().GetSize(); ++i)
    if (auto* path = dynamic_cast<vxGasFliessweg*>(section->getFliesswege()[i]);
        path && path->getProtectingFlowMonitor())
      return true;
  return false;
}

}  // namespace

void vxDisplayColor::initColorData() {
  // Without this a second call would add all rows again and the keys would no longer be unique.
  clearColorData();
  for (const GasColorRow& row : kGasColorRows) {
    SColorData entry;
    entry.caption = T(row.caption);
    entry.dataKey = row.key;
    entry.unit = row.unit ? T(row.unit) : vxTranslation::TranslateUnits(L"mm");
    entry.continuous = row.scale ? 1 : 0;
    // The end colours matter for a continuous entry; rows with separate values get 0 for both.
    entry.lowColor = row.scale ? 0xFF0000 : 0;
    entry.highColor = row.scale ? 0x0000FF : 0;
    entry.precision = 2;
    entry.hidden = 0;
    addColorData(entry);
  }
  // The result is the framework's check of unique keys; the entries stand in any case.
  static_cast<void>(hasUniqueDataKeys());
}

vxGasColorDataDlg::vxGasColorDataDlg(CWnd* parent) : vxColorDataDlg(parent) {}

// An empty key means the entry at selectedIndex, otherwise the key decides. False comes back when
// no entry is found; without a container the result is still true, with an entry set but no values
// collected.
bool vxGasColorDataDlg::collectColorData(const CString& key) {
  vxDisplayColor& display = GetDisplayColor();
  // Done before the lookup, so a failed lookup leaves no values from an earlier entry behind.
  display.clearObjectData();
  SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
  if (!entry) {
    ShowModuleMessageBox(T(L"Keine Daten gefunden!"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  vxGasNetContainer* net = GetGasNetContainer();
  if (net) {
    BeginWaitCursor();
    vxNetAnlage* installation = net->getCurrentAnlage();
    // Both the switch and a current installation are needed; if the switch is on but there is no
    // current installation, the whole container is walked instead.
    if (display.currentInstallationOnly && installation) {
      const vxNetBauteilArray& components = installation->getBauteile();
      // Flow paths can share sections, so the same component may be reached several times. With
      // the flags reset first, a component in a section used by three paths is recorded on the
      // first visit and skipped on the other two.
      for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->setVisited(false);
      for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
        const vxNetTeilstreckeArray& sections = installation->getFliesswege()[p]->getTeilstrecken();
        for (INT_PTR s = 0; s < sections.GetSize(); ++s)
          for (INT_PTR b = 0; b < sections[s]->getBauteilCount(); ++b) {
            vxNetBauteil* component = sections[s]->getBauteilAt(b);
            if (component->isVisited()) continue;
            fillColorDataEntries(entry, sections[s], component);
            component->setVisited(true);
          }
      }
      // Leaves the flags as the next walk over these components expects them, not set by this one.
      for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->setVisited(false);
    } else {
      // The container's section list is walked directly rather than along flow paths, so sections
      // shared between paths do not repeat and no visited flags are needed.
      const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
      for (INT_PTR s = 0; s < sections.GetSize(); ++s)
        for (INT_PTR b = 0; b < sections[s]->getBauteilCount(); ++b)
          fillColorDataEntries(entry, sections[s], sections[s]->getBauteilAt(b));
    }
    EndWaitCursor();
  }
  // Set after the walk and also without a container, so the display knows the entry even when it
  // has no values.
  display.current = *entry;
  return true;
}

// Most values belong to the section, so the pipes of one section share them. A component that a
// branch does not cover gets no value at all, which differs from a value of 0.
void vxGasColorDataDlg::fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* netSection, vxNetBauteil* component) {
  auto* section = dynamic_cast<vxGasTeilstrecke*>(netSection);
  if (!entry || !section || !component) return;
  vxDisplayColor& display = GetDisplayColor();
  auto* pipe = dynamic_cast<vxNetRohr*>(component);
  vxNetBauteilGasExt* ext = component->getGasExt();
  const CString& key = entry->dataKey;
  // Continuous values are recorded for pipes; other components are left out here, so the branches
  // need no test of their own.
  const auto scale = [&](double value) {
    if (pipe) display.addDoubleData(component, value);
  };
  // Unlike scale this does not test for a pipe, so a branch that means pipes alone must check
  // before calling it.
  const auto distinct = [&](const CString& text, double value) { display.addDiskreteData(component, text, value, 0); };
  if (key == L"CLR_GESCHW") {
    scale(section->getVelocity());
  } else if (key == L"CLR_QSB") {
    scale(section->getLoadSum(1));
  } else if (key == L"CLR_Q") {
    scale(section->getPeakLoad(1));
  } else if (key == L"CLR_FG") {
    // The factor is turned into the percentage the entry's unit promises: 0.35 is recorded as 35.
    scale(section->getSimultaneityFactor() * 100.0);
  } else if (key == L"CLR_PB") {
    scale(section->getOperatingPressure(1));
  } else if (key == L"CLR_DPGES") {
    scale(section->getLossSum());
  } else if (key == L"CLR_RWERT") {
    scale(section->getPressureGradient());
  } else if (key == L"CLR_LAENGE") {
    // The test in scale would come too late: the argument is evaluated first and would call
    // through a null pipe.
    if (pipe) scale(pipe->getDrawnLength());
  } else if (key == L"CLR_MATERIAL") {
    if (pipe && ext) distinct(ext->materialText2(), 0);
  } else if (key == L"CLR_LTYP") {
    distinct(section->getLeitungsartText(), 0);
  } else if (key == L"CLR_ZUSATZBOGEN") {
    if (!pipe) return;
    const CString pieces = T(L"Stck");
    // The bends are counted per section, so its pipes all carry the same text. With two 45° and
    // one 90° bend it reads "2 Stck. 45°, 1 Stck. 90°" before translation.
    const int b45 = section->getBends45(), b90 = section->getBends90();
    CString text;
    if (b45 > 0 && b90 > 0)
      text = Formatted(L"%d %s. 45°", b45, pieces) + L", " + Formatted(L"%d %s. 90°", b90, pieces);
    else if (b45 > 0)
      text = Formatted(L"%d %s. 45°", b45, pieces);
    else if (b90 > 0)
      text = Formatted(L"%d %s. 90°", b90, pieces);
    else
      text = T(L"kein Zusatzbogen");
    distinct(text, 0);
  } else if (key == L"CLR_DN") {
    if (pipe) distinct(Formatted(L"DN %d", section->getEffectiveDn(), CString()), section->getEffectiveDn());
  } else if (key == L"CLR_DAxS") {
    // Here components without the data are recorded as unused in grey, whereas the other branches
    // simply leave them out.
    if (!pipe || !ext) {
      display.addNonUsedData(component, 0xA0A0A0);
      return;
    }
    const double outer = ext->getOuterDiameter() * 1000.0;
    // Half the difference of the diameters, in millimetres: 0.022 outside and 0.020 inside give 22
    // and 1, shown as "22 x 1".
    const double wall = (ext->getOuterDiameter() - ext->getInnerDiameter()) / 2.0 * 1000.0;
    CString text;
    text.Format(L"%g x %g", outer, wall);
    distinct(text, outer);
  } else if (key == L"CLR_PREDN") {
    if (pipe) distinct(Formatted(L"DN %d", section->getSizedDn(), CString()), section->getSizedDn());
  } else if (key == L"CLR_DNFIX") {
    if (section->hasFixedDn())
      distinct(T(L"@Status@Nennweite fest"), 0);
    else
      distinct(T(L"@Status@Nennweite frei"), 1);
  } else if (key == L"CLR_PASSIV") {
    if (ext) distinct(ext->getPassivschutzText(), ext->getPassivschutz());
  } else if (key == L"CLR_AKTIV") {
    distinct(T(IsActivelyProtected(section) ? L"geschützt" : L"nicht geschützt"), 0);
  } else if (key == L"CLR_STRBEZ") {
    // An empty name is replaced by a text of its own, so unnamed components show up as a group in
    // the display. The insulation branch does the same.
    if (ext) distinct(ext->gasText().IsEmpty() ? T(L"keine Bezeichnung") : ext->gasText(), 0);
  } else if (key == L"CLR_ISOSYSTEM") {
    if (ext) distinct(ext->materialText1().IsEmpty() ? T(L"keine Dämmung") : ext->materialText1(), 0);
  } else if (key == L"CLR_EDITLAENGE") {
    if (pipe)
      distinct(T(pipe->hasFixedLength() ? L"@Status@Editiert" : L"@Status@Nicht editiert"), pipe->hasFixedLength());
  }
}

// OK does not end the work: the colours are applied and the dialog opens again, until it is left
// in another way. The result tells whether OK was pressed at least once.
bool RunGasColorDialogLoop(CWnd* parent) {
  CADWrapper* cad = CadInterface::Get();
  CWnd* owner = parent ? parent : (cad ? cad->getMainWindow() : nullptr);
  vxDisplayColor& display = GetDisplayColor();
  // Entries that already exist are kept, so changes made to them in an earlier run survive.
  if (display.getColorDataCount() == 0) display.initColorData();
  bool shown = false;
  for (;;) {
    // Built anew in each round, since the dialog reads its state from the shared display object
    // and not from the previous round.
    vxGasColorDataDlg dialog(owner);
    if (dialog.DoModal() != IDOK) break;
    display.applyColors();
    shown = true;
  }
  return shown;
}
