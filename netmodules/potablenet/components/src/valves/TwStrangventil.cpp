// The circulation balancing valve: its setting modes, kv limits and setting, the catalogue valve
// it loads, its pressure loss per circulation set, reports, records, labels and bill of material.
#include "netmodel/TwStrangventil.h"

#include <algorithm>
#include <cfloat>
#include <new>

#include <corebase/Units.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/UnitFactors.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netcommon/StListe.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/DesignAttributes.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/WaterProperties.h"
#include "dialogs/components/ZStrangventilVDIDlg.h"

using vxVDIArmaturen::vxArmatur;
using vxVDIArmaturen::vxArmaturDross;
using vxVDIArmaturen::vxArmaturThermoDross;

namespace {
constexpr uint32_t kColdWaterCirculation = 0x40;  // medium bit of a cold-water circulation
constexpr double kKvRangeShare = 0.9;             // share of the kv range the balancing may use
constexpr int32_t kOldModusKv = 0;                // modes of old records
constexpr int32_t kOldModusThermostatisch = 1;

TwArmaturContainer& Container() { return TwArmaturContainer::instance(); }

// The result is in kelvin, like the stored temperatures; callers that need Celsius subtract the
// offset themselves. 333.15 K and 328.15 K give 330.65 K, which is 57.5 °C.
double MeanTemperature(const CZirkErgebnis::Set& set) { return (set.inletTemperature + set.outletTemperature) / 2.0; }

// The installation of a section: its owner, or the owner of its flow path.
vxNetAnlage* InstallationOf(const vxNetTeilstrecke* section) {
  if (!section) return nullptr;
  // A section can hang directly on an installation or on a flow path, so both are tried. Null
  // comes back if neither leads to an installation.
  if (auto* installation = dynamic_cast<vxNetAnlage*>(section->getOwner())) return installation;
  auto* path = dynamic_cast<vxNetFliessweg*>(section->getOwner());
  return path ? dynamic_cast<vxNetAnlage*>(path->getOwner()) : nullptr;
}

void Report(TwStrangventil& valve, ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) {
  // A valve without a section, or with one outside an installation, is reported under the current
  // installation of the net. The title is translated here, whereas the text has to arrive
  // translated.
  vxNetAnlage* installation = InstallationOf(valve.getTeilstrecke());
  if (!installation)
    if (const vxNetContainer* net = GetNetContainer()) installation = net->getCurrentAnlage();
  ReportTo(
      kind, level, Translate(title), text,
      {.installation = installation, .section = valve.getTeilstrecke(), .component = &valve, .point = vxBasePoint3d()},
      true);
}

CString KvText(double kv) {
  const vxUnitSetting* unit = usDurchflusskoeffizient_m3h();
  // Without a unit setting the text is empty, so a message can still be put together.
  return unit ? vxUnits::base2TargetString(kv, unit) : CString();
}

}  // namespace

TwStrangventil::TwStrangventil(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

vxNetBauteil* TwStrangventil::create(const CString& id) { return new (std::nothrow) TwStrangventil(id); }

CString TwStrangventil::getLabelElementKey() const { return L"VX_PW_VALVE_HYDRAULIC_BALANCE"; }

int32_t TwStrangventil::calculate() {
  // The two plain losses stay 0 because this valve's loss belongs to the circulation sets, which
  // calculatePressureLoss fills.
  getDruckverlust().apparatusLoss1 = 0.0f;
  getDruckverlust().apparatusLoss2 = 0.0f;
  calculatePressureLoss();
  return 99;
}

bool TwStrangventil::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  einstellung.reset();
  armatur.clear();
  festeDimension.set = false;
  festeDimension.DN = 0;
  modus = kModusKv;
  // Only a design attribute sets this flag. The #TST tag below chooses the mode but leaves the
  // kind open, so loadArmatur may still change it according to the preselection.
  kindGiven = false;
  designSetTemperature = -1.0;
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#DMW")) setDiameterChange(static_cast<int>(tag.value()) != 0);
    // A #TST tag with a value of 0 or less keeps the kv mode set above.
    if (tag.is(L"#TST") && static_cast<int>(tag.value()) > 0) modus = kModusThermostatisch;
  }
  return true;
}

void TwStrangventil::setDefaults() {
  TwBauteilFrame::setDefaults();
  einstellung.reset();
  armatur.clear();
  festeDimension.reset();
  setDiameterChange(false);
  // Settings stored per stage are dropped as well; getStufenEinstellungen creates them anew when
  // they are next needed.
  stufen.reset();
  modus = kModusKv;
  kindGiven = false;
  designSetTemperature = -1.0;
}

INT_PTR TwStrangventil::showPropertiesDialog(CWnd* parent) {
  if (!parent)
    if (CADWrapper* cad = CadInterface::Get()) parent = cad->getMainWindow();
  CZStrangventilVDIDlg dlg(this, parent);
  // The dialog works on copies, and the valve takes them over after OK. Cancelling therefore
  // leaves name, valve, dimension, mode and setting untouched.
  dlg.m_name = getDisplayName();
  dlg.m_armatur = armatur;
  dlg.m_dimension.assign(festeDimension);
  dlg.m_modus = modus;
  dlg.m_einstellung = einstellung;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  if (dlg.m_name != getDisplayName()) setName(dlg.m_name);
  armatur = dlg.m_armatur;
  festeDimension.assign(dlg.m_dimension);
  modus = dlg.m_modus;
  einstellung = dlg.m_einstellung;
  return result;
}

int16_t TwStrangventil::assignDimension() { return static_cast<int16_t>(festeDimension.DN); }

int32_t TwStrangventil::getDimensionText(CString& text) const {
  // The DN of the chosen catalogue valve goes first, then the valve's own DN. A fixed own DN is
  // marked with a star, as in "*DN 20"; with neither, the text is empty and the number 0.
  if (const vxArmatur* valve = Container().getArmatur(armatur)) {
    text.Format(Translate(L"DN %d"), valve->getDN());
    return valve->getDN();
  }
  if (festeDimension.DN > 0) {
    text.Format(Translate(L"DN %d"), festeDimension.DN);
    if (festeDimension.set) text = L"*" + text;
    return festeDimension.DN;
  }
  text.Empty();
  return 0;
}

// ---- records

bool TwStrangventil::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // The valve's data is spread over three record types: mode and setting, dimension, and the
  // catalogue id. Other types receive just the base part. readXData has to follow the same split
  // and order.
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      filer.writeInt32(modus);
      // Three empty strings hold places in the record. readXData reads and drops them, so leaving
      // them out would shift every value behind them.
      for (int i = 0; i < 3; ++i) filer.writeString(CString());
      for (double v : {einstellung.kvSoll, einstellung.kvEinstellung, einstellung.kvFest, einstellung.sollTemperatur,
                       einstellung.sollTemperatur2, einstellung.mittelTemperatur})
        filer.writeDouble(v);
      filer.writeInt32(armatur.nLokal);
      filer.writeInt32(armatur.nEinstellung);
      break;
    case Vexaro::ftAnschluss:
      filer.writeInt32(festeDimension.DN);
      filer.writeBool(festeDimension.set);
      break;
    case Vexaro::ftMaterial: filer.writeInt32(armatur.nId); break;
    default: break;
  }
  return filer.status();
}

bool TwStrangventil::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      int32_t stored = modus;
      if (!filer.readInt32(stored)) break;
      // Old records number the modes 0 and 1, newer ones use the present constants; both are
      // accepted. An unknown number leaves the mode as it was.
      if (stored == kOldModusKv || stored == kModusKv)
        modus = kModusKv;
      else if (stored == kOldModusThermostatisch || stored == kModusThermostatisch)
        modus = kModusThermostatisch;
      CString dropped;
      for (int i = 0; i < 3; ++i) filer.readString(dropped);
      // A failed read ends this inner loop, not the case, so the following reads are still tried.
      // The caller learns of the failure through the filer status returned at the end.
      for (double* v : {&einstellung.kvSoll, &einstellung.kvEinstellung, &einstellung.kvFest,
                        &einstellung.sollTemperatur, &einstellung.sollTemperatur2, &einstellung.mittelTemperatur})
        if (!filer.readDouble(*v)) break;
      filer.readInt32(armatur.nLokal);
      filer.readInt32(armatur.nEinstellung);
      break;
    }
    case Vexaro::ftAnschluss: {
      int32_t dn = festeDimension.DN;
      // Read into a local first, so a failed read keeps the present DN.
      if (filer.readInt32(dn)) festeDimension.DN = dn;
      filer.readBool(festeDimension.set);
      break;
    }
    case Vexaro::ftMaterial: filer.readInt32(armatur.nId); break;
    default: break;
  }
  return filer.status();
}

// ---- kv values and the catalogue valve

int32_t TwStrangventil::referenceDn() const {
  if (festeDimension.set) return festeDimension.DN;
  const vxNetTeilstrecke* section = getTeilstrecke();
  return section ? section->getDimension().DN : 0;
}

double TwStrangventil::meanNormalTemperature() const {
  const CZirkErgebnis* results = getZirkErgebnis();
  // In Celsius, as the valve searches use it. Without circulation results it is 0.
  return results ? MeanTemperature(results->normal) - units::kKelvinAtZeroCelsius : 0.0;
}

bool TwStrangventil::hasPassendeArmatur() const {
  // A local valve counts as suitable without a look at its class. Otherwise the class has to fit
  // the mode, and an id that finds no valve fails the cast and gives false.
  if (isLocalArmatur()) return true;
  const vxArmatur* valve = Container().getArmatur(armatur);
  return isThermostatisch() ? dynamic_cast<const vxArmaturThermoDross*>(valve) != nullptr
                            : dynamic_cast<const vxArmaturDross*>(valve) != nullptr;
}

double TwStrangventil::getKvMin() const {
  const vxArmatur* valve = Container().getArmatur(armatur);
  const bool ofKind = isThermostatisch() ? dynamic_cast<const vxArmaturThermoDross*>(valve) != nullptr
                                         : dynamic_cast<const vxArmaturDross*>(valve) != nullptr;
  // A valve whose class does not fit the mode gives 0, the same as no valve, so its limits cannot
  // enter the calculation of the other kind.
  return ofKind ? valve->getKvmin() : 0.0;
}

double TwStrangventil::getKvMax() {
  // This is more than a plain query: it also refreshes the mean temperature kept in the setting.
  einstellung.mittelTemperatur = meanNormalTemperature();
  const vxArmatur* valve = Container().getArmatur(armatur);
  const bool ofKind = isThermostatisch() ? dynamic_cast<const vxArmaturThermoDross*>(valve) != nullptr
                                         : dynamic_cast<const vxArmaturDross*>(valve) != nullptr;
  return ofKind ? valve->getKvmax() : 0.0;
}

double TwStrangventil::getKvGrenze() {
  double thermo = 0.0;
  if (isThermostatisch()) {
    // The search runs on copies: asking for the limit changes neither valve nor setting.
    ARMATUR ref = armatur;
    double soll = einstellung.sollTemperatur, soll2 = einstellung.sollTemperatur2;
    const bool found = isLocalArmatur()
                           ? Container().findLocalThermoDrossel(einstellung.kvSoll, einstellung.mittelTemperatur, soll,
                                                                ref, festeDimension.set)
                           : Container().findGlobalThermoDrossel(einstellung.kvSoll, einstellung.mittelTemperatur, soll,
                                                                 soll2, ref, festeDimension.set);
    if (found)
      if (const auto* valve = dynamic_cast<const vxArmaturThermoDross*>(Container().getArmatur(ref)))
        thermo = valve->getKvMaxByTemperatur(einstellung.mittelTemperatur);
  }
  const double kvMin = getKvMin();
  // The upper tenth of the range is kept out of the balancing. A valve from 0.5 to 2.5 gives 0.5 +
  // 0.9 · 2.0 = 2.3.
  const double range = kvMin + kKvRangeShare * (getKvMax() - kvMin);
  // With both limits known the tighter one counts: 1.8 from the temperature and 2.3 from the range
  // give 1.8. If one of them is 0 it means unknown, and the larger picks the other.
  if (thermo > 0.0 && range > 0.0) return std::min(thermo, range);
  return std::max(thermo, range);
}

void TwStrangventil::setKvSoll(double kv) {
  einstellung.kvSoll = kv;
  // A new wanted kv ends a fixed setting. The -1 reads as "not fixed", since every use of kvFest
  // tests for a value above 0.
  einstellung.kvFest = -1.0;
  einstellung.sollTemperatur2 = -1.0;
}

const CStrangventilEinstellung* TwStrangventil::settingOf(int stage) const {
  // Stage -1 is the current setting, 1 and 2 are the stored stages. Other numbers, and stages that
  // have not been created yet, give null, which the callers turn into 0.
  if (stage == -1) return &einstellung;
  if (!stufen) return nullptr;
  if (stage == 1) return &stufen->stufe1;
  if (stage == 2) return &stufen->stufe2;
  return nullptr;
}

double TwStrangventil::getKvSoll(int stage) const {
  const CStrangventilEinstellung* setting = settingOf(stage);
  return setting ? setting->kvSoll : 0.0;
}

double TwStrangventil::getThermoKv(double temperature, int stage) const {
  if (!isThermostatisch()) return 0.0;
  const CStrangventilEinstellung* setting = settingOf(stage);
  const auto* valve = dynamic_cast<const vxArmaturThermoDross*>(Container().getArmatur(armatur));
  if (!setting || !valve) return 0.0;
  // The set temperature picks the curve, and the water temperature in Celsius then gives the kv on
  // it. Each missing link, be it setting, valve or curve, ends in 0.
  const auto* curve = valve->getFunktion(setting->getSollTemperatur(), true);
  if (!curve) return 0.0;
  const double kv = vxArmaturThermoDross::getKv(*curve, temperature);
  // DBL_MAX marks a temperature for which the curve yields no kv; passed on as it is, it would
  // look like an enormous opening.
  return kv == DBL_MAX ? 0.0 : kv;
}

// With search set, the valve and its setting are looked up anew and stored in armatur and
// einstellung. Without it the stored values are just read. In thermostatic mode the result is 0
// and nothing is searched.
double TwStrangventil::getKvEinstellung(bool search) {
  if (modus != kModusKv) return 0.0;
  const double kv = einstellung.kvFest > 0.0 ? einstellung.kvFest : einstellung.kvSoll;
  if (search) {
    TwArmaturContainer& c = Container();
    if (isLocalArmatur())
      c.findArmaturenEinstellung(kv, kModusKv, false, armatur);
    else
      c.findGlobalVariablenWiderstand(kv, kModusKv, armatur, false, false);
    // Cleared before the lookup, so a search without a match cannot leave the kv of an earlier
    // valve behind.
    einstellung.kvEinstellung = 0.0;
    if (const auto* valve = dynamic_cast<const vxArmaturDross*>(c.getArmatur(armatur))) {
      // The index can lie outside the curve when no point fits, hence the range check. Of a curve
      // point, y is the kv and x the position on the valve, which getEinstellungPosition returns.
      const int i = RnArmaturContainer::findEinstellung(valve, kv, false);
      if (i >= 0 && i < valve->m_kurveDross.getSize()) einstellung.kvEinstellung = valve->m_kurveDross.getAt(i).y;
    }
  }
  // A fixed kv goes before the one found on the valve, and that before the wanted one. With a
  // wanted kv of 1.2 and a curve point of 1.25 the result is 1.25; without a point it is 1.2.
  if (einstellung.kvFest > 0.0) return einstellung.kvFest;
  if (einstellung.kvEinstellung > 0.0) return einstellung.kvEinstellung;
  return einstellung.kvSoll;
}

double TwStrangventil::getEinstellungPosition() const {
  if (modus != kModusKv) return 0.0;
  const double kv = einstellung.kvFest > 0.0 ? einstellung.kvFest : einstellung.kvSoll;
  // Works on the valve already loaded and starts no search of its own, so loading has to come
  // first. Without a fitting valve or curve point the position is 0.
  const auto* valve = dynamic_cast<const vxArmaturDross*>(Container().getArmatur(armatur));
  if (!valve) return 0.0;
  const int i = RnArmaturContainer::findEinstellung(valve, kv, false);
  return i >= 0 && i < valve->m_kurveDross.getSize() ? valve->m_kurveDross.getAt(i).x : 0.0;
}

std::vector<double> TwStrangventil::getEinstellungKvs() const {
  std::vector<double> kvs;
  if (modus != kModusKv) return kvs;
  if (const auto* valve = dynamic_cast<const vxArmaturDross*>(Container().getArmatur(armatur)))
    for (int i = 0; i < valve->m_kurveDross.getSize(); ++i) kvs.push_back(valve->m_kurveDross.getAt(i).y);
  return kvs;
}

bool TwStrangventil::loadArmatur() {
  TwArmaturContainer& c = Container();
  // The searches below depend on the mean temperature, and old findings must not steer them. So
  // temperature and DN are renewed and the setting is cleared first.
  einstellung.mittelTemperatur = meanNormalTemperature();
  armatur.nEinstellung = -1;
  armatur.nTyp = -1;
  einstellung.kvEinstellung = 0.0;
  einstellung.sollTemperatur2 = -1.0;
  armatur.nDN = referenceDn();
  // A local valve that the container no longer knows is given up, and the search below goes
  // through the global preselection instead of failing on a dead id.
  if (armatur.nId > 0 && armatur.nLokal && !c.getArmatur(armatur)) {
    armatur.nId = 0;
    armatur.nLokal = 0;
  }
  // These two values leave the mode open. The preselection decides: thermostatic as soon as it
  // holds at least one such valve, otherwise the kv mode.
  if (modus == 5555 || modus == -1)
    modus = c.getCountOf(kModusThermostatisch, false) > 0 ? kModusThermostatisch : kModusKv;
  // A valve whose kind nothing gave takes the kind the preselection offers when it offers one only.
  if (!kindGiven && !isLocalArmatur() && modus == kModusKv && c.getCountOf(kModusKv, false) == 0 &&
      c.getCountOf(kModusThermostatisch, false) > 0)
    modus = kModusThermostatisch;
  // A kv fixed by hand steers the search in place of the wanted one, so the setting stays put when
  // the balancing wants another kv.
  const double kv = einstellung.kvFest > 0.0 ? einstellung.kvFest : einstellung.kvSoll;
  // For a local valve its setting is looked for; otherwise the search may choose the valve as
  // well. That an attempt found nothing is not told by the result, which is true, but by
  // selectArmatur later.
  if (isLocalArmatur()) {
    if (modus == kModusKv)
      c.findArmaturenEinstellung(kv, kModusKv, false, armatur);
    else
      c.findLocalThermoDrossel(kv, einstellung.mittelTemperatur, einstellung.sollTemperatur, armatur,
                               festeDimension.set);
  } else if (modus == kModusKv) {
    c.findGlobalVariablenWiderstand(kv, kModusKv, armatur, false, false);
  } else {
    c.findGlobalThermoDrossel(kv, einstellung.mittelTemperatur, einstellung.sollTemperatur, einstellung.sollTemperatur2,
                              armatur, festeDimension.set);
  }
  // A set temperature given holds: the valve works on its curve.
  if (isThermostatisch() && designSetTemperature > 0.0) einstellung.sollTemperatur2 = designSetTemperature;
  return true;
}

void TwStrangventil::prepareCalculation() {
  TwBauteilFrame::prepareCalculation();
  CString kind;
  // The kind is settled before the set temperature is read, because the temperature is accepted or
  // refused depending on the mode.
  if (ReadDesignText(*this, kAttrKind, kVarKind, kind) == DesignValue::kTaken) {
    if (kind.CompareNoCase(L"Strangregulierventil") == 0) {
      modus = kModusKv;
      kindGiven = true;
    } else if (kind.CompareNoCase(L"Thermostatventil") == 0) {
      modus = kModusThermostatisch;
      kindGiven = true;
    } else {
      // An unknown kind is reported and ignored; mode and kindGiven keep their values.
      ReportDesignRefusal(*this, kAttrKind, kind,
                          Translate(L"gültig sind \"Strangregulierventil\" und \"Thermostatventil\""));
    }
  }
  double celsius = 0.0;
  if (ReadDesignNumber(*this, kAttrSetTemperature, kVarSetTemperature, kMinSetTemperature, kMaxSetTemperature,
                       celsius) != DesignValue::kTaken)
    return;
  CString text;
  text.Format(L"%g", celsius);
  const C1988Config* settings = GetModuleSettings();
  // The upper limit is the hot water temperature in Celsius, or 60 without settings. A set
  // temperature equal to it is accepted: at 60, a value of 60 passes and 61 is refused.
  const double hot = settings ? settings->hotWaterTemperature - units::kKelvinAtZeroCelsius : 60.0;
  if (!isThermostatisch()) {
    ReportDesignRefusal(*this, kAttrSetTemperature, text,
                        Translate(L"nur ein Thermostatventil hat eine Solltemperatur"));
  } else if (celsius > hot) {
    CString why;
    why.Format(Translate(L"über der Warmwassertemperatur von %g °C"), hot);
    ReportDesignRefusal(*this, kAttrSetTemperature, text, why);
  } else {
    // Kept apart from einstellung, because loadArmatur clears the set temperature there on each
    // run and then puts this one back.
    designSetTemperature = celsius;
  }
}

bool TwStrangventil::updateArmatur() {
  const int32_t calculationCase = GetCalculationCase();
  // Valves are loaded in calculation cases 0 and 3; in the others the valve and its setting stay
  // as they are and the result is false.
  if (calculationCase != 0 && calculationCase != 3) return false;
  const TwArmaturContainer& c = Container();
  // Without a local valve and without a preselected model of either kind there is nothing to
  // search.
  if (!isLocalArmatur() && !c.bHasGlobalArmaturenmodell(kModusThermostatisch) && !c.bHasGlobalArmaturenmodell(kModusKv))
    return false;
  loadArmatur();
  // In case 3 the setting just found is also stored under the installation's current stage, so it
  // has to follow loadArmatur. The other stage keeps its setting, and getKvSoll and getThermoKv
  // can read both later.
  if (calculationCase == 3)
    if (const vxNetAnlage* installation = InstallationOf(getTeilstrecke())) {
      int stage = 0;
      double temperature = 0.0, spread = 0.0;
      installation->getUfcSettings(stage, temperature, spread);
      if (stage == 1) getStufenEinstellungen()->stufe1 = einstellung;
      if (stage == 2) getStufenEinstellungen()->stufe2 = einstellung;
    }
  return true;
}

CStrangventilStufenEinstellungen* TwStrangventil::getStufenEinstellungen() {
  // Created on first use. The valve owns the object; the pointer returned is valid until
  // setDefaults drops it.
  if (!stufen) stufen = std::make_unique<CStrangventilStufenEinstellungen>();
  return stufen.get();
}

bool TwStrangventil::hasDesinfektion() const {
  if (!isThermostatisch()) return false;
  const auto* valve = dynamic_cast<const vxArmaturThermoDross*>(Container().getArmatur(armatur));
  // A thermostatic valve counts as able to disinfect as long as no catalogue valve is found; a
  // found one answers for itself.
  return !valve || valve->hasDesinfektion();
}

void TwStrangventil::getArmaturTexte(CString& manufacturer, CString& modelType, CString& version) const {
  manufacturer = Container().getManufacturer(armatur);
  modelType = Container().getModelType(armatur);
  version = Container().getAusfuehrung(armatur);
}

CString TwStrangventil::getArtikelNr() const { return Container().getArtikelNr(armatur); }

void TwStrangventil::setManualHead() {
  updateArmatur();
  // Loading finds the setting but leaves its kv at 0; without this search fixing would fix 0, which
  // counts as not fixed.
  if (modus == kModusKv) getKvEinstellung(true);
  // The DN comes from the valve just loaded and is fixed together with the setting, so later
  // searches stay with this size.
  festeDimension.DN = armatur.nDN;
  festeDimension.set = true;
  if (modus == kModusKv)
    einstellung.kvFest = einstellung.kvEinstellung;
  else
    einstellung.sollTemperatur2 = einstellung.sollTemperatur;
}

void TwStrangventil::clearManualHead() {
  // All fixed values have to go before updateArmatur, since the search reads them and would
  // otherwise find the same fixed size and kv again.
  festeDimension.DN = 0;
  einstellung.kvFest = -1.0;
  festeDimension.set = false;
  einstellung.sollTemperatur2 = -1.0;
  updateArmatur();
}

bool TwStrangventil::takeArmaturSelection(void* selection) {
  // The pointer must lead to an ARMATUR, as the cast cannot check it. Null or a type other than
  // the two modes is refused without a change.
  const auto* chosen = static_cast<const ARMATUR*>(selection);
  if (!chosen || (chosen->nTyp != kModusKv && chosen->nTyp != kModusThermostatisch)) return false;
  armatur.nId = chosen->nId;
  // Marks the valve as chosen for this component, so loadArmatur looks for a setting of it and
  // does not pick another from the preselection.
  armatur.nLokal = 1;
  modus = chosen->nTyp;
  return true;
}

// ---- pressure loss and reports

void TwStrangventil::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  const int32_t calculationCase = GetCalculationCase();
  results->resetForCalculationCase(calculationCase);
  const double normalMean = MeanTemperature(results->normal);
  const double disinfectionMean = MeanTemperature(results->disinfection);
  // Each set has its own density from its own mean temperature, taken in kelvin here.
  const double rho = GetWasserDichte(normalMean), rhoD = GetWasserDichte(disinfectionMean);
  // In these cases updateArmatur loads nothing, so the DN is brought up to date here.
  if (calculationCase == 1 || calculationCase == 2) armatur.nDN = referenceDn();
  double kvNormal = 0.0, kvDisinfection = 0.0;
  if (modus == kModusKv) {
    // A fixed opening has the same kv in both sets. It is searched anew here, which also updates
    // the stored valve setting.
    kvNormal = kvDisinfection = getKvEinstellung(true);
  } else {
    // Whatever is not the kv mode is treated as thermostatic from here on, including a mode still
    // open.
    modus = kModusThermostatisch;
    // The thermostatic valve opens differently at each temperature, so each set gets its own kv
    // from the current setting's curve. That curve takes Celsius, hence the offset.
    kvNormal = getThermoKv(normalMean - units::kKelvinAtZeroCelsius, -1);
    kvDisinfection = getThermoKv(disinfectionMean - units::kKelvinAtZeroCelsius, -1);
  }
  results->normal.kv = kvNormal;
  results->normal.apparatusLoss = GetKvDruckverlust(kvNormal, rho, results->normal.massFlow);
  results->disinfection.kv = kvDisinfection;
  results->disinfection.apparatusLoss = GetKvDruckverlust(kvDisinfection, rhoD, results->disinfection.massFlow);
}

void TwStrangventil::selectArmatur() {
  const TwArmaturContainer& c = Container();
  const vxArmatur* valve = c.getArmatur(armatur);
  if (!valve) {
    CString text;
    // Tells an empty preselection from a search without a match, since the user has to act
    // differently. The hint about releasing the DN appears only if it is fixed.
    if (c.getCountOf(modus, false) == 0) {
      text = Translate(L"In der Ventilvorauswahl sind keine passenden Ventile ausgewählt.");
    } else {
      text = Translate(L"Es konnte keine passende Armatur gefunden werden.");
      if (festeDimension.set) text += L"\n" + Translate(L"Es muss ggf. die Nennweite der Armatur gelöst werden");
      text += L"\n" + Translate(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden.");
    }
    Report(*this, kReportError, kLevelSecond, L"Ungeeignete Ventilauswahl", text);
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  // A negative set temperature with no second one given means the search found no setting. The kv
  // range is then not checked, as one message about the setting is enough.
  if (isThermostatisch() && !(einstellung.sollTemperatur2 > 0.0) && einstellung.sollTemperatur < 0.0) {
    Report(*this, kReportError, kLevelFifth, L"Ungeeignete Ventilauswahl",
           Translate(L"Zu dieser Armatur konnte keine passende Einstellung gefunden werden!"));
  } else if (!RnArmaturContainer::isInKvRange(valve, einstellung.kvSoll)) {
    const CString unit = vxUnits::getUnitLabel(usDurchflusskoeffizient_m3h());
    CString text;
    text.Format(L"%s\n%s = %s %s\n%s = %s ... %s %s",
                Translate(L"Der gesuchte kv-Wert liegt außerhalb des Einstellbereichs der Armatur:").GetString(),
                L"kv(Soll)", KvText(einstellung.kvSoll).GetString(), unit.GetString(), L"kv(Armatur)",
                KvText(valve->getKvmin()).GetString(), KvText(valve->getKvmax()).GetString(), unit.GetString());
    Report(*this, kReportWarning, kLevelSecond, L"Ungeeignete Ventilauswahl", text);
  }
  // Independent of the findings above, so it can come in addition to one of them.
  if (isThermostatisch() && (getMedium() & kColdWaterCirculation))
    Report(*this, kReportWarning, kLevelSecond, L"Unzulässige Bauteilanordnung thermostatischen Regulierventil",
           Translate(L"Einsatz eines thermostatischen Regulierventils innerhalb eines\n") +
               Translate(L"Kaltwasser-Zirkulationsnetzes wird nicht empfohlen."));
}

// ---- bill of material and labels

bool TwStrangventil::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  vxNetTecData* tecData = getTecData();
  // A data set whose flag is 0 keeps the valve out of the list, as does a missing data set.
  if (!tecData || tecData->getStlFlag() == 0) return false;
  // If the catalogue valve supplies its own article, the general line below is left out; otherwise
  // the valve would be listed twice.
  if (determineArmaturMaterial(armatur, list)) return true;
  CString dimensionText;
  const int32_t dn = getDimensionText(dimensionText);
  CString articleNumber;
  // The DN is padded to three digits: DN 20 gives ZZ07020, and an unknown DN gives ZZ07000.
  articleNumber.Format(L"ZZ07%03d", dn);
  // At least one piece is counted, so a piece count of 0 does not make the line vanish. A quantity
  // of 2 with 3 pieces gives 6.
  const double count = quantity * std::max<int>(1, getPieceCount());
  list.AddMMDArtikel(static_cast<float>(count), Translate(L"@Stückliste_Menge@Stck"), getDataSetName(), CString(),
                     getArtikelNr(), CString(), dimensionText, dn, articleNumber, 0);
  if (materialList) addMaterialArticles(list, *materialList, count);
  return true;
}

// The article's name; the data-set name stays the valve's catalogue, by which the next
// determination finds the valve again.
void TwStrangventil::takeValveArticle(MATHANDLE article) {
  const CString catalogue = getDataSetName();
  applyMaterialArticle(article);
  setDataSetName(catalogue);
}

void TwStrangventil::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (!ReadMaterialKeys(*this, keys, 2, true)) return;
  const CString valveCatalogue = getDataSetName();
  const vxArmatur* valve = Container().getArmatur(armatur);
  // All early exits lie before the catalogue is switched, so they have nothing to restore.
  if (valveCatalogue.IsEmpty() || !valve) return;
  CRodeVuzeSystem& system = *getRohrSystem();
  CArtikelSet& own = getArtikelSet(0);
  const MATHANDLE pipeKeys[2] = {static_cast<MATHANDLE>(keys[0]), static_cast<MATHANDLE>(keys[1])};
  // Looked up before the valve's catalogue is selected; the sleeves themselves are added at the
  // end, whether or not an article was found.
  const MATHANDLE sleeves = FindSystemTable(system, SystemTable::kSleevesWarm);
  CString systemCatalogue;
  if (const MATCATALOG c = matdbGetHandleCatalog(system.GetSystem())) matdbGetCatalogName(c, systemCatalogue);
  // Changes the selected catalogue for the whole database access, so the method has to end with
  // SelectDefaultCatalogue.
  if (matdbSelectCatalog(valveCatalogue) == MATDB_OK) {
    // A valve from a catalogue other than the pipe system's brings its connections along. One from
    // the same catalogue has to be found in the system's table first.
    if (valveCatalogue.CompareNoCase(systemCatalogue) != 0) {
      if (const MATHANDLE article = matdbGetKeyHandle(valve->getArtikelNr())) {
        // The connections as the valve's own catalogue lists them.
        MATHANDLE connections[2] = {0, 0};
        ReadArticleConnections(article, connections);
        AddExpandedArticle(own, article, 1.0f, 0);
        POSITION pos = own.GetHeadPosition();
        // Expanding can yield several articles; the first of them gives the valve its name.
        if (const CArtikelSetItem* first = pos ? own.GetNext(pos) : nullptr) takeValveArticle(first->m_hArtikel);
        for (int i = 0; i < 2; ++i) JoinConnectionArticle(*this, connections[i], pipeKeys[i]);
      }
    } else if (const MATHANDLE table = FindSystemTableNamed(system, m_tecData ? m_tecData->getMmtKey() : CString())) {
      // The valve's article among the table's rows, joined by the connections it has there.
      const MATHANDLE wanted = matdbGetKeyHandle(valve->getArtikelNr());
      MATHANDLE row = 0;
      bool listed = false;
      // Walks the rows until the article turns up. A handle of 0 skips the search, so an unknown
      // article number is not taken for a row.
      for (int r = matdbGetFirstRow(table, row); wanted && r == MATDB_OK && row && !listed;
           r = matdbGetNextRow(table, row, row))
        listed = row == wanted;
      // An article missing from the table adds neither valve nor connections.
      if (listed) {
        MATHANDLE connections[2] = {0, 0};
        system.GetAnschluesse(wanted, connections[0], connections[1]);
        takeValveArticle(wanted);
        own.Add(1.0f, wanted, 0);
        for (int i = 0; i < 2; ++i) JoinConnectionArticle(*this, connections[i], pipeKeys[i]);
      }
    }
  }
  if (sleeves) AddProtectiveSleeves(*this, system, sleeves, keys);
  SelectDefaultCatalogue();
}

bool TwStrangventil::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const TwArmaturContainer& c = Container();
    const vxNetTeilstrecke* section = getTeilstrecke();
    const CZirkErgebnis* results = getZirkErgebnis();
    if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"HER")) {
      a.setText(c.getManufacturer(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME", L"TYP")) {
      a.setText(c.getModelType(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME", L"AUSF")) {
      a.setText(c.getAusfuehrung(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_ARTICLE_NUMBER")) {
      a.setText(getArtikelNr());
    } else if (IsLabelKey(a, L"VX_PW_MEDIUM_TYPE")) {
      a.setText(section ? section->getMediumShortText() : CString());
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER")) {
      const vxNetFliessweg* path = section ? section->getFliesswegAt(0) : nullptr;
      SetLabelInteger(a, path ? path->getNumber() : 0);
    } else if (IsLabelKey(a, L"VX_PW_LEG_NUMBER")) {
      SetLabelInteger(a, section ? section->getNumber() : 0);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_SETTING", L"ES")) {
      // A kv valve shows the setting on its scale, a thermostatic one its set temperature with
      // unit, or an empty text if no unit is set.
      if (modus == kModusKv) {
        a.setText(c.getEinstellung(armatur));
      } else {
        const vxUnitSetting* unit = usTemperatur_DegC();
        CString text;
        if (unit)
          text.Format(L"%s %s", vxUnits::base2TargetString(einstellung.getSollTemperatur(), unit).GetString(),
                      vxUnits::getUnitLabel(unit).GetString());
        a.setText(text);
      }
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      SetLabelInteger(a, armatur.nDN);
    } else if (IsLabelKey(a, L"VX_PW_KV_VALUE", L"KV")) {
      // Kv and temperature are those of the normal set; the disinfection set does not appear in
      // the labels. Without results both show 0.
      SetLabelReal(a, results ? results->normal.kv : 0.0, 15001, 3);
    } else if (IsLabelKey(a, L"VX_PW_TEMPERATURE_CIRC", L"TEMP")) {
      SetLabelReal(a, results ? MeanTemperature(results->normal) : 0.0, 5001, 1);
      a.conversion = 5002;
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwStrangventil::getLabelElements() {
  // One list shared by all valves of this kind, living until the program ends, so returning a
  // reference to it is valid.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Regulierventil", BT_STRANGVENTIL, {},
                 {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                  {1, 47, L"VX_PW_TEMPERATURE_CIRC", L"@Label@Temperatur"},
                  {1, 50, L"VX_PW_KV_VALUE", L"@Label@Kv-Wert"},
                  {1, 58, L"VX_PW_ELEMENT_SETTING", L"@Label@Einstellung"},
                  {0, 0, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"@Label@Hersteller"},
                  {0, 0, L"VX_PW_ELEMENT_TYPE_NAME", L"@Label@Modell"},
                  {0, 0, L"VX_PW_ELEMENT_MODEL_NAME", L"@Label@Ausführung"},
                  {0, 0, L"VX_PW_ELEMENT_ARTICLE_NUMBER", L"@Label@Artikelnummer"},
                  {0, 0, L"VX_PW_MEDIUM_TYPE", L"@Label Medium@Mediumstyp"},
                  {0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"},
                  {0, 54, L"VX_PW_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"}});
  return list;
}
