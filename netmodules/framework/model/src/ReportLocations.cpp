// The report list's operations on the network model: the location line and
// the identifiers of the element a report names, and the zoom box around it.
// Compiled into each module against its own model.
#include <memory>
#include <utility>

#include "netframework/model/NetModel.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetBauteil.h"

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

int SectionNumber(const vxNetTeilstrecke* section) { return section ? section->getNumber() : 0; }

int FlowPathNumber(const vxNetFliessweg* flowPath) { return flowPath ? flowPath->getNumber() : 0; }

CString InstallationName(const vxNetAnlage* installation) {
  return installation ? installation->getDisplayName() : CString();
}

int InstallationNumber(const vxNetAnlage* installation) { return installation ? installation->getNumber() : 0; }

// The most specific element given: component, section, flow path, installation.
ReportElementInfo DescribeElement(vxNetAnlage* installation, const CString& installationName, vxNetFliessweg* flowPath,
                                  vxNetTeilstrecke* section, vxNetBauteil* component) {
  ReportElementInfo info;
  if (component) {
    info.kind = ReportElementInfo::kComponent;
    info.name = component->getDisplayName();
    info.number = component->getNumber();
    info.sectionNumber = SectionNumber(component->getTeilstrecke());
  } else if (section) {
    info.kind = ReportElementInfo::kSection;
    info.number = SectionNumber(section);
  } else if (flowPath) {
    info.kind = ReportElementInfo::kFlowPath;
    info.number = FlowPathNumber(flowPath);
  } else if (installation) {
    info.kind = ReportElementInfo::kInstallation;
    info.name = installationName;
  }
  return info;
}

}  // namespace

void vxReportUtil::addReport(int kind, int level, CString title, const CString& text, vxNetAnlage* installation,
                             vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                             vxBasePoint3d point, bool merge) {
  const CString installationName = InstallationName(installation);
  report* r = addReportWith(DescribeElement(installation, installationName, flowPath, section, component), kind, level,
                            std::move(title), text, installation, installationName, InstallationNumber(installation),
                            flowPath, section, component, point, merge);
  if (r) r->collectElementIds();
}

void vxReportUtilReport::collectElementIds() {
  elementIds.RemoveAll();
  if (component) {
    elementIds.Add(component->getId());
    return;
  }
  if (section) {
    elementIds.AddRun(section->getElementIds());
    return;
  }
  if (flowPath) {
    flowPath->collectElementIds(elementIds);
    return;
  }
  if (installation) {
    elementIds.AddRun(installation->getElementIds());
  }
}

void GetReportLocationExtents(vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                              const vxBasePoint3d& point, vxBaseExtents& box) {
  if (!(point == kUnsetReportPoint))
    box.addPoint(point);
  else if (component)
    component->addToExtents(box);
  else if (section)
    section->addToExtents(box);
  else if (flowPath)
    flowPath->getExtents(box);
  else
    return;
  WidenZoomExtents(box);
}
