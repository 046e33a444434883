// The strands and storeys dialog with its naming dialog, and the strand-name file
// "Strangbezeichnungen.str": a header line, then the sections STRAENGE, GESCHOSSE and RAEUME, each
// closed by its end line, one name a line, Windows-1252 with CR LF.
#include "heatnet/HzStraengeDialog.h"

#include <afx/textfile.h>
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

#include <string>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/HzDialogRun.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Longest name in UTF-16 units. InitLists receives it, and OnEditChange also cuts to it, so a
// pasted text of 53 characters keeps its first 50.
constexpr int kStrMaxNameChars = 50;

// The lists in the file's order (strands, storeys, rooms).
CStringArray HzStrandNames::*const kStrLists[kStrandFileLists] = {&HzStrandNames::strands, &HzStrandNames::storeys,
                                                                  &HzStrandNames::rooms};

// Heating reads the header over its first 30 characters without case, ends a block at a line that
// begins with its end line, keeps empty lines as names and cuts trailing blanks.
StrandFileRules StrRules() {
  StrandFileRules rules;
  rules.headerPrefix = 30;
  rules.endByPrefix = true;
  rules.keepEmpty = true;
  rules.trimNames = true;
  return rules;
}

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

// Assigning and querying need a network, a configuration and a netState above 0. The section
// dialogs lower netState to 1 after an edit, not to 0, so a changed network still counts as ready
// here.
bool NetworkReady() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return GetHzNetwork() && c && c->netState > 0;
}

// Exact comparison: names that differ in case or inner blanks count as different, so both stay in
// a merged file.
bool Contains(const CStringArray& list, const CString& text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return true;
  return false;
}

// The dialog's size and the places of its controls.
const vxStrandNamesDialog::Geometry kStraengeGeometry{
    .width = 267,
    .height = 213,
    .tabs = CRect(7, 7, 202, 137),
    .listLeft = 17,
    .listRight = 137,
    .editColumn = {143, 193},
    .toolColumn = {205, 260},
    .hint = CRect(7, 140, 260, 188),
    .bottom = 192,
    .help = {7, 57},
    .ok = {157, 207},
    .cancel = {210, 260},
};

}  // namespace

// ---- the name file

HzStrandFileRead ParseStrandNameBytes(std::string_view bytes, HzStrandNames& names) {
  // Fills a local set first and copies it to the caller's lists only after the header was
  // accepted. On kNotOpened or kNoHeader the caller's names are therefore untouched, which OnLoad
  // relies on. Bytes that cannot be decoded are reported as kNotOpened, like a file that cannot be
  // read.
  std::wstring decoded;
  if (!afx::DecodeText(bytes, afx::TextEncoding::Cp1252, decoded)) return HzStrandFileRead::kNotOpened;
  const CStringArray lines = SplitStrandFileLines(decoded, kHzStrandLineMax);
  HzStrandNames read;
  // The list index handed to the callback counts the file's sections in order, so 0 lands in
  // strands, 1 in storeys and 2 in rooms through kStrLists. Changing the order of that table would
  // swap the sections for reading and writing alike.
  if (!ForEachStrandFileName(lines, StrRules(),
                             [&](int list, const CString& name) { (read.*kStrLists[list]).Add(name); }))
    return HzStrandFileRead::kNoHeader;
  for (CStringArray HzStrandNames::*list : kStrLists) (names.*list).Copy(read.*list);
  return HzStrandFileRead::kRead;
}

HzStrandFileRead ReadStrandNameFile(const CString& path, HzStrandNames& names) {
  std::string bytes;
  if (!afx::ReadFileBytes(path, bytes)) return HzStrandFileRead::kNotOpened;
  return ParseStrandNameBytes(bytes, names);
}

// Merges into the file instead of replacing it: names already there keep their order, and new ones
// are appended. With A, B in the file and B, C given, the file ends up with A, B, C. A name
// removed in the dialog therefore stays in the file.
bool SaveStrandNameFile(const CString& path, const HzStrandNames& names, CString* error) {
  HzStrandNames merged;
  // Anything but a complete read starts the merge from empty lists, so a missing file is created
  // and one without the expected header is written anew.
  if (ReadStrandNameFile(path, merged) != HzStrandFileRead::kRead) merged = HzStrandNames();
  CStringArray lists[kStrandFileLists];
  for (int b = 0; b < kStrandFileLists; ++b) {
    CStringArray& out = lists[b];
    out.Copy(merged.*kStrLists[b]);
    const CStringArray& given = names.*kStrLists[b];
    // The check runs against the growing output list, so a name given twice is added once.
    // Duplicates that the file already holds are kept.
    for (INT_PTR i = 0; i < given.GetSize(); ++i)
      if (!Contains(out, given[i])) out.Add(given[i]);
  }
  return WriteStrandFileLines(path, StrandFileLines(kStrandFileHeader, lists), afx::TextEncoding::Cp1252, error);
}

namespace {

// Function-local static shared by the setter and StrandNameFilePath. It lasts for the life of the
// process, and an empty path means that no override is set.
CString& StrandPathOverride() {
  static CString path;
  return path;
}

}  // namespace

void SetStrandNameFilePath(const CString& path) { StrandPathOverride() = path; }

// An override is returned as it is, without the localized lookup. Otherwise the path is built from
// the layout folder and passed through the localizer. OnLoad and OnSave both ask here, so they
// work on the same file.
CString StrandNameFilePath() {
  if (!StrandPathOverride().IsEmpty()) return StrandPathOverride();
  const CString path = GetModuleLayoutFolder() + L"Strangbezeichnungen.str";
  return CLocalizer::instance()->GetLocalizedFile(path, 1);
}

// ---- CTsBenennungDialog

CTsBenennungDialog::CTsBenennungDialog(CWnd* parent)
    : vxSectionNamesDialog({IDD, IDC_STRAND, IDC_STOREY, IDC_ROOM, kHelpTopic}, parent) {}

// ---- CStraengeDialog

BEGIN_MESSAGE_MAP(CStraengeDialog, vxStrandNamesDialog)
ON_LBN_SELCHANGE(CStraengeDialog::IDC_NAMES, &CStraengeDialog::OnSelChange)
ON_LBN_DBLCLK(CStraengeDialog::IDC_NAMES, &CStraengeDialog::OnChange)
ON_BN_CLICKED(CStraengeDialog::IDC_NEW, &CStraengeDialog::OnNew)
ON_BN_CLICKED(CStraengeDialog::IDC_CHANGE, &CStraengeDialog::OnChange)
ON_BN_CLICKED(CStraengeDialog::IDC_REMOVE, &CStraengeDialog::OnRemove)
ON_EN_CHANGE(CStraengeDialog::IDC_EDIT, &CStraengeDialog::OnEditChange)
ON_EN_KILLFOCUS(CStraengeDialog::IDC_EDIT, &CStraengeDialog::OnEditKillFocus)
ON_BN_CLICKED(CStraengeDialog::IDC_LOAD, &CStraengeDialog::OnLoad)
ON_BN_CLICKED(CStraengeDialog::IDC_SAVE, &CStraengeDialog::OnSave)
ON_BN_CLICKED(CStraengeDialog::IDC_LABEL, &CStraengeDialog::OnLabel)
ON_BN_CLICKED(CStraengeDialog::IDC_ASSIGN, &CStraengeDialog::OnAssign)
ON_BN_CLICKED(CStraengeDialog::IDC_QUERY, &CStraengeDialog::OnQuery)
ON_NOTIFY(TCN_SELCHANGE, CStraengeDialog::IDC_TABS, &CStraengeDialog::OnTabChange)
END_MESSAGE_MAP()

CStraengeDialog::CStraengeDialog(CWnd* parent)
    : vxStrandNamesDialog(IdsOf<CStraengeDialog>(), parent,
                          Template(IdsOf<CStraengeDialog>(), ButtonsOf<CStraengeDialog>(), kStraengeGeometry)) {}

CStringArray& CStraengeDialog::listOf(int tab) {
  if (tab == 1) return m_names.storeys;
  if (tab == 2) return m_names.rooms;
  return m_names.strands;
}

// Fills m_names with working copies of the configuration's lists. Nothing here writes them back
// before OnOK, so leaving with Cancel keeps the configured names. Rooms are not part of the
// configuration and start empty.
BOOL CStraengeDialog::OnInitDialog() {
  InitHint(ModuleTranslate(
      L"Wählen Sie aus den Bereichen \"Stränge\" oder \"Geschosse\" einen Namen aus und vergeben Sie diesen mit dem "
      L"Schalter \"Zuweisen\" an beliebige Teilstrecken in der Zeichnung."));
  InitLists({L"Stränge", L"Geschosse"}, kStrMaxNameChars);
  m_tab = 0;
  if (const CHzKonfiguration* c = GetHzKonfiguration()) {
    for (POSITION p = c->strandNames.GetHeadPosition(); p;) m_names.strands.Add(c->strandNames.GetNext(p));
    for (POSITION p = c->storeyNames.GetHeadPosition(); p;) m_names.storeys.Add(c->storeyNames.GetNext(p));
  }
  fillListBox();
  // fillListBox leaves no entry selected, so the buttons that need a selection start disabled.
  enableEditButtons(false);
  EnableWindows({IDC_ASSIGN, IDC_QUERY}, NetworkReady());
  return TRUE;
}

// The list box is the working copy of the tab on show: new, changed and removed names exist there
// until this method stores them in m_names. It must run before m_names is saved or the tab
// changes, or those edits are lost.
void CStraengeDialog::takeListBox() {
  CListBox* box = listBox();
  if (!box) return;
  CStringArray& list = listOf(m_tab);
  list.RemoveAll();
  for (int i = 0; i < box->GetCount(); ++i) {
    CString name;
    box->GetText(i, name);
    list.Add(name);
  }
}

// The reverse of takeListBox: throws away what the box holds and shows m_names for the current
// tab. Edits not taken over beforehand are gone.
void CStraengeDialog::fillListBox() {
  CListBox* box = listBox();
  if (!box) return;
  box->ResetContent();
  const CStringArray& list = listOf(m_tab);
  for (INT_PTR i = 0; i < list.GetSize(); ++i) box->AddString(list[i]);
  box->SetCurSel(-1);
}

void CStraengeDialog::OnSelChange() {
  CListBox* box = listBox();
  enableEditButtons(box && box->GetCurSel() >= 0);
}

// Adds an empty entry and selects it, so that OnEditChange has a row to write to while the user
// types. SetCurSel sends no LBN_SELCHANGE, hence the explicit call that enables the buttons.
void CStraengeDialog::OnNew() {
  CListBox* box = listBox();
  if (!box) return;
  const int at = box->AddString(L"");
  box->SetCurSel(at);
  enableEditButtons(true);
  // SetDlgItemText raises EN_CHANGE at once. The flag makes OnEditChange ignore it, so that only
  // the user's typing rewrites the list entry.
  m_filling = true;
  SetDlgItemText(IDC_EDIT, L"");
  m_filling = false;
  ShowWindows({IDC_EDIT}, SW_SHOW);
  GetDlgItem(IDC_EDIT)->SetFocus();
}

// Also runs on a double click in the list. It loads the selected name into the edit field under
// m_filling, then shows the field and gives it the focus; the renaming itself happens in
// OnEditChange.
void CStraengeDialog::OnChange() {
  CListBox* box = listBox();
  if (!box || box->GetCurSel() < 0) return;
  CString name;
  box->GetText(box->GetCurSel(), name);
  m_filling = true;
  SetDlgItemText(IDC_EDIT, name);
  m_filling = false;
  ShowWindows({IDC_EDIT}, SW_SHOW);
  GetDlgItem(IDC_EDIT)->SetFocus();
}

void CStraengeDialog::OnRemove() {
  CListBox* box = listBox();
  if (!box) return;
  const int at = box->GetCurSel();
  if (at < 0) return;
  const bool last = at == box->GetCount() - 1;
  box->DeleteString(static_cast<UINT>(at));
  if (last) enableEditButtons(false);
}

// Carries each keystroke straight into the selected list entry, so there is no separate step to
// confirm a name.
void CStraengeDialog::OnEditChange() {
  if (m_filling) return;
  CListBox* box = listBox();
  if (!box) return;
  const int at = box->GetCurSel();
  if (at < 0) return;
  CString text;
  GetDlgItemText(IDC_EDIT, text);
  // Writing the cut text back would call this handler again from inside itself; m_filling stops
  // that inner call.
  if (text.GetLength() > kStrMaxNameChars) {
    text.Truncate(kStrMaxNameChars);
    m_filling = true;
    SetDlgItemText(IDC_EDIT, text);
    m_filling = false;
  }
  // A list box cannot change an entry's text in place, so the row is deleted and inserted again at
  // the same index. InsertString does not sort, which keeps the position, and the position is the
  // number OnAssign stores. Deleting drops the selection, so it is set again for the next
  // keystroke.
  box->DeleteString(static_cast<UINT>(at));
  box->InsertString(at, text);
  box->SetCurSel(at);
}

// Hiding the field loses nothing, because OnEditChange has already copied the text into the list.
void CStraengeDialog::OnEditKillFocus() { ShowWindows({IDC_EDIT}, SW_HIDE); }

void CStraengeDialog::OnTabChange(NMHDR*, LRESULT* result) {
  // The tab control has already switched when this arrives, but m_tab still names the old tab.
  // Taking the box first stores its names under that old tab; after the change of m_tab they would
  // overwrite the other list.
  takeListBox();
  if (auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))) m_tab = tabs->GetCurSel() < 0 ? 0 : tabs->GetCurSel();
  fillListBox();
  enableEditButtons(false);
  if (result) *result = 0;
}

void CStraengeDialog::OnLoad() {
  const CString path = StrandNameFilePath();
  // Starts as a copy of the present names and replaces them only after a full read. Success then
  // replaces the lists of both tabs and the rooms, while the configuration is not touched until
  // OnOK.
  HzStrandNames read = m_names;
  const HzStrandFileRead how = ReadStrandNameFile(path, read);
  if (how == HzStrandFileRead::kNotOpened) {
    CString text;
    text.Format(ModuleTranslate(L"Datei konnte nicht geöffnet werden!\n%s"), path.GetString());
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (how != HzStrandFileRead::kRead) return;  // not a name file: the lists stay as they are
  m_names = read;
  fillListBox();
  enableEditButtons(false);
}

void CStraengeDialog::OnSave() {
  takeListBox();
  const CString path = StrandNameFilePath();
  HzStrandNames own = m_names;
  // Rooms can be present after OnLoad. They are cleared in the copy only, and since saving merges,
  // the rooms already in the file remain there.
  own.rooms.RemoveAll();  // the dialog keeps no rooms
  CString why;
  if (!SaveStrandNameFile(path, own, &why)) {
    ShowModuleMessageBox(ModuleTranslate(L"Fehler beim Schreiben der Datei:") + L"\n" + path, MB_OK | MB_ICONWARNING);
    return;
  }
  Info(L"Einstellungen wurden in Strangbezeichnungen.str gespeichert.");
}

void CStraengeDialog::OnLabel() {
  CListBox* box = listBox();
  if (!box || box->GetCurSel() < 0) {
    Info(L"Wählen Sie zuerst einen Text aus der Liste.");
    return;
  }
  CString name;
  box->GetText(box->GetCurSel(), name);
  CADWrapper* cad = Cad();
  // Leaves before the interaction begins, so that each beginDrawingInteraction here is matched by
  // its end.
  if (!cad) return;
  cad->beginDrawingInteraction(this, 1);
  CString layer;
  cad->getStringVariable(Module(), GetHzNetKind() == 1 ? L"LAYER_KA_TEXT" : L"LAYER_HEIZUNG_TEXT", layer, 2);
  cad->placeTextOnLayer(name, layer);
  cad->endDrawingInteraction(this, 1);
}

// Stores the selected name in the picked sections as its position in the list, not as text. The
// order of the names is thus what ties a stored number to its name.
void CStraengeDialog::OnAssign() {
  CListBox* box = listBox();
  CHzRodevuze* net = GetHzNetwork();
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  // NetworkReady also proves that net and c are not null, which is why neither is tested again
  // below.
  if (!NetworkReady() || !box || box->GetCurSel() < 0 || !cad) return;
  // Numbers count from 1, because OnQuery reads 0 as no name: the first entry is stored as 1, the
  // third as 3.
  const int number = box->GetCurSel() + 1;
  cad->beginDrawingInteraction(this, 1);
  CStringList layers;
  c->getNetLayers(layers);
  CStringArray handles;
  if (SelectComponentsOnLayers(handles, layers, false)) {
    CWaitMessage wait;
    wait.Show(ModuleTranslate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 20);
    {
      // One transaction spans all picked sections and closes with its block, before the drawing
      // interaction ends.
      CProjectTransaction transaction(kTransactionCommit, false);
      for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
        vxNetTeilstrecke* section = nullptr;
        // Picked components that belong to no section are passed over, and the rest are still
        // assigned.
        if (!net->findTeilstreckeOfBauteil(handles[i], section) || !section) continue;
        HzSectionValues& values = section->getStoredValues();
        // Slot 1 holds the strand number and slot 2 the storey number, so assigning a storey
        // leaves the strand as it was.
        values.shorts[m_tab == 1 ? 2 : 1] = static_cast<int16_t>(number);
        section->saveValuesToPipes();
      }
    }
    wait.Show(nullptr, 100);
    wait.Hide();
  }
  cad->endDrawingInteraction(this, 1);
}

void CStraengeDialog::OnQuery() {
  CHzRodevuze* net = GetHzNetwork();
  CADWrapper* cad = Cad();
  if (!NetworkReady() || !cad) return;
  cad->beginDrawingInteraction(this, 1);
  CString handle;
  // Picks one section after another until the pick is ended or hits a component outside any
  // section. That exit comes before highlight, so a highlighted section always reaches its
  // unhighlight.
  while (cad->pickObject(ModuleTranslate(L"Nummer/<Bauteil in Teilstrecke wählen>:"), handle)) {
    vxNetTeilstrecke* section = nullptr;
    if (!net->findTeilstreckeOfBauteil(handle, section) || !section) break;
    section->highlight();
    const HzSectionValues& values = section->getStoredValues();
    if (values.shorts[1] > 0 || values.shorts[2] > 0) {
      CTsBenennungDialog naming(GetParent());
      // Turns a stored number back into its name: 2 gives list[1]. Zero, or a number beyond the
      // end of a shortened list, gives an empty text instead of an access out of range.
      auto nth = [](const CStringArray& list, int n) {
        return n >= 1 && n <= list.GetSize() ? list[n - 1] : CString();
      };
      naming.m_stack = nth(m_names.strands, values.shorts[1]);
      naming.m_storey = nth(m_names.storeys, values.shorts[2]);
      // The room name comes from the radiator and not from a stored number. The cast yields null
      // where the section has none, and the room then stays unset.
      if (auto* radiator = dynamic_cast<HzHeizkoerper*>(section->findLastBauteilByType(HZ_HEIZKOERPER)))
        naming.m_room = radiator->radiatorData.getRoomText();
      CModuleResourceScope scope;
      naming.DoModal();
    } else {
      Info(L"Diese Teilstrecke enthält keine Benennung.");
    }
    section->unhighlight();
  }
  cad->endDrawingInteraction(this, 1);
}

void CStraengeDialog::OnOK() {
  // When EndEditOnEnter reports that it used the key, the dialog stays open and nothing is saved.
  if (EndEditOnEnter()) return;
  takeListBox();
  if (CHzKonfiguration* c = GetHzKonfiguration()) {
    // The configuration keeps each list as one ";"-separated text.
    auto take = [](const CStringArray& from, CStringList& to) {
      to.RemoveAll();
      for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        CString name = from[i];
        // A semicolon inside a name would split it in two when the text is read again and shift
        // the number of every later name. "Bad; EG" is therefore kept as "Bad, EG".
        name.Replace(L';', L',');
        to.AddTail(name);
      }
    };
    take(m_names.strands, c->strandNames);
    take(m_names.storeys, c->storeyNames);
    c->save();
  }
  CDialogExt::OnOK();
}

INT_PTR RunHzStrandNaming(CWnd* parent) { return RunHzSettingsDialog<CStraengeDialog>(parent, true); }
