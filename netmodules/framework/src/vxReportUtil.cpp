// The report list: location lines, merging, sorting, counts, locations,
// "errlog.txt", the report dialog and the zoom box around a location.
#include "netframework/vxReportUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <afxwin.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DrawingInteractionGuard.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/ResultFiles.h"
#include "netframework/TextHelpers.h"

namespace {

// The host kind of the bridge without an editor writes bare line feeds.
bool IsPlainLineFeedHost() {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getHostType() == 1;
}

// The merge key of a report: kind, installation and text.
std::size_t MergeKeyHash(int kind, const vxNetAnlage* installation, const CString& text) {
  std::size_t h = std::hash<std::wstring_view>()(std::wstring_view(text.GetString(), size_t(text.GetLength())));
  h ^= std::hash<const void*>()(installation) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(kind) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// The text of a report as the list keeps it: the text, a line break and the location line, in one
// pass: a blank that follows a line break is dropped, and outside the host of bare line feeds each line
// break becomes CR LF.
CString ReportText(const CString& text, const CString& locationLine, bool plainLineFeed) {
  std::wstring out;
  out.reserve(size_t(text.GetLength()) + size_t(locationLine.GetLength()) + 8);
  bool afterBreak = false;  // the last character put was a line break
  // From line break to line break, the runs between them appended whole.
  const auto put = [&](std::wstring_view part) {
    if (part.empty()) return;
    size_t from = afterBreak && part[0] == L' ' ? 1 : 0;
    for (size_t lineEnd = part.find(L'\n', from); lineEnd != std::wstring_view::npos;
         lineEnd = part.find(L'\n', from)) {
      out.append(part, from, lineEnd - from);
      if (!plainLineFeed) out += L'\r';
      out += L'\n';
      from = lineEnd + 1;
      if (from < part.size() && part[from] == L' ') ++from;
    }
    if (from < part.size()) out.append(part, from, part.size() - from);
    afterBreak = part.back() == L'\n';
  };
  put(text.str());
  put(L"\n");
  put(locationLine.str());
  return CString(std::move(out));
}

bool HasMergeKey(const vxReportUtilReport* r, int kind, const vxNetAnlage* installation, const CString& text) {
  return r->kind == kind && r->installation == installation && r->text == text;
}

}  // namespace

// ---- location lines

CString GetReportElementWord(const ReportElementInfo& info) {
  switch (info.kind) {
    case ReportElementInfo::kComponent: return info.name;
    case ReportElementInfo::kSection: return TranslateModuleText(L"Teilstrecke");
    case ReportElementInfo::kFlowPath: return TranslateModuleText(L"Flie\u00dfweg");
    case ReportElementInfo::kInstallation: return TranslateModuleText(L"Anlage");
    default: return CString();
  }
}

CString GetReportLocationLine(const ReportElementInfo& info) {
  switch (info.kind) {
    case ReportElementInfo::kComponent: {
      // "<number> " when numbered, then the name in quotes.
      std::wstring text;
      text.reserve(size_t(info.name.GetLength()) + 16);
      if (info.number != 0) text.append(std::to_wstring(info.number)).append(1, L' ');
      text.append(1, L'"').append(info.name.str()).append(1, L'"');
      const CString named(std::move(text));
      if (info.sectionNumber < 1) return FormatText(TranslateModuleText(L"(Bauteil %s)"), named);
      return FormatText(TranslateModuleText(L"(Bauteil 1!%s in Teilstrecke 2!%d)"), named, info.sectionNumber);
    }
    case ReportElementInfo::kSection: return FormatText(TranslateModuleText(L" (Teilstrecke %d)"), info.number);
    case ReportElementInfo::kFlowPath: return FormatText(TranslateModuleText(L" (Flie\u00dfweg %d)"), info.number);
    case ReportElementInfo::kInstallation: return FormatText(TranslateModuleText(L" (Anlage \"%s\")"), info.name);
    default: return CString();
  }
}

// ---- one report

CString vxReportUtilReport::getFullText() const {
  if (title.IsEmpty() || text.Left(title.GetLength()) == title) return text;
  return title + L":" + (IsPlainLineFeedHost() ? L"\n" : L"\r\n") + text;
}

// ---- merging (the array's changes and the index's reset: vxReportUtilArray.cpp)

vxReportUtil::report* vxReportUtil::findEqualReport(int kind, const vxNetAnlage* installation, const CString& text) {
  // Take up what was appended since; of equal reports only the first is kept.
  for (; m_indexed < GetSize(); ++m_indexed) {
    report* r = GetAt(m_indexed);
    if (!r) continue;
    const std::size_t h = MergeKeyHash(r->kind, r->installation, r->text);
    const auto [from, to] = m_index.equal_range(h);
    if (std::none_of(from, to, [&](const auto& e) { return HasMergeKey(e.second, r->kind, r->installation, r->text); }))
      m_index.emplace(h, r);
  }
  const auto [from, to] = m_index.equal_range(MergeKeyHash(kind, installation, text));
  for (auto it = from; it != to; ++it)
    if (HasMergeKey(it->second, kind, installation, text)) return it->second;
  return nullptr;
}

vxReportUtil::report* vxReportUtil::addReportWith(const ReportElementInfo& info, int kind, int level, CString title,
                                                  CString text, vxNetAnlage* installation,
                                                  const CString& installationName, int installationNumber,
                                                  vxNetFliessweg* flowPath, vxNetTeilstrecke* section,
                                                  vxNetBauteil* component, const vxBasePoint3d& point, bool merge) {
  if (title.IsEmpty()) title = text;
  if (text.IsEmpty()) text = title;

  const CString word = GetReportElementWord(info);
  if (!word.IsEmpty()) {
    if (title == text) text = word + L": " + text;
    title = word + L": " + title;
  }
  text = ReportText(text, GetReportLocationLine(info), IsPlainLineFeedHost());
  if (level < 1) level = 1;
  // Level, elements and point of a new report or of the one it merges into.
  auto take = [&](report* r) {
    r->level = level;
    r->installation = installation;
    r->flowPath = flowPath;
    r->section = section;
    r->component = component;
    r->setPoint(point);
    return r;
  };

  if (merge) {
    if (report* r = findEqualReport(kind, installation, text)) return r->level >= level ? nullptr : take(r);
  }

  report* r = take(new report);
  r->kind = kind;
  r->title = std::move(title);
  r->text = std::move(text);
  if (installation) {
    if (!installationName.IsEmpty()) r->installationTexts.Add(installationName);
    r->installationTexts.Add(CString(L"Anlage " + std::to_wstring(installationNumber)));
  }
  Add(r);
  return r;
}

void vxReportUtil::removeReports(vxNetAnlage* installation) {
  for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
    report* r = GetAt(i);
    if (installation && r->installation != installation) continue;
    Array::RemoveAt(i);
    delete r;
  }
  dropIndex();
}

void vxReportUtil::sortReports() {
  if (GetSize() < 2) return;
  std::sort(Array::GetData(), Array::GetData() + GetSize(), [](const report* a, const report* b) {
    if (a->kind != b->kind) return a->kind < b->kind;
    return a->level < b->level;
  });
  dropIndex();
}

int vxReportUtil::getSeverity() const {
  if (GetSize() == 0) return 0;
  return hasErrors() ? 1 : 2;
}

int vxReportUtil::hasErrors() const { return countErrors() > 0 ? 1 : 0; }

int vxReportUtil::countErrors() const { return countReports(0, nullptr); }

int vxReportUtil::countWarnings() const { return countReports(1, nullptr); }

int vxReportUtil::countReports(int kind, vxNetAnlage* installation) const {
  int count = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const report* r = GetAt(i);
    if (r->kind == kind && (!installation || r->installation == installation)) ++count;
  }
  return count;
}

int vxReportUtil::hasLocation(INT_PTR index, bool withPoint) const {
  if (index < 0 || index >= GetSize()) return 0;
  const report* r = GetAt(index);
  if (r->flowPath || r->section || r->component) return 1;
  return withPoint && !r->IsPointUnset() ? 1 : 0;
}

void vxReportUtil::getLocation(INT_PTR index, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                               vxNetFliessweg*& flowPath, vxBasePoint3d& point) const {
  component = nullptr;
  section = nullptr;
  flowPath = nullptr;
  point = kUnsetReportPoint;
  if (!hasLocation(index, true)) return;
  const report* r = GetAt(index);
  if (!r->IsPointUnset())
    point = r->getPoint();
  else if (r->component)
    component = r->component;
  else if (r->section)
    section = r->section;
  else
    flowPath = r->flowPath;
}

void vxReportUtil::getReportLocation(INT_PTR index, ReportLocation& location) const {
  if (index < 0 || index >= GetSize()) return;
  const report* r = GetAt(index);
  location.installation = r->installation;
  location.flowPath = r->flowPath;
  location.section = r->section;
  location.component = r->component;
  location.point = r->getPoint();
}

// ---- "errlog.txt"

CString vxReportUtil::errorLogText(vxNetAnlage* installation, int* count) const {
  CString text;
  int written = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const report* r = GetAt(i);
    if (installation && r->installation && r->installation != installation) continue;
    text += r->getFullText() + L"\r\n\r\n";
    ++written;
  }
  if (count) *count = written;
  return text;
}

int vxReportUtil::writeErrorLogTo(const CString& path, vxNetAnlage* installation) const {
  int written = 0;
  const CString text = errorLogText(installation, &written);
  return WriteModuleTextFile(path, text) ? written : -1;
}

void vxReportUtil::writeErrorLog(vxNetAnlage* installation) {
  const CString path = GetModuleDataFolder(GetModuleObject()) + L"errlog.txt";
  const int written = writeErrorLogTo(path, installation);
  if (written < 0) {
    ShowModuleMessageBox(TranslateModuleText(L"Fehler beim Zugriff auf errlog.txt!"), MB_OK | MB_ICONWARNING);
    return;
  }
  if (written == 0) {
    ShowModuleMessageBox(TranslateModuleText(L"Keine Reports vorhanden."), MB_OK | MB_ICONINFORMATION);
    return;
  }
  OpenWrittenFile(path, false);
}

// ---- zoom box

void WidenZoomExtents(vxBaseExtents& box) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const double u = cad->getDrawingUnit(false);
  const double sx = box.maxPoint.x - box.minPoint.x;
  const double sy = box.maxPoint.y - box.minPoint.y;
  const double sz = box.maxPoint.z - box.minPoint.z;
  const double diagonal = std::sqrt(sx * sx + sy * sy + sz * sz);
  constexpr double kLarge = 1000.0;  // drawing units from which a box is widened by half its size
  if (diagonal / u >= kLarge && sx / u >= kLarge && sy / u >= kLarge && sz / u >= kLarge) {
    box.minPoint = {box.minPoint.x - 0.5 * sx, box.minPoint.y - 0.5 * sy, box.minPoint.z - 0.5 * sz};
    box.maxPoint = {box.maxPoint.x + 0.5 * sx, box.maxPoint.y + 0.5 * sy, box.maxPoint.z + 0.5 * sz};
    return;
  }
  // A margin across the view direction: v × (v turned by 90 degrees about a).
  const vxBaseVector3d v = cad->getViewDirection();
  const bool equal = std::fabs(v.x - v.y) < 1e-6 && std::fabs(v.y - v.z) < 1e-6;
  double kx = 1.0, ky = 1.0, kz = equal ? 0.0 : 1.0;
  const double kl = std::sqrt(kx * kx + ky * ky + kz * kz);
  kx /= kl, ky /= kl, kz /= kl;
  const double kDotV = kx * v.x + ky * v.y + kz * v.z;
  // Rodrigues' rotation by 90 degrees: k × v + k (k · v).
  const double rx = ky * v.z - kz * v.y + kx * kDotV;
  const double ry = kz * v.x - kx * v.z + ky * kDotV;
  const double rz = kx * v.y - ky * v.x + kz * kDotV;
  double dx = v.y * rz - v.z * ry, dy = v.z * rx - v.x * rz, dz = v.x * ry - v.y * rx;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length <= 0.0) return;
  const double scale = kLarge * u / length;
  dx *= scale, dy *= scale, dz *= scale;
  if (IsArxHost()) dx = std::fabs(dx), dy = std::fabs(dy), dz = std::fabs(dz);
  box.minPoint = {box.minPoint.x - dx, box.minPoint.y - dy, box.minPoint.z - dz};
  box.maxPoint = {box.maxPoint.x + dx, box.maxPoint.y + dy, box.maxPoint.z + dz};
}
