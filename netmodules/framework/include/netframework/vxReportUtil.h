// The report list of a network module: the messages of capture, checks and
// calculation, each naming the network element it concerns; its location
// lines, merging, sorting and counts, the report dialog and "errlog.txt".
//
// Operations that call the network model (addReport, collectElementIds,
// GetReportLocationExtents) are compiled into each module with its model
// (netframework/model); the rest is model-free.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "afx/collections.h"
#include "afx/sharedstring.h"
#include "afx/string.h"
#include "netcommon/vxBaseGeometry.h"
#include "netframework/ReportElementIds.h"

class CWnd;
class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;
class vxNetBauteil;

// A drawing position of a report; unset while every coordinate is HUGE_VAL.
constexpr vxBasePoint3d kUnsetReportPoint{HUGE_VAL, HUGE_VAL, HUGE_VAL};

// What a report is (its `kind`); reports sort by kind first.
enum ReportKind : int { kReportError = 0, kReportWarning = 1, kReportNote = 2, kReportDebug = 3 };

// A report's level: its place among the reports of its kind (lower first); of two equal reports
// merged, the higher level stays. Most reports stand at the first level; a medium's further
// message numbers are ReportLevel values named beside its reports (a level below 1 counts as 1).
enum ReportLevel : int {
  kLevelFirst = 1,
  kLevelSecond = 2,
  kLevelThird = 3,
  kLevelFourth = 4,
  kLevelFifth = 5,
  kLevelSixth = 6,
};
// The message numbers that the media give alike: a part found without connection ("Nicht
// verbundenes Bauteil gefunden"), a part without its pipe material ("Fehlendes Rohrmaterial").
inline constexpr ReportLevel kLevelUnconnectedPart = ReportLevel{11};
inline constexpr ReportLevel kLevelMissingMaterial = ReportLevel{22};

// The report list of a stage that a medium hands to the drawing (updateReportList's group, which
// the drawing keeps as the list's key): the components' capture, the sections' capture, the
// calculation.
enum ReportStage : int { kComponentReports = 3, kSectionReports = 4, kCalculationReports = 5 };
static_assert(kComponentReports == 3 && kSectionReports == 4 && kCalculationReports == 5);

// The installation's display name and "Anlage %d" of a report, shared by the
// reports of one installation.
class ReportInstallationTexts {
 public:
  INT_PTR GetSize() const { return m_texts ? m_texts->GetSize() : 0; }
  const CString& operator[](INT_PTR i) const { return m_texts->GetAt(i); }
  void set(std::shared_ptr<const CStringArray> texts) { m_texts = std::move(texts); }
  const CStringArray* get() const { return m_texts.get(); }

 private:
  std::shared_ptr<const CStringArray> m_texts;
};

// One report (vxReportUtil::report). The element references are not owned
// and may be null. Kind, installation, the element named and text are the key
// under which the list merges equal reports: they stay as made while the
// report is listed. The texts are shared: with the drawing's report
// dictionary, and a title with the other reports of that title.
struct vxReportUtilReport {
  CSharedString title;
  CSharedString text;  // ends with a line break and the location line
  int kind = 0;        // a ReportKind
  int level = 0;
  // The element the location line names (component, section, flow path or
  // installation), compared by identity only; null when none.
  const void* element = nullptr;
  // The element with its drawing handle and position, as a batch run names
  // it ("Element <handle> bei x, y, z", "Position x, y, z"); empty when the
  // report names no drawing element and no position (model code).
  CSharedString elementLine;
  vxNetAnlage* installation = nullptr;
  vxNetFliessweg* flowPath = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* component = nullptr;
  // A drawing position; unset while every coordinate is HUGE_VAL.
  double point[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  // Handle texts of the drawing elements concerned.
  ReportElementIds elementIds;
  // The installation's display name and "Anlage %d".
  ReportInstallationTexts installationTexts;

  static bool IsPointUnset(const double p[3]) { return p[0] == HUGE_VAL && p[1] == HUGE_VAL && p[2] == HUGE_VAL; }
  bool IsPointUnset() const { return IsPointUnset(point); }
  vxBasePoint3d getPoint() const { return {point[0], point[1], point[2]}; }
  void setPoint(const vxBasePoint3d& p) {
    point[0] = p.x;
    point[1] = p.y;
    point[2] = p.z;
  }

  // Title and text joined: the text alone when it begins with the title (or
  // the title is empty), else title, ":", a line end and the text.
  CString getFullText() const;
  // The full text and, when there is one, a line break and the element line:
  // the report as "errlog.txt" holds it.
  CString getLogText() const;
  // The identifiers of the most specific element named (model code).
  void collectElementIds();
  // The element line from the component, the point or the identifiers
  // (model code; after collectElementIds).
  void describeElement();
};

// Where a report points: the answer of the report dialog.
struct ReportLocation {
  vxNetAnlage* installation = nullptr;
  vxNetFliessweg* flowPath = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* component = nullptr;
  vxBasePoint3d point = kUnsetReportPoint;
};

// What the location line of a report is made from: the most specific element
// named (component, section, flow path, installation, or none).
struct ReportElementInfo {
  enum Kind { kNone, kComponent, kSection, kFlowPath, kInstallation };
  Kind kind = kNone;
  CString name;           // display name of a component or an installation
  int number = 0;         // number of a component, section or flow path
  int sectionNumber = 0;  // a component's section (below 1: none)
  // The element itself: reports of equal text merge only when they name the
  // same one (two elements of one name and number stay two reports).
  const void* element = nullptr;
};

// The element word ("Teilstrecke", the component's name ...) and the location
// line of a report, translated; the line is filled with numbered placeholders.
CString GetReportElementWord(const ReportElementInfo& info);
CString GetReportLocationLine(const ReportElementInfo& info);

// The ordered list of a network's reports; it owns them. The array is
// reached through the members below only, so that every change of it passes
// the merge index: an index from kind, installation, element and text to the first
// such report, brought up to date before a merge looks in it.
class vxReportUtil : protected CArray<vxReportUtilReport*, vxReportUtilReport*> {
  using Array = CArray<vxReportUtilReport*, vxReportUtilReport*>;

 public:
  using report = vxReportUtilReport;

  vxReportUtil() = default;
  vxReportUtil(const vxReportUtil&) = delete;
  vxReportUtil& operator=(const vxReportUtil&) = delete;
  // Deletes every report.
  ~vxReportUtil() override;

  // The array: reading.
  using Array::GetCount;
  using Array::GetSize;
  using Array::GetUpperBound;
  using Array::IsEmpty;
  report* GetAt(INT_PTR i) const { return Array::GetAt(i); }
  report* operator[](INT_PTR i) const { return Array::GetAt(i); }
  report* const* GetData() const { return Array::GetData(); }
  auto begin() const { return Array::begin(); }
  auto end() const { return Array::end(); }
  // The array: changing (the list does not delete what these take out).
  INT_PTR Add(report* r) { return Array::Add(r); }  // the index takes it up when next used
  void SetAt(INT_PTR i, report* r);
  void SetAtGrow(INT_PTR i, report* r);
  void InsertAt(INT_PTR i, report* r, INT_PTR count = 1);
  void RemoveAt(INT_PTR i, INT_PTR count = 1);
  void SetSize(INT_PTR size, INT_PTR growBy = -1);
  void RemoveAll();

  // Adds a report, or merges it into an equal one (model code: builds the
  // location line from the elements, then calls addReportWith).
  void addReport(int kind, int level, CString title, const CString& text, vxNetAnlage* installation,
                 vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component, vxBasePoint3d point,
                 bool merge);
  // The model-free part of addReport: the location line comes from `info`,
  // the installation texts from its name and number. Answers the report
  // that was added or took the new values, null when an equal one stayed.
  report* addReportWith(const ReportElementInfo& info, int kind, int level, CString title, const CString& text,
                        vxNetAnlage* installation, const CString& installationName, int installationNumber,
                        vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                        const vxBasePoint3d& point, bool merge);

  // Appends `r`, a report of the list, once more: the list holds one report at
  // both places and deletes it once, so a check that reports one element again
  // and again keeps one copy. A merge into it first gives its later places a
  // copy each. A caller that takes a repeated report out must not delete it.
  void addRepeat(report* r);
  // How often the report is listed beyond its first place.
  INT_PTR repeatsOf(const report* r) const;

  // Deletes the reports of the installation, or all with null.
  void removeReports(vxNetAnlage* installation);
  // Kind ascending, then level ascending; equal reports in no kept order.
  void sortReports();
  // 0 empty, 1 with an error, 2 otherwise.
  int getSeverity() const;
  int hasErrors() const;
  int countErrors() const;
  int countWarnings() const;
  // Reports of the kind; with an installation only those of that installation.
  int countReports(int kind, vxNetAnlage* installation) const;
  // 1 when the report names a flow path, section or component, or (with
  // `withPoint`) has a set point; 0 for an index outside the list.
  int hasLocation(INT_PTR index, bool withPoint) const;
  // The point when set, else the most specific of component, section and
  // flow path; nothing without a location.
  void getLocation(INT_PTR index, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& flowPath,
                   vxBasePoint3d& point) const;
  // Copies the report's elements and point; an index outside the list leaves
  // the record as it was.
  void getReportLocation(INT_PTR index, ReportLocation& location) const;

  // Shows the report dialog: 2 in a host of kind 1 and after cancel, 5000
  // when the dialog handed over to the host, 5001 after OK (the selected
  // report's location copied to `location`).
  int editReports(int mode, CWnd* window, const CString& subtitle, vxNetAnlage* installation, ReportLocation* location);
  // Writes "errlog.txt" in the module's data folder (the reports of the
  // installation and those without one; all with null) and opens it.
  void writeErrorLog(vxNetAnlage* installation);
  // The text of "errlog.txt": each report's log text (its full text and its
  // element line) followed by an empty line; `count` (when given) takes the
  // number of reports in it.
  CString errorLogText(vxNetAnlage* installation, int* count = nullptr) const;
  // The same into a given file, after `before` (what the file is to keep ahead
  // of the reports), as WriteModuleTextFile writes a text but a piece at a
  // time; the number of reports written, -1 when the file could not be
  // written (nothing is left in its place then).
  int writeErrorLogTo(const CString& path, vxNetAnlage* installation, const CString& before = CString()) const;

 private:
  // The first listed report of that kind, installation, element and text
  // (whose key hash is given), or null.
  report* findEqualReport(int kind, const vxNetAnlage* installation, const void* element, std::wstring_view text,
                          std::size_t hash);
  // The report of that key in the index, or null.
  report* findIndexed(std::size_t hash, int kind, const vxNetAnlage* installation, const void* element,
                      std::wstring_view text) const;
  // Puts a report whose key the index lacks into it.
  void indexReport(std::size_t hash, report* r);
  // Reports [0, m_indexed) are in the index; a change other than appending
  // clears it (m_indexed 0), and findEqualReport takes up the rest.
  void dropIndex();
  // Key hash and first report of that key, open addressing over a power of
  // two of slots, at most half of them taken; a null report marks a free slot.
  struct IndexSlot {
    std::size_t hash = 0;
    report* r = nullptr;
  };
  std::vector<IndexSlot> m_index;
  std::size_t m_indexCount = 0;
  INT_PTR m_indexed = 0;
  // Repeated reports: the places each has beyond its first.
  std::unordered_map<const report*, INT_PTR> m_repeats;
  // The titles given so far, each kept once for the reports that share it (a network has
  // few); emptied when it grows large.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>()(s); }
  };
  std::unordered_map<std::wstring, CSharedString, TextHash, std::equal_to<>> m_titles;
  CSharedString sharedTitle(CString&& title);
  // The installation texts made last, for the next report of that installation.
  struct InstallationTexts {
    const vxNetAnlage* installation = nullptr;
    CString name;
    int number = 0;
    std::shared_ptr<const CStringArray> texts;
  } m_installationTexts;
  // Deletes the report unless another place still lists it.
  void release(report* r);
  // Gives the places of a repeated report after its first a copy each.
  void unshare(report* r);
};

// One report into the current network's report list (GetCurrentNetReports; nothing without one):
// its kind and level, title and text as given, where it points (each place may stay unset) and,
// with `merge`, merged into an equal listed report. True when a list took it (model code).
bool ReportTo(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
              const ReportLocation& at = {}, bool merge = false);
// The same into a given list (nothing with null).
bool ReportTo(vxReportUtil* reports, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
              const ReportLocation& at = {}, bool merge = false);

// The report dialog (CReportDlg) as editReports runs it, defined with the
// dialog: shows the sorted list over the parent with the mode, the
// installation filter and the caption; answers its end code (IDOK, 5000 or
// anything else for cancel) and the index of the selected report (-1: none).
int RunReportDialog(vxReportUtil& reports, int mode, vxNetAnlage* installation, const CString& caption, CWnd* parent,
                    INT_PTR& selected);

// The zoom box of a report location: the point, else the extents of the
// component, section or flow path, widened (model code). The caller zooms.
void GetReportLocationExtents(vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                              const vxBasePoint3d& point, vxBaseExtents& box);
// Widens a zoom box: by half its size when every extent is at least 1000
// drawing units, else by 1000 units across the view direction.
void WidenZoomExtents(vxBaseExtents& box);
