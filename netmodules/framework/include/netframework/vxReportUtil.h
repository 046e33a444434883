// The report list of a network module: the messages of capture, checks and
// calculation, each naming the network element it concerns.
#pragma once

#include <cmath>

#include "afx/collections.h"
#include "afx/string.h"

class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;
class vxNetBauteil;

// One report (vxReportUtil::report). The element references are not owned
// and may be null.
struct vxReportUtilReport {
  CString title;
  CString text;  // ends with a line break and the location line
  int kind = 0;  // 0 error, 1 warning, 2 note, 3 debug
  int level = 0;
  vxNetAnlage* installation = nullptr;
  vxNetFliessweg* flowPath = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* component = nullptr;
  // A drawing position; unset while every coordinate is HUGE_VAL.
  double point[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  // Handle texts of the drawing elements concerned.
  CStringArray elementIds;
  // The installation's display name and "Anlage %d".
  CStringArray installationTexts;

  static bool IsPointUnset(const double p[3]) { return p[0] == HUGE_VAL && p[1] == HUGE_VAL && p[2] == HUGE_VAL; }
  bool IsPointUnset() const { return IsPointUnset(point); }
};

// The ordered list of a network's reports; it owns them.
class vxReportUtil : public CArray<vxReportUtilReport*, vxReportUtilReport*> {
 public:
  using report = vxReportUtilReport;

  vxReportUtil() = default;
  vxReportUtil(const vxReportUtil&) = delete;
  vxReportUtil& operator=(const vxReportUtil&) = delete;
  // Deletes every report.
  ~vxReportUtil();
};
