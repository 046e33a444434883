// The sub-network inlet: calculated or given supply pressure, the design flows it collects (in
// m³/s under every standard), its records, old blocks, labels and property dialog.
#include "netmodel/TwStrangeingang.h"

#include <new>

#include <netframework/FrameworkUtils.h>
#include <netframework/UnitFactors.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/FittingServices.h"
#include "netmodel/UsDlgs.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {
// calculate() sums the same flow container once with each of these two flags, so exchanging them
// would put continuous flows into the design fields and the reverse.
constexpr int32_t kDesignFlows = 8;      // partial-flow flag of the design flows
constexpr int32_t kContinuousFlows = 4;  // and of the continuous flows
}  // namespace

// The flow members are results: prepareCalculation() zeroes them, calculate() refills them from
// the section, and records, labels, parameters and the dialog read them from there.
// versorgungsdruck has two roles, ruled by druckmodus: with 0 it is an input that must survive a
// calculation, with 1 it is a result. Code that writes the pressure therefore has to look at the
// mode first.
TwStrangeingang::TwStrangeingang(const CString& id, int32_t typeCode) : TwAnlagenStart(id, typeCode) {}

// Returns null instead of throwing when memory runs out, so the caller has to check the result.
vxNetBauteil* TwStrangeingang::create(const CString& id) { return new (std::nothrow) TwStrangeingang(id); }

// Prefers the stored name and otherwise builds one from the location of the section; without a
// section the result is empty. The fallback is not stored here. Code that needs the stored name
// alone, such as writeBauteilXData() and the label text, calls the base class method directly.
CString TwStrangeingang::getAnlagenName() const {
  const CString own = TwAnlagenStart::getAnlagenName();
  if (!own.IsEmpty()) return own;
  CString text;
  if (const vxNetTeilstrecke* section = getTeilstrecke()) section->appendLocationText(false, text);
  return text;
}

// Both conditions are needed: a circulation part without results is treated as an ordinary inlet,
// for the label key as well as for the choice of dialog.
bool TwStrangeingang::isZirkulationseingang() const { return getZirkErgebnis() && isCirculation(); }

// The peak flow is taken before the section is looked up, so an inlet without a section still gets
// it while its other flows stay as they were. The answer is 99 on every path and tells nothing
// about success.
int32_t TwStrangeingang::calculate() {
  spitzendurchfluss = static_cast<float>(m_druckverlust.flow);
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 99;
  // Under the US codes a single design flow is written, and each medium other than MEDIUM_KALT
  // counts as warm. The opposite flow and both continuous flows keep the zeros from
  // prepareCalculation(), because the method returns before the partial flows are summed.
  if (IsUsNorm(GetCalculationStandard())) {
    // The design flow of the inlet's medium is the peak flow, kept in m³/s like every other flow.
    if (section->getMedium() == MEDIUM_KALT)
      durchflussKalt = spitzendurchfluss;
    else
      durchflussWarm = spitzendurchfluss;
    return 99;
  }
  const FluxContainer& flows = section->getPartialFlows();
  durchflussKalt = static_cast<float>(flows.sumColdFlow(kDesignFlows));
  durchflussWarm = static_cast<float>(flows.sumWarmFlow(kDesignFlows));
  dauerdurchflussKalt = static_cast<float>(flows.sumColdFlow(kContinuousFlows));
  dauerdurchflussWarm = static_cast<float>(flows.sumWarmFlow(kContinuousFlows));
  return 99;
}

// A given supply pressure is input and stays; only a calculated one is cleared. Clearing it
// without the test would lose the user's value with each run. Of fu only the three unit sums are
// reset, since fu.kind is a choice and not a result.
void TwStrangeingang::prepareCalculation() {
  if (isDruckBerechnet()) versorgungsdruck = 0.0f;
  spitzendurchfluss = durchflussKalt = durchflussWarm = dauerdurchflussKalt = dauerdurchflussWarm = 0.0f;
  fu.coldUnits = fu.hotUnits = fu.totalUnits = 0.0;
}

// The answer 0 has two meanings, an unknown key or a given pressure, and the caller can't tell
// them apart.
int TwStrangeingang::queryValue(int key, void*, int) {
  return key == kQueryPressureCalculated && isDruckBerechnet() ? 1 : 0;
}

bool TwStrangeingang::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  versorgungsdruck = spitzendurchfluss = durchflussKalt = durchflussWarm = 0.0f;
  dauerdurchflussKalt = dauerdurchflussWarm = hoehe = 0.0f;
  alterName.Empty();
  // With the stored name emptied, getAnlagenName() falls back to the location text of the section.
  setAnlagenName(CString());
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#PVS")) {
      versorgungsdruck = static_cast<float>(tag.value(TecTagWalker::kBar));
      // Only a pressure above zero switches to the given mode. A missing or zero #PVS leaves
      // druckmodus as it was, so a record without a pressure doesn't turn 0 into a given value.
      if (versorgungsdruck > 0.0f) druckmodus = 0;
    } else if (tag.is(L"#HOE")) {
      hoehe = static_cast<float>(tag.value());
    }
  }
  return true;
}

void TwStrangeingang::setDefaults() {
  TwBauteilFrame::setDefaults();
  versorgungsdruck = spitzendurchfluss = durchflussKalt = durchflussWarm = 0.0f;
  dauerdurchflussKalt = dauerdurchflussWarm = hoehe = 0.0f;
  // The pressure counts as calculated until technical data, a record or the dialog gives one.
  druckmodus = 1;
  dim = SDim();
  setAnlagenName(CString());
  zweiterText.Empty();
}

// The order of the values is the record format and must match writeBauteilXData() exactly; a new
// value has to go to the same place in both. If the reader isn't active, the members keep their
// values and the answer is still true.
bool TwStrangeingang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // Mode, name and unit text are read into locals because they need a check or a setter
  // afterwards. The first two start from the current state, so a value the reader leaves alone is
  // set back unchanged.
  int32_t mode = druckmodus;
  CString name = TwAnlagenStart::getAnlagenName();
  CString fuText;
  own(versorgungsdruck)(durchflussKalt)(
      durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehe)(mode)(name)(spitzendurchfluss)(zweiterText)(fuText);
  // Each mode other than 0 becomes 1, so druckmodus holds one of two values whatever the record
  // contains.
  druckmodus = mode != 0 ? 1 : 0;
  setAnlagenName(name);
  // An empty text leaves fu untouched. The separator must be the same colon that
  // writeBauteilXData() passes to writeText().
  if (!fuText.IsEmpty()) fu.readText(fuText, L':', getDisplayName() + L" (" + getId() + L"), Belastungseinheiten");
  return true;
}

// Writes the stored name, not the location text from getAnlagenName(). Otherwise a fallback would
// come back as a fixed name and no longer follow the section.
bool TwStrangeingang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(versorgungsdruck)(durchflussKalt)(
             durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehe)(static_cast<int32_t>(druckmodus))(
             TwAnlagenStart::getAnlagenName())(spitzendurchfluss)(zweiterText)(fu.writeText(L':'))
      .ok();
}

bool TwStrangeingang::readParameterValues() {
  // The parameter table takes pointers to double, so the float members go through locals and are
  // all written back at the end. A value that no parameter replaced returns unchanged, as float to
  // double and back loses nothing.
  double pressure = versorgungsdruck;
  double flows[5] = {durchflussKalt, durchflussWarm, dauerdurchflussKalt, dauerdurchflussWarm, spitzendurchfluss};
  bool taken =
      ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_INITIAL", 19001, isDruckBerechnet() ? nullptr : &pressure},
                                    {L"VX_PW_DESIGN_FLOWRATE_PWC", 15002, &flows[0]},
                                    {L"VX_PW_DESIGN_FLOWRATE_PWH", 15002, &flows[1]},
                                    {L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", 15002, &flows[2]},
                                    {L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", 15002, &flows[3]},
                                    {L"VX_PW_FLOWRATE_PEAK", 15002, &flows[4]}});
  CString name;
  // An empty attribute doesn't clear the name already stored. A name that is taken counts as a
  // change even if no number was read.
  if (GetElementAttributeText(getId(), L"VX_PW_SYSTEM_NAME", name) && !name.IsEmpty()) {
    setAnlagenName(name);
    taken = true;
  }
  versorgungsdruck = static_cast<float>(pressure);
  durchflussKalt = static_cast<float>(flows[0]);
  durchflussWarm = static_cast<float>(flows[1]);
  dauerdurchflussKalt = static_cast<float>(flows[2]);
  dauerdurchflussWarm = static_cast<float>(flows[3]);
  spitzendurchfluss = static_cast<float>(flows[4]);
  return taken;
}

// Returns false without touching a member if the block can't be loaded or has neither of the two
// known sizes.
bool TwStrangeingang::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  // Five floats fill bytes 0 to 19 and the mode is byte 20, which makes the short block of 21
  // bytes. The full one adds 51 characters from byte 21 to 71 and a float at 72, the floatAt(18)
  // below since 18 * 4 = 72, and so ends at 76.
  constexpr size_t kFull = 76, kShort = 21;
  if (block.size() != kFull && block.size() != kShort) return false;
  versorgungsdruck = block.floatAt(0);
  durchflussKalt = block.floatAt(1);
  durchflussWarm = block.floatAt(2);
  dauerdurchflussKalt = block.floatAt(3);
  dauerdurchflussWarm = block.floatAt(4);
  // The mode byte is read as a one-character text: empty gives 0, anything else 1, so the raw byte
  // never reaches druckmodus.
  druckmodus = static_cast<unsigned char>(block.textAt(20, 1).IsEmpty() ? 0 : 1);
  hoehe = 0.0f;
  if (block.size() == kFull) {
    // Byte 20 the mode, then the old name (51 characters) and, aligned, the height.
    alterName = block.textAt(21, 51);
    hoehe = block.floatAt(18);
    setAnlagenName(alterName);
  }
  return true;
}

// Hands out the inlet's own dim, the same one for each connected neighbour, so a change through
// the pointer changes the inlet. A part that isn't connected gets null.
SDim* TwStrangeingang::getConnectionDimension(vxNetBauteil* neighbour) {
  return findAnschlussIndex(neighbour) < 0 ? nullptr : &dim;
}

int16_t TwStrangeingang::assignDimension() {
  std::vector<SDim> entries(1, dim);
  // The helper gets one entry per connection, the first preset with the current dimension. The
  // lower bound of 1 keeps entries[0] valid for an inlet without connections: 0 connections give
  // one entry, 3 give three. Only the first entry is taken back.
  entries.resize(static_cast<size_t>(std::max(1, getAnschlussCount())));
  const int16_t result = AssignDimensionFromNeighbours(*this, entries);
  dim = entries[0];
  return result;
}

int32_t TwStrangeingang::getDimensionText(CString& text) const {
  text.Format(Translate(L"DN %d"), static_cast<int>(dim.DN));
  return dim.DN;
}

// Circulation is tested before the standard, so a circulation inlet keeps its own key under the US
// codes too.
CString TwStrangeingang::getLabelElementKey() const {
  if (isZirkulationseingang()) return L"VX_PW_INLET_CIRC";
  return IsUsNorm(GetCalculationStandard()) ? L"VX_PW_INLET_US" : L"VX_PW_INLET";
}

bool TwStrangeingang::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // Built anew for each request because it copies the current flows; made static, it would go on
    // showing those of the first inlet asked.
    const struct {
      const wchar_t* key;
      const wchar_t* code;
      float value;
    } kFlows[] = {
        {L"VX_PW_DESIGN_FLOWRATE_PWC", L"QKW", durchflussKalt},
        {L"VX_PW_DESIGN_FLOWRATE_PWH", L"QWW", durchflussWarm},
        {L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", L"QKD", dauerdurchflussKalt},
        {L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", L"QWD", dauerdurchflussWarm},
        {L"VX_PW_FLOWRATE_PEAK", L"QS", spitzendurchfluss},
    };
    for (const auto& f : kFlows)
      if (IsLabelKey(a, f.key, f.code)) {
        SetLabelReal(a, f.value, 15002, 2);
        return true;
      }
    // Negative unit sums are shown as 0, while fu itself keeps them.
    const auto units = [](double v) { return v < 0.0 ? 0.0 : v; };
    if (IsLabelKey(a, L"VX_PW_SYSTEM_NAME", L"BEZ")) {
      // Asks for the stored name, so an unnamed inlet is labelled as unnamed and not with its
      // location text.
      const CString name = TwAnlagenStart::getAnlagenName();
      a.setText(name.IsEmpty() ? Translate(L"Unbenannte Anlage") : name);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_INITIAL", L"PVERS")) {
      SetLabelReal(a, versorgungsdruck, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_US_OCCUPANCY")) {
      static const wchar_t* const kOccupancy[] = {L"@User defined@benutzerdefiniert", L"@private@privat",
                                                  L"@public@öffentlich", L"@special/others@spezial/andere"};
      CString text;
      // Kinds 0 to 3 index the table, for example 2 gives the public entry. Kind 4 takes its text
      // from the module settings, and another kind leaves the label empty.
      if (fu.kind >= 0 && fu.kind < 4) {
        text = Translate(kOccupancy[fu.kind]);
      } else if (fu.kind == 4) {
        const C1988Config* settings = GetModuleSettings();
        text = (settings ? settings->getScopeText() : CString()) + L" " + Translate(L"(global)");
      }
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_TOTAL")) {
      SetLabelReal(a, units(fu.totalUnits), 1000000, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_COLD")) {
      SetLabelReal(a, units(fu.coldUnits), 1000000, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_HOT")) {
      SetLabelReal(a, units(fu.hotUnits), 1000000, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_MIN", L"PMIN")) {
      const vxNetTeilstrecke* section = getTeilstrecke();
      SetLabelReal(a, section ? section->getOutletPressure() : 0.0, 19001, 0);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwStrangeingang::getLabelElements() {
  // One table under the US codes and one under the others: their rows differ.
  static CLabelInfoArmaturList lists[2];
  // This one flag picks both the list and the rows put into it, so the two can't drift apart. The
  // lists are static and shared by all inlets; the returned reference stays valid after the call.
  const bool us = IsUsNorm(GetCalculationStandard());
  CLabelInfoArmaturList& list = lists[us ? 1 : 0];
  FillLabelTable(list, L"@Label-Element@Teilnetzstart", BT_STRANGEINGANG, {}, [us](LabelInfoArmatur& t) {
    const auto add = [&t](int shown, int unit, const wchar_t* key, const wchar_t* caption) {
      t.items.Add(LabelInfoItem(shown, GetLabelUnit(unit), key, Translate(caption)));
    };
    add(1, 12, L"VX_PW_PRESSURE_INITIAL", L"@Label@Versorgungsdruck");
    add(1, 34, L"VX_PW_FLOWRATE_PEAK", L"@Label@Spitzendurchfluss");
    add(0, 32, L"VX_PW_DESIGN_FLOWRATE_PWC", L"@Label@Durchfluss (PWC)");
    add(0, 33, L"VX_PW_DESIGN_FLOWRATE_PWH", L"@Label@Durchfluss (PWH)");
    add(0, 40, L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", L"@Label@Dauerdurchfluss (PWC)");
    add(0, 41, L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", L"@Label@Dauerdurchfluss (PWH)");
    add(0, 0, L"VX_PW_SYSTEM_NAME", L"@Label@Anlagenbezeichnung");
    // The seven rows above are common to both tables, the five below belong to the US table alone.
    // Each key added here also needs a branch in fillLabelAttribute(), which returns false for a
    // key it doesn't know.
    if (!us) return;
    add(0, 0, L"VX_PW_US_OCCUPANCY", L"@Label Occupancy@Nutzung");
    add(0, 65, L"VX_PW_US_WSFU_TOTAL", L"@Label WSFU Total@Durchflusseinheit gesamt");
    add(0, 67, L"VX_PW_US_WSFU_COLD", L"@Label WFSU Cold@Durchflusseinheit kalt");
    add(0, 66, L"VX_PW_US_WSFU_HOT", L"@Label WFSU Hot@Durchflusseinheit heiss");
    add(1, 11, L"VX_PW_PRESSURE_MIN", L"@Label@Mindestfließdruck");
  });
  return list;
}

// Circulation inlets come first, then the US codes, then the general dialog; the order matters
// because a circulation inlet can also stand under a US code.
INT_PTR TwStrangeingang::showPropertiesDialog(CWnd* parent) {
  // The location text becomes the stored name before a dialog opens, whatever the user does there
  // afterwards.
  if (TwAnlagenStart::getAnlagenName().IsEmpty()) setAnlagenName(getAnlagenName());
  if (isZirkulationseingang()) {
    CZStrangeingangDlg dlg(this, parent);
    const CZirkErgebnis* results = getZirkErgebnis();
    // The first function fills the dialog from the part, the second takes the input back. Here
    // only the name returns; the mass flow is for display.
    return RunBauteilDialog(
        *this, dlg,
        [&] {
          dlg.m_massFlow = results ? results->getMassenstrom() : 0.0;
          dlg.m_systemName = TwAnlagenStart::getAnlagenName();
        },
        [&] { setAnlagenName(dlg.m_systemName); });
  }
  if (IsUsNorm(GetCalculationStandard())) return ShowStrangeingangUsDialog(*this, parent);
  CStrangeingangDlg dlg(this, parent);
  const vxNetTeilstrecke* section = getTeilstrecke();
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_modus = druckmodus;
        dlg.m_ownDruck = getFlowPressure();
        dlg.m_sectionDruck = section ? section->getStartPressure() : 0.0;
        // The pressure controls need a section and exactly one connection; with two connections
        // they are off.
        dlg.m_pressureControls = section && getAnschlussCount() == 1;
        dlg.m_hideSums = GetCalculationStandard() == kStdSnip;
        const float flows[5] = {durchflussKalt, durchflussWarm, dauerdurchflussKalt, dauerdurchflussWarm,
                                spitzendurchfluss};
        // The dialog shows litres, the members hold cubic metres: 0.0005 m³/s appears as 0.5 l/s.
        // The flows aren't taken back, so this conversion has no counterpart below.
        for (int i = 0; i < 5; ++i) dlg.m_flows[i] = flows[i] * units::kLitresPerCubicMetre;
        dlg.m_systemName = TwAnlagenStart::getAnlagenName();
      },
      [&] {
        druckmodus = dlg.m_modus != 0 ? 1 : 0;
        // The entered pressure counts only in the given mode. In the calculated mode it is
        // dropped, so that a displayed number doesn't replace the result.
        if (druckmodus == 0) versorgungsdruck = static_cast<float>(dlg.m_ownDruck);
        setAnlagenName(dlg.m_systemName);
      });
}
