// The two pages of the hot-water demand dialog: DIN 4708 (apartment types) and VDI 6003 (other
// buildings).
#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <corebase/WndUtil.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "ModuleText.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "demand/SnipDataFiles.h"
#include "potablenet/C1988Config.h"
#include "potablenet/DialogFocus.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/PartialFlux.h"

namespace {

// Turns entries on either page into model changes, recalculates and writes the results back to the
// controls. The grids hold no data of their own here: they ask for each cell with VXGN_VALUE and
// report a finished edit with VXGN_EDITEND. The DIN page works directly on the CTWEDaten it was
// given and sends its display through UpdateData(FALSE), which ends in showResults. The VDI page
// owns its VDI6003Daten and keeps the last flow and heat in members that recompute refreshes. Unit
// changes rebuild the grid columns, because the headers carry the unit labels.
constexpr double kTweMaxN = 10000000.0;
constexpr double kTweMinPeriod = 10.0;  // min
constexpr double kTweMaxPeriod = 10000.0;
constexpr double kVdi60C = 333.15;  // K
constexpr double kVdi55C = 328.15;

// A typed grid text as a number; false for anything but a number.
bool TweParse(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  // Infinities and NaN are refused here, so the callers can round, compare and cast the value
  // without checking again.
  return !trimmed.IsEmpty() && ParseNumberText(trimmed.GetString(), value) && std::isfinite(value);
}

// Rounds a typed number to a count between 0 and 32767: 2.5 becomes 3, 0.4 and -2 become 0, and
// 40000 becomes 32767. The limit is applied while the value is still a double, because casting an
// out-of-range double to an integer is undefined. The negated comparison also sends NaN to 0.
int16_t TweClampCount(double v) {
  if (!(v > 0.0)) return 0;
  return static_cast<int16_t>(std::min(std::round(v), double(INT16_MAX)));
}

// Copies the dialog's own font and changes just the underline, so the N field keeps the look of
// its neighbours. The caller owns the font and must keep it alive while a control uses it, since a
// window does not copy the font it is given.
std::unique_ptr<CFont> TweDialogFont(CWnd& dlg, bool underline) {
  LOGFONT lf{};
  if (CFont* font = dlg.GetFont()) font->GetLogFont(&lf);
  lf.lfUnderline = underline ? 1 : 0;
  auto made = std::make_unique<CFont>();
  made->CreateFontIndirect(&lf);
  return made;
}

// ": <value> <label>" of a result static.
CString TweValueText(double base, vxUnitSetting* setting) {
  return L": " + vxUnits::base2TargetString(base, setting) + L" " + vxUnits::getUnitLabel(setting);
}

}  // namespace

// ---- DIN 4708 page

BEGIN_MESSAGE_MAP(CTWEDatenDlg, CDialogExt)
ON_STN_CLICKED(CTWEDatenDlg::IDC_WZ, &CTWEDatenDlg::OnEnergyUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_WZB, &CTWEDatenDlg::OnEnergyUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_W10, &CTWEDatenDlg::OnEnergyUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_W2TN, &CTWEDatenDlg::OnEnergyUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_POWER, &CTWEDatenDlg::OnPowerUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_TEMPERATURES, &CTWEDatenDlg::OnTemperatureUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_VOLUME, &CTWEDatenDlg::OnVolumeUnit)
ON_STN_CLICKED(CTWEDatenDlg::IDC_FLOW, &CTWEDatenDlg::OnFlowUnit)
ON_EN_KILLFOCUS(CTWEDatenDlg::IDC_N, &CTWEDatenDlg::OnEditFocusLost)
ON_EN_KILLFOCUS(CTWEDatenDlg::IDC_PERIOD, &CTWEDatenDlg::OnEditFocusLost)
ON_MESSAGE(CTWEDatenDlg::kRefreshMessage, &CTWEDatenDlg::OnRefresh)
END_MESSAGE_MAP()

CTWEDatenDlg::CTWEDatenDlg(CTWEDaten* data, int helpId, bool allowVdi6003)
    : CDialogExt(IDD, nullptr), m_data(data), m_helpId(helpId), m_allowVdi6003(allowVdi6003) {}

BOOL CTWEDatenDlg::CreatePage(CWnd* frame) {
  CDialogTemplate t(IDD, L"", 270, 124, WS_CHILD);
  // The bordered texts IDC_TYPES and IDC_TAPS only reserve space; setupGrids puts the grids in
  // their place. The result texts need SS_NOTIFY, because a static control without it sends no
  // click and the unit menus in the message map would never open.
  t.LText(0, L"Wohnungstypen (F5 anlegen, F6 löschen):", CRect(4, 2, 170, 10))
      .LText(IDC_TYPES, L"", CRect(4, 11, 170, 58), WS_BORDER)
      .LText(0, L"Maßgebliche Zapfstelle(n) in dieser Wohnung:", CRect(4, 60, 170, 68))
      .LText(IDC_TAPS, L"", CRect(4, 69, 170, 120), WS_BORDER)
      .LText(0, L"Bedarfskennzahl", CRect(174, 3, 222, 11))
      .LText(IDC_SUM_N, L"", CRect(222, 3, 236, 11))
      .EditText(IDC_N, CRect(236, 1, 268, 12))
      .LText(0, L"Bedarfszeitraum", CRect(174, 16, 222, 24))
      .EditText(IDC_PERIOD, CRect(236, 14, 256, 25))
      .LText(0, L"min", CRect(257, 16, 268, 24))
      .LText(IDC_WZ_TITLE, L"", CRect(174, 30, 222, 38))
      .LText(IDC_WZ, L"", CRect(222, 30, 268, 38), SS_NOTIFY)
      .LText(0, L"Wärmebedarf WzB (10 min)", CRect(174, 40, 222, 48))
      .LText(IDC_WZB, L"", CRect(222, 40, 268, 48), SS_NOTIFY)
      .LText(0, L"Wärmebedarf W1,0 (60 min)", CRect(174, 50, 222, 58))
      .LText(IDC_W10, L"", CRect(222, 50, 268, 58), SS_NOTIFY)
      .LText(IDC_W2TN_TITLE, L"", CRect(174, 60, 222, 68))
      .LText(IDC_W2TN, L"", CRect(222, 60, 268, 68), SS_NOTIFY)
      .LText(0, L"Speichervolumen", CRect(174, 72, 222, 80))
      .LText(IDC_VOLUME, L"", CRect(222, 72, 268, 80), SS_NOTIFY)
      .LText(0, L"Ladeleistung", CRect(174, 82, 222, 90))
      .LText(IDC_POWER, L"", CRect(222, 82, 268, 90), SS_NOTIFY)
      .LText(IDC_TEMPERATURES, L"", CRect(174, 94, 268, 102), SS_NOTIFY)
      .LText(IDC_FLOW_TITLE, L"Bedarfsvolumenstrom", CRect(174, 106, 222, 114))
      .LText(IDC_FLOW, L"", CRect(222, 106, 268, 114), SS_NOTIFY);
  return CreateIndirect(t, frame);
}

BOOL CTWEDatenDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, IDD << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Fonts and grids must exist before the UpdateData below, as that call reaches showResults,
  // which sets the font of the N field and redraws both grids.
  m_plainFont = TweDialogFont(*this, false);
  m_underlinedFont = TweDialogFont(*this, true);
  setupGrids();
  SetDlgItemText(IDC_SUM_N, CString(L"\u03A3") + L" N");
  if (m_data) {
    // The results are computed before the first display. The first apartment type is then selected
    // so that the tapping point grid has counts to show; with an empty list the selection stays
    // null.
    m_data->recalculate();
    m_selected = m_data->getWohnungstypen().empty() ? nullptr : m_data->getWohnungstypen().front().get();
    UpdateData(FALSE);
  }
  // The flag is read just here, so showDemandFlow has to be called before the page is created, as
  // the frame's constructor does.
  GetDlgItem(IDC_FLOW)->ShowWindow(m_showFlow ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_FLOW_TITLE)->ShowWindow(m_showFlow ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CTWEDatenDlg::setupGrids() {
  // Each grid window is created once, while the columns are rebuilt on every call. That lets
  // unitMenu call this method again to bring new unit labels into the headers.
  if (!m_types.GetSafeHwnd()) m_types.CreateOnPlaceholder(this, IDC_TYPES);
  if (!m_taps.GetSafeHwnd()) m_taps.CreateOnPlaceholder(this, IDC_TAPS);
  m_types.ClearColumns();
  m_types.AddColumn(VXGT_INT, Translate(L"Anz."), nullptr, 3, VXGF_EDITABLE, VXGA_RIGHT);
  m_types.AddColumn(VXGT_TEXT, Translate(L"Wohnungstyp"), nullptr, 12, VXGF_EDITABLE);
  m_types.AddColumn(VXGT_REAL, Translate(L"Räume"), L"%.1f", 5, VXGF_EDITABLE, VXGA_RIGHT);
  m_types.AddColumn(VXGT_REAL, Translate(L"Personen"), L"%.1f", 6, VXGF_EDITABLE, VXGA_RIGHT);
  m_types.AddColumn(VXGT_REAL, L"N", L"%.2f", 4, VXGF_EDITABLE, VXGA_RIGHT);
  m_types.AddColumn(VXGT_REAL, CString(L"\u03A3") + L" N", L"%.2f", 4, VXGF_READONLY, VXGA_RIGHT);
  m_types.EndColumnSetup();
  m_taps.ClearColumns();
  m_taps.AddColumn(VXGT_INT, Translate(L"Anz."), nullptr, 3, VXGF_EDITABLE, VXGA_RIGHT);
  m_taps.AddColumn(VXGT_TEXT, Translate(L"Zapfstelle"), nullptr, 15, VXGF_READONLY);
  m_taps.AddColumn(VXGT_TEXT, vxUnits::getUnitLabel(usSpeicherVolumen_l()), nullptr, 4, VXGF_READONLY, VXGA_RIGHT);
  m_taps.AddColumn(VXGT_TEXT, vxUnits::getUnitLabel(usEnergie_kWh()), nullptr, 5, VXGF_READONLY, VXGA_RIGHT);
  m_taps.EndColumnSetup();
  m_types.Redraw();
  m_taps.Redraw();
}

void CTWEDatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!m_data) return;
  // The fields show rounded copies of the model: N with two decimals and the period, stored in
  // hours, in whole minutes, so 0.5 h appears as 30. When saving, DDX_Text overwrites these copies
  // with the typed values. A failed conversion or range check leaves the function by exception,
  // before the model is touched.
  double n = std::round(m_data->getBedarfskennzahl() * 100.0) / 100.0;
  double period = std::round(m_data->bedarfszeitraum * 60.0);
  DDX_Text(pDX, IDC_N, n);
  DDV_MinMaxDouble(pDX, n, 0.0, kTweMaxN);
  DDX_Text(pDX, IDC_PERIOD, period);
  DDV_MinMaxDouble(pDX, period, kTweMinPeriod, kTweMaxPeriod);
  if (pDX->m_bSaveAndValidate) {
    bool changed = false;
    // Both comparisons use the precision of the display, so passing through a field without typing
    // changes nothing. A computed N of 3.456 is shown as 3.46; both sides then round to 346 and
    // the setter is not called, which would otherwise replace the computed value with an entered
    // one.
    if (std::round(period) != std::round(m_data->bedarfszeitraum * 60.0)) {
      m_data->bedarfszeitraum = static_cast<float>(period / 60.0);
      changed = true;
    }
    if (std::round(n * 100.0) != std::round(m_data->getBedarfskennzahl() * 100.0)) {
      // The range check admits zero, which is passed on as -1, a number that cannot be typed as a
      // valid N.
      m_data->setBedarfskennzahl(n > 0.0 ? static_cast<float>(n) : -1.0f);
      changed = true;
    }
    // The frame's OK handler calls nothing but UpdateData(TRUE), so a change made just before
    // closing has to be recalculated here.
    if (changed) m_data->recalculate();
    return;
  }
  CString title;
  title.Format(L"%s(%.0f %s)", Translate(L"Wärmebedarf Wz").GetString(), std::round(m_data->bedarfszeitraum * 60.0),
               Translate(L"min").GetString());
  SetDlgItemText(IDC_WZ_TITLE, title);
  // The flow is kept in a member because showResults also runs from OnRefresh, which takes it from
  // the stored field instead of the getter.
  m_shownFlow = m_data->getBedarfsvolumenstrom();
  showResults();
}

// Rewrites the result texts without UpdateData, so text being typed into the N or period field is
// not overwritten.
LRESULT CTWEDatenDlg::OnRefresh(WPARAM, LPARAM) {
  if (m_data) {
    m_shownFlow = m_data->bedarfsvolumenstrom;
    showResults();
  }
  return 0;
}

void CTWEDatenDlg::showResults() {
  if (!m_data || !GetSafeHwnd()) return;
  const CTWEDaten& d = *m_data;
  // An entered N is underlined and a computed one is plain, which is how the user tells them apart
  // in the same field.
  if (CWnd* edit = GetDlgItem(IDC_N))
    edit->SetFont(d.isBedarfskennzahlBerechnet() ? m_plainFont.get() : m_underlinedFont.get());
  CString text;
  text.Format(L"%s W2TN (%.0f %s)", Translate(L"Periodenwärmebedarf").GetString(), d.periode2TN * 60.0,
              Translate(L"min").GetString());
  SetDlgItemText(IDC_W2TN_TITLE, text);
  // The model holds energies in a unit a thousandth of the one this setting takes, so 5820 is
  // passed on as 5.82.
  SetDlgItemText(IDC_WZ, TweValueText(d.waermebedarfZ * 0.001, usEnergie_kWh()));
  SetDlgItemText(IDC_WZB, TweValueText(d.waermebedarf10 * 0.001, usEnergie_kWh()));
  SetDlgItemText(IDC_W10, TweValueText(d.waermebedarf60 * 0.001, usEnergie_kWh()));
  SetDlgItemText(IDC_W2TN, TweValueText(d.waermebedarf2TN * 0.001, usEnergie_kWh()));
  SetDlgItemText(IDC_VOLUME, TweValueText(d.speichervolumen, usSpeicherVolumen_l()));
  SetDlgItemText(IDC_POWER, TweValueText(d.ladeleistung, usLeistung_W()));
  text.Format(L"%s: %s %s/ %s %s", Translate(L"Temperaturen").GetString(),
              vxUnits::base2TargetString(double(d.kaltwasserTemperatur), usTemperatur_DegC()).GetString(),
              vxUnits::getUnitLabel(usTemperatur_DegC()).GetString(),
              vxUnits::base2TargetString(double(d.warmwasserTemperatur), usTemperatur_DegC()).GetString(),
              vxUnits::getUnitLabel(usTemperatur_DegC()).GetString());
  SetDlgItemText(IDC_TEMPERATURES, text);
  // The flow is held in l/min and the setting takes l/s: 45 is passed on as 0.75.
  SetDlgItemText(IDC_FLOW, TweValueText(m_shownFlow / 60.0, usVolumenStrom_ls()));
  m_types.Redraw();
  m_taps.Redraw();
}

// One UpdateData(FALSE) refreshes the whole page, since DoDataExchange fills the two fields and
// then calls showResults for the texts and grids. Without a window there is nothing to fill.
void CTWEDatenDlg::refresh() {
  if (!GetSafeHwnd()) return;
  UpdateData(FALSE);
}

void CTWEDatenDlg::recalculateAndShow() {
  if (!m_data) return;
  m_data->recalculate();
  refresh();
}

void CTWEDatenDlg::OnEditFocusLost() {
  // When the focus moves to a closing button, the typed text is not checked here, so no range
  // message gets in the way of closing. For OK on this tab the frame runs the same exchange
  // itself.
  if (IsFocusOnCloseButton(this)) return;
  // UpdateData reports a rejected entry by returning false, and the results then stay as they
  // were.
  if (!m_data || !UpdateData(TRUE)) return;
  recalculateAndShow();
}

// Only the display depends on the chosen unit, so no recalculation follows. The columns come first
// because their headers contain the label, then refresh converts the values again.
void CTWEDatenDlg::unitMenu(vxUnitSetting* setting) {
  if (vxUnits::doVxUnitContextMenu(setting, this, CPoint(-1, -1), 1)) {
    setupGrids();
    refresh();
  }
}

void CTWEDatenDlg::OnEnergyUnit() { unitMenu(usEnergie_kWh()); }
void CTWEDatenDlg::OnPowerUnit() { unitMenu(usLeistung_W()); }
void CTWEDatenDlg::OnTemperatureUnit() { unitMenu(usTemperatur_DegC()); }
void CTWEDatenDlg::OnVolumeUnit() { unitMenu(usSpeicherVolumen_l()); }
void CTWEDatenDlg::OnFlowUnit() { unitMenu(usVolumenStrom_ls()); }

BOOL CTWEDatenDlg::PreTranslateMessage(MSG* pMsg) {
  // Escape in one of the two fields moves the focus to the frame. Returning TRUE consumes the key,
  // which standard dialog handling would otherwise treat as Cancel.
  if (IsEscapeInControls(pMsg, {IDC_N, IDC_PERIOD})) {
    if (CWnd* parent = GetParent()) parent->SetFocus();
    return TRUE;
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

bool CTWEDatenDlg::hasType(int row) const {
  return m_data && row >= 0 && row < static_cast<int>(m_data->getWohnungstypen().size());
}

// Serves both grids through one switch, with wParam telling which grid sent the notification.
// Their notifications end here even when no case applies; those of other controls go to the base
// class. Rows can be inserted and deleted in the type grid only, as the tapping points come from a
// fixed list.
BOOL CTWEDatenDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_TYPES && wParam != IDC_TAPS) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const bool types = wParam == IDC_TYPES;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: types ? answerTypeValue(nm) : answerTapValue(nm); break;
    case VXGN_EDITEND: types ? takeTypeValue(nm) : takeTapValue(nm); break;
    case VXGN_INSERTROW:
      if (types && m_data) {
        insertType();
        nm.bHandled = 1;
      }
      break;
    case VXGN_DELETEROWS:
      if (types && hasType(nm.nRow)) {
        deleteType(nm.nRow);
        nm.bHandled = 1;
      }
      break;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      // The pointer comparison skips the refresh while the cursor moves between cells of the same
      // row. On another row the new selection decides which counts the tapping point grid shows,
      // so that grid must be redrawn.
      if (types && hasType(nm.nRow) && m_data->getWohnungstypen()[size_t(nm.nRow)].get() != m_selected) {
        m_selected = m_data->getWohnungstypen()[size_t(nm.nRow)].get();
        refresh();
      }
      break;
    case VXGN_HEADERCLICK:
      if (!types && (nm.nCol == kColTapVolume || nm.nCol == kColTapEnergy))
        unitMenu(nm.nCol == kColTapVolume ? usSpeicherVolumen_l() : usEnergie_kWh());
      break;
    default: break;
  }
  return TRUE;
}

// Answers one cell of the type grid from the model. An unknown row or column leaves bHandled at 0,
// which tells the grid that no value was supplied.
void CTWEDatenDlg::answerTypeValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!hasType(nm.nRow)) return;
  const Wohnungstyp& t = *m_data->getWohnungstypen()[size_t(nm.nRow)];
  switch (nm.nCol) {
    case kColCount: nm.pValue->SetInt(t.anzahl); break;
    case kColName: nm.pValue->SetText(t.name); break;
    case kColRooms: nm.pValue->SetReal(t.raumzahl); break;
    case kColOccupancy:
      nm.pValue->SetReal(t.getBelegungszahl());
      // The mark sets computed values apart from entered ones, here and for N below.
      if (t.isBelegungszahlBerechnet()) nm.nFlags |= VXGF_MARK;
      break;
    case kColN:
      nm.pValue->SetReal(t.getBedarfskennzahl(*m_data));
      if (t.isBedarfskennzahlBerechnet()) nm.nFlags |= VXGF_MARK;
      break;
    // The sum covers all apartments of this type: an N of 1.25 with a count of 4 shows 5.00.
    case kColSumN: nm.pValue->SetReal(double(t.getBedarfskennzahl(*m_data)) * t.anzahl); break;
    default: return;
  }
  nm.bHandled = 1;
}

void CTWEDatenDlg::takeTypeValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!hasType(nm.nRow)) return;
  Wohnungstyp& t = *m_data->getWohnungstypen()[size_t(nm.nRow)];
  const CString typed = nm.pValue->GetText();
  if (nm.nCol == kColName) {
    CString name = typed;
    name.Trim();
    // A blank name is replaced, so a row always keeps a visible label.
    t.name = name.IsEmpty() ? Translate(L"Unbenannt") : name;
  } else {
    double v = 0.0;
    // Text that is not a number leaves the model unchanged and the edit unhandled.
    if (!TweParse(typed, v)) return;
    switch (nm.nCol) {
      case kColCount: t.anzahl = TweClampCount(v); break;
      // Count and rooms are held at zero or above before they are stored, while occupancy and N go
      // to their setters as typed.
      case kColRooms: t.raumzahl = v > 0.0 ? static_cast<float>(v) : 0.0f; break;
      case kColOccupancy: t.setBelegungszahl(static_cast<float>(v)); break;
      case kColN: t.setBedarfskennzahl(static_cast<float>(v)); break;
      default: return;
    }
  }
  nm.bHandled = 1;
  // Any of these values can affect the results, and the redraw also updates the read-only sum
  // column.
  recalculateAndShow();
}

// Combines two sources: the row picks a tapping point from the shared list, and the count comes
// from the selected apartment type under that point's id. Without a selected type the cells stay
// unanswered.
void CTWEDatenDlg::answerTapValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!m_data || !m_selected) return;
  const std::vector<Zapfstelle>& taps = m_data->getZapfstellen();
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(taps.size())) return;
  const Zapfstelle& tap = taps[size_t(nm.nRow)];
  switch (nm.nCol) {
    case kColTapCount: nm.pValue->SetInt(m_selected->getZapfstellenAnzahl(tap.id)); break;
    case kColTapName: nm.pValue->SetText(tap.code + L" (" + tap.name + L")"); break;
    case kColTapVolume:
      nm.pValue->SetText(vxUnits::base2TargetString(double(tap.volume), usSpeicherVolumen_l()));
      break;
    case kColTapEnergy:
      nm.pValue->SetText(vxUnits::base2TargetString(tap.waermebedarf * 0.001, usEnergie_kWh()));
      break;
    default: return;
  }
  nm.bHandled = 1;
}

void CTWEDatenDlg::takeTapValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!m_data || !m_selected || nm.nCol != kColTapCount) return;
  const std::vector<Zapfstelle>& taps = m_data->getZapfstellen();
  double v = 0.0;
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(taps.size()) || !TweParse(nm.pValue->GetText(), v)) return;
  // The count is stored under the tapping point's id rather than its row, so it does not depend on
  // the order of the list.
  m_selected->setZapfstellenAnzahl(taps[size_t(nm.nRow)].id, TweClampCount(v));
  nm.bHandled = 1;
  // The check follows the store so that it includes the new count: one bathtub plus one shower
  // gives 2 and brings up the hint. The flag belongs to the page, so the hint appears at most once
  // per opened dialog.
  if (m_selected->getZapfstellenSumme(*m_data) > 1 && !m_hintShown) {
    m_hintShown = true;
    ShowModuleMessageBox(Translate(L"Hinweis") + L":\n" +
                             Translate(L"Bei mehreren angegebenen Zapfstellen wird angenommen, dass diese gleichzeitig "
                                       L"betrieben werden.") +
                             L"\n" +
                             Translate(L"Bei diesem Verfahren sollte in einer Wohnung die \"maßgebliche\" Zapfstelle "
                                       L"bestimmt werden (z.B. Badewanne/ Dusche)"),
                         MB_ICONINFORMATION);
  }
  recalculateAndShow();
}

// Adds a type that is usable at once: one apartment with four rooms and one tapping point, the one
// with id 1. The caller must have checked m_data. The selection is not moved here; that happens
// when the grid reports a new row.
void CTWEDatenDlg::insertType() {
  Wohnungstyp& t = m_data->addWohnungstyp();
  t.setValues(1, Translate(L"Unbenannt"), 4.0f, -1.0f, -1.0f);
  t.setZapfstellenAnzahl(1, 1);
  recalculateAndShow();
}

void CTWEDatenDlg::deleteType(int row) {
  auto& list = m_data->getWohnungstypen();
  // m_selected is a plain pointer into this list and must be cleared before the erase, or the
  // redraw would read a destroyed type. The tapping point counts then stay empty until another row
  // is selected. The caller has already checked the row with hasType.
  if (list[size_t(row)].get() == m_selected) m_selected = nullptr;
  list.erase(list.begin() + row);
  recalculateAndShow();
}

// ---- VDI 6003 page

BEGIN_MESSAGE_MAP(VDI6003DatenDlg, CDialogExt)
ON_CBN_SELCHANGE(VDI6003DatenDlg::IDC_KOMFORT, &VDI6003DatenDlg::OnComfort)
ON_CBN_SELCHANGE(VDI6003DatenDlg::IDC_GEBAEUDE, &VDI6003DatenDlg::OnBuilding)
ON_CONTROL_RANGE(STN_CLICKED, VDI6003DatenDlg::IDC_FLOW_UNIT, VDI6003DatenDlg::IDC_FLOW_UNIT,
                 &VDI6003DatenDlg::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, VDI6003DatenDlg::IDC_HEAT_UNIT, VDI6003DatenDlg::IDC_HEAT_UNIT,
                 &VDI6003DatenDlg::OnUnitLabel)
END_MESSAGE_MAP()

VDI6003DatenDlg::VDI6003DatenDlg(int helpId) : CDialogExt(IDD, nullptr), m_helpId(helpId) {
  if (const C1988Config* settings = GetModuleSettings()) {
    komfort = settings->comfortLevel;
    // Type 1 is not among the entries of fillBuilding, so it is mapped to 2, which is. Without
    // settings the defaults from the class apply, comfort level 1 and type 2.
    gebaeudetyp = settings->buildingType == 1 ? 2 : settings->buildingType;
  }
}

BOOL VDI6003DatenDlg::CreatePage(CWnd* frame) {
  CDialogTemplate t(IDD, L"", 270, 124, WS_CHILD);
  // IDC_LIST is a placeholder for the grid, as on the other page. The rectangles of the combo
  // boxes include the height of the opened list, which is why they reach over the controls below
  // them.
  t.LText(IDC_LIST, L"", CRect(4, 2, 266, 72), WS_BORDER)
      .LText(0, L"Komfortstufe", CRect(4, 78, 70, 86))
      .ComboBox(IDC_KOMFORT, CRect(72, 76, 200, 130))
      .LText(0, L"Gebäudeart", CRect(4, 93, 70, 101))
      .ComboBox(IDC_GEBAEUDE, CRect(72, 91, 266, 150))
      .LText(0, L"Bedarfsvolumenstrom", CRect(4, 108, 70, 116))
      .EditText(IDC_FLOW, CRect(72, 106, 120, 117), ES_READONLY)
      .LText(IDC_FLOW_UNIT, L"", CRect(122, 108, 140, 116), SS_NOTIFY)
      .LText(0, L"Wärmebedarf", CRect(150, 108, 196, 116))
      .EditText(IDC_HEAT, CRect(198, 106, 246, 117), ES_READONLY)
      .LText(IDC_HEAT_UNIT, L"", CRect(248, 108, 266, 116), SS_NOTIFY);
  return CreateIndirect(t, frame);
}

BOOL VDI6003DatenDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, IDD << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  setupList();
  fillComfort();
  fillBuilding();
  // The list and both combo boxes are filled first because recompute ends by redrawing the page.
  // Without module settings nothing is computed and the flow and heat fields show their initial
  // zero.
  if (GetModuleSettings())
    recompute();
  else
    UpdateData(FALSE);
  return TRUE;
}

void VDI6003DatenDlg::setupList() {
  // The grid is created on the first call only; later calls rebuild the columns so that their
  // second header line shows the current unit.
  if (!m_list.GetSafeHwnd()) m_list.CreateOnPlaceholder(this, IDC_LIST);
  const CString flow = vxUnits::getUnitLabel(usVolumenStrom_ls());
  m_list.ClearColumns();
  m_list.AddColumn(VXGT_INT, Translate(L"Anz."), nullptr, 5, VXGF_EDITABLE, VXGA_RIGHT);
  m_list.AddColumn(VXGT_TEXT, Translate(L"Anz. erfasst"), nullptr, 10, VXGF_READONLY, VXGA_RIGHT);
  m_list.AddColumn(VXGT_TEXT, Translate(L"Entnahmestellen"), nullptr, 20, VXGF_READONLY);
  for (const wchar_t* stage : {L"Stufe 1", L"Stufe 2", L"Stufe 3"})
    m_list.AddColumn(VXGT_TEXT, Translate(stage) + L"\n" + flow, nullptr, 10, VXGF_READONLY, VXGA_RIGHT);
  m_list.AddColumn(VXGT_TEXT, Translate(L"Zapftemperatur") + L"\n" + vxUnits::getUnitLabel(usTemperatur_DegC()),
                   nullptr, 10, VXGF_READONLY, VXGA_RIGHT);
  m_list.EndColumnSetup();
  m_list.Redraw();
}

void VDI6003DatenDlg::fillComfort() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KOMFORT));
  combo->ResetContent();
  const C1988Config* settings = GetModuleSettings();
  for (int level = 1; level <= 3; ++level) {
    CString text;
    if (settings) {
      text = GetKomfortstufeText(level);
      if (text == GetKomfortstufeText(settings->comfortLevel)) text += L" " + Translate(L"(global)");
    } else {
      text.Format(L"Komforstufe%d", level);
      text = Translate(text);
    }
    combo->SetItemData(combo->AddString(text), level);
  }
  // A level outside 1 to 3 leaves the box without a selection, and recompute then counts every
  // flow as zero.
  combo->SetCurSel(komfort >= 1 && komfort <= 3 ? komfort - 1 : -1);
}

void VDI6003DatenDlg::fillBuilding() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  combo->ResetContent();
  CString global;
  if (const C1988Config* settings = GetModuleSettings()) GetBuildTypeName(global, settings->buildingType, false);
  // The entries are not in numerical order, so each one carries its type as item data and
  // OnBuilding reads it from there instead of using the index.
  for (int type : {2, 3, 5, 6, 9, 8, 7}) {
    CString name;
    GetBuildTypeName(name, type, false);
    // The global entry is found by comparing names. Without settings the global name is empty and
    // no entry is marked.
    if (!global.IsEmpty() && name == global) name += L" " + Translate(L"(global)");
    const int at = combo->AddString(name);
    combo->SetItemData(at, type);
    if (type == gebaeudetyp) combo->SetCurSel(at);
  }
  WndUtil::setCBDropWidth(combo);
}

void VDI6003DatenDlg::OnComfort() {
  const int at = static_cast<CComboBox*>(GetDlgItem(IDC_KOMFORT))->GetCurSel();
  if (at < 0) return;
  // The index plus one is the level because fillComfort adds levels 1 to 3 in that order; sorting
  // the box would break this.
  komfort = at + 1;
  recompute();
}

void VDI6003DatenDlg::OnBuilding() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  if (combo->GetCurSel() < 0) return;
  gebaeudetyp = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  recompute();
}

void VDI6003DatenDlg::OnUnitLabel(UINT id) { CUnitDummyDialog::changeSettingOnLabelClick(this, id); }

// Adds up count times stage flow over all tapping points, reduces the total to the peak flow and
// derives the heat from it. Every change of count, comfort level or building type must come
// through here, as the fields show just the stored members. Two points with 9 l/min each give 2 *
// 9 / 60 = 0.3 l/s, which type 2 reduces to about 0.25 l/s.
void VDI6003DatenDlg::recompute() {
  double sum = 0.0;
  for (const Zapfstelle& tap : m_data.getZapfstellen()) {
    const double perMinute = komfort == 1 ? tap.stufe1 : komfort == 2 ? tap.stufe2 : komfort == 3 ? tap.stufe3 : 0.0;
    sum += (tap.anzahl > 0 ? tap.anzahl : 0) * perMinute / 60.0;
  }
  m_flow = Vdi6003Spitzendurchfluss(sum, gebaeudetyp);
  // Density times heat capacity times flow in m³/s times 5 K gives watts. With about 983 kg/m³ and
  // 4185 J/(kg K), 0.25 l/s needs roughly 5 kW.
  m_heat = GetWasserDichte(kVdi60C) * GetWasserWaermekapazitaet(kVdi60C) * (m_flow * 0.001) * (kVdi60C - kVdi55C);
  show();
}

void VDI6003DatenDlg::show() {
  // UpdateData needs a window, so before the page is created only the members are updated.
  if (!m_hWnd) return;
  UpdateData(FALSE);
  m_list.Redraw();
}

void VDI6003DatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Results only: shown in the chosen units, never taken back.
  if (pDX->m_bSaveAndValidate) return;
  // The exchange works on copies, which leaves the computed members out of its reach, and the
  // infinite limits keep any result from being rejected.
  double flow = m_flow;
  double heat = m_heat;
  vxUnits::ddx(pDX, IDC_FLOW, flow, usVolumenStrom_ls(), IDC_FLOW_UNIT, -HUGE_VAL, HUGE_VAL);
  vxUnits::ddx(pDX, IDC_HEAT, heat, usLeistung_W(), IDC_HEAT_UNIT, -HUGE_VAL, HUGE_VAL);
}

BOOL VDI6003DatenDlg::PreTranslateMessage(MSG* pMsg) {
  if (IsEscapeInControls(pMsg, {IDC_KOMFORT, IDC_LIST, IDC_GEBAEUDE})) {
    if (CWnd* parent = GetParent()) parent->SetFocus();
    return TRUE;
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

bool VDI6003DatenDlg::hasRow(int row) { return row >= 0 && row < static_cast<int>(m_data.getZapfstellen().size()); }

BOOL VDI6003DatenDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_LIST) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      nm.bHandled = 0;
      if (!hasRow(nm.nRow)) break;
      const Zapfstelle& tap = m_data.getZapfstellen()[size_t(nm.nRow)];
      CString text;
      switch (nm.nCol) {
        case kColCount: nm.pValue->SetInt(tap.anzahl > 0 ? tap.anzahl : 0); break;
        case kColCaptured:
          // A captured count of zero or less appears as a dash, so it is not mistaken for an
          // entered number.
          if (tap.anzahlErfasst > 0)
            text.Format(L"%d", tap.anzahlErfasst);
          else
            text = L"-";
          nm.pValue->SetText(text);
          break;
        case kColName: nm.pValue->SetText(tap.name); break;
        case kColStage1:
        case kColStage2:
        case kColStage3: {
          // The stages are stored in l/min, hence the division by 60 before conversion: 9 is
          // passed on as 0.15 l/s.
          const double perMinute = nm.nCol == kColStage1 ? tap.stufe1 : nm.nCol == kColStage2 ? tap.stufe2 : tap.stufe3;
          nm.pValue->SetText(vxUnits::base2TargetString(perMinute / 60.0, usVolumenStrom_ls()));
          break;
        }
        case kColTemperature:
          nm.pValue->SetText(vxUnits::base2TargetString(tap.zapftemperatur, usTemperatur_DegC()));
          break;
        default: return TRUE;
      }
      nm.bHandled = 1;
      break;
    }
    case VXGN_EDITEND: {
      // Only the count is edited; the flows and the temperature are read-only.
      nm.bHandled = 0;
      double v = 0.0;
      if (!hasRow(nm.nRow) || nm.nCol != kColCount || !TweParse(nm.pValue->GetText(), v)) break;
      // The upper limit is applied in double before the cast, as in TweClampCount but for 32 bits.
      // Zero or negative input clears the count.
      m_data.getZapfstellen()[size_t(nm.nRow)].anzahl =
          v > 0.0 ? static_cast<int32_t>(std::min(std::round(v), double(INT32_MAX))) : 0;
      nm.bHandled = 1;
      recompute();
      break;
    }
    case VXGN_HEADERCLICK:
      // The range test relies on the three stage columns and the temperature column being adjacent
      // in the enum.
      if (nm.nCol >= kColStage1 && nm.nCol <= kColTemperature &&
          vxUnits::doVxUnitContextMenu(nm.nCol == kColTemperature ? usTemperatur_DegC() : usVolumenStrom_ls(), this,
                                       CPoint(-1, -1), 1)) {
        // The new labels need rebuilt columns, and show rewrites the two result fields in case
        // they use the same unit. The stored values are unchanged, so recompute is not needed.
        setupList();
        show();
      }
      break;
    default: break;
  }
  return TRUE;
}
