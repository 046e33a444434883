// "Beschriftung" of the drainage module: every network button checks the captured network, the
// refresh and the linkage work on the drainage container, and writing the label parameters asks
// first and writes installation by installation.
#include "drainnet/AwLabelDialog.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/LabelFileDialog.h>
#include <netframework/model/LabelOptionsPages.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>

#include "drainnet/AwLabel.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

void Say(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

constexpr const wchar_t* kNotCaptured = L"Das Netz ist noch nicht erfasst.";
constexpr const wchar_t* kNotCalculated = L"Das Netz ist noch nicht berechnet.";

// A missing configuration counts as state 0, which writeParameters() reports as not captured.
int NetState() {
  const C12056Config* config = GetAwConfig();
  return config ? config->netState : 0;
}

}  // namespace

// Both the container and the component pool must exist. Callers use GetNetContainer() without
// another null check after this has returned true.
bool IsAwNetworkCaptured() { return GetNetContainer() != nullptr && ModuleComponentPool() != nullptr; }

AwLabelDialog::AwLabelDialog(CWnd* parent) : vxLabelExDialog(parent) {}

// The code packs two values: the low 16 bits hold the type, the high 16 bits the subtype, with
// 0xFFFF for no subtype. So 0x0003000C gives type 12 and subtype 3, and 0xFFFF000C gives type 12
// and subtype -1.
void AwLabelDialog::SplitElementCode(uint32_t code, int& type, int& subtype) {
  // Code 0 needs its own branch, because the general split would give subtype 0, which is a
  // definite subtype, instead of -1 for none.
  if (code == 0) {
    type = 0;
    subtype = -1;
    return;
  }
  // The cast through int16_t keeps the sign, so a low word of 0xFFFE comes out as -2 and not as
  // 65534.
  type = static_cast<int16_t>(code & 0xFFFFu);
  const uint32_t high = code >> 16;
  subtype = high == 0xFFFFu ? -1 : static_cast<int>(high);
}

vxNetBauteil* AwLabelDialog::createSampleFromCode(uint32_t code) {
  int type = 0, subtype = 0;
  SplitElementCode(code, type, subtype);
  vxNetBauteil* sample = CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), CString());
  // The factory can come back with null, and that null is passed on to the caller.
  if (sample) sample->setSubType(subtype);
  return sample;
}

// Packs type and subtype the way SplitElementCode() takes them apart: 12 and 3 become 0x0003000C.
// Any negative subtype turns into 0xFFFF and is read back as -1. Type 0 with subtype 0 packs to
// code 0 and so also comes back with subtype -1.
vxNetBauteil* AwLabelDialog::createSampleBauteil(int type, int subtype) {
  const uint32_t high = subtype < 0 ? 0xFFFFu : static_cast<uint32_t>(subtype) & 0xFFFFu;
  return createSampleFromCode((high << 16) | (static_cast<uint32_t>(type) & 0xFFFFu));
}

bool AwLabelDialog::refreshAllLabels() {
  if (!IsAwNetworkCaptured()) {
    Say(kNotCaptured);
    return false;
  }
  vxNetLabel& label = GetNetLabel();
  // The label engine is shared, so it needs the options of this dialog before any label is
  // updated.
  label.options = m_options;
  vxNetContainer* net = GetNetContainer();
  {
    // The guard lives in its own block so that it is released before updateDisplay() runs.
    CDrawingInteractionGuard guard(this);
    net->updateTextLayers();
    label.updateSectionLabels(net->getTeilstrecken());
    label.updateSectionLabels(net->getLuTeilstrecken());
    // The roofs are copied into an array of the base component type, which is what
    // updateBauteilLabels() is given for components too.
    vxNetBauteilArray roofs;
    for (INT_PTR i = 0; i < net->getDachflaechenArray().GetSize(); ++i) roofs.Add(net->getDachflaechenArray()[i]);
    label.updateBauteilLabels(roofs);
    AktualisiereDachbilanzBloecke();
    vxNetBauteilArray components;
    AwNetLabel::collectComponents(components);
    if (!IsRevitHost()) label.removeForeignLabels(components);
  }
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
  return true;
}

// Network state below 1 means not captured, 1 means captured without results, and 2 or more lets
// the write go ahead. Returns true only after the user has agreed and the write was called.
bool AwLabelDialog::writeParameters(uint32_t code) {
  // Before a capture the network is not there; captured but not calculated it has no results.
  if (!IsAwNetworkCaptured() || NetState() < 1) {
    Say(kNotCaptured);
    return false;
  }
  if (NetState() < 2) {
    Say(kNotCalculated);
    return false;
  }
  int type = 0, subtype = -1;
  SplitElementCode(code, type, subtype);
  // Anything but Yes ends here, before an attribute has been written.
  if (AfxMessageBox(ModuleTranslate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  GetNetContainer()->writeAttributeDataByAnlage(type, subtype, 1, 0, 1);
  return true;
}

// TRUE means the click is dealt with and the base class does not see it. Label, delete and move
// belong to the base class and are only stopped here when no network is captured.
BOOL AwLabelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return vxLabelExDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_LABEL:
    case IDC_DELETE:
    case IDC_MOVE:
      if (IsAwNetworkCaptured()) break;
      Say(kNotCaptured);
      return TRUE;
    case IDC_UPDATE:
      // If updateAllData(TRUE) fails, the click ends without touching a label. After the refresh,
      // updateAllData(FALSE) runs even when no network was captured.
      if (!updateAllData(TRUE)) return TRUE;
      refreshAllLabels();
      updateAllData(FALSE);
      return TRUE;
    case IDC_CONNECT:
      if (!updateAllData(TRUE)) return TRUE;
      if (!IsAwNetworkCaptured()) {
        Say(kNotCaptured);
        return TRUE;
      }
      {
        CDrawingInteractionGuard guard(this);
        vxNetBauteilArray components;
        AwNetLabel::collectComponents(components);
        GetNetLabel().relinkLabels(components);
      }
      updateAllData(FALSE);
      return TRUE;
    default: break;
  }
  return vxLabelExDialog::OnCommand(wParam, lParam);
}

// The element code travels in wParam. The answer is 0 whether the parameters were written,
// declined or refused, so the sender cannot tell these apart.
LRESULT AwLabelDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE_PARAMETERS) return vxLabelExDialog::WindowProc(message, wParam, lParam);
  if (!updateAllData(TRUE)) return 0;
  writeParameters(static_cast<uint32_t>(wParam));
  return 0;
}

int RunAwLabelDialogWindow(CWnd* parent, const CStringList& filters) {
  CStringList layers;
  // Without a network or without the group "Texte" the layer list stays empty and the dialog still
  // opens.
  if (vxNetContainer* net = GetNetContainer())
    if (const vxNetLayerGruppe* texts = net->findLayerGruppe(L"Texte")) texts->getLayers(layers, true);
  AwLabelDialog dialog(parent);
  auto* files = new vxLabelFileDialog(vxLabelFileDialog::IDD_FILES);
  auto* exports = new vxLabelFileDialog(vxLabelFileDialog::IDD_EXPORT);
  // The Revit page is held through the ARX page type, so the filter list below is filled the same
  // way for both hosts; the drawing layers go to the ARX page alone.
  vxLabelOptionsARXDialog* page = nullptr;
  if (IsRevitHost()) {
    page = new vxLabelOptionsRVTDialog;
  } else {
    page = new vxLabelOptionsARXDialog;
    page->m_layers.AddTail(&layers);
  }
  // AddTail() takes a non-const list but only copies its strings, so the caller's filters stay
  // unchanged.
  page->m_filters.AddTail(const_cast<CStringList*>(&filters));
  dialog.attachRollPages(files, exports, page);
  vxNetLabel& label = GetNetLabel();
  // The dialog starts from a copy of the shared options, and closing with OK copies them back.
  dialog.m_options = label.options;
  // The user's definitions as they were, to put back on cancel.
  const CString kept = label.userLabels.save(CString());
  // The drawing scale is noted before the dialog runs, since cancel has to put it back along with
  // the user's definitions.
  const double scale = GetZeichnungsMassstab();
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    label.options = dialog.m_options;
    if (const C12056Config* config = GetAwConfig()) config->saveToDrawing();
  } else {
    if (GetNetContainer()) SetZeichnungsMassstab(scale);
    // The list is emptied before the saved text is read, so definitions added in the dialog do not
    // survive a cancel. If there were none before, it stays empty.
    label.userLabels.deleteAll();
    if (!kept.IsEmpty()) label.userLabels.readFromString(kept);
  }
  return static_cast<int>(result);
}
