// The search, show and edit tools of the drainage calculation dialog: objects found by number or
// by a pick, shown in the drawing, edited in their dialogs or picked in the drawing, the global
// section settings; each ends with select-and-show.
#include <cmath>
#include <set>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwSectionDialogs.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Turns a number typed in the dialog or an object picked in the drawing into the dialog's current
// selection and opens the editors for it. The locate and search methods look through the
// installations, switch m_anlage when the hit lies in another one, set the current path, section
// and component, and hand them to SelectItems. The show methods only read that selection. Edits go
// through EditComponent and EditSection, which write the records and then lower the network state
// to 1, so that older results no longer count. Pending grid edits are taken in before a search or
// an edit in the drawing, and picks run while a drawing interaction guard is held.
CADWrapper* Cad() { return CadInterface::Get(); }
vxNetContainer* Net() { return GetNetContainer(); }
// Without a configuration the state reads as 0, which EditSection treats like a network that is
// not ready and refuses to edit.
int State() { return GetAwConfig() ? GetAwConfig()->netState : 0; }
// Marks calculated results as outdated while keeping the network itself: a state of 2 or more
// becomes 1, while 0 and 1 stay as they are, so an edit can never raise the state.
void LowerState() {
  if (C12056Config* c = GetAwConfig(); c && c->netState > 1) c->netState = 1;
}
const wchar_t* const kOtherBauteil =
    L"Gewähltes Bauteil befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kOtherTeilstrecke =
    L"Gewählte Teilstrecke befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kOtherFliessweg =
    L"Gewählter Fließweg befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";

// This helper and the next pass a null pointer through, so they can be nested for a path without
// sections; callers only have to test the final result.
vxNetTeilstrecke* FirstSection(const vxNetFliessweg* path) { return path ? path->getTeilstreckeAt(0) : nullptr; }
vxNetBauteil* FirstComponent(const vxNetTeilstrecke* section) { return section ? section->getBauteilAt(0) : nullptr; }

// The records a component's own dialog changes: kinds 2, 8 and 9.
void SaveComponentRecords(vxNetBauteil* component) {
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  component->saveXData(kinds);
}

// The number field's text as a number: a text that is no number searches for 0.
bool FieldNumber(CWnd& dialog, UINT id, int& number) {
  CString text;
  dialog.GetDlgItemText(id, text);
  text.Trim();
  if (text.IsEmpty()) return false;
  number = _wtoi(text);
  return true;
}

}  // namespace

// isRoof reports the kind of the element even when the result is null. The caller can thus tell a
// roof that the network does not hold from an object that is no roof at all. The pointer may be
// null when the kind does not matter.
CDachflaeche* FindAwRoofElement(const CString& id, bool* isRoof) {
  const bool roof = !id.IsEmpty() && (IsFlatRoofElement(id) || IsBoxGutterElement(id));
  if (isRoof) *isRoof = roof;
  const vxNetContainer* net = GetNetContainer();
  return roof && net ? net->findDachflaeche(id) : nullptr;
}

// The lookup works on local copies that start from the current selection, and the members are
// written only after it succeeds. An empty or unknown id therefore returns false and leaves the
// selection and the installation as they were.
bool vxAWCalculationDlg::LocateBauteilById(const CString& id) {
  vxNetBauteil* component = m_bauteil;
  vxNetTeilstrecke* section = m_teilstrecke;
  vxNetFliessweg* path = m_fliessweg;
  vxNetAnlage* installation = m_anlage;
  if (id.IsEmpty() || !FindBauteilById(id, component, section, path, installation)) return false;
  m_bauteil = component;
  m_teilstrecke = section;
  m_fliessweg = path;
  SwitchAnlage(installation);
  return true;
}

// ---- locate by number

void vxAWCalculationDlg::LocateBauteilByNumber(int number) {
  if (number < 1) return;
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = m_teilstrecke;
  vxNetFliessweg* path = m_fliessweg;
  vxNetAnlage* installation = nullptr;
  if (FindBauteilByNumber(number, component, section, path, installation)) {
    // The message comes before the switch because it announces it; SelectItems then gets the
    // installation that was found, not the one the dialog showed before.
    if (installation != m_anlage) {
      Say(kOtherBauteil);
      SwitchAnlage(installation);
    }
    SelectItems(installation, path, section, component);
  } else {
    Say(L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet werden!");
  }
  SetDlgItemText(IDC_BT_FIELD, L"");
  UpdateData(FALSE);
}

// Resolves the section first and then goes on through its first component, because the final
// selection in LocateBauteilByNumber works by component number.
void vxAWCalculationDlg::LocateTeilstreckeByNumber(int number) {
  if (number < 1) return;
  vxNetAnlage* installation = nullptr;
  vxNetTeilstrecke* section = nullptr;
  if (!FindTeilstreckeInAnlagenByNumber(number, installation, section) || !section) {
    Say(L"Teilstrecke konnte keiner Anlage zugeordnet werden!");
    SetDlgItemText(IDC_BT_FIELD, L"");
    UpdateData(FALSE);
    return;
  }
  if (installation != m_anlage) {
    Say(kOtherTeilstrecke);
    SwitchAnlage(installation);
  }
  m_teilstrecke = section;
  // A section can belong to more than one path, so the current path is kept as long as it contains
  // the section; only otherwise does the section's own path replace it.
  if (!m_fliessweg || !m_fliessweg->containsTeilstrecke(section)) m_fliessweg = section->getFliessweg();
  vxNetBauteil* first = FirstComponent(section);
  LocateBauteilByNumber(first ? first->getNumber() : 0);
}

// Works like LocateTeilstreckeByNumber one level higher: the path is set, then a component on it
// is chosen and passed to LocateBauteilByNumber.
void vxAWCalculationDlg::LocateFliesswegByNumber(int number) {
  if (number < 1) return;
  vxNetAnlage* installation = nullptr;
  vxNetFliessweg* path = nullptr;
  if (!FindFliesswegInAnlagenByNumber(number, installation, path) || !path) {
    Say(L"Teilstrecke konnte keiner Anlage zugeordnet werden!");
    SetDlgItemText(IDC_BT_FIELD, L"");
    UpdateData(FALSE);
    return;
  }
  if (installation != m_anlage) {
    Say(kOtherFliessweg);
    SwitchAnlage(installation);
  }
  m_fliessweg = path;
  // The current component stays selected when it lies both on the found path and in the current
  // section. Otherwise the selection moves to the first component of the path's first section.
  if (m_bauteil && path->containsBauteil(m_bauteil) && m_teilstrecke && m_teilstrecke->containsBauteil(m_bauteil)) {
    LocateBauteilByNumber(m_bauteil->getNumber());
  } else {
    vxNetBauteil* first = FirstComponent(FirstSection(path));
    LocateBauteilByNumber(first ? first->getNumber() : 0);
  }
}

// ---- search

void vxAWCalculationDlg::SearchInList(int group) {
  // The groups stand for the three lists: 0 the flow paths, 1 the sections, 2 the third list,
  // whose content depends on the siphonic mode. Other values do nothing.
  if (group == 0) SearchFliessweg();
  if (group == 1) SearchTeilstrecke();
  if (group == 2) SearchThird();
}

// A filled field searches by number, an empty one asks for a pick. Both ways end in
// LocateBauteilById, which completes the selection from a component id, and the lists are touched
// only if that succeeded.
void vxAWCalculationDlg::SearchFliessweg() {
  if (!m_anlage) return;
  // Edits still open in the grids are taken in first, since the search may change the selection or
  // the installation they belong to.
  TakePendingGridEdits();
  int number = 0;
  const bool byNumber = FieldNumber(*this, IDC_FW_FIELD, number);
  CString id;
  bool located = false;
  if (!byNumber) {
    CString pick;
    {
      // The guard covers only the pick and is released at the end of this block, before messages
      // appear and the lists change. A cancelled pick leaves the method at once, with selection
      // and field unchanged.
      CDrawingInteractionGuard guard(this);
      if (!Cad() || !Cad()->pickObject(ModuleTranslate(L"Bauteil in Fließweg wählen"), pick)) return;
    }
    vxNetAnlage* installation = nullptr;
    vxNetFliessweg* path = nullptr;
    if (FindFliesswegInAnlagenById(pick, installation, path) && path) {
      if (installation != m_anlage) {
        Say(kOtherBauteil);
        SwitchAnlage(installation);
      }
      m_fliessweg = path;
      id = pick;
    } else {
      Say(L"Das Bauteil ist in keiner Anlage");
      id = pick;
    }
    // The picked id is tried even when no path was found for it, so the component lookup alone
    // decides whether something gets selected.
    located = LocateBauteilById(id);
    if (!located) Say(L"Fließweg konnte nicht zugeordnet werden!");
  } else {
    vxNetAnlage* installation = nullptr;
    vxNetFliessweg* path = nullptr;
    if (FindFliesswegInAnlagenByNumber(number, installation, path) && path) {
      if (installation != m_anlage) {
        Say(kOtherBauteil);
        SwitchAnlage(installation);
      }
      m_fliessweg = path;
      // The path is reached through its first component. If it has none, id stays empty,
      // LocateBauteilById refuses it and the message for an unknown number appears.
      vxNetBauteil* first = FirstComponent(FirstSection(path));
      if (first) id = first->getId();
      // A component may stand in several flow paths: the found one stays current.
      located = LocateBauteilById(id);
      if (located) m_fliessweg = path;
    }
    if (!located) Say(L"Das Netz enthält keinen Fließweg mit dieser Nummer!");
  }
  if (located) SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  SetDlgItemText(IDC_FW_FIELD, L"");
  UpdateData(FALSE);
}

// Same course as SearchFliessweg, but found is declared outside both branches so that the section
// can be set again after the component lookup.
void vxAWCalculationDlg::SearchTeilstrecke() {
  if (!m_anlage) return;
  TakePendingGridEdits();
  int number = 0;
  const bool byNumber = FieldNumber(*this, IDC_TS_FIELD, number);
  bool located = false;
  vxNetTeilstrecke* found = nullptr;
  if (!byNumber) {
    CString pick;
    {
      CDrawingInteractionGuard guard(this);
      if (!Cad() || !Cad()->pickObject(ModuleTranslate(L"Bauteil in Teilstrecke wählen"), pick)) return;
    }
    vxNetAnlage* installation = nullptr;
    if (FindTeilstreckeInAnlagenById(pick, installation, found) && found) {
      if (installation != m_anlage) {
        Say(kOtherBauteil);
        SwitchAnlage(installation);
      }
      m_teilstrecke = found;
    } else {
      Say(L"Das gewählte Bauteil ist nicht in dieser Anlage!");
    }
    located = LocateBauteilById(pick);
    // LocateBauteilById overwrites m_teilstrecke with the section its own lookup returns. Setting
    // it again keeps the section that was searched for; the number branch does the same.
    if (located && found) m_teilstrecke = found;
    if (!located) Say(L"Teilstrecke konnte keinem Fließweg zugeordnet werden!");
  } else {
    vxNetAnlage* installation = nullptr;
    if (FindTeilstreckeInAnlagenByNumber(number, installation, found) && found) {
      if (installation != m_anlage) {
        Say(kOtherBauteil);
        SwitchAnlage(installation);
      }
      m_teilstrecke = found;
      // A section without components cannot be located this way: located stays false and the
      // message for an unknown number follows.
      if (vxNetBauteil* first = FirstComponent(found)) located = LocateBauteilById(first->getId());
      if (located) m_teilstrecke = found;
    }
    if (!located) Say(L"Das Netz enthält keine Teilstrecke mit dieser Nummer!");
  }
  if (located) SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  SetDlgItemText(IDC_TS_FIELD, L"");
  UpdateData(FALSE);
}

// Finds the entry of the third list (in siphonic mode a drain, else a vent section) by the number in
// its field or by a pick in the drawing, and selects it in the lists.
void vxAWCalculationDlg::SearchThird() {
  if (!m_anlage) return;
  TakePendingGridEdits();
  int number = 0;
  const bool byNumber = FieldNumber(*this, IDC_BT_FIELD, number);
  // In siphonic mode the searched entry is a component, and both ways only have to supply its id;
  // the selection is completed once at the end of the branch.
  if (isSiphonicMode()) {
    CString id;
    bool picked = false;
    if (byNumber) {
      vxNetAnlage* installation = nullptr;
      vxNetBauteil* component = nullptr;
      if (FindBauteilInAnlagenByNumber(number, installation, component) && component) {
        if (installation != m_anlage) {
          Say(kOtherBauteil);
          SwitchAnlage(installation);
        }
        m_bauteil = component;
        id = component->getId();
      }
    } else {
      CString pick;
      {
        CDrawingInteractionGuard guard(this);
        if (!Cad() || !Cad()->pickObject(ModuleTranslate(L"Bauteil wählen"), pick)) return;
      }
      picked = true;
      vxNetAnlage* installation = nullptr;
      vxNetBauteil* component = nullptr;
      if (FindBauteilInAnlagenById(pick, installation, component) && component) {
        if (installation != m_anlage) {
          Say(kOtherBauteil);
          SwitchAnlage(installation);
        }
        m_bauteil = component;
      } else {
        Say(L"Das gewählte Bauteil ist nicht in dieser Anlage!");
      }
      id = pick;
    }
    // If the number matched nothing, id is still empty and LocateBauteilById returns false, so one
    // test covers both failures. The picked flag then chooses the text that fits the way of
    // searching.
    if (LocateBauteilById(id))
      SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
    else
      Say(picked ? L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet werden!"
                 : L"Die Anlage enthält kein Bauteil mit dieser Nummer!");
  } else if (byNumber) {
    vxNetContainer* net = Net();
    vxNetTeilstrecke* vent = net ? net->findLUTeilstreckeByNummer(number) : nullptr;
    if (!vent) {
      Say(L"Das Netz enthält keine Lüftungs-Teilstrecke mit dieser Nummer!");
    } else {
      m_luTeilstrecke = vent;
      vxNetAnlage* installation = nullptr;
      // The vent section is looked up in the whole network, so its installation has to be found
      // separately. The loop ends at the first installation that contains it; if none does, no
      // switch takes place.
      for (INT_PTR a = 0; net && a < net->getAnlagenArray().GetSize() && !installation; ++a)
        if (net->getAnlagenArray()[a]->containsVentTeilstrecke(vent)) installation = net->getAnlagenArray()[a];
      if (installation && installation != m_anlage) {
        Say(L"Gesuchte Teilstrecke befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.");
        SwitchAnlage(installation);
      }
      vxNetFliessweg* ventPath = vent->getFliessweg();
      // The lists are built around the ventilated section, so the vent section has to lead there.
      // The connection of the last section of its path is used, or its own connection when it has
      // no path or the path has no last section.
      vxNetTeilstrecke* ventilated =
          ventPath && ventPath->lastTeilstrecke() ? ventPath->lastTeilstrecke()->getAnbindung() : vent->getAnbindung();
      if (!ventilated) {
        Say(L"Lüftungs-Teilstrecke konnte keiner Teilstrecke zugeordnet werden!");
      } else {
        m_teilstrecke = ventilated;
        m_fliessweg = ventilated->getFliessweg();
        m_bauteil = FirstComponent(ventilated);
        SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
        // The vent section is set once more after SelectItems, so that SelectCurrentRows marks the
        // searched one whatever SelectItems left in the member. The pick branch below repeats this
        // order.
        m_luTeilstrecke = vent;
        SelectCurrentRows();
      }
    }
  } else {
    CString pick;
    {
      CDrawingInteractionGuard guard(this);
      if (!Cad() || !Cad()->pickObject(ModuleTranslate(L"Teilstrecke wählen"), pick)) return;
    }
    vxNetTeilstrecke* vent = nullptr;
    FindLUTeilstreckeByBauteilId(pick, vent);
    vxNetFliessweg* ventPath = vent ? vent->getFliessweg() : nullptr;
    vxNetTeilstrecke* ventilated = nullptr;
    // For a pick, the connection of the path's first section is tried before that of its last. An
    // object that belongs to no vent section leaves ventPath null and thus ends in the same
    // message as a vent path without connection.
    if (ventPath) {
      if (vxNetTeilstrecke* first = ventPath->getTeilstreckeAt(0)) ventilated = first->getAnbindung();
      if (!ventilated && ventPath->lastTeilstrecke()) ventilated = ventPath->lastTeilstrecke()->getAnbindung();
    }
    if (!ventilated) {
      Say(L"Teilstrecke belüftet keinen Schmutzwasser-Fließweg!");
    } else {
      m_teilstrecke = ventilated;
      vxNetBauteil* first = FirstComponent(ventilated);
      // Unlike the number branch, this one fills path, component and installation through
      // LocateBauteilById, so a ventilated section without components ends in the message.
      if (first && LocateBauteilById(first->getId())) {
        m_luTeilstrecke = vent;
        SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
        m_luTeilstrecke = vent;
        SelectCurrentRows();
      } else {
        Say(L"Teilstrecke konnte keinem Fließweg zugeordnet werden!");
      }
    }
  }
  SetDlgItemText(IDC_BT_FIELD, L"");
  UpdateData(FALSE);
}

// ---- show

void vxAWCalculationDlg::OnShowFliessweg() {
  if (!m_fliessweg) return;
  CDrawingInteractionGuard guard(this);
  m_fliessweg->selectInDrawing();
}

void vxAWCalculationDlg::OnShowTeilstrecke() {
  if (!m_teilstrecke) return;
  CDrawingInteractionGuard guard(this);
  vxBaseExtents box;
  // Zooming needs extents: if the section adds nothing to the box, the view stays where it is and
  // the section is only highlighted.
  if (m_teilstrecke->addToExtents(box) && Cad()) {
    WidenZoomExtents(box);
    Cad()->zoomToExtents(box);
  }
  m_teilstrecke->highlight();
}

void vxAWCalculationDlg::OnShowThird() {
  CDrawingInteractionGuard guard(this);
  // The third list shows components in siphonic mode and vent sections otherwise, so the same
  // button works on m_bauteil or on m_luTeilstrecke. Without a current entry nothing happens.
  if (isSiphonicMode()) {
    if (m_bauteil) m_bauteil->showInDrawing();
  } else if (m_luTeilstrecke) {
    vxBaseExtents box;
    if (m_luTeilstrecke->addToExtents(box) && Cad()) {
      WidenZoomExtents(box);
      Cad()->zoomToExtents(box);
    }
    m_luTeilstrecke->highlight();
  }
}

// ---- edits through dialogs

void vxAWCalculationDlg::EditComponent(vxNetBauteil* component, CWnd* parent) {
  // Shared by the dialog's buttons and the picks in the drawing; the latter pass no parent window.
  // Only the dialog result 1 counts as accepted, and with any other nothing is saved and the state
  // stays.
  if (!component) return;
  if (component->showPropertiesDialog(parent) != 1) return;
  SaveComponentRecords(component);
  LowerState();
  // After the records are saved, the component is prepared for the next calculation, and the
  // section it belongs to, if there is one, applies its hand-set values again.
  component->prepareCalculation();
  if (vxNetTeilstrecke* s = component->getTeilstrecke()) s->applyHandSetValues();
}

void vxAWCalculationDlg::OnEditFliessweg() {
  // A flow path has no dialog of its own here: its start component is edited instead. The
  // selection is renewed even after a cancelled dialog.
  vxNetBauteil* start = m_fliessweg ? m_fliessweg->getStartBauteil() : nullptr;
  if (start) {
    EditComponent(start, this);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
  UpdateData(FALSE);
}

// Edits a drainage or a vent section in one of two dialogs, chosen by the medium bit for pressure
// drainage. The record is written through the AwSectionWrite object created up front, and only
// after OK. A null section or a state of 0 is refused, so callers may pass an empty selection.
void vxAWCalculationDlg::EditSection(vxNetTeilstrecke* section) {
  if (State() <= 0 || !Net() || !section) return;
  AwSectionWrite guard({section});
  if (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) {
    CModuleResourceScope scope;
    CTsEditDR dialog(this);
    dialog.m_laenge = static_cast<float>(section->getLength());
    dialog.m_drawnLength = section->getDrawnLength();
    dialog.m_exzentrisch = section->getExzentrischFlag() ? 1 : 0;
    if (dialog.DoModal() == IDOK) {
      // Only a length that really differs from the drawn one is kept as a set length. With 5.0
      // drawn, an entry of 5.05 lies within the 0.1 tolerance and is stored as 0.0, while 5.3 is
      // stored as 5.3.
      if (std::fabs(dialog.m_laenge - dialog.m_drawnLength) > 0.1)
        section->setSectionLength(dialog.m_laenge);
      else
        section->setSectionLength(0.0);
      section->setExzentrischFlag(dialog.m_exzentrisch != 0);
      if (guard.write()) LowerState();
    }
  } else {
    // The dialog gets the section itself and changes it directly, so the old building type and
    // discharge coefficient must be read before it opens; afterwards there would be nothing left
    // to compare with.
    const int previousType = section->getGebaeudetyp();
    const float previousK = section->getAbflusskennzahl();
    CTsEditDialog dialog(this);
    dialog.m_section = section;
    if (dialog.DoModal() == IDOK) {
      // A false result from write ends the edit here: the state is not lowered and the question
      // about the building type is not asked.
      if (!guard.write()) return;
      LowerState();
      const int type = section->getGebaeudetyp();
      // The question appears when the type changed, or when type 12 stays but its coefficient
      // differs by more than 0.00001. With type 12, going from 0.5 to 0.7 asks; for another
      // unchanged type the coefficient is not compared.
      if (type != previousType || (type == 12 && std::fabs(section->getAbflusskennzahl() - previousK) > 0.00001)) {
        CChangeBuildingDlg question(Cad() ? Cad()->getMainWindow() : nullptr);
        question.m_section = section;
        question.m_previousType = static_cast<int16_t>(previousType);
        question.m_mode = 0;
        bool towards = false;
        {
          CDrawingInteractionGuard guard(this);
          towards = question.DoModal() == IDOK;
        }
        // Passes the new type on towards the consumers if the question was confirmed. The
        // coefficient goes along only for type 12; other types pass 0.
        if (towards)
          SetGebaeudetypTowardsConsumers(section, static_cast<int16_t>(type),
                                         type == 12 ? section->getSettings().abflusskennzahl : 0.0f);
      }
    } else {
      // The pipe type the dialog may have set while open counts too.
      section->applyHandSetValues();
    }
  }
  section->applyHandSetValues();
}

void vxAWCalculationDlg::OnEditTeilstreckeButton() {
  EditSection(m_teilstrecke);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxAWCalculationDlg::OnEditThird() {
  if (isSiphonicMode()) {
    EditComponent(m_bauteil, this);
  } else {
    // The vent section is held in a local and written back after the edit, so that SelectItems
    // starts with the entry that was edited.
    vxNetTeilstrecke* vent = m_luTeilstrecke;
    EditSection(vent);
    m_luTeilstrecke = vent;
  }
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

// ---- edits in the drawing

void vxAWCalculationDlg::OnEditSectionsInDrawing() {
  vxNetContainer* net = Net();
  CADWrapper* cad = Cad();
  if (!m_teilstrecke || !m_anlage || !net || !cad) return;
  TakePendingGridEdits();
  UpdateData(TRUE);
  CDrawingInteractionGuard guard(this);
  CModuleResourceScope scope;
  // Remembers which sections are highlighted at the moment, so that exactly these are reset after
  // the loop. Being a set, it holds a section once even if it is edited several times.
  std::set<vxNetTeilstrecke*> highlighted;
  for (const vxNetTeilstreckeArray* sections : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if ((*sections)[i]->hasFixedLength()) {
        (*sections)[i]->highlight();
        highlighted.insert((*sections)[i]);
      }
  cad->updateDisplay();
  for (;;) {
    CString pick;
    if (!cad->pickObject(ModuleTranslate(L"Teilstrecke wählen"), pick)) break;
    vxNetTeilstrecke* section = net->findTeilstreckeByBauteilId(pick);
    // Vent sections are searched only if no drainage section contains the object. A pick that hits
    // neither gives a message and the loop goes on.
    if (!section) section = net->findLUTeilstreckeByBauteilId(pick);
    if (!section) {
      Say(L"Kein Teilstreckenbauteil gewählt!");
      continue;
    }
    EditSection(section);
    // The edit may have set or removed the fixed length, so the highlighting is decided anew and
    // the set is kept in step with it.
    if (section->hasFixedLength()) {
      section->highlight();
      highlighted.insert(section);
    } else {
      section->unhighlight();
      highlighted.erase(section);
    }
    cad->updateDisplay();
  }
  for (vxNetTeilstrecke* s : highlighted) s->unhighlight();
  cad->updateDisplay();
  m_gridTs.Redraw();
}

void vxAWCalculationDlg::OnEditBauteileInDrawing() {
  CADWrapper* cad = Cad();
  if (!m_anlage || !cad) return;
  TakePendingGridEdits();
  UpdateData(TRUE);
  {
    CDrawingInteractionGuard guard(this);
    CModuleResourceScope scope;
    for (;;) {
      CString pick;
      if (!cad->pickObject(ModuleTranslate(L"Bauteil wählen"), pick)) break;
      vxNetBauteil* component = nullptr;
      // The current installation is asked first, then the component pool, which also reaches
      // components outside this installation. The pointer is cleared in between so that a value
      // left by the failed lookup is not used.
      if (!m_anlage->findBauteilById(pick, component) || !component) {
        component = nullptr;
        if (vxNetBauteilPool* pool = ModuleComponentPool()) component = pool->findBauteil(pick);
      }
      bool isRoof = false;
      // Roofs are looked up only when no component was found. isRoof then selects the message: a
      // flat roof or box gutter that the network does not hold gets a different text from an
      // unsuitable object.
      CDachflaeche* roof = component ? nullptr : FindAwRoofElement(pick, &isRoof);
      if (component) {
        EditComponent(component, nullptr);
      } else if (roof) {
        // Its shares are the drains' design flows: the results are outdated.
        if (roof->showPropertiesDialog(nullptr) == 1) {
          SaveComponentRecords(roof);
          LowerState();
        }
      } else {
        Say(isRoof ? L"Das gewählte Dach gehört nicht zum Netz" : L"Kein Rodevuzebauteil gewählt!");
      }
      cad->updateDisplay();
    }
    cad->updateDisplay();
  }
  // A component edit can also change its section through the hand-set values, so both grids are
  // redrawn once after the last pick.
  m_gridBt.Redraw();
  m_gridTs.Redraw();
}

void vxAWCalculationDlg::OnSectionSettings() {
  if (!Net() || !m_anlage) return;
  {
    CDrawingInteractionGuard guard(this);
    CTsEinstDialog dialog(Cad() ? Cad()->getMainWindow() : nullptr);
    dialog.DoModal();
  }
  BeginWaitCursor();
  // The global settings bear on the sections, so each one in this list applies its hand-set values
  // again, whatever button closed the dialog. The wait cursor is shown because the loop covers the
  // whole network.
  for (INT_PTR i = 0; i < Net()->getTeilstrecken().GetSize(); ++i) Net()->getTeilstrecken()[i]->applyHandSetValues();
  EndWaitCursor();
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}
