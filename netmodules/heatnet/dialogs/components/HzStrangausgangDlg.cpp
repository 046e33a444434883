// The sub-network outlet's dialog and the outlet's slot that runs it.
#include "netmodel/HzStrangausgangDlg.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/PfeilSettings.h>
#include <netframework/TextHelpers.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetObject.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/SubnetLink.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzSpreizungDlg.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangausgangFHKDlg.h"
#include "netmodel/HzFriwaStationDlg.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Shows and edits the design values of a network outlet and links the outlet to an inlet of
// another network. The slot at the end picks a dialog by subtype, fills it from the outlet and
// writes the result back after OK. Inside the dialog, heat flow and mass flow depend on each other
// through the temperature spread, so a change of one recalculates the other. Assigning or removing
// a link changes the layout needed, so the dialog closes itself with a flag and the slot opens a
// fresh one in a loop.
constexpr DWORD kOutletEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The value rows of 27167 and 30006 from the height y.
void AddValueRows(CDialogTemplate& t, int y, int w) {
  using D = CHeizungsstrangausgangDlg;
  // The order of the controls matters. DDX_Radio numbers the buttons from the one with WS_GROUP up
  // to the next WS_GROUP, so heat flow is 0 and mass flow 1, and likewise zeta 0 and pressure loss
  // 1. The WS_GROUP on the edit after each pair ends that group.
  t.LText(D::IDC_SPREIZUNG_TEXT, L"", CRect(14, y, w - 14, y + 10))
      .AutoRadioButton(D::IDC_LEISTUNG_MODUS, L"W\u00e4rmeleistung", CRect(14, y + 14, 100, y + 24),
                       WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_MASSENSTROM_MODUS, L"Massenstrom", CRect(14, y + 28, 100, y + 38))
      .EditText(D::IDC_LEISTUNG, CRect(104, y + 13, 160, y + 25), kOutletEdit | WS_GROUP)
      .LText(D::IDC_LEISTUNG_EINHEIT, L"W", CRect(164, y + 15, 190, y + 25))
      .EditText(D::IDC_MASSENSTROM, CRect(104, y + 27, 160, y + 39), kOutletEdit)
      .LText(IDC_STATIC, L"kg/h", CRect(164, y + 29, 190, y + 39))
      .PushButton(D::IDC_SPREIZUNG, L"...", CRect(194, y + 19, 214, y + 33))
      .AutoRadioButton(D::IDC_ZETA_MODUS, L"Zeta-Wert", CRect(14, y + 44, 100, y + 54), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_DRUCK_MODUS, L"Druckverlust", CRect(14, y + 58, 100, y + 68))
      .EditText(D::IDC_ZETA, CRect(104, y + 43, 160, y + 55), kOutletEdit | WS_GROUP)
      .EditText(D::IDC_DRUCKVERLUST, CRect(104, y + 57, 160, y + 69), kOutletEdit)
      .LText(IDC_STATIC, L"Pa", CRect(164, y + 59, 190, y + 69))
      .LText(IDC_STATIC, L"Wasservolumen", CRect(14, y + 74, 100, y + 84))
      .EditText(D::IDC_WASSERVOLUMEN, CRect(104, y + 72, 160, y + 84), kOutletEdit)
      .LText(IDC_STATIC, L"Liter", CRect(164, y + 74, 190, y + 84))
      .AutoCheckBox(D::IDC_DYNAMISCH, L"Dynamisches Regulierventil enthalten", CRect(14, y + 90, w - 14, y + 100));
}

CDialogTemplate OutletTemplate(UINT idd) {
  using D = CHeizungsstrangausgangDlg;
  constexpr int w = 240;
  // The linked layout has no name row and no value rows, so code that touches the value controls
  // has to leave this layout out.
  if (idd == D::IDD_VERKNUEPFT) {
    CDialogTemplate t(idd, CBauteilDialogIds::kCaption, w, 112);
    t.GroupBox(D::IDC_ANBINDUNG_GRUPPE, L"Anbindung", CRect(7, 7, w - 7, 86))
        .LText(D::IDC_ANBINDUNG_TEXT, L"", CRect(14, 20, w - 70, 32))
        .PushButton(D::IDC_LOESEN, L"L\u00f6sen", CRect(w - 64, 19, w - 14, 33))
        .LText(D::IDC_VERKNUEPFT_TEXT,
               L"Dieses Teilnetzende ist verkn\u00fcpft, und dadurch nicht mehr als Bauteil mit eigenen Daten im "
               L"Rodevuze enthalten.",
               CRect(14, 40, w - 14, 80));
    CBauteilDialog::AddButtons(t, w, 92, false);
    return t;
  }
  const bool end = idd == D::IDD_TEILNETZENDE;
  CDialogTemplate t(idd, CBauteilDialogIds::kCaption, w, end ? 204 : 184);
  CBauteilDialog::AddNameRow(t, 7, w);
  if (!end) {
    t.GroupBox(IDC_STATIC, L"Berechnungsdaten", CRect(7, 24, w - 7, 150));
    t.LText(IDC_STATIC, L"Anzahl Heizkreise", CRect(14, 134, 100, 144))
        .EditText(D::IDC_HEIZKREISE, CRect(104, 132, 160, 144), kOutletEdit);
  }
  AddValueRows(t, 30, w);
  // The value rows start at 30 and end at 130. The network end goes on at 140, while the other
  // layout first fits the heating circuit row at 132 to 144 and so goes on at 152.
  const int y = end ? 140 : 152;
  t.PushButton(D::IDC_LOESEN, L"L\u00f6sen", CRect(14, y, 60, y + 14))
      .EditText(D::IDC_VERSTECKT, CRect(64, y, 100, y + 12), kOutletEdit);
  if (end)
    t.GroupBox(D::IDC_ANBINDUNG_GRUPPE, L"Anbindung", CRect(7, y - 4, w - 7, y + 30))
        .PushButton(D::IDC_ZUWEISEN, L"Zuweisen <", CRect(14, y + 8, 70, y + 22))
        .LText(D::IDC_ANBINDUNG_TEXT, L"", CRect(74, y + 10, w - 14, y + 26));
  else
    t.PushButton(D::IDC_ZUWEISEN, L"Zuweisen <", CRect(104, y, 150, y + 14))
        .PushButton(D::IDC_BESCHRIFTEN, L"Beschriften <", CRect(154, y, 200, y + 14))
        .LText(D::IDC_ANBINDUNG_TEXT, L"", CRect(14, y + 16, w - 14, y + 26));
  CBauteilDialog::AddButtons(t, w, end ? 184 : 164, false);
  return t;
}

double Round(double v, int decimals) { return RoundToDecimals(v, decimals); }

// A value read back from its "%g" text (six digits).
bool SameAsShown(double read, double shown) {
  // The tolerance is absolute up to 1 and relative above it: for a shown 12.5 a difference of up
  // to 0.0000125 still counts as the same.
  return std::fabs(read - shown) <= 1e-6 * std::max(1.0, std::fabs(shown));
}

// Whether the component is joined by drawn connections to the outlet.
bool JoinedTo(vxNetBauteil* outlet, const vxNetBauteil* other) {
  // Both checkLink and onAssign refuse an inlet for which this holds, since a link has to lead
  // into a different network.
  smallbuffer joined;
  CollectConnectedBauteile(outlet, joined);
  return joined.contains(other);
}

}  // namespace

// The layout is fixed for the life of the object. m_idd is kept because filling, reading and
// closing the dialog depend on which controls the layout has.
CHeizungsstrangausgangDlg::CHeizungsstrangausgangDlg(HzStrangausgang* outlet, UINT idd, CWnd* parent)
    : CBauteilDialog(idd, outlet, idd, parent), m_outlet(outlet), m_idd(idd) {
  SetTemplate(OutletTemplate(idd));
}

void CHeizungsstrangausgangDlg::showMarker(const vxBasePoint3d& point) {
  m_marker = point;
  m_markerShown = true;
  GetPfeilSettings().ShowAt(point, 0, -1);
}

// Calls ShowAt again with the point that showMarker stored. The flag turns a call without a shown
// marker, or a second call in a row, into a no-op.
void CHeizungsstrangausgangDlg::removeMarker() {
  if (!m_markerShown) return;
  GetPfeilSettings().ShowAt(m_marker, 0, -1);
  m_markerShown = false;
}

// Turns m_linkKey into the text shown for the link, and on success into m_linked and a marker at
// the inlet. An empty key leaves the text empty. It has to run before the fields are filled,
// because DoDataExchange shows m_linkText.
void CHeizungsstrangausgangDlg::checkLink() {
  m_linkText.Empty();
  if (m_linkKey.IsEmpty()) return;
  if (!LinkKeyNamesElement(m_linkKey)) {
    m_linkText = TranslateModuleText(L"Fehler: Teilnetzstart nicht in dieser Zeichnung.");
    return;
  }
  if (vxNetBauteilPool* pool = ModuleComponentPool()) {
    // Among the captured network's linked inlets, else any component of the pool.
    vxNetBauteil* inlet = nullptr;
    for (vxNetBauteil* c : pool->getStrangEingaenge())
      if (c->getId() == m_linkKey) inlet = c;
    // The wider search can return a component that is no inlet, which is why the type is checked
    // before the cast further down.
    if (!inlet) inlet = pool->findBauteil(m_linkKey);
    if (inlet) {
      if (inlet->getTypeCode() != HZ_STRANGEINGANG) {
        m_linkText = TranslateModuleText(L"Fehler: Anbindebauteil ist kein Teilnetzstart.");
      } else if (JoinedTo(m_outlet, inlet)) {
        m_linkText = TranslateModuleText(L"Fehler: Teilnetzstart ist im gleichen Teilnetz.");
      } else {
        // The pointer is kept because the pool owns this component. The slot later stores it in
        // the outlet as the linked inlet.
        m_chosenInlet = inlet;
        m_chosenInletId = inlet->getId();
        showMarker(inlet->getMidPoint());
        m_linked = true;
        m_linkText =
            TranslateModuleText(L"Verbunden mit: ") + static_cast<const HzStrangeingang*>(inlet)->getLinkageName();
      }
    }
    return;
  }
  m_linkText.Format(TranslateModuleText(L"Netz ist noch nicht erfasst. Anbindung an: %s"), m_linkKey.GetString());
  // Without a pool a temporary component is built from the drawing element just to read its type
  // and position. It is destroyed on return, so m_chosenInlet is not set here.
  std::unique_ptr<vxNetBauteil> made(CreateBauteilFromElement(GetBauteilFactoryMap(), m_linkKey, true));
  if (made && made->getTypeCode() == HZ_STRANGEINGANG) {
    showMarker(made->getMidPoint());
    m_linked = true;
  }
}

// Derives the spread from heat flow and mass flow as supply minus calculated outlet temperature.
// Heat is in W and gets the module's sign; mass flow goes from kg/h to kg/s, so 360 becomes 0.1.
// If the calculation reports failure, the spread stays 0.
void CHeizungsstrangausgangDlg::computeSpread() {
  m_spreizung = 0.0;
  const double q = HzHeatFlowSign() * m_leistung, m = m_massenstrom / 3600.0;
  double out = 0.0;
  if (m_anlage && m_vorlauf > 0.0) {
    if (CalcOutletTemperature(m_anlage->getFluidIndex(), q, m, m_vorlauf, out)) m_spreizung = m_vorlauf - out;
    return;
  }
  // An installation without a supply temperature, or defined fluids without an installation, give
  // no basis for a calculation, so the spread stays 0. Otherwise fluid index -1 and the default
  // mean temperature are used.
  if (m_anlage || CHzMediumManager::instance().getMediumCount() > 0) return;
  const double t = HzHeizkoerper::GetDefaultMeanTemperature();
  if (CalcOutletTemperature(-1, q, m, t, out)) m_spreizung = t - out;
}

// Gives the heat flow in W, without sign, that belongs to a mass flow in kg/h at the current
// spread. The negated comparison returns 0 for a spread of nearly zero and also for one that is
// not a number.
double CHeizungsstrangausgangDlg::heatFor(double massFlow) const {
  if (!(std::fabs(m_spreizung) > 1e-10)) return 0.0;
  if (m_anlage && m_vorlauf > 0.0)
    return std::fabs(
        CalcHeatFromMassFlow(m_anlage->getFluidIndex(), massFlow / 3600.0, m_vorlauf, m_vorlauf - m_spreizung));
  if (m_anlage || CHzMediumManager::instance().getMediumCount() > 0) return 0.0;
  const double t = HzHeizkoerper::GetDefaultMeanTemperature();
  // Here the spread lies evenly around the mean temperature: 10 K gives a supply of t + 5 and a
  // return of t - 5.
  return std::fabs(CalcHeatFromMassFlow(-1, massFlow / 3600.0, t + m_spreizung / 2.0, t - m_spreizung / 2.0));
}

// The reverse of heatFor, with the same cases and the same temperatures. The heat gets the
// module's sign for the calculation, and the result is returned in kg/h without sign.
double CHeizungsstrangausgangDlg::massFor(double heat) const {
  if (!(std::fabs(m_spreizung) > 1e-10)) return 0.0;
  if (m_anlage && m_vorlauf > 0.0)
    return std::fabs(
        CalcMassFlowFromHeat(m_anlage->getFluidIndex(), HzHeatFlowSign() * heat, m_vorlauf, m_vorlauf - m_spreizung) *
        3600.0);
  if (m_anlage || CHzMediumManager::instance().getMediumCount() > 0) return 0.0;
  const double t = HzHeizkoerper::GetDefaultMeanTemperature();
  return std::fabs(CalcMassFlowFromHeat(-1, HzHeatFlowSign() * heat, t + m_spreizung / 2.0, t - m_spreizung / 2.0) *
                   3600.0);
}

// Reads a number typed with a comma or a point: "12,5" gives 12.5 and "-3" gives 0. An empty text,
// "12." and "1.234,5", which turns into "1.234.5", are rejected and leave the value as it was.
bool CHeizungsstrangausgangDlg::readEdit(UINT id, double& value) const {
  CString text;
  GetDlgItemText(id, text);
  text.Replace(L',', L'.');
  text.Trim();
  if (text.IsEmpty() || text.Right(1) == L".") return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.GetString(), &end);
  if (!end || *end != L'\0' || !std::isfinite(v)) return false;
  value = v < 0.0 ? 0.0 : v;
  return true;
}

// Takes the typed mass flow and lets the heat flow follow. DoDataExchange does not read these two
// edits, so after UpdateData(TRUE) m_massenstrom still holds the earlier value to compare with.
void CHeizungsstrangausgangDlg::takeMassFlowEdit(bool onlyChanged) {
  double value = 0.0;
  if (!readEdit(IDC_MASSENSTROM, value) || !UpdateData(TRUE)) return;
  // Keeps the unrounded value when the user typed nothing: 123.456 is shown as 123.46, and reading
  // that text back must not replace it.
  if (onlyChanged && SameAsShown(value, Round(m_massenstrom, 2))) return;
  if (value != m_massenstrom) m_massenstrom = value;
  // The heat is calculated from the mass flow as typed, before the next line rounds it to two
  // decimals.
  m_leistung = heatFor(m_massenstrom);
  m_massenstrom = Round(m_massenstrom, 2);
  UpdateData(FALSE);
}

// The counterpart for heat flow. The edit shows kW while the member holds W, so a typed 12,5
// becomes 12500 and the mass flow is recalculated from that.
void CHeizungsstrangausgangDlg::takeHeatEdit(bool onlyChanged) {
  double value = 0.0;
  if (!readEdit(IDC_LEISTUNG, value) || !UpdateData(TRUE)) return;
  if (onlyChanged && SameAsShown(value, Round(m_leistung, 1) * 0.001)) return;
  if (value * 1000.0 != m_leistung) m_leistung = value * 1000.0;
  m_massenstrom = Round(massFor(m_leistung), 2);
  UpdateData(FALSE);
}

BOOL CHeizungsstrangausgangDlg::OnInitDialog() {
  m_anlage = FindAnlageOfConsumer(m_outlet);
  CBauteilDialog::OnInitDialog();
  // The linked layout has no spread button, so it is left out before subclassing is tried.
  if (m_idd != IDD_VERKNUEPFT && m_spreadButton.SubclassDlgItem(IDC_SPREIZUNG, this)) {
    const CString picture = GetCalculatorImageFile();
    if (!picture.IsEmpty()) m_spreadButton.SetBitmapFile(picture, 3840);
  }
  if (CADWrapper* cad = CadInterface::Get(); cad && cad->getHostKind() == HostKind::Editorless) {
    for (UINT id : {IDC_ANBINDUNG_TEXT, IDC_ZUWEISEN, IDC_ANBINDUNG_GRUPPE})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  // The unlinked layouts share a template function with controls they do not use, such as the
  // unlink button. These are hidden here instead of being left out of the template.
  if (m_idd == IDD_TEILNETZENDE || m_idd == IDD_VERBRAUCHER) {
    for (UINT id : {IDC_LOESEN, IDC_VERSTECKT})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  if (m_idd == IDD_VERBRAUCHER) {
    for (UINT id : {IDC_ZUWEISEN, IDC_BESCHRIFTEN, IDC_ANBINDUNG_TEXT})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  // The link text and the spread have to be ready before UpdateData(FALSE), which shows both.
  checkLink();
  computeSpread();
  // The same condition as in onSpread: a new spread can be applied only with an installation and a
  // known supply temperature.
  if (CWnd* spread = GetDlgItem(IDC_SPREIZUNG)) spread->EnableWindow(m_anlage && m_vorlauf > 0.0);
  if (CWnd* unlink = GetDlgItem(IDC_LOESEN)) unlink->EnableWindow(!m_linkKey.IsEmpty());
  UpdateData(FALSE);
  return TRUE;
}

void CHeizungsstrangausgangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // Stands before the early return because the linked layout shows this text as well.
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_ANBINDUNG_TEXT, m_linkText);
  if (m_idd == IDD_VERKNUEPFT) return;
  DDX_Check(pDX, IDC_DYNAMISCH, m_dynamisch);
  DDX_Radio(pDX, IDC_LEISTUNG_MODUS, m_leistungsModus);
  DDX_Radio(pDX, IDC_ZETA_MODUS, m_verlustModus);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_druckverlust);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_WASSERVOLUMEN, m_wasservolumen);
  // The other subtypes, and the network end whose layout lacks this edit, do not exchange the
  // number of heating circuits, so m_heizkreise keeps the value that was copied in.
  const int32_t subtype = m_outlet->getSubType();
  if (m_idd == IDD_VERBRAUCHER && (subtype == HZ_AUSGANG_FRISCHWASSERSTATION || subtype == HZ_AUSGANG_FBH_VERTEILER ||
                                   subtype == HZ_AUSGANG_WOHNUNGSSTATION))
    DDX_Text(pDX, IDC_HEIZKREISE, m_heizkreise);
  // Heat flow and mass flow are not read when saving. takeHeatEdit and takeMassFlowEdit do that,
  // because they must know which of the two was changed.
  if (pDX->m_bSaveAndValidate) return;
  CString text;
  // W become kW after rounding to 0.1 W: 12345.6 is shown as 12.3456.
  text.Format(L"%g", Round(m_leistung, 1) * 0.001);
  SetDlgItemText(IDC_LEISTUNG, text);
  SetDlgItemText(IDC_LEISTUNG_EINHEIT, vxTranslation::TranslateUnits(L"kW"));
  text.Format(L"%g", Round(m_massenstrom, 2));
  SetDlgItemText(IDC_MASSENSTROM, text);
  for (UINT id : {IDC_LEISTUNG, IDC_MASSENSTROM})
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetSel(-1, -1);
  const auto readOnly = [this](UINT id, bool on) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(on);
  };
  // Just the quantity chosen by the radio button can be edited. With a mode of -1, where no button
  // is set, heat flow and mass flow are both read-only.
  readOnly(IDC_ZETA, m_verlustModus != 0);
  readOnly(IDC_DRUCKVERLUST, m_verlustModus != 1);
  readOnly(IDC_LEISTUNG, m_leistungsModus != 0);
  readOnly(IDC_MASSENSTROM, m_leistungsModus != 1);
  text.Empty();
  if (std::fabs(m_spreizung) > 1e-10) {
    // The supply temperature is held in kelvin and shown in degrees Celsius, so 343.15 reads 70.
    // The spread is a difference and needs no offset.
    if (m_vorlauf > 0.0)
      text.Format(L"%s %g %s, %s %g %s", TranslateModuleText(L"Vorlauf").GetString(), Round(m_vorlauf - 273.15, 1),
                  vxTranslation::TranslateUnits(L"\u00b0C").GetString(), TranslateModuleText(L"Spreizung").GetString(),
                  Round(std::fabs(m_spreizung), 1), TranslateModuleText(L"K").GetString());
    else
      text.Format(L"%s %g %s", TranslateModuleText(L"Spreizung").GetString(), Round(std::fabs(m_spreizung), 1),
                  TranslateModuleText(L"K").GetString());
  }
  SetDlgItemText(IDC_SPREIZUNG_TEXT, text);
}

BOOL CHeizungsstrangausgangDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LEISTUNG_MODUS:
      case IDC_MASSENSTROM_MODUS:
      case IDC_ZETA_MODUS:
      case IDC_DRUCK_MODUS: {
        // The new mode has to be read before the fields are refilled, since the refill sets the
        // read-only states from it. If another field fails its check, the click ends here.
        if (!UpdateData(TRUE)) return TRUE;
        const UINT edit = id == IDC_LEISTUNG_MODUS      ? IDC_LEISTUNG
                          : id == IDC_MASSENSTROM_MODUS ? IDC_MASSENSTROM
                          : id == IDC_ZETA_MODUS        ? IDC_ZETA
                                                        : IDC_DRUCKVERLUST;
        if (CWnd* w = GetDlgItem(edit)) w->SetFocus();
        UpdateData(FALSE);
        return TRUE;
      }
      case IDC_SPREIZUNG: onSpread(); return TRUE;
      case IDC_ZUWEISEN: onAssign(); return TRUE;
      case IDC_LOESEN: onUnlink(); return TRUE;
      default: break;
    }
  }
  if (code == EN_KILLFOCUS && id == IDC_MASSENSTROM) {
    // Leaving the edit takes its text over even if it was not changed, in contrast to OnOK, which
    // passes true.
    takeMassFlowEdit(false);
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id == IDC_LEISTUNG) {
    takeHeatEdit(false);
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void CHeizungsstrangausgangDlg::onSpread() {
  if (!m_anlage || !(m_vorlauf > 0.0)) return;
  if (!UpdateData(TRUE)) return;
  const double shown = Round(std::fabs(m_spreizung), 1);
  CSpreizungDlg dialog(shown, this);
  // Confirming the shown value changes nothing, which keeps the exact spread: 19.96 is offered as
  // 20, and OK on 20 leaves 19.96 in place.
  if (dialog.DoModal() != IDOK || dialog.m_spread == shown) return;
  m_spreizung = dialog.m_spread * HzHeatFlowSign();
  const int fluid = m_anlage->getFluidIndex();
  // The quantity given by the user stays and the other one follows: in mass flow mode the heat is
  // recalculated, in heat mode the mass flow. Without a mode just the spread changes.
  if (m_leistungsModus == 1)
    m_leistung = std::fabs(CalcHeatFromMassFlow(fluid, m_massenstrom / 3600.0, m_vorlauf, m_vorlauf - m_spreizung));
  else if (m_leistungsModus == 0)
    m_massenstrom = std::fabs(
        CalcMassFlowFromHeat(fluid, HzHeatFlowSign() * m_leistung, m_vorlauf, m_vorlauf - m_spreizung) * 3600.0);
  UpdateData(FALSE);
}

// Lets the user pick an inlet in the drawing and links both sides. A pick ends up either in found,
// which the pool owns, or in made, a temporary object owned here. A refused pick changes just the
// link text and leaves the dialog open.
void CHeizungsstrangausgangDlg::onAssign() {
  if (!UpdateData(TRUE)) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  vxNetBauteilPool* pool = ModuleComponentPool();
  vxNetBauteil* found = nullptr;  // a pool component
  std::unique_ptr<vxNetBauteil> made;
  {
    // The guard covers the picking and ends with this block, before the pick is judged.
    CDrawingInteractionGuard interaction(this);
    removeMarker();
    if (m_chosenInlet) showMarker(m_chosenInlet->getMidPoint());
    CString handle;
    // Runs until there is a component or pickObject returns false. The continue after a successful
    // made also ends the loop through this condition.
    while (!found && !made &&
           cad->pickObject(TranslateModuleText(L"Teilnetzstart f\u00fcr Anbindung w\u00e4hlen"), handle)) {
      vxNetBauteil* picked = pool ? pool->findBauteil(handle) : nullptr;
      if (!picked) {
        made.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
        if (!made) break;
        continue;
      }
      if (picked == m_outlet || JoinedTo(m_outlet, picked)) {
        ShowModuleMessageBox(TranslateModuleText(L"Bauteil ist im gleichen Teilnetz."), MB_OK | MB_ICONINFORMATION);
        continue;
      }
      if (picked->getTypeCode() == HZ_STRANGEINGANG) {
        found = picked;
        continue;
      }
      // Picking some other part of the target network is enough: the first inlet among its
      // connected components is taken. If there is none, the user is asked to pick again.
      smallbuffer joined;
      CollectConnectedBauteile(picked, joined);
      for (vxNetBauteil* c : joined)
        if (c->getTypeCode() == HZ_STRANGEINGANG) {
          found = c;
          break;
        }
    }
  }
  const CString linkedText = TranslateModuleText(L"Verbunden mit: ");
  HzStrangeingang* inlet = nullptr;
  if (made) {
    inlet = dynamic_cast<HzStrangeingang*>(made.get());
    if (!inlet) m_linkText = TranslateModuleText(L"Fehler: Gew\u00e4hltes Bauteil ist kein Teilnetzstart.");
  } else if (found) {
    auto* candidate = dynamic_cast<HzStrangeingang*>(found);
    if (!candidate)
      m_linkText = TranslateModuleText(L"Fehler: Gew\u00e4hltes Bauteil ist kein Teilnetzstart.");
    else if (candidate->getMultiplicity() != 0 ||
             (candidate->isLinked() && candidate->getLinkedOutletKey() != m_outlet->getId()))
      m_linkText = TranslateModuleText(L"Fehler: Teilnetzstart ist schon angebunden.");
    else if (JoinedTo(m_outlet, candidate))
      m_linkText = TranslateModuleText(L"Fehler: Gew\u00e4hltes Bauteil ist im gleichen Teilnetz.");
    else
      inlet = candidate;
  }
  if (inlet) {
    m_chosenInletId = inlet->getId();
    m_chosenInlet = made ? nullptr : inlet;  // a component made for the pick is never kept
    m_linked = true;
    m_linkText = linkedText + inlet->getLinkageName();
    showMarker(inlet->getMidPoint());
    // The link is stored on both sides, each holding the id of the other. The inlet is saved at
    // once, because one held in made is destroyed when this method returns.
    m_outlet->setLinkedHandle(inlet->getId());
    m_linkKey = inlet->getId();
    inlet->setLinkedHandle(m_outlet->getId());
    inlet->saveXData(ComponentRecordKinds());
  }
  if (m_linked && inlet) {
    // IDOK together with this flag tells showPropertiesDialog to open a new dialog, now in the
    // layout for the changed link.
    m_closedByLink = true;
    EndDialog(IDOK);
    return;
  }
  UpdateData(FALSE);
}

void CHeizungsstrangausgangDlg::onUnlink() {
  if (!UpdateData(TRUE)) return;
  if (m_linkKey.IsEmpty()) return;
  if (ShowModuleMessageBox(TranslateModuleText(L"Wollen Sie die bestehende Anbindung wirklich trennen?"),
                           MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  {
    // Gets the inlet from its key, the known pointer and a factory function. The block ends the
    // life of this object before unlinkInlet changes the link.
    const LinkPartner inlet(m_linkKey, m_chosenInlet, [](const CString& id) {
      return CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
    });
    if (inlet.get() && inlet.get()->getTypeCode() == HZ_STRANGEINGANG) m_marker = inlet.get()->getMidPoint();
  }
  m_outlet->trennungAusstehend = 1;
  m_outlet->unlinkInlet();
  m_linkKey.Empty();
  m_linkText.Empty();
  m_chosenInlet = nullptr;
  m_chosenInletId.Empty();
  m_linked = false;
  // Closes the same way as after a successful assignment, so the slot goes on with the unlinked
  // layout.
  m_closedByLink = true;
  EndDialog(IDOK);
}

void CHeizungsstrangausgangDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The edit of the given value counts as left.
  if (m_idd != IDD_VERKNUEPFT) {
    // Pressing Enter leaves the focus in the edit, so no EN_KILLFOCUS has arrived for the last
    // input. Passing true makes sure that untouched, merely rounded text is not taken over.
    if (m_leistungsModus == 1) takeMassFlowEdit(true);
    if (m_leistungsModus == 0) takeHeatEdit(true);
  }
  removeMarker();
  EndDialog(IDOK);
}

// Chooses the dialog by subtype, runs it until it closes without a link change, and then writes
// the values back. Subtypes not named here go to the base class; -1 is handled like a normal
// consumer.
INT_PTR HzStrangausgang::showPropertiesDialog(CWnd* parent) {
  using D = CHeizungsstrangausgangDlg;
  const int32_t subtype = getSubType();
  if (subtype == HZ_AUSGANG_BK_MODUL || subtype == HZ_AUSGANG_FBH_MODUL || subtype == HZ_AUSGANG_FBH_KREIS)
    return ShowStrangausgangFHKDialog(*this, parent);
  if (subtype == HZ_AUSGANG_FRISCHWASSERSTATION) return ShowFriwaStationDialog(*this, parent);
  if (subtype != -1 && subtype != HZ_AUSGANG_TEILNETZENDE && subtype != HZ_AUSGANG_WASSERERWAERMER &&
      subtype != HZ_AUSGANG_UEBERTRAGER && subtype != HZ_AUSGANG_FBH_VERTEILER && subtype != HZ_AUSGANG_WOHNUNGSSTATION)
    return vxNetBauteil::showPropertiesDialog(parent);
  const auto* station = dynamic_cast<const HzFlatstation*>(getCopySource());
  const bool stationChild = subtype == HZ_AUSGANG_WOHNUNGSSTATION && getCopySource() != nullptr;
  // Worked out anew for each dialog, because assigning or unlinking changes anbindungsKey in
  // between.
  const auto templateNow = [this, subtype] {
    return subtype != HZ_AUSGANG_TEILNETZENDE ? D::IDD_VERBRAUCHER
           : anbindungsKey.IsEmpty()          ? D::IDD_TEILNETZENDE
                                              : D::IDD_VERKNUEPFT;
  };
  const auto copyIn = [&](D& d) {
    // Without a pool checkLink has less to go on, so a stored key already counts as linked.
    if (!ModuleComponentPool() && !anbindungsKey.IsEmpty()) d.m_linked = true;
    d.m_linkKey = anbindungsKey;
    const vxNetTeilstrecke* s = getTeilstrecke();
    // If the outlet belongs to a flat station by subtype but its copy source is of another type,
    // the value members keep what the dialog's constructor gave them.
    if (!stationChild || station) {
      d.m_vorlauf = s ? s->getFlux().designSupplyTemperature : 0.0;
      d.m_dynamisch = dynamischesRegulierventil;
    }
    if (!stationChild) {
      d.m_massenstrom = RoundToDecimals(std::fabs(getMassFlow()), 2);
      d.m_leistung = RoundToDecimals(getDesignHeatRate(), 0);
      d.m_druckverlust = RoundToDecimals(getDesignPressureLoss(), 0);
      d.m_zeta = getZeta();
      d.m_wasservolumen = RoundToDecimals(wasservolumen, 1);
      d.m_heizkreise = anzahlHeizkreise;
    } else if (station) {
      d.m_heizkreise = getManifoldCircuitCount();
      d.m_massenstrom = getMassFlow();
      d.m_leistung = getDesignHeatRate();
      d.m_druckverlust = getDesignPressureLoss();
      double volume = 0.0;
      getWaterVolume(volume, false);
      // Cubic metres become litres: 0.012 is shown as 12.
      d.m_wasservolumen = volume * 1000.0;
    }
    const int32_t mode = getValueMode();
    d.m_verlustModus = (mode & CHzAuslegungswerte::kDruckverlust) != 0 ? 1 : 0;
    // The mass flow bit wins if both are set; with neither bit the mode is -1 and no button is
    // chosen.
    d.m_leistungsModus = (mode & CHzAuslegungswerte::kMassenstrom) != 0 ? 1
                         : (mode & CHzAuslegungswerte::kLeistung) != 0  ? 0
                                                                        : -1;
  };
  std::unique_ptr<D> dialog = std::make_unique<D>(this, templateNow(), parent);
  // The second function is empty because the values are written further down, after the last
  // dialog, and not for one that was closed by a link change.
  INT_PTR result = RunBauteilDialog(
      *this, *dialog, [&] { copyIn(*dialog); }, [] {});
  if (result != IDOK) return result;
  // Values typed into a dialog that closed this way are not stored; the next one is filled from
  // the outlet again. netState is set to 0 each time because the link between the networks has
  // changed.
  while (dialog->closedByLink()) {
    if (CHzKonfiguration* config = GetHzKonfiguration()) config->netState = 0;
    dialog = std::make_unique<D>(this, templateNow(), parent);
    result = RunBauteilDialog(
        *this, *dialog, [&] { copyIn(*dialog); }, [] {});
  }
  const D& d = *dialog;
  if (stationChild) {
    if (auto* flat = dynamic_cast<HzFlatstation*>(getCopySource())) {
      flat->auslegungswerte.anzahl = d.m_heizkreise;
      flat->auslegungswerte.massenstrom = d.m_massenstrom;
      flat->auslegungswerte.auslegungsleistung = d.m_leistung;
      flat->auslegungswerte.druckverlust = d.m_druckverlust;
      flat->auslegungswerte.reserve = d.m_wasservolumen;
    }
  }
  // The setters run only if the values differ at the precision shown. A stored 12345.4 W appears
  // as 12345 and stays 12345.4 when the user leaves it alone.
  if (RoundToDecimals(d.m_leistung, 0) != RoundToDecimals(getDesignHeatRate(), 0)) setDesignHeatRate(d.m_leistung);
  if (RoundToDecimals(std::fabs(d.m_massenstrom), 2) != RoundToDecimals(std::fabs(getMassFlow()), 2))
    setMassFlow(std::fabs(d.m_massenstrom));
  if (RoundToDecimals(d.m_druckverlust, 0) != RoundToDecimals(getDesignPressureLoss(), 0))
    setDesignPressureLoss(d.m_druckverlust);
  if (RoundToDecimals(d.m_zeta, 3) != RoundToDecimals(getZeta(), 3)) setZeta(d.m_zeta);
  if (RoundToDecimals(d.m_wasservolumen, 1) != RoundToDecimals(wasservolumen, 1)) wasservolumen = d.m_wasservolumen;
  dynamischesRegulierventil = d.m_dynamisch;
  anzahlHeizkreise = d.m_heizkreise;
  // Two connections for each heating circuit, so 6 circuits give 12.
  anzahlAnschluesse = d.m_heizkreise * 2;
  // The linked layout has no mode buttons, so the outlet keeps its stored modes there.
  if (d.idd() != D::IDD_VERKNUEPFT)
    setValueMode((d.m_verlustModus == 1 ? CHzAuslegungswerte::kDruckverlust : 0) +
                 (d.m_leistungsModus == 1 ? CHzAuslegungswerte::kMassenstrom : CHzAuslegungswerte::kLeistung));
  // Only a component of the captured pool is kept as the linked inlet.
  angebundenerEingang = d.m_chosenInlet;
  istAngebunden = d.m_linked ? 1 : 0;
  if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1) updateLabels(CString());
  return result;
}
