// Text forms of the wall description and the settings, and the report list
// of the running planning call.
#include "interface/IfIwandRecords.h"

#include "corebase/SubStr.h"

namespace {

const int kTextVersion = 1;
CIfIwandReportList* g_reports = nullptr;

}  // namespace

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

void CIfIwand::fromText(const wchar_t* text) {
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return;
  int version = 0;
  if (!s.Get(version, true)) return;
  // Each Get stops the chain once the text runs out; fields left keep their values.
  s.Get(type, true) && s.Get(mounting, true) && s.Get(number, true) && s.Get(length1, true) && s.Get(length2, true) &&
      s.Get(length3, true) && s.Get(depth, true) && s.Get(height1, true) && s.Get(height2, true) &&
      s.Get(height3, true) && s.Get(height4, true) && s.Get(roomHigh1, true) && s.Get(roomHigh2, true) &&
      s.Get(roomHigh3, true) && s.Get(fixedLeft, true) && s.Get(fixedRight, true) && s.Get(onPartnerAtStart, true) &&
      s.Get(onPartnerAtEnd, true);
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

void CIfIwandSettings::fromText(const wchar_t* text) {
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return;
  int version = 0;
  if (!s.Get(version, true)) return;
  int32_t* fields[] = {&claddingThickness, &maxBarLength, &preAssembly, &maxWallLength, &maxWallWidth,
                       &maxWallWeight,     &boardType,    &shortTexts,  &railOutput,    &connectorOutput,
                       &boardOutput,       &fillerOutput, &roomHeight,  &floorBuildUp};
  for (int32_t* f : fields) {
    int v = *f;
    if (!s.Get(v, true)) return;
    *f = v;
  }
}

void setCurrentIwandReports(CIfIwandReportList* reports) { g_reports = reports; }
CIfIwandReportList* currentIwandReports() { return g_reports; }

void addIwandReport(const wchar_t* text, int kind, int wallNumber, double x, double y, double z) {
  if (!g_reports) return;
  auto* report = new CIfIwandReport;
  report->text = text ? text : L"";
  while (report->text.Replace(L"\n\n", L"\n") > 0) {}
  report->kind = kind;
  report->wallNumber = wallNumber;
  report->x = x;
  report->y = y;
  report->z = z;
  g_reports->AddTail(report);
}

CIwandReportScope::CIwandReportScope(CIfIwandReportList& reports) : m_previous(g_reports) { g_reports = &reports; }
CIwandReportScope::~CIwandReportScope() { g_reports = m_previous; }
