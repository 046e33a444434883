// The shut-off valve and its related kinds: technical data and size variants, the catalogue's
// fixed resistance, the loss record of each section, the checks, dimensions, labels and bill.
#include "netmodel/HzAbsperrarmatur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <afx/tchar.h>
#include <corebase/vxAttribute.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzKatalogArmatur.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

using namespace vxVDIArmaturen;

namespace {

// (10^-0.1 + 10^-0.2) / 2: a series' largest size below this share of the section's DN is too small.
const double kBaugroesseFaktor = (std::pow(10.0, -0.1) + std::pow(10.0, -0.2)) / 2.0;

// The catalogue is one shared instance; a valve keeps only the record that finds its entry there.
HzArmaturContainer& ShutOffCatalogue() { return HzArmaturContainer::instance(); }

// The title is translated here, while the text must arrive translated because some callers format
// numbers into it. The report carries the current installation and the valve itself.
void ReportShutOff(const HzAbsperrarmatur* c, ReportKind kind, ReportLevel level, const wchar_t* title,
                   const CString& text, bool merge) {
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = const_cast<HzAbsperrarmatur*>(c)}, merge);
}

}  // namespace

// Dimensions are cleared and the defaults set, so a new valve works with a zeta of 4.0 until
// stored data or technical data replace it.
HzAbsperrarmatur::HzAbsperrarmatur(const CString& id) : HzBauteilFrame(id, HZ_ABSPERRARMATUR) {
  connectionDimensions[0].reset();
  connectionDimensions[1].reset();
  HzAbsperrarmatur::setDefaults();
}

// Returns null instead of throwing when memory runs out.
vxNetBauteil* HzAbsperrarmatur::create(const CString& id) { return new (std::nothrow) HzAbsperrarmatur(id); }

// A handle alone is not enough: the drawing must still know the object. Without CAD access the
// valve therefore counts as unlinked.
bool HzAbsperrarmatur::hasValidLinkedElement() const {
  const CString handle = getLinkedHandle();
  CADWrapper* cad = CadInterface::Get();
  return !handle.IsEmpty() && cad && cad->isValidObject(handle);
}

// The subtype comes before the link, so a linked check valve or six-way valve keeps its own type.
// This type steers the search for the global fixed resistance.
int HzAbsperrarmatur::getValveType() const {
  if (getSubType() == kRueckschlagventil) return AT_HZ_RUECKSCHLAGVENTIL;
  if (isSechswegeventil()) return AT_SECHSWEGEVENTIL;
  return hasValidLinkedElement() ? AT_HZ_ABSPERRARMATUR_VERKN : AT_HZ_ABSPERRARMATUR;
}

void HzAbsperrarmatur::setDefaults() {
  armatur.clear();
  connectionFittingsFound[0] = connectionFittingsFound[1] = false;
  kv = 0.0;
  // Mode 0 calculates with zeta and mode 1 with kv. The value of the other mode may still be
  // stored but takes no part.
  pressureLossMode = 0;
  zeta = 4.0;
  connectionDimensions[0].reset();
  connectionDimensions[1].reset();
  setLinked(false);
  tecArmatur.clear();
  setSubType(kAbsperrarmatur);
  designMassFlow[0] = designMassFlow[1] = 0.0;
  designDn[0] = designDn[1] = 0;
}

// The fields must be read in the order in which writeBauteilXData writes them: mode, zeta, kv,
// both design mass flows, both design sizes. They go into locals first, so a record that ends
// early leaves the valve's own fields unchanged.
bool HzAbsperrarmatur::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    int32_t mode = 0, dn[2] = {0, 0};
    double z = 0, k = 0, m[2] = {0, 0};
    if (!filer.readInt32(mode) || !filer.readDouble(z) || !filer.readDouble(k) || !filer.readDouble(m[0]) ||
        !filer.readDouble(m[1]) || !filer.readInt32(dn[0]) || !filer.readInt32(dn[1]))
      return false;
    // Any mode other than 1 becomes 0, and values that are not finite become 0 so they cannot
    // spread through the calculation.
    pressureLossMode = mode == 1 ? 1 : 0;
    zeta = std::isfinite(z) ? z : 0.0;
    kv = std::isfinite(k) ? k : 0.0;
    for (int i = 0; i < 2; ++i) {
      designMassFlow[i] = std::isfinite(m[i]) ? m[i] : 0.0;
      designDn[i] = dn[i];
    }
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    // The material record holds only the catalogue id and the mark for a chosen valve. The
    // catalogue entry itself is looked up again through getKatalogArmatur.
    int32_t id = 0, chosen = 0;
    if (!filer.readInt32(id) || !filer.readInt32(chosen)) return false;
    armatur.nId = id;
    armatur.nLokal = chosen;
  }
  return true;
}

// A change of the order or number of fields here needs the same change in readXData. The linked
// flag is refreshed on the way from the drawing but is not written.
bool HzAbsperrarmatur::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeInt32(pressureLossMode);
    filer.writeDouble(zeta);
    filer.writeDouble(kv);
    setLinked(hasValidLinkedElement());
    filer.writeDouble(designMassFlow[0]);
    filer.writeDouble(designMassFlow[1]);
    filer.writeInt32(designDn[0]);
    filer.writeInt32(designDn[1]);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
  }
  return filer.status();
}

// The old record is packed: the mode in 4 bytes, then zeta and kv in 8 bytes each, 20 in all. Zeta
// starts at offset 4, which need not be aligned for a double, so the values are copied out
// bytewise. A record of 12 bytes gives mode and zeta, with kv 0; one longer than 20 is refused.
bool HzAbsperrarmatur::readLegacyBytes(const unsigned char* bytes, size_t size) {
  if (!bytes || size > 20) return false;
  // Members the record does not cover read as 0.
  unsigned char b[20] = {};
  std::memcpy(b, bytes, size);
  int32_t mode = 0;
  double z = 0, k = 0;
  std::memcpy(&mode, b, 4);
  std::memcpy(&z, b + 4, 8);
  std::memcpy(&k, b + 12, 8);
  pressureLossMode = mode;
  zeta = std::isfinite(z) ? z : 0.0;
  kv = std::isfinite(k) ? k : 0.0;
  return true;
}

// The linked flag is brought up to date even when no old record could be read.
bool HzAbsperrarmatur::readLegacyXData() {
  std::vector<unsigned char> bytes;
  const bool read = ReadHzLegacyBytes(getId(), bytes) && readLegacyBytes(bytes.data(), bytes.size());
  setLinked(hasValidLinkedElement());
  return read;
}

bool HzAbsperrarmatur::readParameterValues() {
  bool taken = false;
  CString text;
  if (GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_DN"), text) && !text.IsEmpty()) taken = true;
  double value = 0.0;
  if (ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_ZETA"), 22003, value) && std::isfinite(value) &&
      std::fabs(value) > 1e-10 && pressureLossMode == 0) {
    zeta = value;
    taken = true;
  }
  if (ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_KV_VALUE"), 15001, value) && std::isfinite(value) &&
      std::fabs(value) > 1e-10 && pressureLossMode == 1) {
    kv = value;
    taken = true;
  }
  return taken;
}

CString HzAbsperrarmatur::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_VALVE"); }

// All valves share one static list. It is filled when the tables ask for it, with one table for
// each group of subtypes. The six-way valve's table leaves out zeta and adds the design size and
// design mass flow.
CLabelInfoArmaturList& HzAbsperrarmatur::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    using namespace HzValveLabelRows;
    const HzLabelRow z{L"@Label@Zeta-Wert", L"VX_HT_ZETA", 14, 0};
    const HzLabelRow k{L"@Label@Kv-wert", L"VX_HT_KV_VALUE", 47, 0};
    AddHzLabelTable(list, L"@Label-Element@Armatur/ Absperrarmatur", HZ_ABSPERRARMATUR, {kAbsperrarmatur},
                    {kNennweite, kDruckverlust, kMassenstrom, kVolumenstrom, kDichte, z, k, kHersteller, kTyp, kModell,
                     kArtikelnummer});
    AddHzLabelTable(list, L"@Label-Element@Hydraulischer Widerstand/ WMZ", HZ_ABSPERRARMATUR,
                    {kWiderstand, kWaermemengenzaehler, kRueckschlagventil},
                    {kNennweite, kDruckverlust, kMassenstrom, kVolumenstrom, kDichte, z, k, kHersteller, kTyp, kModell,
                     kArtikelnummer});
    AddHzLabelTable(list, L"@Label-Element@Sechswegearmatur", HZ_ABSPERRARMATUR, {kSechswegeventil},
                    {kNennweite, kAuslegungsnennweite, kDruckverlust, kMassenstrom, kAuslegungsmassenstrom, k,
                     kHersteller, kTyp, kModell, kArtikelnummer});
  }
  return list;
}

vxNetTeilstrecke* HzAbsperrarmatur::supplySection() const { return FindHzSupplySection(*this); }

bool HzAbsperrarmatur::fillLabelAttribute(vxAttribute& attribute) {
  // The preparation must come first, because the key comparisons below work on the prepared
  // attribute. Catalogue texts are tried next, then the valve's own values, and unknown keys go to
  // the base class.
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) { return HzIsLabelKey(attribute, key, shortCode); };
  auto text = [&](const CString& value) {
    attribute.setText(value);
    return true;
  };
  auto number = [&](double value, int unit, int conversion, int decimals) {
    return HzSetLabelNumber(attribute, value, unit, conversion, decimals);
  };
  CString whole;
  if (FillHzArmaturTextLabel(attribute, armatur)) return true;
  // Only the value in use is shown: in mode 1 the zeta label reads 0, in mode 0 the kv label does.
  if (is(L"VX_HT_ZETA", L"ZETA")) return number(pressureLossMode == 0 ? zeta : 0.0, 22003, 1000000, 2);
  if (is(L"VX_HT_KV_VALUE", L"KV")) return number(pressureLossMode == 1 ? kv : 0.0, 15001, 15001, 3);
  if (is(L"VX_HT_ELEMENT_DN", L"DN")) {
    whole.Format(L"%d", getNennweite(getTeilstrecke()));
    return text(whole);
  }
  if (is(L"VX_HT_DESIGN_ELEMENT_DN", nullptr)) {
    whole.Format(L"%d", designDn[HzNetKindIndex()]);
    return text(whole);
  }
  if (is(L"VX_HT_DESIGN_MASSFLOWRATE", nullptr)) return number(designMassFlow[HzNetKindIndex()], 16001, 1000000, 1);
  // The supply section's record is preferred, with the valve's own section as fallback. The part
  // of the loss shown follows the mode, as zeta and kv losses are kept in separate fields.
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", nullptr)) {
    vxNetTeilstrecke* supply = supplySection();
    const CHzDruckverlustDaten& r = getDruckverlustDaten(supply ? supply : getTeilstrecke());
    return number(pressureLossMode == 0 ? r.componentZetaLoss : r.kvLoss, 19001, 1000000, 1);
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// The pointer must refer to an ArmaturSelection. A plain valve type is accepted only while
// unlinked and its linked counterpart only while linked; check valve and six-way types are
// accepted either way. A refused selection leaves the present valve in place.
bool HzAbsperrarmatur::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel) return false;
  const bool linked = hasValidLinkedElement();
  const bool accepted = (sel->nTyp == AT_HZ_ABSPERRARMATUR && !linked) ||
                        (sel->nTyp == AT_HZ_ABSPERRARMATUR_VERKN && linked) || sel->nTyp == AT_HZ_RUECKSCHLAGVENTIL ||
                        sel->nTyp == AT_SECHSWEGEVENTIL;
  if (!accepted) return false;
  // An id that is not a number becomes 0, which checkArrangement treats as no choice. The mark 1
  // is what later protects a chosen valve from being replaced by the global fixed resistance.
  armatur.nId = _wtoi(sel->sId);
  armatur.nLokal = 1;
  return true;
}

const vxArmatur* HzAbsperrarmatur::getKatalogArmatur() const { return ShutOffCatalogue().getArmatur(armatur); }

// The catalogue valve's size comes first, then that of the first connection. The section passed in
// has no influence.
int HzAbsperrarmatur::getNennweite(const vxNetTeilstrecke*) const {
  if (const vxArmatur* a = getKatalogArmatur()) return a->getDN();
  return connectionDimensions[0].DN;
}

// Replaces all that came from the former technical data, then reads the new rows. A null record is
// allowed and leaves a plain shut-off valve with zeta and kv 0, in mode 0 and without a chosen
// catalogue valve.
bool HzAbsperrarmatur::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  if (CADWrapper* cad = CadInterface::Get(); cad && !getId().IsEmpty())
    tecId = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_HEIZUNG, getId());
  CString type = tecData ? tecData->getTypeText() : CString();
  type.Trim();
  // The plain kind is set first and stays when the type text matches none of the four names; case
  // and surrounding blanks do not matter.
  setSubType(kAbsperrarmatur);
  if (type.CompareNoCase(L"RESISTANCE") == 0) setSubType(kWiderstand);
  if (type.CompareNoCase(L"WMZ") == 0) setSubType(kWaermemengenzaehler);
  if (type.CompareNoCase(L"RUECKSCHLAGVENTIL") == 0) setSubType(kRueckschlagventil);
  if (type.CompareNoCase(L"SECHSWEGEVENTIL") == 0) setSubType(kSechswegeventil);
  kv = zeta = 0.0;
  pressureLossMode = 0;
  tecArmatur.clear();
  armatur.clear();
  m_mmdFileName.Empty();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getRawValue().IsEmpty()) continue;
    // Only the first four characters count, in upper case, so a tag written as #zta with further
    // characters is still read as #ZTA.
    const CString tag = row->getTag().Left(4).MakeUpper();
    const CString& value = row->getRawValue();
    double number = 0.0;
    if (tag == L"#HER") {
      m_dataSetName = value;
    } else if (tag == L"#MMD") {
      m_mmdFileName = value;
    } else if (tag == L"#ZTA") {
      // Text that is not a number gives zeta 0. The limits further down differ: there such text
      // leaves the limit untouched.
      zeta = ParseHzTecNumber(value, number) ? static_cast<float>(number) : 0.0f;
    } else if (tag == L"#KVD") {
      tecArmatur.setKvsFromEntry(value);
    } else if (tag == L"#ZTD") {
      tecArmatur.setZetaFromEntry(value);
    } else if (tag == L"#BSN") {
      tecArmatur.setBestellnummerFromEntry(value);
    } else if (tag == L"#ANS" || tag == L"#AN1") {
      tecArmatur.setAnschluss1FromEntry(value);
    } else if (tag == L"#AN2") {
      tecArmatur.setAnschluss2FromEntry(value);
    } else if (tag == L"#TMI" || tag == L"#TMA" || tag == L"#PMI" || tag == L"#PMA") {
      const int index = tag == L"#TMI" ? 0 : tag == L"#TMA" ? 1 : tag == L"#PMI" ? 2 : 3;
      if (ParseHzTecNumber(value, number)) tecArmatur.m_dLimit[index] = number;
    }
  }
  // What the rows did not name is filled from the record's own description and file name, with
  // USER as the last resort. This must happen before both are copied into the variants below.
  if (m_dataSetName.IsEmpty()) m_dataSetName = tecData->getBezeichnung();
  if (m_mmdFileName.IsEmpty()) m_mmdFileName = tecData->getFileName();
  if (m_mmdFileName.IsEmpty()) m_mmdFileName = L"USER";
  tecArmatur.m_sMmdKuerzel = m_mmdFileName;
  tecArmatur.m_sHersteller = m_dataSetName;
  // findTecVariant takes the first variant that fits, so the sorting by size is what makes this
  // the smallest one.
  tecArmatur.sortByDn();
  tecArmatur.checkData(true);
  // With size variants the mode follows their data, kvs before zeta. Without variants mode 0
  // stays, with the zeta read from the rows.
  if (tecArmatur.getCount() > 0) pressureLossMode = tecArmatur.hasKvsValues() ? 1 : 0;
  return true;
}

// One valve can lie in more than one section, so each has its own loss record. A null section
// gives the valve's own record, which lets callers pass getTeilstrecke() without a test.
CHzDruckverlustDaten& HzAbsperrarmatur::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  if (!section) return getOwnDruckverlustDaten();
  return GetDruckverlustDaten(m_sectionLossData, section);
}

// Chooses the size variant for the calculation. It gives null without variants, without a known
// connection size or without a positive density, as the volume flow could not be formed then.
const CArmatur* HzAbsperrarmatur::findTecVariant(int dn) const {
  if (tecArmatur.getCount() == 0) return nullptr;
  const int larger = std::max(connectionDimensions[0].DN, connectionDimensions[1].DN);
  auto* self = const_cast<HzAbsperrarmatur*>(this);
  const CHzDruckverlustDaten& own = self->getDruckverlustDaten(getTeilstrecke());
  if (larger <= 0 || !(own.density > 0)) return nullptr;
  const vxNetTeilstrecke* s = getTeilstrecke();
  // Mass flow in kg/s over density gives the volume flow in m³/h after the factor 3600: 0.5 kg/s
  // at 1000 kg/m³ is 1.8 m³/h.
  const double V = s ? s->getFlux().getMassFlowGlz(-1) / own.density * 3600.0 : 0.0;
  // A variant of exactly the wanted size wins, whatever its loss.
  if (CArmatur* exact = tecArmatur.findByDn(dn)) return exact;
  for (int i = 0; i < tecArmatur.getCount(); ++i) {
    const CArmatur* v = tecArmatur.getAt(i);
    // At 1.8 m³/h a kvs of 6.3 gives 1000 · (1.8 / 6.3)² = about 82 hPa and passes the limit of
    // 100, while a kvs of 4 gives about 203 and does not. A variant without kvs counts only with
    // its minimum loss. If none passes, the last variant is taken.
    const double loss = (v->m_dKvs > 0 ? 1000.0 * (V / v->m_dKvs) * (V / v->m_dKvs) : 0.0) + v->m_dDpMin;  // hPa
    if (loss <= 100.0 && v->m_nDN >= larger) return v;
  }
  return tecArmatur.lastVariant();
}

// Drops the present choice and looks for the catalogue's global fixed resistance. The size is kept
// aside and put back when nothing is found, so later steps still have it.
void HzAbsperrarmatur::setGlobalFestwiderstand() {
  HzArmaturContainer& c = ShutOffCatalogue();
  const int dn = armatur.nDN;
  armatur.nLokal = 0;
  armatur.nId = 0;
  armatur.nEinstellung = armatur.nTyp = -1;
  const int type = getValveType();
  // Only the plain, unlinked valve searches with its technical id; the other types search by type
  // with an empty key.
  const CString key = type == AT_HZ_ABSPERRARMATUR ? tecId : CString();
  if (!c.findGlobalFestwiderstand(key, type, armatur)) armatur.nDN = dn;
}

// Settles which catalogue valve applies before the calculation. The size has to be set first,
// because the search for the fixed resistance starts from it and restores it on failure.
bool HzAbsperrarmatur::checkArrangement() {
  const CHzDruckverlustDaten& own = getDruckverlustDaten(getTeilstrecke());
  armatur.nEinstellung = armatur.nTyp = -1;
  armatur.nDN = getGivenNennweite() != 0 ? getGivenNennweite() : own.DN;
  // A chosen valve that the catalogue no longer holds is dropped, so the next step can put the
  // fixed resistance in its place.
  if (armatur.nId > 0 && armatur.nLokal == 1 && !getKatalogArmatur()) {
    armatur.nId = armatur.nLokal = 0;
  }
  if (!(armatur.nId > 0 && armatur.nLokal == 1)) setGlobalFestwiderstand();
  if (const vxArmatur* a = getKatalogArmatur(); a && a->getKvs() > 1e-10) {
    pressureLossMode = 1;
    kv = a->getKvs();
    // The given size comes first, then the valve's, then the section's. With none given, a valve
    // of DN 25 in a DN 32 section gives 25.
    designDn[HzNetKindIndex()] = getGivenNennweite() != 0               ? getGivenNennweite()
                                 : armatur.nId >= 1 && armatur.nDN >= 1 ? armatur.nDN
                                                                        : own.DN;
  }
  return true;
}

// Decides between kv and zeta and stores the value in the section's record, after clearing old
// results. Without a catalogue valve a size variant decides; if there is none either, mode and
// values stay as set. With a catalogue valve the kv is the one checkArrangement took over, so that
// must run before.
void HzAbsperrarmatur::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& r = getDruckverlustDaten(section);
  r.clearResults();
  if (armatur.nId <= 0 || armatur.nDN <= 0) {
    if (const CArmatur* v = findTecVariant(r.DN)) {
      if (v->m_dKvs > 1e-10) {
        pressureLossMode = 1;
        kv = v->m_dKvs;
      } else {
        pressureLossMode = 0;
        zeta = v->m_dZeta;
      }
    }
  } else {
    pressureLossMode = 1;
  }
  auto store = [&](CHzDruckverlustDaten& record) {
    if (pressureLossMode == 1)
      record.setKv(kv);
    else
      record.setZeta(zeta);
  };
  // The six-way valve's resistance goes only into the record of its supply section; the record of
  // the section passed in stays cleared. Without a supply section nothing is stored. The design
  // mass flow is kept in kg/h.
  if (isSechswegeventil()) {
    vxNetTeilstrecke* supply = supplySection();
    if (!supply) return;
    CHzDruckverlustDaten& s = getDruckverlustDaten(supply);
    s.clearResults();
    store(s);
    designMassFlow[HzNetKindIndex()] = supply->getFlux().getMassFlowGlz(-1) * 3600.0;
    designDn[HzNetKindIndex()] = getGivenNennweite() != 0             ? getGivenNennweite()
                                 : armatur.nId > 0 && armatur.nDN > 0 ? armatur.nDN
                                                                      : getDruckverlustDaten(getTeilstrecke()).DN;
    return;
  }
  store(r);
}

// Reports on the result, so it needs the calculated loss and velocity. With a catalogue valve it
// checks limits, kvs and size; without one it checks only that flow has a loss.
void HzAbsperrarmatur::selectArmatur() {
  const CHzDruckverlustDaten& own = getDruckverlustDaten(getTeilstrecke());
  if (const vxArmatur* a = getKatalogArmatur()) {
    CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), own.getPressureLoss(), a);
    if (a->getKvs() < 1e-10)
      ReportShutOff(
          this, kReportWarning, kHzLevelThrottling, L"Fehlender Kvs-Wert",
          TranslateModuleText(L"Die Armatur hat keinen kvs-Wert. Es kann kein Druckverlust ermittelt werden."), false);
    const vxArmaturenModell* m = a->getModell();
    // The warning is meant for a series that ends too early, so it applies only when no size is
    // given and the valve has the size of the last one in its series.
    if (m && getGivenNennweite() == 0 && m->getArmaturCount() > 0 &&
        a->getDN() == m->getArmaturAt(m->getArmaturCount() - 1)->getDN()) {
      const int D = own.DN;
      // The factor is about 0.713. For DN 50 the limit is 36, so a largest valve of DN 32 is
      // reported and one of DN 40 is not.
      const long limit = std::lround(std::floor(D * kBaugroesseFaktor + 0.5));
      if (a->getDN() < limit) {
        CString text;
        text.Format(TranslateModuleText(L"Die größte Armatur der gewählten Modellreihe (DN %d) ist wesentlich "
                                        L"kleiner\nals die aktuelle Teilstrecken-Nennweite (DN %d)."),
                    a->getDN(), D);
        text += L"\n" + TranslateModuleText(
                            L"Abhilfe: Weitere Modellreihen mit ausreichender Nennweite in der Armaturen-Vorauswahl "
                            L"auswählen.");
        ReportShutOff(this, kReportWarning, kHzLevelSupplyAndSize, L"Fehlerhafte Baugrößenauswahl", text, false);
      }
    }
    return;
  }
  // Velocity times cross-section times 3600 is the volume flow in m³/h. A valve without flow is
  // not reported, since its loss is rightly zero.
  const float V = static_cast<float>(own.velocity * own.crossSection * 3600.0f);
  if (V > 1e-10 && own.getPressureLoss() <= 0.0)
    ReportShutOff(this, kReportWarning, kHzLevelPressureLossData, L"Fehlende Druckverlustangaben",
                  TranslateModuleText(L"Es fehlen Druckverlustangaben. Bitte prüfen."), false);
}

// A neighbour that is null or joined at neither of the two sides gets null, which assignDimension
// on the other component must expect.
SDim* HzAbsperrarmatur::getConnectionDimension(vxNetBauteil* neighbour) {
  const int side = neighbour ? findAnschlussIndex(neighbour) : -1;
  return side == 0 || side == 1 ? &connectionDimensions[side] : nullptr;
}

// Takes each side's size from the facing neighbour. A side without one makes the result -4, unless
// an end part closes it, but the loop goes on so the other side is still updated. Otherwise the
// larger of both sizes is returned.
int16_t HzAbsperrarmatur::assignDimension() {
  int16_t result = 0;
  for (int side = 0; side < 2; ++side) {
    vxNetBauteil* joined = nullptr;
    getConnectedBauteil(side, joined);
    const SDim* facing = joined ? joined->getConnectionDimension(this) : nullptr;
    if (!facing) {
      if (!joined || joined->getTypeCode() != HZ_ENDBAUTEIL) result = -4;
      continue;
    }
    SDim& own = connectionDimensions[side];
    if (facing->DN != own.DN) {
      // The neighbour's `armatur` size goes before its DN when set: with DN 25 and armatur 20 this
      // side becomes DN 20.
      own.DN = own.armatur = facing->armatur > 0 ? facing->armatur : facing->DN;
      own.di = facing->di;
      own.name.Format(TranslateModuleText(L"DN %d"), own.DN);
    }
  }
  if (result < 0) return result;
  return static_cast<int16_t>(std::max(connectionDimensions[0].DN, connectionDimensions[1].DN));
}

// Although const, this writes to the valve: the size of the catalogue valve or of the matching
// variant replaces both connection sizes before the text is made. The return value is the size of
// the first connection.
int32_t HzAbsperrarmatur::getDimensionText(CString& text) const {
  text.Empty();
  auto& dims = const_cast<SDim(&)[2]>(connectionDimensions);
  int dn = 0;
  if (const vxArmatur* a = getKatalogArmatur()) {
    dn = a->getDN();
  } else {
    auto* self = const_cast<HzAbsperrarmatur*>(this);
    if (const CArmatur* v = findTecVariant(self->getDruckverlustDaten(getTeilstrecke()).DN)) dn = v->m_nDN;
  }
  if (dn > 0) dims[0].DN = dims[1].DN = dn;
  const int a = dims[0].DN, b = dims[1].DN;
  CString part;
  // Equal ends give one entry, such as DN 25; ends of 25 and 32 give DN 25/DN 32. Two ends of 0
  // leave the text empty.
  if (a == b) {
    if (a > 0) text.Format(TranslateModuleText(L"DN %d"), a);
  } else {
    if (a > 0) text.Format(TranslateModuleText(L"DN %d"), a);
    if (b > 0) {
      part.Format(TranslateModuleText(L"DN %d"), b);
      text += L"/" + part;
    }
  }
  return a;
}

// The catalogue valve's entry goes before the general one of the base class, so the valve is not
// listed twice. A valve without a bill of its own adds nothing and returns false.
bool HzAbsperrarmatur::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  if (addArmaturBillOfMaterials(armatur, list)) return true;
  return vxNetBauteil::addBillOfMaterials(list);
}
