// The labels of the sized network and their listing.
#include "LabelJob.h"

#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/DrawingScale.h>
#include <netframework/KdRnModuleExports.h>

#include <afx/formatappend.h>

#include <cerrno>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "LineFile.h"
#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/TwNetLabel.h"

namespace vxbatch {

namespace {

// A plot scale or a label text height of the drawing that the labelling cannot take is named; the
// labels and markers are sized with the default instead.
void WarnOfRefusedSizes(CADWrapper* cad) {
  bool refused = false;
  double stored = 0.0;
  ReadPlotScale(cad, &refused, &stored);
  CString line;
  if (refused) {
    line.Format(
        L"the plot scale MASSSTAB %g of the drawing is no scale (1 to 10000): labels and markers are "
        L"sized at 1:%g",
        stored, kDefaultPlotScale);
    Warn(line);
  }
  double height = 0.0;
  if (cad && cad->getDoubleVariable(CADWrapper::MODULE_TRINKWASSER, L"RN_LABEL_TEXTHEIGHT", height, 0) &&
      !IsLabelTextHeight(height)) {
    line.Format(
        L"the label text height RN_LABEL_TEXTHEIGHT %g mm is no height (above 0, at most %g mm): the "
        L"labels are sized with the default",
        height, kLargestLabelTextHeight);
    Warn(line);
  }
}

}  // namespace

int LabelNetwork(const CString& folder) {
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"));
  if (!module) return Fail(L"the drinking-water module published no module object");
  if (!GetNetContainer()) return Fail(L"no calculated network to label");
  // The labelling clears the report markers, as before a new run in the editor; the saved drawing
  // of the runner keeps those of this run's reports.
  CADWrapper* cad = CadInterface::Get();
  struct Marker {
    vxBasePoint3d at;
    CString symbol;
  };
  std::vector<Marker> markers;
  if (cad) {
    CStringList layers, types;
    layers.AddTail(L"Report");
    types.AddTail(L"INSERT");
    CStringArray found;
    cad->selectObjects(L"X", found, layers, types, CString());
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
      Marker m;
      m.symbol = cad->getInsertBlockName(found[i]);
      if (!m.symbol.IsEmpty() && cad->getObjectPosition(found[i], m.at)) markers.push_back(m);
    }
  }
  WarnOfRefusedSizes(cad);
  module->runLabelling();
  for (const Marker& m : markers) cad->insertReportSymbol(m.at, m.symbol);
  vxNetTeilstreckeArray sections;
  TwNetLabel::collectNetSections(sections);
  // The listing goes to the file line by line; it is committed only when a label was placed.
  const CString file = Join(folder, L"Beschriftung.txt");
  errno = 0;
  LineFile listing(file);
  listing.AddText(L"Teilstrecke\tMedium\tBeschrifter");
  int total = 0;
  std::wstring line;       // "number<TAB>medium<TAB>labels", appended in place
  const CString standard;  // the kind of the sections' own labels
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const int labels = CountSectionLabelRefs(*sections[i], standard);
    line.clear();
    afx::AppendInt(line, sections[i]->getNumber());
    line += L'\t';
    line += sections[i]->getMediumShortText().str();
    line += L'\t';
    afx::AppendInt(line, labels);
    listing.AddText(line);
    total += labels;
  }
  if (total == 0) return Fail(L"the labelling placed no label");
  CString done;
  done.Format(L"Beschriftung: %d Beschrifter an %d Teilstrecken", total, static_cast<int>(sections.GetSize()));
  Say(done);
  if (!listing.Commit()) return FailWrite(file);
  CString count;
  count.Format(L" (%d Zeilen)", static_cast<int>(sections.GetSize() + 1));
  Say(CString(L"Beschriftung: ") + L"Beschriftung.txt" + count);
  return 0;
}

}  // namespace vxbatch
