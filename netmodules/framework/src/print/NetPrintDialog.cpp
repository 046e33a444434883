// The output dialog and its options: the theme tree with tick images, the
// output format, the installation, the print language and the first page;
// the text editor is a user setting, never a drawing's value.
#include "netframework/NetPrintDialog.h"

#include <afxwin.h>
#include <corebase/LangFilter.h>
#include <corebase/LocalizedNames.h>
#include <corebase/RegUtil.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DrawingInteractionGuard.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/TextHelpers.h"
#include "netframework/NetModule.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/PrintThemes.h"

// Lets the user tick themes and choose how they are put out, then starts the print, preview or
// export. Tree items point to registry records: the record holds the tick, while the image also
// shows whether the theme fits the chosen format. A change of format or installation therefore
// refreshes the children first, then the roots, then the buttons, each step reading the images
// left by the one before. OnPrint and OnPreview meet in PrintOrPreview, which hands the settings
// to the registry before RunPrintOutput. The second dialog edits the text editor and the first
// page.
IMPLEMENT_DYNAMIC(CNetPrintDialog, CDialogExt)
IMPLEMENT_DYNAMIC(CNetPrintOptionsDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CNetPrintDialog, CDialogExt)
ON_BN_CLICKED(CNetPrintDialog::IDC_PRINT, &CNetPrintDialog::OnPrint)
ON_BN_CLICKED(CNetPrintDialog::IDC_PREVIEW, &CNetPrintDialog::OnPreview)
ON_BN_CLICKED(CNetPrintDialog::IDC_OPTIONS, &CNetPrintDialog::OnOptions)
ON_BN_CLICKED(CNetPrintDialog::IDC_PROJECT, &CNetPrintDialog::OnProjectData)
ON_BN_CLICKED(CNetPrintDialog::IDC_SORT, &CNetPrintDialog::OnSortAlphabetically)
ON_NOTIFY(NM_CLICK, CNetPrintDialog::IDC_TREE, &CNetPrintDialog::OnTreeClick)
ON_CBN_SELCHANGE(CNetPrintDialog::IDC_INSTALLATION, &CNetPrintDialog::OnInstallationChosen)
ON_CBN_SELCHANGE(CNetPrintDialog::IDC_LANGUAGE, &CNetPrintDialog::OnPrintLanguageChosen)
ON_CBN_SELCHANGE(CNetPrintDialog::IDC_FORMAT, &CNetPrintDialog::OnOutputFormatChosen)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNetPrintOptionsDialog, CDialogExt)
ON_BN_CLICKED(CNetPrintOptionsDialog::IDC_BROWSE, &CNetPrintOptionsDialog::OnBrowseEditor)
ON_EN_CHANGE(CNetPrintOptionsDialog::IDC_EDITOR, &CNetPrintOptionsDialog::OnEditorChanged)
ON_BN_CLICKED(CNetPrintOptionsDialog::IDC_HELP_BUTTON, &CNetPrintOptionsDialog::OnHelp)
END_MESSAGE_MAP()

int CNetPrintDialog::s_firstPage = 1;
// Static, so the choice outlives the dialog; ChosenBillItems reads it while bills are written. It
// is an int because DDX_Check exchanges ints.
int CNetPrintDialog::s_selectElements = 0;
int CNetPrintDialog::s_sortInstallations = 0;
bool CNetPrintDialog::s_realInstallation = false;
bool CNetPrintDialog::s_printLanguages = false;
unsigned CNetPrintDialog::s_helpContext = 0x1FB30000;
unsigned CNetPrintOptionsDialog::s_helpContext = 0x1F710000;

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// Gives an empty string when nothing is selected, which callers can look up without a test of
// their own.
CString ComboText(CComboBox* combo) {
  CString text;
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}

}  // namespace

CNetPrintDialog::CNetPrintDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // The default button carries IDOK under the title "Beenden": Enter closes the dialog through
  // OnOK, which stores the settings, and does not print.
  CDialogTemplate t(IDD, L"Ausgabe", 330, 250);
  t.LText(IDC_STATIC, L"Druckthemen", CRect(7, 7, 180, 16))
      .TreeView(IDC_TREE, CRect(7, 18, 180, 243), TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER)
      .LText(IDC_STATIC, L"Anlage(n)", CRect(187, 7, 323, 16))
      .ComboBox(IDC_INSTALLATION, CRect(187, 18, 323, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(IDC_SORT, L"Alphabetisch sortieren", CRect(187, 33, 323, 43))
      .LText(IDC_STATIC, L"Ausgabeformat", CRect(187, 48, 323, 57))
      .ComboBox(IDC_FORMAT, CRect(187, 59, 323, 140), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(IDC_OPEN_EXPORT, L"Anwendung zur\nExport-Datei starten", CRect(187, 75, 323, 93))
      .LText(IDC_STATIC, L"Drucksprache", CRect(187, 97, 323, 106))
      .ComboBox(IDC_LANGUAGE, CRect(187, 108, 323, 180), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"1. Seite", CRect(187, 126, 240, 135))
      .EditText(IDC_FIRST_PAGE, CRect(243, 124, 323, 136), ES_NUMBER | WS_BORDER | WS_TABSTOP)
      .AutoCheckBox(IDC_SELECT_ELEMENTS, L"Bauteile wählen", CRect(187, 142, 323, 152))
      .PushButton(IDC_PREVIEW, L"Voransicht", CRect(187, 160, 253, 174))
      .PushButton(IDC_PRINT, L"Drucken", CRect(257, 160, 323, 174))
      .PushButton(IDC_OPTIONS, L"Optionen...", CRect(187, 178, 253, 192))
      .PushButton(IDC_PROJECT, L"&Projektdaten...", CRect(257, 178, 323, 192))
      .DefPushButton(IDOK, L"Beenden", CRect(257, 229, 323, 243));
  SetTemplate(t);
}

CTreeCtrl* CNetPrintDialog::tree() const { return static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE)); }

int CNetPrintDialog::imageOf(HTREEITEM item) const {
  int image = 0, selected = 0;
  tree()->GetItemImage(item, image, selected);
  return image;
}

// Normal and selected image are set alike, so selecting an item does not change the tick it shows.
// imageOf can therefore ignore the selected one.
void CNetPrintDialog::setImage(HTREEITEM item, int image) { tree()->SetItemImage(item, image, image); }

void CNetPrintDialog::storeTick(const PRINTINFO_DATA& record) const {
  if (CADWrapper* cad = CadInterface::Get())
    cad->storeIntVariable(ModuleType(), ThemeTickVariable(record), record.ticked, 1);
}

BOOL CNetPrintDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, s_helpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  m_openExportFile = GetOpenExportFileSetting() ? 1 : 0;
  if (CADWrapper* cad = CadInterface::Get())
    cad->getIntVariable(ModuleType(), L"RN_PRINTOUT_SORTANLAGEN", s_sortInstallations, 1);
  // Sorting needs both flags. The reset comes after the stored value was read, so it wins, and
  // before UpdateData and FillAnlagenCombo, which both use the result.
  if (!(m_sortingAllowed && m_installationChoice)) {
    GetDlgItem(IDC_SORT)->ShowWindow(SW_HIDE);
    s_sortInstallations = 0;
  }
  UpdateData(FALSE);
  FillAnlagenCombo();
  CModuleResourceScope scope;
  FillThemeTree();
  FillPrintLanguages();
  FillOutputFormats();
  // Setting a combo selection from code sends no CBN_SELCHANGE, so the handler is called by hand.
  // The tree must be filled by then, because the handler marks the themes that the format does not
  // offer.
  OnOutputFormatChosen();
  UpdatePrintButtons();
  return TRUE;
}

void CNetPrintDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FIRST_PAGE, s_firstPage);
  // Has to follow the exchange of the same field, so that a failure puts the focus there. With 0
  // or 100000, UpdateData(TRUE) returns false, and OnOK and PrintOrPreview stop.
  DDV_MinMaxInt(pDX, s_firstPage, 1, 99999);
  DDX_Check(pDX, IDC_OPEN_EXPORT, m_openExportFile);
  DDX_Check(pDX, IDC_SORT, s_sortInstallations);
  DDX_Check(pDX, IDC_SELECT_ELEMENTS, s_selectElements);
}

void CNetPrintDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  SetOpenExportFileSetting(m_openExportFile != 0);
  if (CADWrapper* cad = CadInterface::Get())
    cad->storeIntVariable(ModuleType(), L"RN_PRINTOUT_SORTANLAGEN", s_sortInstallations, 1);
  EndDialog(IDOK);
}

void CNetPrintDialog::FillAnlagenCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSTALLATION));
  combo->ResetContent();
  CNetModuleAccess* access = GetNetModuleAccess();
  // True only with a non-null access, which is why the fill further down needs no second test.
  const bool network = access && access->isNetworkCaptured();
  if (m_installationChoice && m_projectEntry && network) {
    CString text;
    text.Format(L"----- %s ------", TranslateModuleText(L"Projekt").GetString());
    // Item data 0 marks the project line; OnInstallationChosen turns it into a null installation.
    combo->SetItemData(combo->AddString(text), 0);
  }
  if (network) access->fillInstallationCombo(combo, s_sortInstallations != 0);
  combo->EnableWindow(m_installationChoice && combo->GetCount() > 0);
}

void CNetPrintDialog::OnSortAlphabetically() {
  UpdateData(TRUE);
  // Reads s_sortInstallations, so the check box has to be exchanged before this call.
  FillAnlagenCombo();
  UpdateData(FALSE);
}

// The order matters: FillThemeTree gives roots a provisional unticked image, the availability step
// settles the children, the roots are then derived from them, and the buttons look at the final
// images.
void CNetPrintDialog::rebuildThemeTree() {
  BeginWaitCursor();
  FillThemeTree();
  UpdateThemeAvailability();
  UpdateTreeCheckStates(nullptr);
  UpdatePrintButtons();
  EndWaitCursor();
}

void CNetPrintDialog::OnInstallationChosen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSTALLATION));
  CNetModuleAccess* access = GetNetModuleAccess();
  const int at = combo->GetCurSel();
  if (at < 0 || !access) return;
  void* installation = reinterpret_cast<void*>(combo->GetItemData(at));
  // Set before the tree is rebuilt, so that the records' Applies() is asked with the new
  // installation in place.
  access->setInstallationToPrint(installation);
  const CString text = ComboText(combo);
  // True for the "Alle Anlagen" line or when the text is the display name of the item's own
  // installation. The project line has a null installation and gives false.
  s_realInstallation = text == TranslateModuleText(L"Alle Anlagen") ||
                       (installation && text == access->installationDisplayName(installation));
  rebuildThemeTree();
}

void CNetPrintDialog::FillThemeTree() {
  CTreeCtrl* t = tree();
  t->DeleteAllItems();
  CADWrapper* cad = CadInterface::Get();
  const CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // This key goes to the front and is left out of the loop below, so its records are not inserted
  // twice.
  std::vector<CString> keys{L"Allgemeines"};
  for (const CString& key : registry.MainThemes())
    if (key != L"Allgemeines") keys.push_back(key);
  HTREEITEM root = nullptr;
  CString rootTitle;
  std::vector<HTREEITEM> roots;
  for (const CString& key : keys) {
    for (const auto& r : registry.Records()) {
      if (r->mainThemeKey != key || !r->Applies()) continue;
      // Records are picked by key but grouped by title. The root carries over to the next key, so
      // neighbouring keys with one title share a root; the titles A, A, B, A in this order would
      // make three roots.
      if (!root || r->mainThemeTitle != rootTitle) {
        root = t->InsertItem(r->mainThemeTitle, kUnticked, kUnticked);
        t->SetItemData(root, 0);
        rootTitle = r->mainThemeTitle;
        roots.push_back(root);
      }
      int tick = 0;
      // A stored tick replaces the record's own; if none can be read, the record keeps its present
      // value.
      if (cad && cad->getIntVariable(ModuleType(), ThemeTickVariable(*r), tick, 1)) r->ticked = tick;
      const int image = r->ticked ? kTicked : kUnticked;
      HTREEITEM item = t->InsertItem(r->name, image, image, root);
      // The tree only borrows the pointer, the registry's holder keeps the record. An item must
      // not be used after its record is gone.
      t->SetItemData(item, reinterpret_cast<DWORD_PTR>(r.get()));
    }
  }
  // Done last, since a root without children cannot be expanded.
  for (HTREEITEM r : roots) t->Expand(r, TVE_EXPAND);
}

void CNetPrintDialog::UpdateThemeAvailability() {
  CTreeCtrl* t = tree();
  for (HTREEITEM root = t->GetRootItem(); root; root = t->GetNextSiblingItem(root))
    for (HTREEITEM item = t->GetChildItem(root); item; item = t->GetNextSiblingItem(item)) {
      const auto* record = reinterpret_cast<const PRINTINFO_DATA*>(t->GetItemData(item));
      if (!record) continue;
      // An empty value is the Windows print, which leaves the themes available. For "TXT" the
      // search is for "TXT|", found at 0 in "TXT|Textdatei-Export;". Only the image turns
      // unavailable; the record's tick stays and shows again when the format fits.
      if (!m_outputValue.IsEmpty() && record->outputFormats.Find(m_outputValue + L"|") < 0)
        setImage(item, kUnavailable);
      else
        setImage(item, record->ticked ? kTicked : kUnticked);
    }
}

// Works in three ways: null derives all roots from their children, a child updates itself and its
// parent, and a root passes its image down to its children.
void CNetPrintDialog::UpdateTreeCheckStates(HTREEITEM item) {
  CTreeCtrl* t = tree();
  if (!item) {
    for (HTREEITEM root = t->GetRootItem(); root; root = t->GetNextSiblingItem(root)) {
      int reference = -1;
      bool mixed = false;
      for (HTREEITEM c = t->GetChildItem(root); c; c = t->GetNextSiblingItem(c)) {
        const int image = imageOf(c);
        // Unavailable children have no say in the root's image.
        if (image != kUnticked && image != kTicked) continue;
        if (reference < 0)
          reference = image;
        else if (image != reference)
          mixed = true;
      }
      // Ticked, unavailable, ticked gives ticked; ticked, unticked gives partly; with no available
      // child the root becomes unavailable.
      setImage(root, mixed ? kPartly : reference < 0 ? kUnavailable : reference);
    }
    return;
  }
  HTREEITEM parent = t->GetParentItem(item);
  if (parent) {
    const auto* record = reinterpret_cast<const PRINTINFO_DATA*>(t->GetItemData(item));
    const int image = record && record->ticked ? kTicked : kUnticked;
    setImage(item, image);
    bool differs = false;
    for (HTREEITEM c = t->GetChildItem(parent); c; c = t->GetNextSiblingItem(c))
      if (c != item && imageOf(c) != image && imageOf(c) != kUnavailable) differs = true;
    setImage(parent, differs ? kPartly : image);
    return;
  }
  // OnTreeClick has already switched the root's image, so this is the new state. Unavailable
  // children keep both image and tick.
  const int image = imageOf(item);
  for (HTREEITEM c = t->GetChildItem(item); c; c = t->GetNextSiblingItem(c)) {
    if (imageOf(c) == kUnavailable) continue;
    setImage(c, image);
    if (auto* record = reinterpret_cast<PRINTINFO_DATA*>(t->GetItemData(c))) record->ticked = image == kTicked;
  }
}

void CNetPrintDialog::OnTreeClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CTreeCtrl* t = tree();
  UINT flags = 0;
  HTREEITEM item = t->HitTest(CPoint(), &flags);
  if (!item || !(flags & TVHT_ONITEMICON)) return;  // only a click on the image acts
  t->SelectItem(item);
  const int image = imageOf(item);
  if (image == kUnavailable) return;
  // A partly ticked root becomes ticked by the first click and unticked by the second.
  const int next = image == kTicked ? kUnticked : kTicked;
  setImage(item, next);
  if (t->GetParentItem(item)) {
    if (auto* record = reinterpret_cast<PRINTINFO_DATA*>(t->GetItemData(item))) {
      record->ticked = next == kTicked;
      storeTick(*record);
    }
  } else {
    const CString title = t->GetItemText(item);
    for (const auto& r : GetPrintThemeRegistry().Records())
      if (r->mainThemeTitle == title) {
        // The copy carries the new tick to storeTick without touching the record;
        // UpdateTreeCheckStates sets the records of the available children afterwards.
        PRINTINFO_DATA copy = *r;
        copy.ticked = next == kTicked;
        storeTick(copy);
      }
  }
  UpdateTreeCheckStates(item);
  UpdatePrintButtons();
}

void CNetPrintDialog::UpdatePrintButtons() {
  CTreeCtrl* t = tree();
  // Judged by the image, not by the record: a ticked theme that the format does not offer leaves
  // the buttons disabled.
  bool anyTicked = false;
  for (HTREEITEM root = t->GetRootItem(); root; root = t->GetNextSiblingItem(root))
    for (HTREEITEM c = t->GetChildItem(root); c; c = t->GetNextSiblingItem(c))
      if (imageOf(c) == kTicked) anyTicked = true;
  GetDlgItem(IDC_PRINT)->EnableWindow(anyTicked);
  const bool windowsPrint = m_outputValue.IsEmpty();
  GetDlgItem(IDC_PREVIEW)->EnableWindow(windowsPrint && anyTicked);
  GetDlgItem(IDC_OPEN_EXPORT)->EnableWindow(!windowsPrint);
}

void CNetPrintDialog::FillPrintLanguages() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LANGUAGE));
  combo->EnableWindow(FALSE);
  combo->ResetContent();
  // Without print languages the list stays empty and disabled, and OnPrintLanguageChosen returns
  // at once.
  if (!s_printLanguages) return;
  combo->EnableWindow(TRUE);
  const LCID current = LocalizedNames::GetLCID(CTranslationManager::GetInstance().GetActualPrintLanguage());
  for (const CString& abbr : CLangFilter::GetLangAbbrList(1)) {
    const int at = combo->AddString(LocalizedNames::GetLanguageName(abbr, 1));
    const LCID lcid = LocalizedNames::GetLCID(abbr);
    combo->SetItemData(at, lcid);
    // The current language is matched by LCID, not by its shown name. If none matches, the combo
    // has no selection.
    if (lcid == current) combo->SetCurSel(at);
  }
}

void CNetPrintDialog::OnPrintLanguageChosen() {
  if (!s_printLanguages) return;
  // Turns the shown name back into its abbreviation; the second argument is the same 1 with which
  // FillPrintLanguages made the names.
  const CString abbr = LocalizedNames::GetLanguageAbbr(ComboText(static_cast<CComboBox*>(GetDlgItem(IDC_LANGUAGE))), 1);
  if (abbr.IsEmpty()) return;
  CRegUtil::setPrintLanguage(abbr);
  CTranslationManager::GetInstance().SetPrintLanguage(abbr);
}

void CNetPrintDialog::FillOutputFormats() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
  combo->ResetContent();
  // Added first, so index 0 is the Windows print and can serve as the fallback selection below.
  combo->AddString(TranslateModuleText(L"Windows-Ausdruck"));
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.FillOutputCombo(combo);
  CString last;
  if (CADWrapper* cad = CadInterface::Get())
    cad->getStringVariable(ModuleType(), GetModuleNetCode() + L"LAST_EXPORT_FORMAT", last, 1);
  // The stored text is the shown name, as OnOutputFormatChosen saves it, and must match a whole
  // entry. An empty one is not searched for.
  const int at = last.IsEmpty() ? -1 : combo->FindStringExact(-1, last);
  combo->SetCurSel(at >= 0 ? at : 0);
  // The entry shown is the one selected (a stored name that no longer exists
  // shows and selects the Windows print).
  registry.SelectOutput(ComboText(combo));
  m_outputValue = registry.getOutputValue();
}

void CNetPrintDialog::OnOutputFormatChosen() {
  UpdateData(TRUE);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  if (combo->GetCurSel() >= 0) {
    const CString name = ComboText(combo);
    registry.SelectOutput(name);
    if (CADWrapper* cad = CadInterface::Get())
      cad->storeStringVariable(ModuleType(), GetModuleNetCode() + L"LAST_EXPORT_FORMAT", name, 1);
  }
  m_outputValue = registry.getOutputValue();
  SetDlgItemText(IDC_PRINT, m_outputValue.IsEmpty() ? TranslateModuleText(L"Drucken") : CString(L"Export"));
  // Resets the children's images from their records for the new format, which the root images and
  // the buttons are then worked out from.
  UpdateThemeAvailability();
  UpdateTreeCheckStates(nullptr);
  UpdatePrintButtons();
}

void CNetPrintDialog::OnPrint() {
  CTreeCtrl* t = tree();
  CNetModuleAccess* access = GetNetModuleAccess();
  bool billOfMaterials = false;
  for (HTREEITEM root = t->GetRootItem(); root; root = t->GetNextSiblingItem(root)) {
    // An unticked root has no chosen themes below it; a partly ticked one still has to be
    // searched.
    if (imageOf(root) == kUnticked) continue;
    for (HTREEITEM c = t->GetChildItem(root); c; c = t->GetNextSiblingItem(c))
      if (imageOf(c) != kUnticked && t->GetItemText(c).Find(L"Stückliste") >= 0) billOfMaterials = true;
  }
  // Asked only when a bill is among the themes and the count is above zero; an answer other than
  // Yes ends the print. The preview does not pass through this question.
  if (billOfMaterials && access && access->openErrorsAndWarnings() > 0 &&
      ShowModuleMessageBox(
          TranslateModuleText(L"Es sind Fehler oder Warnungen vorhanden, die noch nicht gelöst wurden. "
                              L"Der Materialauszug kann fehlerhaft sein. Wollen Sie fortfahen?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  PrintOrPreview(false);
}

void CNetPrintDialog::OnPreview() { PrintOrPreview(true); }

void CNetPrintDialog::PrintOrPreview(bool preview) {
  if (!UpdateData(TRUE)) return;
  SetOpenExportFileSetting(m_openExportFile != 0);
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->storeIntVariable(ModuleType(), L"RN_PRINTOUT_SORTANLAGEN", s_sortInstallations, 1);
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // Handed over after UpdateData succeeded, so the first page lies within 1 to 99999, and before
  // RunPrintOutput starts.
  registry.m_firstPage = s_firstPage;
  registry.m_printMode = preview ? 1 : 0;
  if (registry.NeedsElementSelection() && cad) {
    CStringArray handles;
    if (s_selectElements) {
      // Lives to the end of this block and so covers the selection as well as the message after an
      // empty one.
      CDrawingInteractionGuard guard(this);
      cad->printMessage(TranslateModuleText(L"Bauteile mit Fenster wählen:"));
      cad->selectAnyObjects(CString(), handles, CString());
      // Choosing nothing ends the run before SetElementHandles, so the registry keeps the handles
      // it had.
      if (handles.GetSize() == 0) {
        ShowModuleMessageBox(TranslateModuleText(L"Keine Bauteile gewählt!"), MB_OK | MB_ICONINFORMATION);
        return;
      }
    } else if (IsRevitHost()) {
      CStringList layers;
      cad->getLayerNames(layers, false);
      cad->getModelSpaceObjectsOnLayers(layers, handles);
    } else {
      cad->selectAnyObjects(L"X", handles, CString());
    }
    registry.SetElementHandles(handles);
  }
  RunPrintOutput(this);
}

void CNetPrintDialog::OnOptions() {
  // Takes over a first page typed but not yet exchanged, so the options open with it; the
  // UpdateData(FALSE) at the end shows the changed number here.
  if (!UpdateData(TRUE)) return;
  CModuleResourceScope scope;
  CNetPrintOptionsDialog options(this);
  // The editor is the user's setting; a drawing never chooses a program.
  options.m_editor = GetTextEditorSetting();
  options.m_firstPage = static_cast<UINT>(s_firstPage);
  if (options.DoModal() != IDOK) return;
  SetTextEditorSetting(options.m_editor);
  s_firstPage = static_cast<int>(options.m_firstPage);
  UpdateData(FALSE);
}

void CNetPrintDialog::OnProjectData() {
  if (CADWrapper* cad = CadInterface::Get()) cad->prepareNetPrint(this);
  // Runs whatever the project dialog did: the records' Applies() and the stored ticks are read
  // afresh.
  rebuildThemeTree();
}

CNetPrintOptionsDialog::CNetPrintOptionsDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Druckoptionen", 240, 90);
  t.LText(IDC_STATIC, L"Editor für ASCII-Ausgabe", CRect(7, 7, 233, 16))
      .EditText(IDC_EDITOR, CRect(7, 18, 210, 30), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_BROWSE, L"...", CRect(213, 18, 233, 30))
      .LText(IDC_STATIC, L"Nummer der 1. Seite", CRect(7, 40, 120, 49))
      .EditText(IDC_FIRST_PAGE, CRect(123, 38, 173, 50), ES_NUMBER | WS_BORDER | WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(73, 69, 123, 83))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(128, 69, 178, 83))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(183, 69, 233, 83));
  SetTemplate(t);
}

BOOL CNetPrintOptionsDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, s_helpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CNetPrintOptionsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDITOR, m_editor);
  if (pDX->m_bSaveAndValidate) {
    // Trimmed before the test, so an entry of blanks counts as empty and passes as the default.
    m_editor.Trim();
    // Only an executable file may become the editor (empty: the default).
    if (!m_editor.IsEmpty() && !IsExecutableFile(m_editor)) {
      ShowModuleMessageBox(
          TranslateModuleText(L"Das gewählte Programm ist keine ausführbare Datei:") + L"\n" + m_editor,
          MB_OK | MB_ICONINFORMATION);
      // Names the field that gets the focus. Fail then throws, so the first page below is not
      // exchanged, UpdateData returns false and the dialog stays open.
      pDX->PrepareEditCtrl(IDC_EDITOR);
      pDX->Fail();
    }
  }
  DDX_Text(pDX, IDC_FIRST_PAGE, m_firstPage);
  DDV_MinMaxUInt(pDX, m_firstPage, 1, 99999);
}

void CNetPrintOptionsDialog::OnBrowseEditor() {
  CFileDialog open(TRUE, nullptr, m_editor, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, TranslateModuleText(L"Programm|*|"),
                   this);
  // Cancel keeps the editor as it was.
  if (open.DoModal() != IDOK) return;
  m_editor = open.GetPathName();
  // Changing the text raises EN_CHANGE, and OnEditorChanged reads the same path back. Whether the
  // file is executable is tested later, in DoDataExchange.
  SetDlgItemText(IDC_EDITOR, m_editor);
}

// Follows the typing, so that browsing starts from the text now in the field and not from the one
// at opening.
void CNetPrintOptionsDialog::OnEditorChanged() { GetDlgItemText(IDC_EDITOR, m_editor); }

void CNetPrintOptionsDialog::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(s_helpContext);
}
