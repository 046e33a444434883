// The apartment-station assistant: catalogue and selection levels, product
// picture, texts and link, requirements and meters, the design check in the
// status box, and "Zeichnen <" with the values it keeps in the registry.
#include "VexaroPlanungUI/stations/DlgWohnungsstation.h"

#include "corebase/ClrEdit.h"

#include <afxwin.h>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/stations/DesignCheck.h"
#include "VexaroPlanungUI/stations/DlgAnforderung.h"
#include "VexaroPlanungUI/stations/ResultTree.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/DdxEx.h"
#include "corebase/FilePath.h"
#include "corebase/RegUtil.h"

namespace {

constexpr COLORREF kErrorColor = RGB(255, 0, 0);
constexpr int kLinkInset = 20;  // pixels the link area keeps from the picture's edges

bool StartsWithNoCase(const CString& s, const wchar_t* prefix) {
  const CString p(prefix);
  return s.GetLength() >= p.GetLength() && s.Left(p.GetLength()).CompareNoCase(p) == 0;
}

// Works on its own copy, so OnDataSheet can compare in lower case and still open the path in its
// original spelling.
CString Lower(CString s) {
  s.MakeLower();
  return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgWohnungsstation, CDialogExt)

BEGIN_MESSAGE_MAP(CDlgWohnungsstation, CDialogExt)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_DRAW, &CDlgWohnungsstation::OnDraw)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_DELETE, &CDlgWohnungsstation::OnDelete)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_GET, &CDlgWohnungsstation::OnGet)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_DATASHEET, &CDlgWohnungsstation::OnDataSheet)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_ACCESSORIES, &CDlgWohnungsstation::OnAccessories)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_REQ_TW, &CDlgWohnungsstation::OnReqTw)
ON_BN_CLICKED(CDlgWohnungsstation::IDC_REQ_HZ, &CDlgWohnungsstation::OnReqHz)
ON_CBN_SELCHANGE(CDlgWohnungsstation::IDC_CATALOG, &CDlgWohnungsstation::OnCatalogChange)
ON_CONTROL_RANGE(CBN_SELCHANGE, CDlgWohnungsstation::IDC_LEVEL_FIRST, CDlgWohnungsstation::IDC_LEVEL_LAST,
                 &CDlgWohnungsstation::OnLevelChange)
ON_CONTROL_RANGE(EN_KILLFOCUS, CDlgWohnungsstation::IDC_WMZ_FLOW, CDlgWohnungsstation::IDC_WZ_DP,
                 &CDlgWohnungsstation::OnMeterKillFocus)
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDlgWohnungsstation::CDlgWohnungsstation(CNode* in, CWnd* pParent) : CDialogExt(IDD, pParent), input(in) {
  CDialogTemplate t(IDD, L"Assistent Frischwasser- und Wohnungsstationen", 460, 300);
  t.LText(IDC_STATIC, L"Hersteller", CRect(7, 7, 80, 17))
      .ComboBox(IDC_CATALOG, CRect(7, 18, 200, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"Produktgruppe", CRect(7, 34, 80, 44))
      .LText(IDC_STATIC, L"Produktauswahl", CRect(7, 46, 80, 56));
  // The ids count up from IDC_LEVEL_FIRST, and OnLevelChange gets the level back by subtracting
  // it, so they must stay consecutive and within the range of the message map. Each box lies 14
  // units below the one before: level 2 starts at 58 + 28 = 86.
  for (int i = 0; i < kLevels; ++i)
    t.ComboBox(IDC_LEVEL_FIRST + i, CRect(7, 58 + 14 * i, 200, 140 + 14 * i),
               CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  t.GroupBox(IDC_WMZ_GROUP, L"Wärmemengenzähler", CRect(210, 7, 330, 50))
      .LText(IDC_STATIC, L"Nennvolumenstrom [m³/h]", CRect(214, 18, 290, 28))
      .EditText(IDC_WMZ_FLOW, CRect(292, 17, 326, 28))
      .LText(IDC_STATIC, L"Druckverlust [mbar]", CRect(214, 32, 290, 42))
      .EditText(IDC_WMZ_DP, CRect(292, 31, 326, 42))
      .GroupBox(IDC_WZ_GROUP, L"Wasserzähler", CRect(334, 7, 453, 50))
      .LText(IDC_STATIC, L"Nennvolumenstrom [m³/h]", CRect(338, 18, 414, 28))
      .EditText(IDC_WZ_FLOW, CRect(416, 17, 450, 28))
      .LText(IDC_STATIC, L"Druckverlust [mbar]", CRect(338, 32, 414, 42))
      .EditText(IDC_WZ_DP, CRect(416, 31, 450, 42))
      .PushButton(IDC_ACCESSORIES, L"Auswahl Zubehörmaterial...", CRect(210, 56, 330, 70))
      .PushButton(IDC_REQ_TW, L"Trinkwasser...", CRect(334, 56, 392, 70))
      .PushButton(IDC_REQ_HZ, L"Fußbodenheizung...", CRect(395, 56, 453, 70), WS_DISABLED)
      .LText(IDC_PICTURE, L"", CRect(210, 76, 330, 176))
      .LText(IDC_LINK, L"", CRect(210, 178, 330, 188))
      .LText(IDC_LOGO, L"", CRect(334, 76, 453, 110))
      .PushButton(IDC_DATASHEET, L"Datenblatt ...", CRect(334, 114, 453, 128))
      .EditText(IDC_TECHINFO, CRect(334, 132, 453, 188), ES_MULTILINE | ES_READONLY)
      .GroupBox(IDC_STATIC, L"Anforderungen an das Gerät", CRect(7, 200, 453, 250))
      .EditText(IDC_SUMMARY, CRect(12, 210, 230, 246), ES_MULTILINE | ES_READONLY)
      .EditText(IDC_FBH_TEXT, CRect(234, 210, 448, 246), ES_MULTILINE | ES_READONLY)
      .EditText(IDC_STATUS, CRect(7, 254, 453, 276), ES_MULTILINE | ES_READONLY)
      .AutoCheckBox(IDC_MIRROR, L"spiegeln", CRect(7, 282, 60, 292), WS_TABSTOP)
      .DefPushButton(IDC_DRAW, L"Zeichnen <", CRect(180, 280, 240, 294))
      .PushButton(IDC_DELETE, L"Löschen <", CRect(244, 280, 304, 294))
      .PushButton(IDC_GET, L"Holen <", CRect(308, 280, 368, 294))
      .PushButton(IDCANCEL, L"Beenden", CRect(393, 280, 453, 294));
  // The link text is shown only while the cursor is over the picture's link area.
  for (CDlgItemTemplate& item : t.items)
    if (item.nID == IDC_LINK) item.style &= ~WS_VISIBLE;
  SetTemplate(t);
}

CDlgWohnungsstation::~CDlgWohnungsstation() = default;

INT_PTR CDlgWohnungsstation::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

// Turns the way the dialog was closed into a tree: the buttons end it with their own control id as
// the result code. Delete and Get give a tree with just a name, drawing the full "DrawStation"
// tree, and everything else nullptr. A returned tree is newly allocated.
CNode* CDlgWohnungsstation::ShowDialog(CNode* in, CWnd* pParent) {
  if (!in) return nullptr;
  planung::CModuleResourceScope scope;
  CDlgWohnungsstation dlg(in, pParent);
  const INT_PTR code = dlg.DoModal();
  if (code == IDC_DELETE) return new CNode(L"DeleteStation");
  if (code == IDC_GET) return new CNode(L"GetStation");
  if (code != IDC_DRAW || !dlg.catalog || !dlg.station.valid) return nullptr;
  // The result input points into dlg, to its station and its loaded catalogue, so the tree has to
  // be built before dlg goes out of scope.
  WoSt::tResultInput r;
  r.param = in;
  r.cat = dlg.catalog;
  r.station = &dlg.station;
  // req carries what the user asked for, design what the last RunCheck worked out from it.
  r.req = dlg.reqTw;
  r.design = dlg.design;
  r.hz = dlg.reqHz;
  r.heatMeter = dlg.heatMeterData;
  r.waterMeter = dlg.waterMeterData;
  r.mirror = dlg.mirror;
  return WoSt::BuildDrawStation(r);
}

// Only the meter values and the mirror switch travel through this exchange; the requirements have
// their own dialogs. There are no range checks here, and OnDraw asks about meter values that are
// missing.
void CDlgWohnungsstation::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CATALOG, catalogBox);
  for (int i = 0; i < kLevels; ++i) DDX_Control(pDX, IDC_LEVEL_FIRST + i, levelBoxes[i]);
  DDX_Control(pDX, IDC_STATUS, statusEdit);
  DDX_Control(pDX, IDC_PICTURE, pictureImage);
  DDX_Control(pDX, IDC_LOGO, logoImage);
  DDX_TextEx(pDX, IDC_WMZ_FLOW, heatMeterData.nominalFlow);
  DDX_TextEx(pDX, IDC_WMZ_DP, heatMeterData.pressureLoss);
  DDX_TextEx(pDX, IDC_WZ_FLOW, waterMeterData.nominalFlow);
  DDX_TextEx(pDX, IDC_WZ_DP, waterMeterData.pressureLoss);
  DDX_Check(pDX, IDC_MIRROR, mirror);
}

// The flat-station dialog's start: position, pictures, the catalogue's stations and the start values
// from the registry, then from an earlier result handed back in the input.
BOOL CDlgWohnungsstation::OnInitDialog() {
  DialogEx::OnInitDialog(this, planung::GetApp().m_bInRevit ? 0x0CE60000 : 0x0CE40000, planung::GetTranslationModule());
  CDialogExt::OnInitDialog();
  const CString key = WoSt::RegistryKey();
  SetRegistryPath(key, L"WndPos");
  RestorePosition(1, -1, -1);
  for (CvxImageWnd* img : {&logoImage, &pictureImage}) {
    img->SetAlignment(8);
    img->SetStretchMode(8);
  }
  if (CWnd* pic = GetDlgItem(IDC_PICTURE)) {
    // Mouse positions arrive in client coordinates, so the picture's screen rectangle is converted
    // before it is shrunk on all sides: a picture of 200 by 180 pixels leaves a link area of 160
    // by 140.
    pic->GetWindowRect(&linkRect);
    ScreenToClient(&linkRect);
    linkRect.DeflateRect(kLinkInset, kLinkInset);
  }

  // Ending the dialog during its initialisation closes it at once; ShowDialog then sees IDCANCEL
  // and returns nullptr.
  if (WoSt::LoadCatalogList(input, catalogs) == 0) {
    AfxMessageBox(planung::Tr("Keine Herstellerdaten vorhanden!"));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Start values: the registry, then an earlier result handed back in the input.
  WoSt::tInput start;
  // The earlier result is read into copies because the registry values go into reqTw and reqHz
  // further down. Only after that may the earlier result replace them.
  WoSt::tReqTw fromTree = reqTw;
  WoSt::tReqHz hzFromTree = reqHz;
  start.Read(input, fromTree, hzFromTree);
  // A first child in the input marks an earlier result, and its catalogue key and product then win
  // over the registry.
  const CNode* last = input ? input->GetFirstChild() : nullptr;
  CString mmd;
  CRegUtil::GetProfileStringCurUser(key, L"LastMmdKey", mmd);
  if (last) mmd = start.mmdKey;
  for (INT_PTR i = 0; i < catalogs.GetSize(); ++i) {
    const WoSt::tCatalog& c = *catalogs[i];
    catalogBox.AddString(c.info ? c.info->getStrDisplayName() : c.mmdKey);
  }
  // If the remembered catalogue is no longer in the list, the first one is chosen.
  int sel = 0;
  for (INT_PTR i = 0; i < catalogs.GetSize(); ++i)
    if (catalogs[i]->mmdKey == mmd) {
      sel = static_cast<int>(i);
      break;
    }
  catalogBox.SetCurSel(sel);
  CString lastSel;
  // path holds the entry to preselect on each level, parsed from the text OnDraw wrote: "2:0:1"
  // becomes 2, 0, 1. A box without a selection was written as -1, which FillLevels ignores.
  path.clear();
  if (CRegUtil::GetProfileStringCurUser(key, L"LastCmbSel", lastSel))
    for (const CString& part : [&] {
           std::vector<CString> parts;
           int start = 0;
           while (start <= lastSel.GetLength()) {
             int end = lastSel.Find(L':', start);
             if (end < 0) end = lastSel.GetLength();
             parts.push_back(lastSel.Mid(start, end - start));
             start = end + 1;
           }
           return parts;
         }())
      if (!part.IsEmpty()) path.push_back(_wtoi(part.GetString()));
  if (last) {
    WoSt::tCatalog& c = *catalogs[sel];
    // The product can only be looked up in a loaded catalogue. A product that is gone is reported
    // and path emptied, so each level starts at its first entry.
    if (WoSt::LoadCatalog(c)) {
      std::vector<int> found;
      if (WoSt::FindProductPath(c, start.productKey, found)) {
        path = found;
      } else {
        CString msg;
        msg.Format(planung::Tr("Produkt %s konnte nicht mehr gefunden werden.").GetString(),
                   start.productKey.GetString());
        AfxMessageBox(msg, MB_ICONERROR);
        path.clear();
      }
    }
  }
  // FillLevels reads path during this call only. Clearing it afterwards makes later changes of
  // catalogue or level start at the first entries instead of the remembered ones.
  OnCatalogChange();
  path.clear();

  CString text;
  // The registry is read first and the earlier result second, so the latter wins wherever it has a
  // value.
  if (CRegUtil::GetProfileStringCurUser(key, L"ReqTw", text)) reqTw.ReadText(text);
  if (CRegUtil::GetProfileStringCurUser(key, L"ReqHz", text)) reqHz.ReadText(text);
  if (CRegUtil::GetProfileStringCurUser(key, L"DataWMZ", text)) heatMeterData.FromText(text);
  if (CRegUtil::GetProfileStringCurUser(key, L"DataWZ", text)) waterMeterData.FromText(text);
  CRegUtil::GetProfileIntCurUser(key, L"Mirror", mirror);
  if (last) {
    if (start.hasReqTw) reqTw = fromTree;
    if (start.hasReqHz) {
      // Only the requirement values come from the earlier result. The limits and the enabled state
      // keep what they hold at this point: with 25 to 45 here and 20 to 60 in the tree, 25 to 45
      // stays.
      const int tempMin = reqHz.tempMin, tempMax = reqHz.tempMax, enabled = reqHz.enabled;
      reqHz = hzFromTree;
      reqHz.tempMin = tempMin;
      reqHz.tempMax = tempMax;
      reqHz.enabled = enabled;
    }
    // An empty text means the tree had no meter data, and the registry's values remain.
    if (!start.dataWMZ.IsEmpty()) heatMeterData.FromText(start.dataWMZ);
    if (!start.dataWZ.IsEmpty()) waterMeterData.FromText(start.dataWZ);
  }
  UpdateData(FALSE);

  // The leaf marks a call from the scheme, where the button applies the choice instead of drawing
  // it. The mirror switch is hidden there to match BuildDrawStation, which writes no "Mirror" leaf
  // in that case.
  const bool fromScheme = input && input->FindLeaf(L"SchemeNetType");
  if (!fromScheme) {
    if (planung::GetApp().m_bInRevit) ShowWindows({IDC_DELETE, IDC_GET, IDC_MIRROR}, SW_HIDE);
    if (start.zTyp == 0 || start.zTyp == 2) ShowWindows({IDC_MIRROR}, SW_HIDE);
  } else {
    SetDlgItemText(IDC_DRAW, planung::Tr("Übernehmen"));
    SetDlgItemText(IDCANCEL, planung::Tr("Abbrechen"));
    ShowWindows({IDC_DELETE, IDC_GET, IDC_MIRROR}, SW_HIDE);
  }
  // The check already ran inside OnCatalogChange, but before the stored requirements and meter
  // values were read; this call repeats it with the final start values.
  ShowRequirementSummary();
  return TRUE;
}

// Fills the box of the node's level with its children, selects one and calls itself for that
// child, down to a node without children or the last level. From a node without children on, this
// box and the boxes below are emptied and hidden.
void CDlgWohnungsstation::FillLevels(const WoSt::tSelLevel& node) {
  const int b = node.level;
  if (b < 0 || b >= kLevels) return;
  CComboBox& box = levelBoxes[b];
  // The box may still be hidden from a shorter branch chosen earlier.
  box.ShowWindow(SW_SHOW);
  box.ResetContent();
  if (node.children.IsEmpty()) {
    for (int i = b; i < kLevels; ++i) {
      levelBoxes[i].ResetContent();
      levelBoxes[i].ShowWindow(SW_HIDE);
    }
    return;
  }
  for (const auto& child : node.children) {
    const int index = box.AddString(child->caption);
    // The item data is a borrowed pointer into the catalogue's tree, so the tree must outlive the
    // entries. RebuildStation and OnLevelChange get their node from it.
    box.SetItemDataPtr(index, child.get());
  }
  int sel = 0;
  // A remembered index counts only if the box has that many entries; otherwise the first one is
  // taken.
  if (b < static_cast<int>(path.size()) && path[b] >= 0 && path[b] < box.GetCount()) sel = path[b];
  box.SetCurSel(sel);
  // The box index is used directly as the child index. This holds because the boxes are created
  // without CBS_SORT; a sorted box would open the wrong branch.
  if (b + 1 < kLevels) FillLevels(*node.children[sel]);
}

// The deepest shown box with a selection names the product, so the search runs from the last level
// upwards: with levels 0 to 2 shown, box 2 decides. The station is reset first, so nothing of the
// previous product remains when no node is found.
void CDlgWohnungsstation::RebuildStation() {
  station.Reset();
  if (!catalog) return;
  for (int i = kLevels - 1; i >= 0; --i) {
    CComboBox& box = levelBoxes[i];
    if (!(box.GetStyle() & WS_VISIBLE) || box.GetCurSel() < 0) continue;  // shown, not yet visible at start
    const auto* node = static_cast<const WoSt::tSelLevel*>(box.GetItemDataPtr(box.GetCurSel()));
    if (node) WoSt::BuildStation(station, *catalog, *node);
    return;
  }
}

void CDlgWohnungsstation::ShowProduct() {
  pictureImage.LoadImage(station.picture);
  SetDlgItemText(IDC_TECHINFO, station.techInfo);
  SetDlgItemText(IDC_LINK, station.link);
  // The button depends on the file being there now; OnDataSheet tests again at the click, as the
  // file may vanish in between.
  GetDlgItem(IDC_DATASHEET)->EnableWindow(!station.dataSheet.IsEmpty() && PathFileExists(station.dataSheet));
}

// Puts a catalogue in place step by step: the boxes, the station built from their selection, its
// pictures and texts, then the check. Each step needs the one before it.
void CDlgWohnungsstation::OnCatalogChange() {
  const int sel = catalogBox.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(catalogs.GetSize())) return;
  WoSt::tCatalog* next = catalogs[sel].get();
  if (!WoSt::LoadCatalog(*next)) {
    // A catalogue that cannot be loaded changes nothing but the selection, which returns to the
    // one in use, or to -1 if none was loaded yet.
    int current = -1;
    for (INT_PTR i = 0; i < catalogs.GetSize(); ++i)
      if (catalogs[i].get() == catalog) current = static_cast<int>(i);
    catalogBox.SetCurSel(current);
    return;
  }
  catalog = next;
  FillLevels(catalog->root);
  RebuildStation();
  ShowProduct();
  logoImage.LoadImage(catalog->logo);
  RunCheck();
}

void CDlgWohnungsstation::OnLevelChange(UINT nID) {
  const int b = static_cast<int>(nID) - IDC_LEVEL_FIRST;
  if (b < 0 || b >= kLevels) return;
  CComboBox& box = levelBoxes[b];
  if (box.GetCurSel() < 0) return;
  const auto* node = static_cast<const WoSt::tSelLevel*>(box.GetItemDataPtr(box.GetCurSel()));
  if (!node) return;
  // Only the boxes below the changed one are refilled. On the last level there are none, and the
  // node itself is the product.
  if (b + 1 < kLevels) FillLevels(*node);
  RebuildStation();
  ShowProduct();
  RunCheck();
}

void CDlgWohnungsstation::OnMeterKillFocus(UINT nID) {
  auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(nID)));
  // Passing through a field without editing it costs no new check. The mark is cleared only after
  // a successful read, so a rejected entry is read again the next time.
  if (!edit || !edit->GetModify()) return;
  if (!UpdateData(TRUE)) return;
  edit->SetModify(FALSE);
  RunCheck();
}

// Shows whole numbers only, so a draw-off rate of 12.35 appears as 12 here. It ends with the
// check, because changed requirements can change its outcome.
void CDlgWohnungsstation::ShowRequirementSummary() {
  CString l1, l2, l3;
  l1.Format(L"%s\t\t%.0f %s, %.0f °C", planung::Tr("Zapfrate").GetString(), reqTw.GetDrawOffRate(), L"l/min", reqTw.tW);
  l2.Format(L"%s\t%.0f %s", planung::Tr("Wärmeleistung-TW").GetString(), reqTw.GetHeatOutput(), L"W");
  l3.Format(L"%s\t%.0f °C", planung::Tr("Vorlauftemp.").GetString(), reqTw.tVL);
  SetDlgItemText(IDC_SUMMARY, l1 + L"\r\n" + l2 + L"\r\n" + l3);
  RunCheck();
}

// Carries the outcome of the design check to the controls: which meter groups are shown, whether
// floor heating can be edited, the status text with its colour, and whether drawing is allowed. It
// has to run after each change of station, requirements or meter values.
void CDlgWohnungsstation::RunCheck() {
  SetDlgItemText(IDC_STATUS, L"");
  // Without a usable station only the status text is cleared and the other controls keep their
  // state; OnDraw therefore tests station.valid itself.
  if (!catalog || !station.valid) return;
  const WoSt::tDesignResult r = WoSt::CheckStation(catalog, station, reqTw, reqHz, heatMeterData, waterMeterData);
  WndUtil::ShowGroupBoxContents(this, IDC_WMZ_GROUP, r.showHeatMeter ? SW_SHOW : SW_HIDE);
  WndUtil::ShowGroupBoxContents(this, IDC_WZ_GROUP, r.showWaterMeter ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_REQ_HZ)->EnableWindow(r.fbhEnabled);
  // Kept for ShowDialog, which hands it on to the result tree.
  design = r.design;
  SetDlgItemText(IDC_FBH_TEXT, r.fbhEnabled ? r.fbhText : CString());
  SetDlgItemText(IDC_STATUS, r.status);
  statusEdit.SetTextColor(r.error.IsEmpty() ? GetSysColor(COLOR_BTNTEXT) : kErrorColor);
  GetDlgItem(IDC_DRAW)->EnableWindow(r.canDraw);
}

void CDlgWohnungsstation::OnDraw() {
  if (!catalog || !UpdateData(TRUE)) return;
  if (!station.valid) {
    AfxMessageBox(planung::Tr("Dieser Stationstyp wird in dieser Version noch nicht unterstützt!"), MB_ICONINFORMATION);
    return;
  }
  // Only meter mode 1 needs entries, and the first gap decides: a heat meter with flow 1.5 and
  // pressure loss 0 gives IDC_WMZ_DP, before the water meter is looked at.
  int missing = 0;
  if (station.heatMeter == 1 && heatMeterData.nominalFlow <= 0)
    missing = IDC_WMZ_FLOW;
  else if (station.heatMeter == 1 && heatMeterData.pressureLoss <= 0)
    missing = IDC_WMZ_DP;
  else if (station.waterMeter == 1 && waterMeterData.nominalFlow <= 0)
    missing = IDC_WZ_FLOW;
  else if (station.waterMeter == 1 && waterMeterData.pressureLoss <= 0)
    missing = IDC_WZ_DP;
  if (missing) {
    // The focus is set before the question, so that after "No" the cursor already stands in the
    // missing field.
    GetDlgItem(missing)->SetFocus();
    if (AfxMessageBox(planung::Tr("Es fehlt eine Angabe zum Zähler.\nWollen Sie trotzdem fortfahren?"),
                      MB_YESNO | MB_ICONWARNING) == IDNO)
      return;
  }
  CString sel;
  // One number for each level, also for hidden boxes: these were emptied and give -1, as in
  // "1:0:2:-1".
  for (int i = 0; i < kLevels; ++i) {
    CString n;
    n.Format(L"%i", levelBoxes[i].GetCurSel());
    sel += (i ? L":" : L"") + n;
  }
  // Selection, meter values and mirror switch are remembered only when drawing. The requirements
  // are saved as soon as their own dialogs are confirmed, even if this dialog is cancelled later.
  const CString key = WoSt::RegistryKey();
  CRegUtil::WriteProfileStringCurUser(key, L"LastCmbSel", sel);
  CRegUtil::WriteProfileStringCurUser(key, L"LastMmdKey", catalog->mmdKey);
  // A station without a mode 1 meter leaves the meter values stored earlier untouched.
  if (station.heatMeter == 1 || station.waterMeter == 1) {
    CRegUtil::WriteProfileStringCurUser(key, L"DataWMZ", heatMeterData.ToText());
    CRegUtil::WriteProfileStringCurUser(key, L"DataWZ", waterMeterData.ToText());
  }
  CRegUtil::WriteProfileIntCurUser(key, L"Mirror", mirror);
  EndDialog(IDC_DRAW);
}

void CDlgWohnungsstation::OnDelete() { EndDialog(IDC_DELETE); }
void CDlgWohnungsstation::OnGet() { EndDialog(IDC_GET); }

// The data sheet is opened only when it is a PDF inside the catalogue's folder.
void CDlgWohnungsstation::OnDataSheet() {
  if (!catalog || !catalog->info || station.dataSheet.IsEmpty()) return;
  const CString root = Lower(catalog->info->getStrRootPath());
  const CString sheet = Lower(station.dataSheet);
  // The prefix test alone would accept a path that starts in the root folder and leaves it again,
  // such as root\..\x.pdf, so any ".." is refused as well.
  if (sheet.Right(4) != L".pdf" || sheet.Left(root.GetLength()) != root || sheet.Find(L"..") >= 0) return;
  if (!PathFileExists(station.dataSheet)) return;
  if (CUserInteractionDriver* driver = AfxGetUserInteractionDriver()) driver->OpenWrittenFile(station.dataSheet, L"");
}

// The station's accessories, chosen from its table below "Zubehoer".
void CDlgWohnungsstation::OnAccessories() {
  if (!catalog || !station.accessoryGroup) return;
  if (!catalog->mmdKey.IsEmpty()) matdbSelectCatalog(catalog->mmdKey);
  const WoSt::TableHandle all = WoSt::cells::Open(catalog->stations, L"Zubehoer");
  // The accessory table is found by name: the key text of the station's group handle is the name
  // of its table below "Zubehoer".
  const WoSt::TableHandle table =
      all ? WoSt::cells::Open(all, WoSt::cells::KeyText(static_cast<WoSt::TableHandle>(station.accessoryGroup))) : 0;
  if (!table) return;
  matdbBindArticleTable(station.accessories, table);
  // The choice lands in station.accessories, from which AddBillOfMaterials later takes the entries
  // with a quantity above 0.
  matdbChooseArticles(this, station.accessories, planung::Tr("Wählen Sie das Zubehörmaterial"), 0, 0, 1);
}

void CDlgWohnungsstation::OnReqTw() {
  // The dialog works on a copy, and a cancelled dialog leaves reqTw alone. Catalogue and station
  // go along because they set the lower limit of the supply temperature.
  WoSt::tReqTw copy = reqTw;
  CDlgAnforderungTw dlg(copy, this, catalog, &station);
  if (dlg.DoModal() != IDOK) return;
  reqTw = copy;
  ShowRequirementSummary();
  CRegUtil::WriteProfileStringCurUser(WoSt::RegistryKey(), L"ReqTw", reqTw.WriteText());
}

void CDlgWohnungsstation::OnReqHz() {
  // The copy is necessary here: this dialog writes into its record while reading the fields, even
  // when a later field is rejected.
  WoSt::tReqHz copy = reqHz;
  CDlgAnforderungHz dlg(copy, this);
  if (dlg.DoModal() != IDOK) return;
  reqHz = copy;
  // The check alone is enough, as the summary shows only drinking-water values.
  RunCheck();
  CRegUtil::WriteProfileStringCurUser(WoSt::RegistryKey(), L"ReqHz", reqHz.WriteText());
}

void CDlgWohnungsstation::OnMouseMove(UINT nFlags, CPoint point) {
  CDialogExt::OnMouseMove(nFlags, point);
  // WM_SETCURSOR brings no position with it, so OnSetCursor works with the one kept here.
  m_ptMouse = point;
}

BOOL CDlgWohnungsstation::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CWnd* link = GetDlgItem(IDC_LINK);
  // Inside the link area the link text is shown, and TRUE ends the cursor handling so that the
  // default does not replace the cursor. Outside, the text is hidden again and the default
  // applies.
  if (linkRect.PtInRect(m_ptMouse)) {
    if (link) link->ShowWindow(SW_SHOW);
    return TRUE;  // the hand cursor
  }
  if (link && link->IsWindowVisible()) link->ShowWindow(SW_HIDE);
  return CDialogExt::OnSetCursor(pWnd, nHitTest, message);
}

void CDlgWohnungsstation::OnLButtonDown(UINT nFlags, CPoint point) {
  CDialogExt::OnLButtonDown(nFlags, point);
  if (linkRect.PtInRect(point)) OpenLink();
}

// A link is opened only when it is a web address.
void CDlgWohnungsstation::OpenLink() {
  const CString link = station.link;
  // An empty link fails the prefix test too, so a click on a product without a link does nothing.
  if (!StartsWithNoCase(link, L"http://") && !StartsWithNoCase(link, L"https://")) return;
  if (CUserInteractionDriver* driver = AfxGetUserInteractionDriver()) driver->OpenWrittenFile(link, L"");
}
