// The module object's bill as the tender step's bill tree.
#include "ModuleObjectBill.h"

#include <corebase/DataTree.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/Projekt.h>
#include <netframework/KdRnModuleExports.h>

#include <cerrno>
#include <memory>

#include "BatchLog.h"
#include "TenderBill.h"

namespace vxbatch {

CString WriteModuleObjectBill(const wchar_t* registryName, const CString& folder, const wchar_t* file) {
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(registryName));
  if (!module) return CString(L"no module object published as ") + registryName;
  CASCIIExport tree;
  module->exportStueckliste(&tree);
  // The drawing's project data, as the module's own export hands them to its writers.
  ProjektClass project;
  project.Load();
  CString error;
  int positions = 0;
  std::unique_ptr<CNode> bill(BillOfTenderTree(tree, error, &positions, &project));
  if (!bill) return error + L" (" + registryName + L")";
  const CString path = Join(folder, file);
  errno = 0;
  if (!bill->WriteToFile(path, true)) return L"cannot write " + path + L": " + Reason(errno);
  CString line;
  line.Format(L"Stückliste des Modulobjekts: %d Positionen: %s", positions, file);
  Say(line);
  return CString();
}

}  // namespace vxbatch
