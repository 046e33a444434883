// The pipe material check that closes a capture: per installation the first
// pipe whose pipe system gives it no material is reported.
#include <corebase/StringFormat.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"

namespace {

// The manufacturer data set and the pipe system of a system name: its
// '#'-separated texts fill the fields part 5, part 1 (data set), part 2,
// part 3 and part 4 (pipe system) in that order; a name without '#' is the
// pipe system alone.
struct SystemNameParts {
  CString dataSet;
  CString pipeSystem;

  explicit SystemNameParts(const CString& name) {
    if (name.Find(L'#') < 0) {
      pipeSystem = name;
      return;
    }
    CString fields[5];
    int start = 0;
    for (int i = 0; i < 5 && start <= name.GetLength(); ++i) {
      int end = name.Find(L'#', start);
      if (end < 0) end = name.GetLength();
      fields[i] = name.Mid(start, end - start);
      start = end + 1;
    }
    dataSet = fields[1];
    pipeSystem = fields[4];
  }
};

vxNetBauteil* FirstPipe(const vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
    vxNetBauteil* component = section->getBauteilAt(i);
    if (component && component->getTypeCode() == BT_ROHR) return component;
  }
  return nullptr;
}

void ReportMissingMaterial(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  const SystemNameParts rigid(settings ? settings->defaultRigidPipeSystem : CString());
  CString hint;
  if (!rigid.dataSet.IsEmpty())
    hint = FormatText(
        Translate(
            L"Bitte prüfen Sie, ob der Herstellerdatensatz \"1!%s\" mit dem Rohrsystem \"2!%s\" installiert ist."),
        rigid.dataSet, rigid.pipeSystem);
  else
    hint = Translate(L"Bitte prüfen Sie, ob der verwendete Herstellerdatensatz installiert ist.");
  vxNetContainer* container = GetNetContainer();
  if (!container) return;
  ReportTo(&container->getReports(), kReportError, kLevelFirst, Translate(L"Rohrmaterial nicht gefunden!"),
           Translate(L"Es konnte kein Rohrmaterial ermittelt werden.") + L"\n" + hint, {.installation = installation});
}

}  // namespace

int CheckPipeMaterials(vxNetAnlage* installation) {
  if (!installation) return 1;
  vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]) sections[i]->setVisited(false);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = sections[i];
    if (!section || section->isSectionVisited()) continue;
    section->setVisited(true);
    auto* pipe = dynamic_cast<TwRohr*>(FirstPipe(section));
    if (pipe && !pipe->getDimTab()) {
      ReportMissingMaterial(installation);
      return 0;
    }
  }
  return 1;
}

bool CheckAllPipeMaterials() {
  vxNetContainer* container = GetNetContainer();
  if (!container) return true;
  bool passed = true;
  vxNetAnlageArray& installations = container->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (!CheckPipeMaterials(installations[i])) passed = false;
  return passed;
}
