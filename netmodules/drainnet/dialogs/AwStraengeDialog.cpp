// The stack, storey and room names: the name file "Strangbezeichnungen.str" (a header line, then
// the blocks STRAENGE, GESCHOSSE and RAEUME, each closed by its end marker, one name a line), the
// names dialog over the settings' three naming lists and the dialog of a picked section's names.
#include "drainnet/AwMainDialogs.h"

#include <cstring>
#include <string>

#include <afx/textfile.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/controls.h>
#include <corebase/Localizer.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFolders.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/StrandNameFile.h>

#include "drainnet/AwCapture.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr const wchar_t* kFileName = L"Strangbezeichnungen.str";
constexpr const wchar_t* kChooseFirst = L"Wählen Sie zuerst einen Text aus der Liste.";

// The file's header as drainage writes and skips it: translated.
CString Header() { return ModuleTranslate(kStrandFileHeader); }

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kAw = CADWrapper::MODULE_ABWASSER;
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }
bool Ask(const wchar_t* text) {
  return ShowModuleMessageBox(ModuleTranslate(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The number a section carries for list 0 (stack), 1 (storey) or 2 (room).
int16_t& NumberOf(AwSectionSettings& settings, int list) {
  // Any list number other than 1 or 2 falls through to the stack. The result is a reference, so
  // OnAssign writes straight into the section's settings through it, while OnRemove only compares.
  return list == 1 ? settings.geschoss : list == 2 ? settings.raum : settings.strang;
}

// True only when both the container and the config exist and netState is at least 1. OnAssign and
// OnQuery rely on this: once it has returned true they use their config and network pointers
// without a null check of their own.
bool NetworkCaptured() {
  const C12056Config* c = GetAwConfig();
  return GetNetContainer() && c && c->netState >= 1;
}

// Looks among the ordinary sections first and tries the LU sections only when that finds nothing.
// Null means that the picked part belongs to neither, and callers must handle that.
vxNetTeilstrecke* SectionOf(const vxNetContainer& network, const CString& handle) {
  if (vxNetTeilstrecke* section = network.findTeilstreckeByBauteilId(handle)) return section;
  return network.findLUTeilstreckeByBauteilId(handle);
}

CString FileFilter() {
  CString filter;
  filter.Format(L"%s (*%s)|*%s|", ModuleTranslate(L"Strangbezeichnungen").GetString(), L".str", L".str");
  return filter;
}

// The dialog's size and the places of its controls.
const vxStrandNamesDialog::Geometry kStraengeGeometry{
    .width = 290,
    .height = 240,
    .tabs = CRect(7, 7, 138, 137),
    .listLeft = 13,
    .listRight = 132,
    .editColumn = {145, 205},
    .toolColumn = {213, 283},
    .hint = CRect(7, 143, 283, 212),
    .bottom = 219,
    .help = {7, 60},
    .ok = {173, 226},
    .cancel = {230, 283},
};

}  // namespace

// ---- the name file

CStringArray BuildStrangFileLines(const CBenennungsListen& lists) {
  // One array per block of the file, indexed like the naming lists: 0 stack, 1 storey, 2 room. The
  // same index is used on reading, so the order must not change on one side alone.
  CStringArray names[kStrandFileLists];
  for (int i = 0; i < kStrandFileLists; ++i) {
    CStringList listed;
    ListBenennungTexts(lists, listed, i, false);
    for (POSITION p = listed.GetHeadPosition(); p;) names[i].Add(listed.GetNext(p));
  }
  return StrandFileLines(Header(), names);
}

// Turns raw file bytes into lines, and touches the caller's array only once everything has
// succeeded. A file of exactly kAwStrangFileMaxBytes is still accepted. A single zero byte rejects
// the whole file, which also rules out ordinary UTF-16 text, since its line breaks contain zero
// bytes.
bool DecodeStrangFileBytes(std::string_view bytes, CStringArray& lines) {
  if (bytes.size() > kAwStrangFileMaxBytes || bytes.find('\0') != std::string_view::npos) return false;
  std::wstring text;
  if (!afx::DecodeText(bytes, afx::TextEncoding::Auto, text)) return false;
  lines.RemoveAll();
  lines.Append(SplitStrandFileLines(text));
  return true;
}

// Adds the file's names to the lists and returns how many were really new. Names already in the
// same list are left alone, so existing entries keep their numbers.
int MergeStrangFileLines(CBenennungsListen& lists, const CStringArray& lines) {
  StrandFileRules rules;
  rules.header = Header();
  int added = 0;
  ForEachStrandFileName(lines, rules, [&](int list, const CString& name) {
    // The lookup runs against the growing list, so a name that appears twice in one block is added
    // and counted once. An entry that AddBenennungName refuses is not counted either.
    if (!FindBenennungEntryByName(lists, list, name) && AddBenennungName(lists, list, name)) ++added;
  });
  return added;
}

// False covers both a file that can't be read and one whose content is rejected; in either case
// the lines stay as they were.
bool ReadStrangFile(const CString& path, CStringArray& lines) {
  std::string bytes;
  if (!afx::ReadFileBytes(path, bytes)) return false;
  return DecodeStrangFileBytes(bytes, lines);
}

// Always writes UTF-8, whereas reading detects the encoding, so files in another encoding can be
// loaded but come back as UTF-8 when saved.
bool WriteStrangFile(const CString& path, const CBenennungsListen& lists, CString* error) {
  return WriteStrandFileLines(path, BuildStrangFileLines(lists), afx::TextEncoding::Utf8, error);
}

CString DefaultStrangFilePath() {
  return CLocalizer::instance()->GetLocalizedFile(GetModuleLayoutFolder() + kFileName, 1);
}

// ---- CTsBenennungDialog

CTsBenennungDialog::CTsBenennungDialog(CWnd* parent)
    : vxSectionNamesDialog({IDD, IDC_STACK, IDC_STOREY, IDC_ROOM, CStraengeDialog::kHelpTopic}, parent) {}

// ---- CStraengeDialog

BEGIN_MESSAGE_MAP(CStraengeDialog, vxStrandNamesDialog)
ON_NOTIFY(TCN_SELCHANGE, CStraengeDialog::IDC_TABS, &CStraengeDialog::OnTabChange)
ON_LBN_SELCHANGE(CStraengeDialog::IDC_NAMES, &CStraengeDialog::OnSelChange)
ON_LBN_DBLCLK(CStraengeDialog::IDC_NAMES, &CStraengeDialog::OnChange)
ON_BN_CLICKED(CStraengeDialog::IDC_CHANGE, &CStraengeDialog::OnChange)
ON_EN_CHANGE(CStraengeDialog::IDC_EDIT, &CStraengeDialog::OnEditChange)
ON_EN_KILLFOCUS(CStraengeDialog::IDC_EDIT, &CStraengeDialog::OnEditKillFocus)
ON_BN_CLICKED(CStraengeDialog::IDC_NEW, &CStraengeDialog::OnNew)
ON_BN_CLICKED(CStraengeDialog::IDC_REMOVE, &CStraengeDialog::OnRemove)
ON_BN_CLICKED(CStraengeDialog::IDC_LOAD, &CStraengeDialog::OnLoad)
ON_BN_CLICKED(CStraengeDialog::IDC_SAVE, &CStraengeDialog::OnSave)
ON_BN_CLICKED(CStraengeDialog::IDC_ASSIGN, &CStraengeDialog::OnAssign)
ON_BN_CLICKED(CStraengeDialog::IDC_LABEL, &CStraengeDialog::OnLabel)
ON_BN_CLICKED(CStraengeDialog::IDC_QUERY, &CStraengeDialog::OnQuery)
END_MESSAGE_MAP()

CStraengeDialog::CStraengeDialog(CWnd* parent)
    : vxStrandNamesDialog(IdsOf<CStraengeDialog>(), parent,
                          Template(IdsOf<CStraengeDialog>(), ButtonsOf<CStraengeDialog>(), kStraengeGeometry)) {}

// Each row carries a pointer to its entry in the config's naming lists, so the box must be
// refilled or the row deleted whenever entries go away. GetCurSel gives -1 without a selection,
// which yields null here.
baseDataElement* CStraengeDialog::selectedEntry() {
  CListBox* box = listBox();
  if (!box || box->GetCurSel() < 0) return nullptr;
  return static_cast<baseDataElement*>(box->GetItemDataPtr(box->GetCurSel()));
}

// Rebuilds the box from the current list and keeps the selection by row, not by entry. SetCurSel
// sends no LBN_SELCHANGE, so callers that need the buttons updated must call enableEditButtons
// themselves.
void CStraengeDialog::refill() {
  CListBox* box = listBox();
  C12056Config* c = GetAwConfig();
  if (!box || !c) return;
  const int selected = box->GetCurSel();
  m_filling = true;
  box->ResetContent();
  FillBenennungListBox(c->namingLists, *box, m_list);
  // The old row may be gone after the refill: with row 4 selected before, at least five rows are
  // needed to select it again; with four, nothing is selected.
  if (selected != -1 && box->GetCount() > selected) box->SetCurSel(selected);
  m_filling = false;
}

BOOL CStraengeDialog::OnInitDialog() {
  InitHint(ModuleTranslate(
      L"Wählen Sie aus den Bereichen \"Stränge\", \"Geschosse\" oder \"Räume\" einen Namen aus und vergeben Sie "
      L"diesen mit dem Schalter \"Zuweisen\" an beliebige Teilstrecken in der Zeichnung."));
  // Without a config there are no lists to show, so the dialog closes as cancelled before any
  // control is filled.
  if (!GetAwConfig()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  InitLists({L"Stränge", L"Geschosse", L"Räume"}, kNameMaxChars);
  m_list = 0;
  refill();
  enableEditButtons(false);
  return TRUE;
}

void CStraengeDialog::OnTabChange(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  // Moving the focus first ends a rename that is still open: the edit field loses focus and
  // OnEditKillFocus runs while m_list still names the old list.
  if (CListBox* box = listBox()) box->SetFocus();
  auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
  const int tab = tabs && tabs->GetCurSel() >= 0 ? tabs->GetCurSel() : 0;
  if (tab == m_list) return;
  m_list = tab;
  if (CListBox* box = listBox()) {
    box->ResetContent();
    // Clears the selection so that refill doesn't carry the row number of the old list over to the
    // new one.
    box->SetCurSel(-1);
  }
  refill();
  enableEditButtons(false);
}

void CStraengeDialog::OnSelChange() { enableEditButtons(selectedEntry() != nullptr); }

void CStraengeDialog::OnChange() {
  baseDataElement* entry = selectedEntry();
  if (!entry) {
    Info(kChooseFirst);
    return;
  }
  // From here on OnEditChange writes into this entry, until the edit field loses the focus.
  m_editing = entry;
  // Setting the text raises EN_CHANGE. The flag makes OnEditChange ignore it, so that merely
  // opening the field doesn't rewrite or shorten the name.
  m_filling = true;
  SetDlgItemText(IDC_EDIT, entry->name);
  m_filling = false;
  ShowWindows({IDC_EDIT}, SW_SHOW);
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_EDIT))) {
    edit->SetSel(0, -1);
    edit->SetFocus();
  }
}

// Each keystroke goes straight into the entry and the box; there is no separate confirmation of a
// rename. Only cancelling the whole dialog takes it back.
void CStraengeDialog::OnEditChange() {
  if (m_filling || !m_editing) return;
  CString text;
  GetDlgItemText(IDC_EDIT, text);
  // Setting the name from code is not the only way in, so the length is cut here as well;
  // characters beyond kNameMaxChars never reach the entry.
  if (text.GetLength() > kNameMaxChars) text.Truncate(kNameMaxChars);
  m_editing->name = text;
  refill();
}

void CStraengeDialog::OnEditKillFocus() {
  ShowWindows({IDC_EDIT}, SW_HIDE);
  if (CListBox* box = listBox(); box && m_editing) {
    // Finds the row by the entry's pointer rather than by its text, since two entries may bear the
    // same name.
    for (int i = 0; i < box->GetCount(); ++i)
      if (box->GetItemDataPtr(i) == m_editing) box->SetCurSel(i);
  }
  m_editing = nullptr;
}

// The entry joins the naming list at once under a default name, then gets its row and is selected,
// because OnChange opens the edit field for the selected row.
void CStraengeDialog::OnNew() {
  C12056Config* c = GetAwConfig();
  CListBox* box = listBox();
  if (!c || !box) return;
  baseDataElement* entry = AddBenennungName(c->namingLists, m_list, ModuleTranslate(L"neu"));
  if (!entry) return;
  const int item = box->AddString(entry->name);
  box->SetItemDataPtr(item, entry);
  box->SetCurSel(item);
  enableEditButtons(true);
  OnChange();
}

void CStraengeDialog::OnRemove() {
  OfferNetworkCapture(this, false);
  C12056Config* c = GetAwConfig();
  if (!c) return;
  // Without a captured network the search for uses below would find nothing or be incomplete, so
  // the user has to agree to go on without it.
  if (c->netState < 1 &&
      !Ask(L"Ohne erfasstes Netz kann nicht geprüft werden, ob ein Eintrag noch verwendet wird. Dennoch fortfahren?"))
    return;
  baseDataElement* entry = selectedEntry();
  CListBox* box = listBox();
  if (!entry || !box) return;
  bool used = false;
  if (vxNetContainer* network = GetNetContainer()) {
    // Checks both kinds of section for the entry's number in the current list. One hit is enough,
    // and the used flag then stops both loops.
    for (const vxNetTeilstreckeArray* sections : {&network->getTeilstrecken(), &network->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize() && !used; ++i)
        if (vxNetTeilstrecke* s = sections->GetAt(i); s && NumberOf(s->getSettings(), m_list) == entry->number)
          used = true;
  }
  if (used && !Ask(L"Dieser Eintrag ist noch in Verwendung. Trotzdem löschen?")) return;
  const int item = box->GetCurSel();
  const bool last = item == box->GetCount() - 1;
  // The row goes first, so the box never holds a pointer to an entry that has been removed. The
  // entry's number is read for the call before the removal takes place.
  box->DeleteString(static_cast<UINT>(item));
  RemoveBenennungEntry(c->namingLists, m_list, entry->number);
  // Removing the last row moves the selection up: with three rows and row 2 deleted, row 1 is
  // selected. The buttons stay off until the user selects a row.
  if (last) {
    if (box->GetCount() > 0) box->SetCurSel(box->GetCount() - 1);
    enableEditButtons(false);
  }
}

void CStraengeDialog::OnLoad() {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  CFileDialog dialog(TRUE, L"str", DefaultStrangFilePath(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, FileFilter(), this);
  if (dialog.DoModal() != IDOK) return;
  CStringArray lines;
  // The file is read before the question about discarding, so an unreadable file can't cost the
  // user the current entries.
  if (!ReadStrangFile(dialog.GetPathName(), lines)) {
    Info(L"Datei konnte nicht gelesen werden.");
    return;
  }
  // Yes replaces all three lists, not just the visible one; No merges the file into them.
  if (Ask(L"Alle aktuellen Einträge verwerfen?")) {
    ClearBenennungen(c->namingLists);
    if (CListBox* box = listBox()) box->ResetContent();
  }
  MergeStrangFileLines(c->namingLists, lines);
  refill();
  enableEditButtons(selectedEntry() != nullptr);
}

// Writes the lists as they stand in the dialog, including changes that OnOK hasn't yet stored in
// the drawing.
void CStraengeDialog::OnSave() {
  const C12056Config* c = GetAwConfig();
  if (!c) return;
  // An existing file is replaced only when the user says so; it is written beside and renamed.
  CFileDialog dialog(FALSE, L"str", DefaultStrangFilePath(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FileFilter(),
                     this);
  if (dialog.DoModal() != IDOK) return;
  CString why;
  if (!WriteStrangFile(dialog.GetPathName(), c->namingLists, &why))
    ShowModuleMessageBox(ModuleTranslate(L"Datei konnte nicht gespeichert werden") + L":\n" + dialog.GetPathName(),
                         MB_OK | MB_ICONINFORMATION);
}

void CStraengeDialog::OnAssign() {
  OfferNetworkCapture(this, false);
  C12056Config* c = GetAwConfig();
  vxNetContainer* network = GetNetContainer();
  CADWrapper* cad = Cad();
  if (!NetworkCaptured() || !cad) return;
  baseDataElement* entry = selectedEntry();
  if (!entry) {
    Info(kChooseFirst);
    return;
  }
  CStringList layers;
  c->getNetLayers(layers);
  CDrawingInteractionGuard guard(this);
  const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringArray handles;
  if (!cad->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.IsEmpty()) return;
  // Opened only after a successful selection, so an aborted or empty pick starts no transaction.
  // It spans the whole loop.
  CProjectTransaction transaction(kTransactionCommit, false);
  CWaitMessage wait;
  wait.Show(ModuleTranslate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 20);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxNetTeilstrecke* section = SectionOf(*network, handles[i]);
    // Picked objects that belong to no section are skipped. Several parts of one section simply
    // store the same number again.
    if (!section) continue;
    NumberOf(section->getSettings(), m_list) = static_cast<int16_t>(entry->number);
    section->saveToBauteile();
  }
  wait.Hide();
}

// Places the name as plain text on the layer set in the CAD variable; no section is changed. An
// entry with an empty name is treated like no selection.
void CStraengeDialog::OnLabel() {
  baseDataElement* entry = selectedEntry();
  CADWrapper* cad = Cad();
  if (!entry || entry->name.IsEmpty()) {
    Info(kChooseFirst);
    return;
  }
  if (!cad) return;
  CDrawingInteractionGuard guard(this);
  CString layer;
  cad->getStringVariable(kAw, L"LAYER_AW_TEXT", layer, 2);
  cad->placeTextOnLayer(entry->name, layer);
}

void CStraengeDialog::OnQuery() {
  OfferNetworkCapture(this, false);
  const C12056Config* c = GetAwConfig();
  vxNetContainer* network = GetNetContainer();
  CADWrapper* cad = Cad();
  if (!NetworkCaptured() || !cad) return;
  CDrawingInteractionGuard guard(this);
  CString handle;
  // Keeps asking for parts until the pick is ended or hits an object without a section.
  while (cad->pickObject(ModuleTranslate(L"Nummer/<Bauteil in Teilstrecke wählen>:"), handle)) {
    vxNetTeilstrecke* section = SectionOf(*network, handle);
    if (!section) break;
    section->highlight();
    const AwSectionSettings& s = section->getSettings();
    // A number of 0 means no name in that list, so one non-zero number is enough to open the names
    // dialog.
    if (s.strang || s.geschoss || s.raum) {
      CTsBenennungDialog naming(this);
      naming.m_stack = c->getStrangName(s.strang);
      naming.m_storey = c->getGeschossName(s.geschoss);
      naming.m_room = c->getRaumName(s.raum);
      CModuleResourceScope scope;
      naming.DoModal();
    } else {
      Info(L"Diese Teilstrecke enthält keine Benennung.");
    }
    // Must be reached for every highlighted section; an early exit added above it would leave the
    // section marked in the drawing.
    section->unhighlight();
  }
}

void CStraengeDialog::OnOK() {
  // Enter in the edit field only ends the rename; the dialog then stays open and nothing is saved
  // yet.
  if (EndEditOnEnter()) return;
  if (const C12056Config* c = GetAwConfig()) c->saveToDrawing();
  CDialogExt::OnOK();
}

void CStraengeDialog::OnCancel() {
  // Every change of the lists is dropped; names already assigned to sections stay.
  if (C12056Config* c = GetAwConfig()) LoadBenennungen(c->namingLists);
  CDialogExt::OnCancel();
}

// Returns IDCANCEL without showing anything when there is no config. Without a parent the CAD main
// window serves as owner, if a CAD interface exists.
INT_PTR EditStraenge(CWnd* parent) {
  if (!GetAwConfig()) return IDCANCEL;
  CStraengeDialog dialog(parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr));
  CModuleResourceScope scope;
  return dialog.DoModal();
}
