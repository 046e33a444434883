// Small network pieces for the tests of sections, flow paths and cursors: a component whose
// lengths, pressures and end height are set by the test, builders of sections, and a count of reports.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <netframework/vxReportUtil.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// How many reports of the current network carry the title; -1 without a report list.
inline int ReportsTitled(const wchar_t* title) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title == title) ++n;
  return n;
}

class TestPart : public TwBauteilFrame {
 public:
  explicit TestPart(int32_t type, const CString& id = CString()) : TwBauteilFrame(id, type) {}

  double getLength() const override { return length; }
  double calculateDrawnLength() override { return drawnLength; }
  void setFixedLength(double value) override { fixedLength = value; }
  bool hasFixedLength() const override { return fixedLength > 0.0; }
  bool hasOutletPressure() const override { return outletPressure > 0.0; }
  double getOutletPressure() const override { return outletPressure; }
  double getSetOutletPressure() const override { return setOutletPressure; }
  double getFlowPressure() const override { return flowPressure; }
  bool isHeightDifferenceGiven() const override { return heightGiven; }
  double getHeightDifference() const override { return heightGiven ? height : 0.0; }
  void setHeightDifferenceMode(int16_t mode) override { heightGiven = mode != 0; }
  void setHeightDifference(double value) override { height = value; }
  bool isCirculationPump() const override { return circulationPump; }

  // Two connections at x and x + 2 on the x axis: mid and marker point at x + 1.
  TestPart& at(double x) {
    for (double p : {x, x + 2.0}) {
      auto* connection = new vxNetAnschluss;
      connection->position = vxBasePoint3d{p, 0.0, 0.0};
      addAnschluss(connection);
    }
    return *this;
  }

  double length = 0.0;
  double drawnLength = 0.0;
  double fixedLength = 0.0;
  double outletPressure = 0.0;
  double setOutletPressure = 0.0;
  double flowPressure = 0.0;
  bool heightGiven = false;
  double height = 0.0;
  bool circulationPump = false;
};

// Owns the parts, sections and flow paths a test builds.
struct TestNet {
  TestPart* part(int32_t type, const CString& id = CString()) {
    parts.push_back(std::make_unique<TestPart>(type, id));
    return parts.back().get();
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> components) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    for (vxNetBauteil* c : components) sections.back()->addBauteil(c);
    return sections.back().get();
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> items) {
    paths.push_back(std::make_unique<vxNetFliessweg>());
    for (vxNetTeilstrecke* s : items) paths.back()->appendTeilstrecke(s);
    return paths.back().get();
  }

  std::vector<std::unique_ptr<TestPart>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;
};
