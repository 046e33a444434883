// The tender writers of the bills of materials: one writer per output kind, owned by its own type.
#include "netframework/BillWriters.h"

#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/Localizer.h>
#include <corebase/WaitMessage.h>
#include <netcommon/ASDExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EXCELExport.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/GOSTExport.h>
#include <netcommon/Projekt.h>
#include <netcommon/UGSExport.h>

#include <memory>
#include <type_traits>

#include "netframework/ModuleFolders.h"
#include "netframework/NetApplication.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/PrintThemes.h"
#include "netframework/TextHelpers.h"

// Turns a bill of materials into a tender file: the kind string picks a writer, the caller's
// callback fills it as a data tree, and the writer exports to the path. Kinds are compared with
// case, so "XLS" finds the Excel writer while "xls" gives -1. A callback that returns false gives
// 0, as does an export without a positive count. ExportBillThroughTenderWriter wraps this path
// with progress, a log line, the opening of the file and the page counter.
int WriteBillThroughTenderWriter(const CString& kind, const CString& path,
                                 const std::function<bool(CASCIIExport&)>& fill, CString* written) {
  CWnd* parent = CWnd::FromHandle(::GetForegroundWindow());
  // The writers' base has no virtual destructor: each is owned by its own type.
  std::unique_ptr<CEXCELExport> excel;
  std::unique_ptr<CASDExport> asd;
  std::unique_ptr<CUGSExport> ugs;
  std::unique_ptr<CGAEBExport> gaeb;
  std::unique_ptr<CGOSTExport> gost;
  CASCIIExport* writer = nullptr;
  ProjektClass project;
  // The type to build is taken from the owning pointer handed in; that pointer keeps ownership
  // while writer is a plain base view of the same object.
  auto make = [&](auto& owned) {
    owned = std::make_unique<typename std::remove_reference_t<decltype(owned)>::element_type>(parent);
    owned->projekt = &project;
    writer = owned.get();
  };
  if (kind == L"XLS")
    make(excel);
  else if (kind == L"ASD")
    make(asd);
  else if (kind == L"UGS")
    make(ugs);
  else if (kind == L"D81")
    make(gaeb);
  else if (kind == L"gost")
    make(gost);
  else
    return -1;
  // The writer already holds the project's address, so the data loaded here reaches it. An unknown
  // kind has returned before this load.
  project.Load();
  if (!fill(*writer)) return 0;
  int count = 0;
  // Set only for "XLS". That export also takes an empty template and a format template, so it is
  // called through its own type.
  if (excel) {
    CString hostVersion;
    if (CADWrapper* cad = CadInterface::Get()) hostVersion = cad->getTqmVersion();
    CLocalizer* localizer = CLocalizer::instance();
    const CString format = localizer->GetLocalizedFileEx(
        GetModuleLayoutFolder() + L"PrintLayouts\\VorlageStuecklisteFormat.xlt", 1, 0, 1, 0, hostVersion);
    const CString empty = localizer->GetLocalizedFile(GetModuleResourceFolder() + L"VorlageLeer.xlt", 1);
    count = excel->doExport(empty, format, path);
  } else {
    count = writer->doExport(path);
  }
  // The writer may have chosen another file name; the caller gets the path asked for only when
  // exportPath is empty.
  if (written) *written = writer->exportPath.IsEmpty() ? path : writer->exportPath;
  return count > 0 ? count : 0;
}

int ExportBillThroughTenderWriter(const CString& kind, const CString& path, int collectPercent,
                                  const std::function<void(CASCIIExport&)>& fill, int& pageCounter) {
  CWaitMessage* wait = GetWaitMessage();
  CString written;
  const int count = WriteBillThroughTenderWriter(
      kind, path,
      [&](CASCIIExport& tree) {
        if (wait) wait->Show(TranslateModuleText(L"Bauteile sammeln..."), collectPercent);
        fill(tree);
        if (wait) wait->Show(TranslateModuleText(L"Export..."), 60);
        return true;
      },
      &written);
  // Negative means an unknown kind: fill never ran, so no progress was shown that would need
  // hiding.
  if (count < 0) return 0;
  CString done;
  done.Format(TranslateModuleText(L"%d Positionen wurden exportiert !"), count);
  AfxBatchLog(done);
  if (wait) {
    wait->Show(done, 100);
    wait->Hide();
  }
  // Only a file this export wrote is opened, as the user's setting says.
  if (count > 0 && GetOpenExportFileSetting()) OpenWrittenFile(written, false);
  // The counter grows by exported positions: 12 positions add 12.
  if (count > 0) pageCounter += count;
  return count > 0 ? count : 0;
}

const CStringArray* ChosenBillItems(const CStringArray& items) {
  // The result points into the caller's array and is valid no longer than that array.
  return CNetPrintDialog::s_selectElements ? &items : nullptr;
}

CDataTree* AddBillGroup(CDataTree& list, const CString& title) {
  CDataTree* group = list.AddChild(L"GRUPPE");
  group->AddValue(L"INHALT", title.GetString());
  return group;
}
