// The colour display's windows: the choice of an entry (grid, swatches,
// options) and the legend beside the coloured drawing.
#include "netframework/model/ColorDialogs.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/monitor.h>
#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "netmodel/vxNetContainer.h"

namespace {

// Converts this module's number to the host's enum. DrawingScale and both uses of COLOR_KOORD go
// through it, so the stored window position is read back under the module that stored it.
CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// Builds the printf format that Number applies: the doubled percent sign survives as one and %d
// takes the precision, so 2 gives "%.2f" and Number(3.14159, 2) gives "3.14".
CString NumberFormat(int precision) {
  CString format;
  format.Format(L"%%.%df", precision);
  return format;
}

CString Number(double value, int precision) {
  CString text;
  text.Format(NumberFormat(precision), value);
  return text;
}

constexpr DWORD kTextColumn = 0x8000000;

// The drawing scale "MASSSTAB"; 1 when it is not set.
double DrawingScale() {
  double scale = 1.0;
  CADWrapper* cad = CadInterface::Get();
  // The negated comparison also catches a NaN, which "scale <= 0.0" would let through. A missing
  // host, a missing variable, zero and negative values all end in 1, so the result can be used as
  // a factor without a further check.
  if (!cad || !cad->getDoubleVariable(ModuleType(), L"MASSSTAB", scale, 0) || !(scale > 0.0)) return 1.0;
  return scale;
}

}  // namespace

// ---------------------------------------------------------------- vxColorDataDlg

IMPLEMENT_DYNAMIC(vxColorDataDlg, CDialogExt)

BEGIN_MESSAGE_MAP(vxColorDataDlg, CDialogExt)
ON_WM_PAINT()
ON_BN_CLICKED(vxColorDataDlg::IDC_LOW_COLOR, &vxColorDataDlg::OnLowColor)
ON_BN_CLICKED(vxColorDataDlg::IDC_HIGH_COLOR, &vxColorDataDlg::OnHighColor)
END_MESSAGE_MAP()

vxColorDataDlg::vxColorDataDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // The dialog template is built in code, in dialog units with left, top, right and bottom. The
  // empty text IDC_GRID only reserves the place where OnInitDialog creates the grid, and the two
  // empty swatch texts mark the rectangles that OnPaint fills.
  CDialogTemplate t(IDD, L"Daten farbig anzeigen", 260, 200);
  t.LText(IDC_GRID, L"", CRect(7, 7, 253, 110))
      .GroupBox(IDC_STATIC, L"Farbzuordnung", CRect(7, 114, 130, 160))
      .LText(IDC_STATIC, L"unterer Datenwert", CRect(12, 126, 80, 136))
      .LText(IDC_LOW_SWATCH, L"", CRect(82, 125, 102, 137))
      .PushButton(IDC_LOW_COLOR, L"...", CRect(106, 125, 124, 137))
      .LText(IDC_STATIC, L"oberer Datenwert", CRect(12, 142, 80, 152))
      .LText(IDC_HIGH_SWATCH, L"", CRect(82, 141, 102, 153))
      .PushButton(IDC_HIGH_COLOR, L"...", CRect(106, 141, 124, 153))
      .AutoCheckBox(IDC_ZOOM, L"Zoom Grenzen", CRect(138, 116, 253, 126))
      .AutoCheckBox(IDC_CURRENT_ONLY, L"Nur aktuelle Anlage einfärben", CRect(138, 128, 253, 138))
      .AutoCheckBox(IDC_LINEWEIGHT, L"Linienstärke (LST)", CRect(138, 140, 253, 150))
      .AutoCheckBox(IDC_RESET_COLORS, L"Farben zurücksetzen", CRect(138, 152, 253, 162))
      .DefPushButton(IDOK, L"Anzeigen", CRect(149, 179, 199, 193))
      .PushButton(IDCANCEL, L"Beenden", CRect(203, 179, 253, 193));
  SetTemplate(t);
}

// Refreshes the drawing however the dialog was closed, as long as the host is still there.
vxColorDataDlg::~vxColorDataDlg() {
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
}

// The selection is kept as an index in the shared display, not in the dialog. With -1 or an index
// past the list getColorData gives null, so callers must test the result.
SColorData* vxColorDataDlg::selectedEntry() const {
  return GetDisplayColor().getColorData(GetDisplayColor().selectedIndex);
}

BOOL vxColorDataDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kColorDialogHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CADWrapper* cad = CadInterface::Get();
  m_pipeColours = cad && cad->isBetaFeatureEnabled(L"TWENGLIXBORDAPS") != 0;
  vxDisplayColor& display = GetDisplayColor();
  // The grid takes the place of the placeholder text and must exist before the columns are added.
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Daten"), nullptr, 80, kTextColumn);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Datentyp"), nullptr, 20, kTextColumn);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Einheit"), nullptr, 20, kTextColumn);
  m_grid.EndColumnSetup();
  // The index may come from the drawing variables (loadOptions) and need not fit the present
  // entries. An index outside the list falls back to the first entry, or to -1 when the list is
  // empty.
  if (display.selectedIndex < 0 || display.selectedIndex >= display.getColorDataCount())
    display.selectedIndex = display.getColorDataCount() > 0 ? 0 : -1;
  m_grid.Redraw();
  if (display.selectedIndex >= 0) m_grid.SelectRow(display.selectedIndex);
  GetDlgItem(IDC_RESET_COLORS)->ShowWindow(SW_SHOW);
  UpdateData(FALSE);
  return TRUE;
}

// Moves the options between the check boxes and the shared display. When loading it also sets the
// title and enables the buttons that suit the selected entry.
void vxColorDataDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  vxDisplayColor& display = GetDisplayColor();
  if (!pDX->m_bSaveAndValidate) {
    const SColorData* entry = selectedEntry();
    // The transfer can run before OnInitDialog has created the grid; the OK button is left alone
    // until then.
    if (m_grid.GetSafeHwnd()) GetDlgItem(IDOK)->EnableWindow(entry != nullptr);
    // Only a continuous entry is coloured between a low and a high colour. Discrete entries take a
    // colour per class, so both choice buttons are off for them.
    GetDlgItem(IDC_LOW_COLOR)->EnableWindow(entry && entry->continuous);
    GetDlgItem(IDC_HIGH_COLOR)->EnableWindow(entry && entry->continuous);
    vxNetContainer* container = GetNetContainer();
    if (!display.currentInstallationOnly)
      SetWindowText(ModuleTranslate(L"gesamtes Netz"));
    else if (container && container->getCurrentAnlage())
      SetWindowText(ColorDisplayTitle(display));
  }
  // The locals serve both directions: they start with the display's options, DDX_Check shows or
  // overwrites them, and only a saving run copies them back below.
  BOOL zoom = display.zoom, current = display.currentInstallationOnly, weight = display.lineWeight,
       reset = display.resetColors;
  DDX_Check(pDX, IDC_ZOOM, zoom);
  DDX_Check(pDX, IDC_CURRENT_ONLY, current);
  DDX_Check(pDX, IDC_LINEWEIGHT, weight);
  DDX_Check(pDX, IDC_RESET_COLORS, reset);
  if (pDX->m_bSaveAndValidate) {
    display.zoom = zoom;
    display.currentInstallationOnly = current;
    display.lineWeight = weight;
    display.resetColors = reset;
  }
}

BOOL vxColorDataDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only the grid's notifications are handled here; those of other controls go on to the base
  // class.
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  vxDisplayColor& display = GetDisplayColor();
  // The grid row is used directly as the position in the entry list. A row outside the list gives
  // null, and every case below tests for that.
  const SColorData* entry = display.getColorData(nm.nRow);
  switch (VxGridCodeOf(&nm.hdr)) {
    // The grid holds no texts of its own for these columns: it asks for each cell, and the answer
    // is read from the entry at that moment.
    case VXGN_VALUE:
      if (entry && !entry->hidden && nm.pValue) {
        if (nm.nCol == 0) nm.pValue->SetText(entry->caption);
        if (nm.nCol == 1) nm.pValue->SetText(ModuleTranslate(entry->continuous ? L"stetig" : L"diskret"));
        if (nm.nCol == 2) nm.pValue->SetText(entry->unit);
        nm.bHandled = 1;
      } else if (entry) {
        nm.bHandled = 1;  // a hidden entry's row shows no texts
      }
      return TRUE;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      if (entry) {
        // The selection goes straight into the shared display, where OnPaint, chooseColor and the
        // next transfer look it up through selectedEntry.
        display.selectedIndex = nm.nRow;
        nm.bHandled = 1;
        *pResult = 1;
        // The swatches are painted by OnPaint, so a new selection needs a repaint as well as the
        // transfer that switches the colour buttons.
        Invalidate();
        UpdateData(FALSE);
      }
      return TRUE;
    case VXGN_ENTERCELL:
    case VXGN_ROWEDITABLE: nm.bHandled = 0; return TRUE;
    default: return TRUE;
  }
}

void vxColorDataDlg::OnPaint() {
  CPaintDC dc(this);
  const SColorData* entry = selectedEntry();
  // Without an entry, or with a discrete one, there are no two colours to show and the swatches
  // stay empty.
  if (!entry || !entry->continuous) return;
  for (const auto& [id, color] : {std::pair{IDC_LOW_SWATCH, entry->lowColor}, {IDC_HIGH_SWATCH, entry->highColor}}) {
    CWnd* swatch = GetDlgItem(id);
    if (!swatch) continue;
    CRect r;
    // The control's rectangle comes in screen coordinates, while the paint DC works in the
    // dialog's client coordinates.
    swatch->GetWindowRect(&r);
    ScreenToClient(&r);
    CBrush brush(color);
    CBrush* old = dc.SelectObject(&brush);
    dc.Rectangle(&r);
    // The old brush goes back before the local one is destroyed at the end of the pass; a GDI
    // object must not be deleted while it is selected.
    dc.SelectObject(old);
  }
}

// Shared by both colour buttons. The check boxes are saved first, because the UpdateData(FALSE) at
// the end reloads them from the display and would otherwise undo ticks that were not yet saved.
void vxColorDataDlg::chooseColor(bool high) {
  if (!UpdateData(TRUE)) return;
  if (SColorData* entry = selectedEntry()) {
    CModuleResourceScope resources;
    CColorDialog dlg(high ? entry->highColor : entry->lowColor, 0, this);
    // The choice is written into the display's own entry, so it outlasts the dialog; cancelling
    // leaves the old colour.
    if (dlg.DoModal() == IDOK) (high ? entry->highColor : entry->lowColor) = dlg.GetColor();
  }
  Invalidate();
  UpdateData(FALSE);
}

void vxColorDataDlg::OnLowColor() { chooseColor(false); }
void vxColorDataDlg::OnHighColor() { chooseColor(true); }

void vxColorDataDlg::OnOK() {
  // A failed transfer keeps the dialog open. After a good one the options are in the display
  // before collectColorData runs, and the dialog ends only when that has returned.
  if (!UpdateData(TRUE)) return;
  collectColorData(CString());
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- vxColorDlg

IMPLEMENT_DYNAMIC(vxColorDlg, CDialogExt)

BEGIN_MESSAGE_MAP(vxColorDlg, CDialogExt)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

vxColorDlg::vxColorDlg(CWnd* parent, vxDisplayColor* display) : CDialogExt(IDD, parent), m_display(display) {
  // The title stays empty until OnInitDialog sets it. The four texts fill the top of the window,
  // and paintLegend draws the coloured boxes below them.
  CDialogTemplate t(IDD, L"", 110, 220);
  t.LText(IDC_CAPTION, L"Text", CRect(4, 2, 106, 11))
      .LText(IDC_UNIT, L"Einheit", CRect(4, 12, 106, 21))
      .LText(IDC_MAX, L"Max", CRect(4, 22, 106, 31))
      .LText(IDC_MIN, L"Min", CRect(4, 32, 106, 41));
  SetTemplate(t);
}

// Stores left, top, width and height for the next legend: a window at (100, 50) of 300 by 400
// pixels gives "100;50;300;400", the form RectFromCoordText reads. The rectangle must be read
// before DestroyWindow; a legend that never had a window stores nothing.
vxColorDlg::~vxColorDlg() {
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  CString text;
  text.Format(L"%d;%d;%d;%d", r.left, r.top, r.Width(), r.Height());
  if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(ModuleType(), L"COLOR_KOORD", text, 1);
  DestroyWindow();
}

void vxColorDlg::LegendTexts(const SColorData& entry, double low, double high, CString& caption, CString& unit,
                             CString& maxLine, CString& minLine) {
  // An empty unit is shown as "-", and a discrete entry shows "-" for both limits, since its
  // classes have no range. With precision 1 a high value of 12.34 gives "max. Wert: 12.3", with
  // the label translated.
  caption = entry.caption;
  unit = ModuleTranslate(L"Einheit:") + (entry.unit.IsEmpty() ? CString(L" -") : L" " + entry.unit);
  maxLine = ModuleTranslate(L"max. Wert:") + (entry.continuous ? L" " + Number(high, entry.precision) : CString(L" -"));
  minLine = ModuleTranslate(L"min. Wert:") + (entry.continuous ? L" " + Number(low, entry.precision) : CString(L" -"));
}

// Reads four whole numbers separated by semicolons: left, top, width and height. On false, rect is
// untouched. Blanks around a number are allowed, and text after a fourth semicolon is ignored.
bool vxColorDlg::RectFromCoordText(const CString& text, int screenWidth, int screenHeight, CRect& rect) {
  int v[4] = {0, 0, 0, 0};
  int field = 0;
  for (int start = 0; field < 4; ++field) {
    const int end = text.Find(L';', start);
    const CString part = (end < 0 ? text.Mid(start) : text.Mid(start, end - start)).Trim();
    wchar_t* stop = nullptr;
    const long n = std::wcstol(part.GetString(), &stop, 10);
    // Rejects empty fields, trailing characters and huge numbers. The limit also keeps the sums of
    // position and size below well inside the int range.
    if (part.IsEmpty() || *stop != L'\0' || n < -1000000 || n > 1000000) return false;
    v[field] = static_cast<int>(n);
    if (end < 0) {
      // The break skips the loop's own increment, so the last field is counted here: "1;2;3" ends
      // with field 3 and is refused, "1;2;3;4" ends with 4.
      ++field;
      break;
    }
    start = end + 1;
  }
  if (field < 4 || v[2] <= 0 || v[3] <= 0) return false;
  CRect r(v[0], v[1], v[0] + v[2], v[1] + v[3]);
  if (screenWidth > 0 && screenHeight > 0) {
    // The part of the window visible in each direction. On a screen 1920 wide, a left edge of 1910
    // with width 300 leaves 10 pixels, so the window moves to (20, 20) and keeps its size.
    const long width = std::min<long>(r.right, screenWidth) - std::max<long>(r.left, 0);
    const long height = std::min<long>(r.bottom, screenHeight) - std::max<long>(r.top, 0);
    if (width <= 20 || height <= 20)  // off the screen, or nearly
      r = CRect(20, 20, 20 + v[2], 20 + v[3]);
  }
  rect = r;
  return true;
}

BOOL vxColorDlg::OnInitDialog() {
  // The display is dereferenced below without another check, so a legend without one ends here.
  if (!m_display) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  DialogEx::OnInitDialog(this, kColorDialogHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(ColorDisplayTitle(*m_display));
  UpdateData(FALSE);
  CString coord;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(ModuleType(), L"COLOR_KOORD", coord, 1);
  CRect r;
  if (!coord.IsEmpty() &&
      RectFromCoordText(coord, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN), r)) {
    MoveWindow(&r);
    Invalidate();
  }
  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Set last on purpose: while it is false, afterSize only repaints, so size messages from the
  // creation and from MoveWindow start neither a layout nor a transfer.
  m_initialised = true;
  return TRUE;
}

void vxColorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The legend only displays, so there is nothing to save. The limits come from smallest and
  // largest, which applyColors sets for a continuous entry before it creates this window.
  if (pDX->m_bSaveAndValidate || !m_display) return;
  LegendTexts(m_display->current, m_display->smallest, m_display->largest, m_caption, m_unit, m_max, m_min);
  DDX_Text(pDX, IDC_CAPTION, m_caption);
  DDX_Text(pDX, IDC_UNIT, m_unit);
  DDX_Text(pDX, IDC_MAX, m_max);
  DDX_Text(pDX, IDC_MIN, m_min);
}

// Fills the coloured boxes and the four texts for both the window and the drawing. The result is
// false when there is no box, though the texts are filled even then if a display is set.
bool vxColorDlg::fillLegendEntries(CArray<clrInfo, const clrInfo&>& entries, CStringArray& texts) const {
  entries.RemoveAll();
  texts.RemoveAll();
  if (!m_display) return false;
  const SColorData& entry = m_display->current;
  double low = 0.0, high = 0.0;
  m_display->getValueRange(low, high);
  if (entry.continuous) {
    // The count is tested first because getValueRange reports equal limits for an empty list too.
    // No values give no box, a single common value gives one, and a real range gives ten.
    const int n = m_display->getDoubleDataCount() == 0 ? 0 : low == high ? 1 : 10;
    for (int i = 0; i < n; ++i) {
      const double value = InterpolateValue(n - 1, 0, n - 1 - i, low, high);
      // The colour is interpolated with the same arguments as in applyColors. The objects then get
      // the nearest colour index, so their shade can differ slightly from the box.
      entries.Add(
          clrInfo{InterpolateColor(high, low, value, entry.highColor, entry.lowColor), Number(value, entry.precision)});
    }
  } else {
    // The array only borrows records that the display owns; they must not be deleted here. A class
    // with colour 0 takes the indexed colour of its position, as it does in applyColors.
    CArray<CDiskreteData*, CDiskreteData*> classes;
    m_display->getDistinctDiskreteData(classes);
    for (INT_PTR i = 0; i < classes.GetSize(); ++i)
      entries.Add(
          clrInfo{classes[i]->color ? classes[i]->color : GetIndexedColor(static_cast<unsigned>(i)), classes[i]->text});
  }
  // One box stands for all objects without a value. It must stay the last entry, because
  // paintLegend recognises it by its position.
  if (m_display->hasNonUsedData())
    entries.Add(clrInfo{m_display->firstNonUsedColor(), ModuleTranslate(L"nicht verfügbar")});
  CString caption, unit, maxLine, minLine;
  LegendTexts(entry, low, high, caption, unit, maxLine, minLine);
  texts.Add(minLine);
  texts.Add(maxLine);
  texts.Add(unit);
  texts.Add(caption);
  return entries.GetSize() > 0;
}

void vxColorDlg::paintLegend(CDC* dc) const {
  if (!dc) return;
  CFont font;
  font.CreateFont(15, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  CFont* oldFont = dc->SelectObject(&font);
  CPen* oldPen = dc->SelectObject(&pen);
  // Measured after the font is selected, with an umlaut and a descender in the sample, so the
  // height covers both.
  const int lineHeight = dc->GetTextExtent(CString(L"Äg")).cy;
  CRect area;
  GetClientRect(&area);
  area.left += 5;
  area.right -= 5;
  // Leaves the top of the window to the four texts.
  area.top += 80;
  area.bottom -= 5;

  CArray<clrInfo, const clrInfo&> entries;
  CStringArray texts;
  fillLegendEntries(entries, texts);
  const bool nonUsed = m_display && m_display->hasNonUsedData();
  const INT_PTR count = entries.GetSize();  // the steps or classes and the box without a value
  // The height is shared among at least ten rows, so a few boxes do not grow to fill the window:
  // 400 pixels give 40 each for 4 entries and 25 each for 16.
  const int pitch = static_cast<int>(std::lround(static_cast<double>(area.Height()) / (count > 10 ? count : 10)));
  for (INT_PTR i = 0; i < count; ++i) {
    const clrInfo& e = entries[i];
    const CRect box(area.left, area.top + static_cast<int>(i) * pitch, area.right,
                    area.top + static_cast<int>(i) * pitch + pitch - 2);
    CBrush brush(e.color);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&box);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(TRANSPARENT);
    const bool last = nonUsed && i == count - 1;
    // White text goes on dark boxes. For ordinary boxes blue is ignored, so pure blue counts as
    // dark; the box without a value must be low in all three parts.
    const bool dark = last ? GetRValue(e.color) < 100 && GetGValue(e.color) < 100 && GetBValue(e.color) < 100
                           : GetRValue(e.color) < 100 && GetGValue(e.color) < 100;
    dc->SetTextColor(dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    if (last) {
      dc->TextOut(area.left + 4, box.top + 2, e.text);
    } else {
      int line = 0;
      // TextOut does not break lines, so a text with line feeds is drawn piece by piece: "A\nB"
      // puts B one lineHeight below A. The last piece has no line feed and ends the loop.
      for (int start = 0;; ++line) {
        const int end = e.text.Find(L'\n', start);
        dc->TextOut(area.left + 4, box.top + 2 + line * lineHeight,
                    end < 0 ? e.text.Mid(start) : e.text.Mid(start, end - start));
        if (end < 0) break;
        start = end + 1;
      }
    }
    dc->SetBkMode(OPAQUE);
  }
  // The local font and pen must leave the DC before they are destroyed at the end of the method.
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

// Reached by a double click on the legend. The entries are built afresh from the display, so the
// drawing gets the same boxes as the window; without any box nothing is drawn.
void vxColorDlg::showLegendInDrawing() {
  CArray<clrInfo, const clrInfo&> entries;
  CStringArray texts;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !fillLegendEntries(entries, texts)) return;
  const double size = cad->getDrawingUnit(false) * DrawingScale();
  cad->beginDrawingInteraction(this, 0);
  cad->showColorEntryObjects(size, entries, texts);
  cad->endDrawingInteraction(this, 0);
}

// Stretches the four texts to the right edge of the window and keeps their left edge, top and
// height.
void vxColorDlg::layoutStatics() {
  CRect client;
  GetClientRect(&client);
  for (UINT id : {IDC_CAPTION, IDC_UNIT, IDC_MAX, IDC_MIN}) {
    CWnd* w = GetDlgItem(id);
    if (!w) continue;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    w->MoveWindow(r.left, r.top, client.right - r.left, r.Height());
  }
}

void vxColorDlg::afterSize() {
  // The box height depends on the client area, so the whole legend is painted again on each change
  // of size.
  Invalidate(TRUE);
  if (!m_initialised) return;  // sized while it is made: the statics come later
  layoutStatics();
  UpdateData(FALSE);
}

void vxColorDlg::OnPaint() {
  CPaintDC dc(this);
  paintLegend(&dc);
}

void vxColorDlg::OnSize(UINT nType, int cx, int cy) {
  CDialogExt::OnSize(nType, cx, cy);
  afterSize();
}

void vxColorDlg::OnSizing(UINT fwSide, LPRECT pRect) {
  CDialogExt::OnSizing(fwSide, pRect);
  afterSize();
}

void vxColorDlg::OnLButtonDblClk(UINT nFlags, CPoint point) {
  showLegendInDrawing();
  CDialogExt::OnLButtonDblClk(nFlags, point);
}
