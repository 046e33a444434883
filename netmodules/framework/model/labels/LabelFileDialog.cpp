// The label files page and the export-parameter page of the label dialog.
#include "netframework/model/LabelFileDialog.h"

#include <memory>

#include <DeskUi/ImageButtons.h>
#include <afx/ui/commdlg.h>
#include <corebase/DllModule.h>
#include <corebase/DynContextMenu.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "netframework/model/LabelExDialog.h"
#include "netframework/model/LabelKonfigDlg.h"
#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// Shows the module's label info tables in a grid, one row per table, and edits where the left and
// the right label of each come from. The same class serves as files page and as export page, told
// apart by the dialog id. The grid asks for its texts through OnNotify; cellValue and choices
// answer from the engine's user labels, and the edit, click and menu handlers write back to them.
// Opening and saving the label file is passed to the enclosing vxLabelExDialog, which also
// supplies sample components and holds the change mark.
CString AutoText() { return ModuleTranslate(L"@Label automatisch erzeugen@<automatisch erzeugen>"); }
// The entry is recognised by its text: choices offers it and editEnd searches for it, so both must
// take it from here. The same holds for CreateText and AutoText.
CString ChooseText() { return ModuleTranslate(L"<Datei wählen...>"); }
CString CreateText() { return ModuleTranslate(L"<Datei erstellen...>"); }
CString BlockExtensionText() { return IsRevitHost() ? L".rfa" : L".dwg"; }

// The source of one side: 0 made automatically, 1 the file named by NameOf, 2 the computed block
// file. Both helpers return references, so an assignment through them changes the definition
// itself.
int& SourceOf(LabelUserArmatur& d, bool right) { return right ? d.rightSource : d.leftSource; }
CString& NameOf(LabelUserArmatur& d, bool right) { return right ? d.rightName : d.leftName; }

// The export page is 20 units higher because its explanation pushes everything down: top is 28
// instead of 4, which puts the buttons at 112 to 126 instead of 88 to 102.
CDialogTemplate PageTemplate(UINT id) {
  const bool exported = id == vxLabelFileDialog::IDD_EXPORT;
  CDialogTemplate t(id, L"", 250, exported ? 130 : 110, WS_CHILD);
  int top = 4;
  if (exported) {
    t.LText(IDC_STATIC,
            L"Konfigurieren Sie hier für jeden Netzobjekt-Typ, welche seiner Daten in gemeinsam genutzte Parameter "
            L"exportiert werden sollen.",
            CRect(4, 4, 246, 24));
    top = 28;
  }
  // The static text only reserves the place; DoDataExchange attaches m_grid to it.
  t.LText(vxLabelFileDialog::IDC_GRID, L"", CRect(4, top, 246, top + 80))
      .PushButton(vxLabelFileDialog::IDC_OPEN, L"", CRect(4, top + 84, 20, top + 98))
      .PushButton(vxLabelFileDialog::IDC_SAVE, L"", CRect(24, top + 84, 40, top + 98));
  return t;
}

}  // namespace

IMPLEMENT_DYNAMIC(vxLabelFileDialog, CRollDlg)

BEGIN_MESSAGE_MAP(vxLabelFileDialog, CRollDlg)
ON_BN_CLICKED(vxLabelFileDialog::IDC_OPEN, &vxLabelFileDialog::OnOpen)
ON_BN_CLICKED(vxLabelFileDialog::IDC_SAVE, &vxLabelFileDialog::OnSave)
ON_WM_SIZE()
END_MESSAGE_MAP()

vxLabelFileDialog::vxLabelFileDialog(UINT nDialogId, CWnd* pParent)
    : CRollDlg(nDialogId, pParent), m_dialogId(nDialogId) {
  SetTemplate(PageTemplate(nDialogId));
  // The topic number sits in the high word. The Revit topics lie 500 higher: the files page has
  // 30507, there 31007, which shifted by 16 bits still fits a positive int.
  m_helpTopic = int((nDialogId == IDD_FILES ? 30507u : 30508u) << 16);
  if (IsRevitHost()) m_helpTopic += 500 << 16;
}

// A page is a child of its roll button and that button a child of the dialog, hence two steps up.
// Null when the page is placed anywhere else, which callers have to check.
vxLabelExDialog* vxLabelFileDialog::labelDialog() const {
  CWnd* button = GetParent();
  return dynamic_cast<vxLabelExDialog*>(button ? button->GetParent() : nullptr);
}

// The grid row is the index in the module's list. A row outside it, or a module without a list,
// gives null, and the handlers then do nothing.
LabelInfoArmatur* vxLabelFileDialog::tableAt(int row) const {
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  if (!list || row < 0 || row >= list->GetSize()) return nullptr;
  return list->GetAt(row);
}

// Looked up by class key and added when missing, so merely asking can enlarge the engine's user
// labels.
LabelUserArmatur* vxLabelFileDialog::definitionOf(const LabelInfoArmatur& table) const {
  return GetNetLabel().userLabels.findOrAdd(table.getClassKey());
}

BOOL vxLabelFileDialog::OnInitDialog() {
  InitPage(UINT(m_helpTopic));
  const bool revit = IsRevitHost();
  m_tips.Create(this);
  m_tips.AddWindowTool(
      &m_open, ModuleTranslate(revit ? L"Parameterauswahl laden" : L"Parameterauswahl und alle Formatierungen laden"));
  m_tips.AddWindowTool(&m_save, ModuleTranslate(revit ? L"Parameterauswahl speichern"
                                                      : L"Parameterauswahl und alle Formatierungen speichern"));
  CDllModule* module = GetModuleObject();
  const CString images = (module ? module->Get(CDllModule::eTradeBase) : CString()) +
                         L"Rodevuze Arx\\Support\\ImgList_RnLabelOptions_1.bmp";
  CImageList* list = DeskUi::LoadImageList(CFilePath(images), 16, 16);
  m_open.SetBitmapImageList(list, 3840);
  m_open.SetBitmapImageIndex(1);
  m_save.SetBitmapImageList(list, 3840);
  m_save.SetBitmapImageIndex(0);
  // Both pages add the columns of both purposes and hide those of the other page. That way a
  // column index means the same on either page, which the handlers rely on.
  const bool files = filesPage();
  const DWORD sourceFlags = files ? DWORD(0) : DWORD(VXGF_HIDDEN);
  const DWORD configureFlags = files ? DWORD(VXGF_ACTION | 0x2800) : DWORD(VXGF_HIDDEN);
  const DWORD exportFlags = files ? DWORD(VXGF_HIDDEN) : DWORD(VXGF_ACTION | 0x2800);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"@Spalte LabelFiles@Netzobjekt"), nullptr, 10, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, L"", nullptr, revit ? 20 : 10, exportFlags);
  m_grid.AddColumn(VXGT_TEXT,
                   ModuleTranslate(revit ? L"@Spalte LabelFiles@Beschrifter" : L"@Spalte LabelFiles@Beschrifter Links"),
                   nullptr, 10, sourceFlags);
  // Revit has one label per object: its grid ends after the third column, without configure
  // buttons and without a right side.
  if (!revit) {
    m_grid.AddColumn(VXGT_TEXT, L"", nullptr, 10, configureFlags);
    m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"@Spalte LabelFiles@Beschrifter Rechts"), nullptr, 10, sourceFlags);
    m_grid.AddColumn(VXGT_TEXT, L"", nullptr, 10, configureFlags);
  }
  m_grid.EndColumnSetup();
  m_grid.Redraw();
  return TRUE;
}

void vxLabelFileDialog::DoDataExchange(CDataExchange* pDX) {
  CRollDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  DDX_Control(pDX, IDC_OPEN, m_open);
  DDX_Control(pDX, IDC_SAVE, m_save);
  // The way back from members to controls refreshes the whole grid, so updateAllData(FALSE) in the
  // dialog is enough to show a newly opened label file.
  if (!pDX->m_bSaveAndValidate) m_grid.Redraw();
}

void vxLabelFileDialog::OnOpen() {
  if (!UpdateData(TRUE)) return;
  if (vxLabelExDialog* dlg = labelDialog()) dlg->openLabelFileFromDisk();
}

void vxLabelFileDialog::OnSave() {
  if (!UpdateData(TRUE)) return;
  if (vxLabelExDialog* dlg = labelDialog()) dlg->saveLabelFileAs();
}

void vxLabelFileDialog::OnSize(UINT nType, int cx, int cy) {
  CRollDlg::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the controls are attached, when there is nothing to move yet.
  if (!m_open.m_hWnd || !m_save.m_hWnd || !m_grid.m_hWnd) return;
  CRect b;
  m_open.GetWindowRect(&b);
  // The buttons stand 5 pixels above the lower edge and the grid ends 5 pixels above them: with cy
  // = 200, buttons 20 high and the grid starting at 40, top is 175 and the grid gets a height of
  // 130. On a very low page the height stops at 0.
  const int top = cy - 5 - b.Height();
  m_open.SetWindowPos(nullptr, 5, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  m_save.SetWindowPos(nullptr, b.Width() + 10, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect g;
  m_grid.GetWindowRect(&g);
  ScreenToClient(&g);
  m_grid.SetWindowPos(nullptr, 0, g.top, filesPage() ? cx : cx / 2, std::max(0, top - 5 - int(g.top)), SWP_NOZORDER);
}

// The block file name the engine would use for this table and side, with extension and without
// folder; empty when no sample can be made or the file cannot be resolved. Class type 1 has no
// component and takes the default legend key instead.
CString vxLabelFileDialog::computedFile(const LabelInfoArmatur& table, bool right) {
  vxNetLabel& engine = GetNetLabel();
  CString name;
  if (table.classType == 1) {
    name = right ? engine.getDefaultLegendKeyRight() : engine.getDefaultLegendKeyLeft();
  } else {
    std::unique_ptr<vxNetBauteil> sample;
    // The name depends on a component, so a sample is made for the question and deleted on return.
    // The runtime class is tried first, then the dialog is asked with the table's first subtype,
    // or 0 when it lists none.
    if (table.runtimeClass) sample.reset(dynamic_cast<vxNetBauteil*>(table.runtimeClass->CreateObject()));
    if (!sample) {
      vxNetBauteil* made = nullptr;
      const int subtype = table.subTypes.GetSize() > 0 ? table.subTypes[0] : 0;
      // SendMessage returns only after the handler has run, so the address of the local variable
      // stays valid. Ownership of the result passes to `sample`.
      if (vxLabelExDialog* dlg = labelDialog())
        dlg->SendMessage(vxLabelExDialog::WM_CREATE_SAMPLE, MAKEWPARAM(table.classType, subtype),
                         reinterpret_cast<LPARAM>(&made));
      sample.reset(made);
    }
    if (!sample) return CString();
    LabelUserArmatur* definition = definitionOf(table);
    engine.getElementLabelBlockName(name, *sample, definition, 2, right);
  }
  // A result such as "Labels\Ventil" becomes "Ventil.dwg", on Revit "Ventil.rfa". An extension
  // already there is recognised in any letter case and not added twice.
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  if (name.IsEmpty()) return CString();
  const CString ext = BlockExtensionText();
  if (name.Right(ext.GetLength()).CompareNoCase(ext) != 0) name += ext;
  CString path;
  return engine.resolveLabelBlockFile(name, path, true) ? name : CString();
}

// The text shown in a source cell. It can also change the definition: source 2 without a computed
// file to go with it falls back to 0, so the cell shows the automatic text.
CString vxLabelFileDialog::sourceText(const LabelInfoArmatur& table, bool right) {
  LabelUserArmatur* d = definitionOf(table);
  if (!d) return AutoText();
  const CString computed = computedFile(table, right);
  int& mode = SourceOf(*d, right);
  if (computed.IsEmpty() && mode == 2) mode = 0;
  if (mode == 1) return NameOf(*d, right);
  if (mode == 2) return LabelFileBaseName(computed);
  return AutoText();
}

CString vxLabelFileDialog::choices(const LabelInfoArmatur& table, bool right) {
  LabelUserArmatur* d = definitionOf(table);
  // Has to come before the source is read below, because sourceText may set a source of 2 back to
  // 0.
  const CString current = sourceText(table, right);
  if (IsRevitHost()) {
    const int mode = d ? SourceOf(*d, right) : 0;
    const CString first = mode == 1   ? NameOf(*d, right)
                          : mode == 2 ? LabelFileBaseName(computedFile(table, right))
                                      : CString();
    // With the automatic source the first part is empty and the list starts with a bar;
    // SplitLabelChoices drops that entry and only the file choice remains.
    return first + L"|" + ChooseText();
  }
  CString list = current;
  const int mode = d ? SourceOf(*d, right) : 0;
  if (mode != 0) list += L"|" + AutoText();
  // The current text is always first, followed by the alternatives. With source 0 and a remembered
  // name "Ventil" the list is automatic, Ventil, choose, create; the computed file is offered only
  // while no name is remembered.
  if (mode == 0 && d) {
    const CString computed = computedFile(table, right);
    if (!NameOf(*d, right).IsEmpty())
      list += L"|" + NameOf(*d, right);
    else if (!computed.IsEmpty())
      list += L"|" + LabelFileBaseName(computed);
  }
  return list + L"|" + ChooseText() + L"|" + CreateText();
}

// bHandled is set only when a text was supplied. An unknown row or column, and the right side on
// Revit, return before that.
void vxLabelFileDialog::cellValue(VXGRIDNOTIFY& nm) {
  LabelInfoArmatur* table = tableAt(nm.nRow);
  if (!table || !nm.pValue) return;
  const bool revit = IsRevitHost();
  switch (nm.nCol) {
    case kClass: nm.pValue->SetText(table->caption); break;
    case kExport:
    case kConfigureLeft:
    case kConfigureRight:
      nm.pValue->SetText(L"...");
      nm.nFlags = int32_t(VXGF_ACTION);
      break;
    case kLeft:
    case kRight:
      if (revit && nm.nCol == kRight) return;
      nm.pValue->SetText(sourceText(*table, nm.nCol == kRight));
      nm.nFlags = int32_t(VXGF_CHOICE);
      break;
    default: return;
  }
  nm.bHandled = 1;
}

// Returns the file dialog's result, or 2 (IDCANCEL) without a definition. Only the base name is
// kept, so the folder the user picked from is not remembered; the source becomes 1 together with
// the name.
int vxLabelFileDialog::chooseBlockFile(const LabelInfoArmatur& table, bool right) {
  LabelUserArmatur* d = definitionOf(table);
  if (!d) return 2;
  const bool revit = IsRevitHost();
  const CString ext = BlockExtensionText();
  const CString folder = GetNetLabel().getLabelFolder(0);
  CString initial = folder;
  // The dialog starts at the file already named, for class type 1 at the default legend key,
  // otherwise in the label folder.
  if (!NameOf(*d, right).IsEmpty()) {
    initial = folder + NameOf(*d, right) + ext;
  } else if (table.classType == 1) {
    CString def = right ? GetNetLabel().getDefaultLegendKeyRight() : GetNetLabel().getDefaultLegendKeyLeft();
    if (def.Right(ext.GetLength()).CompareNoCase(ext) != 0) def += ext;
    initial = folder + def;
  }
  const CString filter = ModuleTranslate(revit ? L"Revit Family (*.RFA)|*.RFA|" : L"AutoCAD Zeichnung (*.DWG)|*.DWG|");
  CFileDialog dlg(TRUE, revit ? L"rfa" : L"dwg", initial.GetString(), 0x100C, filter.GetString(), this);
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) {
    NameOf(*d, right) = LabelFileBaseName(dlg.GetPathName());
    SourceOf(*d, right) = 1;
  }
  return int(result);
}

// Opens the configuration of one table; side is 1 for left and 0 for right. The definition is
// copied beforehand and written back unless the dialog ends with OK. The change mark is set only
// for an OK with actual changes.
void vxLabelFileDialog::configure(LabelInfoArmatur& table, int side, int variant) {
  LabelUserArmatur* d = definitionOf(table);
  const std::unique_ptr<LabelUserArmatur> kept(d ? new LabelUserArmatur(*d) : nullptr);
  vxLabelKonfigDlg dlg(this, &table, side, variant);
  const INT_PTR result = dlg.DoModal();
  // Looked up again instead of reusing d, so the result does not depend on the pointer staying
  // valid while the dialog was open.
  if (LabelUserArmatur* now = definitionOf(table); now && kept) {
    if (result != IDOK)
      *now = *kept;
    else if (dlg.m_changed)
      if (vxLabelExDialog* label = labelDialog()) label->m_modified = true;
  }
  m_grid.Redraw();
}

void vxLabelFileDialog::editEnd(VXGRIDNOTIFY& nm) {
  LabelInfoArmatur* table = tableAt(nm.nRow);
  if (!table || !nm.pValue) return;
  if (nm.nCol == kExport) {  // a button column: the left side's values
    configure(*table, 1, 0);
    return;
  }
  if (nm.nCol != kLeft && nm.nCol != kRight) return;
  const CString text = nm.pValue->GetText();
  LabelUserArmatur* d = definitionOf(*table);
  if (text.IsEmpty() || !d) return;
  const bool right = nm.nCol == kRight;
  // Source and name before the edit. Comparing them at the end catches every branch below, the
  // file choice included, and an edit that changes nothing leaves the change mark alone.
  const int modeBefore = SourceOf(*d, right);
  const CString fileBefore = NameOf(*d, right);
  const bool revit = IsRevitHost();
  // The order decides when texts coincide: if the computed file and the remembered name are both
  // "Ventil", the source becomes 2, not 1. A text that fits no branch changes nothing, and the
  // redraw brings back the stored value.
  if (!revit && text == AutoText()) {
    SourceOf(*d, right) = 0;
  } else if (text.Find(ChooseText()) >= 0) {
    chooseBlockFile(*table, right);
  } else if (!revit && text.Find(CreateText()) >= 0) {
    configure(*table, right ? 0 : 1, 1);
  } else if (!revit && text == LabelFileBaseName(computedFile(*table, right))) {
    SourceOf(*d, right) = 2;
  } else if (text == NameOf(*d, right)) {
    SourceOf(*d, right) = 1;
  }
  if (LabelUserArmatur* now = definitionOf(*table);
      now && (SourceOf(*now, right) != modeBefore || NameOf(*now, right) != fileBefore))
    if (vxLabelExDialog* label = labelDialog()) label->m_modified = true;
  nm.bHandled = 1;
  m_grid.Redraw();
}

void vxLabelFileDialog::classMenu(int row) {
  LabelInfoArmatur* table = tableAt(row);
  if (!table) return;
  CString text;
  // The words "links" and "rechts" before the bar are the answers tested below and stay
  // untranslated; only the captions after it are translated. Closing the menu without a choice
  // matches neither.
  text.Format(L"|CMD|<links|%s><rechts|%s>", ModuleTranslate(L"Parameter links").GetString(),
              ModuleTranslate(L"Parameter rechts").GetString());
  CDynContextMenu menu;
  if (!menu.init(text, false, this)) return;
  const CString answer = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  if (answer == L"links")
    configure(*table, 1, 0);
  else if (answer == L"rechts")
    configure(*table, 0, 0);
}

// Serves both the cell button and the double click. On Revit only the export page reacts, on its
// first two columns; a host that is neither ARX nor Revit ignores clicks.
void vxLabelFileDialog::cellClicked(int row, int column) {
  LabelInfoArmatur* table = tableAt(row);
  if (!table) return;
  if (IsRevitHost()) {
    if (!filesPage() && (column == kClass || column == kExport)) configure(*table, 0, 2);
    return;
  }
  if (!IsArxHost()) return;
  switch (column) {
    case kClass:
      if (filesPage())
        classMenu(row);
      else
        configure(*table, 0, 2);
      break;
    case kExport: configure(*table, 0, 2); break;
    // The label cell and the button beside it do the same: side 1 for the left pair, side 0 for
    // the right pair.
    case kLeft:
    case kConfigureLeft: configure(*table, 1, 0); break;
    case kRight:
    case kConfigureRight: configure(*table, 0, 0); break;
    default: break;
  }
}

// Sets one side of all tables at once. The answer is "L" with a number, "L0" for automatic and
// "L4" for from file; hosts other than ARX get only the cancel entry.
void vxLabelFileDialog::headerMenu(int column) {
  if (!filesPage() || IsRevitHost() || (column != kLeft && column != kRight)) return;
  CString text = L"|CMD|";
  if (IsArxHost()) {
    CString title;
    title.Format(L"<T|%s>",
                 ModuleTranslate(column == kLeft
                                     ? L"@Beschrifterdialog Kontextmenü Titel@Alle linken Attribute einstellen auf:"
                                     : L"@Beschrifterdialog Kontextmenü Titel@Alle rechten Attribute einstellen auf:")
                     .GetString());
    CString automatic, fromFile;
    automatic.Format(L"<L%d|%s>", 0,
                     ModuleTranslate(L"@Beschrifterdialog Kontextmenü Option@automatisch erzeugen").GetString());
    fromFile.Format(L"<L4|%s>", ModuleTranslate(L"@Beschrifterdialog Kontextmenü Option@aus Datei...").GetString());
    text += title + L"<SEPARATOR>" + automatic + fromFile;
  }
  CString cancel;
  cancel.Format(L"<C|%s>", ModuleTranslate(L"@Beschrifterdialog Kontextmenü Option@Abbrechen").GetString());
  text += L"<SEPARATOR>" + cancel;
  CDynContextMenu menu;
  if (!menu.init(text, false, this)) return;
  const CString answer = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  // Filters out the one-letter answer "C" of the cancel entry and an empty answer.
  if (answer.GetLength() < 2 || answer[0] != L'L') return;
  const int number = _wtoi(answer.Mid(1));
  const bool right = column == kRight;
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
    LabelUserArmatur* d = definitionOf(*list->GetAt(i));
    if (!d) continue;
    if (number == 0)
      SourceOf(*d, right) = 0;
    else if (number == 4)
      SourceOf(*d, right) = NameOf(*d, right).IsEmpty() ? 2 : 1;
  }
  m_grid.Redraw();
}

// Notifications of other controls go to the base class. For the grid the answer travels in the
// notification itself, through bHandled, nFlags and pValue, so the result is 0 and the message
// counts as processed for every code.
BOOL vxLabelFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_GRID) return CRollDlg::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  switch (VxGridCodeOf(hdr)) {
    case VXGN_VALUE: cellValue(nm); break;
    case VXGN_CHOICES:
      if (LabelInfoArmatur* table = tableAt(nm.nRow); table && nm.pValue && (nm.nCol == kLeft || nm.nCol == kRight)) {
        for (const CString& entry : SplitLabelChoices(choices(*table, nm.nCol == kRight))) nm.pValue->AddChoice(entry);
        nm.bHandled = 1;
      }
      break;
    case VXGN_ROWEDITABLE:
    // Rows without a table can be neither entered nor edited.
    case VXGN_ENTERCELL: nm.bHandled = tableAt(nm.nRow) ? 1 : 0; break;
    case VXGN_EDITEND: editEnd(nm); break;
    case VXGN_CELLACTION:
    case VXGN_DBLCLICK: cellClicked(nm.nRow, nm.nCol); break;
    case VXGN_HEADERRCLICK: headerMenu(nm.nCol); break;
    case VXGN_CELLMENU:
      if (filesPage() && !IsRevitHost() && nm.nCol == kClass) classMenu(nm.nRow);
      break;
    case VXGN_TOOLTIP:
      if (LabelInfoArmatur* table = tableAt(nm.nRow);
          table && nm.pValue && definitionOf(*table) && (IsArxHost() || IsRevitHost())) {
        // One tip per column, in the order in which OnInitDialog adds them; the range check below
        // guards the array's six entries.
        static const wchar_t* const tips[] = {
            L"Netzobjekt, z.B. Teilstrecke oder Bauteil", L"Parameter zum Exportieren konfigurieren",
            L"Beschrifteroption für das Netzobjekt",      L"Konfigurieren der ausgewählten Beschriftungs-Option",
            L"Beschrifteroption für das Netzobjekt",      L"Konfigurieren der ausgewählten Beschriftungs-Option"};
        if (nm.nCol >= 0 && nm.nCol < 6) {
          nm.pValue->SetText(ModuleTranslate(tips[nm.nCol]));
          nm.bHandled = 1;
        }
      }
      break;
    default: break;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}
