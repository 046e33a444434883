// The flow-path section report: per flow path its sections, with the section report's rows.
#include "reports/FlowPathSectionReport.h"

#include <corebase/DataTree.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "reports/ReportFrame.h"
#include "reports/SectionReport.h"

void BuildFlowPathSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!installation || !node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, caseIndex, L"FLIESSWEGE");
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    CDataTree* heading = top->AddChild(L"FLIESSWEG");
    AddSectionUnitHeadings(heading);
    AddSectionColumnHeadings(heading, true);
    const vxNetBauteil* end = path->getEndBauteil();
    CString title;
    title.Format(L"%s %d, %s", Translate(L"Fließweg Nr.").GetString(), static_cast<int>(path->getNumber()),
                 end ? end->getDisplayName().GetString() : L"?");
    heading->AddValue(L"FL", title.GetString());
    vxNetTeilstreckenIterator sections(path, false);
    for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next())
      AddSectionReportRow(heading, *section, caseIndex, true);
  }
}
