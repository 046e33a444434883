#include "VexaroPlanungUI/symbols/DlgSymbolProperties.h"

#include <algorithm>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/path.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

using D = CDlgSymbolProperties;

const UINT kEdits[] = {D::IDC_BLOCK, D::IDC_SLIDE,        D::IDC_SECOND_BLOCK, D::IDC_ATTR1,   D::IDC_ATTR2,
                       D::IDC_INFO,  D::IDC_ABBREVIATION, D::IDC_TEXT,         D::IDC_COMMAND, D::IDC_LAYER_COMPONENT};

struct Flag {
  UINT id;
  const wchar_t* name;
};
// Flags stored by OnOK in this order; "UsedInCalculations" and "NoZPart" after "Osnap".
const Flag kFlags[] = {{D::IDC_PAIR, L"UseBlockPair"},
                       {D::IDC_ASK_ROTATION, L"AskRotation"},
                       {D::IDC_ASK_SIZE, L"AskSize"},
                       {D::IDC_SYMBOL_FACTOR, L"UseSymbolFactor"},
                       {D::IDC_EXPLODE, L"Explode"},
                       {D::IDC_ADJUST_LAYER, L"AdjustLayer"},
                       {D::IDC_ASK_ATTRIBUTES, L"AskAttributes"},
                       {D::IDC_MEDIUM, L"UseMedium"}};

struct Bit {
  UINT id;
  int bit;
};
const Bit kOsnap[] = {{D::IDC_OSNAP_NEAREST, 512},
                      {D::IDC_OSNAP_END, 1},
                      {D::IDC_OSNAP_MID, 2},
                      {D::IDC_OSNAP_INTERSECTION, 32},
                      {D::IDC_OSNAP_NODE, 8}};

using DlgSymbols::DataText;

int ToInt(const CString& s) { return static_cast<int>(std::wcstol(s.GetString(), nullptr, 10)); }

// Replaces a leaf's value (as its only value) or adds the leaf, also empty.
void WriteLeaf(CNode* node, const wchar_t* name, const CString& value) {
  if (!node) return;
  if (CLeaf* leaf = node->FindLeaf(name))
    leaf->SetOnlyValue(value, L':');
  else
    node->AddLeaf(new CLeaf(name, value, false));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSymbolProperties, CDialogExt)
ON_CONTROL_RANGE(EN_CHANGE, CDlgSymbolProperties::IDC_CREATE_SLIDE, CDlgSymbolProperties::IDC_LAYER_COMPONENT,
                 &CDlgSymbolProperties::OnEditChange)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_CALC, CDlgSymbolProperties::IDC_CALC,
                 &CDlgSymbolProperties::OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_ASK_ATTRIBUTES, CDlgSymbolProperties::IDC_ADJUST_LAYER,
                 &CDlgSymbolProperties::OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_NO_Z, CDlgSymbolProperties::IDC_NO_Z,
                 &CDlgSymbolProperties::OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_MEDIUM, CDlgSymbolProperties::IDC_MEDIUM,
                 &CDlgSymbolProperties::OnFlagClicked)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_OSNAP_CURRENT, &CDlgSymbolProperties::OnOsnapCurrent)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_OSNAP_END, CDlgSymbolProperties::IDC_OSNAP_MID,
                 &CDlgSymbolProperties::OnOsnapBit)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_OSNAP_NEAREST, CDlgSymbolProperties::IDC_OSNAP_NEAREST,
                 &CDlgSymbolProperties::OnOsnapBit)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_OSNAP_INTERSECTION, CDlgSymbolProperties::IDC_OSNAP_INTERSECTION,
                 &CDlgSymbolProperties::OnOsnapBit)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_OSNAP_NODE, CDlgSymbolProperties::IDC_OSNAP_NODE,
                 &CDlgSymbolProperties::OnOsnapBit)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_SYMBOL_FACTOR, &CDlgSymbolProperties::OnSymbolFactor)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_ASK_SIZE, &CDlgSymbolProperties::OnAskSize)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_EXPLODE, &CDlgSymbolProperties::OnExplode)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_PAIR, &CDlgSymbolProperties::OnPair)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_BLOCK_BROWSE, CDlgSymbolProperties::IDC_BLOCK_BROWSE,
                 &CDlgSymbolProperties::OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_SLIDE_BROWSE, CDlgSymbolProperties::IDC_SLIDE_BROWSE,
                 &CDlgSymbolProperties::OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, CDlgSymbolProperties::IDC_SECOND_BROWSE, CDlgSymbolProperties::IDC_SECOND_BROWSE,
                 &CDlgSymbolProperties::OnBrowse)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_CREATE_BLOCK, &CDlgSymbolProperties::OnCreateBlock)
ON_BN_CLICKED(CDlgSymbolProperties::IDC_CREATE_SLIDE, &CDlgSymbolProperties::OnCreateSlide)
END_MESSAGE_MAP()

CDlgSymbolProperties::CDlgSymbolProperties(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CVexaroVarsMgr::get(L"VX3D_RIDAZOMODE", ridazoMode, 1);
  CDialogTemplate t(IDD, L"Symboleigenschaften", 330, 300, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  const DWORD tab = WS_TABSTOP;
  t.LText(IDC_STATIC, L"Blockname/-datei", CRect(7, 8, 80, 16))
      .EditText(IDC_BLOCK, CRect(82, 6, 260, 18), ES_AUTOHSCROLL | tab)
      .PushButton(IDC_BLOCK_BROWSE, L"...", CRect(262, 6, 276, 18), tab)
      .PushButton(IDC_CREATE_BLOCK, L"erzeugen <", CRect(278, 6, 323, 18), tab)
      .LText(IDC_STATIC, L"Slidename/-datei", CRect(7, 24, 80, 32))
      .EditText(IDC_SLIDE, CRect(82, 22, 260, 34), ES_AUTOHSCROLL | tab)
      .PushButton(IDC_SLIDE_BROWSE, L"...", CRect(262, 22, 276, 34), tab)
      .PushButton(IDC_CREATE_SLIDE, L"erzeugen <", CRect(278, 22, 323, 34), tab)
      .AutoCheckBox(IDC_PAIR, L"verbinden mit Block", CRect(7, 40, 80, 50), tab)
      .EditText(IDC_SECOND_BLOCK, CRect(82, 38, 260, 50), ES_AUTOHSCROLL | tab)
      .PushButton(IDC_SECOND_BROWSE, L"...", CRect(262, 38, 276, 50), tab)
      .LText(IDC_STATIC, L"1. Attr.", CRect(82, 56, 110, 64))
      .EditText(IDC_ATTR1, CRect(112, 54, 180, 66), ES_AUTOHSCROLL | tab)
      .LText(IDC_STATIC, L"2. Attr.", CRect(190, 56, 218, 64))
      .EditText(IDC_ATTR2, CRect(220, 54, 288, 66), ES_AUTOHSCROLL | tab)
      .LText(IDC_STATIC, L"Info", CRect(7, 74, 80, 82))
      .EditText(IDC_INFO, CRect(82, 72, 323, 84), ES_AUTOHSCROLL | tab)
      .LText(IDC_STATIC, L"Kürzel", CRect(7, 90, 80, 98))
      .EditText(IDC_ABBREVIATION, CRect(82, 88, 160, 100), ES_AUTOHSCROLL | tab)
      .LText(IDC_STATIC, L"Beschreibung", CRect(7, 106, 80, 114))
      .EditText(IDC_TEXT, CRect(82, 104, 323, 134), ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | tab)
      .LText(IDC_STATIC, L"Befehl absetzen", CRect(7, 142, 80, 150))
      .EditText(IDC_COMMAND, CRect(82, 140, 323, 152), ES_AUTOHSCROLL | tab)
      .LText(IDC_STATIC, L"Komponente", CRect(7, 158, 80, 166))
      .EditText(IDC_LAYER_COMPONENT, CRect(82, 156, 200, 168), ES_AUTOHSCROLL | tab)
      .AutoCheckBox(IDC_CALC, L"Verwendbar für Rodevuzeberechnung", CRect(7, 176, 160, 186), tab)
      .AutoCheckBox(IDC_ASK_ROTATION, L"Drehung abfragen", CRect(7, 188, 160, 198), tab)
      .AutoCheckBox(IDC_ASK_SIZE, L"Größe abfragen", CRect(7, 200, 160, 210), tab)
      .AutoCheckBox(IDC_SYMBOL_FACTOR, L"Symbolfaktor anwenden", CRect(7, 212, 160, 222), tab)
      .AutoCheckBox(IDC_EXPLODE, L"in Ursprung auflösen", CRect(7, 224, 160, 234), tab)
      .AutoCheckBox(IDC_ADJUST_LAYER, L"incl. Layer anpassen", CRect(17, 236, 160, 246), tab)
      .AutoCheckBox(IDC_ASK_ATTRIBUTES, L"Attribute abfragen", CRect(7, 248, 160, 258), tab)
      .AutoCheckBox(IDC_MEDIUM, L"Medium verwenden", CRect(7, 260, 160, 270), tab)
      .GroupBox(IDC_STATIC, L"Objektfang", CRect(170, 172, 323, 270))
      .AutoCheckBox(IDC_OSNAP_CURRENT, L"aktuell eingestellter", CRect(176, 182, 318, 192), tab)
      .AutoCheckBox(IDC_OSNAP_NEAREST, L"Nächster", CRect(176, 194, 318, 204), tab)
      .AutoCheckBox(IDC_OSNAP_END, L"Endpunkt", CRect(176, 206, 318, 216), tab)
      .AutoCheckBox(IDC_OSNAP_MID, L"Mittelpunkt", CRect(176, 218, 318, 228), tab)
      .AutoCheckBox(IDC_OSNAP_INTERSECTION, L"Schnittpunkt", CRect(176, 230, 318, 240), tab)
      .AutoCheckBox(IDC_OSNAP_NODE, L"Punkt", CRect(176, 242, 318, 252), tab)
      .AutoCheckBox(IDC_NO_Z, L"ohne Z-Anteil", CRect(176, 256, 318, 266), tab)
      .DefPushButton(IDOK, L"OK", CRect(218, 278, 268, 292), tab)
      .PushButton(IDCANCEL, L"Abbrechen", CRect(273, 278, 323, 292), tab);
  SetTemplate(t);
}

void CDlgSymbolProperties::SetData(CSymbolFile* file, CNode* node) {
  symbolFile = file;
  symbolNode = node;
}

INT_PTR CDlgSymbolProperties::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

bool CDlgSymbolProperties::IsLocked() const { return symbolFile && symbolFile->inSupport && ridazoMode == 0; }

CString CDlgSymbolProperties::Text(int id) const {
  CString s;
  GetDlgItemText(id, s);
  return s;
}

BOOL CDlgSymbolProperties::OnInitDialog() {
  m_filling = true;
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x0C070000, planung::GetTranslationModule());
  SetRegistryPath(planung::DialogsRegPath(), L"DlgSymbolProperties_WndPos");
  RestorePosition(0);
  if (symbolFile && symbolNode) {
    auto value = [&](const wchar_t* name) { return symbolFile->GetSymbolValue(symbolNode, name); };
    const CString block = value(L"BlockName");
    SetDlgItemText(IDC_BLOCK, block);
    CString slide = value(L"SlideName");
    if (slide.IsEmpty()) slide = CFilePath(block).GetShortFileName();
    SetDlgItemText(IDC_SLIDE, slide);
    SetDlgItemText(IDC_SECOND_BLOCK, value(L"SecondBlockName"));
    SetDlgItemText(IDC_ATTR1, value(L"AttributeName1"));
    SetDlgItemText(IDC_ATTR2, value(L"AttributeName2"));
    SetDlgItemText(IDC_INFO, DataText(value(L"DisplayName")));
    SetDlgItemText(IDC_ABBREVIATION, DataText(value(L"Abbreviation")));
    SetDlgItemText(IDC_TEXT, DataText(value(L"Text")));
    SetDlgItemText(IDC_COMMAND, value(L"Command"));
    SetDlgItemText(IDC_LAYER_COMPONENT, value(L"LayerComponent"));
    for (const Flag& f : kFlags) CheckDlgButton(f.id, ToInt(value(f.name)) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CALC, ToInt(value(L"UsedInCalculations")) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_NO_Z, ToInt(value(L"NoZPart")) ? BST_CHECKED : BST_UNCHECKED);
    const int osnap = ToInt(value(L"Osnap")) & 0x7FF;
    CheckDlgButton(IDC_OSNAP_CURRENT, osnap == 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const Bit& b : kOsnap) CheckDlgButton(b.id, (osnap & b.bit) ? BST_CHECKED : BST_UNCHECKED);
    ApplyPairRule();
    if (CWnd* w = GetDlgItem(IDC_ADJUST_LAYER)) w->EnableWindow(Checked(IDC_EXPLODE));
    if (IsLocked()) {
      EnableWindows({IDC_CREATE_BLOCK, IDC_BLOCK_BROWSE, IDC_CREATE_SLIDE, IDC_SLIDE_BROWSE, IDC_SECOND_BROWSE,
                     IDC_PAIR, IDC_ASK_ROTATION, IDC_ASK_SIZE, IDC_SYMBOL_FACTOR, IDC_EXPLODE, IDC_ADJUST_LAYER,
                     IDC_ASK_ATTRIBUTES, IDC_CALC},
                    FALSE);
      for (UINT id : {IDC_BLOCK, IDC_SLIDE, IDC_SECOND_BLOCK, IDC_ATTR1, IDC_ATTR2, IDC_LAYER_COMPONENT, IDC_COMMAND})
        if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_SETREADONLY, TRUE, 0);
    }
    SetDlgItemText(IDC_OSNAP_NEAREST, planung::Tr("@Objektfang@Nächster"));
    SetDlgItemText(IDC_OSNAP_END, planung::Tr("@Objektfang@Endpunkt"));
    SetDlgItemText(IDC_OSNAP_MID, planung::Tr("@Objektfang@Mittelpunkt"));
    SetDlgItemText(IDC_OSNAP_INTERSECTION, planung::Tr("@Objektfang@Schnittpunkt"));
    SetDlgItemText(IDC_OSNAP_NODE, planung::Tr("@Objektfang@Punkt"));
  }
  m_filling = false;
  modified = 0;
  return TRUE;
}

void CDlgSymbolProperties::ApplyPairRule() {
  const bool pair = Checked(IDC_PAIR);
  if (CWnd* w = GetDlgItem(IDC_SECOND_BROWSE)) w->EnableWindow(pair && !IsLocked());
  for (UINT id : {IDC_SECOND_BLOCK, IDC_ATTR1, IDC_ATTR2})
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_SETREADONLY, pair && !IsLocked() ? FALSE : TRUE, 0);
}

void CDlgSymbolProperties::OnEditChange(UINT nID) {
  if (m_filling) return;
  for (UINT id : kEdits)
    if (id == nID) modified = 1;
}

void CDlgSymbolProperties::OnFlagClicked(UINT) { modified = 1; }

void CDlgSymbolProperties::OnOsnapCurrent() {
  for (const Bit& b : kOsnap) CheckDlgButton(b.id, BST_UNCHECKED);
  modified = 1;
}

void CDlgSymbolProperties::OnOsnapBit(UINT) {
  CheckDlgButton(IDC_OSNAP_CURRENT, BST_UNCHECKED);
  modified = 1;
}

void CDlgSymbolProperties::OnSymbolFactor() {
  CheckDlgButton(IDC_ASK_SIZE, BST_UNCHECKED);
  modified = 1;
}

void CDlgSymbolProperties::OnAskSize() {
  CheckDlgButton(IDC_SYMBOL_FACTOR, BST_UNCHECKED);
  modified = 1;
}

void CDlgSymbolProperties::OnExplode() {
  if (CWnd* w = GetDlgItem(IDC_ADJUST_LAYER)) w->EnableWindow(Checked(IDC_EXPLODE));
  modified = 1;
}

void CDlgSymbolProperties::OnPair() {
  ApplyPairRule();
  modified = 1;
}

void CDlgSymbolProperties::StoreText(const wchar_t* name, const CString& value) {
  if (!symbolFile || !symbolNode) return;
  if (!IsLocked()) {
    symbolFile->SetSymbolValue(symbolNode, name, value);
    return;
  }
  if (symbolFile->GetSymbolValue(symbolNode, name) == value) return;
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  const CString block = Symbols::GetSymbolValue(symbolNode, L"BlockName");
  mgr->GetUserFile(TRUE);
  CNode* user = mgr->FindUserSymbol(block, TRUE);
  if (!user) return;
  // later reloads of the supplied file take the user's value again
  mgr->userSymbols[NormalizeSymbolName(block).GetString()] = user;
  std::vector<CNode*> same;
  mgr->CollectSymbolsByBlockName(block, same);
  if (std::find(same.begin(), same.end(), symbolNode) == same.end()) same.push_back(symbolNode);
  for (CNode* n : same) WriteLeaf(n, name, value);
  WriteLeaf(user, name, value);
}

void CDlgSymbolProperties::StoreInt(const wchar_t* name, int value) {
  if (!symbolFile || !symbolNode) return;
  CString text;
  text.Format(L"%i", value);
  if (text == symbolFile->GetDefaultValue(name)) {
    symbolFile->RemoveValue(symbolNode, name);
    if (IsLocked())
      if (CNode* user = CSymbolFileManager::GetInstance()->FindUserSymbol(
              Symbols::GetSymbolValue(symbolNode, L"BlockName"), FALSE))
        symbolFile->RemoveValue(user, name);
    return;
  }
  StoreText(name, text);
}

void CDlgSymbolProperties::OnOK() {
  // the controls' values before the window goes
  struct TextValue {
    const wchar_t* name;
    CString value;
  };
  std::vector<TextValue> texts = {{L"BlockName", Text(IDC_BLOCK)},
                                  {L"SecondBlockName", Text(IDC_SECOND_BLOCK)},
                                  {L"AttributeName1", Text(IDC_ATTR1)},
                                  {L"AttributeName2", Text(IDC_ATTR2)},
                                  {L"DisplayName", Text(IDC_INFO)},
                                  {L"Abbreviation", Text(IDC_ABBREVIATION)},
                                  {L"Text", Text(IDC_TEXT)},
                                  {L"Command", Text(IDC_COMMAND)},
                                  {L"LayerComponent", Text(IDC_LAYER_COMPONENT)}};
  std::vector<std::pair<const wchar_t*, int>> flags;
  for (const Flag& f : kFlags) flags.emplace_back(f.name, Checked(f.id) ? 1 : 0);
  const CString slide = Text(IDC_SLIDE);
  const CString block = Text(IDC_BLOCK);
  int osnap = 0;
  if (!Checked(IDC_OSNAP_CURRENT))
    for (const Bit& b : kOsnap)
      if (Checked(b.id)) osnap += b.bit;
  const int calc = Checked(IDC_CALC) ? 1 : 0;
  const int noZ = Checked(IDC_NO_Z) ? 1 : 0;

  CDialogExt::OnOK();
  if (!modified || !symbolNode) return;
  for (const TextValue& t : texts) StoreText(t.name, t.value);
  for (const auto& [name, v] : flags) StoreInt(name, v);
  if (!(slide.CompareNoCase(block) == 0 && !symbolNode->FindLeaf(L"SlideName"))) StoreText(L"SlideName", slide);
  if (symbolFile->GetSymbolValue(symbolNode, L"SlideName").CompareNoCase(block) == 0)
    symbolFile->RemoveValue(symbolNode, L"SlideName");
  StoreInt(L"Osnap", osnap);
  StoreInt(L"UsedInCalculations", calc);
  StoreInt(L"NoZPart", noZ);
}

CString CDlgSymbolProperties::Folder(const wchar_t* sub) const {
  const CString dir = symbolFile ? CString(CFilePath(symbolFile->path).GetDirPath()) : CString();
  return dir + sub + L"\\";
}

CString CDlgSymbolProperties::FullPath(const CString& name, const wchar_t* sub, const wchar_t* ext) const {
  CFilePath path = CFilePath(name).IsAbsolute() ? CFilePath(name) : CFilePath(Folder(sub) + name);
  if (ext && path.GetFileExt().IsEmpty()) path.SetFileExt(ext);
  return path.Normalized();
}

void CDlgSymbolProperties::OnBrowse(UINT nID) {
  const bool slide = nID == IDC_SLIDE_BROWSE;
  const UINT field = nID == IDC_BLOCK_BROWSE ? IDC_BLOCK : nID == IDC_SECOND_BROWSE ? IDC_SECOND_BLOCK : IDC_SLIDE;
  const wchar_t* sub = slide ? L"Slides" : L"Symbols";
  const bool dwg = nID == IDC_SECOND_BROWSE || (nID == IDC_BLOCK_BROWSE && !planung::GetApp().m_bInRevit);
  const wchar_t* ext = slide ? L"sld" : dwg ? L"dwg" : nullptr;
  CString filter;
  if (ext)
    filter.Format(L"%s|*.%s|%s|*.*|", planung::Tr(slide ? "Slide-Dateien" : "Zeichnungsdateien").GetString(), ext,
                  planung::Tr("Alle Dateien").GetString());
  CString initial = Text(field);
  if (slide && initial.IsEmpty()) initial = Text(IDC_BLOCK);
  const CString folder = Folder(sub);
  AfxCreateDirectories(folder);
  const CString start = initial.IsEmpty() ? folder : FullPath(initial, sub, ext);
  CFileDialog dlg(TRUE, ext, start, 0x00800004, filter.IsEmpty() ? nullptr : filter.GetString(), this);
  dlg.m_ofn.lpstrTitle = nullptr;
  const CString title = planung::Tr("Datei wählen");
  dlg.m_ofn.lpstrTitle = title.GetString();
  if (dlg.DoModal() != IDOK) return;
  const CFilePath chosen = CFilePath(dlg.GetPathName()).Normalized();
  const CDirPath base = CDirPath(folder).Normalized();
  CString value;
  if (CDirPath(chosen.GetDirPath()).IsEqual(base)) {
    value = chosen.GetFileName();
    if (ext && chosen.GetFileExt().CompareNoCase(ext) == 0) value = CFilePath(value).GetShortFileName();
  } else {
    const CString b = CDirPath(base).Trimmed() + L"\\";
    if (chosen.GetLength() > b.GetLength() && chosen.Left(b.GetLength()).CompareNoCase(b) == 0)
      value = chosen.Mid(b.GetLength());
    else
      value = chosen;  // outside the folder: the full path
  }
  SetDlgItemText(field, value);
  modified = 1;
}

void CDlgSymbolProperties::OnCreateBlock() {
  const CString blockText = Text(IDC_BLOCK);
  if (blockText.IsEmpty()) {
    AfxMessageBox(planung::Tr("Geben Sie bitte einen Blocknamen ein."), MB_ICONEXCLAMATION);
    if (CWnd* w = GetDlgItem(IDC_BLOCK)) w->SetFocus();
    return;
  }
  const CString block = FullPath(blockText, L"Symbols", L"dwg");
  if (PathFileExists(block) &&
      AfxMessageBox(planung::Tr("Zeichnung ist schon vorhanden. Überschreiben?"), MB_YESNO) != IDYES)
    return;
  CreateDirectory(Folder(L"Symbols"), nullptr);
  CString slideText = Text(IDC_SLIDE);
  if (slideText.IsEmpty()) slideText = CFilePath(block).GetShortFileName();
  CString slide = FullPath(slideText, L"Slides", L"sld");
  CreateDirectory(Folder(L"Slides"), nullptr);
  OnOK();
  if (PathFileExists(slide)) slide.Empty();
  CVexaroVarsMgr::make(L"SYMBOLS_BLOCKFILE", block, 1);
  CVexaroVarsMgr::set(L"SYMBOLS_BLOCKFILE", block, 1);
  CVexaroVarsMgr::make(L"SYMBOLS_SLIDEFILE", slide, 1);
  CVexaroVarsMgr::set(L"SYMBOLS_SLIDEFILE", slide, 1);
  DlgSymbols::ExecuteCommand(L"CreateSymbolBlock");
}

void CDlgSymbolProperties::OnCreateSlide() {
  const CString slideText = Text(IDC_SLIDE);
  if (slideText.IsEmpty()) {
    AfxMessageBox(planung::Tr("Geben Sie bitte einen Slidenamen ein."), MB_ICONEXCLAMATION);
    if (CWnd* w = GetDlgItem(IDC_SLIDE)) w->SetFocus();
    return;
  }
  const CString slide = FullPath(slideText, L"Slides", L"sld");
  CreateDirectory(Folder(L"Slides"), nullptr);
  OnOK();
  CVexaroVarsMgr::make(L"SYMBOLS_SLIDEFILE", slide, 1);
  CVexaroVarsMgr::set(L"SYMBOLS_SLIDEFILE", slide, 1);
  DlgSymbols::ExecuteCommand(L"CreateSymbolSlide");
}
