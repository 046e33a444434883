// The valve catalogue's selection dialog over the catalogue's models.
#include <algorithm>
#include <memory>

#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"

using vxVDIArmaturen::vxArmaturenModell;

// Passes null for the "all valves" switch, so the dialog gets no such switch and a change can only
// come from the preselection.
int RnArmaturContainer::armaturenAuswahlDialog(CWnd* parent, const CString& iconPath, const AuswahlCallbacks& callbacks,
                                               int value, bool editorlessHost, bool readExternal, bool checkButton,
                                               bool loadUncoded, int& chosen) {
  return auswahl(parent, iconPath, callbacks, value, editorlessHost, readExternal, checkButton, loadUncoded, chosen,
                 nullptr);
}

int RnArmaturContainer::armaturenAuswahlDialog(CWnd* parent, const CString& iconPath, const AuswahlCallbacks& callbacks,
                                               int value, bool editorlessHost, bool readExternal, bool checkButton,
                                               bool loadUncoded, int& chosen, int& useAllValves) {
  return auswahl(parent, iconPath, callbacks, value, editorlessHost, readExternal, checkButton, loadUncoded, chosen,
                 &useAllValves);
}

// Returns 1 when the switch or the preselection changed, 0 on cancel or when the model chosen was
// already there. `chosen` is an index for getAtGlobal and stays -1 on cancel.
int RnArmaturContainer::auswahl(CWnd* parent, const CString&, const AuswahlCallbacks& callbacks, int,
                                bool editorlessHost, bool, bool, bool, int& chosen, int* useAllValves) {
  chosen = -1;
  std::vector<vxArmaturenModell*> models;
  for (int i = 0; i < getKatalogCount(); ++i)
    if (vxArmaturenModell* m = getKatalogAt(i)) models.push_back(m);
  // The stable sort groups by valve type and keeps the catalogue's order within a type.
  std::stable_sort(models.begin(), models.end(), [](const vxArmaturenModell* a, const vxArmaturenModell* b) {
    return a->getArmaturenTyp() < b->getArmaturenTyp();
  });
  CArmaturAuswahlDlg dialog(models, nullptr, parent);
  dialog.setNote(callbacks.note);
  int all = useAllValves ? (*useAllValves ? 1 : 0) : 0;
  if (useAllValves) dialog.setAlleArmaturen(&all);
  if (dialog.DoModal() != IDOK || !dialog.getModell()) return 0;
  vxArmaturenModell* model = dialog.getModell();
  int changed = 0;
  // Both sides are brought to 0 or 1, so a caller's 5 counts as switched on and is no change by
  // itself.
  if (useAllValves && all != (*useAllValves ? 1 : 0)) {
    *useAllValves = all;
    changed = 1;
  }
  // The preselection holds copies, so a pointer match alone would miss them; the catalogue id
  // identifies the model.
  const auto index = [this](const vxArmaturenModell* m) {
    for (int i = 0; i < getCountGlobal(); ++i)
      if (getAtGlobal(i) == m || (getAtGlobal(i) && getAtGlobal(i)->getKatalogId() == m->getKatalogId())) return i;
    return -1;
  };
  chosen = index(model);
  if (chosen < 0) {
    // The preselection owns its models: it takes a copy of the catalogue's.
    auto copy = std::make_unique<vxArmaturenModell>();
    if (!copy->readFromString(model->writeToString(L"ARM"), L"ARM")) return 0;
    copy->setKatalogId(model->getKatalogId());
    addGlobal(copy.release());
    changed = 1;
    // getAtGlobal numbers the global models before the local ones, so with 3 globals after the
    // addition the new one has index 2, even when local models follow.
    chosen = getGlobalCount() - 1;
  }
  // Runs also when the preselection did not change. The reference takes the model's first valve,
  // and its id comes from the catalogue, where getArmatur looks it up.
  if (!editorlessHost && callbacks.assignToSelection && model->getArmaturCount() > 0) {
    ARMATUR ref;
    ref.nId = model->getArmaturAt(0)->getId();
    ref.nDN = model->getArmaturAt(0)->getDN();
    ref.nTyp = model->getArmaturenTyp();
    callbacks.assignToSelection(parent, &ref);
  }
  return changed;
}
