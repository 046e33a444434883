// Design values a drawing made outside the module gives in its block attributes: a consumer's
// nominal load (kW), a main shut-off device's supply pressure and a pressure regulator's outlet
// pressure (mbar). The capture reads them for components without the module's records and stores
// them into those records, so the drawing is sized like one whose values came from the dialogs.
#include "gaspipe/GasCapture.h"

#include <string>

#include <corebase/CheckedNumber.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

enum class Got { kAbsent, kValue, kBad };

// The attribute's number (decimal point), within the rule; kBad (reported as an error naming the
// element, the attribute and its text) for anything else.
Got ReadNumber(CADWrapper& cad, vxGasNetContainer& container, vxNetBauteil& c, const wchar_t* tag,
               const vxNumber::Rule& rule, double& value) {
  CString text;
  if (!cad.getAttributeText(c.getId(), tag, text)) return Got::kAbsent;
  text.Trim();
  if (text.IsEmpty()) return Got::kAbsent;
  std::wstring why;
  if (vxNumber::Parse(std::wstring_view(text.GetString(), text.GetLength()), value, rule, &why)) return Got::kValue;
  const std::wstring where =
      L"Element " + std::wstring(c.getId().GetString()) + L" (" + std::wstring(c.getInsertName().GetString()) + L")";
  const CString refusal(vxNumber::Refusal(where, L"attribute " + std::wstring(tag), text.GetString(), why).c_str());
  ReportTo(container.getReports(), kReportError, kLevelFirst, ModuleTranslate(L"Attribut nicht übernommen"), refusal,
           {.component = &c}, true);
  return Got::kBad;
}

// The module's own records at the element hold the design values: they win over attributes.
bool HoldsComponentRecord(CADWrapper& cad, const CString& id) {
  vxResbufList list;
  return cad.getXData(id, list, GetXDataAppName(Vexaro::ftBauteil)) && list.Head();
}

constexpr double kMbar = 100.0;  // Pa per mbar

}  // namespace

int TakeGasDesignAttributes(vxGasNetContainer& container) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  int taken = 0;
  const vxNetBauteilArray& components = container.getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    auto* consumer = dynamic_cast<vxGasVerbraucher*>(c);
    auto* start = dynamic_cast<vxGasHAE*>(c);
    auto* regulator = dynamic_cast<vxGasDruckregler*>(c);
    if (!consumer && !start && !regulator) continue;
    using Source = vxGasNetContainer::ValueSource;
    const std::wstring handle(c->getId().GetString());
    auto source = container.valueSources().find(handle);
    const bool seen = source != container.valueSources().end();
    if (HoldsComponentRecord(*cad, c->getId())) {
      if (!seen) container.valueSources()[handle] = Source::kRecord;
      continue;
    }
    if (!seen) source = container.valueSources().emplace(handle, Source::kTechnicalData).first;
    double value = 0.0;
    bool got = false;
    if (consumer &&
        ReadNumber(*cad, container, *c, L"LEISTUNG", vxNumber::Rule::Positive(100000.0), value) == Got::kValue)
      got = consumer->setNominalLoad(value);
    if (start && ReadNumber(*cad, container, *c, L"DRUCK", vxNumber::Rule::Positive(100000.0), value) == Got::kValue)
      got = start->setPressure(value * kMbar, 0) == 0;
    if (regulator &&
        ReadNumber(*cad, container, *c, L"AUSGANGSDRUCK", vxNumber::Rule::Positive(100000.0), value) == Got::kValue)
      got = regulator->setOutletPressure(value * kMbar, 0) == 0;
    if (!got) continue;
    source->second = Source::kAttribute;
    if (taken == 0) RegisterXDataAppNames();  // a drawing of another program may not know them yet
    c->saveXData(kinds);
    ++taken;
  }
  return taken;
}
