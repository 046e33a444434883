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

#include "netframework/CurrentReports.h"
#include "netframework/DrawingInteractionGuard.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/ResultFiles.h"
#include "netframework/TextHelpers.h"

namespace {

// The host kind of the bridge without an editor writes bare line feeds.
bool IsPlainLineFeedHost() {
  // Without a CADWrapper the answer is false, and line breaks are written as CR LF.
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getHostKind() == HostKind::Editorless;
}

// The merge key of a report: kind, installation, element and text.
std::size_t MergeKeyHash(int kind, const vxNetAnlage* installation, const void* element, std::wstring_view text) {
  // The hash only chooses where a search starts and sorts out most misses. HasMergeKey compares
  // the real values, so two keys with the same hash are still kept apart.
  std::size_t h = std::hash<std::wstring_view>()(text);
  h ^= std::hash<const void*>()(installation) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<const void*>()(element) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(kind) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// The view owns nothing and is valid only while the string lives unchanged. It takes the full
// length, so characters behind an embedded null are kept, unlike in AppendText.
std::wstring_view View(const CString& s) { return std::wstring_view(s.GetString(), size_t(s.GetLength())); }

// Appends a part of a report's text: a blank that follows a line break is dropped, and outside the
// host of bare line feeds each line break becomes CR LF. `afterBreak`: the last character put was a
// line break. Parts put one after the other give what their joined text would give.
void PutReportText(std::wstring& out, std::wstring_view part, bool plainLineFeed, bool& afterBreak) {
  if (part.empty()) return;
  // The break may have ended the part before this one, which is why the state is passed in by the
  // caller.
  size_t from = afterBreak && part[0] == L' ' ? 1 : 0;
  for (size_t lineEnd = part.find(L'\n', from); lineEnd != std::wstring_view::npos; lineEnd = part.find(L'\n', from)) {
    out.append(part, from, lineEnd - from);
    if (!plainLineFeed) out += L'\r';
    out += L'\n';
    from = lineEnd + 1;
    // One blank is dropped per break: "a\n  b" with two blanks becomes "a", CR LF, " b".
    if (from < part.size() && part[from] == L' ') ++from;
  }
  if (from < part.size()) out.append(part, from, part.size() - from);
  // An empty part returns above and leaves the state alone, so a break is still remembered across
  // it.
  afterBreak = part.back() == L'\n';
}

bool HasMergeKey(const vxReportUtilReport* r, int kind, const vxNetAnlage* installation, const void* element,
                 std::wstring_view text) {
  // The text comes last because the three cheap comparisons settle most cases.
  return r->kind == kind && r->installation == installation && r->element == element && r->text.equals(text);
}

// The fixed texts of the element words and location lines as given and translated; translated again
// when the module or the translations change.
struct LocationTexts {
  // The values index kSource, text and asGiven alike, so a new entry needs the same position here
  // and in kSource.
  enum Index {
    kSection,
    kFlowPath,
    kInstallation,
    kComponentLine,
    kComponentInSection,
    kSectionLine,
    kFlowPathLine,
    kInstallationLine,
    kCount
  };
  // MakeLocationLine writes these same lines by hand when they are not translated. A change of
  // wording here must be made there too, or the two ways give different lines.
  static constexpr const wchar_t* kSource[kCount] = {L"Teilstrecke",
                                                     L"Flie\u00dfweg",
                                                     L"Anlage",
                                                     L"(Bauteil %s)",
                                                     L"(Bauteil 1!%s in Teilstrecke 2!%d)",
                                                     L" (Teilstrecke %d)",
                                                     L" (Flie\u00dfweg %d)",
                                                     L" (Anlage \"%s\")"};
  ModuleTranslationsSeen seen;
  CString text[kCount];
  bool asGiven[kCount] = {};  // the translation is the text as given

  const CString& operator[](Index i) const { return text[i]; }
};

const LocationTexts& GetLocationTexts() {
  // Each thread keeps its own set, so no lock is needed. The reference returned stays valid for
  // the thread's life, but a later call may refill the texts.
  thread_local LocationTexts texts;
  if (texts.seen.changed()) {
    for (int i = 0; i < LocationTexts::kCount; ++i) {
      texts.text[i] = TranslateModuleText(LocationTexts::kSource[i]);
      // Compared once per refill, so that MakeLocationLine can choose the direct way without
      // comparing texts for each report.
      texts.asGiven[i] = texts.text[i].str() == std::wstring_view(LocationTexts::kSource[i]);
    }
  }
  return texts;
}

// A text as a plain "%s" of FormatText writes it: up to a first null.
void AppendText(std::wstring& out, const CString& text) { out += std::wstring_view(text.GetString()); }

// The pointer leads into info or texts and must not outlive them. A component gives its own name,
// which may be empty; an unknown kind gives null.
const CString* ElementWord(const ReportElementInfo& info, const LocationTexts& texts) {
  switch (info.kind) {
    case ReportElementInfo::kComponent: return &info.name;
    case ReportElementInfo::kSection: return &texts[LocationTexts::kSection];
    case ReportElementInfo::kFlowPath: return &texts[LocationTexts::kFlowPath];
    case ReportElementInfo::kInstallation: return &texts[LocationTexts::kInstallation];
    default: return nullptr;
  }
}

// The location line into `out` (emptied first); the lines whose translation is the text as given are
// written directly, the others through FormatText.
void MakeLocationLine(const ReportElementInfo& info, const LocationTexts& texts, std::wstring& out) {
  // The buffer is reused from call to call, and an unknown kind writes nothing, so without this
  // the line of the last report would remain.
  out.clear();
  switch (info.kind) {
    case ReportElementInfo::kComponent: {
      // "<number> " when numbered, then the name in quotes.
      std::wstring named;
      named.reserve(size_t(info.name.GetLength()) + 16);
      // Number 0 means unnumbered and is left out.
      if (info.number != 0) AppendDecimal(named, info.number), named += L' ';
      named.append(1, L'"').append(info.name.str()).append(1, L'"');
      // Section numbers below 1 mean that no section is known. Number 12, name Ventil and section
      // 3 give (Bauteil 12 "Ventil" in Teilstrecke 3); section 0 gives (Bauteil 12 "Ventil").
      if (info.sectionNumber < 1) {
        if (!texts.asGiven[LocationTexts::kComponentLine]) {
          out = FormatText(texts[LocationTexts::kComponentLine], CString(std::move(named))).str();
          return;
        }
        // Going through c_str() cuts the name at a first null, as FormatText would for a plain %s.
        out.append(L"(Bauteil ").append(named.c_str()).append(1, L')');
        return;
      }
      if (!texts.asGiven[LocationTexts::kComponentInSection]) {
        out =
            FormatText(texts[LocationTexts::kComponentInSection], CString(std::move(named)), info.sectionNumber).str();
        return;
      }
      out.append(L"(Bauteil ").append(named.c_str()).append(L" in Teilstrecke ");
      AppendDecimal(out, info.sectionNumber);
      out += L')';
      return;
    }
    case ReportElementInfo::kSection:
    case ReportElementInfo::kFlowPath: {
      const auto line =
          info.kind == ReportElementInfo::kSection ? LocationTexts::kSectionLine : LocationTexts::kFlowPathLine;
      if (!texts.asGiven[line]) {
        out = FormatText(texts[line], info.number).str();
        return;
      }
      // These lines begin with a blank. In a stored report it follows a line break, and
      // PutReportText drops it; GetReportLocationLine returns it.
      out.append(info.kind == ReportElementInfo::kSection ? L" (Teilstrecke " : L" (Flie\u00dfweg ");
      AppendDecimal(out, info.number);
      out += L')';
      return;
    }
    case ReportElementInfo::kInstallation:
      if (!texts.asGiven[LocationTexts::kInstallationLine]) {
        out = FormatText(texts[LocationTexts::kInstallationLine], info.name).str();
        return;
      }
      out.append(L" (Anlage \"");
      AppendText(out, info.name);
      out.append(L"\")");
      return;
    default: return;
  }
}

}  // namespace

// ---- location lines

CString GetReportElementWord(const ReportElementInfo& info) {
  const CString* word = ElementWord(info, GetLocationTexts());
  return word ? *word : CString();
}

CString GetReportLocationLine(const ReportElementInfo& info) {
  std::wstring line;
  MakeLocationLine(info, GetLocationTexts(), line);
  return CString(std::move(line));
}

// ---- one report

CString vxReportUtilReport::getFullText() const {
  // A title that already opens the text is not repeated. Title "Druck" with text "Druck zu hoch"
  // gives the text alone; with text "Wert zu hoch" it gives "Druck:", a line break and the text.
  if (title.IsEmpty() || text.Left(title.GetLength()) == title) return text;
  return title + L":" + (IsPlainLineFeedHost() ? L"\n" : L"\r\n") + text;
}

CString vxReportUtilReport::getLogText() const {
  const CString full = getFullText();
  if (elementLine.IsEmpty()) return full;
  // The location line ends the text; a text without one ends with its line break already.
  const bool broken = !full.IsEmpty() && full[full.GetLength() - 1] == L'\n';
  return full + (broken ? L"" : (IsPlainLineFeedHost() ? L"\n" : L"\r\n")) + elementLine;
}

// ---- merging (the array's changes and the index's reset: vxReportUtilArray.cpp)

vxReportUtil::report* vxReportUtil::findIndexed(std::size_t hash, int kind, const vxNetAnlage* installation,
                                                const void* element, std::wstring_view text) const {
  if (m_index.empty()) return nullptr;
  // The table size is a power of two, starting at 64 and doubling, so the mask replaces a
  // division.
  const std::size_t mask = m_index.size() - 1;
  // Linear probing: an entry lies at its hash position or behind it without a gap, so the first
  // free slot proves the key absent. indexReport keeps at least half of the slots free, which
  // makes the loop end.
  for (std::size_t i = hash & mask; m_index[i].r; i = (i + 1) & mask)
    if (m_index[i].hash == hash && HasMergeKey(m_index[i].r, kind, installation, element, text)) return m_index[i].r;
  return nullptr;
}

void vxReportUtil::indexReport(std::size_t hash, report* r) {
  // Grows before the table is more than half full: 64 slots take 32 reports, and the 33rd makes it
  // 128. An empty table gets its first 64 slots here as well.
  if (2 * (m_indexCount + 1) > m_index.size()) {
    std::vector<IndexSlot> slots(std::max<std::size_t>(64, 2 * m_index.size()));
    const std::size_t mask = slots.size() - 1;
    for (const IndexSlot& slot : m_index) {
      if (!slot.r) continue;
      // The stored hash gives the new place, so no report text is read again; positions change
      // because the mask is longer.
      std::size_t i = slot.hash & mask;
      while (slots[i].r) i = (i + 1) & mask;
      slots[i] = slot;
    }
    m_index = std::move(slots);
  }
  const std::size_t mask = m_index.size() - 1;
  std::size_t i = hash & mask;
  while (m_index[i].r) i = (i + 1) & mask;
  m_index[i] = {hash, r};
  ++m_indexCount;
}

vxReportUtil::report* vxReportUtil::findEqualReport(int kind, const vxNetAnlage* installation, const void* element,
                                                    std::wstring_view text, std::size_t hash) {
  // Take up what was appended since; of equal reports only the first is kept.
  for (; m_indexed < GetSize(); ++m_indexed) {
    // m_indexed counts the leading reports already taken up. Sorting and removing call dropIndex
    // because they break that correspondence.
    report* r = GetAt(m_indexed);
    if (!r) continue;
    const std::wstring own = r->text.wstr();
    const std::size_t h = MergeKeyHash(r->kind, r->installation, r->element, own);
    if (!findIndexed(h, r->kind, r->installation, r->element, own)) indexReport(h, r);
  }
  return findIndexed(hash, kind, installation, element, text);
}

// Builds the stored text first, since it is part of the merge key, then looks for an equal report
// and makes a new one if there is none. The result is null when an equal report with the same or a
// higher level is already listed; the list is then unchanged.
vxReportUtil::report* vxReportUtil::addReportWith(const ReportElementInfo& info, int kind, int level, CString title,
                                                  const CString& givenText, vxNetAnlage* installation,
                                                  const CString& installationName, int installationNumber,
                                                  vxNetFliessweg* flowPath, vxNetTeilstrecke* section,
                                                  vxNetBauteil* component, const vxBasePoint3d& point, bool merge) {
  if (title.IsEmpty()) title = givenText;
  // A missing title or text is replaced by the other. This reference may lead to title itself, so
  // title must not be moved from until the text has been put into the buffer.
  const CString& text = givenText.IsEmpty() ? title : givenText;

  const LocationTexts& texts = GetLocationTexts();
  const CString* word = ElementWord(info, texts);
  if (word && word->IsEmpty()) word = nullptr;
  // The text as the list keeps it, in one buffer: "<word>: " when the title is the text, the text, a
  // line break and the location line.
  thread_local std::wstring line, full;
  MakeLocationLine(info, texts, line);
  const bool plainLineFeed = IsPlainLineFeedHost();
  // The buffer is kept per thread for its capacity and still holds the text of the last call.
  full.clear();
  bool afterBreak = false;
  // For section 5 and "Druck zu hoch" as both title and text, the untranslated result is
  // "Teilstrecke: Druck zu hoch", a line break and "(Teilstrecke 5)". With a separate title the
  // word goes to the title alone.
  if (word && title == text) {
    PutReportText(full, View(*word), plainLineFeed, afterBreak);
    PutReportText(full, L": ", plainLineFeed, afterBreak);
  }
  PutReportText(full, View(text), plainLineFeed, afterBreak);
  PutReportText(full, L"\n", plainLineFeed, afterBreak);
  PutReportText(full, line, plainLineFeed, afterBreak);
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

  std::size_t hash = 0;
  if (merge) {
    hash = MergeKeyHash(kind, installation, info.element, full);
    // The element is part of the key, so the same text about two elements stays two reports.
    if (report* r = findEqualReport(kind, installation, info.element, full, hash)) {
      // With level 2 listed, a new level of 1 or 2 changes nothing, while 3 raises the listed
      // report and replaces its elements and point.
      if (r->level >= level) return nullptr;
      unshare(r);
      return take(r);
    }
  }

  // The list takes the report over with Add below; removeReports later gives it up through
  // release.
  report* r = take(new report);
  r->kind = kind;
  r->element = info.element;
  if (word) {
    std::wstring named;
    named.reserve(size_t(word->GetLength()) + 2 + size_t(title.GetLength()));
    // The word goes in front of the title just as it does in front of the text, so getFullText
    // finds the title at the start of the text and does not repeat it.
    named.append(word->str()).append(L": ").append(title.str());
    r->title = sharedTitle(CString(std::move(named)));
  } else {
    r->title = sharedTitle(std::move(title));
  }
  // Must be a copy, because the next call on this thread overwrites the buffer.
  r->text = CSharedString(CString(full));
  if (installation) {
    InstallationTexts& last = m_installationTexts;
    // Reports in a row for one installation share one array of name and number. A changed name or
    // number makes a new array, so reports already listed keep the texts they were given.
    if (!last.texts || last.installation != installation || last.number != installationNumber ||
        last.name != installationName) {
      auto texts = std::make_shared<CStringArray>();
      texts->SetSize(2);
      texts->SetSize(0);  // keeps its room
      // An unnamed installation has the number line alone, which is then at index 0 instead of 1.
      if (!installationName.IsEmpty()) texts->Add(installationName);
      std::wstring number;
      number.reserve(24);
      number.append(L"Anlage ");
      AppendDecimal(number, installationNumber);
      texts->Add(CString(std::move(number)));
      last = {installation, installationName, installationNumber, std::move(texts)};
    }
    r->installationTexts.set(last.texts);
  }
  Add(r);
  // Added with merge, the report is indexed at once under the key just looked up, which no listed
  // report has.
  if (merge && m_indexed == GetSize() - 1) {
    // A report added without merge is not entered here; the next findEqualReport takes it up.
    indexReport(hash, r);
    // Moves the mark past this report, so that findEqualReport does not hash it a second time.
    ++m_indexed;
  }
  return r;
}

// Reports with the same title share one text, which saves memory when a large network repeats a
// few messages.
CSharedString vxReportUtil::sharedTitle(CString&& title) {
  if (const auto it = m_titles.find(title.str()); it != m_titles.end()) return it->second;
  constexpr std::size_t kMostTitles = 4096;
  // Bounds the table; clearing it only ends sharing with earlier titles, as the reports hold their
  // own CSharedString.
  if (m_titles.size() >= kMostTitles) m_titles.clear();
  CSharedString shared(std::move(title));
  // The key is taken from shared because title has already been moved from.
  m_titles.emplace(shared.str().str(), shared);
  return shared;
}

// Null removes the whole list; otherwise just the reports of that very installation go.
void vxReportUtil::removeReports(vxNetAnlage* installation) {
  // Runs backwards, so a removal shifts only positions already visited.
  for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
    report* r = GetAt(i);
    if (installation && r->installation != installation) continue;
    Array::RemoveAt(i);
    release(r);
  }
  // The index holds plain pointers, which would lead to released reports.
  dropIndex();
}

void vxReportUtil::sortReports() {
  if (GetSize() < 2) return;
  // Orders by kind, then by rising level. std::sort is not stable, so reports equal in both may
  // change places, and an index taken before this call may name another report.
  std::sort(Array::GetData(), Array::GetData() + GetSize(), [](const report* a, const report* b) {
    if (a->kind != b->kind) return a->kind < b->kind;
    return a->level < b->level;
  });
  // Reports not yet indexed may now stand among the first m_indexed positions, where
  // findEqualReport would pass them over.
  dropIndex();
}

// 0 for an empty list, 1 when there is at least one error, 2 when there are other reports but no
// error.
int vxReportUtil::getSeverity() const {
  if (GetSize() == 0) return 0;
  return hasErrors() ? 1 : 2;
}

int vxReportUtil::hasErrors() const { return countErrors() > 0 ? 1 : 0; }

int vxReportUtil::countErrors() const { return countReports(0, nullptr); }

int vxReportUtil::countWarnings() const { return countReports(1, nullptr); }

// Kind 0 is errors, 1 warnings and 2 hints. A null installation counts the whole list.
int vxReportUtil::countReports(int kind, vxNetAnlage* installation) const {
  int count = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const report* r = GetAt(i);
    if (r->kind == kind && (!installation || r->installation == installation)) ++count;
  }
  return count;
}

// An index out of range, such as the -1 of an empty selection, has no location. withPoint says
// whether a point without an element is enough.
int vxReportUtil::hasLocation(INT_PTR index, bool withPoint) const {
  if (index < 0 || index >= GetSize()) return 0;
  const report* r = GetAt(index);
  if (r->flowPath || r->section || r->component) return 1;
  return withPoint && !r->IsPointUnset() ? 1 : 0;
}

// Gives one target: a set point comes before the component, then the section, then the flow path.
// The outputs are reset first, so they are defined for a bad index too.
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

// Hands over all elements and the point together, unlike getLocation. A bad index leaves the
// location as the caller set it, so editReports resets it beforehand.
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
    // A report that belongs to no installation is written under any filter.
    if (installation && r->installation && r->installation != installation) continue;
    text += r->getLogText() + L"\r\n\r\n";
    ++written;
  }
  if (count) *count = written;
  return text;
}

// Returns the number of reports written, with 0 for a file without reports, or -1 when the file
// could not be finished. The text given as before goes in first and is not counted.
int vxReportUtil::writeErrorLogTo(const CString& path, vxNetAnlage* installation, const CString& before) const {
  // Written report by report: the log of a large network would be held twice over, as text and
  // as bytes.
  ModuleTextFileWriter file(path);
  file.add(before.str());
  int written = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const report* r = GetAt(i);
    if (installation && r->installation && r->installation != installation) continue;
    file.add(r->getLogText().str());
    file.add(L"\r\n\r\n");
    ++written;
  }
  return file.finish() ? written : -1;
}

void vxReportUtil::writeErrorLog(vxNetAnlage* installation) {
  // The name is added without a separator, so the folder has to end with one.
  const CString path = GetModuleDataFolder(GetModuleObject()) + L"errlog.txt";
  const int written = writeErrorLogTo(path, installation);
  if (written < 0) {
    ShowModuleMessageBox(TranslateModuleText(L"Fehler beim Zugriff auf errlog.txt!"), MB_OK | MB_ICONWARNING);
    return;
  }
  // The file has been written at this point, but with no report in it there is nothing to open.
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
  // Sizes are divided by the drawing unit for the comparison, and the margin is multiplied by it
  // again below.
  const double u = cad->getDrawingUnit(false);
  const double sx = box.maxPoint.x - box.minPoint.x;
  const double sy = box.maxPoint.y - box.minPoint.y;
  const double sz = box.maxPoint.z - box.minPoint.z;
  const double diagonal = std::sqrt(sx * sx + sy * sy + sz * sz);
  constexpr double kLarge = 1000.0;  // drawing units from which a box is widened by half its size
  if (diagonal / u >= kLarge && sx / u >= kLarge && sy / u >= kLarge && sz / u >= kLarge) {
    // Half the size on each side doubles the box: a side from 0 to 2000 becomes -1000 to 3000.
    box.minPoint = {box.minPoint.x - 0.5 * sx, box.minPoint.y - 0.5 * sy, box.minPoint.z - 0.5 * sz};
    box.maxPoint = {box.maxPoint.x + 0.5 * sx, box.maxPoint.y + 0.5 * sy, box.maxPoint.z + 0.5 * sz};
    return;
  }
  // A margin across the view direction: v × (v turned by 90 degrees about a).
  const vxBaseVector3d v = cad->getViewDirection();
  // A view along (1,1,1) would be its own turning axis; turning would leave it unchanged and the
  // cross product would be zero. The axis (1,1,0) is used for that case.
  const bool equal = std::fabs(v.x - v.y) < 1e-6 && std::fabs(v.y - v.z) < 1e-6;
  double kx = 1.0, ky = 1.0, kz = equal ? 0.0 : 1.0;
  const double kl = std::sqrt(kx * kx + ky * ky + kz * kz);
  kx /= kl, ky /= kl, kz /= kl;
  const double kDotV = kx * v.x + ky * v.y + kz * v.z;
  // Rodrigues' rotation by 90 degrees: k × v + k (k · v).
  const double rx = ky * v.z - kz * v.y + kx * kDotV;
  const double ry = kz * v.x - kx * v.z + ky * kDotV;
  const double rz = kx * v.y - ky * v.x + kz * kDotV;
  // The cross product is perpendicular to the view direction, so the margin widens the picture and
  // not its depth.
  double dx = v.y * rz - v.z * ry, dy = v.z * rx - v.x * rz, dz = v.x * ry - v.y * rx;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A zero view direction gives no margin direction, and the division below would fail; the box
  // stays as it is.
  if (length <= 0.0) return;
  // Brings the margin to a length of 1000 drawing units. Seen along (0,0,1) it becomes about 259,
  // 966 and 0 units in x, y and z.
  const double scale = kLarge * u / length;
  dx *= scale, dy *= scale, dz *= scale;
  // With absolute amounts both corners move outward, whatever the signs of the direction.
  if (IsArxHost()) dx = std::fabs(dx), dy = std::fabs(dy), dz = std::fabs(dz);
  box.minPoint = {box.minPoint.x - dx, box.minPoint.y - dy, box.minPoint.z - dz};
  box.maxPoint = {box.maxPoint.x + dx, box.maxPoint.y + dy, box.maxPoint.z + dz};
}

namespace {
// The source in place: the innermost scope's, else the network's.
vxCurrentReportsSource*& ReportsSourceSlot() {
  // One slot serves the whole process. It is returned by reference so that the scope and the
  // setter can exchange its content.
  static vxCurrentReportsSource* source = nullptr;
  return source;
}
}  // namespace

vxReportUtil* GetCurrentNetReports() {
  vxCurrentReportsSource* source = ReportsSourceSlot();
  // Null when no source is set, so callers must be ready for having no report list.
  return source ? source->currentReports() : nullptr;
}
// Just the pointer is kept: the source must stay alive until it is replaced or null is set.
void SetCurrentNetReportsSource(vxCurrentReportsSource* source) { ReportsSourceSlot() = source; }

// The base class gets the slot itself and not its present value, so it can change what
// GetCurrentNetReports sees.
vxCurrentReportsScope::vxCurrentReportsScope(vxCurrentReportsSource& source)
    : vxHookScope(ReportsSourceSlot(), source) {}
