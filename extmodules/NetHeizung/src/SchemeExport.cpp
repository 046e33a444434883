// The scheme page's material export: the bill of materials of the drawn and calculated scheme as
// an ASD file through the network module.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include <afx/path.h>
#include <netframework/KdRnModuleExports.h>

#include "NetHeizung/NetModule.h"

// The module's object lives in the network module's library.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

namespace fs = std::filesystem;

CString CApp::NetFileStem(const CString& path, SG::ENetType net, bool withSewerage) {
  CString stem = path;
  // A dot at the start of the path or before the last folder separator starts no extension.
  const int dot = stem.ReverseFind(L'.'), slash = std::max(stem.ReverseFind(L'\\'), stem.ReverseFind(L'/'));
  if (dot > 0 && dot > slash) stem = stem.Left(dot);
  switch (net) {
    case SG::NetSanitary: return stem + L"_TW";
    case SG::NetHeating: return stem + L"_HZ";
    case SG::NetGas: return stem + L"_Gas";
    case SG::NetSewerage: return withSewerage ? stem + L"_AW" : stem;
    default: return stem;
  }
}

// The save name of the scheme drawing adds "_AW" for sewerage; the material export has none.
CString CApp::DefaultAsdName() const { return NetFileStem(afx::PathFileName(ProjectPath()), NetMedium().net, false); }

NETMOD_FOREIGN bool CApp::ExportMaterialAsd(const CString& path, CString& why) {
  if (m_scheme.IsEmpty()) {
    why = L"Das Schema ist noch leer.";
    return false;
  }
  CSchemeController& c = SchemeController();
  CKdRnModuleExports* module = ::NetModule();
  if (!module) {
    why = L"no network module object";
    return false;
  }
  // The heating module draws again before every export; the others when the scheme changed.
  if ((c.needsRedraw() || NetMedium().heating) && !c.drawScheme(SG::tSchemeDrawParams(0))) {
    why = L"the scheme could not be drawn";
    return false;
  }
  if (c.needsCalculation()) c.calculate();
  if (c.needsCalculation()) {
    c.publishReports();
    why = L"the network was not calculated";
    return false;
  }
  // Written beside the target first: a failed export leaves the old file as it was.
  const fs::path target(AfxNativePath(path.GetString()));
  fs::path partial = target;
  partial += ".part";
  std::error_code ec;
  fs::remove(partial, ec);
  module->exportStuecklisteAsd(AfxWindowsPath(partial.string()));
  if (!fs::exists(partial, ec)) {
    why = L"the network module wrote no ASD file";
    return false;
  }
  fs::rename(partial, target, ec);
  if (ec) {
    fs::remove(partial, ec);
    why = CString(L"cannot write ") + path;
    return false;
  }
  return true;
}
