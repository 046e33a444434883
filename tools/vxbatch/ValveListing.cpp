// The main job's valve step: after the sizing every catalogue-valve component's loss source
// (catalogue valve, size variant, own values), data and loss as the sizing calculated it are listed
// on the batch log and in a Unicode text file.
#include "ValveListing.h"

#include <corebase/SubStr.h>
#include <vdiparts/ArmaturContainer.h>

#include "BatchLog.h"
#include "ComponentWalk.h"
#include "Files.h"
#include "netmodel/TwAbsperrventil.h"
#include "netmodel/TwRueckflussverhinderer.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace vxbatch {

namespace {

constexpr const wchar_t* kValveListing = L"Armaturen_Trinkwasser.txt";
// The loss modes the valve classes share: own kv value, zeta of the size variants, own zeta.
constexpr int32_t kModeKv = TwAbsperrventil::kModeKv;
constexpr int32_t kModeZetaAuto = TwAbsperrventil::kModeZetaAuto;
constexpr int32_t kModeZetaManuell = TwAbsperrventil::kModeZetaManuell;

// What a class keeps of its own neutral values.
struct OwnValues {
  int32_t lossMode = kModeZetaAuto;
  double kv = 0.0;
  double zeta = 0.0;
};

bool GetOwnValues(const vxNetBauteil& component, OwnValues& own) {
  if (const auto* v = dynamic_cast<const TwAbsperrventil*>(&component)) {
    own = {v->lossMode, v->kvValue, v->zetaValue};
    return true;
  }
  if (const auto* v = dynamic_cast<const TwRueckflussverhinderer*>(&component)) {
    own = {v->lossMode, v->kvValue, v->zetaValue};
    return true;
  }
  return false;
}

CString Number(double value) {
  if (value <= TwKatalogArmatur::kNotGiven) return L"-";
  CString text;
  text.Format(L"%.2f", value);
  return text;
}

}  // namespace

bool GetValveLossSource(vxNetBauteil& component, ValveLossSource& out) {
  auto* valve = dynamic_cast<TwKatalogArmatur*>(&component);
  OwnValues own;
  if (!valve || !GetOwnValues(component, own)) return false;
  out = ValveLossSource();
  // 1. The catalogue valve the reference names after the calculation's loading.
  if (valve->namesArmatur()) {
    if (const vxVDIArmaturen::vxArmatur* a = valve->getKatalogArmatur()) {
      const TwArmaturContainer& catalogue = TwArmaturContainer::instance();
      out.source = L"Katalogarmatur";
      out.model = catalogue.getManufacturer(valve->armatur) + L" " + catalogue.getModelType(valve->armatur);
      out.dn = a->getDN();
      out.kvs = a->getKvs() > TwKatalogArmatur::kNotGiven ? a->getKvs() : 0.0;
      out.zeta = out.kvs > 0.0 ? 0.0 : a->getZeta();
      return true;
    }
  }
  // 2. The size variants: by zeta at the component DN in automatic mode, else by kvs at the entered
  // DN when the data are a manufacturer's.
  const CTecArmatur& type = valve->tecArmatur;
  const CArmatur* variant = nullptr;
  bool byZeta = false;
  if (type.hasZetaValues() && own.lossMode == kModeZetaAuto) {
    variant = valve->findTecVariant(valve->getDimension().DN);
    byZeta = true;
  } else if (!type.isUserDefined() && type.hasKvsValues()) {
    variant = valve->findTecVariant(valve->nominalDn);
  }
  if (byZeta || (!type.isUserDefined() && type.hasKvsValues())) {
    out.source = L"Größenvariante";
    out.model = type.m_sHersteller;
    if (variant) {
      out.dn = variant->m_nDN;
      out.kvs = byZeta ? 0.0 : variant->m_dKvs;
      out.zeta = byZeta ? variant->m_dZeta : 0.0;
    }
    return true;
  }
  // 3. The component's own values.
  if (own.lossMode == kModeKv) {
    out.source = L"kv-Wert";
    out.kvs = own.kv;
  } else if (own.lossMode == kModeZetaManuell) {
    out.source = L"Zeta manuell";
    out.zeta = own.zeta;
  } else {
    out.source = L"keine Angaben";
  }
  return true;
}

std::vector<TwKatalogArmatur*> SizedValves() {
  std::vector<TwKatalogArmatur*> valves;
  if (vxNetContainer* net = GetNetContainer())
    ForEachComponentOnce<TwKatalogArmatur>(*net, [&valves](TwKatalogArmatur& valve) { valves.push_back(&valve); });
  return valves;
}

int ListValves(const CString& folder, const std::vector<TwKatalogArmatur*>* valves) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return Fail(L"no captured network for the valve listing");
  const std::vector<TwKatalogArmatur*> walked = valves ? std::vector<TwKatalogArmatur*>() : SizedValves();
  CStringArray lines;
  lines.Add(L"Armaturen: Quelle des Druckverlusts");
  lines.Add(L"Handle\tBauteil\tTyp\tQuelle\tModell\tDN\tkvs m³/h\tZeta\tDruckverlust Pa");
  // The sized network holds each valve's loss at its design flow.
  for (TwKatalogArmatur* each : valves ? *valves : walked) {
    TwKatalogArmatur& valve = *each;
    ValveLossSource source;
    if (!GetValveLossSource(valve, source)) continue;
    CString line;
    line.Format(L"%s\t%s\t%d\t%s\t%s\t%d\t%s\t%s\t%.0f", static_cast<const wchar_t*>(valve.getId()),
                static_cast<const wchar_t*>(valve.getDisplayName()), static_cast<int>(valve.getTypeCode()),
                static_cast<const wchar_t*>(source.source),
                static_cast<const wchar_t*>(source.model.IsEmpty() ? CString(L"-") : source.model), source.dn,
                static_cast<const wchar_t*>(Number(source.kvs)), static_cast<const wchar_t*>(Number(source.zeta)),
                static_cast<double>(valve.getDruckverlust().getGesamtDruckverlust()));
    lines.Add(line);
  }
  return WriteListing(folder, kValveListing, L"Armaturen: ", lines);
}

}  // namespace vxbatch
