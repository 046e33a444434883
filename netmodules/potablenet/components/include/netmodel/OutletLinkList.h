// The link list of the sub-network outlet's dialogs: "Keine Verbindung", "Aus Zeichnung wählen", then
// the captured network's sub-network starts of the outlet's medium, with the pick from the drawing,
// the check of a stored link and the start's own dialog.
#pragma once

#include <memory>
#include <vector>

#include <corebase/DialogExt.h>

class CDialog;
class vxNetBauteil;

class COutletLinkList {
 public:
  // What a choice in the list did.
  enum Choice { kUnchanged, kUnlinked, kLinked, kOtherMedium };

  COutletLinkList(CDialog& dialog, vxNetBauteil* outlet);
  ~COutletLinkList();
  CComboBox& combo() { return m_combo; }

  // The start with the identifier: the captured network's, else one built from the drawing element
  // (owned by the list until it is filled again); null when neither.
  vxNetBauteil* findStart(const CString& id);
  // The check of a stored link on opening: the error text (empty when sound, "not linked" for an
  // empty link); a sound link takes the start's own identifier.
  CString checkOnOpening(CString& linkId);
  void fill(const CString& linkId);
  // Selects the entry of the link (0 for none) and shows the link element in the drawing.
  void select(const CString& linkId);
  // The start of an entry from index 2 on, else null.
  vxNetBauteil* startAt(int index) const;
  // The index of the entry whose start has the identifier, -1 when none.
  int indexOf(const CString& linkId) const;
  // The user's choice of the entry `index`: 0 unlinks, 1 picks in the drawing until a start of the
  // outlet's medium is picked or the pick is cancelled, any other takes its start. A new link
  // lowers the network state; `error` gets the text for a start of another medium.
  Choice choose(int index, CString& linkId, CString& error);
  // Hides the dialog, runs the start's dialog and, on its OK, writes the start's records and updates
  // its labels; then shows the dialog again. False without a start.
  bool openStart(vxNetBauteil* start);

 private:
  CDialog& m_dialog;
  vxNetBauteil* m_outlet;
  CComboBox m_combo;
  std::vector<std::unique_ptr<vxNetBauteil>> m_built;
};

// Lowers the module's network state to "not captured".
void LowerOutletNetworkState();
