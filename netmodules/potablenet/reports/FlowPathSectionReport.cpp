// The flow-path section report: per flow path its sections, with the section report's rows.
#include "reports/FlowPathSectionReport.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include <algorithm>
#include <unordered_map>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "reports/ReportFrame.h"
#include "reports/SectionReport.h"

namespace {

// The rows the theme's pages left can still print: each row takes a line at least (a text layout
// without page lengths as many as paper holds); -1: no limit. The rows of the installations before
// this one in the report count.
long RowsThatCanBePrinted(const CDataTree* node) {
  const int pages = CPrintEngine::PagesLeft();
  if (pages < 0) return -1;
  const CPrintEngine* engine = GetTwReportEngine(TwReport::kFliesswegTs);
  int lines = engine ? engine->MostLinesPerPage() : -1;
  if (lines <= 0) lines = CPrintEngine::kMostLinesOnPaper;
  long rows = static_cast<long>(pages) * lines;
  if (const CDataTree* report = node->GetParent())
    for (int i = 0; i < report->GetChildCount() && report->GetChild(i) != node; ++i)
      for (int t = 0; t < report->GetChild(i)->GetChildCount(); ++t) {
        const CDataTree* top = report->GetChild(i)->GetChild(t);
        for (int p = 0; p < top->GetChildCount(); ++p) rows -= top->GetChild(p)->GetChildCount();
      }
  return std::max(0L, rows);
}

}  // namespace

// A section's row is the same in every flow path through it: it is built once, for the first path,
// and the later paths link to it. Rows past what the pages left can print are not built; the
// report then says it was cut.
void BuildFlowPathSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!installation || !node) return;
  long rowsLeft = RowsThatCanBePrinted(node);
  CDataTree* top = AddTwInstallationNode(node, installation, caseIndex, L"FLIESSWEGE");
  std::unordered_map<const vxNetTeilstrecke*, const CDataTree*> built;
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    if (rowsLeft == 0) {
      CPrintEngine::NoteCut();
      break;
    }
    CDataTree* heading = top->AddChild(L"FLIESSWEG");
    AddSectionUnitHeadings(heading);
    AddSectionColumnHeadings(heading, true);
    const vxNetBauteil* end = path->getEndBauteil();
    CString title;
    title.Format(L"%s %d, %s", Translate(L"Fließweg Nr.").GetString(), static_cast<int>(path->getNumber()),
                 end ? end->getDisplayName().GetString() : L"?");
    heading->AddValue(L"FL", title);
    vxNetTeilstreckenIterator sections(path, false);
    for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) {
      if (rowsLeft == 0) {
        CPrintEngine::NoteCut();
        break;
      }
      if (rowsLeft > 0) --rowsLeft;
      const auto row = built.find(section);
      if (row != built.end()) {
        heading->AddLink(row->second);
        continue;
      }
      AddSectionReportRow(heading, *section, caseIndex, true);
      built.emplace(section, heading->GetChild(heading->GetChildCount() - 1));
    }
  }
}
