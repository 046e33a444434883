// What the fittings share: sections of neighbours, zeta hand-over, standards, the pipe-only check,
// and the section's reference tables from its pipe table.
#include "netmodel/FittingServices.h"

#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/Druckverluste.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

vxNetTeilstrecke* GetSectionOf(const vxNetBauteil* neighbour) {
  if (!neighbour) return nullptr;
  if (vxNetTeilstrecke* own = neighbour->getTeilstrecke()) return own;
  const vxNetContainer* net = GetNetContainer();
  return net ? net->findTeilstreckeOf(neighbour) : nullptr;
}

void HandZetaToSection(vxNetTeilstrecke* section, double zeta) {
  if (section) section->setExtraZeta(static_cast<float>(zeta));
}

int GetCalculationStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

bool IsFixedValueStandard(int standard) {
  return standard == kStdDin1988_3 || standard == kStdVewin || standard == kStdSnip;
}

bool IsReferenceTableStandard(int standard) { return standard == kStdDin1988_300 || standard == kStdSvgwW3; }

void CheckOnlyPipesConnected(vxNetBauteil& component, const wchar_t* title) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    if (!component.getConnectedBauteil(i, neighbour) || neighbour->isRohr()) continue;
    vxReportUtil* reports = GetCurrentNetReports();
    if (!reports) return;
    const vxNetContainer* net = GetNetContainer();
    reports->addReport(0, 22, Translate(title), Translate(L"Das Bauteil darf nur an Rohre angeschlossen werden."),
                       net ? net->getCurrentAnlage() : nullptr, nullptr, nullptr, &component, vxBasePoint3d(), true);
    return;
  }
}

void SetDeterminedZeta(CZetaWert& zeta, double value, int32_t source) {
  zeta.determined = value;
  if (!zeta.isEingegeben()) zeta.source = source;
}

void ClearDeterminedZeta(CZetaWert& zeta) {
  zeta.determined = 0.0;
  if (!zeta.isEingegeben()) zeta.source = CZetaWert::kUnset;
}

void SetCirculationZetaLoss(vxNetBauteil& component, double zeta) {
  CZirkErgebnis* results = component.getZirkErgebnis();
  if (!results) return;
  for (CZirkErgebnis::Set* set : {&results->disinfection, &results->normal}) {
    const double mean = (set->inletTemperature + set->outletTemperature) / 2.0;
    set->singleResistances = GetZetaDruckverlust(zeta, GetWasserDichte(mean), set->massFlow, component.getDimension());
  }
}

CString GetListingValues(vxNetBauteil& component) {
  CString text;
  switch (component.getTypeCode()) {
    case BT_TSTUECK:
    case BT_TSTUECKKREUZ:
    case BT_FORMSTUECK:
    case BT_DOSE: component.getDimensionText(text); break;
    case BT_HAUSANSCHLUSS:
      text.Format(L"%s %.0f Pa", static_cast<const wchar_t*>(Translate(L"Ausgangsdruck")),
                  component.getOutletPressure());
      break;
    default: break;
  }
  return text.IsEmpty() ? CString(L"-") : text;
}

// ---- the section's reference tables

namespace {

DimTabClass* FirstPipeTable(vxNetTeilstrecke& section, TwRohr*& pipe) {
  pipe = nullptr;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    auto* candidate = dynamic_cast<TwRohr*>(section.getBauteilAt(i));
    if (!candidate) continue;
    if (!pipe) pipe = candidate;
    if (DimTabClass* table = candidate->getDimTab()) return table;
  }
  return nullptr;
}

}  // namespace

double GetSectionHazenWilliamsC(vxNetTeilstrecke* section) {
  if (!section) return 0.0;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* pipe = dynamic_cast<TwRohr*>(section->getBauteilAt(i))) return pipe->getHazenWilliamsC();
  return 0.0;
}

namespace {

void ReportMissingTable(vxNetTeilstrecke& section, const wchar_t* title, const CString& text) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  const vxNetContainer* net = GetNetContainer();
  reports->addReport(0, 2, Translate(title), text, net ? net->getCurrentAnlage() : nullptr, nullptr, &section, nullptr,
                     vxBasePoint3d(), true);
}

}  // namespace

const CString& vxNetTeilstrecke::getZetaTableName() {
  static const CString metall(L"RefZeta_Metall");
  TwRohr* pipe = nullptr;
  if (DimTabClass* table = FirstPipeTable(*this, pipe); table && !table->m_sRefTab1.IsEmpty()) return table->m_sRefTab1;
  ReportMissingTable(*this, L"Fehlende Widerstandsbeiwerte",
                     Translate(L"Den aktuell verwendeten Rohrsystemen sind keine Widerstandsbeiwert-Tabellen (DIN "
                               L"1988-300) zugewiesen.\nEs wird die Tabelle für metallene Systeme verwendet.\nAbhilfe: "
                               L"In den Rohrtabellen können die Widerstandsbeiwerte ausgewählt werden."));
  return metall;
}

CString vxNetTeilstrecke::getRefLaengenTabelle() {
  TwRohr* pipe = nullptr;
  if (DimTabClass* table = FirstPipeTable(*this, pipe); table && !table->m_sRefTab2.IsEmpty()) return table->m_sRefTab2;
  CString text;
  text.Format(Translate(L"Den aktuell verwendeten Rohrsystemen (%s) sind keine Tabellen für die "
                        L"Rohrlängenäquivalente der Formteile zugewiesen.\nFolge: Die Formteile verursachen keine "
                        L"Druckverluste!\nAbhilfe: In den Rohrtabellen kann die verwendete Tabelle ausgewählt werden."),
              pipe ? static_cast<const wchar_t*>(pipe->getDataSetName()) : L"-");
  ReportMissingTable(*this, L"Fehlende Rohrlängenäquivalente", text);
  return CString();
}
