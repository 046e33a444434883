// The hydrant: its technical data and table values, the values it falls back to when none are entered,
// and the partial flows it hands to the demand collection.
#include "netmodel/TwHydrant.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <corebase/CheckedNumber.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/Armatur.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"
#include "TwReportLevels.h"

namespace {

// Falls back to kStdDin1988_300 while no module settings exist, so callers need no check of their
// own.
int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// Turns the "not given" mark -1 into 0, so that it cannot act as a real value when two sources are
// compared.
double Positive(double value) { return value > 0.0 ? value : 0.0; }

// A tag's number, or false (the record holds a value that is no number).
bool Number(const TecTagWalker& tag, double scale, double& value, bool& invalid) {
  // The flag is only ever set here, never cleared, so a single bad tag marks the whole record
  // until setTecData runs again.
  if (tag.number(value, scale)) return true;
  invalid = true;
  return false;
}

}  // namespace

TwHydrant::TwHydrant(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) { fuData.kind = 4; }

vxNetBauteil* TwHydrant::create(const CString& id) { return new (std::nothrow) TwHydrant(id); }

// For pressure, flow and minimum DN, -1 means "not entered"; 0 would be a valid entry. The getters
// rely on this sign to fall back to table or valve values.
void TwHydrant::setDefaults() {
  TwBauteilFrame::setDefaults();
  setDiameterChange(false);  // fittings take it from "#DMW"; a hydrant has none
  mindestfliessdruck = loeschwasserdurchfluss = -1.0f;
  hoehendifferenz = 0.0f;
  hoehendifferenzModus = 0;
  beruecksichtigung = kMitMindestdruckUndFlow;
  pauschal = 0;
  mindestnennweite = -1;
  anschlussDim = SDim();
  m_tabelle = Tabellenwerte();
  schemaSymbol = 0;
  clearArmaturAuswahl();
  armaturDurchfluss = armaturReserve = armaturDruckverlust = -1.0f;
  fixtureCodeAktiv = 0;
  fuData = CFUData();
  // Assigning a fresh CFUData replaces the kind set in the constructor, so it has to be set again.
  fuData.kind = 4;
  fuListe.clear();
  fixtureVariante = 0;
}

// Values are laid over each other in a fixed order: reset, the element's own record, the record of
// the standard and, for a US standard, that record's tags once more. Later sources win where they
// hold a value. Unreadable numbers do not stop the reading; they are only noted in
// m_invalidTecValue.
bool TwHydrant::setTecData(vxNetTecData* tecData) {
  m_tabelle = Tabellenwerte();
  clearArmaturAuswahl();
  armaturDurchfluss = armaturReserve = armaturDruckverlust = -1.0f;
  mindestnennweite = -1;
  mindestfliessdruck = loeschwasserdurchfluss = -1.0f;
  hoehendifferenzModus = 0;
  beruecksichtigung = kMitMindestdruckUndFlow;
  pauschal = 0;
  schemaSymbol = 0;
  hoehendifferenz = 0.0f;
  fuListe.clear();  // read again from the record, never twice
  m_invalidTecValue = false;
  TwBauteilFrame::setTecData(tecData);

  const int32_t standard = CurrentStandard();
  const auto readFixtureTags = [&](const TecTagWalker& tag) {
    ReadFixtureTag(tag, *this, fuListe, fixtureCode, fixtureCodeAktiv);
  };
  for (TecTagWalker tag(tecData); tag.next();) {
    double value = 0.0;
    if (tag.is(L"#PMN")) {
      if (Number(tag, TecTagWalker::kMbar, value, m_invalidTecValue))
        m_tabelle.mindestdruck = static_cast<float>(value);
    } else if (tag.is(L"#QKD")) {
      if (Number(tag, units::kCubicMetresPerLitre, value, m_invalidTecValue))
        m_tabelle.dauerdurchflussKalt = static_cast<float>(value);
    } else if (tag.is(L"#BDN")) {
      // The fraction is cut off before the conversion, so 50.7 becomes 50 and not 51. The limits
      // bound the nominal width at 32767.
      if (Number(tag, 1.0, value, m_invalidTecValue))
        vxNumber::ToInteger(std::trunc(value), m_tabelle.dn, -32767, 32767);
    } else if (tag.is(L"#G3D")) {
      const C1988Config* settings = GetModuleSettings();
      // The schematic symbol applies only inside the ARX host and for drawing type 1; otherwise
      // the tag has no effect.
      if (IsArxHost() && settings && settings->drawingType == 1) schemaSymbol = 1;
    } else {
      readFixtureTags(tag);
    }
  }

  // This answers whether the standard has a record of that name, not whether it held values. The
  // missing-values report therefore appears only when there is no such record and the element's
  // own tags gave nothing either.
  const bool fromStandard = tecData && readNormTabellenwerte(tecData->getNumber());
  if (!fromStandard && m_tabelle.isLeer()) {
    if (vxReportUtil* reports = GetCurrentNetReports())
      ReportTo(reports, kReportError, kLevelFirst, Translate(L"Fehlende Auslegungswerte"),
               Translate(L"Der Verbraucher hat keine Default-Auslegungsdaten."), {.component = this}, true);
  }

  // readNormTabellenwerte looks up fixed tags only. The same record is walked again here so that
  // its fixture tags reach fuListe as well.
  if (IsUsNorm(standard)) {
    if (vxNetTecManager* manager = GetTecManager(); manager && tecData) {
      if (vxNetTecData* record = manager->searchTecDataInFile(GetNormKey(standard), tecData->getNumber())) {
        for (TecTagWalker tag(record); tag.next();) {
          double value = 0.0;
          if (tag.is(L"#PMN")) {
            if (Number(tag, TecTagWalker::kMbar, value, m_invalidTecValue))
              m_tabelle.mindestdruck = static_cast<float>(value);
          } else if (tag.is(L"#BDN")) {
            if (Number(tag, 1.0, value, m_invalidTecValue))
              vxNumber::ToInteger(std::trunc(value), m_tabelle.dn, -32767, 32767);
          } else {
            readFixtureTags(tag);
          }
        }
      }
    }
    // The fixture units: the first record of the list (the occupancy tables are not read yet).
    if (!fuListe.empty()) fuData.assign(fuListe.front());
  }
  return true;
}

// Overwrites the table values only where the record has a row. Returns true once the record is
// found, even if all its rows are empty.
bool TwHydrant::readNormTabellenwerte(const CString& recordName) {
  vxNetTecManager* manager = GetTecManager();
  vxNetTecData* record = manager ? manager->searchTecDataInFile(GetNormKey(CurrentStandard()), recordName) : nullptr;
  if (!record) return false;
  double value = 0.0;
  // A missing or empty row leaves the target as it was; text that is no number does the same but
  // also sets the invalid flag.
  const auto read = [&](const wchar_t* tag, double scale, float& target) {
    if (const vxTecRow* row = record->findRow(tag); row && !row->getRawValue().IsEmpty()) {
      if (TecNumberOf(row->getRawValue(), value))
        target = static_cast<float>(value * scale);
      else
        m_invalidTecValue = true;
    }
  };
  read(L"#PMN", TecTagWalker::kMbar, m_tabelle.mindestdruck);
  read(L"#QKD", units::kCubicMetresPerLitre, m_tabelle.dauerdurchflussKalt);
  read(L"#QWD", units::kCubicMetresPerLitre, m_tabelle.dauerdurchflussWarm);
  read(L"#QKW", units::kCubicMetresPerLitre, m_tabelle.durchflussKalt);
  read(L"#QWW", units::kCubicMetresPerLitre, m_tabelle.durchflussWarm);
  // The DN takes a detour through a float because the lambda writes floats. Starting at -1 keeps
  // the earlier DN when the row is absent, and the range check comes before the cast: 80.0 becomes
  // 80, 40000 is ignored.
  float dn = -1.0f;
  read(L"#BDN", 1.0, dn);
  if (dn >= 0.0f && dn <= 32767.0f) m_tabelle.dn = static_cast<int32_t>(dn);
  return true;
}

// setTecData only notes bad numbers; the report follows here, ahead of a calculation.
void TwHydrant::prepareCalculation() {
  if (m_invalidTecValue) ReportUngueltigeTecWerte(*this);
}

// The larger of the table's pressure and the valve's requirement counts. A table value of 1000
// with no valve loaded (-1) gives 1000; with neither the result is 0, never negative.
double TwHydrant::getTabellenMindestdruck() const {
  return std::max(Positive(m_tabelle.mindestdruck), Positive(armaturDruckverlust));
}

double TwHydrant::getTabellenDurchfluss() const {
  return std::max(Positive(m_tabelle.dauerdurchflussKalt), Positive(armaturDurchfluss));
}

double TwHydrant::getMindestdruck() const {
  // An entered 0 is taken as entered and switches the fallback off; only a negative value leads to
  // the table.
  return mindestfliessdruck >= 0.0f ? mindestfliessdruck : getTabellenMindestdruck();
}

double TwHydrant::getBerechnungsdurchfluss() const {
  // Without an entered flow this depends on armaturDurchfluss, so the result can change once
  // loadArmatur has found a valve.
  return loeschwasserdurchfluss >= 0.0f ? loeschwasserdurchfluss : getTabellenDurchfluss();
}

int32_t TwHydrant::getAnschlussDN() const {
  // A valve's own DN counts only while a valve is selected; after that comes the table and finally
  // 0 for "unknown".
  if (armaturId > 0 && armaturDn > 0) return armaturDn;
  return m_tabelle.dn >= 0 ? m_tabelle.dn : 0;
}

// Levels above 1 ask for no pressure at all, even if a minimum pressure was entered.
double TwHydrant::getFlowPressure() const { return beruecksichtigung > 1 ? 0.0 : getMindestdruck(); }

// For the yes/no keys the return value is the answer. For kQueryDn the number goes through value,
// which must point to an int32_t; a null pointer is accepted and still returns 1. Unknown keys
// give 0.
int TwHydrant::queryValue(int key, void* value, int) {
  switch (key) {
    case kQueryLumpSum: return pauschal != 0;
    case kQueryDn:
      if (value) *static_cast<int32_t*>(value) = mindestnennweite >= 0 ? mindestnennweite : getAnschlussDN();
      return 1;
    case kQueryPeakFlow: return beruecksichtigung == kMitMindestdruckUndFlow;
    case kQueryOwnFlows: return loeschwasserdurchfluss >= 0.0f;
    case kQueryOwnMinFlowPressure: return mindestfliessdruck >= 0.0f;
    default: return 0;
  }
}

// The container is emptied first, so outside normal evaluation or during flushing the hydrant
// contributes nothing and no earlier flows remain.
void TwHydrant::addTeildurchfluesse(FluxContainer& container) {
  container.clear();
  if (HydraulicEvaluationMode() != kEvaluationNormal || CurrentFlowDistributionMode() == kFlowFlushing) return;
  const int32_t standard = CurrentStandard();
  if (IsUsNorm(standard)) {
    // Under a US standard an active fixture code takes the place of the fixture units; the two are
    // never added together.
    if (fixtureCodeAktiv)
      container.addUsSeriesFlux(fixtureCode, getSubType(), fixtureVariante);
    else
      container.addUsFixtureFlux(fuData, PF_KALT | PF_US_GESAMT, getSubType(), fixtureVariante);
    return;
  }
  // Only the level with minimum pressure and flow adds the fire-water flow. At the others the
  // hydrant stays in the net but brings no demand of its own.
  if (IsKnownNorm(standard) && beruecksichtigung == kMitMindestdruckUndFlow)
    container.addLoeschwasserFlow(getBerechnungsdurchfluss());
}

bool TwHydrant::Tabellenwerte::isLeer() const {
  // Empty means that not one value was given. A 0 from the record counts as given and makes the
  // result false.
  return dn < 0 && durchflussKalt < 0.0f && durchflussWarm < 0.0f && dauerdurchflussKalt < 0.0f &&
         dauerdurchflussWarm < 0.0f && mindestdruck < 0.0f;
}

// ---- calculation, old block, dimension text, bill of materials

int32_t TwHydrant::calculate() {
  // The valve's flow and pressure loss feed the getters above, so they are refreshed in each
  // calculation.
  loadArmatur();
  return 99;
}

// Two sizes of the old block exist. Both begin with three floats (bytes 0 to 11), a 16-bit mode at
// 12 and single bytes at 14 and 15; only the 20-byte form has a minimum DN at 16. A 16-byte block
// gets 50 instead. Any other size is not read and returns false. floatAt counts in floats, the
// AtOffset calls in bytes.
bool TwHydrant::readLegacyXData() {
  constexpr size_t kOldBlock = 16;              // bytes, without the minimum DN
  constexpr size_t kBlock = 20;                 // bytes
  constexpr int16_t kOldMindestnennweite = 50;  // the minimum DN of a hydrant from an old drawing
  constexpr int16_t kOldHeightMode = 2;         // read as "not given"
  LegacyBlock block;
  const bool read = block.load(getLegacyData()) && (block.size() == kOldBlock || block.size() == kBlock);
  if (read) {
    mindestfliessdruck = block.floatAt(0);
    loeschwasserdurchfluss = block.floatAt(1);
    hoehendifferenz = block.floatAt(2);
    hoehendifferenzModus = block.int16AtOffset(12);
    beruecksichtigung = block.byteAtOffset(14);
    pauschal = block.byteAtOffset(15);
    mindestnennweite = block.size() == kBlock ? block.int16AtOffset(16) : kOldMindestnennweite;
  }
  if (hoehendifferenzModus == kOldHeightMode) hoehendifferenzModus = 0;
  return read;
}

int32_t TwHydrant::getDimensionText(CString& text) const {
  text.Format(Translate(L"DN %d"), m_dimension.DN);
  return m_dimension.DN;
}

bool TwHydrant::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // Without technical data, its list flag or a pipe system the hydrant is left out of the bill
  // altogether. Otherwise the selected valve is tried first, and the general listing of the base
  // class is used only if that finds nothing.
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  ARMATUR article;
  article.nId = armaturId;
  article.nDN = armaturDn;
  if (determineArmaturMaterial(article, list)) return true;
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}

void TwHydrant::determineMaterial(int) {
  // The connection articles are added only when the material could be begun and the keys were
  // read; otherwise the hydrant gets none.
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (ReadMaterialKeys(*this, keys, 1, false)) addConnectionArticles(keys);
}

// ---- records, element parameters, labels

bool TwHydrant::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.peekNextGroup() == 0) return true;  // a record of the shared values only
  // A material record holds just the valve and its assignment mark. Both must be read before
  // either is taken over, so a cut-off record cannot leave a mixed pair.
  if (filer.filerType() == Vexaro::ftMaterial) {
    int32_t id = 0, assigned = 0;
    if (filer.readInt32(id) && filer.readInt32(assigned)) {
      armaturId = id;
      armaturZugewiesen = assigned;
    }
    return true;
  }
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // Reading goes into copies of the current values, and the fields are set only after the whole
  // sequence succeeded. A damaged record therefore changes none of them.
  float pressure = mindestfliessdruck, flow = loeschwasserdurchfluss, height = hoehendifferenz;
  int32_t mode = hoehendifferenzModus, consideration = beruecksichtigung, flat = pauschal, dn = mindestnennweite;
  int32_t codeActive = fixtureCodeAktiv, code = fixtureCode;
  CString units;
  // The order has to match writeBauteilXData exactly, because the values are told apart only by
  // position. A new value needs the same place in both.
  own(pressure)(flow)(height)(mode)(consideration)(flat)(dn)(codeActive)(code)(units);
  if (!own.ok()) return true;
  mindestfliessdruck = pressure;
  loeschwasserdurchfluss = flow;
  hoehendifferenz = height;
  // Values out of their field's range keep the current one.
  if (mode >= 0 && mode <= INT16_MAX) hoehendifferenzModus = static_cast<int16_t>(mode == 2 ? 0 : mode);
  // The check comes before the narrowing cast: 300, for instance, would otherwise turn into 44 in
  // an unsigned char.
  if (consideration >= kMitMindestdruck && consideration <= kNichtBeruecksichtigt)
    beruecksichtigung = static_cast<unsigned char>(consideration);
  pauschal = flat != 0 ? 1 : 0;
  // -1 is let through on purpose, since it means that no minimum DN was entered.
  if (dn >= -1 && dn <= INT16_MAX) mindestnennweite = static_cast<int16_t>(dn);
  fixtureCodeAktiv = codeActive != 0 ? 1 : 0;
  fixtureCode = code;
  if (!units.IsEmpty()) {
    // The kind belongs to the element, not to the stored text, so it is put back after the text
    // has been read.
    const int32_t kind = fuData.kind;
    fuData.readText(units, L':', getDisplayName() + L" (" + getId() + L"), Belastungseinheiten");
    fuData.kind = kind;
  }
  return true;
}

bool TwHydrant::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // Mirrors the branch in readXData: a material filer receives the two valve numbers and none of
  // the design values.
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armaturId);
    filer.writeInt32(armaturZugewiesen);
    return filer.status();
  }
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  // The 16-bit and byte fields are widened to int32_t because readXData reads them as such. The
  // fixture units go last, as text separated by ':'.
  own(mindestfliessdruck)(loeschwasserdurchfluss)(hoehendifferenz)(static_cast<int32_t>(hoehendifferenzModus))(
      static_cast<int32_t>(beruecksichtigung))(static_cast<int32_t>(pauschal))(static_cast<int32_t>(mindestnennweite))(
      fixtureCodeAktiv)(fixtureCode)(fuData.writeText(L':'));
  return own.ok();
}

bool TwHydrant::readParameterValues() {
  // The variables start with the current values, so a parameter that is not supplied is written
  // back unchanged, including the -1 for "not entered".
  double dn = mindestnennweite, pressure = mindestfliessdruck, flow = loeschwasserdurchfluss;
  const bool dnTaken = ReadParameterValues(getId(), {{L"VX_PW_ELEMENT_DN", 1000002, &dn}});
  // The limit is checked before the cast to 16 bits; the cast drops the fraction, so 80.9 becomes
  // 80.
  if (dnTaken && std::fabs(dn) <= 32767.0) mindestnennweite = static_cast<int16_t>(dn);
  const bool valuesTaken = ReadParameterValues(
      getId(), {{L"VX_PW_PRESSURE_MIN", 19001, &pressure}, {L"VX_PW_DESIGN_FLOWRATE", 15002, &flow}});
  mindestfliessdruck = static_cast<float>(pressure);
  loeschwasserdurchfluss = static_cast<float>(flow);
  return dnTaken || valuesTaken;
}

bool TwHydrant::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // The labels show the values the calculation works with, not just the entries: with no minimum
    // DN entered, the DN of the valve or the table appears. Each key also has a short form.
    if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      SetLabelInteger(a, mindestnennweite >= 0 ? mindestnennweite : getAnschlussDN());
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_MIN", L"PMIN")) {
      SetLabelReal(a, getMindestdruck(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_FLOWRATE", L"QKW")) {
      SetLabelReal(a, getBerechnungsdurchfluss(), 15002, 2);
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER", L"FL")) {
      // Shows the number of the first flow path that ends at this hydrant. The search stops at the
      // first number other than 0, and 0 is shown when no path ends here or there is no net.
      int32_t number = 0;
      if (vxNetContainer* net = GetNetContainer())
        for (INT_PTR i = 0; i < net->getFliesswege().GetSize() && number == 0; ++i)
          if (net->getFliesswege()[i]->getEndBauteil() == this) number = net->getFliesswege()[i]->getNumber();
      SetLabelInteger(a, number);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwHydrant::getLabelElements() {
  // Built for all hydrants together. Each key here has its counterpart in fillLabelAttribute,
  // which supplies the value.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Hydrant", BT_HYDRANT, {},
                 {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                  {1, 11, L"VX_PW_PRESSURE_MIN", L"@Label@Mindestfließdruck"},
                  {1, 30, L"VX_PW_DESIGN_FLOWRATE", L"@Label@Volumenstrom"},
                  {0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"}});
  return list;
}

// ---- dimension

SDim* TwHydrant::getConnectionDimension(vxNetBauteil* neighbour) {
  // Only the neighbour on the first connection gets the hydrant's dimension; another one receives
  // null and has to cope with it.
  vxNetBauteil* first = nullptr;
  return getConnectedBauteil(0, first) && first == neighbour ? &anschlussDim : nullptr;
}

// Takes the size from the neighbours and returns the DN, or -4 as soon as a connection is open.
// The DN is set to 0 beforehand, so a hydrant with an open first connection does not keep an
// earlier size.
int16_t TwHydrant::assignDimension() {
  m_dimension.DN = 0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    if (!getConnectedBauteil(i, neighbour) || !neighbour) return -4;
    if (const SDim* theirs = neighbour->getConnectionDimension(this); theirs && theirs->DN != anschlussDim.DN) {
      anschlussDim.DN = theirs->DN;
      anschlussDim.di = theirs->di;
      anschlussDim.name.Format(Translate(L"DN %d"), anschlussDim.DN);
    }
    // Only the first connection decides the element's own dimension. anschlussDim is in
    // millimetres, so an inner diameter of 50 becomes 0.05 metres.
    if (i == 0) {
      m_dimension.DN = anschlussDim.DN;
      m_dimension.innerDiameter = anschlussDim.di * units::kMetresPerMillimetre;
      m_dimension.outerDiameter = anschlussDim.da * units::kMetresPerMillimetre;
    }
  }
  return static_cast<int16_t>(m_dimension.DN);
}

// ---- tapping valve

ARMATUR TwHydrant::getArmaturAuswahl() const {
  // Packs the separate fields into the form the valve container searches with. Slot 0 of
  // armaturWeitere is the setting and slot 1 the type; setArmaturAuswahl must keep the same
  // assignment.
  ARMATUR selection;
  selection.nId = armaturId;
  selection.nDN = armaturDn;
  selection.nEinstellung = armaturWeitere[0];
  selection.nTyp = armaturWeitere[1];
  selection.nLokal = armaturZugewiesen;
  return selection;
}

void TwHydrant::setArmaturAuswahl(const ARMATUR& selection) {
  armaturId = selection.nId;
  armaturDn = selection.nDN;
  armaturWeitere[0] = selection.nEinstellung;
  armaturWeitere[1] = selection.nTyp;
  armaturZugewiesen = selection.nLokal;
}

// What "no valve" looks like is decided by a default-constructed ARMATUR, so all five fields are
// reset together.
void TwHydrant::clearArmaturAuswahl() { setArmaturAuswahl(ARMATUR()); }

// The pointer must refer to an ARMATUR. Other valve types, like a null pointer, are turned down
// without changing anything. Only the id is taken over and marked as assigned; the DN is settled
// later by loadArmatur.
bool TwHydrant::takeArmaturSelection(void* selection) {
  const auto* chosen = static_cast<const ARMATUR*>(selection);
  if (!chosen || (chosen->nTyp != AT_ENTNAHMEARMATUR && chosen->nTyp != 5568)) return false;
  armaturId = chosen->nId;
  armaturZugewiesen = 1;
  return true;
}

namespace {
// Litres per hour to cubic metres per second, that is 1 / (1000 * 3600): 3600 l/h gives about
// 0.001.
constexpr double kHydrantPerLitreHour = 2.7777777777e-7;

// Searches with the whole selection, so armaturDn must be up to date before the call. Callers have
// to handle null as "no suitable valve".
const vxVDIArmaturen::vxArmaturEA* HydrantTappingValve(const TwHydrant& hydrant) {
  return TwArmaturContainer::instance().findLocalEntnahme(hydrant.getArmaturAuswahl());
}

}  // namespace

// Brings the valve's values up to date. The old ones are cleared first, so when no valve is found
// the getters fall back to the table alone and false is returned.
bool TwHydrant::loadArmatur() {
  armaturDurchfluss = armaturReserve = armaturDruckverlust = -1.0f;
  // An entered minimum DN sets the size to search for. Otherwise a selected valve keeps its DN
  // through getAnschlussDN, and without one the table's DN is used.
  armaturDn = mindestnennweite >= 0 ? mindestnennweite : getAnschlussDN();
  // An assigned valve that the container no longer knows is dropped, but armaturDn stays, so the
  // lookup below still searches with the required size.
  if (armaturId > 0 && armaturZugewiesen && !TwArmaturContainer::instance().getArmatur(getArmaturAuswahl())) {
    armaturId = armaturZugewiesen = 0;
    armaturWeitere[0] = armaturWeitere[1] = -1;
  }
  const vxVDIArmaturen::vxArmaturEA* valve = HydrantTappingValve(*this);
  if (!valve) return false;
  armaturDn = valve->getDN();
  // Must be set before the pressure loss is worked out, because getBerechnungsdurchfluss below
  // falls back on it when no flow was entered.
  armaturDurchfluss = static_cast<float>(valve->m_dQKalt * kHydrantPerLitreHour);
  double dp = 0.0;
  const double minimum = valve->m_dPMinKalt * TecTagWalker::kBar;
  // A valve with a curve gets its loss at the design flow; if the curve yields nothing there, its
  // minimum pressure is used, for example 1.5 bar. With a flow of 0 the loss stays 0. A valve
  // without a curve always counts with its minimum pressure. The curve is in mbar and the minimum
  // in bar, hence the two factors.
  if (valve->m_kurveEA.getSize() > 0) {
    if (const double q = getBerechnungsdurchfluss(); q > 0.0) {
      if (const double curve = valve->getDp(q * units::kLitresPerHourPerCubicMetrePerSecond); curve > 0.0)
        dp = curve * TecTagWalker::kMbar;
      else if (minimum > 0.0)
        dp = minimum;
    }
  } else {
    dp = minimum;
  }
  armaturDruckverlust = static_cast<float>(dp);
  return true;
}

void TwHydrant::selectArmatur() {
  const vxVDIArmaturen::vxArmaturEA* valve = HydrantTappingValve(*this);
  if (!valve) {
    // The warning appears only if a valve had been selected before. Clearing the selection
    // afterwards keeps the next call from reporting the same thing again.
    if (armaturId > 0 && armaturDn > 0) {
      AddBauteilReport(*this, kReportWarning, kLevelFourth, L"Ungeeignete Ventilauswahl",
                       Translate(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
                           Translate(L"Es muss ggf. eine Armatur mit geeigneter Nennweite zugewiesen werden."));
      armaturId = armaturDn = armaturZugewiesen = 0;
      armaturWeitere[0] = armaturWeitere[1] = -1;
    }
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  // A valve without flow or minimum pressure is reported but stays selected, and the checks go on.
  if (valve->m_dQKalt <= 0.0 || valve->m_dPMinKalt <= 0.0)
    AddBauteilReport(*this, kReportWarning, kLevelFifth, L"Fehlende Durchfluss-/ Mindestdruckangaben",
                     Translate(L"Die Armatur hat keine Durchfluss- oder Mindestdruck-Angaben.\nDie Anwendung kann "
                               L"nicht bestimmungsgemäß erfolgen."));
  // The flow limits are compared only for a valve with a curve.
  if (valve->m_kurveEA.getSize() == 0) return;
  // Both sides are rounded to three decimals, so noise from the unit conversion raises no warning:
  // 1800.0004 against a maximum of 1800 compares as equal.
  const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  const double q = round3(getBerechnungsdurchfluss() * units::kLitresPerHourPerCubicMetrePerSecond);
  const double qMin = round3(valve->getQmin()), qMax = round3(valve->getQmax());
  // A flow exactly at the lower or upper limit is accepted; only values beyond it are reported.
  if (qMin > q)
    AddBauteilReport(
        *this, kReportWarning, kTwLevelDesignValues, L"Unterschreitung der Volumenstromgrenzen",
        Translate(L"Der vorliegende Volumenstrom ist kleiner als der minimale Volumenstrom dieser Armatur."));
  if (qMax < q)
    AddBauteilReport(
        *this, kReportWarning, kTwLevelDesignValues, L"Überschreitung der Volumenstromgrenzen",
        Translate(L"Der vorliegende Volumenstrom ist größer als der maximale Volumenstrom dieser Armatur."));
}
