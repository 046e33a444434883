// The labelling step of a batch run: every section labelled through the label command of the
// drawing-database host, the roof-balance blocks updated and the labels' values listed as the
// drawing holds them.
#include <afx/textfile.h>
#include <corebase/vxAttribute.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FormattedText.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/ResultFiles.h>

#include "drainnet/AwCapture.h"
#include "drainnet/AwLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// One line per attribute of each label of the section: number, label handle, block, tag, text.
int ListSectionLabels(CADWrapper& cad, vxNetTeilstrecke& section, CString& listing) {
  labelIDArray ids;
  CollectSectionLabelIds(section, ids, CString());
  int labels = 0;
  for (INT_PTR k = 0; k < ids.GetSize(); ++k) {
    vxAttributeArray attributes;
    if (!cad.isValidObject(ids[k].handle) || !cad.getAttributes(ids[k].handle, attributes)) continue;
    ++labels;
    const CString block = cad.getInsertBlockName(ids[k].handle);
    for (INT_PTR a = 0; a < attributes.GetSize(); ++a)
      listing.AppendFormat(L"%d\t%s\t%s\t%s\t%s\r\n", section.getNumber(), ids[k].handle.GetString(), block.GetString(),
                           attributes[a].key.GetString(), attributes[a].text.GetString());
  }
  return labels;
}

}  // namespace

// counts: [0] sections, [1] labels placed, [2] roof-balance blocks written. 1 when labels were placed and listed, 0 when none
// could be placed, -1 when the listing or the error log could not be written.
extern "C" __attribute__((visibility("default"))) int AwLabelForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETABWASSER_PTR"));
  CADWrapper* cad = CadInterface::Get();
  if (!module || !cad) return -1;
  bool labelled = false;
  int roofBlocks = 0;
  const CString log = RunAwBatchStep(
      [module, &labelled, &roofBlocks] {
        labelled = module->runLabelling();
        roofBlocks = AktualisiereDachbilanzBloecke(AwDachbilanzZeilen());
      },
      nullptr, nullptr);
  CString listing = L"Teilstrecke\tBeschrifter\tBlock\tAttribut\tWert\r\n";
  int sections = 0, labels = 0;
  // The vent sections are labelled too.
  if (vxNetContainer* net = GetNetContainer())
    for (const vxNetTeilstreckeArray* list : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if (vxNetTeilstrecke* section = (*list)[i]) {
          ++sections;
          labels += ListSectionLabels(*cad, *section, listing);
        }
  if (counts) {
    counts[0] = sections;
    counts[1] = labels;
    counts[2] = roofBlocks;
  }
  if (!WriteModuleTextFile(FileInFolder(folder, L"Beschriftung_Abwasser.txt"), listing)) return -1;
  CString old;
  if (!afx::ReadTextFile(FileInFolder(folder, L"errlog.txt"), old)) old.Empty();
  if (!log.IsEmpty() && !WriteModuleTextFile(FileInFolder(folder, L"errlog.txt"), old + log)) return -1;
  return labelled && labels > 0 ? 1 : 0;
}
