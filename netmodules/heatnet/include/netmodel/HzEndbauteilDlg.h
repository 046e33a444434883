// The end part's property dialogs: the plain closure (name, manufacturer, order number, DN), the
// safety valve (response pressure and DN, each given or computed) and the expansion vessel with its
// picture, recalculated after each change. The valve and vessel dialogs edit a copy of the
// sub-object, which OK takes and Cancel drops.
#pragma once

#include <memory>

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>

class HzEndbauteil;
class CSubAbschluss;
class CSubSicherheitsventil;
class CSubAusdehnungsgefaess;

// Name row, manufacturer, order number and the rename button of the three dialogs.
class CEndbauteilDlgBase : public CDialogExt {
 public:
  enum : UINT { IDC_BEZEICHNUNG = 1161, IDC_RENAME = 30423, IDC_HERSTELLER = 1000, IDC_BESTELLNUMMER = 1528 };
  CEndbauteilDlgBase(UINT idd, HzEndbauteil* part, CWnd* parent);

  CString m_name;
  CString m_hersteller;
  CString m_bestellnummer;
  bool nameWasReset() const { return m_nameReset; }
  HzEndbauteil* part() const { return m_part; }

 protected:
  static void AddTextRows(CDialogTemplate& t, int width);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Takes the values and shows them again; the vessel also recalculates.
  virtual void retake(bool recalculate);
  HzEndbauteil* m_part;
  bool m_nameReset = false;
};

class CSubAbschlussDlg : public CEndbauteilDlgBase {
 public:
  enum : UINT { IDD = 30076, IDC_DN = 1527 };
  CSubAbschlussDlg(HzEndbauteil* part, CWnd* parent);
  int16_t m_dn = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CSubSicherheitsVentilDlg : public CEndbauteilDlgBase {
 public:
  enum : UINT {
    IDD = 30078,
    IDC_LEISTUNG = 1178,
    IDC_HOEHE = 1177,
    IDC_DN_VORGABE = 1532,
    IDC_DN = 1527,
    IDC_DRUCK_VORGABE = 1531,
    IDC_ABBLASEDRUCK = 21092,
  };
  CSubSicherheitsVentilDlg(HzEndbauteil* part, CSubSicherheitsventil* valve, CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSubSicherheitsventil* m_valve;
};

class CSubAusdehnungsgefaessDlg : public CEndbauteilDlgBase {
 public:
  enum : UINT {
    IDD = 30077,
    IDC_BILD = 8556,
    IDC_VOLUMEN_VORGABE = 8574,
    IDC_VOLUMEN = 8519,
    IDC_FUELLTEMPERATUR = 8525,
    IDC_PSV_TEXT = 8558,
    IDC_TMAX_VORGABE = 8575,
    IDC_TMAX = 8567,
    IDC_PE_TEXT = 8560,
    IDC_PSV = 8528,
    IDC_PA_TEXT = 8562,
    IDC_P0_TEXT = 8564,
    IDC_HOEHE_VORGABE = 8577,
    IDC_HOEHE = 1177,
    IDC_PST_TEXT = 8565,
    IDC_STB = 8571,
    IDC_VORDRUCK_VORGABE = 1529,
    IDC_VORDRUCK = 8572,
    IDC_HINWEIS = 8576,
    IDC_WASSERVORLAGE = 8569,
    IDC_EXPANSIONSVOLUMEN = 8568,
    IDC_NENNVOLUMEN_VORGABE = 1530,
    IDC_NENNVOLUMEN = 8570,
  };
  CSubAusdehnungsgefaessDlg(HzEndbauteil* part, CSubAusdehnungsgefaess* vessel, CWnd* parent);

  // The nominal volumes offered, in litres.
  static const double kNennvolumen[24];
  const CvxImageWnd& picture() const { return m_picture; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void retake(bool recalculate) override;

 private:
  CSubAusdehnungsgefaess* m_vessel;
  CvxImageWnd m_picture;
};
