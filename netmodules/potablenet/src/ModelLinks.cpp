// The component base's links to the report list, the technical-data store and the calculation case.
#include "ModelLinks.h"

#include <netframework/vxReportUtil.h>

#include "netmodel/vxNetBauteil.h"

namespace {
// A function is stored here rather than a list, so each lookup gets whatever list the source
// returns at that moment. It stays null until a source is set.
vxReportUtil* (*g_reportsSource)() = nullptr;
int32_t g_calculationCase = 0;
}  // namespace

int32_t GetCalculationCase() { return g_calculationCase; }
void SetCalculationCase(int32_t calculationCase) { g_calculationCase = calculationCase; }

vxReportUtil* GetCurrentNetReports() { return g_reportsSource ? g_reportsSource() : nullptr; }
void SetCurrentNetReportsSource(vxReportUtil* (*source)()) { g_reportsSource = source; }

// Returns false and creates nothing when no source is set or the source returns null. The list is
// fetched before the allocation, so no report is ever created without a list to go into. The
// component pointer is stored as passed, null included.
bool AddModelReport(int kind, int level, const CString& title, const CString& text, vxNetBauteil* component) {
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

CString GetTecDataDesignation(const vxNetTecData*) { return CString(); }
void AssignBauteilTecData(vxBauteilTecData*&, const vxBauteilTecData&) {}
void DeleteBauteilTecData(vxBauteilTecData*& target) { target = nullptr; }
CString GetTecDataTypeText(const vxNetTecData*) { return CString(); }
void WriteLabelAttributeData(vxNetBauteil*) {}
void ReapplyPipeMaterial(vxNetBauteil*) {}
