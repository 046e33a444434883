// The control valves' common part: records, the kvs list and its sizing for authority and least
// loss, the circuit node and design pair, the valve-list line and labels.
#include "netmodel/HzRegelarmatur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <afx/tchar.h>
#include <corebase/CheckedNumber.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/TecRefusal.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzKatalogArmatur.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace vxVDIArmaturen;

// Turns a control valve's settings into one kvs and DN, and hands that choice to bills, texts,
// lists and labels. Settings come from setDefaults, setTecData or one of two record readers; both
// readers use normalizeSettings to bring them into the form sizing relies on. For sizing,
// candidates() offers the sizes, selectKvs picks one against the loss from getTargetPressureLoss,
// and applySelection stores it. Selecting changes nothing by itself, so the output methods show
// the earlier design values until applySelection has run.
HzRegelarmatur::HzRegelarmatur(const CString& id, int32_t typeCode) : HzBauteilFrame(id, typeCode) {}

const std::vector<KVS_NENNWEITE>& HzRegelarmatur::standardSeries() { return RnArmaturContainer::kvsStandardreihe(); }

void HzRegelarmatur::setDefaults() {
  controlledSupplyTemperature = controlledReturnTemperature = userKvs = 0.0;
  reserved = 0;
  setLinked(true);
  armatur.clear();
  armatur.nLokal = 0;
  // The list stays empty here; setTecData is what fills it. Until then, a valve without a
  // catalogue model has no sizes in candidates().
  kvsSeries.clear();
  designKvs = 0.0;
  designDn = designExtra = 0;
  primaryPressureLoss = secondaryPressureLoss = 0.0;
  legacyKvsMode = -1;
  characteristic = -1;
  primaryMassFlow = secondaryMassFlow = 0.0;
  sectionSupplyTemperature = sectionReturnTemperature = 0.0;
  temperatureMode = 0;
  kvsMode = kAutomatisch;
  checkAuthority = checkMinPressureLoss = 1;
  minAuthority = 0.3;
  minPressureLoss = 3000.0;
}

// Called once per record type, and the base class reads its share first. The order of reads here
// must match writeBauteilXData field by field, since the values carry no names.
bool HzRegelarmatur::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      // Values go into locals first, so a record that ends early returns false without leaving
      // this class's settings half replaced.
      double d[4] = {};
      int32_t i[6] = {};
      double loss = 0;
      for (double& v : d)
        if (!filer.readDouble(v)) return false;
      for (int32_t& v : i)
        if (!filer.readInt32(v)) return false;
      if (!filer.readDouble(loss)) return false;
      // A NaN or infinity in the record is replaced by the field's default, because it would
      // otherwise spread through the authority and loss calculations.
      auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
      controlledSupplyTemperature = finite(d[0], 0.0);
      controlledReturnTemperature = finite(d[1], 0.0);
      minAuthority = finite(d[2], 0.3);
      userKvs = finite(d[3], 0.0);
      legacyKvsMode = i[0];
      temperatureMode = i[1];
      kvsMode = i[2];
      characteristic = i[3];
      checkAuthority = i[4];
      checkMinPressureLoss = i[5];
      minPressureLoss = finite(loss, 3000.0);
      return true;
    }
    // The raw values taken from the ftBauteil record are put in order here; until this runs,
    // kvsMode may still hold an index that does not fit the present list.
    case Vexaro::ftAnschluss: normalizeSettings(); return true;
    case Vexaro::ftMaterial: {
      int32_t id = 0, chosen = 0;
      if (!filer.readInt32(id) || !filer.readInt32(chosen)) return false;
      armatur.nId = id;
      armatur.nLokal = chosen;
      return true;
    }
    default: return true;
  }
}

bool HzRegelarmatur::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(controlledSupplyTemperature);
    filer.writeDouble(controlledReturnTemperature);
    filer.writeDouble(minAuthority);
    filer.writeDouble(userKvs);
    // This is the place readXData takes legacyKvsMode from. Writing -1 keeps normalizeSettings
    // from overriding the saved kvsMode and checks on the next load; the value must still be
    // written to keep the later integers in position.
    filer.writeInt32(-1);
    filer.writeInt32(temperatureMode);
    filer.writeInt32(kvsMode);
    filer.writeInt32(characteristic);
    filer.writeInt32(checkAuthority);
    filer.writeInt32(checkMinPressureLoss);
    filer.writeDouble(minPressureLoss);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
  }
  return filer.status();
}

// Resets the settings before looking for the old block, so a missing or wrongly sized block leaves
// a usable valve and returns false. The minimum-loss check starts off here, unlike in setDefaults,
// because the old layout has no field for it.
bool HzRegelarmatur::readLegacyXData() {
  controlledSupplyTemperature = controlledReturnTemperature = userKvs = 0.0;
  reserved = 0;
  minAuthority = 0.3;
  temperatureMode = 0;
  legacyKvsMode = -1;
  minPressureLoss = 3000.0;
  characteristic = -1;
  checkMinPressureLoss = 0;
  checkAuthority = 1;
  kvsMode = kAutomatisch;
  std::vector<unsigned char> bytes;
  // Only a block of exactly the old layout: four doubles and two 32-bit words, little-endian.
  const bool taken = ReadHzLegacyBytes(getId(), bytes) && bytes.size() == 40;
  // 4 doubles of 8 bytes and 2 words of 4 bytes make the 40 bytes required above. memcpy is used
  // because the byte buffer need not be aligned for doubles.
  if (taken) {
    double d[4];
    int32_t i[2];
    std::memcpy(d, bytes.data(), sizeof d);
    std::memcpy(i, bytes.data() + sizeof d, sizeof i);
    controlledSupplyTemperature = std::isfinite(d[0]) ? d[0] : 0.0;
    controlledReturnTemperature = std::isfinite(d[1]) ? d[1] : 0.0;
    minAuthority = std::isfinite(d[2]) ? d[2] : 0.3;
    userKvs = std::isfinite(d[3]) ? d[3] : 0.0;
    legacyKvsMode = i[0];
    reserved = i[1];
  }
  // Runs whether or not a block was found; it translates the old mode word into kvsMode and the
  // checks.
  normalizeSettings();
  return taken;
}

// Starts from fresh settings, drops any chosen catalogue model and rebuilds kvsSeries from the
// data rows. Null data, or data with no usable row, ends with the standard series, so the list is
// not left to chance. Row order and duplicates are kept, which matters because kvsMode can be an
// index into this list.
bool HzRegelarmatur::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  controlledSupplyTemperature = controlledReturnTemperature = userKvs = 0.0;
  legacyKvsMode = -1;
  reserved = 0;
  minAuthority = 0.3;
  minPressureLoss = 3000.0;
  temperatureMode = 0;
  kvsMode = kAutomatisch;
  characteristic = -1;
  checkAuthority = checkMinPressureLoss = 1;
  kvsSeries.clear();
  armatur.clear();
  armatur.nLokal = 0;
  if (tecData)
    for (int r = 0; r < tecData->getRowCount(); ++r) {
      const vxTecRow* row = tecData->getRow(r);
      if (!row || row->getTag().Left(4).CompareNoCase(L"#KVD") != 0) continue;
      // "DN:kvs"; a DN or kvs that is no positive number is passed over.
      const CString value = row->getRawValue();
      const int colon = value.Find(L':');
      if (colon < 0) continue;
      // _wtoi stops at the first non-digit and gives 0 when there is no leading number. "25:10"
      // becomes DN 25 with kvs 10, while "DN25:10" gives DN 0 and is dropped below without a
      // report.
      const int dn = _wtoi(value.Left(colon));
      const CString kvsText = value.Mid(colon + 1);
      double kvs = 0.0;
      std::wstring why;
      if (!vxNumber::Parse(std::wstring_view(kvsText.GetString(), size_t(kvsText.GetLength())), kvs,
                           vxNumber::Rule::Positive(), &why)) {
        // Named with the technical-data faults (errlog.txt of a batch run) and passed over.
        ReportRefusedTecValue(CString(vxNumber::Refusal(std::wstring(L"Datensatz ") + tecData->getNumber().GetString(),
                                                        L"#KVD (kvs)", value.GetString(), why)
                                          .c_str()));
        continue;
      }
      if (dn > 0) kvsSeries.push_back({kvs, dn, 0});
    }
  if (kvsSeries.empty()) kvsSeries = standardSeries();
  resetCalculation();
  return true;
}

// The pointer must refer to an ArmaturSelection, as the cast cannot check it. A selection for
// another valve type is refused and leaves the present model in place. Accepting one changes what
// candidates() returns but does not size the valve again.
bool HzRegelarmatur::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel || sel->nTyp != valveType()) return false;
  armatur.nId = _wtoi(sel->sId);
  armatur.nLokal = 1;
  return true;
}

// These two losses are the sides that getTargetPressureLoss weighs the valve against: a nonzero
// flag sets the secondary one, zero the primary one.
void HzRegelarmatur::setPresetValue(double value, int flag) {
  if (flag != 0)
    secondaryPressureLoss = value;
  else
    primaryPressureLoss = value;
}

bool HzRegelarmatur::setTemperaturModus(int mode) {
  temperatureMode = mode;
  return true;
}

void HzRegelarmatur::setDesignTemperaturePair(const CHzTemperaturPaar& pair) {
  controlledSupplyTemperature = pair.supply;
  controlledReturnTemperature = pair.ret;
}

CHzTemperaturPaar HzRegelarmatur::designPair() const {
  CHzTemperaturPaar p;
  p.supply = controlledSupplyTemperature;
  p.ret = controlledReturnTemperature;
  return p;
}

// Authority is the valve's share of the total loss: 3000 Pa in the valve and 7000 Pa in the
// variable part give 0.3. A sum near zero or negative yields 0 instead of a division by nearly
// nothing.
double HzRegelarmatur::authorityOver(double variableLoss, double dpValve) {
  const double s = variableLoss + dpValve;
  return s < 1e-10 ? 0.0 : dpValve / s;
}

CHzTemperaturPaar HzRegelarmatur::ownOrSectionPair(bool own) const {
  if (own) return designPair();
  CHzTemperaturPaar p;
  p.supply = sectionSupplyTemperature;
  p.ret = sectionReturnTemperature;
  return p;
}

void HzRegelarmatur::setSchaltungsValues(const CHzTemperaturPaar& pair) {
  if (circuitNode) setDesignTemperaturePair(pair);
}

// Stricter than the setter, which needs just a circuit node: reading back also requires that node
// to be a Trennstelle. On the first return the pair is left as the caller passed it.
bool HzRegelarmatur::getSchaltungsValues(CHzTemperaturPaar& pair) const {
  if (!circuitNode || !circuitNode->isTrennstelle()) return false;
  return getDesignTemperatures(pair);
}

int HzRegelarmatur::getNennweite(const vxNetTeilstrecke*) const { return designDn; }

int32_t HzRegelarmatur::getDimensionText(CString& text) const {
  text.Format(TranslateModuleText(L"DN %d"), designDn);
  return designDn;
}

// Hands out one static object shared by all valves of this class, so the caller must not free it
// and should read it before asking another valve. The DN comes from the loss record, not from
// designDn.
SDim* HzRegelarmatur::getConnectionDimension(vxNetBauteil*) {
  static SDim shared;
  // The comma expression in a static initialiser makes reset() run once, on the first call; later
  // calls just overwrite the two fields below.
  static const bool once = (shared.reset(), true);
  (void)once;
  shared.DN = shared.armatur = getOwnDruckverlustDaten().DN;
  return &shared;
}

// Gives the loss the valve should have at least. With both checks on, the larger demand wins; with
// one on, that one counts alone.
double HzRegelarmatur::getTargetPressureLoss(bool primary) const {
  if (checkAuthority) {
    const double side = primary ? primaryPressureLoss : secondaryPressureLoss;
    const double a = std::clamp(minAuthority, 0.01, 0.99);
    // Solves a = r / (side + r) for r. A side loss of 14000 Pa and an authority of 0.3 give 14000
    // * 0.3 / 0.7 = 6000 Pa, above the default 3000 Pa minimum; a side loss of 0 gives 0, so the
    // minimum applies if checked. The clamp above keeps 1 - a from reaching zero.
    const double r = side * a / (1.0 - a);
    if (checkMinPressureLoss) return r > minPressureLoss ? r : minPressureLoss;
    return r;
  }
  return checkMinPressureLoss ? minPressureLoss : 0.0;
}

double HzRegelarmatur::getActualAuthority() const {
  return getAuthority(static_cast<float>(getOwnDruckverlustDaten().getPressureLoss()));
}

bool HzRegelarmatur::hasCatalogueModel() const {
  const vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(armatur);
  return m && m->getArmaturCount() > 0;
}

// A catalogue model with at least one valve replaces kvsSeries entirely; the two are not merged.
// An index held in kvsMode therefore means a different size once the model changes. The model test
// must agree with hasCatalogueModel.
std::vector<KVS_NENNWEITE> HzRegelarmatur::candidates() const {
  if (const vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(armatur);
      m && m->getArmaturCount() > 0) {
    std::vector<KVS_NENNWEITE> list;
    for (int i = 0; i < m->getArmaturCount(); ++i)
      list.push_back({m->getArmaturAt(i)->getKvs(), m->getArmaturAt(i)->getDN(), 0});
    return list;
  }
  return kvsSeries;
}

// Three cases, tested in this order: the user's own kvs and DN, a fixed index into candidates(),
// or the automatic choice. The first two ignore flow, density, pipe DN and target loss. An index
// past the end of the list, or a negative result from waehleKvs, returns a default KVS_NENNWEITE,
// so callers must be ready for an entry that is no real size.
KVS_NENNWEITE HzRegelarmatur::selectKvs(int pipeDn, double Q, double rho, bool primary) const {
  if (kvsMode == kBenutzer) return {userKvs, getGivenNennweite(), 0};
  const std::vector<KVS_NENNWEITE> list = candidates();
  if (kvsMode >= 0)
    return kvsMode < static_cast<int>(list.size()) ? list[static_cast<size_t>(kvsMode)] : KVS_NENNWEITE();
  const int i = RnArmaturContainer::waehleKvs(list, Q, rho, getTargetPressureLoss(primary), pipeDn);
  return i >= 0 ? list[static_cast<size_t>(i)] : KVS_NENNWEITE();
}

void HzRegelarmatur::normalizeSettings() {
  // Old mode 0 meant automatic sizing by authority alone, old mode 1 the user's value. The word is
  // set to -1 afterwards so that a second call does not undo later changes to kvsMode.
  if (legacyKvsMode == 0) {
    kvsMode = kAutomatisch;
    checkAuthority = 1;
    checkMinPressureLoss = 0;
  } else if (legacyKvsMode == 1) {
    kvsMode = kBenutzer;
  }
  legacyKvsMode = -1;
  // At least one criterion has to stay on; with both off, getTargetPressureLoss would return 0 and
  // automatic sizing would have no loss to aim for.
  if (!checkAuthority && !checkMinPressureLoss) checkAuthority = 1;
  // The finite test must come first, since std::clamp passes NaN through. A stored 1.5 becomes
  // 0.99, while NaN becomes 0.3.
  minAuthority = std::isfinite(minAuthority) ? std::clamp(minAuthority, 0.01, 0.99) : 0.3;
  // A stored index is not taken at its word, as the list may have changed. The size is looked up
  // again by the given DN and userKvs, with a small tolerance for floating-point values; the first
  // match supplies the new index, and no match falls back to automatic.
  if (kvsMode >= 0) {
    const std::vector<KVS_NENNWEITE> list = candidates();
    int found = kAutomatisch;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].dn == getGivenNennweite() && std::fabs(list[i].kvs - userKvs) < 0.0001) {
        found = static_cast<int>(i);
        break;
      }
    kvsMode = found;
  } else if (kvsMode != kBenutzer) {
    kvsMode = kAutomatisch;
  }
}

CString HzRegelarmatur::catalogueText() const {
  if (!hasCatalogueModel()) return CString();
  HzArmaturContainer& c = HzArmaturContainer::instance();
  CString text;
  text.Format(L"%s %s %s", c.getManufacturer(armatur).GetString(), c.getModelType(armatur).GetString(),
              c.getAusfuehrung(armatur).GetString());
  return text;
}

// Own design values, loss record and armatur.nDN are set together so that sizing, pressure loss
// and the catalogue reference speak of the same size.
void HzRegelarmatur::applySelection(const KVS_NENNWEITE& chosen, CHzDruckverlustDaten& record) {
  designKvs = chosen.kvs;
  designDn = chosen.dn;
  designExtra = chosen.extra;
  record.setKvRegelventil(designKvs);
  armatur.nDN = designDn;
}

bool HzRegelarmatur::hasSchaltung(const vxNetFliessweg*) const { return circuitNode && circuitNode->isTrennstelle(); }

// A catalogue valve that supplies its own bill lines ends the work here. Otherwise a neutral line
// is written, followed by the article-set lines, with empty catalogue key and name when there is
// no configuration.
bool HzRegelarmatur::addRegelBill(StListeClass& list, const CString& description) {
  if (addArmaturBillOfMaterials(armatur, list)) return true;
  CString dimension;
  const int dn = getDimensionText(dimension);
  addOwnBillLine(list, description + L"\n" + getConnectionMaterialHint(), dimension, dn);
  const CHzKonfiguration* c = GetHzKonfiguration();
  addArtikelSetLines(list, c ? c->catalogueKey : CString(), c ? c->catalogueName : CString(), 1.0);
  return true;
}

// Title and text are translated here, so callers pass the untranslated wording. Without a current
// installation the message is dropped.
void HzRegelarmatur::report(ReportKind kind, ReportLevel level, const wchar_t* title, const wchar_t* text,
                            bool merge) const {
  vxNetAnlage* installation = GetHzCurrentAnlage();
  if (!installation) return;
  ReportTo(kind, level, TranslateModuleText(title), TranslateModuleText(text),
           {.installation = installation, .component = const_cast<HzRegelarmatur*>(this)}, merge);
}

// Each entry starts with a line break, so the result is meant to be appended to a heading.
CString HzRegelarmatur::describeValues() const {
  CString text;
  if (circuitNode)
    text += L"\n" + TranslateModuleText(L"Hydraulische Schaltung") + L": " + circuitNode->getSchaltungsartName();
  CString setting;
  getSettingText(setting);
  if (!setting.IsEmpty()) text += L"\n" + setting;
  CString line;
  text += L"\n" + TranslateModuleText(L"Armaturentyp") + L": " + typeName();
  line.Format(TranslateModuleText(L"DN %d"), designDn);
  text += L"\n" + line;
  const CString m3h = vxTranslation::TranslateUnits(L"m³/h"), pa = vxTranslation::TranslateUnits(L"Pa");
  line.Format(L"%s: %.2f %s", TranslateModuleText(L"@Durchlassbeiwert@kvs").GetString(), designKvs, m3h.GetString());
  text += L"\n" + line;
  line.Format(L"%s: %.0f %s", TranslateModuleText(L"Druckverlust").GetString(),
              getOwnDruckverlustDaten().getPressureLoss(), pa.GetString());
  text += L"\n" + line;
  const double a = getActualAuthority();
  // A negative authority stands for "no value" and prints as a dash.
  if (a >= 0)
    line.Format(L"%s: %.0f %s", TranslateModuleText(L"Autorität").GetString(), a * 100.0, L"%");
  else
    line.Format(L"%s: -", TranslateModuleText(L"Autorität").GetString());
  text += L"\n" + line;
  if (characteristic != -1) text += L"\n" + GetKennlinienName(characteristic);
  return text;
}

bool HzRegelarmatur::getResultLine(CString& text) const {
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  const double a = getActualAuthority(), loss = r.getPressureLoss();
  // Both sides are rounded to the printed precision before comparing, so a line cannot show 30 %
  // and still be marked as below 30 %: 0.298 against 0.3 gets no "!". The loss is compared in
  // whole pascals for the same reason.
  const bool authorityMark = checkAuthority && HzRoundTo(minAuthority, 2) > HzRoundTo(a, 2);
  const bool lossMark = checkMinPressureLoss && HzRoundTo(minPressureLoss, 0) > HzRoundTo(loss, 0);
  CString dn, setting;
  dn.Format(TranslateModuleText(L"DN %d"), designDn);
  getSettingText(setting);
  const CString model = hasCatalogueModel() ? HzArmaturContainer::instance().getModelType(armatur)
                                            : TranslateModuleText(L"Neutrale Armatur");
  // The mark has a column of its own, a blank when unset, so the list stays aligned.
  text.Format(L"%6ld  %10s  %s%6.0f %s  %s%6.0f %s  %8.3f %s  %-20s  %-20s  %-20s  %s", static_cast<long>(getNumber()),
              dn.GetString(), authorityMark ? L"!" : L" ", a * 100.0, L"%", lossMark ? L"!" : L" ", loss,
              vxTranslation::TranslateUnits(L"Pa").GetString(), static_cast<double>(r.kv),
              vxTranslation::TranslateUnits(L"m³/h").GetString(), typeName().GetString(),
              (characteristic == -1 ? CString() : GetKennlinienName(characteristic)).GetString(), setting.GetString(),
              model.GetString());
  return true;
}

// Catalogue text labels are tried first, then this class's keys, and whatever remains goes to the
// base class.
bool HzRegelarmatur::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  if (FillHzArmaturTextLabel(attribute, armatur)) return true;
  CHzTemperaturPaar pair;
  const bool temperatures = getDesignTemperatures(pair);
  // Temperatures are held in kelvin and shown in °C: 343.15 becomes 70.0. Without design
  // temperatures the label shows 0 rather than a converted empty pair.
  if (HzIsLabelKey(attribute, L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VL"))
    return HzSetLabelNumber(attribute, temperatures ? pair.supply - 273.15 : 0.0, 5002, 5002, 1);
  if (HzIsLabelKey(attribute, L"VX_HT_DESIGN_TEMPERATURE_RETURN", L"RL"))
    return HzSetLabelNumber(attribute, temperatures ? pair.ret - 273.15 : 0.0, 5002, 5002, 1);
  if (HzIsLabelKey(attribute, L"VX_HT_KV_VALUE", L"KV")) return HzSetLabelNumber(attribute, designKvs, 15001, 15001, 3);
  if (HzIsLabelKey(attribute, L"VX_HT_ELEMENT_DN", L"DN")) {
    CString dn;
    dn.Format(L"%d", designDn);
    attribute.setText(dn);
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}
