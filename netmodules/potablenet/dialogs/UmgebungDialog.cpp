// The room book dialog. Sections keep 1-based indices into the lists: an
// entry inserted or deleted with a captured network renumbers them; without
// one, entries are only appended and only a trailing unnamed one removed.
#include "dialogs/UmgebungDialog.h"

#include <corebase/DesktopButton.h>
#include <corebase/DynContextMenu.h>
#include <corebase/WaitMessage.h>
#include <corebase/Localizer.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <corebase/Units.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/UnitFactors.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/IsoCatalog.h>
#include <netframework/NetApplication.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFolders.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include <memory>

#include "ModuleText.h"
#include "netmodel/SectionValues.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTWMSController.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/PotableModule.h"
#include "potablenet/TwColorDataDlg.h"
#include "potablenet/TwMaterialEintraegeDialog.h"
#include "framework/MaterialSettings.h"
#include "potablenet/UmgebungOrte.h"

namespace {

// The position of a caption is the list number: onTabChanged stores the tab index in m_list, and
// the kOrt constants select the same lists. A changed order here would show and edit the wrong
// list.
const wchar_t* const kTabs[4] = {L"Stränge", L"Geschosse", L"Wohnungen/Räume", L"ohne Ortsangabe"};
// Used in translated form as display text, as a choice and as a comparison value: onEditEnd
// recognises exactly the text that onChoices offered and stores -1 for it.
constexpr const wchar_t* kNoEntry = L"@Umgebungsdialog@<ohne Zuweisung>";

CADWrapper* Cad() { return CadInterface::Get(); }

void Info(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }

// Returns a pointer into the section's own values, so callers read and write the index in place.
// The fourth list, without location names, has no index and gives null; callers must test for it.
int32_t* IndexOf(SectionValues& v, int list) {
  switch (list) {
    case kOrtStraenge: return &v.pipeRunIndex;
    case kOrtGeschosse: return &v.storeyIndex;
    case kOrtRaeume: return &v.roomIndex;
    default: return nullptr;
  }
}

// Whether entry `row` of the list is used: -1 no captured sections, 1 used, 0 free.
int UseOf(int list, int row) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return -1;
  vxNetTeilstreckenIterator it(net);
  bool any = false;
  for (vxNetTeilstrecke* s = it.first(); s; s = it.next()) {
    // Set before the index is looked at, so a network with sections gives 0 rather than -1 even
    // for the fourth list, where IndexOf returns null and no entry can count as used.
    any = true;
    const int32_t* index = IndexOf(s->getSectionValues(), list);
    // Rows count from 0 and stored indices from 1: row 4 is in use when a section holds index 5.
    if (index && *index == row + 1) return 1;
  }
  return any ? 0 : -1;
}

// Builds the dialog in code instead of loading a resource. The two temperature labels, the
// insulation text and the room book button start empty; OnRefresh, refreshInsulationText and
// updateRoomBookButton fill them at run time.
CDialogTemplate BuildTemplate() {
  using D = CUmgebungDialog;
  CDialogTemplate t(D::IDD, L"Umgebung definieren", 330, 290);
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  t.Tab(D::IDC_TABS, CRect(7, 7, 323, 22))
      .LText(D::IDC_GRID, L"", CRect(7, 24, 323, 180), WS_BORDER)
      .PushButton(D::IDC_EDIT_ROOM_BOOK, L"", CRect(7, 186, 110, 200))
      .PushButton(D::IDC_ASSIGN, L"Zuweisen <", CRect(219, 186, 323, 200))
      .PushButton(D::IDC_PLACE_TEXT, L"Beschriften <", CRect(219, 154, 323, 168))
      .PushButton(D::IDC_DELETE_ASSIGNMENTS, L"Zuweisung löschen <", CRect(113, 208, 216, 222))
      .PushButton(D::IDC_TEXT_INFO, L"Text-Info <", CRect(219, 170, 323, 184))
      .PushButton(D::IDC_MATERIAL_ENTRIES, L"Material-Einstellungen...", CRect(113, 186, 216, 200))
      .PushButton(D::IDC_LOAD, L"Laden", CRect(7, 208, 57, 222))
      .PushButton(D::IDC_SAVE, L"Speichern", CRect(60, 208, 110, 222))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(220, 208, 270, 222))
      .DefPushButton(IDOK, L"Beenden", CRect(273, 268, 323, 282))
      .LText(D::IDC_HOT_LABEL, L"", CRect(7, 230, 90, 240))
      .EditText(D::IDC_HOT_AMBIENT, CRect(94, 228, 140, 240), kEdit)
      .LText(D::IDC_COLD_LABEL, L"", CRect(7, 246, 90, 256))
      .EditText(D::IDC_COLD_AMBIENT, CRect(94, 244, 140, 256), kEdit)
      .PushButton(D::IDC_STANDARD_INSULATION, L"Standard Dämmung", CRect(150, 228, 170, 248), BS_BITMAP)
      .LText(D::IDC_INSULATION_TEXT, L"", CRect(174, 228, 323, 258))
      .PushButton(D::IDC_VISUALISATION, L"Visualisierung...", CRect(7, 264, 27, 284), BS_BITMAP);
  return t;
}

}  // namespace

// Adds delta to each section index of one list that is at or above firstIndex, and returns how
// many sections changed. With firstIndex 3 and delta 1, the indices 2, 3 and 5 become 2, 4 and 6.
// Callers must pass a firstIndex of at least 0, so that the -1 of unassigned sections stays
// untouched. It does not change the list itself; the caller inserts or erases the entry.
int RenumberSectionLocations(int list, int32_t firstIndex, int delta) {
  vxNetContainer* net = GetNetContainer();
  if (!net || list < kOrtStraenge || list > kOrtRaeume) return 0;
  CProjectTransaction transaction(kTransactionRollBack, false);
  int changed = 0;
  vxNetTeilstreckenIterator it(net);
  for (vxNetTeilstrecke* s = it.first(); s; s = it.next()) {
    int32_t* index = IndexOf(s->getSectionValues(), list);
    // Sections below the limit are skipped before the write, so just the components of renumbered
    // sections are stored again.
    if (!index || *index < firstIndex) continue;
    *index += delta;
    s->saveComponentsXData();
    ++changed;
  }
  transaction.end(kTransactionCommit, 1);
  return changed;
}

BEGIN_MESSAGE_MAP(CUmgebungDialog, CDialogExt)
ON_MESSAGE(0x10E5, &CUmgebungDialog::OnRefresh)
END_MESSAGE_MAP()

CUmgebungDialog::CUmgebungDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

// Defined here, where DesktopButton.h is included, because destroying the owned buttons needs the
// complete CDesktopButton type.
CUmgebungDialog::~CUmgebungDialog() = default;

// Gives the zero-based row in the room list, or -1 on another tab or when the grid cursor stands
// outside the entries. With 3 rooms, rows 0 to 2 are returned and row 3 gives -1. The result
// enables the room book button.
int CUmgebungDialog::getSelectedRaumIndex() const {
  if (m_list != kOrtRaeume) return -1;
  const int row = m_grid.GetCurrentRow();
  return row >= 0 && row < static_cast<int>(GetUmgebungOrtListe(kOrtRaeume)->size()) ? row : -1;
}

BOOL CUmgebungDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Without module settings the dialog cannot work and closes at once. This test comes before the
  // settings are read below.
  if (!GetModuleSettings()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const C1988Config* settings = GetModuleSettings();
  m_hotAmbient = settings->ambientCirculation;
  m_coldAmbient = settings->ambientWarm;
  const struct {
    UINT id;
    UINT bitmap;
  } bitmaps[3] = {{IDC_STANDARD_INSULATION, 26163}, {IDC_VISUALISATION, 26169}, {IDC_TEXT_INFO, 0}};
  for (int i = 0; i < 3; ++i) {
    m_buttons[i] = std::make_unique<CDesktopButton>();
    m_buttons[i]->SubclassDlgItem(bitmaps[i].id, this);
    // A bitmap number of 0 leaves the button with its caption, as for the text info button.
    if (bitmaps[i].bitmap) m_buttons[i]->SetBitmapId(bitmaps[i].bitmap, nullptr, 3328);
  }
  // Called directly, not by message, to fill the temperature labels before the dialog is shown.
  OnRefresh(0, 0);
  refreshInsulationText();
  auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
  for (int i = 0; i < 4; ++i) tabs->InsertItem(i, Translate(kTabs[i]));
  // Selecting a tab from code sends no TCN_SELCHANGE, so onTabChanged does not run. The list
  // number, the room book button and the row buttons are therefore set by hand below.
  tabs->SetCurSel(0);
  m_list = 0;
  m_grid.ClearColumns();
  // The column order is fixed by the handlers: onValue and onEditEnd treat column 0 as the name
  // and any other column as the material entry.
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Bezeichnung"), nullptr, 20, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Material-Einstellung"), nullptr, 30, VXGF_CHOICE);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
  updateRoomBookButton();
  resetRowButtons();  // until a row is selected
  return TRUE;
}

// DDX_Control binds m_grid to the text control that the template places at IDC_GRID. The grid can
// be used after this first exchange, which is why OnInitDialog sets up the columns after the base
// class call.
void CUmgebungDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  vxUnits::ddx(pDX, IDC_HOT_AMBIENT, m_hotAmbient, usTemperatur_DegC(), 0, -20.0, 700.0);
  vxUnits::ddx(pDX, IDC_COLD_AMBIENT, m_coldAmbient, usTemperatur_DegC(), 0, -20.0, 700.0);
}

// Puts the current temperature unit into both labels. It runs at start and through the message
// map, so the labels can be rebuilt while the dialog is open.
LRESULT CUmgebungDialog::OnRefresh(WPARAM, LPARAM) {
  const CString unit = vxUnits::getUnitLabel(usTemperatur_DegC());
  CString text;
  text.Format(Translate(L"Warmwasser (%s):"), unit.GetString());
  SetDlgItemText(IDC_HOT_LABEL, text);
  text.Format(Translate(L"Kaltwasser (%s):"), unit.GetString());
  SetDlgItemText(IDC_COLD_LABEL, text);
  return 0;
}

// Copies the two fields into the settings in memory; OnOK writes them to the drawing. Callers run
// UpdateData(TRUE) first, since the members hold the last exchanged values. The field labelled
// Warmwasser belongs to ambientCirculation and the one labelled Kaltwasser to ambientWarm, a
// pairing that OnInitDialog and showSectionInfo share.
void CUmgebungDialog::takeAmbientTemperatures() {
  if (C1988Config* c = GetModuleSettings()) {
    c->ambientCirculation = m_hotAmbient;
    c->ambientWarm = m_coldAmbient;
  }
}

// Manufacturer, product and series of the standard insulation, or "undefiniert".
void CUmgebungDialog::refreshInsulationText() {
  const C1988Config* c = GetModuleSettings();
  IsoManager2K* catalogue = GetIsoManager();
  CString text;
  IsoSelection choice;
  // An unreadable key, a missing catalogue or a series that is not found all leave the text empty,
  // and an empty text becomes "undefiniert" at the end.
  if (c && catalogue && choice.fromKeyText(c->getDefaultIsoText()))
    if (const IsoBaseObject* series = catalogue->findBySelection(&choice)) {
      // The names are found by climbing from the series: its parent is the product, and the
      // manufacturer is two levels above the product, so one level between them is skipped. A
      // missing level leaves that line of the text blank.
      const IsoBaseObject* product = series->m_parent;
      const IsoBaseObject* maker = product ? product->m_parent : nullptr;
      maker = maker ? maker->m_parent : nullptr;
      CString productName = product ? product->m_name : CString();
      // Names of more than 30 characters are cut to 28 plus three dots: one of 40 characters is
      // shown with 31, one of 30 stays whole.
      if (productName.GetLength() > 30) productName = productName.Left(28) + L"...";
      text.Format(L"%s\n%s\n%s", maker ? maker->m_name.GetString() : L"", productName.GetString(),
                  series->m_name.GetString());
    }
  SetDlgItemText(IDC_INSULATION_TEXT, text.IsEmpty() ? Translate(L"undefiniert") : text);
}

void CUmgebungDialog::editStandardInsulation() {
  C1988Config* c = GetModuleSettings();
  IsoManager2K* catalogue = GetIsoManager();
  if (!c || !catalogue) return;
  IsoSelection choice;
  // The result is not tested, because the catalogue dialog may also open without a usable earlier
  // choice. The settings change only after OK.
  choice.fromKeyText(c->getDefaultIsoText());
  if (catalogue->editInDialog(this, &choice, usRohrdurchmesser_mm(), usDaemstaerke_mm(), usLambda()) == IDOK)
    c->setDefaultIsoText(choice.toKeyText());
  refreshInsulationText();
}

void CUmgebungDialog::showVisualisation() {
  if (!UpdateData(TRUE)) return;
  // The entered temperatures go into the settings before the network is captured and coloured, so
  // that both steps find the current values.
  takeAmbientTemperatures();
  if (!EnsureNetCaptured(this, false)) return;
  const CString key = GetColorDisplayEintragManager().showMenu(this, GetDlgItem(IDC_VISUALISATION));
  // An empty key means that nothing was chosen. The key COLRST also ends here, without the colour
  // data dialog and without a display update from this method.
  if (key.IsEmpty() || key == L"COLRST") return;
  ShowColorDataDialog(this, key, 1);
  Cad()->updateDisplay();
}

// One button serves two lists: it imports storey names on the storey tab and edits the room book
// on the room tab, and OnCommand chooses the action by the same m_list. On the other two tabs it
// is hidden and disabled. The grid notifications call this again after each cursor move, because
// on the room tab the button needs a row with an entry.
void CUmgebungDialog::updateRoomBookButton() {
  const C1988Config* c = GetModuleSettings();
  if (m_list == kOrtGeschosse) {
    SetDlgItemText(IDC_EDIT_ROOM_BOOK, Translate(L"Geschossbez. importieren"));
    ShowWindows({IDC_EDIT_ROOM_BOOK}, SW_SHOW);
    EnableWindows({IDC_EDIT_ROOM_BOOK}, TRUE);
  } else if (m_list == kOrtRaeume) {
    SetDlgItemText(IDC_EDIT_ROOM_BOOK, Translate(L"Raumbuch Editieren"));
    // With calculation standard 2 the room book cannot be edited from here, so the button stays
    // hidden whatever row is selected.
    ShowWindows({IDC_EDIT_ROOM_BOOK}, c && c->calculationStandard == 2 ? SW_HIDE : SW_SHOW);
    EnableWindows({IDC_EDIT_ROOM_BOOK}, getSelectedRaumIndex() >= 0);
  } else {
    ShowWindows({IDC_EDIT_ROOM_BOOK}, SW_HIDE);
    EnableWindows({IDC_EDIT_ROOM_BOOK}, FALSE);
  }
}

// The entry of the current row becomes the location of the sections of the components the user
// selects (the list without location names none) and of the selected controllers; its pipe-material
// entry goes to the sections' pipes. The pipe-kind menu chooses the sections by medium.
void CUmgebungDialog::assignToSelection() {
  // The checks, the menu and the selection come before the transaction, so giving up in any of
  // them leaves the sections unchanged.
  if (!UpdateData(TRUE)) return;
  if (!EnsureNetCaptured(this, false)) return;
  FilterEintragsManager& filters = GetFilterEintragsManager();
  const int filter = filters.showMenu(this, GetDlgItem(IDC_ASSIGN));
  if (filter == kFilterNoChoice) return;
  // Handed on to the material assignment below; the location assignment does not use it.
  const int reset = filters.isTicked(g_filterResetLocalId) ? 1 : 0;
  const UmgebungOrtEintrag* entry = currentNamedEntry();
  if (!entry) return;
  const int row = m_grid.GetCurrentRow();
  const int32_t materialId = entry->materialEintrag;
  // An id whose material entry no longer exists counts as no material. The location is still
  // assigned, and the pipes keep what they have.
  const bool withMaterial = materialId >= 0 && GetMaterialEintragsManager().getEintrag(materialId) != nullptr;
  vxNetContainer* net = GetNetContainer();
  C1988Config* c = GetModuleSettings();
  if (!net || !c) return;
  CStringArray handles;
  {
    // The guard covers the selection alone and ends with this block, before the transaction and
    // the wait message start. A cancelled or empty selection leaves the method here.
    CDrawingInteractionGuard guard(this);
    const CString prompt = Translate(L"Bauteile wählen:");
    Cad()->printMessage(prompt);
    CStringList layers;
    c->getNetLayers(layers);
    if (!Cad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) return;
  }
  CProjectTransaction transaction(kTransactionRollBack, false);
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(Translate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 20);
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxNetBauteil* component = nullptr;
    // Handles that do not belong to a component of the network are passed over, so one foreign
    // object does not stop the assignment.
    if (!net->lookupBauteil(handles[i], component) || !component) continue;
    if (auto* controller = dynamic_cast<TwTWMSController*>(component)) {
      // A controller stores its location itself, not through a section. It takes one when the menu
      // result is negative and the list has locations; with a pipe filter chosen, or on the fourth
      // tab, it stays as it is. In either case the section steps below do not apply to it.
      if (filter < 0 && m_list <= kOrtRaeume) {
        controller->setLocationIndex(m_list, row + 1);
        controller->saveXData(kinds);
      }
      continue;
    }
    // One selected component is enough to assign its whole section. If several components of a
    // section are selected, the section gets the same location index again.
    vxNetTeilstrecke* section = component->getTeilstrecke();
    if (!section || !SectionMatchesPipeFilter(*section, filter)) continue;
    // Null on the fourth tab, where the assignment is limited to the material.
    if (int32_t* index = IndexOf(section->getSectionValues(), m_list)) {
      *index = row + 1;
      section->saveComponentsXData();
    }
    if (!withMaterial) continue;
    // The assignment works on the section as a whole, so each of its pipes has to be saved
    // afterwards, not just the component that was selected.
    AssignLeitungsMaterialToSection(section, materialId, reset);
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
      if (vxNetBauteil* pipe = section->getBauteilAt(k); pipe && pipe->isRohr()) pipe->saveXData(kinds);
  }
  if (wait) wait->Hide();
  transaction.end(kTransactionCommit, 1);
  m_grid.Redraw();
}

// Mode 1 clears the locations, 2 the material entries and 3 both; other values do nothing. The
// mode is the digit of the menu command in OnCommand.
void CUmgebungDialog::deleteAssignments(int mode) {
  if (mode < 1 || mode > 3 || !EnsureNetCaptured(this, false)) return;
  vxNetContainer* net = GetNetContainer();
  C1988Config* c = GetModuleSettings();
  if (!net || !c) return;
  CStringArray handles;
  {
    CDrawingInteractionGuard guard(this);
    const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
    Cad()->printMessage(prompt);
    CStringList layers;
    c->getNetLayers(layers);
    if (!Cad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) return;
  }
  // Asked after the selection and before the transaction, so a refusal leaves the sections as they
  // were.
  if (ShowModuleMessageBox(Translate(L"Sollen die Zuordnungen wirklich gelöscht werden?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CProjectTransaction transaction(kTransactionRollBack, false);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxNetBauteil* component = nullptr;
    if (!net->lookupBauteil(handles[i], component) || !component) continue;
    vxNetTeilstrecke* section = component->getTeilstrecke();
    if (!section) continue;
    // Clears all three locations together, whichever tab is open; -1 is the value for no location.
    if (mode != 2) {
      SectionValues& v = section->getSectionValues();
      v.pipeRunIndex = v.storeyIndex = v.roomIndex = -1;
      section->saveComponentsXData();
    }
    if (mode != 1)
      for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
        if (auto* pipe = dynamic_cast<TwRohr*>(section->getBauteilAt(k))) {
          // The id is removed first, so that applyLeitungsMaterial works on a pipe without an
          // entry, and the save then stores the outcome of both. Swapping these steps would apply
          // or store the old entry.
          pipe->setMaterialEintragId(-1);
          pipe->applyLeitungsMaterial();
          pipe->saveXData(kinds);
        }
  }
  transaction.end(kTransactionCommit, 1);
  c->lowerNetworkState(1);
  m_grid.Redraw();
}

// Lets the user pick components one after another and shows the section of each, until pickObject
// returns false. A pick without a component or a section just asks again.
void CUmgebungDialog::showSectionInfo() {
  if (!UpdateData(TRUE)) return;
  takeAmbientTemperatures();
  if (!EnsureNetCaptured(this, false)) return;
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // Must be paired with endDrawingInteraction after the loop. The loop body therefore leaves a
  // pass with continue and does not return.
  Cad()->beginDrawingInteraction(this, 1);
  CString handle;
  while (Cad()->pickObject(Translate(L"Nummer/<Bauteil in Teilstrecke wählen>:"), handle)) {
    vxNetBauteil* component = nullptr;
    if (!net->lookupBauteil(handle, component) || !component) continue;
    CTsInfoDlg info(GetParent());
    // A controller carries its own three locations, so its names are shown without looking for a
    // section, a pipe or temperatures.
    if (auto* controller = dynamic_cast<TwTWMSController*>(component)) {
      GetUmgebungNames(controller->location[0], controller->location[1], controller->location[2], info.room,
                       info.storey, info.strand);
      info.DoModal();
      continue;
    }
    vxNetTeilstrecke* section = component->getTeilstrecke();
    if (!section) continue;
    // The whole section stays highlighted while the modal info window is open; the loop after
    // DoModal removes the highlight from the same components.
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
      Cad()->highlightObject(section->getBauteilAt(k)->getId(), 1);
    const SectionValues& v = section->getSectionValues();
    GetUmgebungNames(v.pipeRunIndex, v.storeyIndex, v.roomIndex, info.room, info.storey, info.strand);
    // The section's pipe: its own, or the connection pipe of a fitting or consumer; the temperatures
    // by the media of the components once a pipe is known.
    TwRohr* pipe = nullptr;
    // Goes through the components until a pipe is known, then fills the pipe details and stops. A
    // component before that point can contribute just the configured temperatures of a consumer.
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
      vxNetBauteil* c = section->getBauteilAt(k);
      if (!pipe) {
        if (c->getTypeCode() == BT_ROHR)
          pipe = dynamic_cast<TwRohr*>(c);
        else if (c->getTypeCode() == 104 || c->getTypeCode() == BT_VERBRAUCHER)
          for (int n = 0; n < c->getAnschlussCount() && !pipe; ++n) {
            vxNetBauteil* other = nullptr;
            if (c->getConnectedBauteil(n, other) && other && other->isRohr()) pipe = dynamic_cast<TwRohr*>(other);
          }
      }
      // A consumer with more than one connection gets both temperatures from the settings.
      // Otherwise the temperature comes from the pipe found, and the medium of the component
      // decides whether it is the hot or the cold one; with another medium neither value is set.
      if (c->getTypeCode() == BT_VERBRAUCHER && c->getAnschlussCount() > 1) {
        const C1988Config* settings = GetModuleSettings();
        info.coldCelsius = settings ? settings->ambientWarm : 0.0;
        info.hotCelsius = settings ? settings->ambientCirculation : 0.0;
      } else if (pipe) {
        // Converts to Celsius for the info window: 293.15 K becomes 20.
        const double celsius = GetUmgebungstemperaturKelvin(*pipe) - units::kKelvinAtZeroCelsius;
        if (c->getMedium() == MEDIUM_WARM) info.hotCelsius = celsius;
        if (c->getMedium() == MEDIUM_KALT) info.coldCelsius = celsius;
      }
      if (pipe) {
        info.materialEntry = GetMaterialEintragsManager().getEntryName(pipe->getMaterialEintragId());
        info.pipe = pipe->getDisplayName();
        pipe->getDaemmungText(info.insulation, false, false);
        break;
      }
    }
    info.DoModal();
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
      Cad()->unhighlightObject(section->getBauteilAt(k)->getId());
  }
  Cad()->endDrawingInteraction(this, 1);
  m_grid.Redraw();
}

void CUmgebungDialog::onTabChanged() {
  const int tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->GetCurSel();
  // GetCurSel gives -1 when no tab is selected; m_list then keeps its last valid value.
  if (tab < 0 || tab > 3) return;
  // Must be set before the redraw, because onValue reads the cells from the list that m_list
  // names. The row buttons are disabled again until a row of the new list is selected.
  m_list = tab;
  m_grid.Redraw();
  updateRoomBookButton();
  resetRowButtons();
}

// In Revit the text button is hidden instead of disabled. The later enabling in OnNotify does not
// show it again, so it stays out of reach there.
void CUmgebungDialog::resetRowButtons() {
  EnableWindows({IDC_ASSIGN}, FALSE);
  if (IsRevitHost())
    ShowWindows({IDC_PLACE_TEXT}, SW_HIDE);
  else
    EnableWindows({IDC_PLACE_TEXT}, FALSE);
}

// Gives null for a row outside the list and for an entry with an empty name. The entry still
// belongs to the list, so the pointer must not be kept once entries may be removed.
const UmgebungOrtEintrag* CUmgebungDialog::currentNamedEntry() const {
  const UmgebungOrtListe& list = *GetUmgebungOrtListe(m_list);
  const int row = m_grid.GetCurrentRow();
  if (row < 0 || row >= static_cast<int>(list.size())) return nullptr;
  const UmgebungOrtEintrag* entry = list[static_cast<size_t>(row)].get();
  return entry && !entry->name.IsEmpty() ? entry : nullptr;
}

void CUmgebungDialog::placeNameAsText() {
  const UmgebungOrtEintrag* entry = currentNamedEntry();
  if (!entry) {
    Info(L"Wählen Sie zuerst einen Text aus der Liste.");
    return;
  }
  // A copy, so the text to be placed does not depend on the list entry during the drawing
  // interaction.
  const CString name = entry->name;
  CDrawingInteractionGuard guard(this);
  CString layer;
  Cad()->getStringVariable(CADWrapper::MODULE_TRINKWASSER, L"LAYER_TW_TEXT", layer, 2);
  Cad()->placeTextOnLayer(name, layer);
}

// The grid keeps no entries of its own here: it asks for each cell and reports edits, insertions
// and deletions, and the handlers work directly on the list of the current tab. They set bHandled
// to 1 when they have dealt with the request and leave it 0 to refuse it.
BOOL CUmgebungDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (wParam == IDC_TABS && hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
    onTabChanged();
    *pResult = 0;
    return TRUE;
  }
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: onValue(nm); break;
    case VXGN_CHOICES: onChoices(nm); break;
    case VXGN_ENTERCELL: nm.bHandled = 1; break;
    case VXGN_EDITEND: onEditEnd(nm); break;
    case VXGN_INSERTROW: onInsertRow(nm); break;
    case VXGN_DELETEROWS: onDeleteRow(nm); break;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      updateRoomBookButton();
      // Enabled for any row, even one without an entry. assignToSelection and placeNameAsText
      // therefore check the row again through currentNamedEntry.
      EnableWindows({IDC_ASSIGN, IDC_PLACE_TEXT}, TRUE);
      break;
    default: break;
  }
  return TRUE;
}

void CUmgebungDialog::onValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  const UmgebungOrtListe& list = *GetUmgebungOrtListe(m_list);
  // Rows outside the list stay unhandled and get no text from here.
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(list.size()) || !list[static_cast<size_t>(nm.nRow)]) return;
  const UmgebungOrtEintrag& e = *list[static_cast<size_t>(nm.nRow)];
  if (nm.nCol == 0) {
    nm.pValue->SetText(e.name);
  } else {
    const CString material = GetMaterialEintragsManager().getEntryName(e.materialEintrag);
    // An id whose material entry has no name or is gone is shown like no assignment, though the
    // entry keeps the id.
    nm.pValue->SetText(e.materialEintrag < 0 || material.IsEmpty() ? Translate(kNoEntry) : material);
  }
  nm.bHandled = 1;
}

void CUmgebungDialog::onChoices(VXGRIDNOTIFY& nm) {
  nm.pValue->AddChoice(Translate(kNoEntry));
  const MaterialEintragsManager& materials = GetMaterialEintragsManager();
  for (int i = 0; i < materials.GetSize(); ++i) {
    CString option;
    // The number in front is the position counted from 1, and onEditEnd reads it back to find the
    // entry. Equal names therefore stay distinguishable.
    option.Format(L"%d: %s", i + 1, materials.GetAt(i)->m_name.GetString());
    nm.pValue->AddChoice(option);
  }
  nm.bHandled = 1;
}

void CUmgebungDialog::onEditEnd(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  UmgebungOrtListe& list = *GetUmgebungOrtListe(m_list);
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(list.size())) return;
  UmgebungOrtEintrag& e = *list[static_cast<size_t>(nm.nRow)];
  const CString text = nm.pValue->GetText();
  if (nm.nCol == 0) {
    // The entry texts separate their fields with ':'.
    if (text.Find(L':') >= 0) {
      Info(L"Die Bezeichnung darf keinen Doppelpunkt (:) enthalten.");
      return;
    }
    e.name = text;
  } else if (text == Translate(kNoEntry)) {
    e.materialEintrag = -1;
  } else {
    // Takes the part before the first colon: "3: Kupfer" gives "3", so the entry at position 2 is
    // used and its id stored, not its position. A colon later in the name does no harm.
    const int colon = text.Find(L':');
    if (colon < 0) return;
    CString number = text.Left(colon);
    number.Trim();
    // Accepts digits alone, since _wtoi would turn other text into 0 or a partial number. Rejected
    // text leaves bHandled at 0 and the entry unchanged.
    if (number.IsEmpty() || number.SpanIncluding(L"0123456789") != number) return;
    const int n = _wtoi(number);
    const MaterialEintragsManager& materials = GetMaterialEintragsManager();
    // A number outside the list, such as 0 or one above the count, clears the assignment instead
    // of being refused.
    e.materialEintrag = n >= 1 && n <= materials.GetSize() ? materials.GetAt(n - 1)->m_id : -1;
  }
  nm.bHandled = 1;
  // A trailing entry left unnamed is dropped; one inside the list keeps its place.
  if (nm.nRow == static_cast<int>(list.size()) - 1 && e.name == Translate(L"unbenannt") && e.materialEintrag < 0)
    list.pop_back();
  // After the pop_back above, the reference e is no longer valid and must not be used from here
  // on.
  m_grid.Redraw();
}

void CUmgebungDialog::onInsertRow(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  UmgebungOrtListe& list = *GetUmgebungOrtListe(m_list);
  auto entry = std::make_unique<UmgebungOrtEintrag>();
  entry->name = Translate(L"unbenannt");
  // Entries of the room list carry additional room texts; those of the other lists are created
  // without them.
  if (m_list == kOrtRaeume) entry->raumTexte = std::make_unique<RaumTexte>();
  const int row = nm.nRow;
  const bool inside = row >= 0 && row < static_cast<int>(list.size());
  // Inserting inside the list needs captured sections, as otherwise the stored indices could not
  // be moved along. UseOf gives -1 in that case, and the entry goes to the end, where it shifts no
  // existing index.
  if (inside && GetNetContainer() && UseOf(m_list, row) >= 0) {
    // The sections' indices at and above the new row move up with their entries.
    RenumberSectionLocations(m_list, row + 1, 1);
    list.insert(list.begin() + row, std::move(entry));
  } else {
    list.push_back(std::move(entry));  // without a captured network only at the end
  }
  nm.bHandled = 1;
  m_grid.Redraw();
}

void CUmgebungDialog::onDeleteRow(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  UmgebungOrtListe& list = *GetUmgebungOrtListe(m_list);
  const int row = nm.nRow;
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  const bool last = row == static_cast<int>(list.size()) - 1;
  // Three outcomes: negative means that use cannot be checked, positive that a section holds this
  // entry, and 0 that no section does.
  const int use = UseOf(m_list, row);
  if (use < 0) {
    // When use cannot be checked, just a trailing entry still named "unbenannt" may go; removing
    // it shifts no other entry.
    if (last && list[static_cast<size_t>(row)]->name == Translate(L"unbenannt")) {
      list.pop_back();
      nm.bHandled = 1;
    } else {
      Info(
          L"Einträge können erst gelöscht werden,\nwenn das Netz erfasst ist und sichergestellt ist,\ndass sie nicht "
          L"verwendet werden.");
    }
  } else if (use > 0) {
    Info(L"Dieser Eintrag kann nicht gelöscht werden, da er verwendet wird");
  } else {
    // With 5 entries, deleting row 2 passes 4 as first index: 4 becomes 3 and 5 becomes 4. Index 3
    // itself is held by no section, as UseOf has just shown. The last entry has no followers to
    // renumber.
    if (!last) RenumberSectionLocations(m_list, row + 2, -1);
    list.erase(list.begin() + row);
    nm.bHandled = 1;
  }
  m_grid.Redraw();
}

// Both file dialogs start with this path, so loading and saving propose the same file.
CString CUmgebungDialog::defaultFilePath() const {
  return CLocalizer::instance()->GetLocalizedFile(GetModuleLayoutFolder() + L"Calculation\\Umgebungen_DIN1988.amb", 1);
}

// The file's version goes into m_fileVersion. The load button passes false for overwrite.
bool CUmgebungDialog::loadUmgebungFile(const CString& path, bool overwrite) {
  return LoadUmgebungFile(path, overwrite, &m_fileVersion);
}

bool CUmgebungDialog::saveUmgebungFile(const CString& path) { return SaveUmgebungFile(path); }

// Handles button clicks by id; other notifications and unknown ids go to the base class.
BOOL CUmgebungDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HELP_BUTTON: Cad()->openHelpTopic(static_cast<int>(kHelpTopic)); return TRUE;
    case IDC_ASSIGN: assignToSelection(); return TRUE;
    case IDC_PLACE_TEXT: placeNameAsText(); return TRUE;
    case IDC_TEXT_INFO: showSectionInfo(); return TRUE;
    case IDC_STANDARD_INSULATION: editStandardInsulation(); return TRUE;
    case IDC_VISUALISATION: showVisualisation(); return TRUE;
    case IDC_DELETE_ASSIGNMENTS: {
      const CString menuText = L"|CMD|<D1|" + Translate(L"Ortzuweisungen löschen") + L"|><D2|" +
                               Translate(L"Materialzuweisungen löschen") + L"|><D3|" + Translate(L"Beides löschen") +
                               L"|>";
      CDynContextMenu menu;
      if (!menu.init(menuText, false, this)) return TRUE;
      const CString command = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
      // The menu returns D1, D2 or D3, and the digit becomes the mode: "D3" gives 3, which deletes
      // both. A result of another form, such as an empty one, deletes nothing.
      if (command.GetLength() == 2 && command[0] == L'D') deleteAssignments(command[1] - L'0');
      return TRUE;
    }
    case IDC_LOAD: {
      CFileDialog dialog(TRUE, L"amb", defaultFilePath(), OFN_HIDEREADONLY,
                         Translate(L"Umgebungsdatei laden (*.amb)|*.amb|"), this);
      if (dialog.DoModal() == IDOK) {
        if (!loadUmgebungFile(dialog.GetPathName(), false)) Info(L"Die Umgebungsdatei konnte nicht gelesen werden.");
        m_grid.Redraw();
      }
      return TRUE;
    }
    case IDC_SAVE: {
      CFileDialog dialog(FALSE, L"amb", defaultFilePath(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                         Translate(L"Umgebungsdatei speichern (*.amb)|*.amb|"), this);
      // The drawing is updated after the file was written; a cancelled dialog or a failed write
      // leaves it alone.
      if (dialog.DoModal() == IDOK && saveUmgebungFile(dialog.GetPathName())) SaveUmgebungOrteToDrawing();
      return TRUE;
    }
    case IDC_MATERIAL_ENTRIES: {
      CDrawingInteractionGuard guard(this);
      TWLeitungsMaterialEinträgeDialog dialog(this);
      // The second grid column shows names from the material entries, which may have changed in
      // that dialog.
      if (dialog.DoModal() == IDOK) m_grid.Redraw();
      return TRUE;
    }
    case IDC_EDIT_ROOM_BOOK:
      // Adds each storey name of the drawing to the storey list. If the names cannot be read, the
      // list stays as it is.
      if (m_list == kOrtGeschosse) {
        CStringArray storeys;
        if (Cad()->getStoreyNames(storeys))
          for (INT_PTR i = 0; i < storeys.GetSize(); ++i)
            AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtGeschosse), storeys[i]);
      } else if (m_list == kOrtRaeume) {
        ShowRaumBuchDialog(this, *this);
      }
      m_grid.Redraw();
      return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

// Input that fails the exchange keeps the dialog open and saves nothing. This is where the
// settings are written to the drawing. Grid edits go straight into the shared lists, and the
// visualisation and the section info already pass on the temperatures, so closing by another way
// does not undo these changes in memory.
void CUmgebungDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  BeginWaitCursor();
  takeAmbientTemperatures();
  if (C1988Config* c = GetModuleSettings()) c->saveToDrawing();
  SaveUmgebungOrteToDrawing();
  EndWaitCursor();
  CDialogExt::OnOK();
}

// ---- the section info

CTsInfoDlg::CTsInfoDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // Right edges are derived from this width: the value column ends at w - 7 = 233, and the OK
  // button reaches from 183 to 233.
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Teilstrecke ", w, 130);
  t.LText(IDC_STATIC, L"Strang:", CRect(7, 7, 70, 15))
      .LText(IDC_STRAND, L"", CRect(72, 7, w - 7, 15))
      .LText(IDC_STATIC, L"Geschoss:", CRect(7, 19, 70, 27))
      .LText(IDC_STOREY, L"", CRect(72, 19, w - 7, 27))
      .LText(IDC_STATIC, L"Raum:", CRect(7, 31, 70, 39))
      .LText(IDC_ROOM, L"", CRect(72, 31, w - 7, 39))
      .LText(IDC_TEMPERATURES, L"", CRect(7, 45, w - 7, 53))
      .LText(IDC_STATIC, L"Leitungsart:", CRect(7, 59, 70, 67))
      .LText(IDC_MATERIAL_ENTRY, L"", CRect(72, 59, w - 7, 67))
      .LText(IDC_STATIC, L"Rohrmaterial:", CRect(7, 71, 70, 79))
      .LText(IDC_PIPE, L"", CRect(72, 71, w - 7, 79))
      .LText(IDC_STATIC, L"Dämmung:", CRect(7, 83, 70, 91))
      .LText(IDC_INSULATION, L"", CRect(72, 83, w - 7, 99))
      .DefPushButton(IDOK, L"OK", CRect(w - 57, 108, w - 7, 122));
  SetTemplate(t);
}

// A temperature of 0 or less counts as not given and is left out. With cold 10 and hot 60 the line
// holds both values, separated by a slash; with hot 60 alone it holds just the PWH part, and with
// neither it is empty.
CString CTsInfoDlg::temperatureLine() const {
  const auto value = [](double celsius) { return vxUnits::base2TargetStringLabeled(celsius, usTemperatur_DegC()); };
  CString line;
  if (coldCelsius > 0.0 && hotCelsius > 0.0)
    line.Format(L"%s %s / %s %s", Translate(L"PWC:").GetString(), value(coldCelsius).GetString(),
                Translate(L"PWH:").GetString(), value(hotCelsius).GetString());
  else if (coldCelsius > 0.0)
    line.Format(L"%s %s", Translate(L"PWC:").GetString(), value(coldCelsius).GetString());
  else if (hotCelsius > 0.0)
    line.Format(L"%s %s", Translate(L"PWH:").GetString(), value(hotCelsius).GetString());
  return line;
}

// Copies the public members into the controls once, so the caller must fill them before DoModal.
// Members left empty give empty lines.
BOOL CTsInfoDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 534708224, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetDlgItemText(IDC_STRAND, strand);
  SetDlgItemText(IDC_STOREY, storey);
  SetDlgItemText(IDC_ROOM, room);
  SetDlgItemText(IDC_TEMPERATURES, temperatureLine());
  SetDlgItemText(IDC_MATERIAL_ENTRY, materialEntry);
  SetDlgItemText(IDC_PIPE, pipe);
  SetDlgItemText(IDC_INSULATION, insulation);
  return TRUE;
}
