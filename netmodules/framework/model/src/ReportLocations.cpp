// The report list's operations on the network model: the location line and
// the identifiers of the element a report names, and the zoom box around it.
// Compiled into each module against its own model.
#include <cmath>
#include <memory>
#include <utility>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/model/NetModel.h"
#include "netframework/CurrentReports.h"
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
CString ReportAtText(const vxBasePoint3d& at) {
  const auto round = [](double v) { return std::fabs(v) < 0.5 ? 0.0 : v; };  // no "-0"
  CString text;
  if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
    text.Format(L" bei %.0f, %.0f, %.0f", round(at.x), round(at.y), round(at.z));
  return text;
}

// The identifiers shown of a section's or flow path's elements.
constexpr INT_PTR kReportNamedIds = 3;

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

bool ReportTo(vxReportUtil* reports, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
              const ReportLocation& at, bool merge) {
  if (!reports) return false;
  reports->addReport(kind, level, title, text, at.installation, at.flowPath, at.section, at.component, at.point, merge);
  return true;
}

bool ReportTo(ReportKind kind, ReportLevel level, const CString& title, const CString& text, const ReportLocation& at,
              bool merge) {
  return ReportTo(GetCurrentNetReports(), kind, level, title, text, at, merge);
}

void vxReportUtilReport::describeElement() {
  elementLine = CSharedString();
  if (component) {
    // Where the drawing has the element: a block at its insertion point, a pipe at the middle of its
    // drawn ends (an open end has no connection).
    const CString id = component->getId();
    CString line = L"Element " + id;
    CADWrapper* cad = CadInterface::Get();
    vxBasePoint3d at;
    double rotation = 0.0;
    vxBasePoint3dArray points;
    if (cad && cad->getInsertionPoint(id, at, rotation)) {
      line += ReportAtText(at);
    } else if (cad && cad->getObjectPoints(id, points) > 0) {
      const vxBasePoint3d& a = points[0];
      const vxBasePoint3d& b = points[points.GetSize() - 1];
      line += ReportAtText(vxBasePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2));
    }
    elementLine = std::move(line);
    return;
  }
  if (!IsPointUnset()) {
    const CString at = ReportAtText(getPoint());
    if (!at.IsEmpty()) elementLine = L"Position " + at.Mid(5);  // after " bei "
    return;
  }
  // A section or flow path by its first elements; an installation is named by its location line.
  const INT_PTR ids = section || flowPath ? elementIds.GetSize() : 0;
  if (ids == 0) return;
  CString line = ids == 1 ? L"Element " : L"Elemente ";
  for (INT_PTR i = 0; i < ids && i < kReportNamedIds; ++i) line += (i ? L", " : L"") + elementIds[i];
  if (ids > kReportNamedIds) line.AppendFormat(L" und %d weitere", static_cast<int>(ids - kReportNamedIds));
  elementLine = std::move(line);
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
