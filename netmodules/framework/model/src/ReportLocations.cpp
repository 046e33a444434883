// The report list's operations on the network model: the location line and
// the identifiers of the element a report names, and the zoom box around it.
// Compiled into each module against its own model.
#include <cmath>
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
    info.element = component;
  } else if (section) {
    info.kind = ReportElementInfo::kSection;
    info.number = SectionNumber(section);
    info.element = section;
  } else if (flowPath) {
    info.kind = ReportElementInfo::kFlowPath;
    info.number = FlowPathNumber(flowPath);
    info.element = flowPath;
  } else if (installation) {
    info.kind = ReportElementInfo::kInstallation;
    info.name = installationName;
    info.element = installation;
  }
  return info;
}

// " bei x, y, z" to the drawing unit; empty for a point not finite.
CString AtText(const vxBasePoint3d& at) {
  const auto round = [](double v) { return std::fabs(v) < 0.5 ? 0.0 : v; };  // no "-0"
  CString text;
  if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
    text.Format(L" bei %.0f, %.0f, %.0f", round(at.x), round(at.y), round(at.z));
  return text;
}

// The identifiers shown of a section's, flow path's or installation's elements.
constexpr INT_PTR kNamedIds = 3;

}  // namespace

void vxReportUtil::addReport(int kind, int level, CString title, const CString& text, vxNetAnlage* installation,
                             vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                             vxBasePoint3d point, bool merge) {
  const CString installationName = InstallationName(installation);
  report* r = addReportWith(DescribeElement(installation, installationName, flowPath, section, component), kind, level,
                            std::move(title), text, installation, installationName, InstallationNumber(installation),
                            flowPath, section, component, point, merge);
  if (r) {
    r->collectElementIds();
    r->describeElement();
  }
}

void vxReportUtilReport::describeElement() {
  elementLine.Empty();
  if (component) {
    // A pipe by the middle of its drawn ends (an open end has no connection), else its connections' middle.
    vxBasePoint3dArray points;
    component->getPolylinePoints(points);
    const INT_PTR n = points.GetSize();
    const vxBasePoint3d at =
        n >= 2 ? vxBasePoint3d((points[0].x + points[n - 1].x) / 2, (points[0].y + points[n - 1].y) / 2,
                               (points[0].z + points[n - 1].z) / 2)
               : component->getMidPoint();
    elementLine = L"Element " + component->getId() + AtText(at);
    return;
  }
  if (!IsPointUnset()) {
    const CString at = AtText(getPoint());
    if (!at.IsEmpty()) elementLine = L"Position " + at.Mid(5);  // after " bei "
    return;
  }
  const INT_PTR ids = elementIds.GetSize();
  if (ids == 0) return;
  elementLine = ids == 1 ? L"Element " : L"Elemente ";
  for (INT_PTR i = 0; i < ids && i < kNamedIds; ++i) elementLine += (i ? L", " : L"") + elementIds[i];
  if (ids > kNamedIds) elementLine.AppendFormat(L" und %d weitere", static_cast<int>(ids - kNamedIds));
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
