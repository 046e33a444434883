// The end part's dialogs and the end part's slot that opens the one of its sub-object.
#include "netmodel/HzEndbauteilDlg.h"

#include <iterator>

#include <corebase/Localizer.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/DialogValues.h>

#include "heatnet/HeatModule.h"
#include "netmodel/HzEndbauteil.h"

namespace {

// Common style of the edits in these dialogs; display fields add ES_READONLY to it, and others are
// switched at run time with EndReadOnly.
constexpr DWORD kEndEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A number edit: shown in the given format; taken with ',' read as '.', through the standard
// number exchange (its message on a text that is no number).
void EndNumber(CDataExchange* pDX, CWnd* dialog, int id, double& value, const wchar_t* format) {
  CString text;
  if (pDX->m_bSaveAndValidate) {
    dialog->GetDlgItemText(id, text);
    // The corrected text goes back into the control because DDX_Text reads the window and not this
    // string: "1,5" becomes "1.5" on screen and is then parsed.
    if (text.Find(L',') >= 0) {
      text.Replace(L',', L'.');
      dialog->SetDlgItemText(id, text);
    }
    // On a text that is no number MFC shows its message and throws. UpdateData catches that and
    // returns FALSE, which is why callers test its result before going on.
    DDX_Text(pDX, id, value);
  } else {
    // Formatted by hand so that the caller sets the decimals: 2.5 with %.2f appears as 2.50.
    text.Format(format, value);
    dialog->SetDlgItemText(id, text);
  }
}

// A control that does not exist is skipped. The cast is unchecked, so the id must belong to an
// edit; the combo box for the nominal volume is handled with EnableWindow instead.
void EndReadOnly(CWnd* dialog, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(dialog->GetDlgItem(static_cast<int>(id)))) edit->SetReadOnly(readOnly);
}

// The base display name of the end part without its user-given name.
CString EndDerivedName(const HzEndbauteil& part) { return GetHzTecDataText(part.getTecData()); }

}  // namespace

// --- common rows

CEndbauteilDlgBase::CEndbauteilDlgBase(UINT idd, HzEndbauteil* part, CWnd* parent)
    : CDialogExt(idd, parent), m_part(part) {}

// Adds the three text rows shared by all end part dialogs. They take the height from 7 to 51, so a
// derived dialog has to start its own controls below that; width keeps the rename button at the
// right edge.
void CEndbauteilDlgBase::AddTextRows(CDialogTemplate& t, int width) {
  t.LText(IDC_STATIC, L"Bezeichnung :", CRect(7, 9, 80, 19))
      .EditText(IDC_BEZEICHNUNG, CRect(84, 7, width - 30, 19), kEndEdit)
      .PushButton(IDC_RENAME, L"", CRect(width - 26, 7, width - 7, 19))
      .LText(IDC_STATIC, L"Hersteller :", CRect(7, 25, 80, 35))
      .EditText(IDC_HERSTELLER, CRect(84, 23, width - 30, 35), kEndEdit)
      .LText(IDC_STATIC, L"Bestellnummer :", CRect(7, 41, 80, 51))
      .EditText(IDC_BESTELLNUMMER, CRect(84, 39, width - 30, 51), kEndEdit);
}

// Each length check follows the exchange of its own field, since MFC puts the focus back on the
// control exchanged last. Derived classes call this first, so a name that is too long stops the
// exchange before their own values are taken.
void CEndbauteilDlgBase::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BEZEICHNUNG, m_name);
  DDV_MaxChars(pDX, m_name, 255);
  DDX_Text(pDX, IDC_HERSTELLER, m_hersteller);
  DDV_MaxChars(pDX, m_hersteller, 255);
  DDX_Text(pDX, IDC_BESTELLNUMMER, m_bestellnummer);
  DDV_MaxChars(pDX, m_bestellnummer, 255);
}

// The flag has no effect here. The vessel dialog overrides this method and recalculates when it is
// true.
void CEndbauteilDlgBase::retake(bool) { TakeAndShowAgain(*this); }

// The low word of wParam is the control id, the high word its notification code. Returning TRUE
// marks the message as handled; anything not listed goes on to the base class.
BOOL CEndbauteilDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_RENAME) {
    // The name shown without a user-given one; the end part gives up its name on OK.
    if (!UpdateData(TRUE)) return TRUE;
    // Set after the other fields were taken successfully. The flag alone does not clear the name:
    // on OK the text must still equal the derived one, so a name typed after the click counts as a
    // new name.
    m_nameReset = true;
    if (m_part) m_name = EndDerivedName(*m_part);
    UpdateData(FALSE);
    return TRUE;
  }
  // Reached through the virtual retake(), so a derived class decides what leaving one of the text
  // fields does. With false, the vessel dialog takes and shows the values but does not calculate.
  if (code == EN_KILLFOCUS && (id == IDC_BEZEICHNUNG || id == IDC_HERSTELLER || id == IDC_BESTELLNUMMER)) {
    retake(false);
    return TRUE;
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

// --- plain closure

CSubAbschlussDlg::CSubAbschlussDlg(HzEndbauteil* part, CWnd* parent) : CEndbauteilDlgBase(IDD, part, parent) {
  constexpr int w = 220;
  CDialogTemplate t(IDD, L"Technische Daten", w, 100);
  AddTextRows(t, w);
  t.LText(IDC_STATIC, L"DN", CRect(7, 57, 70, 67))
      .EditText(IDC_DN, CRect(72, 55, 120, 67), kEndEdit)
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 78, w - 62, 92))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 78, w - 7, 92));
  SetTemplate(t);
}

void CSubAbschlussDlg::DoDataExchange(CDataExchange* pDX) {
  CEndbauteilDlgBase::DoDataExchange(pDX);
  // The range is checked on an int before the value is narrowed to 16 bits. A typed 60000 is
  // refused, while the limit of 10000 fits into int16_t, so the cast cannot change an accepted
  // value.
  int dn = m_dn;
  DDX_Text(pDX, IDC_DN, dn);
  DDV_MinMaxInt(pDX, dn, 0, 10000);
  m_dn = static_cast<int16_t>(dn);
}

// --- safety valve

CSubSicherheitsVentilDlg::CSubSicherheitsVentilDlg(HzEndbauteil* part, CSubSicherheitsventil* valve, CWnd* parent)
    : CEndbauteilDlgBase(IDD, part, parent), m_valve(valve) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Technische Daten", w, 150);
  AddTextRows(t, w);
  // Heat output and height are display fields and stay read-only. The two tick boxes stand in
  // place of labels and decide whether the edit beside them can be typed into.
  t.LText(IDC_STATIC, L"Anlagenleistung", CRect(7, 59, 100, 69))
      .EditText(IDC_LEISTUNG, CRect(104, 57, 170, 69), kEndEdit | ES_READONLY)
      .LText(IDC_STATIC, L"kW", CRect(174, 59, 200, 69))
      .LText(IDC_STATIC, L"Anlagenh\u00f6he \u00fcber SV", CRect(7, 73, 100, 83))
      .EditText(IDC_HOEHE, CRect(104, 71, 170, 83), kEndEdit | ES_READONLY)
      .LText(IDC_STATIC, L"m", CRect(174, 73, 200, 83))
      .AutoCheckBox(IDC_DN_VORGABE, L"DN", CRect(7, 87, 100, 97))
      .EditText(IDC_DN, CRect(104, 85, 170, 97), kEndEdit)
      .AutoCheckBox(IDC_DRUCK_VORGABE, L"Abblasdruck", CRect(7, 101, 100, 111))
      .EditText(IDC_ABBLASEDRUCK, CRect(104, 99, 170, 111), kEndEdit)
      .LText(IDC_STATIC, L"bar", CRect(174, 101, 200, 111))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 128, w - 62, 142))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 128, w - 7, 142));
  SetTemplate(t);
}

// Replaces the template's caption with the translated one. The exchange comes last because it also
// sets the read-only states, for which the controls must exist.
BOOL CSubSicherheitsVentilDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  UpdateData(FALSE);
  return TRUE;
}

// Exchanges directly with the valve object, without members in between. That object is the copy
// made by showPropertiesDialog, so values taken while the dialog is open do not reach the end part
// before OK.
void CSubSicherheitsVentilDlg::DoDataExchange(CDataExchange* pDX) {
  CEndbauteilDlgBase::DoDataExchange(pDX);
  // Without a valve just the common text rows are exchanged.
  if (!m_valve) return;
  // DDX_Check works on an int, so the flags pass through BOOL locals and are stored back as plain
  // 0 or 1.
  BOOL dnGiven = m_valve->dnGiven != 0, pressureGiven = m_valve->blowOffGiven != 0;
  DDX_Check(pDX, IDC_DN_VORGABE, dnGiven);
  DDX_Check(pDX, IDC_DRUCK_VORGABE, pressureGiven);
  m_valve->dnGiven = dnGiven ? 1 : 0;
  m_valve->blowOffGiven = pressureGiven ? 1 : 0;
  EndNumber(pDX, this, IDC_ABBLASEDRUCK, m_valve->blowOffPressure, L"%.2f");
  // The limits apply while the box is ticked: 0.3 bar is refused then, but passes with the box
  // clear. The text must be a number in both cases, as EndNumber has already read it.
  if (pDX->m_bSaveAndValidate && pressureGiven) DDV_MinMaxDouble(pDX, m_valve->blowOffPressure, 0.5, 100.0);
  int dn = m_valve->dn;
  DDX_Text(pDX, IDC_DN, dn);
  if (pDX->m_bSaveAndValidate && dnGiven) DDV_MinMaxInt(pDX, dn, 15, 10000);
  m_valve->dn = dn;
  // Everything below is display. Height and heat output are written to the controls here and not
  // read back from them.
  if (pDX->m_bSaveAndValidate) return;
  CString text;
  text.Format(L"%.2f", m_valve->staticHeight);
  SetDlgItemText(IDC_HOEHE, text);
  text.Format(L"%.2f", m_valve->heatOutput);
  SetDlgItemText(IDC_LEISTUNG, text);
  EndReadOnly(this, IDC_ABBLASEDRUCK, !pressureGiven);
  EndReadOnly(this, IDC_DN, !dnGiven);
}

BOOL CSubSicherheitsVentilDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A click on a tick box needs the exchange at once, because showing the values again is what
  // locks or unlocks the edit next to it.
  if ((code == BN_CLICKED && (id == IDC_DN_VORGABE || id == IDC_DRUCK_VORGABE)) ||
      (code == EN_KILLFOCUS && (id == IDC_ABBLASEDRUCK || id == IDC_DN))) {
    retake(false);
    return TRUE;
  }
  return CEndbauteilDlgBase::OnCommand(wParam, lParam);
}

// --- expansion vessel

const double CSubAusdehnungsgefaessDlg::kNennvolumen[24] = {8,   12,  18,   25,   32,   35,   50,   80,
                                                            100, 120, 140,  200,  250,  300,  400,  500,
                                                            600, 800, 1000, 1500, 2000, 3000, 4000, 5000};

// Input fields stand on the left, the picture and the pressure texts on the right. The picture is
// created as an empty static control that OnInitDialog attaches to m_picture.
CSubAusdehnungsgefaessDlg::CSubAusdehnungsgefaessDlg(HzEndbauteil* part, CSubAusdehnungsgefaess* vessel, CWnd* parent)
    : CEndbauteilDlgBase(IDD, part, parent), m_vessel(vessel) {
  constexpr int w = 420;
  CDialogTemplate t(IDD, L"Technische Daten", w, 330);
  AddTextRows(t, w);
  // Builds one row. A check id of 0 gives a plain label, any other a tick box with the same
  // caption; edit and unit keep their columns either way.
  auto row = [&](int y, UINT check, const wchar_t* caption, UINT edit, const wchar_t* unit) {
    if (check)
      t.AutoCheckBox(check, caption, CRect(14, y + 2, 150, y + 12));
    else
      t.LText(IDC_STATIC, caption, CRect(14, y + 2, 150, y + 12));
    t.EditText(edit, CRect(154, y, 206, y + 12), kEndEdit).LText(IDC_STATIC, unit, CRect(210, y + 2, 236, y + 12));
  };
  t.GroupBox(IDC_STATIC, L"Ermittlung des Expansionsvolumens", CRect(7, 58, 242, 116))
      .Control(L"Static", IDC_BILD, L"", CRect(248, 58, w - 7, 196), SS_BITMAP);
  row(70, IDC_VOLUMEN_VORGABE, L"Anlagenteilvolumen", IDC_VOLUMEN, L"l");
  row(84, 0, L"F\u00fclltemperatur", IDC_FUELLTEMPERATUR, L"\u00b0C");
  row(98, IDC_TMAX_VORGABE, L"Max. Betriebstemperatur", IDC_TMAX, L"\u00b0C");
  t.GroupBox(IDC_STATIC, L"Sicherheitsventil", CRect(7, 120, 242, 140));
  row(126, 0, L"Ansprechdruck", IDC_PSV, L"bar");
  t.GroupBox(IDC_STATIC, L"Vordruckberechnung", CRect(7, 144, 242, 192));
  row(150, IDC_HOEHE_VORGABE, L"Anlagenh\u00f6he \u00fcber Gef\u00e4\u00df", IDC_HOEHE, L"m");
  row(164, 0, L"Temperaturbegrenzung (STB)", IDC_STB, L"\u00b0C");
  row(178, IDC_VORDRUCK_VORGABE, L"Vordruck p0", IDC_VORDRUCK, L"bar");
  t.LText(IDC_PSV_TEXT, L"psv", CRect(252, 200, w - 7, 209))
      .LText(IDC_PE_TEXT, L"pe", CRect(252, 209, w - 7, 218))
      .LText(IDC_PA_TEXT, L"pa", CRect(252, 218, w - 7, 227))
      .LText(IDC_P0_TEXT, L"p0", CRect(252, 227, w - 7, 236))
      .LText(IDC_PST_TEXT, L"pst", CRect(252, 236, w - 7, 245))
      .GroupBox(IDC_STATIC, L"Ausdehnungsgef\u00e4\u00df-Volumen", CRect(7, 196, 242, 250));
  row(206, 0, L"Wasservorlage Vv", IDC_WASSERVORLAGE, L"l");
  row(220, 0, L"Expansionsvolumen Ve", IDC_EXPANSIONSVOLUMEN, L"l");
  // CBS_DROPDOWN lets the user type a size as well as pick one, so nominalVolume may hold a value
  // that is not in kNennvolumen.
  t.AutoCheckBox(IDC_NENNVOLUMEN_VORGABE, L"Nennvolumen Vn", CRect(14, 236, 150, 246))
      .ComboBox(IDC_NENNVOLUMEN, CRect(154, 234, 206, 300), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"l", CRect(210, 236, 236, 246))
      .GroupBox(IDC_STATIC, L"Hinweis-Text", CRect(7, 254, w - 7, 304))
      .LText(IDC_HINWEIS, L"", CRect(14, 264, w - 14, 300))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 310, w - 62, 324))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 310, w - 7, 324));
  SetTemplate(t);
}

BOOL CSubAusdehnungsgefaessDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  // Water reserve and expansion volume are display fields. They are locked once here, as no tick
  // box switches them later.
  EndReadOnly(this, IDC_WASSERVORLAGE, true);
  EndReadOnly(this, IDC_EXPANSIONSVOLUMEN, true);
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNVOLUMEN))) {
    // The style given in the template has no CBS_SORT, so the entries keep the ascending order of
    // the table; sorted as text, 100 would come before 12.
    for (double v : kNennvolumen) {
      CString text;
      text.Format(L"%.0f", v);
      box->AddString(text);
    }
  }
  // The static control has to be attached before the settings and the image reach it. A picture
  // that cannot be loaded is cleared and the dialog opens without it.
  m_picture.SubclassDlgItem(IDC_BILD, this);
  m_picture.SetAlignment(8);
  m_picture.SetStretchMode(4);
  const CString path = GetModuleImageFolder() + L"Mag.bmp";
  if (!m_picture.LoadImage(CLocalizer::instance()->GetLocalizedFile(path, 1))) m_picture.ClearImage();
  UpdateData(FALSE);
  return TRUE;
}

// Works in both directions on the vessel itself. Saving ends at the return in the middle; the part
// after it shows the inputs together with the results of the last calculation.
void CSubAusdehnungsgefaessDlg::DoDataExchange(CDataExchange* pDX) {
  CEndbauteilDlgBase::DoDataExchange(pDX);
  if (!m_vessel) return;
  CSubAusdehnungsgefaess& v = *m_vessel;
  const bool save = pDX->m_bSaveAndValidate;
  // Pairs each tick box with the integer flag behind it, so one loop serves both directions. A
  // further tick box needs an entry here and a case in OnCommand.
  struct Flag {
    UINT id;
    int32_t* flag;
  } flags[] = {{IDC_VOLUMEN_VORGABE, &v.waterVolumeGiven},
               {IDC_NENNVOLUMEN_VORGABE, &v.nominalVolumeChosen},
               {IDC_VORDRUCK_VORGABE, &v.prePressureGiven},
               {IDC_TMAX_VORGABE, &v.maxTemperatureGiven},
               {IDC_HOEHE_VORGABE, &v.staticHeightGiven}};
  // The flags come before the numbers, because on saving they decide which fields are read and on
  // showing which ones are locked.
  for (const Flag& f : flags) {
    BOOL checked = *f.flag != 0;
    DDX_Check(pDX, static_cast<int>(f.id), checked);
    *f.flag = checked ? 1 : 0;
  }
  if (save) {
    // The given values only while their boxes are ticked; the others as displayed.
    if (v.waterVolumeGiven) EndNumber(pDX, this, IDC_VOLUMEN, v.givenWaterVolume, L"%.0f");
    // With the box clear the edit displays getStaticHeight(). Skipping it here keeps that
    // displayed value from overwriting givenStaticHeight; the other three given values follow the
    // same rule.
    if (v.staticHeightGiven) EndNumber(pDX, this, IDC_HOEHE, v.givenStaticHeight, L"%.2f");
    if (v.maxTemperatureGiven) EndNumber(pDX, this, IDC_TMAX, v.givenMaxTemperature, L"%.0f");
    if (v.prePressureGiven) EndNumber(pDX, this, IDC_VORDRUCK, v.givenPrePressure, L"%.2f");
    EndNumber(pDX, this, IDC_NENNVOLUMEN, v.nominalVolume, L"%.0f");
    EndNumber(pDX, this, IDC_STB, v.limiterTemperature, L"%.0f");
    EndNumber(pDX, this, IDC_PSV, v.safetyValvePressure, L"%.2f");
    EndNumber(pDX, this, IDC_WASSERVORLAGE, v.waterReserve, L"%.0f");
    EndNumber(pDX, this, IDC_EXPANSIONSVOLUMEN, v.expansionVolume, L"%.0f");
    EndNumber(pDX, this, IDC_FUELLTEMPERATUR, v.fillTemperature, L"%.0f");
    return;
  }
  // A combo box has no read-only switch like that of an edit, so it is disabled as a whole until
  // the box for the nominal volume is ticked.
  if (CWnd* box = GetDlgItem(IDC_NENNVOLUMEN)) box->EnableWindow(v.nominalVolumeChosen ? TRUE : FALSE);
  EndReadOnly(this, IDC_VOLUMEN, !v.waterVolumeGiven);
  EndReadOnly(this, IDC_VORDRUCK, !v.prePressureGiven);
  EndReadOnly(this, IDC_HOEHE, !v.staticHeightGiven);
  EndReadOnly(this, IDC_TMAX, !v.maxTemperatureGiven);
  const CString bar = vxTranslation::TranslateUnits(L"bar");
  CString text;
  text.Format(L"pst = %.2f %s", v.staticPressure, bar.GetString());
  SetDlgItemText(IDC_PST_TEXT, text);
  text.Format(L"pa  = %.2f ... %.2f %s", v.initialPressureMin, v.initialPressureMax, bar.GetString());
  SetDlgItemText(IDC_PA_TEXT, text);
  text.Format(L"pe  = %.2f %s", v.finalPressure, bar.GetString());
  SetDlgItemText(IDC_PE_TEXT, text);
  text.Format(L"psv = %.2f %s", v.safetyValvePressure, bar.GetString());
  SetDlgItemText(IDC_PSV_TEXT, text);
  text.Format(L"p0  = %.2f %s", v.getPrePressure(), bar.GetString());
  SetDlgItemText(IDC_P0_TEXT, text);
  SetDlgItemText(IDC_HINWEIS, v.hint);
  // EndNumber takes a reference, but the getters return values, so everything is gathered in local
  // variables first. The order must match the edits table below: index 5, for example, is
  // getWaterVolume() and goes to IDC_VOLUMEN.
  double shown[] = {v.limiterTemperature, v.safetyValvePressure, v.waterReserve,      v.expansionVolume,
                    v.fillTemperature,    v.getWaterVolume(),    v.getStaticHeight(), v.getMaxTemperature(),
                    v.getPrePressure(),   v.getNominalVolume()};
  const struct {
    UINT id;
    const wchar_t* format;
  } edits[] = {{IDC_STB, L"%.0f"},
               {IDC_PSV, L"%.2f"},
               {IDC_WASSERVORLAGE, L"%.0f"},
               {IDC_EXPANSIONSVOLUMEN, L"%.0f"},
               {IDC_FUELLTEMPERATUR, L"%.0f"},
               {IDC_VOLUMEN, L"%.0f"},
               {IDC_HOEHE, L"%.2f"},
               {IDC_TMAX, L"%.0f"},
               {IDC_VORDRUCK, L"%.2f"},
               {IDC_NENNVOLUMEN, L"%.0f"}};
  // Runs in the showing direction only, where EndNumber formats and does not assign, so the vessel
  // stays unchanged. The count comes from edits, and shown must have at least as many entries.
  for (size_t i = 0; i < std::size(edits); ++i)
    EndNumber(pDX, this, static_cast<int>(edits[i].id), shown[i], edits[i].format);
}

// Take, calculate, show. If a field cannot be read the method stops first, so the calculation does
// not run on partly taken input and the user's text stays visible for correction.
void CSubAusdehnungsgefaessDlg::retake(bool recalculate) {
  if (!UpdateData(TRUE)) return;
  if (recalculate && m_vessel) m_vessel->calculate(false);
  UpdateData(FALSE);
}

// Sorts notifications by control first and by code second. A break leads to the base class, which
// also handles the rename button and the text rows.
BOOL CSubAusdehnungsgefaessDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case IDC_VORDRUCK_VORGABE:
    case IDC_NENNVOLUMEN_VORGABE:
    case IDC_VOLUMEN_VORGABE:
    case IDC_TMAX_VORGABE:
    case IDC_HOEHE_VORGABE:
      if (code != BN_CLICKED) break;
      // The new states shown once, then the calculation.
      if (!UpdateData(TRUE)) return TRUE;
      UpdateData(FALSE);
      if (m_vessel) m_vessel->calculate(false);
      UpdateData(FALSE);
      return TRUE;
    case IDC_VOLUMEN:
    case IDC_FUELLTEMPERATUR:
    case IDC_HOEHE:
    case IDC_PSV:
    case IDC_TMAX:
    case IDC_STB:
    case IDC_VORDRUCK:
      if (code != EN_KILLFOCUS) break;
      retake(true);
      return TRUE;
    case IDC_NENNVOLUMEN:
      // Covers a typed size: by the time the focus leaves, the edit part of the combo box holds
      // the final text, so the normal exchange is enough.
      if (code == CBN_KILLFOCUS) {
        retake(true);
        return TRUE;
      }
      if (code == CBN_SELCHANGE || code == CBN_SELENDOK) {
        // While the selection is changing the edit part still holds the old text. Going from 80 to
        // 100, this exchange reads 80, and the list entry fetched by index below then sets 100.
        if (!UpdateData(TRUE)) return TRUE;
        auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNVOLUMEN));
        // GetCurSel returns a negative value when nothing is selected; the volume just read from
        // the edit part is kept in that case.
        if (box && box->GetCurSel() >= 0 && m_vessel) {
          CString text;
          box->GetLBText(box->GetCurSel(), text);
          text.Replace(L',', L'.');
          m_vessel->nominalVolume = _wtof(text);
        }
        if (m_vessel) m_vessel->calculate(false);
        UpdateData(FALSE);
        return TRUE;
      }
      break;
    default: break;
  }
  return CEndbauteilDlgBase::OnCommand(wParam, lParam);
}

BOOL CSubAusdehnungsgefaessDlg::PreTranslateMessage(MSG* pMsg) {
  // Return recalculates and keeps the dialog open.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // The key does not move the focus, so the field being edited would not send its kill-focus
    // message; the values are taken here explicitly. Returning TRUE stops the key before it can
    // press the default button OK.
    retake(true);
    return TRUE;
  }
  return CEndbauteilDlgBase::PreTranslateMessage(pMsg);
}

// --- the end part's slot

INT_PTR HzEndbauteil::showPropertiesDialog(CWnd* parent) {
  CSubAbschluss* sub = getSubObject();
  // Without a sub-object there is nothing to edit. The 2 equals IDCANCEL, so a caller sees the
  // same result as after Cancel.
  if (!sub) return 2;
  CModuleResourceScope resources;
  // Falls back to the main window of the CAD program as owner; the parent stays null if there is
  // no CAD interface.
  if (!parent)
    if (CADWrapper* cad = CadInterface::Get()) parent = cad->getMainWindow();
  // At most one of the two casts is expected to match; if both are null, the sub-object is treated
  // as a plain closure.
  auto* valve = dynamic_cast<CSubSicherheitsventil*>(sub);
  auto* vessel = dynamic_cast<CSubAusdehnungsgefaess*>(sub);
  // Runs before the copy is made, so the dialog starts with the calculated values already in it.
  if (valve || vessel) sub->calculate(true);
  // The dialogs edit a copy: Cancel leaves the sub-object as it was.
  std::unique_ptr<CSubAbschluss> copy = sub->clone();
  // Declared after copy, so it is destroyed first: the dialogs hold a plain pointer into the copy.
  // The casts below rely on clone() returning the same concrete type as sub.
  std::unique_ptr<CEndbauteilDlgBase> dialog;
  if (valve)
    dialog = std::make_unique<CSubSicherheitsVentilDlg>(this, static_cast<CSubSicherheitsventil*>(copy.get()), parent);
  else if (vessel)
    dialog =
        std::make_unique<CSubAusdehnungsgefaessDlg>(this, static_cast<CSubAusdehnungsgefaess*>(copy.get()), parent);
  else
    dialog = std::make_unique<CSubAbschlussDlg>(this, parent);
  // The qualified call bypasses any override of getDisplayName(). The result is kept to find out
  // on OK whether the user changed the name.
  const CString baseName = vxNetBauteil::getDisplayName();
  dialog->m_name = baseName;
  dialog->m_hersteller = getDataSetName();
  dialog->m_bestellnummer = getDataSetNumber();
  // The plain closure dialog does not touch the copy. Its nominal width travels through m_dn and
  // is written back to sub on OK.
  if (auto* closure = dynamic_cast<CSubAbschlussDlg*>(dialog.get())) closure->m_dn = static_cast<int16_t>(sub->dn);
  const INT_PTR result = dialog->DoModal();
  if (result == IDOK) {
    // Three outcomes: a reset name left untouched clears the user's name, any other changed text
    // becomes the new name, and an unchanged text sets nothing. The last case keeps a derived name
    // from being stored as if the user had typed it.
    if (dialog->nameWasReset() && dialog->m_name == EndDerivedName(*this))
      setName(CString());
    else if (dialog->m_name != baseName)
      setName(dialog->m_name);
    if (dialog->m_hersteller != getDataSetName()) setDataSetName(dialog->m_hersteller);
    if (dialog->m_bestellnummer != getDataSetNumber()) setDataSetNumber(dialog->m_bestellnummer);
    // The closure is updated in place, the other kinds are replaced by the edited copy. After the
    // move sub, valve and vessel may point to an object that is gone, so they must not be used
    // past this point.
    if (auto* closure = dynamic_cast<CSubAbschlussDlg*>(dialog.get()))
      sub->dn = closure->m_dn;
    else
      setSubObject(std::move(copy));
  } else if (vessel) {
    // Not reached after OK, so vessel still points to the original object, which is calculated
    // once more.
    vessel->calculate(true);
  }
  return result;
}
