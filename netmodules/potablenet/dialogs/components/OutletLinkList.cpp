// The link list of the sub-network outlet's dialogs.
#include "netmodel/OutletLinkList.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/PfeilSettings.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangeingang.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

// Runs the combo box with which a sub-network outlet is linked to a start component in the
// drawing. The owning dialog calls checkOnOpening() first, as it may rewrite the link id, then
// fill() and select(); later picks go through choose(), which reports the outcome and changes the
// caller's id and error text in place. Entries 0 and 1 are commands, and from 2 on an entry
// carries its component as item data. Unlinking or changing the link also calls
// lowerNetworkState(0) on the module settings.
void LowerOutletNetworkState() {
  if (C1988Config* settings = GetModuleSettings()) settings->lowerNetworkState(0);
}

COutletLinkList::COutletLinkList(CDialog& dialog, vxNetBauteil* outlet) : m_dialog(dialog), m_outlet(outlet) {}

COutletLinkList::~COutletLinkList() = default;

// The pool is asked first; only when it is empty or does not know the id is a component built from
// the drawing element. Such a component is kept in m_built until the next fill(), so a pointer
// returned here should not be held across that call.
vxNetBauteil* COutletLinkList::findStart(const CString& id) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (pool && pool->getCount() > 0)
    if (vxNetBauteil* start = pool->findBauteilInSecondArray(id)) return start;
  vxNetBauteil* built = CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
  if (!built) return nullptr;
  m_built.emplace_back(built);
  return built;
}

// Returns an empty string for a usable link, otherwise the message for the dialog's link line. On
// failure linkId stays as it was, so a broken link is reported and not dropped.
CString COutletLinkList::checkOnOpening(CString& linkId) {
  if (linkId.IsEmpty()) return Translate(L"Teilnetzende ist nicht verknüpft.");
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->isValidObject(linkId)) return Translate(L"Fehler: Anbindebauteil ist nicht in dieser Zeichnung.");
  const vxNetBauteil* start = findStart(linkId);
  if (!start || start->getTypeCode() != BT_STRANGEINGANG)
    return Translate(L"Fehler: Das gewählte Bauteil ist kein Teilnetzstart");
  if (!HaveSameMedium(m_outlet, start))
    return Translate(L"Fehler: Die Medien müssen für eine gültige Verbindung übereinstimmen");
  // Takes over the id as the component itself reports it, because indexOf() compares against
  // getId().
  linkId = start->getId();
  return CString();
}

void COutletLinkList::fill(const CString& linkId) {
  if (!m_combo.GetSafeHwnd()) return;
  // The entries go before m_built is cleared, so no item data is left pointing to a component
  // dropped from it.
  m_combo.ResetContent();
  m_built.clear();
  m_combo.AddString(Translate(L"Keine Verbindung"));
  m_combo.AddString(Translate(L"Aus Zeichnung wählen"));
  std::vector<vxNetBauteil*> starts;
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (pool && pool->getCount() > 0) {
    const vxNetBauteilArray& all = pool->getStrangEingaenge();
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
      if (all[i] && HaveSameMedium(m_outlet, all[i])) starts.push_back(all[i]);
  } else if (!linkId.IsEmpty()) {
    // Without a filled pool only the currently linked start can be offered. Its medium is not
    // compared here; choose() does that when the entry is picked.
    if (vxNetBauteil* start = findStart(linkId); start && start->getTypeCode() == BT_STRANGEINGANG)
      starts.push_back(start);
  }
  for (vxNetBauteil* start : starts) {
    CString text;
    // A numbered start reads like "Teilnetzstart-Nr. 3 (name)"; number 0 counts as none and the id
    // is shown in its place.
    if (start->getNumber() != 0)
      text.Format(L"%s %d", static_cast<const wchar_t*>(Translate(L"Teilnetzstart-Nr.")), start->getNumber());
    else
      text.Format(L"%s %s", static_cast<const wchar_t*>(Translate(L"Teilnetzstart-ID")),
                  static_cast<const wchar_t*>(start->getId()));
    if (const auto* inlet = dynamic_cast<const TwStrangeingang*>(start)) {
      const CString system = inlet->getAnlagenName();
      if (!system.IsEmpty()) text += L" (" + system + L")";
    }
    m_combo.SetItemDataPtr(m_combo.AddString(text), start);
  }
}

// Gives null for the two command entries, for no selection (-1) and past the end, so callers may
// pass GetCurSel() unchecked.
vxNetBauteil* COutletLinkList::startAt(int index) const {
  if (index < 2 || !m_combo.GetSafeHwnd() || index >= m_combo.GetCount()) return nullptr;
  return static_cast<vxNetBauteil*>(m_combo.GetItemDataPtr(index));
}

int COutletLinkList::indexOf(const CString& linkId) const {
  if (!m_combo.GetSafeHwnd()) return -1;
  for (int i = 2; i < m_combo.GetCount(); ++i)
    if (const vxNetBauteil* start = startAt(i); start && start->getId() == linkId) return i;
  return -1;
}

void COutletLinkList::select(const CString& linkId) {
  if (!m_combo.GetSafeHwnd()) return;
  if (linkId.IsEmpty()) {
    m_combo.SetCurSel(0);
    return;
  }
  // An id that is not in the list gives -1, which clears the selection.
  m_combo.SetCurSel(indexOf(linkId));
  vxBasePoint3d position;
  if (CADWrapper* cad = CadInterface::Get(); cad && cad->getObjectPosition(linkId, position))
    GetPfeilSettings().ShowAt(position, 0, -1);
}

// The result tells the caller what happened to linkId: kUnchanged and kOtherMedium leave it alone,
// kUnlinked empties it and kLinked replaces it.
COutletLinkList::Choice COutletLinkList::choose(int index, CString& linkId, CString& error) {
  if (index < 0) return kUnchanged;
  if (index == 0) {
    linkId.Empty();
    error.Empty();
    LowerOutletNetworkState();
    return kUnlinked;
  }
  vxNetBauteil* chosen = nullptr;
  if (index == 1) {
    CDrawingInteractionGuard guard(&m_dialog);
    // Puts the combo back from the command entry to the present link while the user picks.
    select(linkId);
    CADWrapper* cad = CadInterface::Get();
    CString handle;
    // Asks again after each unsuitable object. The loop ends with a matching start or when
    // pickObject() returns false; then chosen stays null and the old link is kept.
    while (cad && cad->pickObject(Translate(L"Teilnetzstart für Verbindung wählen"), handle)) {
      vxNetBauteil* picked = findStart(handle);
      if (picked && picked->getTypeCode() == BT_STRANGEINGANG && HaveSameMedium(m_outlet, picked)) {
        chosen = picked;
        error.Empty();
        break;
      }
      ShowModuleMessageBox(picked && picked->getTypeCode() == BT_STRANGEINGANG
                               ? Translate(L"Die Medien müssen für eine gültige Verbindung übereinstimmen.")
                               : Translate(L"Das gewählte Bauteil ist kein Teilnetzstart."),
                           MB_OK | MB_ICONINFORMATION);
    }
  } else {
    chosen = startAt(index);
  }
  if (!chosen) return kUnchanged;
  if (!HaveSameMedium(m_outlet, chosen)) {
    error = Translate(L"Fehler: Die Medien müssen für eine gültige Verbindung übereinstimmen.");
    return kOtherMedium;
  }
  // Must compare before linkId is overwritten; choosing the same start again does not lower the
  // state.
  if (chosen->getId() != linkId) LowerOutletNetworkState();
  linkId = chosen->getId();
  error.Empty();
  return kLinked;
}

// Returns false only for a null start. True does not mean that anything was changed, just that the
// start's dialog was shown and the caller may want to refresh its list.
bool COutletLinkList::openStart(vxNetBauteil* start) {
  if (!start) return false;
  m_dialog.ShowWindow(SW_HIDE);
  CADWrapper* cad = CadInterface::Get();
  if (start->showPropertiesDialog(cad ? cad->getMainWindow() : nullptr) != 0) {
    start->saveXData(ComponentRecordKinds());
    if (ModuleComponentPool() && GetNetContainer()) start->updateLabels(CString());
  }
  m_dialog.ShowWindow(SW_SHOW);
  return true;
}
