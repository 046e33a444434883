// Design values a drawing made outside the module gives in its block attributes: a radiator's heat
// rate (and where given its design pair and room), a generator's supply and return temperature, a
// control valve's controlled pair, a differential-pressure controller's set value and the partner of
// a balancing valve or controller.
// The capture reads them for elements without the module's records and stores them into those
// records, so that the drawing is sized like one whose values came from the dialogs.
#include <cmath>
#include <cwchar>
#include <set>
#include <string>

#include <netcommon/CADWrapper.h>
#include <corebase/StringFormat.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzRegelarmatur.h"
#include <corebase/CheckedNumber.h>

namespace {

std::set<std::wstring>& FromAttributes() {
  static std::set<std::wstring> handles;
  return handles;
}

void Report(const vxNetBauteil& c, const CString& text) {
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Attribut nicht übernommen"), text,
           {.component = const_cast<vxNetBauteil*>(&c)}, true);
}

enum class Got { kAbsent, kValue, kBad };

// The attribute's number ("7200", "70,5" or "70.5"); kBad (reported) for anything else, for values
// not finite or outside [low, high].
Got ReadNumber(CADWrapper& cad, const vxNetBauteil& c, const wchar_t* tag, double low, double high, double& value) {
  CString text;
  if (!cad.getAttributeText(c.getId(), tag, text)) return Got::kAbsent;
  text.Trim();
  if (text.IsEmpty()) return Got::kAbsent;
  std::wstring s(text.GetString());
  for (wchar_t& ch : s)
    if (ch == L',') ch = L'.';
  double v = 0.0;
  if (!vxNumber::Parse(s.c_str(), v, vxNumber::Rule::Within(low, high))) {
    CString message;
    message.Format(TranslateModuleText(L"Element %s: der Wert \"%s\" des Attributs %s ist keine Zahl von %g bis %g "
                                       L"und wurde nicht übernommen.")
                       .GetString(),
                   c.getId().GetString(), text.GetString(), tag, low, high);
    Report(c, message);
    return Got::kBad;
  }
  value = v;
  return Got::kValue;
}

// The design pair "T_VORLAUF"/"T_RUECKLAUF" in °C; false when absent or refused (reported), or when the
// supply is not above the return.
bool ReadPair(CADWrapper& cad, const vxNetBauteil& c, CHzTemperaturPaar& pair) {
  double supply = 0.0, ret = 0.0;
  const Got a = ReadNumber(cad, c, L"T_VORLAUF", 0.0, 200.0, supply);
  const Got b = ReadNumber(cad, c, L"T_RUECKLAUF", 0.0, 200.0, ret);
  if (a != Got::kValue || b != Got::kValue) {
    if ((a == Got::kValue) != (b == Got::kValue) && a != Got::kBad && b != Got::kBad)
      Report(c,
             FormatText(TranslateModuleText(L"Element %s: T_VORLAUF und T_RUECKLAUF werden nur gemeinsam übernommen.")
                            .GetString(),
                        c.getId()));
    return false;
  }
  if (supply <= ret) {
    CString message;
    message.Format(TranslateModuleText(L"Element %s: der Vorlauf %g °C liegt nicht über dem Rücklauf %g °C; die "
                                       L"Temperaturen wurden nicht übernommen.")
                       .GetString(),
                   c.getId().GetString(), supply, ret);
    Report(c, message);
    return false;
  }
  pair = CHzTemperaturPaar{supply + units::kKelvinAtZeroCelsius, ret + units::kKelvinAtZeroCelsius};
  return true;
}

// The design values are part of the component record (BT).
bool HoldsDesignRecord(CADWrapper& cad, const CString& id) {
  vxResbufList list;
  return cad.getXData(id, list, GetXDataAppName(Vexaro::ftBauteil)) && list.Head();
}

bool TakeRadiatorAttributes(CADWrapper& cad, HzHeizkoerper& r) {
  double rate = 0.0;
  if (ReadNumber(cad, r, L"LEISTUNG", 1.0, 1.0e6, rate) != Got::kValue) return false;
  r.designHeating.heatRate = rate;
  r.designHeating.flowFlags = HkDesignValues::kHeatRateGiven;
  CHzTemperaturPaar pair;
  if (ReadPair(cad, r, pair)) {
    r.designHeating.designTemperatures = pair;
    r.designHeating.flowFlags |= HkDesignValues::kOwnPair;
  }
  CString room;
  if (cad.getAttributeText(r.getId(), L"NAME_RAUM", room) && !room.Trim().IsEmpty()) r.radiatorData.roomName = room;
  return true;
}

// The thermostatic valve a radiator's attribute "THKV" names: a thermostatic model of the valve
// catalogue by its catalogue key or one of its valves by article number. It becomes the radiator's
// own choice (its size and setting are designed as for a valve chosen in the dialog); a name the
// catalogue does not know is reported. Not read over a valve chosen in the dialog.
void TakeValveAttribute(CADWrapper& cad, HzHeizkoerper& r) {
  CString name;
  if (!r.hasValves() || !cad.getAttributeText(r.getId(), L"THKV", name) || name.Trim().IsEmpty()) return;
  ARMATUR& valve = r.getThermostaticValve();
  if (valve.nId > 0 && valve.nLokal == 1) return;
  HzArmaturContainer& c = HzArmaturContainer::instance();
  if (c.getKatalogCount() == 0) LoadHzValveCatalogue();
  int id = 0;
  for (int i = 0; i < c.getKatalogCount() && id == 0; ++i) {
    const vxVDIArmaturen::vxArmaturenModell* m = c.getKatalogAt(i);
    if (!m || m->getArmaturenTyp() != AT_THKV || m->getArmaturCount() == 0) continue;
    if (m->getKatalogId().CompareNoCase(name) == 0) id = m->getArmaturAt(0)->getId();
    for (int k = 0; k < m->getArmaturCount() && id == 0; ++k)
      if (m->getArmaturAt(k)->getArtikelNr().CompareNoCase(name) == 0) id = m->getArmaturAt(k)->getId();
  }
  if (id == 0) {
    CString message;
    message.Format(TranslateModuleText(L"Element %s: das Attribut THKV nennt \"%s\", kein Thermostatventil des "
                                       L"Armaturenkatalogs; das Ventil wird aus der Ventilvorauswahl gewählt.")
                       .GetString(),
                   r.getId().GetString(), name.GetString());
    Report(r, message);
    return;
  }
  valve.nId = id;
  valve.nLokal = 1;
  valve.nTyp = AT_THKV;
  valve.nEinstellung = -1;
}

// The partner in the return of a balancing valve or differential-pressure controller, "PARTNER":
// the handle of a component of the network (as "Bauteile verbinden <" links it). Not read over a
// stored link; a handle that names no component is reported.
bool TakePartnerAttribute(CADWrapper& cad, const vxNetBauteilPool& pool, vxNetBauteil& c) {
  if (c.getTypeCode() != HZ_STRANGARMATUR && c.getTypeCode() != HZ_DIFFDRUCKREGLER) return false;
  CString handle;
  if (!c.getLinkedHandle().IsEmpty() || !cad.getAttributeText(c.getId(), L"PARTNER", handle) || handle.Trim().IsEmpty())
    return false;
  handle.MakeUpper();
  const vxNetBauteil* partner = pool.findBauteil(handle);
  if (!partner || partner == &c || !cad.isValidObject(handle)) {
    CString message;
    message.Format(TranslateModuleText(L"Element %s: das Attribut PARTNER nennt \"%s\", kein Bauteil des Netzes; die "
                                       L"Armatur bleibt ohne Partner.")
                       .GetString(),
                   c.getId().GetString(), handle.GetString());
    Report(c, message);
    return false;
  }
  c.setLinkedHandle(handle);
  c.setLinked(true);
  return true;
}

bool TakeGeneratorAttributes(CADWrapper& cad, HzErzeuger& g) {
  CHzTemperaturPaar pair;
  return ReadPair(cad, g, pair) && g.setTemperatures(pair);
}

// A three-way or two-way control valve's controlled pair: the secondary supply and return of the
// circuit it mixes, as its dialog gives it.
bool TakeControlValveAttributes(CADWrapper& cad, HzRegelarmatur& v) {
  CHzTemperaturPaar pair;
  if (!ReadPair(cad, v, pair)) return false;
  v.setDesignTemperaturePair(pair);
  return true;
}

// A differential-pressure controller's set value "SOLLWERT" in Pa (a sensor has none).
bool TakeControllerAttributes(CADWrapper& cad, HzDiffDruckregler& r) {
  double value = 0.0;
  if (!r.isController() || ReadNumber(cad, r, L"SOLLWERT", 1.0, 1.0e6, value) != Got::kValue) return false;
  r.setPointUser = static_cast<float>(value);
  return true;
}

bool TakeAttributes(CADWrapper& cad, vxNetBauteil* c) {
  if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c)) return TakeRadiatorAttributes(cad, *radiator);
  if (auto* generator = dynamic_cast<HzErzeuger*>(c)) return TakeGeneratorAttributes(cad, *generator);
  if (auto* valve = dynamic_cast<HzRegelarmatur*>(c)) return TakeControlValveAttributes(cad, *valve);
  if (auto* controller = dynamic_cast<HzDiffDruckregler*>(c)) return TakeControllerAttributes(cad, *controller);
  return false;
}

}  // namespace

int TakeHzDesignAttributes(vxNetBauteilPool& pool) {
  FromAttributes().clear();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  int taken = 0;
  const vxNetBauteilArray& components = pool.getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c)) TakeValveAttribute(*cad, *radiator);
    const bool partner = TakePartnerAttribute(*cad, pool, *c);
    if (!partner && (HoldsDesignRecord(*cad, c->getId()) || !TakeAttributes(*cad, c))) continue;
    if (partner && !HoldsDesignRecord(*cad, c->getId())) TakeAttributes(*cad, c);
    // A drawing without the module's records may not know their application names yet.
    if (taken == 0) RegisterXDataAppNames();
    if (!c->saveXData(ComponentRecordKinds()))
      Report(*c, FormatText(TranslateModuleText(L"Element %s: die Werte der Attribute konnten nicht gespeichert "
                                                L"werden.")
                                .GetString(),
                            c->getId()));
    FromAttributes().insert(std::wstring(c->getId().GetString()));
    ++taken;
  }
  return taken;
}

bool IsHzDesignFromAttributes(const vxNetBauteil& component) {
  return FromAttributes().count(std::wstring(component.getId().GetString())) > 0;
}
