// The drainage form of the print dialog's services: the text export's file name, the stored
// report selection and the export of every ticked report into one text file.
#include <algorithm>

#include <afx/ui/driver.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/PrintThemes.h>

#include "drainnet/AwPrintouts.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"

namespace {

// The drawing's name as a bare file name: no folder, no extension, no separators and no "..", so
// that the export stays inside the folder chosen for it.
CString SafeBaseName(CString name) {
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int dot = name.ReverseFind(L'.');
  if (dot >= 0) name = name.Left(dot);
  name.Remove(L'\\');
  name.Remove(L'/');
  name.Remove(L':');
  while (name.Replace(L"..", L".") > 0) {}
  name.Trim(L". ");
  return name.IsEmpty() ? CString(L"Zeichnung") : name;
}

CString DrawingFolder() {
  CADWrapper* cad = CadInterface::Get();
  CString path = cad ? cad->getDrawingName(true) : CString();
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash >= 0 ? path.Left(slash + 1) : CString();
}

}  // namespace

AwAllInstallationsScope::AwAllInstallationsScope() : vxWholeNetworkScope(GetNetContainer()) {}

void BuildTextExportFileName(CString& out, const CString& abbreviation) {
  CADWrapper* cad = CadInterface::Get();
  CString value = GetPrintThemeRegistry().getOutputValue();
  value.MakeLower();
  CString version = cad ? cad->getProductVersion() : CString();
  version.Remove(L'.');
  out = SafeBaseName(cad ? cad->getDrawingName(false) : CString()) + L"_" +
        (abbreviation.IsEmpty() ? CString(L"AW") : abbreviation) + L"_" +
        CTranslationManager::GetInstance().GetActualPrintLanguage() + L"_CS_" + version + L"." + value;
}

void LoadPrintSelection() { LoadThemeTicks(); }

CString ExportAllReportsToText(const CString& abbreviation, const CString& folder, CString* why) {
  AwAllInstallationsScope all;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.SelectOutput(ModuleTranslate(L"Textdatei-Export"));
  CString name;
  BuildTextExportFileName(name, abbreviation);
  CString path = folder.IsEmpty() ? DrawingFolder() : folder;
  if (!path.IsEmpty() && path.Right(1) != L"\\" && path.Right(1) != L"/") path += L"/";
  path += name;
  LoadPrintSelection();
  // No file is deleted first: the export writes beside it and replaces it only when complete.
  registry.SetExportPath(path);
  CString reason;
  const bool ok = registry.RunExport(&reason);
  registry.SetExportPath(CString());
  if (why) *why = reason;
  return ok ? path : CString();
}
