// The label configuration dialog and the choice of how far a change applies.
#include "netframework/model/LabelKonfigDlg.h"

#include <algorithm>

#include <afx/ui/commdlg.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>

#include "netframework/model/LabelExDialog.h"
#include "netframework/model/NetLabel.h"

namespace {

// A whole number of digits only (a sign or anything else is not one).
bool ReadDigits(const CString& text, int& value) {
  // The limit of six characters keeps the value at 999999 or below, far inside the range of int. "
  // 12 " gives 12, while "+5", "1.5" and an empty text are refused. On refusal value stays
  // untouched.
  CString t = text;
  t.Trim();
  if (t.IsEmpty() || t.GetLength() > 6) return false;
  for (int i = 0; i < t.GetLength(); ++i)
    if (t[i] < L'0' || t[i] > L'9') return false;
  value = _wtoi(t);
  return true;
}

// Accepts a decimal comma as well as a point: "2,5" gives 2.5. The whole text must be consumed, so
// "2,5 mm" and "1.000,5" are refused. Value may have been overwritten even when the result is
// false.
bool ReadNumber(const CString& text, double& value) {
  CString t = text;
  t.Trim();
  t.Replace(L',', L'.');
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = wcstod(t.GetString(), &end);
  return end && *end == 0;
}

}  // namespace

// ---- CLabelEditOptionsDlg

IMPLEMENT_DYNAMIC(CLabelEditOptionsDlg, CDialogExt)

CLabelEditOptionsDlg::CLabelEditOptionsDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CDialogTemplate t(IDD, L"Einstellungen übernehmen", 240, 100);
  // Only the first button starts a group, so the five buttons exclude each other and DDX_Radio can
  // treat them as one choice. They are 13 units apart, and the last one ends at 69, above the push
  // buttons at 80.
  for (int i = 0; i < 5; ++i)
    t.AutoRadioButton(IDC_OPTION_FIRST + i, L"", CRect(7, 7 + 13 * i, 233, 17 + 13 * i),
                      i == 0 ? WS_GROUP | WS_TABSTOP : 0);
  t.DefPushButton(IDOK, L"OK", CRect(128, 80, 178, 94)).PushButton(IDCANCEL, L"Abbrechen", CRect(183, 80, 233, 94));
  SetTemplate(t);
}

BOOL CLabelEditOptionsDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  for (int i = 0; i < 5; ++i) {
    SetDlgItemText(IDC_OPTION_FIRST + i, m_texts[i]);
    // Callers fill as many texts as they need and the buttons left over are hidden. askChangeScope
    // fills three, so the last two do not appear.
    if (m_texts[i].IsEmpty()) GetDlgItem(IDC_OPTION_FIRST + i)->ShowWindow(SW_HIDE);
  }
  // The base call comes last; its data exchange selects the button given by m_choice.
  return CDialogExt::OnInitDialog();
}

void CLabelEditOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // m_choice is the zero-based position in the group, which askChangeScope hands on as the scope.
  DDX_Radio(pDX, IDC_OPTION_FIRST, m_choice);
}

// ---- vxLabelKonfigDlg

IMPLEMENT_DYNAMIC(vxLabelKonfigDlg, CDialogExt)

BEGIN_MESSAGE_MAP(vxLabelKonfigDlg, CDialogExt)
ON_BN_CLICKED(vxLabelKonfigDlg::IDC_UP, &vxLabelKonfigDlg::OnUp)
ON_BN_CLICKED(vxLabelKonfigDlg::IDC_DOWN, &vxLabelKonfigDlg::OnDown)
ON_BN_CLICKED(vxLabelKonfigDlg::IDC_HELP_BUTTON, &vxLabelKonfigDlg::OnHelpButton)
ON_MESSAGE(vxLabelKonfigDlg::WM_SHOW_AGAIN, &vxLabelKonfigDlg::OnShowAgain)
END_MESSAGE_MAP()

vxLabelKonfigDlg::vxLabelKonfigDlg(CWnd* pParent, LabelInfoArmatur* table, int side, int variant)
    : CDialogExt(IDD, pParent), m_variant(variant), m_table(table), m_side(side) {
  // The table may be null; OnInitDialog then closes the dialog. Side 1 is the left label and 0 the
  // right one. Variant 1 also creates a label block on OK, and variant 2 configures the export
  // parameters.
  CDialogTemplate t(IDD, L"Parameter konfigurieren", 400, 214, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.PushButton(IDC_UP, L"", CRect(7, 7, 23, 21))
      .PushButton(IDC_DOWN, L"", CRect(27, 7, 43, 21))
      .LText(IDC_GRID, L"", CRect(7, 25, 393, 188))
      .DefPushButton(IDOK, L"OK", CRect(233, 193, 283, 207))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(288, 193, 338, 207))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(343, 193, 393, 207));
  SetTemplate(t);
  const bool revit = IsRevitHost();
  switch (variant) {
    case 0: m_helpTopic = revit ? 0x59D80000 : 0x55F00000; break;
    case 1: m_helpTopic = revit ? 0x59D90000 : 0x55F10000; break;
    case 2: m_helpTopic = revit ? 0x59DA0000 : 0x55F20000; break;
    default: m_helpTopic = 0; break;
  }
  EnableResizing();
}

// True when the label of this side takes its block by name (source 1 or 2) instead of having it
// built from the table (source 0). OnInitDialog then hides the settings that this dialog does not
// offer for such a block.
bool vxLabelKonfigDlg::labelFromBlockFile() const {
  if (!m_user) return false;
  const int mode = m_side == 1 ? m_user->leftSource : m_user->rightSource;
  return mode == 1 || mode == 2;
}

int vxLabelKonfigDlg::rowCount() const { return m_table ? int(m_table->items.GetSize()) : 0; }

// Maps a grid row to its item in the user's order, so the same row can mean another item after a
// move. Null for a row outside the table; the grid handlers use this as their test for a valid
// row.
const LabelInfoItem* vxLabelKonfigDlg::itemAt(int row) const {
  if (!m_table || row < 0 || row >= rowCount()) return nullptr;
  return m_table->getItemInUserOrder(row, m_user);
}

BOOL vxLabelKonfigDlg::OnInitDialog() {
  if (!m_table) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // This must happen before the columns are set up, because labelFromBlockFile reads the
  // definition. Edits are written into it at once and are not collected until OK.
  m_user = GetNetLabel().userLabels.findOrAdd(m_table->getClassKey());
  DialogEx::OnInitDialog(this, m_helpTopic, GetModuleTranslationModule());
  // The base call runs the data exchange that attaches the buttons and the grid; the lines below
  // need their windows.
  CDialogExt::OnInitDialog();
  const bool revit = IsRevitHost();
  m_tips.Create(this);
  m_tips.AddWindowTool(&m_up, ModuleTranslate(L"Zeile nach oben"));
  m_tips.AddWindowTool(&m_down, ModuleTranslate(L"Zeile nach unten"));
  CString caption;
  caption.Format(
      ModuleTranslate(m_variant == 2 ? L"@Dialogüberschrift mit Objektname@Export-Parameter konfigurieren - %s"
                                     : L"@Dialogüberschrift mit Objektname@Beschriftungs-Parameter konfigurieren - %s"),
      m_table->caption.GetString());
  SetWindowText(caption);
  if (m_variant == 0 || m_variant == 1) {
    // The list is one string with "|" between the entries, the form that SplitLabelChoices takes
    // apart. The first entry stands for an empty layer name, as in cellValue and editEnd.
    m_layerChoices = ModuleTranslate(L"@ACAD-Parameter@VONBLOCK");
    CStringList layers;
    if (CADWrapper* cad = CadInterface::Get()) cad->getLayerNames(layers, false);
    for (POSITION pos = layers.GetHeadPosition(); pos;) m_layerChoices += L"|" + layers.GetNext(pos);
    // Variant 1 builds a new block and so always needs the order of rows. In variant 0 the move
    // buttons disappear when the block comes from a file.
    const bool show = m_variant == 1 || !labelFromBlockFile();
    m_up.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_down.ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
  SetAligning(IDC_UP, 1);
  SetAligning(IDC_DOWN, 1);
  SetAligning(IDC_GRID, 16);
  for (UINT id : {UINT(IDOK), UINT(IDCANCEL), UINT(IDC_HELP_BUTTON)}) SetAligning(id, 10);
  SetMinSize(600, 320);
  m_grid.ClearColumns();
  // A Revit host shows three columns: the check box, the caption and the key of the parameter. The
  // third has the position of the unit column elsewhere, which cellValue has to take into account.
  if (revit) {
    m_grid.AddColumn(VXGT_CHECK, L"", nullptr, 10, 0);
    m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"@Label-Option@Datentyp"), nullptr, 100, VXGF_READONLY);
    m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"@Label-Option@Parameter"), nullptr, 100, VXGF_READONLY);
  } else {
    const bool exported = m_variant == 2;
    const bool fromBlock = m_variant == 0 && labelFromBlockFile();
    struct Col {
      int type;
      const wchar_t* title;
      int width;
      // The position in this table is the column number that arrives in the grid's notifications
      // and is compared with kShown, kUnit, kHeight and the others. A new or moved entry needs the
      // same change in those constants and in the loop limit below.
      DWORD flags;
    } const cols[] = {
        {VXGT_CHECK, L"", 10, 0},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Datentyp", exported ? 200 : 80, VXGF_READONLY},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Ein-\nheit", 25, 0},
        {VXGT_CHECK, L"@Label-Option, kurz halten!@ein", 10, 0},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Nks", 15, VXGF_DISPLAY},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Pre-\nfix", 25, 0},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Post-\nfix", 20, 0},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Ausrich-\ntung", 25, 0},
        {VXGT_REAL, L"@Label-Option, kurz halten!@Höhe", 20, 0},
        {VXGT_REAL, L"@Label-Option, kurz halten!@Breite", 20, 0},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Farbe", 20, VXGF_ACTION | VXGF_DISPLAY},
        {VXGT_TEXT, L"@Label-Option, kurz halten!@Layer", 50, 0},
    };
    for (int c = 0; c < 12; ++c) {
      DWORD flags = cols[c].flags;
      // For the export only the check box and the caption remain. The flags are replaced here, not
      // added to, so a hidden column keeps none of its own.
      if (exported && c >= kUnit) flags = VXGF_HIDDEN;
      // With a block from a file, the check box and the columns from height to layer are hidden;
      // unit, decimals, prefix, postfix and alignment stay editable.
      if (fromBlock && (c == kShown || c >= kHeight)) flags |= VXGF_HIDDEN;
      m_grid.AddColumn(cols[c].type, ModuleTranslate(cols[c].title), cols[c].type == VXGT_REAL ? L"%.1f" : nullptr,
                       cols[c].width, flags);
    }
  }
  m_grid.EndColumnSetup();
  // The selection is set before the final UpdateData, since that call enables the move buttons
  // according to the selected row. An empty table gives -1, and both buttons stay disabled.
  m_selectedRow = rowCount() > 0 ? 0 : -1;
  if (m_selectedRow >= 0) m_grid.SelectRow(m_selectedRow);
  UpdateData(FALSE);
  return TRUE;
}

// With three rows, row 0 can only move down, row 2 only up and row 1 both ways. The window handles
// are tested so that a call before the buttons are attached does no harm.
void vxLabelKonfigDlg::setEnabledStates() {
  const int rows = rowCount();
  if (m_up.m_hWnd) m_up.EnableWindow(m_selectedRow > 0 && m_selectedRow < rows);
  if (m_down.m_hWnd) m_down.EnableWindow(m_selectedRow >= 0 && m_selectedRow < rows - 1);
}

void vxLabelKonfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UP, m_up);
  DDX_Control(pDX, IDC_DOWN, m_down);
  DDX_Control(pDX, IDC_GRID, m_grid);
  // When loading, the exchange also refreshes the buttons and the grid. That is why other methods
  // call UpdateData(FALSE) after a change instead of repainting the parts themselves.
  if (!pDX->m_bSaveAndValidate) {
    setEnabledStates();
    m_grid.Redraw();
  }
}

// The grid stores no label data and asks here for the content of each cell. The value comes from
// the item under the user's current settings, and the flags say how the cell can be edited and
// whether the user has set it. Unknown columns return without marking the request as handled.
void vxLabelKonfigDlg::cellValue(VXGRIDNOTIFY& nm) {
  const LabelInfoItem* item = itemAt(nm.nRow);
  if (!item || !nm.pValue) return;  // beyond the table: no row
  // Uses findItem and not findOrAddItem, so that merely drawing the grid creates no user entries.
  // A null result means that nothing is set for this item.
  LabelUserItem* user = m_user ? m_user->findItem(item->key) : nullptr;
  CCurrentLabelUserItem scope(user);
  CVxGridValue& v = *nm.pValue;
  bool own = false;
  DWORD flags = 0;
  const bool revit = IsRevitHost();
  // On a Revit host a column beyond the caption is turned into -1, which shows the key instead of
  // the unit.
  switch (revit && nm.nCol > kName ? -1 : nm.nCol) {
    case kShown:
      v.SetCheck(item->isShown());
      // In the user's item -1 stands for "not set", so a value of 0, switched off by the user,
      // still counts as the user's own.
      own = user && user->shown != -1;
      break;
    case kName: v.SetText(item->caption); break;
    case -1: v.SetText(item->key); break;
    case kUnit:
      v.SetText(item->getUnitText());
      own = user && user->unit != -1;
      // Without units to choose from the cell is read-only; otherwise it offers the list that
      // editEnd checks against.
      if (SplitLabelChoices(item->getUnitChoiceList()).empty())
        flags |= VXGF_READONLY;
      else
        flags |= VXGF_CHOICE;
      break;
    case kUnitShown:
      if (item->unit) v.SetCheck(item->getShowUnit());
      // An item without a unit has nothing to switch on or off, so its cell is disabled and gets
      // no check value.
      if (!item->unit) flags |= VXGF_DISABLED;
      own = user && user->showUnit != -1;
      break;
    case kDecimals:
      if (item->hasNumericUnit()) {
        CString text;
        text.Format(L"%d", item->getPrecision());
        v.SetText(text);
      } else {
        // An item without a numeric unit has no decimals; the cell stays empty and cannot be
        // edited.
        flags |= VXGF_READONLY;
      }
      own = user && user->precision >= 0;
      break;
    case kPrefix: {
      if (!item->takesPrefix()) {
        v.SetText(CString());
        flags |= VXGF_READONLY;
      } else {
        v.SetText(item->getPrefix());
        // The comparison is with a marker and not with an empty text, so a prefix the user has
        // deliberately emptied still counts as set.
        own = user && user->prefix != LabelUserItem::kNoPrefix;
      }
      break;
    }
    case kPostfix:
      v.SetText(item->getPostfix());
      own = user && user->postfix != LabelUserItem::kNoPostfix;
      break;
    case kAlignment:
      v.SetText(GetAlignmentWord(item->getOrientation()));
      flags |= VXGF_CHOICE;
      own = user && user->orientation != -1;
      break;
    case kHeight:
      v.SetReal(item->getTextHeight());
      own = user && user->textHeight != -1.0;
      break;
    case kWidth:
      v.SetReal(item->getTextWidth());
      own = user && user->textWidth != -1.0;
      break;
    case kColor: {
      CString text;
      text.Format(L"%d", item->getTextColor());
      v.SetText(text);
      own = user && user->textColor != -1;
      break;
    }
    case kLayer: {
      const CString layer = item->getLayer();
      v.SetText(layer.IsEmpty() ? ModuleTranslate(L"@ACAD-Parameter@VONBLOCK") : layer);
      flags |= VXGF_CHOICE;
      own = user && !user->layer.IsEmpty();
      break;
    }
    default: return;
  }
  // Marks the cell as holding the user's own value, in contrast to a default.
  if (own) flags |= VXGF_USERVALUE;
  nm.nFlags = int32_t(flags);
  nm.bHandled = 1;
}

// The callers return straight after this without setting bHandled or m_changed, so a refused entry
// does not reach the user's item.
void vxLabelKonfigDlg::refuse(const wchar_t* text) {
  ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION);
  m_grid.SetFocus();
}

// Returns -1 when the user cancels, otherwise 0 for this element, 1 for the class and 2 for every
// class. The order of the texts must match the branches in editEnd and cellClicked.
int vxLabelKonfigDlg::askChangeScope() {
  CLabelEditOptionsDlg dlg(this);
  dlg.m_texts[0] = ModuleTranslate(L"Änderung nur für dieses Element übernehmen");
  dlg.m_texts[1] = ModuleTranslate(L"Änderung auf alle Beschrifter-Attribute dieser Ansicht anwenden");
  dlg.m_texts[2] = ModuleTranslate(L"Änderung auf alle Beschrifter-Attribute anwenden");
  if (dlg.DoModal() != IDOK) return -1;
  if (m_grid.m_hWnd) m_grid.SetFocus();
  return dlg.m_choice;
}

// A grid cell's edited value into the user's label item of the row.
void vxLabelKonfigDlg::editEnd(VXGRIDNOTIFY& nm) {
  const LabelInfoItem* item = itemAt(nm.nRow);
  if (!item || !nm.pValue || !m_user) return;
  const CVxGridValue& v = *nm.pValue;
  const CString text = v.GetText();
  // In contrast to cellValue, the entry is created here if it is missing, because there is now
  // something to store. The item itself is const; its setters write to the user's item that the
  // scope object makes current.
  LabelUserItem* user = &m_user->findOrAddItem(item->key);
  CCurrentLabelUserItem scope(user);
  const bool revit = IsRevitHost();
  // On a Revit host only the check box can be changed; the caption and the key are for display.
  if (revit && nm.nCol != kShown) return;
  // Alignment, height, width, colour and layer of the first row may go to
  // the whole class or every class.
  auto applyScoped = [&](auto setOne, auto setClass, auto setAll) {
    // The question comes up only for the first row. An edit in another row counts for its own item
    // without asking, as scope 0.
    const int scopeChoice = nm.nRow == 0 ? askChangeScope() : 0;
    // False means cancelled: no setter has run, and editEnd leaves without marking a change.
    if (scopeChoice < 0) return false;
    CLabelUserArmaturList& users = GetNetLabel().userLabels;
    if (scopeChoice == 0) {
      setOne();
    } else if (scopeChoice == 1) {
      setClass(*m_table, users);
    } else if (CLabelInfoArmaturList* all = GetModuleLabelInfoList()) {
      setAll(*all, users);
    }
    return true;
  };
  bool taken = true;
  switch (nm.nCol) {
    case kShown: item->setShown(v.GetCheck() ? 1 : 0); break;
    case kUnitShown: item->setShowUnit(v.GetCheck() ? 1 : 0); break;
    case kUnit: {
      const std::vector<CString> units = SplitLabelChoices(item->getUnitChoiceList());
      // The text must match an entry exactly, including case, since it is turned back into a unit
      // below.
      if (std::find(units.begin(), units.end(), text) == units.end()) {
        refuse(L"Es ist ein Eintrag aus der Einheitenliste zu verwenden!");
        return;
      }
      item->setUnit(item->unitFromLabel(text));
      break;
    }
    case kDecimals: {
      int decimals = -1;
      // "0" to "6" are accepted. "7", "-1" and "1.5" are refused, the last two already by
      // ReadDigits.
      if (!ReadDigits(text, decimals) || decimals > 6) {
        refuse(L"Es sind Nachkommastellen (NKS) von 0...6 zulässig!");
        return;
      }
      if (item->hasNumericUnit()) item->setPrecision(decimals);
      break;
    }
    case kPrefix:
    case kPostfix:
      // The backslash and the percent sign are refused in both prefix and postfix, before either
      // is stored.
      if (text.FindOneOf(L"\\%") >= 0) {
        refuse(L"Sonderzeichen \\\\ und % sind nicht erlaubt!");
        return;
      }
      if (nm.nCol == kPrefix)
        item->setPrefix(text);
      else
        item->setPostfix(text);
      break;
    case kAlignment: {
      const int32_t orientation = GetAlignmentFromWord(text);
      taken = applyScoped(
          [&] { item->setOrientation(orientation); },
          [&](const LabelInfoArmatur& t, CLabelUserArmaturList& u) { t.setUserAlignmentAll(u, orientation); },
          [&](const CLabelInfoArmaturList& l, CLabelUserArmaturList& u) { l.setUserAlignmentAll(u, orientation); });
      break;
    }
    case kHeight: {
      double height = 0;
      // The text is read first. Only if it is not a number does the real value carried by the cell
      // count; failing both, the height stays 0 and is refused below.
      if (!ReadNumber(text, height) && v.GetKind() == CVxGridValue::Real) height = v.GetReal();
      // The condition is written as a negation so that a NaN, which wcstod can return, fails it
      // too. Both limits are allowed: 0.1 and 100 pass, 0.05 does not.
      if (!(height >= 0.1 && height <= 100.0)) {
        refuse(L"Es sind nur Textgrößen von 0.1...100.0 zulässig");
        return;
      }
      taken = applyScoped(
          [&] { item->setTextHeight(height); },
          [&](const LabelInfoArmatur& t, CLabelUserArmaturList& u) { t.setUserTextHeightAll(u, height); },
          [&](const CLabelInfoArmaturList& l, CLabelUserArmaturList& u) { l.setUserTextHeightAll(u, height); });
      break;
    }
    case kWidth: {
      double width = 0;
      if (!ReadNumber(text, width) && v.GetKind() == CVxGridValue::Real) width = v.GetReal();
      if (!(width > 0)) {
        refuse(L"Es sind nur Werte größer Null zulässig");
        return;
      }
      taken = applyScoped(
          [&] { item->setTextWidth(width); },
          [&](const LabelInfoArmatur& t, CLabelUserArmaturList& u) { t.setUserTextWidthAll(u, width); },
          [&](const CLabelInfoArmaturList& l, CLabelUserArmaturList& u) { l.setUserTextWidthAll(u, width); });
      break;
    }
    case kColor: {
      int color = -1;
      if (!ReadDigits(text, color) || color > 255) {
        refuse(L"Es sind nur Farben von 0...255 zulässig");
        return;
      }
      taken =
          applyScoped([&] { item->setTextColor(color); },
                      [&](const LabelInfoArmatur& t, CLabelUserArmaturList& u) { t.setUserColorAll(u, color); },
                      [&](const CLabelInfoArmaturList& l, CLabelUserArmaturList& u) { l.setUserColorAll(u, color); });
      break;
    }
    case kLayer: {
      // Reverses the display in cellValue: the translated word for "from block" is stored as an
      // empty layer name. Stored literally, it would be taken for a real layer.
      const CString layer = text == ModuleTranslate(L"@ACAD-Parameter@VONBLOCK") ? CString() : text;
      taken =
          applyScoped([&] { item->setLayer(layer); },
                      [&](const LabelInfoArmatur& t, CLabelUserArmaturList& u) { t.setLayerForAll(u, layer); },
                      [&](const CLabelInfoArmaturList& l, CLabelUserArmaturList& u) { l.setLayerForAll(u, layer); });
      break;
    }
    default: return;
  }
  // After a cancelled question the edit is left unhandled and m_changed keeps its value.
  if (!taken) return;
  nm.bHandled = 1;
  m_changed = true;
  m_grid.Redraw();
}

// A click on the header switches a whole check column. A mixed column becomes all on, a full one
// all off, and an empty one returns to the defaults if at least one default is on, otherwise to
// all on. With defaults on, on, off, successive clicks give on-on-on, off-off-off and then
// on-on-off again.
void vxLabelKonfigDlg::headerClicked(int column) {
  if (!m_user || (column != kShown && column != kUnitShown) || (IsRevitHost() && column != kShown)) return;
  const int rows = rowCount();
  bool anyShown = false, allShown = true, anyByDefault = false;
  // The first pass only reads the state of the column, because the new value depends on all rows
  // together. It creates no user entries.
  for (int r = 0; r < rows; ++r) {
    const LabelInfoItem* item = itemAt(r);
    // Rows without a unit are left out in both passes. Counted here, they could keep the unit
    // column from ever being seen as full.
    if (!item || (column == kUnitShown && !item->unit)) continue;
    CCurrentLabelUserItem scope(m_user->findItem(item->key));
    const bool on = column == kShown ? item->isShown() : item->getShowUnit();
    const bool byDefault = column == kShown ? item->shownByDefault != 0 : item->defaultShowUnit();
    anyShown |= on;
    allShown &= on;
    anyByDefault |= byDefault;
  }
  const bool backToDefault = !anyShown && anyByDefault;
  for (int r = 0; r < rows; ++r) {
    const LabelInfoItem* item = itemAt(r);
    if (!item || (column == kUnitShown && !item->unit)) continue;
    CCurrentLabelUserItem scope(&m_user->findOrAddItem(item->key));
    // Writing -1 removes the user's choice, so the item follows its default again.
    const int value = backToDefault ? -1 : (allShown ? 0 : 1);
    if (column == kShown)
      item->setShown(value);
    else
      item->setShowUnit(value);
  }
  m_changed = true;
  m_grid.Redraw();
}

// Handles a click that opens something: the unit menu for the unit, unit display and decimals
// columns, or the colour dialog. Other columns return without marking a change.
void vxLabelKonfigDlg::cellClicked(int row, int column) {
  const LabelInfoItem* item = itemAt(row);
  if (!item || !m_user || IsRevitHost()) return;
  LabelUserItem* user = &m_user->findOrAddItem(item->key);
  CCurrentLabelUserItem scope(user);
  if ((column == kUnit || column == kUnitShown || column == kDecimals) && item->hasNumericUnit() &&
      item->hasUnitSetting()) {
    CPoint at;
    GetCursorPos(&at);
    if (!item->doUnitContextMenu(this, at)) return;
  } else if (column == kColor) {
    COLORREF rgb = 0;
    // Labels store a colour number, but the dialog works with RGB. The number is converted for the
    // start colour, and the chosen colour is rounded to the nearest number, so the result can
    // differ slightly from what was picked.
    AciToRgb(item->getTextColor(), rgb);
    CColorDialog dlg(rgb, 0, this);
    if (dlg.DoModal() != IDOK) return;
    const COLORREF chosen = dlg.GetColor();
    int color = 0;
    if (!RgbToNearestAci(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen), color)) return;
    const int scopeChoice = row == 0 ? askChangeScope() : 0;
    if (scopeChoice < 0) return;
    // The two dialogs run their own message loops, in which cellValue may have made other items
    // current. The item of this row is therefore set again before the colour is written.
    CCurrentLabelUserItem again(user);
    if (scopeChoice == 0)
      item->setTextColor(color);
    else if (scopeChoice == 1)
      m_table->setUserColorAll(GetNetLabel().userLabels, color);
    else if (CLabelInfoArmaturList* all = GetModuleLabelInfoList())
      all->setUserColorAll(GetNetLabel().userLabels, color);
  } else {
    return;
  }
  m_changed = true;
  UpdateData(FALSE);
}

// Moves the selected row by one place. At either end the target lies outside the table and nothing
// happens: with three rows, row 2 plus 1 gives 3.
void vxLabelKonfigDlg::moveRow(int delta) {
  const int rows = rowCount();
  const int target = m_selectedRow + delta;
  if (!m_user || m_selectedRow < 0 || m_selectedRow >= rows || target < 0 || target >= rows) return;
  const LabelInfoItem* item = itemAt(m_selectedRow);
  if (!item) return;
  // The new order is recorded in the user's definition. The selection then follows the item, so
  // repeated clicks keep moving the same one.
  m_table->moveItemToPosition(item->key, target, *m_user);
  m_selectedRow = target;
  m_grid.SelectRow(target);
  m_changed = true;
  UpdateData(FALSE);
}

void vxLabelKonfigDlg::OnUp() { moveRow(-1); }
void vxLabelKonfigDlg::OnDown() { moveRow(1); }

void vxLabelKonfigDlg::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(m_helpTopic);
}

LRESULT vxLabelKonfigDlg::OnShowAgain(WPARAM, LPARAM) {
  UpdateData(FALSE);
  return 0;
}

// Connects the grid with the methods above. Notifications from other controls go to the base
// class; those of the grid end here with a result of 0, and their answer travels in the
// notification structure itself.
BOOL vxLabelKonfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  switch (VxGridCodeOf(hdr)) {
    case VXGN_VALUE: cellValue(nm); break;
    case VXGN_EDITEND: editEnd(nm); break;
    case VXGN_ROWEDITABLE:
    // Rows beyond the table can be neither entered nor edited.
    case VXGN_ENTERCELL: nm.bHandled = itemAt(nm.nRow) ? 1 : 0; break;
    case VXGN_CHOICES:
      if (const LabelInfoItem* item = itemAt(nm.nRow); item && nm.pValue) {
        // The list depends on the column; one that is neither alignment nor layer gets the units.
        // editEnd checks units against the same list, so both have to change together.
        const CString list = nm.nCol == kAlignment ? GetAlignmentChoiceList()
                             : nm.nCol == kLayer   ? m_layerChoices
                                                   : item->getUnitChoiceList();
        for (const CString& choice : SplitLabelChoices(list)) nm.pValue->AddChoice(choice);
        nm.bHandled = 1;
      }
      break;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      if (itemAt(nm.nRow)) {
        m_selectedRow = nm.nRow;
        // Only the move buttons depend on the selection, so they are updated directly and the grid
        // is not redrawn.
        setEnabledStates();
      }
      break;
    case VXGN_HEADERCLICK: headerClicked(nm.nCol); break;
    case VXGN_CELLACTION:
    case VXGN_DBLCLICK: cellClicked(nm.nRow, nm.nCol); break;
    case VXGN_CELLMENU:
      // Unlike cellClicked, this opens the unit menu from whichever column was clicked, as long as
      // the item has a unit setting.
      if (const LabelInfoItem* item = itemAt(nm.nRow); item && item->hasUnitSetting() && !IsRevitHost()) {
        CCurrentLabelUserItem scope(m_user ? &m_user->findOrAddItem(item->key) : nullptr);
        CPoint at;
        GetCursorPos(&at);
        if (item->doUnitContextMenu(this, at)) {
          m_changed = true;
          UpdateData(FALSE);
        }
      }
      break;
    case VXGN_TOOLTIP:
      if (const LabelInfoItem* item = itemAt(nm.nRow); item && nm.pValue) {
        CString tip;
        CADWrapper* cad = CadInterface::Get();
        if (IsRevitHost()) {
          tip.Format(ModuleTranslate(L"@Tooltip@Name: %s\nParameter: %s"), item->caption.GetString(),
                     item->key.GetString());
          tip += L"\nUUID: " + (cad ? cad->getObjectUuid(item->key) : CString());
        } else {
          tip.Format(ModuleTranslate(L"@Tooltip@Name: %s\nAttribut: %s"), item->caption.GetString(),
                     item->key.GetString());
        }
        nm.pValue->SetText(tip);
        nm.bHandled = 1;
      }
      break;
    default: break;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

// Builds the block of this side as a file and enters it in the user's definition. Without a
// definition the block still exists afterwards, but it cannot be assigned, and the user is told
// so.
void vxLabelKonfigDlg::createLabelBlock() {
  if (!m_table) return;
  CString block;
  const CString file = GetNetLabel().buildLabelBlock(block, *m_table, m_side == 0, 1);
  if (file.IsEmpty()) {
    ShowModuleMessageBox(ModuleTranslate(L"Label konnte nicht erstellt werden!"), MB_OK | MB_ICONWARNING);
    return;
  }
  if (!m_user) {
    ShowModuleMessageBox(
        ModuleTranslate(L"Das Label wurde erstellt, kann jedoch nicht am gewählten Netzobjekt gespeichert werden."),
        MB_OK | MB_ICONWARNING);
    return;
  }
  const CString name = LabelFileBaseName(file);
  if (m_side == 1) {
    // Name and source belong together: with source 1, getLabelBlockName and
    // getElementLabelBlockName take the block from this name, and with another source it would be
    // ignored.
    m_user->leftName = name;
    m_user->leftSource = 1;
  } else {
    m_user->rightName = name;
    m_user->rightSource = 1;
  }
}

void vxLabelKonfigDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Only variant 1 has work left at this point. In the other variants the edits are already in the
  // user's definition, and OK just closes the dialog.
  if (m_variant == 1) {
    if (!m_table) return;
    createLabelBlock();
  }
  EndDialog(IDOK);
}
