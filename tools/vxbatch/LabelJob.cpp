// The labels of the sized network and their listing.
#include "LabelJob.h"

#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/KdRnModuleExports.h>

#include "BatchLog.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/TwNetLabel.h"

namespace vxbatch {

int LabelNetwork(const CString& folder) {
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"));
  if (!module) return Fail(L"the drinking-water module published no module object");
  if (!GetNetContainer()) return Fail(L"no calculated network to label");
  module->runLabelling();
  vxNetTeilstreckeArray sections;
  TwNetLabel::collectNetSections(sections);
  CStringArray lines;
  lines.Add(L"Teilstrecke\tMedium\tBeschrifter");
  int total = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    labelIDArray ids;
    sections[i]->getLabelRefs(ids, CString());
    CString line;
    line.Format(L"%d\t%s\t%d", sections[i]->getNumber(), sections[i]->getMediumShortText().GetString(),
                static_cast<int>(ids.GetSize()));
    lines.Add(line);
    total += static_cast<int>(ids.GetSize());
  }
  if (total == 0) return Fail(L"the labelling placed no label");
  CString done;
  done.Format(L"Beschriftung: %d Beschrifter an %d Teilstrecken", total, static_cast<int>(sections.GetSize()));
  Say(done);
  return WriteListing(folder, L"Beschriftung.txt", L"Beschriftung: ", lines);
}

}  // namespace vxbatch
