// Design values from block attributes and drawing variables, read with a decimal point whatever
// the locale and refused with a report outside their range.
#include "netmodel/DesignAttributes.h"

#include <cmath>
#include <cwchar>
#include <string>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

// Looks up a component's design value first in its block attribute, then in the drawing variable,
// and tells the caller whether it was absent, refused or taken. Numbers are then parsed and
// checked against a range, and a refusal is logged and reported under the name of its source. A
// refused attribute does not fall back to the drawing variable.
constexpr auto kModule = CADWrapper::MODULE_TRINKWASSER;

// The attribute's text, else the drawing variable's; the source's name for reports.
bool RawText(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName, CString& text,
             CString& field) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  text.Empty();
  // Trim works in place, so the caller gets trimmed text, and an attribute of blanks counts as
  // missing.
  if (tag && cad->getAttributeText(component.getId(), tag, text) && !text.Trim().IsEmpty()) {
    field = tag;
    return true;
  }
  // Drops anything the attribute lookup left behind before the second source is tried.
  text.Empty();
  if (drawingName && cad->getStringVariable(kModule, drawingName, text, 0) && !text.Trim().IsEmpty()) {
    field = drawingName;
    return true;
  }
  return false;
}

// The whole text as a finite number with a decimal point.
bool ParseNumber(const CString& text, double& value) {
  const std::wstring s(text.GetString());
  // A comma anywhere refuses the text, so "1,5" never reaches the conversion.
  if (s.empty() || s.find(L',') != std::wstring::npos) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(s.c_str(), &end);
  // Refuses text without a leading number, text with a remainder ("2.5 bar" stops at the blank)
  // and infinite or NaN results, such as the overflow of "1e999".
  if (end == s.c_str() || *end != L'\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

void ReportDesignRefusal(const vxNetBauteil& component, const wchar_t* field, const CString& value,
                         const CString& why) {
  CString text;
  text.Format(Translate(L"%s (Element %s): der Wert \"%s\" von %s wird nicht übernommen: %s"),
              component.getDisplayName().GetString(), component.getId().GetString(), value.GetString(), field,
              why.GetString());
  ModuleLog(text);
  vxReportUtil* reports = GetCurrentNetReports();
  // Without a current report list the refusal still stands in the log written above.
  if (!reports) return;
  vxNetContainer* net = GetNetContainer();
  reports->addReport(kReportError, 1, Translate(L"Planungswert nicht übernommen"), text,
                     net ? net->getCurrentAnlage() : nullptr, nullptr, component.getTeilstrecke(),
                     const_cast<vxNetBauteil*>(&component), kUnsetReportPoint, true);
}

DesignValue ReadDesignNumber(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName, double lo,
                             double hi, double& value) {
  CString text, field;
  // On absent or refused, value stays untouched, so a default set by the caller survives.
  if (!RawText(component, tag, drawingName, text, field)) return DesignValue::kAbsent;
  double v = 0.0;
  if (!ParseNumber(text, v)) {
    ReportDesignRefusal(component, field.GetString(), text, Translate(L"keine Zahl mit Dezimalpunkt"));
    return DesignValue::kRefused;
  }
  // Both limits are allowed: with 0.5 to 3, 3 is taken and 3.01 refused. NaN would pass these
  // comparisons, which is why ParseNumber rejects it first.
  if (v < lo || v > hi) {
    CString why;
    why.Format(Translate(L"außerhalb von %g bis %g"), lo, hi);
    ReportDesignRefusal(component, field.GetString(), text, why);
    return DesignValue::kRefused;
  }
  value = v;
  return DesignValue::kTaken;
}

DesignValue ReadDesignText(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName,
                           CString& value) {
  CString field;
  // The caller's string is the working buffer here: once a CAD interface exists it is cleared
  // before the lookup, so a default placed in it is lost even when the result is absent.
  return RawText(component, tag, drawingName, value, field) ? DesignValue::kTaken : DesignValue::kAbsent;
}
