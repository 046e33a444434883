// Report list and 3D modules.
#include <cfloat>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "DrawingHelpers.h"
#include "NetModules.h"
#include "RodevuzeCADWrapper.h"
#include "afx/library.h"
#include "afx/ui/wnd.h"
#include "base3d/objects/VxReportDict.h"
#include "netframework/vxReportUtil.h"

namespace {

// Title under which a module's reports are filed.
CString ReportTitle(int module) {
  switch (module) {
    case CADWrapper::MODULE_HEIZUNG: return rdv::Tr(L"Rodevuze Heizung");
    case CADWrapper::MODULE_TRINKWASSER: return rdv::Tr(L"Rodevuze Trinkwasser");
    case CADWrapper::MODULE_ABWASSER: return rdv::Tr(L"Rodevuze Abwasser");
    case CADWrapper::MODULE_KANAL: return rdv::Tr(L"Rodevuze Kanal");
    case CADWrapper::MODULE_GAS: return rdv::Tr(L"Rodevuze Gas");
    case CADWrapper::MODULE_KUEHLUNG: return rdv::Tr(L"Rodevuze Kühlung");
    case CADWrapper::MODULE_SPRINKLER: return rdv::Tr(L"Rodevuze Sprinkler");
    default: return CString();
  }
}

// The report's point when it is set and finite, else the origin.
AcGePoint3d ReportPosition(const vxReportUtil::report& r) {
  const double* p = r.point;
  double sum = std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]);
  bool finite = std::fabs(p[0]) < DBL_MAX && std::fabs(p[1]) < DBL_MAX && std::fabs(p[2]) < DBL_MAX;
  return sum > 0.0 && finite ? AcGePoint3d(p[0], p[1], p[2]) : AcGePoint3d::kOrigin;
}

using Update3dFunc = bool (*)(CString& item);

// Binds the export of an already loaded 3D module (once found it stays
// bound) and calls it with the one list entry.
bool Update3d(CStringArray& items, const wchar_t* module, const char* exportName, const wchar_t* missingModule,
              const wchar_t* missingExport, Update3dFunc& bound) {
  if (items.GetSize() != 1) return false;
  if (!bound) {
    HMODULE lib = GetModuleHandle(MakeModuleFileName(module));
    if (!lib) {
      AfxMessageBox(missingModule);
      return false;
    }
    bound = reinterpret_cast<Update3dFunc>(GetProcAddress(lib, exportName));
    if (!bound) {
      AfxMessageBox(missingExport);
      return false;
    }
  }
  // No wait cursor in this host; an exception of the module ends as false,
  // since the wrapper never throws to its callers.
  try {
    return bound(items[0]);
  } catch (...) {
    return false;
  }
}

Update3dFunc g_updatePipes = nullptr;
Update3dFunc g_updateDucts = nullptr;

}  // namespace

bool RodevuzeCADWrapper::updatePipes3d(CStringArray& items, vxIntArray& /*sizes*/, CStringArray& /*third*/,
                                       CStringArray& /*fourth*/) {
  return Update3d(items, L"pipe3dui.arx", "updatePipes", L"3D-Pipe-Module is not available!",
                  L"3D-Pipe-Module export function \"updatePipes\" not found!", g_updatePipes);
}

bool RodevuzeCADWrapper::updateDucts3d(CStringArray& items, vxIntArray& /*sizes*/, CStringArray& /*third*/,
                                       CStringArray& /*fourth*/) {
  return Update3d(items, L"duct3dui.arx", "updateDucts", L"3D-Luftkanal-Module is not available!",
                  L"3D-Pipe-Module export function \"updateDucts\" not found!", g_updateDucts);
}

namespace {

// The objects a report names, last first as the dictionary keeps them: each run of handles that
// the reports share (a section's) resolved once into a run of objects that they share as well.
class ReportObjectRuns {
 public:
  VxReportIds of(const ReportElementIds& handles) {
    VxReportIds ids;
    AcDbObjectIdArray own;  // handles of the report's own, taken in as one run
    const auto flushOwn = [&] {
      if (own.empty()) return;
      ids.addRun(std::make_shared<const AcDbObjectIdArray>(std::move(own)));
      own = AcDbObjectIdArray();
    };
    INT_PTR end = handles.GetSize();
    for (size_t piece = handles.GetPieceCount(); piece-- > 0;) {
      const CStringArray* run = handles.GetRunAt(piece);
      const INT_PTR size = run ? run->GetSize() : 1;
      if (!run) {
        if (const CString& h = handles[end - 1]; !h.IsEmpty()) own.push_back(rdv::ResolveHandle(h));
      } else {
        flushOwn();
        ids.addRun(resolved(*run));
      }
      end -= size;
    }
    flushOwn();
    return ids;
  }

 private:
  VxReportIds::Run resolved(const CStringArray& run) {
    VxReportIds::Run& ids = m_runs[&run];
    if (!ids) {
      AcDbObjectIdArray objects;
      objects.reserve(static_cast<size_t>(run.GetSize()));
      for (INT_PTR k = run.GetSize(); k-- > 0;)
        if (!run[k].IsEmpty()) objects.push_back(rdv::ResolveHandle(run[k]));
      ids = std::make_shared<const AcDbObjectIdArray>(std::move(objects));
    }
    return ids;
  }
  // By the run's address: the reports hold their runs while the list is filed.
  std::unordered_map<const CStringArray*, VxReportIds::Run> m_runs;
};

}  // namespace

void RodevuzeCADWrapper::updateReportList(int module, int group, vxReportUtil* reports) {
  VxReportKey key{ReportTitle(module), group};
  VxReportDict* dict = VxReportDict::getInstance(rdv::WorkingDb(), AcDb::kForWrite);
  if (!dict) return;
  dict->eraseReports(key, 1);
  ReportObjectRuns runs;
  for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i) {
    const vxReportUtil::report* r = reports->GetAt(i);
    if (!r) continue;
    AcGePoint3d position = ReportPosition(*r);
    bool hasPosition = !position.isEqualTo(AcGePoint3d::kOrigin);
    VxReportIds ids;
    if (r->component || r->section || r->flowPath) ids = runs.of(r->elementIds);
    if (!ids.empty())
      dict->addReport(key, r->title, r->text, r->kind, std::move(ids),
                      hasPosition ? position : VxReportDict::noPosition());
    else if (hasPosition)
      dict->addReport(key, r->title, r->text, r->kind, VxReportIds(), position);
  }
  dict->close();
}
