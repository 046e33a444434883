// The report list's operations on the network model: the location line and
// the identifiers of the element a report names, and the zoom box around it.
// Compiled into each module against its own model.
#include <memory>
#include <utility>

#include "netframework/model/NetModel.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetBauteil.h"

// Sections, flow paths and installations join the location lines as soon as
// the module's model has them; until then no report can name one.
#if __has_include("netmodel/vxNetTeilstrecke.h")
#include "netmodel/vxNetTeilstrecke.h"
#define VX_MODEL_HAS_SECTIONS 1
#endif
#if __has_include("netmodel/vxNetFliessweg.h")
#include "netmodel/vxNetFliessweg.h"
#define VX_MODEL_HAS_FLOW_PATHS 1
#endif
#if __has_include("netmodel/vxNetAnlage.h")
#include "netmodel/vxNetAnlage.h"
#define VX_MODEL_HAS_INSTALLATIONS 1
#endif

namespace {

int SectionNumber([[maybe_unused]] const vxNetTeilstrecke* section) {
#ifdef VX_MODEL_HAS_SECTIONS
  return section ? section->getNumber() : 0;
#else
  return 0;
#endif
}

int FlowPathNumber([[maybe_unused]] const vxNetFliessweg* flowPath) {
#ifdef VX_MODEL_HAS_FLOW_PATHS
  return flowPath ? flowPath->getNumber() : 0;
#else
  return 0;
#endif
}

CString InstallationName([[maybe_unused]] const vxNetAnlage* installation) {
#ifdef VX_MODEL_HAS_INSTALLATIONS
  return installation ? installation->getDisplayName() : CString();
#else
  return CString();
#endif
}

int InstallationNumber([[maybe_unused]] const vxNetAnlage* installation) {
#ifdef VX_MODEL_HAS_INSTALLATIONS
  return installation ? installation->getNumber() : 0;
#else
  return 0;
#endif
}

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
#ifdef VX_MODEL_HAS_SECTIONS
  if (section) {
    elementIds.AddRun(section->getElementIds());
    return;
  }
#endif
#ifdef VX_MODEL_HAS_FLOW_PATHS
  if (flowPath) {
    flowPath->collectElementIds(elementIds);
    return;
  }
#endif
#ifdef VX_MODEL_HAS_INSTALLATIONS
  if (installation) {
    elementIds.AddRun(installation->getElementIds());
  }
#endif
}

void GetReportLocationExtents([[maybe_unused]] vxNetFliessweg* flowPath, [[maybe_unused]] vxNetTeilstrecke* section,
                              vxNetBauteil* component, const vxBasePoint3d& point, vxBaseExtents& box) {
  if (!(point == kUnsetReportPoint))
    box.addPoint(point);
  else if (component)
    component->addToExtents(box);
#ifdef VX_MODEL_HAS_SECTIONS
  else if (section)
    section->addToExtents(box);
#endif
#ifdef VX_MODEL_HAS_FLOW_PATHS
  else if (flowPath)
    flowPath->getExtents(box);
#endif
  else
    return;
  WidenZoomExtents(box);
}
