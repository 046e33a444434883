// The component base's links to the report list, the technical-data store and the calculation case.
#include "ModelLinks.h"

#include <netframework/ElementSnapshot.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "netframework/model/NetLabel.h"
#include "netframework/model/NetModel.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/TwRohr.h"
#include "sizing/CalculationState.h"

int32_t GetCalculationCase() { return CurrentCalculationCase(); }

bool AddModelReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                    vxNetBauteil* component) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return false;
  auto* report = new vxReportUtilReport;
  report->kind = kind;
  report->level = level;
  report->title = title;
  report->text = text;
  report->component = component;
  reports->Add(report);
  return true;
}

CString GetTecDataDesignation(const vxNetTecData* tecData) {
  if (!tecData) return CString();
  if (const vxTecRow* row = tecData->findRow(L"#BEZ")) return row->getValue();
  return tecData->getBezeichnung();
}

void AssignBauteilTecData(vxBauteilTecData*& target, const vxBauteilTecData& source) {
  if (!target) target = new vxBauteilTecData(source.m_kind);
  *target = source;
}

void DeleteBauteilTecData(vxBauteilTecData*& target) {
  delete target;
  target = nullptr;
}
CString GetTecDataTypeText(const vxNetTecData* tecData) {
  return tecData ? tecData->getTypeText() + tecData->getSubtypeText() : CString();
}
void WriteLabelAttributeData(vxNetBauteil* component) {
  // The module's attributes only refresh values the element keeps (none is marked to be added):
  // an element without attribute data gets none, so its attributes are not collected.
  if (component && GetNetContainer() && ElementHoldsAttributeData(component->getId()))
    GetNetLabel().writeAttributeData(*component, false, 0, 1);
}
// A pipe takes the pipe table of its system (its own, its material entry's
// or the settings' default) with roughness and material.
void ApplyPipeMaterialEntry(vxNetBauteil* pipe) {
  if (auto* rohr = dynamic_cast<TwRohr*>(pipe)) rohr->applyLeitungsMaterial();
}
