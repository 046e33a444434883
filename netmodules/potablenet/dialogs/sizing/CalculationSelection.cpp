// Selection in the calculation dialog: the current installation, flow path, section and component,
// the grids following them, search by number or pick, report jumps, the F6 walk and the show and edit
// commands with their network-state caps.
#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "dialogs/sizing/CalculationDlg.h"

namespace {

using D = vxTWZCalculationDlg;

C1988Config* TwsSettings() { return GetModuleSettings(); }
// Without settings the state reads as 0, which the methods below treat as no network: the
// installation combo and the lists stay empty and ShowSelection stops after a redraw.
int TwsNetworkState() { return TwsSettings() ? TwsSettings()->networkState : 0; }
void TwzLower(int level) {
  if (TwsSettings()) TwsSettings()->lowerNetworkState(level);
}
CADWrapper* TwsCad() { return CadInterface::Get(); }
const wchar_t* const kTwzRecapture =
    L"Das Rodevuze muss aufgrund der Veränderung der Anbindung(en) neu erfasst werden!";
const wchar_t* const kTwzOtherAnlageBauteil =
    L"Gewähltes Bauteil befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kTwzOtherAnlageTeilstrecke =
    L"Gewählte Teilstrecke befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kTwzOtherAnlageFliessweg =
    L"Gewählter Fließweg befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";

// Returns -1 for an object that is not listed. SelectRowOf hands that on to the grid, while
// ShowFliessweg, ShowTeilstrecke and ShowBauteil turn it into row 0.
template <class T>
int TwzRowOf(const std::vector<T*>& list, const T* object) {
  const auto it = std::find(list.begin(), list.end(), object);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The state is m_listMode: 0 shows all three grids, 2 only the flow paths, 3 only the sections and
// 4 only the components. The Show methods ask here first, so a hidden grid's current object is
// left as it was.
bool TwzGridVisible(UINT grid, int state) {
  if (grid == D::IDC_FW_GRID) return state == 0 || state == 2;
  if (grid == D::IDC_TS_GRID) return state == 0 || state == 3;
  return state == 0 || state == 4;
}

// The first circulation pump of the installation that serves the flow path.
vxNetBauteil* TwzCirculationPumpOf(vxZirkAnlage& installation, const vxNetFliessweg& path) {
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = 0; i < pumps.GetSize(); ++i)
    if (pumps[i] && pumps[i]->isCirculationPump() && path.isServedByPump(pumps[i])) return pumps[i];
  return nullptr;
}

vxNetBauteil* TwzFirstBauteil(vxNetTeilstrecke* section) { return section ? section->getBauteilAt(0) : nullptr; }
// Both overloads accept null, so a path whose first section is null yields null instead of a call
// through it.
vxNetBauteil* TwzFirstBauteil(vxNetFliessweg* path) {
  return path ? TwzFirstBauteil(path->getTeilstreckeAt(0)) : nullptr;
}

}  // namespace

// The grids' requests are the base's; a right click on a column header offers its units.
BOOL vxTWZCalculationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const UINT id = static_cast<UINT>(wParam);
  // The cast to the grid's notification structure is valid only for messages from the three grids,
  // so the id is tested before lParam is read.
  if (id == IDC_FW_GRID || id == IDC_TS_GRID || id == IDC_BT_GRID) {
    auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
    if (VxGridCodeOf(&nm.hdr) == VXGN_HEADERRCLICK) {
      *pResult = 0;
      AnswerUnitMenu(id, nm.nCol);
      return TRUE;
    }
  }
  return vxNetCalculationDlg::OnNotify(wParam, lParam, pResult);
}

// Null means "take the current installation from the container", which keeps a circulation and a
// non-circulation one apart. A given installation is stored in both places so that dialog and
// container agree. Nothing is redrawn here; callers rebuild the dialog and call ShowSelection
// themselves.
void vxTWZCalculationDlg::SetCurrentAnlage(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  if (!installation) {
    if (net) m_anlage = isCirculationMode() ? net->getCurrentZirkAnlage() : net->getCurrentAnlage();
    return;
  }
  m_anlage = installation;
  if (!net) return;
  // The runtime type of the installation picks the setter, not the dialog's current mode, because
  // a search or jump may cross from one kind to the other.
  if (auto* zirk = dynamic_cast<vxZirkAnlage*>(installation))
    net->setCurrentZirkAnlage(zirk);
  else
    net->setCurrentAnlage(installation);
}

void vxTWZCalculationDlg::FillAnlagenCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ANLAGE));
  vxNetContainer* net = GetNetContainer();
  if (!combo) return;
  combo->ResetContent();
  // The combo has already been emptied at this point, so without a network it holds no entries
  // whose item data could point to old installations.
  if (!net || TwsNetworkState() <= 0) return;
  net->fillAnlagenCombo(combo, false);
  for (int i = 0; i < combo->GetCount(); ++i)
    if (reinterpret_cast<vxNetAnlage*>(combo->GetItemDataPtr(i)) == m_anlage) combo->SetCurSel(i);
}

// Rebuilds the three lists from m_anlage, m_fliessweg, m_teilstrecke and m_listMode. A grid row is
// an index into its list, so list and grid must be refreshed together. The section list depends on
// the current path and the component list on the current section: whoever changes one of these
// members has to call this again before using the list below it.
void vxTWZCalculationDlg::FillLists() {
  m_lists = CalculationLists();
  if (!m_anlage || !GetNetContainer() || TwsNetworkState() <= 0) return;
  auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage);
  if (zirk) {
    for (INT_PTR i = 0; i < zirk->getZirkFliesswege().GetSize(); ++i) m_lists.paths.push_back(zirk->getFliessweg(i));
  } else {
    for (INT_PTR i = 0; i < m_anlage->getFliesswege().GetSize(); ++i)
      m_lists.paths.push_back(m_anlage->getFliesswege()[i]);
  }
  // Mode 3 lists the sections of the whole installation whatever the path. In the other modes only
  // the current path's sections appear, and without a path the list stays empty.
  if (m_listMode == 3) {
    if (zirk) {
      for (INT_PTR i = 0; i < zirk->getZirkTeilstrecken().GetSize(); ++i)
        m_lists.sections.push_back(zirk->getZirkTeilstrecken()[i]);
    } else {
      for (INT_PTR i = 0; i < m_anlage->getTeilstrecken().GetSize(); ++i)
        m_lists.sections.push_back(m_anlage->getTeilstrecken()[i]);
    }
  } else if (m_fliessweg) {
    for (INT_PTR i = 0; i < m_fliessweg->getTeilstreckenCount(); ++i)
      m_lists.sections.push_back(m_fliessweg->getTeilstreckeAt(i));
    if (!zirk) {
      // The partner path's sections while they carry the medium flag 32.
      vxNetFliesswegArray& partners = m_anlage->getPartnerFliesswege();
      for (INT_PTR p = 0; p < partners.GetSize(); ++p) {
        vxNetFliessweg* partner = partners[p];
        // A partner counts only if it is another path that ends at the same component as the
        // current one.
        if (!partner || partner->getEndBauteil() != m_fliessweg->getEndBauteil() || partner == m_fliessweg) continue;
        for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) {
          vxNetTeilstrecke* section = partner->getTeilstreckeAt(i);
          // The first section without the flag ends the run; it is not skipped. A partner with
          // sections flagged, flagged, unflagged, flagged adds two rows.
          if (!section || !section->hasMedium(32)) break;
          m_lists.sections.push_back(section);
        }
        // Only the first matching partner is used, even if it added no section.
        break;
      }
    }
  }
  if (m_listMode == 4) {
    if (zirk) {
      for (INT_PTR i = 0; i < zirk->getZirkBauteile().GetSize(); ++i)
        m_lists.components.push_back(zirk->getZirkBauteile()[i]);
    } else {
      vxNetBauteil* c = nullptr;
      // Asks for 1, 2, 3 and so on, and stops at the first miss. The pointer is cleared after each
      // hit so that an old result cannot satisfy the test in the next round.
      for (int32_t i = 1; m_anlage->findBauteil(i, c) && c; ++i) {
        m_lists.components.push_back(c);
        c = nullptr;
      }
      // If not even the first request found a component, the installation's own array supplies the
      // rows in its order.
      if (m_lists.components.empty())
        for (INT_PTR i = 0; i < m_anlage->getBauteile().GetSize(); ++i)
          m_lists.components.push_back(m_anlage->getBauteile()[i]);
    }
  } else if (m_teilstrecke) {
    for (INT_PTR i = 0; i < m_teilstrecke->getBauteilCount(); ++i)
      m_lists.components.push_back(m_teilstrecke->getBauteilAt(i));
  }
}

// The highest argument given decides how far down the refresh reaches: an installation or path
// refreshes all three levels, a section two, a component one. A null below that level keeps the
// current object if it is still listed and otherwise takes the first row. The order path, section,
// component is required because each list is built from the choice made just before.
void vxTWZCalculationDlg::ShowSelection(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                                        vxNetBauteil* component) {
  UpdateModeTexts();
  MarkReportButton();
  if (!GetNetContainer() || TwsNetworkState() <= 0) {
    // Without a network FillLists leaves the lists empty, and the redraw makes the grids follow.
    // The selected objects in the members are not cleared.
    FillLists();
    RedrawLists();
    return;
  }
  if (installation) SetCurrentAnlage(installation);
  if (installation || path) {
    ShowFliessweg(path);
    ShowTeilstrecke(section);
    ShowBauteil(component);
  } else if (section) {
    ShowTeilstrecke(section);
    ShowBauteil(component);
  } else if (component) {
    ShowBauteil(component);
  }
  ArrangeControls();
}

// Settles the current path: the given one, else the previous one, else the first in the list. For
// a path from another installation the lookup gives -1, row becomes 0 and m_fliessweg moves to the
// first path of this installation.
void vxTWZCalculationDlg::ShowFliessweg(vxNetFliessweg* path) {
  if (!TwzGridVisible(IDC_FW_GRID, m_listMode)) return;
  if (!path) path = m_fliessweg;
  FillFliesswegColumns();
  if (!m_anlage) return;
  m_fliessweg = path;
  FillLists();
  int row = TwzRowOf(m_lists.paths, path);
  if (row < 0) row = 0;
  m_fliessweg = m_lists.paths.empty() ? nullptr : m_lists.paths[size_t(row)];
  // The fallback to row 0 may have changed m_fliessweg, so the section list has to be built a
  // second time from the final path.
  FillLists();
  m_gridFw.Redraw();
  // For an empty list row is still 0, so -1 is passed instead of a row that does not exist.
  m_gridFw.SelectRow(m_fliessweg ? row : -1);
}

void vxTWZCalculationDlg::ShowTeilstrecke(vxNetTeilstrecke* section) {
  if (!TwzGridVisible(IDC_TS_GRID, m_listMode)) return;
  if (!section) section = m_teilstrecke;
  FillTeilstreckenColumns();
  // Sections hang on a path, except in mode 3, where the list covers the whole installation and no
  // path is needed.
  if (!m_anlage || (!m_fliessweg && m_listMode != 3)) return;
  FillLists();
  int row = TwzRowOf(m_lists.sections, section);
  if (row < 0) row = 0;
  m_teilstrecke = m_lists.sections.empty() ? nullptr : m_lists.sections[size_t(row)];
  // The component list belongs to the section just settled, hence the second fill. ShowBauteil
  // needs none, since no list depends on m_bauteil.
  FillLists();
  m_gridTs.Redraw();
  m_gridTs.SelectRow(m_teilstrecke ? row : -1);
}

void vxTWZCalculationDlg::ShowBauteil(vxNetBauteil* component) {
  if (!TwzGridVisible(IDC_BT_GRID, m_listMode)) return;
  if (!component) component = m_bauteil;
  FillBauteilColumns();
  // Mode 4 lists the components of the installation and so needs neither a path nor a section.
  if (!m_anlage || (m_listMode != 4 && (!m_fliessweg || !m_teilstrecke))) return;
  FillLists();
  int row = TwzRowOf(m_lists.components, component);
  if (row < 0) row = 0;
  m_bauteil = m_lists.components.empty() ? nullptr : m_lists.components[size_t(row)];
  m_gridBt.Redraw();
  m_gridBt.SelectRow(m_bauteil ? row : -1);
}

// Puts the grid's selection back on the current object using the lists as they stand, without
// refilling them.
void vxTWZCalculationDlg::SelectRowOf(UINT grid) {
  if (grid == IDC_FW_GRID) m_gridFw.SelectRow(TwzRowOf(m_lists.paths, m_fliessweg));
  if (grid == IDC_TS_GRID) m_gridTs.SelectRow(TwzRowOf(m_lists.sections, m_teilstrecke));
  if (grid == IDC_BT_GRID) m_gridBt.SelectRow(TwzRowOf(m_lists.components, m_bauteil));
}

void vxTWZCalculationDlg::OnRowSelected(UINT grid, int row) {
  if (grid == IDC_FW_GRID) {
    // A row outside the path list reloads the whole installation, whereas the two other grids
    // ignore such a row.
    if (row < 0 || row >= static_cast<int>(m_lists.paths.size())) {
      ShowSelection(m_anlage, nullptr, nullptr, nullptr);
      return;
    }
    m_fliessweg = m_lists.paths[size_t(row)];
    // A newly chosen path starts at its first section. Without this, ShowTeilstrecke would keep
    // the old section whenever it also lies on the new path.
    m_teilstrecke = m_fliessweg->getTeilstreckeAt(0);
    ShowSelection(nullptr, m_fliessweg, m_teilstrecke, nullptr);
  } else if (grid == IDC_TS_GRID) {
    if (!m_anlage || row < 0 || row >= static_cast<int>(m_lists.sections.size())) return;
    vxNetTeilstrecke* section = m_lists.sections[size_t(row)];
    // Choosing the current section again changes nothing, so the refill is skipped.
    if (section == m_teilstrecke) return;
    m_teilstrecke = section;
    ShowSelection(nullptr, nullptr, section, nullptr);
  } else {
    if (row < 0 || row >= static_cast<int>(m_lists.components.size())) return;
    vxNetBauteil* component = m_lists.components[size_t(row)];
    if (component == m_bauteil) return;
    m_bauteil = component;
    if (!isCirculationMode() && m_listMode == 4) {
      // In mode 4 the component may lie in any section of the installation, so the current section
      // follows it. If the component names no section, the container is searched. If that fails
      // too, holder is null and ShowSelection refreshes the component grid alone.
      vxNetTeilstrecke* holder = component->getTeilstrecke();
      if (!holder && GetNetContainer()) holder = GetNetContainer()->findTeilstreckeOf(component);
      m_teilstrecke = holder;
      ShowSelection(nullptr, nullptr, holder, component);
    } else {
      ShowSelection(nullptr, nullptr, nullptr, component);
    }
  }
}

// Unlike the edit buttons, a double click passes false for reselecting the row and, for
// components, for the recapture check as well.
void vxTWZCalculationDlg::OnRowDoubleClicked(UINT grid, int row) {
  if (grid == IDC_FW_GRID) {
    if (row >= 0 && row < static_cast<int>(m_lists.paths.size())) EditFliesswegEnd(false);
  } else if (grid == IDC_TS_GRID) {
    OnTsEdit();
  } else if (row >= 0 && row < static_cast<int>(m_lists.components.size())) {
    EditBauteil(m_lists.components[size_t(row)], false, false);
  }
}

void vxTWZCalculationDlg::OnAnlageChange() {
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ANLAGE));
  const int sel = combo ? combo->GetCurSel() : -1;
  if (sel < 0) return;
  auto* installation = reinterpret_cast<vxNetAnlage*>(combo->GetItemDataPtr(sel));
  // The old path, section and component belong to the previous installation. The null arguments of
  // ShowSelection below fall back on these members, so clearing them makes each grid start at its
  // first row.
  if (installation && installation != m_anlage) {
    m_fliessweg = nullptr;
    m_teilstrecke = nullptr;
    m_bauteil = nullptr;
  }
  SetCurrentAnlage(installation);
  RebuildDialog();
  ShowSelection(installation, nullptr, nullptr, nullptr);
  UpdateData(FALSE);
  ArrangeControls();
}

void vxTWZCalculationDlg::SearchInList(int group) {
  Search(group == 0 ? IDC_FW_SEARCH : group == 1 ? IDC_TS_SEARCH : IDC_BT_SEARCH);
}

// An empty field means picking in the drawing, any other text is read as a number. Both ways end
// with a component id, from which FindBauteilWithPathById works out component, section, path and
// installation together, so that the three grids show objects that fit one another.
void vxTWZCalculationDlg::Search(UINT button) {
  if (!m_anlage) return;
  TakePendingGridEdits();
  const UINT fieldId = button == IDC_FW_SEARCH ? IDC_FW_FIELD : button == IDC_TS_SEARCH ? IDC_TS_FIELD : IDC_BT_FIELD;
  CString field;
  GetDlgItemText(fieldId, field);
  field.Trim();
  const bool picked = field.IsEmpty();
  CString id;
  vxNetAnlage* asked = nullptr;
  // Does nothing if the object lies in the current installation. Otherwise it tells the user,
  // switches, and rebuilds the dialog only if the switch changed the circulation mode.
  const auto switchTo = [this](vxNetAnlage* installation, const wchar_t* message) {
    if (!installation || installation == m_anlage) return;
    Say(message);
    const bool modeBefore = isCirculationMode();
    SetCurrentAnlage(installation);
    if (modeBefore != isCirculationMode()) RebuildDialog();
  };
  bool found = false;
  if (picked) {
    const wchar_t* prompt = button == IDC_FW_SEARCH   ? L"Bauteil in Fließweg wählen"
                            : button == IDC_TS_SEARCH ? L"Bauteil in Teilstrecke wählen"
                                                      : L"Bauteil wählen";
    // A cancelled pick clears the field and leaves the selection untouched.
    if (!TwsCad() || !TwsCad()->pickObject(::Translate(prompt), id)) {
      SetDlgItemText(fieldId, L"");
      UpdateData(FALSE);
      return;
    }
    if (button == IDC_FW_SEARCH) {
      vxNetFliessweg* path = nullptr;
      found = FindFliesswegByBauteilId(id, m_anlage, asked, path);
      if (found) {
        switchTo(asked, kTwzOtherAnlageBauteil);
        m_fliessweg = path;
      } else {
        Say(L"Das Bauteil ist in keiner Anlage");
      }
    } else {
      // Section and component searches share this branch, as a picked component is located through
      // its section. The component itself is taken from the id further down.
      vxNetTeilstrecke* section = nullptr;
      found = FindTeilstreckeByBauteilId(id, m_anlage, asked, section);
      if (found) {
        switchTo(asked, kTwzOtherAnlageBauteil);
        m_teilstrecke = section;
      } else {
        Say(L"Das gewählte Bauteil ist nicht in dieser Anlage!");
      }
    }
  } else {
    // _wtoi reads leading digits only: "12a" searches for 12, and "abc" gives 0, which is looked
    // up like any other number.
    const int number = _wtoi(field);
    if (button == IDC_FW_SEARCH) {
      vxNetFliessweg* path = nullptr;
      found = FindFliesswegByNumber(number, m_anlage, asked, path);
      if (found) {
        switchTo(asked, kTwzOtherAnlageFliessweg);
        m_fliessweg = path;
        // A number leads to a path but not to an id, so the path's first component supplies the id
        // for the common lookup below.
        if (vxNetBauteil* first = TwzFirstBauteil(path)) id = first->getId();
      }
    } else if (button == IDC_TS_SEARCH) {
      vxNetTeilstrecke* section = nullptr;
      found = FindTeilstreckeByNumber(number, m_anlage, asked, section);
      if (found) {
        switchTo(asked, kTwzOtherAnlageTeilstrecke);
        m_teilstrecke = section;
        if (vxNetBauteil* first = TwzFirstBauteil(section)) id = first->getId();
      }
    } else {
      vxNetBauteil* component = nullptr;
      found = FindBauteilByNumber(number, m_anlage, asked, component);
      if (found) {
        switchTo(asked, kTwzOtherAnlageBauteil);
        m_bauteil = component;
        id = component->getId();
      }
    }
  }
  // A failed pick has already shown its message and skips this block. A number that was not found
  // still enters it to get its message in the last branch.
  if (found || !picked) {
    vxNetBauteil* component = nullptr;
    // The lookup writes into locals, so a failure cannot leave the members with a mixture of old
    // and new objects.
    vxNetTeilstrecke* section = button == IDC_FW_SEARCH ? nullptr : m_teilstrecke;
    vxNetFliessweg* path = button == IDC_FW_SEARCH ? m_fliessweg : nullptr;
    vxNetAnlage* installation = m_anlage;
    if (found && !id.IsEmpty() && FindBauteilWithPathById(id, component, section, path, installation)) {
      m_bauteil = component;
      m_teilstrecke = section;
      m_fliessweg = path;
      if (installation && installation != m_anlage) SetCurrentAnlage(installation);
      ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
    } else if (picked) {
      Say(button == IDC_FW_SEARCH   ? L"Fließweg konnte nicht zugeordnet werden!"
          : button == IDC_TS_SEARCH ? L"Teilstrecke konnte keinem Fließweg zugeordnet werden!"
                                    : L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet werden!");
    } else {
      Say(button == IDC_FW_SEARCH   ? L"Das Netz enthält keinen Fließweg mit dieser Nummer!"
          : button == IDC_TS_SEARCH ? L"Das Netz enthält keine Teilstrecke mit dieser Nummer!"
                                    : L"Die Anlage enthält kein Bauteil mit dieser Nummer!");
    }
  }
  SetDlgItemText(fieldId, L"");
  UpdateData(FALSE);
}

BOOL vxTWZCalculationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN) {
    CWnd* focus = GetFocus();
    const int focusId = focus ? focus->GetDlgCtrlID() : 0;
    // WM_KEYDOWN carries a virtual-key code, so 'U' matches the letter key with or without Shift.
    // Returning TRUE marks the key as handled, and the grid does not receive it.
    if (focusId == static_cast<int>(IDC_FW_GRID) && (pMsg->wParam == VK_F6 || pMsg->wParam == 'U')) {
      WalkUnguenstigste();
      return TRUE;
    }
  }
  return vxNetCalculationDlg::PreTranslateMessage(pMsg);
}

void vxTWZCalculationDlg::WalkUnguenstigste() {
  if (!m_anlage) return;
  vxNetFliessweg* next = nullptr;
  if (auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage)) {
    // A circulation installation has one target, the generator's design path, which depends on the
    // disinfection setting. If it is already current, the key does nothing.
    if (vxNetBauteil* generator = zirk->getGenerator()) next = generator->getDesignFliessweg(m_desinfektion != 0);
    if (next == m_fliessweg) next = nullptr;
  } else {
    const auto& list = m_anlage->getCalculationSummary().unguenstigste;
    if (list.GetSize() == 0) return;
    INT_PTR at = -1;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list[i].fliessweg == m_fliessweg) {
        at = i;
        break;
      }
    // Steps through the list in a circle: with three entries, index 1 leads to (1 + 1) % 3 = 2 and
    // index 2 to 0. The early return for an empty list keeps the modulo valid.
    next = at < 0 ? nullptr : list[(at + 1) % list.GetSize()].fliessweg;
    // If the current path is not in the list, the walk starts at the last entry. With a single
    // entry, the next path is the current one and is simply shown again.
    if (!next || next == m_fliessweg) next = list[list.GetSize() - 1].fliessweg;
  }
  if (!next) return;
  m_fliessweg = next;
  m_teilstrecke = next->getTeilstreckeAt(0);
  ShowSelection(nullptr, next, m_teilstrecke, nullptr);
}

// ---- report list and jumps

void vxTWZCalculationDlg::OnReport() {
  vxNetContainer* net = GetNetContainer();
  if (!net || net->getReports().GetSize() == 0) {
    Say(L"Keine Reports vorhanden!");
    return;
  }
  ReportLocation location;
  const int answer = net->getReports().editReports(
      TwsNetworkState(), this, m_anlage ? m_anlage->getDisplayName() : CString(), m_anlage, &location);
  if (answer == 2) return;
  if (answer == 5000) {
    OnOK();
    return;
  }
  // The most specific object wins, since the jump to a component also settles its section and
  // path.
  if (location.component)
    JumpToBauteil(location.component->getNumber());
  else if (location.section)
    JumpToTeilstrecke(location.section->getNumber());
  else if (location.flowPath)
    JumpToFliessweg(location.flowPath->getNumber());
}

void vxTWZCalculationDlg::JumpToBauteil(int number) {
  vxNetBauteil* component = nullptr;
  vxNetAnlage* asked = nullptr;
  if (FindBauteilByNumber(number, m_anlage, asked, component) && component) {
    // The installation found through the component itself takes precedence; the one from the
    // number search is used only if there is none.
    vxNetAnlage* installation = GetAnlageOfBauteil(component);
    if (!installation) installation = asked;
    if (installation && installation != m_anlage) {
      Say(kTwzOtherAnlageBauteil);
      SetCurrentAnlage(installation);
      RebuildDialog();
    }
    // A current section that already contains the component is kept, and so is a current path that
    // contains the section. Only otherwise does the jump change to the component's own section and
    // to that section's first path.
    if (!m_teilstrecke || !m_teilstrecke->containsBauteil(component)) {
      m_teilstrecke = component->getTeilstrecke();
      if (!m_teilstrecke && GetNetContainer()) m_teilstrecke = GetNetContainer()->findTeilstreckeOf(component);
    }
    if (m_teilstrecke && (!m_fliessweg || !m_fliessweg->containsTeilstrecke(m_teilstrecke)))
      m_fliessweg = m_teilstrecke->getFliesswegAt(0);
    m_bauteil = component;
    ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  } else {
    Say(L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet werden!");
  }
  SetDlgItemText(IDC_BT_FIELD, L"");
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::JumpToTeilstrecke(int number) {
  vxNetTeilstrecke* section = nullptr;
  vxNetAnlage* asked = nullptr;
  if (!FindTeilstreckeByNumber(number, m_anlage, asked, section) || !section) {
    Say(L"Teilstrecke konnte keiner Anlage zugeordnet werden!");
    SetDlgItemText(IDC_TS_FIELD, L"");
    return;
  }
  if (asked && asked != m_anlage) {
    Say(kTwzOtherAnlageTeilstrecke);
    SetCurrentAnlage(asked);
    RebuildDialog();
  }
  // Set before the jump so that JumpToBauteil finds the component in this section and keeps it,
  // then works out a matching path.
  m_teilstrecke = section;
  if (vxNetBauteil* first = TwzFirstBauteil(section)) JumpToBauteil(first->getNumber());
}

void vxTWZCalculationDlg::JumpToFliessweg(int number) {
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* asked = nullptr;
  if (!FindFliesswegByNumber(number, m_anlage, asked, path) || !path) {
    Say(L"Teilstrecke konnte keiner Anlage zugeordnet werden!");
    SetDlgItemText(IDC_FW_FIELD, L"");
    return;
  }
  if (asked && asked != m_anlage) {
    Say(kTwzOtherAnlageFliessweg);
    SetCurrentAnlage(asked);
    RebuildDialog();
  }
  m_fliessweg = path;
  vxNetBauteil* keep = nullptr;
  // The current component stays selected if it lies on the new path or in the current section;
  // otherwise the path's first component takes over.
  if (m_bauteil && (path->containsBauteil(m_bauteil) || (m_teilstrecke && m_teilstrecke->containsBauteil(m_bauteil))))
    keep = m_bauteil;
  if (!keep) keep = TwzFirstBauteil(path);
  if (keep) {
    // The section must both contain the component and belong to the new path. If not, it is
    // dropped and the loop takes the first section of the path that holds the component. If there
    // is none, ShowTeilstrecke falls back to the first row.
    if (!m_teilstrecke || !m_teilstrecke->containsBauteil(keep) || !path->containsTeilstrecke(m_teilstrecke))
      m_teilstrecke = nullptr;
    for (INT_PTR i = 0; !m_teilstrecke && i < path->getTeilstreckenCount(); ++i)
      if (path->getTeilstreckeAt(i)->containsBauteil(keep)) m_teilstrecke = path->getTeilstreckeAt(i);
    m_bauteil = keep;
    ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
}

// ---- show and edit

void vxTWZCalculationDlg::OnShowFliessweg() {
  if (!m_fliessweg || !TwsCad()) return;
  CDrawingInteractionGuard guard(this);
  CStringArray ids;
  for (INT_PTR s = 0; s < m_fliessweg->getTeilstreckenCount(); ++s)
    m_fliessweg->getTeilstreckeAt(s)->collectElementIds(ids);
  TwsCad()->selectObjectsInView(1, ids);
}

void vxTWZCalculationDlg::OnShowTeilstrecke() {
  if (!m_teilstrecke || !TwsCad()) return;
  CDrawingInteractionGuard guard(this);
  CStringArray ids;
  m_teilstrecke->collectElementIds(ids);
  TwsCad()->selectObjectsInView(1, ids);
}

// Edits the component that stands for the path: its circulation pump in a circulation
// installation, otherwise its end component. After OK the data is saved, the network state lowered
// and the component calculated before the grids are refreshed, so they show the new values.
void vxTWZCalculationDlg::EditFliesswegEnd(bool reselect) {
  if (!m_fliessweg) return;
  vxNetBauteil* target = nullptr;
  if (auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage)) {
    target = TwzCirculationPumpOf(*zirk, *m_fliessweg);
    if (!target) Say(L"Fließweg enthält keine Zirkulationspumpe!");
  } else {
    target = m_fliessweg->getEndBauteil();
    if (!target) Say(L"Fließweg enthält keine Entnahmestelle!");
  }
  if (target && target->showPropertiesDialog(this) == IDOK) {
    target->saveXData(ComponentRecordKinds());
    TwzLower(isCirculationMode() ? 2 : 1);
    target->calculate();
    UpdateData(FALSE);
    RefreshAll(true);
    ShowSelection(nullptr, m_fliessweg, nullptr, nullptr);
  }
  // Runs after a cancelled dialog or a missing target too, so the button command puts the path's
  // row selection back in each case.
  if (reselect) SelectRowOf(IDC_FW_GRID);
}

void vxTWZCalculationDlg::OnEditFliessweg() { EditFliesswegEnd(true); }

void vxTWZCalculationDlg::EditBauteil(vxNetBauteil* component, bool checkRecapture, bool reselect) {
  if (!component || component->showPropertiesDialog(this) != IDOK) return;
  component->saveXData(ComponentRecordKinds());
  if (isCirculationMode()) {
    // In circulation mode a component with medium bit 2 sends the state straight to 1, others cap
    // it at 2. From state 4, medium 6 gives 6 & 2 = 2 and so state 1, while medium 4 gives 0 and
    // the cap of 2. A state above 1 also proves that the settings exist, since without them it
    // reads as 0.
    if ((component->getMedium() & 2) && TwsNetworkState() > 1)
      TwsSettings()->networkState = 1;
    else
      TwzLower(2);
  } else {
    TwzLower(1);
  }
  // Below state 1 there is no network left to show, so the dialog closes and the refresh is
  // skipped.
  if (checkRecapture && TwsNetworkState() < 1) {
    Say(kTwzRecapture);
    EndDialog(IDCANCEL);
    return;
  }
  RefreshAll(true);
  if (reselect) SelectRowOf(IDC_BT_GRID);
}

void vxTWZCalculationDlg::OnEditBauteil() { EditBauteil(m_bauteil, true, true); }

void vxTWZCalculationDlg::OnEditBauteilInDrawing() {
  if (!m_anlage || !UpdateData(TRUE) || !TwsCad()) return;
  TakePendingGridEdits();
  vxNetContainer* net = GetNetContainer();
  {
    // The inner block ends the guard after the last pick, before the refresh or closing message
    // that follows.
    CDrawingInteractionGuard guard(this);
    CString id;
    // Repeats until the user cancels the pick; an object that is not a network component only
    // brings a message and another try.
    while (TwsCad()->pickObject(::Translate(L"Bauteil wählen"), id)) {
      vxNetBauteil* component = nullptr;
      if (!net || !net->lookupBauteil(id, component) || !component) {
        Say(L"Kein Rodevuzebauteil gewählt!");
        continue;
      }
      if (component->showPropertiesDialog(TwsCad()->getMainWindow()) == IDOK) {
        component->saveXData(ComponentRecordKinds());
        if (isCirculationMode()) {
          if (component->isCirculation() || TwsNetworkState() <= 1)
            TwzLower(2);
          else
            TwsSettings()->networkState = 1;
        } else {
          TwzLower(1);
        }
        TwsCad()->updateDisplay();
      }
    }
    TwsCad()->updateDisplay();
  }
  // The state is checked once after the loop, so several edits cost one refresh, and a state that
  // has dropped to 0 closes the dialog only when picking has ended.
  if (TwsNetworkState() > 0) {
    RefreshAll(true);
  } else {
    Say(kTwzRecapture);
    EndDialog(IDCANCEL);
  }
}

void vxTWZCalculationDlg::OnMaxFliesswege() {
  ToggleMaximised(2);
  if (vxNetContainer* net = GetNetContainer(); net && m_anlage) SetCurrentAnlage(m_anlage);
  if (m_anlage) ShowSelection(nullptr, m_fliessweg, nullptr, nullptr);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnMaxTeilstrecken() {
  ToggleMaximised(3);
  if (m_anlage) {
    // The lookup below starts from the component's id. A component outside the current section
    // would lead it to another section, so the section's first component replaces it.
    if (m_teilstrecke && (!m_bauteil || !m_teilstrecke->containsBauteil(m_bauteil)))
      m_bauteil = TwzFirstBauteil(m_teilstrecke);
    vxNetBauteil* component = m_bauteil;
    vxNetTeilstrecke* section = m_teilstrecke;
    vxNetFliessweg* path = m_fliessweg;
    vxNetAnlage* installation = m_anlage;
    if (component && FindBauteilWithPathById(component->getId(), component, section, path, installation))
      ShowSelection(installation, path, section, component);
    else
      ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnMaxBauteile() {
  ToggleMaximised(4);
  if (m_anlage) {
    // Here the component leads, and section and path follow it through the lookup. If there is no
    // component or the lookup fails, the members are shown as they are.
    vxNetBauteil* component = m_bauteil;
    vxNetTeilstrecke* section = m_teilstrecke;
    vxNetFliessweg* path = m_fliessweg;
    vxNetAnlage* installation = m_anlage;
    if (component && FindBauteilWithPathById(component->getId(), component, section, path, installation))
      ShowSelection(installation, path, section, component);
    else
      ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
  UpdateData(FALSE);
}
