// A problem found by the calculation, added to the current network's report list.
#pragma once

#include <afx/string.h>
#include <netframework/vxReportUtil.h>

class vxUnitSetting;

// ReportTo with the title translated (each fixed title once); the text is taken as given. With
// `merge` a report equal to one in the list is not added again. Nothing happens while there is no
// report list.
void AddCalculationReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                          const ReportLocation& at = {}, bool merge = false);

// A value's text in a unit for the texts of reports, written again only when the value differs bit
// for bit from the one asked last; the unit stays the same from call to call.
class LastValueText {
 public:
  const CString& of(double value, const vxUnitSetting* unit);

 private:
  bool m_written = false;
  double m_value = 0.0;
  CString m_text;
};
