// The hydrant: its technical data and table values, the values it falls back to when none are entered,
// and the partial flows it hands to the demand collection.
#include "netmodel/TwHydrant.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <corebase/CheckedNumber.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/Armatur.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLitre = 0.001;  // m³/s per l/s

int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

double Positive(double value) { return value > 0.0 ? value : 0.0; }

// A tag's number, or false (the record holds a value that is no number).
bool Number(const TecTagWalker& tag, double scale, double& value, bool& invalid) {
  if (tag.number(value, scale)) return true;
  invalid = true;
  return false;
}

}  // namespace

TwHydrant::TwHydrant(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) { fuData.kind = 4; }

vxNetBauteil* TwHydrant::create(const CString& id) { return new (std::nothrow) TwHydrant(id); }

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
  armaturId = armaturDn = armaturZugewiesen = 0;
  armaturDurchfluss = armaturReserve = armaturDruckverlust = -1.0f;
  fixtureCodeAktiv = 0;
  fuData = CFUData();
  fuData.kind = 4;
  fuListe.clear();
  fixtureVariante = 0;
}

bool TwHydrant::setTecData(vxNetTecData* tecData) {
  m_tabelle = Tabellenwerte();
  armaturId = armaturDn = armaturZugewiesen = 0;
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
      if (Number(tag, kLitre, value, m_invalidTecValue)) m_tabelle.dauerdurchflussKalt = static_cast<float>(value);
    } else if (tag.is(L"#BDN")) {
      if (Number(tag, 1.0, value, m_invalidTecValue))
        vxNumber::ToInteger(std::trunc(value), m_tabelle.dn, -32767, 32767);
    } else {
      readFixtureTags(tag);
    }
  }

  const bool fromStandard = tecData && readNormTabellenwerte(tecData->getNumber());
  if (!fromStandard && m_tabelle.isLeer()) {
    if (vxReportUtil* reports = GetCurrentNetReports())
      reports->addReport(0, 1, Translate(L"Fehlende Auslegungswerte"),
                         Translate(L"Der Verbraucher hat keine Default-Auslegungsdaten."), nullptr, nullptr, nullptr,
                         this, vxBasePoint3d(HUGE_VAL, HUGE_VAL, HUGE_VAL), true);
  }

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

bool TwHydrant::readNormTabellenwerte(const CString& recordName) {
  vxNetTecManager* manager = GetTecManager();
  vxNetTecData* record = manager ? manager->searchTecDataInFile(GetNormKey(CurrentStandard()), recordName) : nullptr;
  if (!record) return false;
  double value = 0.0;
  const auto read = [&](const wchar_t* tag, double scale, float& target) {
    if (const vxTecRow* row = record->findRow(tag); row && !row->getRawValue().IsEmpty()) {
      if (TecNumberOf(row->getRawValue(), value))
        target = static_cast<float>(value * scale);
      else
        m_invalidTecValue = true;
    }
  };
  read(L"#PMN", TecTagWalker::kMbar, m_tabelle.mindestdruck);
  read(L"#QKD", kLitre, m_tabelle.dauerdurchflussKalt);
  read(L"#QWD", kLitre, m_tabelle.dauerdurchflussWarm);
  read(L"#QKW", kLitre, m_tabelle.durchflussKalt);
  read(L"#QWW", kLitre, m_tabelle.durchflussWarm);
  float dn = -1.0f;
  read(L"#BDN", 1.0, dn);
  if (dn >= 0.0f && dn <= 32767.0f) m_tabelle.dn = static_cast<int32_t>(dn);
  return true;
}

void TwHydrant::prepareCalculation() {
  if (m_invalidTecValue) ReportUngueltigeTecWerte(*this);
}

double TwHydrant::getTabellenMindestdruck() const {
  return std::max(Positive(m_tabelle.mindestdruck), Positive(armaturDruckverlust));
}

double TwHydrant::getTabellenDurchfluss() const {
  return std::max(Positive(m_tabelle.dauerdurchflussKalt), Positive(armaturDurchfluss));
}

double TwHydrant::getMindestdruck() const {
  return mindestfliessdruck >= 0.0f ? mindestfliessdruck : getTabellenMindestdruck();
}

double TwHydrant::getBerechnungsdurchfluss() const {
  return loeschwasserdurchfluss >= 0.0f ? loeschwasserdurchfluss : getTabellenDurchfluss();
}

int32_t TwHydrant::getAnschlussDN() const {
  if (armaturId > 0 && armaturDn > 0) return armaturDn;
  return m_tabelle.dn >= 0 ? m_tabelle.dn : 0;
}

double TwHydrant::getFlowPressure() const { return beruecksichtigung > 1 ? 0.0 : getMindestdruck(); }

int TwHydrant::queryValue(int key, void* value, int) {
  switch (key) {
    case 9: return pauschal != 0;
    case 34:
      if (value) *static_cast<int32_t*>(value) = mindestnennweite >= 0 ? mindestnennweite : getAnschlussDN();
      return 1;
    case 36: return beruecksichtigung == kMitMindestdruckUndFlow;
    case 106: return loeschwasserdurchfluss >= 0.0f;
    case 107: return mindestfliessdruck >= 0.0f;
    default: return 0;
  }
}

void TwHydrant::addTeildurchfluesse(FluxContainer& container) {
  container.clear();
  if (HydraulicEvaluationMode() != 0 || CurrentFlowDistributionMode() == 1) return;
  const int32_t standard = CurrentStandard();
  if (IsUsNorm(standard)) {
    if (fixtureCodeAktiv)
      container.addUsSeriesFlux(fixtureCode, getSubType(), fixtureVariante);
    else
      container.addUsFixtureFlux(fuData, PF_KALT | PF_US_GESAMT, getSubType(), fixtureVariante);
    return;
  }
  if (IsKnownNorm(standard) && beruecksichtigung == kMitMindestdruckUndFlow)
    container.addLoeschwasserFlow(getBerechnungsdurchfluss());
}

bool TwHydrant::Tabellenwerte::isLeer() const {
  return dn < 0 && durchflussKalt < 0.0f && durchflussWarm < 0.0f && dauerdurchflussKalt < 0.0f &&
         dauerdurchflussWarm < 0.0f && mindestdruck < 0.0f;
}

// ---- calculation, old block, dimension text, bill of materials

int32_t TwHydrant::calculate() {
  loadArmatur();
  return 99;
}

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
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  ARMATUR article;
  article.nId = armaturId;
  article.nDN = armaturDn;
  if (determineArmaturMaterial(article, list)) return true;
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}

void TwHydrant::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (ReadMaterialKeys(*this, keys, 1, false)) addConnectionArticles(keys);
}
