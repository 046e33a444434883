// The drinking-water label dialog's sample components and guarded commands.
#include "dialogs/TwLabelDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/NetLabel.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

// Shared by the label commands and the parameter write, so each refusal shows the same text.
void SayNotCaptured() {
  ShowModuleMessageBox(Translate(L"Das Netz ist noch nicht erfasst."), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// The label commands accept a networkState of 1 or more; the parameter write in WindowProc
// additionally refuses the value 1.
bool IsNetworkPresent() {
  const C1988Config* c = GetModuleSettings();
  return GetNetContainer() && ModuleComponentPool() && c && c->networkState >= 1;
}

TwLabelDialog::TwLabelDialog(CWnd* parent) : vxLabelExDialog(parent) {}

// The masks keep the low 16 bits of each argument. A type for which the factory map yields nothing
// comes back as null, and its subtype is then left alone.
vxNetBauteil* TwLabelDialog::createSampleBauteil(int type, int subtype) {
  vxNetBauteil* made = CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type & 0xFFFF), CString());
  if (made) made->setSubType(static_cast<int16_t>(subtype & 0xFFFF));  // 0xFFFF stays -1
  return made;
}

// Four commands are merely guarded here: with a network present they go on to the base class. The
// update command is carried out here and does not reach the base class.
BOOL TwLabelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return vxLabelExDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_LABEL:
    case IDC_DELETE:
    case IDC_MOVE:
    case IDC_CONNECT:
      if (!IsNetworkPresent()) {
        SayNotCaptured();
        return TRUE;
      }
      break;
    case IDC_UPDATE:
      // Has to succeed before updateAllLabels, which copies m_options into the shared label.
      if (!updateAllData(TRUE)) return TRUE;
      if (!IsNetworkPresent()) {
        SayNotCaptured();
        return TRUE;
      }
      updateAllLabels();
      return TRUE;
    default: break;
  }
  return vxLabelExDialog::OnCommand(wParam, lParam);
}

// The parameter write asks a calculated network.
LRESULT TwLabelDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE_PARAMETERS) {
    if (!updateAllData(TRUE)) return 0;
    const C1988Config* c = GetModuleSettings();
    // A captured network (state 1) is not enough here; the write needs 2 or more.
    if (!IsNetworkPresent() || !c || c->networkState <= 1) {
      SayNotCaptured();
      return 0;
    }
    if (ShowModuleMessageBox(Translate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
      return 0;
    // Low word a component type (0 all), high word its subtype (0xFFFF: -1).
    const int type = LOWORD(wParam);
    const int high = HIWORD(wParam);
    // Type 104 with high word 0xFFFF gives (104, -1), and with high word 2 gives (104, 2). Type 0
    // covers all types, so its subtype is dropped: high word 2 still gives (0, -1).
    const int subtype = type == 0 || high == 0xFFFF ? -1 : high;
    GetNetContainer()->writeLabelAttributes(type, subtype, true, 0, 1);
    return 0;
  }
  return vxLabelExDialog::WindowProc(message, wParam, lParam);
}

void TwLabelDialog::updateAllLabels() {
  vxNetLabel& label = GetNetLabel();
  // The label object is shared, so the options of this dialog must be in place before the updates
  // below use them.
  label.options = m_options;
  vxNetContainer* net = GetNetContainer();
  {
    // The inner block ends the guard before the display is refreshed and the dialog is refilled.
    CDrawingInteractionGuard guard(this);
    vxNetTeilstreckeArray sections;
    vxNetTeilstreckenIterator it(net);
    for (vxNetTeilstrecke* s = it.first(); s; s = it.next()) sections.Add(s);
    label.updateSectionLabels(sections);
    vxNetBauteilArray components;
    vxNetBauteilIterator parts(ModuleComponentPool());
    for (vxNetBauteil* b = parts.first(); b; b = parts.next()) components.Add(b);
    label.updateBauteilLabels(components);
    // Runs last and gets the complete component list, so that labels can be matched against the
    // components that exist. It is skipped in Revit.
    if (!IsRevitHost()) label.removeForeignLabels(components);
  }
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
  updateAllData(FALSE);
}
