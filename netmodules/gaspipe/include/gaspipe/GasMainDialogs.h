// The gas main dialog with its task buttons, the component list tool window and the manufacturer
// dialog.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <netframework/NetMainDialog.h>

#include <afx/string.h>
#include <netframework/NeverMinimisedDialog.h>

class CMainDialog : public vxNetMainDialog {
 public:
  enum : UINT {
    IDD = 20130,
    IDC_HELP_BUTTON = 9,
    IDC_PICTURE = 1324,
    IDC_SHOW_CONNECTIONS = 2180,
    IDC_CALCULATION = 21003,
    IDC_PRINT = 21004,
    IDC_LABELLING = 21005,
    IDC_CONFIGURATION = 21006,
    IDC_COMPONENTS = 21007,
    IDC_STRANDS = 21008,
    IDC_PIPE_TABLES = 21009,
    IDC_COLORS = 21010,
    IDC_PRODUCT_DATA = 21058,
  };
  static constexpr UINT kHelpTopic = 0x23540000;
  static constexpr const wchar_t* kPictureFile = L"GasDialog.bmp";

  explicit CMainDialog(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// "Bauteile/ Teilstrecken": classification, definition, data, copy and reset of components, the
// pipe systems of sections and the reset of section data; the four copy and reset options.
class GasBauteileDlg : public vxNeverMinimisedDialog {
 public:
  enum : UINT {
    IDD = 20138,
    IDC_HELP_BUTTON = 9,
    IDC_DEFINE = 21036,
    IDC_SET_PIPE_SYSTEM = 21037,
    IDC_RESET_PIPE_SYSTEM = 21038,
    IDC_COPY = 21039,
    IDC_DATA = 21041,
    IDC_CALCULATION_DATA = 21042,
    IDC_CONNECTION_DATA = 21043,
    IDC_CLASSIFY = 21044,
    IDC_MATERIAL_DATA = 21045,
    IDC_ALL = 21052,
    IDC_RESET = 21255,
    IDC_RESET_SECTIONS = 21256,
  };
  static constexpr UINT kHelpTopic = 0x232e0000;

  explicit GasBauteileDlg(CWnd* parent = nullptr);

  // The copy and reset options: connection, calculation, material data, all components.
  int m_setAnschluss = 1;
  int m_setBerechnung = 1;
  int m_setMaterial = 1;
  int m_all = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 public:
  void OnSetRohrsystem();
  void OnResetRohrsystem();
};

// "Produktdaten": the global manufacturer (catalogue) with its logo and each installation's
// accessories.
class GasHerstellerDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20189,
    IDC_HELP_BUTTON = 9,
    IDC_ACCESSORY_TEXT = 209,
    IDC_INSTALLATION = 1184,
    IDC_MANUFACTURER = 1323,
    IDC_LOGO = 1324,
    IDC_ACCESSORIES = 30358,
  };
  static constexpr UINT kHelpTopic = 0x23490000;

  explicit GasHerstellerDlg(CWnd* parent = nullptr);

  CvxImageWnd& logo() { return m_logo; }
  // The logo file of the last manufacturer choice (empty: none shown).
  const CString& logoFile() const { return m_logoFile; }

  // The logo's file name for a catalogue's "HERSTELLERLOGO" value: ".bmp" appended unless it ends
  // in ".BMP" (any case); empty for an empty value and for one with "..", a path separator or a
  // drive, which would lead out of the catalogue folder.
  static CString LogoFileName(const CString& value);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnManufacturerChosen();
  afx_msg void OnInstallationChosen();
  afx_msg void OnAccessories();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void changeManufacturer();
  void showAccessoryText();

  CvxImageWnd m_logo;
  CString m_logoFile;
};
