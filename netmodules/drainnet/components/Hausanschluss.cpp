// The house connection and emergency overflow: records, old records, dimension and the flow
// summary of its section.
#include "drainnet/Hausanschluss.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CString T(const wchar_t* text) { return TranslateModuleText(text); }

// Formats one line and ends it with a line break. The arguments pass through a C variable argument
// list, which does no conversion, so strings must be given as GetString() pointers and the types
// must match the format.
CString Line(const wchar_t* format, ...) {
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  return text + L"\n";
}

}  // namespace

// The bits of the medium choose the blocks: 1 gives the wastewater block, 2 or 64 the rainwater
// block. A medium of 3 therefore shows both, and 0 shows only the nominal size, which is written
// in every case where a section exists.
CString BuildHausanschlussSummary(const vxNetTeilstrecke* section) {
  if (!section) return T(L"Netz ist noch nicht erfasst!");
  const CTsDaten& d = section->getTsDaten();
  const CString ls = T(L"l/s");
  const C12056Config* config = GetAwConfig();
  CString text;
  if (d.medium & 1) {
    text += T(L"Schmutzwasser") + L":\n";
    // Method 3 shows U, N, P and alpha in place of the kitchens, WCs and DU sum. The flows below
    // follow for both.
    if (config && config->verfahren == 3) {
      auto& self = const_cast<vxNetTeilstrecke&>(*section);
      text += Line(L"U = %d, N = %d", SumListCounts(self.getSnipDaten()),
                   section->getFluxContainer().sumPartialFlux(AW_FLUX_DU, 0));
      text += Line(L"P = %.3f, %s = %.3f", self.getSnipDaten().p, L"\u03b1", self.getSnipDaten().alpha);
    } else {
      text += Line(L"%s: %d", T(L"Anzahl Küchen").GetString(), d.kitchenSinks);
      text += Line(L"%s: %d", T(L"Anzahl WCs").GetString(), d.wcs);
      text += Line(L"%s = %.2f", (L"\u03a3" + T(L"DU")).GetString(), d.du);
    }
    const struct {
      const wchar_t* name;
      float value;
    } flows[] = {{L"Qww", d.qww}, {L"Qc", d.qc}, {L"Qp", d.qp}, {L"Qtot", d.qtot}};
    for (const auto& f : flows) text += Line(L"%s = %.2f %s", T(f.name).GetString(), f.value, ls.GetString());
    text += L"\n";
  }
  if (d.medium & (2 | 64)) {
    text += T(L"Regenwasser") + L":\n";
    text += Line(L"%s = %.0f %s", T(L"@Fläche@A").GetString(), d.rainArea, L"m²");
    // With bit 64 the required and the calculated flow stand side by side; otherwise only the
    // single value Qr is shown.
    if (d.medium & 64) {
      text += Line(L"%s = %.2f %s", T(L"Qr(Soll)").GetString(), d.qr, ls.GetString());
      text += Line(L"%s = %.2f %s", T(L"Qr(Ist)").GetString(), d.calcFlow, ls.GetString());
    } else {
      text += Line(L"%s = %.2f %s", T(L"Qr").GetString(), d.qr, ls.GetString());
    }
    text += L"\n";
  }
  CString dn;
  dn.Format(T(L"DN %d").GetString(), section->getNennweite());
  text += T(L"Nennweite") + L": " + dn;
  return text;
}

// The base constructor must run first because setDefaults changes inherited members. The qualified
// name states that this class's version runs, as virtual dispatch in a constructor reaches no
// further derived class.
Hausanschluss::Hausanschluss(const CString& id) : vxNetBauteil(id, AW_HAUSANSCHLUSS) { Hausanschluss::setDefaults(); }

vxNetBauteil* CreateHausanschluss(const CString& id) { return new Hausanschluss(id); }

void Hausanschluss::setDefaults() {
  m_storedValue = 0;
  m_dim.reset();
  m_anlagenName.Empty();
  m_subType = AW_HA_HAUSANSCHLUSS;
  // Only bit 16 survives the reset: 19 becomes 16, and 3 becomes 0.
  m_medium &= 16;
}

CString Hausanschluss::getLabelElementKey() const {
  return isNotueberlauf() ? L"VX_WW_EMERGENCY_OVERFLOW" : L"VX_WW_HOUSE_CONNECTION";
}

// Keeps the pointer itself, so the record must outlive its use here. Null is accepted and still
// resets zeta. Either the code NOT or the type text NOTUEBERLAUF, in upper or lower case, makes
// the component an emergency overflow; otherwise the subtype is left as it is.
bool Hausanschluss::setTecData(vxNetTecData* tecData) {
  m_zeta = kDefaultZeta;
  m_tecData = tecData;
  if (tecData &&
      (tecData->getKennung().CompareNoCase(L"NOT") == 0 || tecData->getTypeText().CompareNoCase(L"NOTUEBERLAUF") == 0))
    m_subType = AW_HA_NOTUEBERLAUF;
  return true;
}

CString Hausanschluss::getAnlagenName() const {
  return m_anlagenName.IsEmpty() ? T(L"Unbenannte Anlage") : m_anlagenName;
}

// The base part comes first, then stored value, zeta and name. readXData reads in the same order,
// so a change here needs the same change there. For filer types other than ftBauteil only the base
// part is written.
bool Hausanschluss::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeInt32(m_storedValue);
    filer.writeFloat(m_zeta);
    filer.writeString(m_anlagenName);
  }
  return filer.status();
}

bool Hausanschluss::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The values are read into locals first, so a record that breaks off leaves this class's own
  // members as they were.
  int32_t stored = 0;
  float zeta = kDefaultZeta;
  CString name;
  if (!filer.readInt32(stored) || !filer.readFloat(zeta) || !filer.readString(name)) return false;
  m_storedValue = stored;
  // A zeta outside the dialog's range keeps the default.
  m_zeta = std::isfinite(zeta) && zeta >= 0.0f && zeta <= 100.0f ? zeta : kDefaultZeta;
  m_anlagenName = name;
  return filer.status();
}

// Recognises old records by size alone. One byte holds just the legacy value; 92 bytes hold an
// integer at 0, the name at 4, an integer at 84 and a float at 88 (4 + 80 + 4 + 4 = 92). Any other
// size is refused before a member changes.
bool Hausanschluss::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size == 1) {
    uint8_t byte = 0;
    if (!readLegacyBlock(&byte, 1)) return false;
    m_legacyValue = byte;
    return true;
  }
  if (size != 92) return false;
  uint8_t bytes[92] = {};
  if (!readLegacyBlock(bytes, sizeof bytes)) return false;
  m_legacyValue = LegacyInt32(bytes);
  // The 81st byte stays zero, so a name filling all 80 bytes still ends properly.
  char name[81] = {};
  std::memcpy(name, bytes + 4, 80);  // zero-terminated within its 80 bytes, or cut there
  m_storedValue = LegacyInt32(bytes + 84);
  const float zeta = LegacyFloat(bytes + 88);
  m_zeta = std::isfinite(zeta) && zeta >= 0.0f && zeta <= 100.0f ? zeta : kDefaultZeta;
  m_anlagenName = CString(name);
  return true;
}

// Takes the dimension from the section's pipe and returns its DN. The other results tell the cases
// apart: kDimNothingConnected when connection 0 is free, 0 without a section, and kDimNoPipe when
// the section offers no pipe with a dimension record.
int16_t Hausanschluss::assignDimension() {
  vxNetBauteil* first = nullptr;
  if (!getConnectedBauteil(0, first) || !first) return kDimNothingConnected;
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 0;
  vxNetBauteil* pipe = section->getRohrOrFormteil();
  const SDim* record = pipe && pipe->isRohr() ? pipe->getConnectionDimension(nullptr) : nullptr;
  if (!record) return kDimNoPipe;
  if (record->DN != m_dim.DN) {
    m_dim.DN = record->DN;
    m_dim.di = record->di;
    m_dim.name.Format(T(L"DN %d").GetString(), record->DN);
  }
  // This runs even when the DN has not changed, so the flow data and the shown DN are brought back
  // in line with m_dim at each call.
  m_tsDaten.setFromDimensionRecord(&m_dim);
  m_shownDN = m_tsDaten.dn;
  return m_tsDaten.dn;
}

// Before a dimension is assigned the text is emptied, so no "DN 0" appears; the stored DN is
// returned either way.
int32_t Hausanschluss::getDimensionText(CString& text) const {
  if (m_dim.DN > 0)
    text.Format(T(L"DN %d").GetString(), m_dim.DN);
  else
    text.Empty();
  return m_dim.DN;
}

// The system name is answered first because it needs no section. Most values can be asked for by a
// long or a short key; keys not handled here go to the base class.
bool Hausanschluss::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_WW_SYSTEM_NAME" || key == L"BEZ") {
    attribute.setText(getAnlagenName());
    return true;
  }
  const vxNetTeilstrecke* section = getTeilstrecke();
  // Without a section the labels are filled from a default-constructed record, so the keys are
  // still answered here and do not fall through to the base class.
  static const CTsDaten kNone;
  const CTsDaten& d = section ? section->getTsDaten() : kNone;
  if (key == L"VX_WW_QUANTITY_KITCHEN_TAPS" || key == L"ANZKUE") {
    attribute.setInt(d.kitchenSinks);
    return true;
  }
  if (key == L"VX_WW_QUANTITY_WC" || key == L"ANZWC") {
    attribute.setInt(d.wcs);
    return true;
  }
  const struct {
    const wchar_t* key;
    const wchar_t* shortKey;
    float value;
    int decimals;
    int displayUnit;
  } flows[] = {
      {L"VX_WW_DISCHARGE_UNIT", L"DU", d.du, 2, 15003},      {L"VX_WW_FLOWRATE_WASTEWATER", L"QWW", d.qww, 1, 15003},
      {L"VX_WW_FLOWRATE_CONTINUOUS", L"QC", d.qc, 1, 15003}, {L"VX_WW_FLOWRATE_PUMP", nullptr, d.qp, 1, 1000000},
      {L"VX_WW_FLOWRATE_TOTAL", L"QTOT", d.qtot, 1, 15003},  {L"VX_WW_FLOWRATE_MIXED", L"QM", d.qm, 1, 1000000},
      {L"VX_WW_FLOWRATE_RAIN", L"QR", d.qr, 1, 15003},
  };
  for (const auto& f : flows) {
    // The pump flow has no short key, so the pointer is tested before it is compared.
    if (key != f.key && !(f.shortKey && key == f.shortKey)) continue;
    // Each value is handed over with the same unit number, 15003; only the display unit and the
    // decimals vary by row.
    attribute.setDouble(f.value, 15003, f.decimals);
    attribute.displayUnit = f.displayUnit;
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Hausanschluss::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  // The tables are built on the first call and then shared by all instances. Without this test
  // every call would append both tables again.
  if (list.GetSize() > 0) return list;
  LabelInfoArmatur* house = AddAwLabelTable(list, L"@Label-Element@Teilnetzende, Hausanschluss", AW_HAUSANSCHLUSS,
                                            {{L"@Label Flowrate@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 1},
                                             {L"@Label Flowrate@Mischwasserabfluss", L"VX_WW_FLOWRATE_MIXED", 1},
                                             {L"@Label Flowrate@Berechnungsabfluss", L"VX_WW_FLOWRATE_TOTAL", 1},
                                             {L"@Label@Anschlusswert", L"VX_WW_DISCHARGE_UNIT", 1},
                                             {L"@Label@Dauerabfluss", L"VX_WW_FLOWRATE_CONTINUOUS", 0},
                                             {L"@Label@Pumpenförderstrom", L"VX_WW_FLOWRATE_PUMP", 0},
                                             {L"@Label Flowrate@Schmutzwasserabfluss", L"VX_WW_FLOWRATE_WASTEWATER", 0},
                                             {L"@Label@Anlagenbezeichnung", L"VX_WW_SYSTEM_NAME", 0},
                                             {L"@Label@Anzahl Küchenablaufstellen", L"VX_WW_QUANTITY_KITCHEN_TAPS", 0},
                                             {L"@Label@Anzahl WC", L"VX_WW_QUANTITY_WC", 0}});
  // Both tables are registered under the same type code, so the subtypes decide which one applies:
  // this one serves -1 and AW_HA_HAUSANSCHLUSS, the shorter one below only AW_HA_NOTUEBERLAUF.
  house->subTypes.Add(-1);
  house->subTypes.Add(AW_HA_HAUSANSCHLUSS);
  LabelInfoArmatur* overflow = AddAwLabelTable(list, L"@Label-Element@Notüberlauf", AW_HAUSANSCHLUSS,
                                               {{L"@Label Flowrate@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 1},
                                                {L"@Label@Anlagenbezeichnung", L"VX_WW_SYSTEM_NAME", 0}});
  overflow->subTypes.Add(AW_HA_NOTUEBERLAUF);
  return list;
}
