// The pipe-tables command: the pipe-table editor over the container's tables with the gas modes,
// the default rigid and flexible systems, the dimension selection, the table texts and, under
// ÖVGW, the reference zeta table of each table; the pipe data of the network refreshed after a
// confirmed choice, the stored state applied again after Cancel.
#include "gaspipe/GasPipeTables.h"

#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/PipeTableTexts.h>
#include <netframework/ProjectTransaction.h>

#include "gaspipe/GasEntry.h"
#include "gaspipe/GasMaterials.h"
#include "gaspipe/GasReports.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

constexpr uint16_t kAvailable = 0x10;
constexpr uint32_t kUserTablesMode = 601;  // with the page of user-defined tables
constexpr uint32_t kPlainMode = 537;

// The stored selection and texts on the tables.
void ApplyStored(vxGasNetContainer& c, DimTabBufferClass& tables) {
  DecodeDimensionSelection(&tables, c.getDeaktivierteRohre(), kAvailable);
  ApplyDimensionTableTexts(&tables, c.zetaToSystem(), CString());
}

// The defaults by name made the buffer's; the pipe data refreshed when one was set on a captured
// network.
void TakeDefaults(vxGasNetContainer& c, DimTabBufferClass& tables) {
  if (!c.getDefaultStarr().IsEmpty()) tables.SetDefaultStarr(tables.GetTabNummer(c.getDefaultStarr()));
  if (!c.getDefaultFlexibel().IsEmpty()) tables.SetDefaultFlexibel(tables.GetTabNummer(c.getDefaultFlexibel()));
  if (c.resolveDefaultTables() && c.getNetState() > 1) UpdateGasPipeData();
}

}  // namespace

const wchar_t* const kGasReferenceZetaTables[8] = {L"",
                                                   L"RefZeta_General",
                                                   L"RefZeta_Kupfer_Loet",
                                                   L"RefZeta_Kupfer_Press",
                                                   L"RefZeta_Inox",
                                                   L"RefZeta_Stahl_Schraub",
                                                   L"RefZeta_Stahl_Schweiss",
                                                   L"RefZeta_Stahl_Kunststoff"};

int RunGasPipeTableCommand(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  vxGasNetContainer* c = GetGasNetContainer();
  DimTabBufferClass* tables = c ? c->getPipeTables() : nullptr;
  if (!c || !tables) return 0;
  ApplyStored(*c, *tables);
  tables->SetDialogMode(GetGasEditionProfile().flagCatalogs ? kUserTablesMode : kPlainMode);
  if (!c->getDefaultStarr().IsEmpty()) tables->SetDefaultStarrDlg(c->getDefaultStarr());
  if (!c->getDefaultFlexibel().IsEmpty()) tables->SetDefaultFlexibelDlg(c->getDefaultFlexibel());
  if (c->settings().verfahren == kGasOevgw) {
    CStringArray names;
    for (const wchar_t* name : kGasReferenceZetaTables) names.Add(name);
    tables->setRefTblComboData(names);
    tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback(
        [](const CString& key) { return key.IsEmpty() ? CString() : GetGasZetaTableDescription(key); }));
  } else {
    tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback());
  }
  CADWrapper* cad = CadInterface::Get();
  const int result =
      tables->PipeTabDlg(parent ? parent : (cad ? cad->getMainWindow() : nullptr), nullptr, nullptr, nullptr);
  if (result == 1) {
    c->setDefaultStarr(tables->GetDefaultStarrDlg());
    c->setDefaultFlexibel(tables->GetDefaultFlexibelDlg());
    if (tables->IsModified()) tables->SaveTabellen();
    TakeDefaults(*c, *tables);
    CString unused;
    CollectDimensionTableTexts(*tables, c->zetaToSystem(), unused);
    c->setDeaktivierteRohre(EncodeDimensionSelection(*tables, kAvailable));
    CProjectTransaction transaction(kTransactionCommit, false);
    c->saveToDrawing();
    return result;
  }
  // Cancelled: the tables as stored, the stored selection and texts on them again.
  if (tables->IsModified()) tables->LoadTabellen();
  if (c->resolveDefaultTables() && c->getNetState() > 1) UpdateGasPipeData();
  ApplyStored(*c, *tables);
  return result;
}
