// Text forms of the wall description and the settings, and the report list
// of the running planning call.
#include "interface/IfIwandRecords.h"

#include <string>

#include "corebase/CheckedNumber.h"
#include "corebase/SubStr.h"

namespace {

// Writes the wall and settings records as colon-separated values behind a version number and reads
// them back purely by position, so the writer, the reader and the name table of a record must keep
// one order. Reading passes over refused values and returns them as lines naming the field.
// Separately, a file-wide pointer names the list that takes reports: a CIwandReportScope sets it
// for its lifetime, and addIwandReport appends to whatever it points at. The list is only borrowed
// here; its owner frees the reports.
const int kTextVersion = 1;
CIfIwandReportList* g_reports = nullptr;

}  // namespace

// A new value belongs at the end here and at the same place in the read chain and kNames of
// fromText; a text without it still loads, because missing trailing values leave their fields
// alone.
CString CIfIwand::toText() const {
  CVxSubStr s;
  s.AddInit(L':');
  s.Add(kTextVersion);
  s.Add(type);
  s.Add(mounting);
  s.Add(number);
  for (double v : {length1, length2, length3, depth, height1, height2, height3, height4}) s.Add(v);
  s.Add(roomHigh1);
  s.Add(roomHigh2);
  s.Add(roomHigh3);
  s.Add(fixedLeft);
  s.Add(fixedRight);
  s.Add(onPartnerAtStart);
  s.Add(onPartnerAtEnd);
  return s.AddEnd();
}

namespace {

// The refusals of a text, one line each: "<field> = "<value>" refused (<why>)".
CString Refused(const CVxSubStr& s, const wchar_t* const* names, int count) {
  CString lines;
  for (const CVxSubStr::Refused& r : s.Refusals()) {
    // Fields count from 1 and the version is field 1, so field 3 of a wall takes names[2],
    // "mounting". A number outside the table appears as "Feld 20" instead of reading past its end.
    const std::wstring field =
        r.field >= 1 && r.field <= count ? names[r.field - 1] : L"Feld " + std::to_wstring(r.field);
    if (!lines.IsEmpty()) lines += L"\n";
    lines += vxNumber::Refusal(L"", field, r.text.GetString(), r.why).c_str();
  }
  return lines;
}

}  // namespace

CString CIfIwand::fromText(const wchar_t* text) {
  static const wchar_t* const kNames[] = {
      L"version",   L"type",      L"mounting",   L"number",           L"length1",       L"length2",   L"length3",
      L"depth",     L"height1",   L"height2",    L"height3",          L"height4",       L"roomHigh1", L"roomHigh2",
      L"roomHigh3", L"fixedLeft", L"fixedRight", L"onPartnerAtStart", L"onPartnerAtEnd"};
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return CString();
  int version = 0;
  if (!s.GetChecked(version, true)) return CString();
  // Each Get stops the chain once the text runs out; fields left keep their values.
  s.GetChecked(type, true) && s.GetChecked(mounting, true) && s.GetChecked(number, true) &&
      s.GetChecked(length1, true) && s.GetChecked(length2, true) && s.GetChecked(length3, true) &&
      s.GetChecked(depth, true) && s.GetChecked(height1, true) && s.GetChecked(height2, true) &&
      s.GetChecked(height3, true) && s.GetChecked(height4, true) && s.GetChecked(roomHigh1, true) &&
      s.GetChecked(roomHigh2, true) && s.GetChecked(roomHigh3, true) && s.GetChecked(fixedLeft, true) &&
      s.GetChecked(fixedRight, true) && s.GetChecked(onPartnerAtStart, true) && s.GetChecked(onPartnerAtEnd, true);
  return Refused(s, kNames, static_cast<int>(sizeof kNames / sizeof kNames[0]));
}

CString CIfIwandSettings::toText() const {
  CVxSubStr s;
  s.AddInit(L':');
  s.Add(kTextVersion);
  for (int32_t v : {claddingThickness, maxBarLength, preAssembly, maxWallLength, maxWallWidth, maxWallWeight, boardType,
                    shortTexts, railOutput, connectorOutput, boardOutput, fillerOutput, roomHeight, floorBuildUp})
    s.Add(static_cast<int>(v));
  return s.AddEnd();
}

CString CIfIwandSettings::fromText(const wchar_t* text) {
  static const wchar_t* const kNames[] = {L"version",       L"claddingThickness", L"maxBarLength",    L"preAssembly",
                                          L"maxWallLength", L"maxWallWidth",      L"maxWallWeight",   L"boardType",
                                          L"shortTexts",    L"railOutput",        L"connectorOutput", L"boardOutput",
                                          L"fillerOutput",  L"roomHeight",        L"floorBuildUp"};
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return CString();
  int version = 0;
  if (!s.GetChecked(version, true)) return CString();
  // Same order as the value list in toText and as kNames after "version"; swapping two entries
  // would load values into the wrong settings without any refusal.
  int32_t* fields[] = {&claddingThickness, &maxBarLength, &preAssembly, &maxWallLength, &maxWallWidth,
                       &maxWallWeight,     &boardType,    &shortTexts,  &railOutput,    &connectorOutput,
                       &boardOutput,       &fillerOutput, &roomHeight,  &floorBuildUp};
  for (int32_t* f : fields) {
    // Starts from the present value, so a refused entry, which leaves v alone, writes the old
    // value back and the loop moves on; only the end of the text breaks it.
    int v = *f;
    if (!s.GetChecked(v, true)) break;
    *f = v;
  }
  return Refused(s, kNames, static_cast<int>(sizeof kNames / sizeof kNames[0]));
}

void setCurrentIwandReports(CIfIwandReportList* reports) { g_reports = reports; }
CIfIwandReportList* currentIwandReports() { return g_reports; }

void addIwandReport(const wchar_t* text, int kind, int wallNumber, double x, double y, double z) {
  if (!g_reports) return;
  auto* report = new CIfIwandReport;
  report->text = text ? text : L"";
  // One pass only halves a run of line feeds, hence the loop: four become two, then one.
  while (report->text.Replace(L"\n\n", L"\n") > 0) {}
  report->kind = kind;
  report->wallNumber = wallNumber;
  report->x = x;
  report->y = y;
  report->z = z;
  g_reports->AddTail(report);
}

// The initialiser saves the outer list before the body overwrites the pointer.
CIwandReportScope::CIwandReportScope(CIfIwandReportList& reports) : m_previous(g_reports) { g_reports = &reports; }
// Puts back the outer list, not null, so a nested scope hands reporting back; scopes must end in
// reverse order of their start.
CIwandReportScope::~CIwandReportScope() { g_reports = m_previous; }
