// Design values from block attributes and drawing variables, read through the checked conversion
// (whole text, decimal point whatever the locale, within the value's range) and refused with a
// report that names the element, the field and the value.
#include "netmodel/DesignAttributes.h"

#include <string>

#include <corebase/CheckedNumber.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

constexpr auto kModule = CADWrapper::MODULE_TRINKWASSER;

// Reads the attribute into text and trims it in place, so a caller gets "50" from " 50 ". A blank
// attribute gives false, just like a missing wrapper, a null tag or a failed read, and text is
// emptied first so that none of the early exits leaves a caller's previous content behind.
bool AttributeText(const vxNetBauteil& component, const wchar_t* tag, CString& text) {
  CADWrapper* cad = CadInterface::Get();
  text.Empty();
  return cad && tag && cad->getAttributeText(component.getId(), tag, text) && !text.Trim().IsEmpty();
}

bool DrawingText(const wchar_t* name, CString& text) {
  CADWrapper* cad = CadInterface::Get();
  text.Empty();
  return cad && name && cad->getStringVariable(kModule, name, text, 0) && !text.Trim().IsEmpty();
}

}  // namespace

void ReportDesignRefusal(const vxNetBauteil& component, const wchar_t* field, const CString& value,
                         const CString& why) {
  const std::wstring where =
      std::wstring(component.getDisplayName().GetString()) + L" (" + component.getId().GetString() + L")";
  const CString text(vxNumber::Refusal(where, field, value.GetString(), why.GetString()).c_str());
  ModuleLog(text);
  vxNetContainer* net = GetNetContainer();
  // The report carries the same text as the log. Without a net the installation is null, and the
  // const_cast is there only because the report's context takes a non-const component.
  ReportTo(kReportError, kLevelFirst, Translate(L"Planungswert nicht übernommen"), text,
           {.installation = net ? net->getCurrentAnlage() : nullptr,
            .section = component.getTeilstrecke(),
            .component = const_cast<vxNetBauteil*>(&component)},
           true);
}

// The block attribute wins over the drawing variable. An attribute that is present but refused
// ends the search with kRefused and does not fall back to the drawing. value is written only with
// kTaken, so a caller's preset survives the other two results.
DesignValue ReadDesignNumber(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName, double lo,
                             double hi, double& value) {
  const vxNumber::Rule rule = vxNumber::Rule::Within(lo, hi);
  std::wstring why;
  CString text;
  const wchar_t* field = tag;
  if (!AttributeText(component, tag, text)) {
    // From here on a refusal names the drawing variable as its source, not the block tag.
    field = drawingName;
    // A drawing-wide value as the configuration stores a number, else as text.
    CADWrapper* cad = CadInterface::Get();
    double stored = 0.0;
    // A stored 0.0 counts as not given and leads on to the text form. With a range of 0 to 10, a
    // stored 12 is refused at once.
    if (cad && drawingName && cad->getDoubleVariable(kModule, drawingName, stored, 0) && stored != 0.0) {
      if (!vxNumber::Check(stored, rule, &why)) {
        ReportDesignRefusal(component, field, vxNumber::Shown(stored).c_str(), why.c_str());
        return DesignValue::kRefused;
      }
      value = stored;
      return DesignValue::kTaken;
    }
    if (!DrawingText(drawingName, text)) return DesignValue::kAbsent;
  }
  double v = 0.0;
  if (!vxNumber::Parse(text.GetString(), v, rule, &why)) {
    ReportDesignRefusal(component, field, text, why.c_str());
    return DesignValue::kRefused;
  }
  value = v;
  return DesignValue::kTaken;
}

DesignValue ReadDesignText(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName,
                           CString& value) {
  // The drawing is asked only when the attribute gives nothing. Unlike ReadDesignNumber, this
  // clears value even when the result is kAbsent.
  return AttributeText(component, tag, value) || DrawingText(drawingName, value) ? DesignValue::kTaken
                                                                                 : DesignValue::kAbsent;
}
