// The commands of the module's tables: the pipe dimension tables, the global heat-transfer fluid
// and the pipe-material entries.
#include <PipeTab/DimTab.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/NetModule.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzMaterialEintraegeDialog.h"
#include "heatnet/HzModule.h"
#include "netmodel/CHzMediumManager.h"

namespace {

constexpr int kTcArticleDataMode = 1755;  // the tables with their articles
constexpr int kTcPlainMode = 539;
constexpr uint16_t kTcHeatingUsage = 1;  // the tables' usage bit of the heating module

// Owner for the dialogs: the given window, else the CAD main window, else null when no CAD
// interface is there.
CWnd* TcOwner(CWnd* parent) {
  if (parent) return parent;
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->getMainWindow() : nullptr;
}

// The pool's pipes read their pipe data again.
void TcRefreshPoolPipes() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  pool->reloadPipeData();
}

}  // namespace

// Result 1 means the tables were accepted; every other result takes the path that restores them.
// Without a configuration or tables it returns 0 and shows nothing.
int RunHzPipeTables(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CHzKonfiguration* c = GetHzKonfiguration();
  DimTabBufferClass* tables = GetHzPipeTables();
  if (!c || !tables) return 0;
  if (GetHzEditionProfile().useArticleData) {
    tables->SetDialogMode(kTcArticleDataMode);
    tables->SetCallbackFunc(nullptr);
  } else {
    tables->SetDialogMode(kTcPlainMode);
  }
  if (!c->defaultRigidPipeSystem.IsEmpty()) tables->SetDefaultStarrDlg(c->defaultRigidPipeSystem);
  if (!c->defaultFlexiblePipeSystem.IsEmpty()) tables->SetDefaultFlexibelDlg(c->defaultFlexiblePipeSystem);
  int result = 0;
  {
    CModuleResourceScope scope;
    result = tables->PipeTabDlg(TcOwner(parent), nullptr, nullptr, nullptr);
  }
  if (result == 1) {
    // Changed tables put a higher state back to 1, while a state of 0 or 1 stays.
    if (c->netState > 1) c->netState = 1;
    // The configuration keeps the default systems by name. GetTabNummer turns them into table
    // numbers below, after the tables have been saved.
    c->defaultRigidPipeSystem = tables->GetDefaultStarrDlg();
    c->defaultFlexiblePipeSystem = tables->GetDefaultFlexibelDlg();
    if (tables->IsModified()) tables->SaveTabellen();
    if (!c->defaultRigidPipeSystem.IsEmpty()) tables->SetDefaultStarr(tables->GetTabNummer(c->defaultRigidPipeSystem));
    if (!c->defaultFlexiblePipeSystem.IsEmpty())
      tables->SetDefaultFlexibel(tables->GetTabNummer(c->defaultFlexiblePipeSystem));
    TcRefreshPoolPipes();
    // Encoded after the dialog's changes are in, so that a later cancel can restore this selection
    // from the text.
    c->dimensionSelectionText = EncodeDimensionSelection(*tables, kTcHeatingUsage);
    c->save();
    return result;
  }
  // Cancelled: the tables as the drawing keeps them.
  if (tables->IsModified()) tables->LoadTabellen();
  TcRefreshPoolPipes();
  // Comes after the reload, because the selection is applied to the tables as they then stand.
  DecodeDimensionSelection(tables, c->dimensionSelectionText, kTcHeatingUsage);
  return result;
}

void RunHzFluids(CWnd* parent) {
  CModuleResourceScope scope;
  CHzMediumManager::instance().editGlobalMedium(TcOwner(parent));
}

INT_PTR RunHzMaterialEntries(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  // Entries are loaded and defaults installed before the dialog is built, so it opens on the
  // complete set.
  GetMaterialEintragsManager().loadFromDrawing();
  InstallDefaultLineEntries();
  CModuleResourceScope scope;
  HZLeitungsMaterialEinträgeDialog dialog(TcOwner(parent));
  return dialog.DoModal();
}
