// The batch runner's view of the pipes: per pipe element its pipe system, DN, inner diameter,
// roughness and length, as lines of the network listing. Exported with C linkage so that the
// runner finds it in the loaded module.
#include <memory>
#include <utility>

#include <PipeTab/DimTab.h>
#include <afx/collections.h>
#include <afx/formatappend.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>

#include "ListingLines.h"
#include "netmodel/TwRohr.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"

// Appends the pipes among `handles`, one line each. Without pipe tables the module first loads
// those of `catalogue` (when given), whose default systems then serve the pipes without their
// own. Answers the number of pipes, -1 without a CAD wrapper.
extern "C" __attribute__((visibility("default"))) int vxPipeListingLines(const CStringArray* handles,
                                                                         const wchar_t* catalogue,
                                                                         CStringArray* lines) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !handles || !lines) return -1;
  if (PipeListingNeedsTables() && catalogue && *catalogue) LoadCatalogueData(catalogue);
  CStringArray rows;
  for (INT_PTR i = 0; i < handles->GetSize(); ++i) {
    const CString& handle = handles->GetAt(i);
    std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
    AddPipeListingRow(component.get(), handle, rows);
  }
  const int pipes = static_cast<int>(rows.GetSize());
  AddPipeListing(rows, *lines);  // spends `rows`
  return pipes;
}

bool PipeListingNeedsTables() {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  return !tables || tables->GetAnzahl() == 0;
}

bool AddPipeListingRow(vxNetBauteil* component, const CString& handle, CStringArray& rows, bool justMade) {
  auto* pipe = dynamic_cast<TwRohr*>(component);
  if (!pipe) return false;
  // Finds the table and takes its entry, as the records read may name another.
  if (!justMade || pipe->holdsStoredRecords() || IsRevitHost()) pipe->setTecData(pipe->getTecData());
  const CString& system = pipe->getRohrsystemNameInRun();
  const CRohrDimension& d = pipe->getDimension();
  // The row as "%s\t%s\t%d\t%.1f\t%.4f\t%.3f" writes it, in one buffer.
  thread_local std::wstring row;
  row.clear();
  // "%s" writes a text up to a NUL.
  row.append(static_cast<const wchar_t*>(handle));
  row += L'\t';
  row.append(system.IsEmpty() ? L"-" : static_cast<const wchar_t*>(system));
  row += L'\t';
  afx::AppendInt(row, d.DN);
  row += L'\t';
  afx::AppendFixed(row, d.innerDiameter * 1000.0, 1);
  row += L'\t';
  afx::AppendFixed(row, d.roughness * 1000.0, 4);
  row += L'\t';
  afx::AppendFixed(row, pipe->getLength(), 3);
  rows.Add(CString(std::wstring_view(row)));
  return true;
}

void AddPipeListing(CStringArray& rows, CStringArray& lines) {
  CString heading;
  heading.Format(L"Rohre des Netzmodells: %d", static_cast<int>(rows.GetSize()));
  lines.Add(L"");
  lines.Add(heading);
  lines.Add(L"Handle\tRohrsystem\tDN\tdi [mm]\tRauigkeit [mm]\tLänge [m]");
  // The rows moved, not copied: the caller's list is spent.
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) lines.Add(std::move(rows[i]));
  rows.RemoveAll();
}
