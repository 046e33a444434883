// The report dictionary of a drawing: messages of the network modules'
// captures and calculations, filed per key (module title, group number),
// each with the drawing objects it concerns and a position.
#pragma once

#include <memory>
#include <vector>

#include "afx/sharedstring.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/dxf.h"

// The key reports are filed under: the module's title and a group number.
struct VxReportKey {
  CString title;  // title of the module ("Rodevuze Trinkwasser")
  int group = 0;
  bool operator==(const VxReportKey& o) const { return title == o.title && group == o.group; }
};

// Kind of a report.
enum VxReportType : int { kVxReportError = 0, kVxReportWarning = 1 };

// One error or warning with the objects it concerns and, when it has one, a
// position in the drawing.
struct VxReport {
  CString title;
  CString text;
  int kind = kVxReportError;
  AcDbObjectIdArray ids;  // objects concerned, may be empty
  AcGePoint3d position;   // VxReportDict::noPosition() when it has none
  bool hasPosition() const;
};

// The objects a report concerns as runs, in their order: the reports that name
// the same sections share those runs instead of holding a copy of their objects.
class VxReportIds {
 public:
  using Run = std::shared_ptr<const AcDbObjectIdArray>;
  VxReportIds() = default;
  explicit VxReportIds(const AcDbObjectIdArray& ids);
  // Appends a run (an empty or null one is left out).
  void addRun(Run run);
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  AcDbObjectIdArray toArray() const;
  template <class F>
  void forEach(F&& f) const {
    for (const Run& run : m_runs)
      for (const AcDbObjectId& id : *run) f(id);
  }

 private:
  std::vector<Run> m_runs;
  size_t m_size = 0;
};

// Kept in the named-object dictionary under kDictName as an object of its
// own class (DXF "VXREPORTDICT").
class VxReportDict : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(VxReportDict)
  VxReportDict() = default;

  static const wchar_t* kDictName;  // "VX_REPORTS"

  // The report dictionary of the database, opened in the mode; the caller
  // closes it. Opened for write it is created when the drawing has none
  // yet; for read a drawing without one answers null, as does a null database.
  static VxReportDict* getInstance(AcDbDatabase* db, AcDb::OpenMode mode);
  // The point that stands for "no position": the largest finite double in
  // every coordinate.
  static AcGePoint3d noPosition();

  // Erases the reports filed under the key; with option 1 the key goes as
  // well (it is no longer listed by getKeys), with 0 it stays, empty.
  Acad::ErrorStatus eraseReports(const VxReportKey& key, int option);
  // Files a report concerning objects, at a position (noPosition() for none).
  Acad::ErrorStatus addReport(const VxReportKey& key, const CString& title, const CString& text, int kind,
                              const AcDbObjectIdArray& ids, const AcGePoint3d& position);
  // The same with texts and objects shared with their other holders.
  Acad::ErrorStatus addReport(const VxReportKey& key, const CSharedString& title, const CSharedString& text, int kind,
                              VxReportIds ids, const AcGePoint3d& position);
  // Files a report at a position, concerning one object (null: none).
  Acad::ErrorStatus addReport(const VxReportKey& key, const CString& title, const CString& text, int kind,
                              const AcGePoint3d& position, const AcDbObjectId& id);

  std::vector<VxReportKey> getKeys() const;
  // The reports of the key in the order they were filed; empty for an unknown key.
  std::vector<VxReport> getReports(const VxReportKey& key) const;
  int numReports(const VxReportKey& key) const;

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 private:
  // A report as kept: VxReport with its texts and objects shared.
  struct Kept {
    CSharedString title;
    CSharedString text;
    int kind = kVxReportError;
    VxReportIds ids;
    AcGePoint3d position;
  };
  struct Entry {
    VxReportKey key;
    std::vector<Kept> reports;
  };
  Entry* find(const VxReportKey& key);
  const Entry* find(const VxReportKey& key) const;
  std::vector<Entry> m_entries;
  std::vector<AcDbDxfGroup> m_dxfIn;
};
