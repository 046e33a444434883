// The report step of the main job: the batch runner plays the CAD host again
// on the drawing the network step saved, stores the project data in it and
// lets the drinking-water module print its report and its text export.

#include "ReportJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/path.h>
#include <corebase/DataTree.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/TecUtils.h>

#include <memory>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kDoc = L"Bericht";
constexpr const wchar_t* kDrawing = L"Haus_Trinkwasser.dxf";
constexpr const wchar_t* kListing = L"Netzliste_Trinkwasser.txt";
constexpr const wchar_t* kProjectData = L"Projektdaten.tree";
constexpr const wchar_t* kPdf = L"Bericht_Trinkwasser.pdf";
constexpr const wchar_t* kPicture = L"Bericht_Trinkwasser.png";
// Project data are settings of the drawing (save kind 0) of no module.
constexpr CADWrapper::enModuletype kNoModule = static_cast<CADWrapper::enModuletype>(0);

// Every value of the project-data tree as the project dialog stores it.
CString StoreProjectData(CADWrapper& cad, const CString& file) {
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(file, 1));
  if (!tree) return L"cannot read " + file + L": " + TreeItems::GetLastError();
  POSITION pos = tree->GetFirstLeafPos();
  int stored = 0;
  while (pos) {
    CLeaf* leaf = tree->GetNextLeaf(pos);
    if (!cad.storeStringVariable(kNoModule, leaf->GetName(), leaf->GetOnlyValue(), 0))
      return L"cannot store the project value " + leaf->GetName();
    ++stored;
  }
  CString line;
  line.Format(L"Projektdaten gespeichert: %d Werte", stored);
  Say(line);
  return CString();
}

}  // namespace

int RunReport(const CString& examples, const CString& folder) {
  const CString drawing = Join(folder, kDrawing);
  HostSession session;
  // The drawing holds objects of the classes the module and the bridge register.
  CADWrapper* cad = nullptr;
  if (CString opened = OpenWithPotableModule(kDoc, drawing, cad); !opened.IsEmpty()) return Fail(opened);
  if (CString stored = StoreProjectData(*cad, Join(examples, kProjectData)); !stored.IsEmpty()) return Fail(stored);

  using PrintReport = int (*)(const wchar_t*, const wchar_t*, const wchar_t*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto print = module ? reinterpret_cast<PrintReport>(::GetProcAddress(module, "printNetworkReport")) : nullptr;
  if (!print) return Fail(L"the drinking-water module has no report entry");
  const CString pdf = Join(folder, kPdf);
  const CString picture = Join(folder, kPicture);
  AfxSetBatchLogSink([](const CString& line) { Say(L"  " + line); });
  const int printed = print(pdf, picture, Join(folder, kListing));
  BatchLogLines::Restore();
  if (!printed) return Fail(L"the report was not written: " + pdf);
  Say(CString(L"Bericht gedruckt: ") + kPdf + L", Seite 1 als " + kPicture);

  if (!HostBridgeInterface::saveDbToDwg(kDoc, drawing))
    return Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError());
  Say(L"Zeichnung mit Projektdaten gespeichert: " + CString(kDrawing));
  return 0;
}

}  // namespace vxbatch
