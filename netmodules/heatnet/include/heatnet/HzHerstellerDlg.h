// The product-data dialog of the heating or cooling network: the global manufacturer (catalogue)
// with its logo and bill-of-material key, and the manufacturer's product standards.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>

class CHzKonfiguration;

// True for the user's own catalogue ("USER" as key or catalogue file).
bool IsHzUserCatalogue(const CHzKonfiguration& configuration);

class HzHerstellerDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20189,
    IDC_HELP_BUTTON = 9,
    IDC_ACCESSORY_TEXT = 209,
    IDC_MANUFACTURER = 1000,
    IDC_LOGO = 1029,
    IDC_CONNECTION_SETS = 1064,
    IDC_INSTALLATION = 1184,
    IDC_MANUFACTURER_LABEL = 1476,
    IDC_MANIFOLDS = 30004,
    IDC_ACCESSORIES = 30358,
  };
  static constexpr UINT kHelpTopic = 460259328;

  explicit HzHerstellerDlg(CWnd* parent = nullptr);

  CvxImageWnd& logo() { return m_logo; }
  // The logo file of the last manufacturer change (empty: none).
  const CString& logoFile() const { return m_logoFile; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnManufacturerChosen();
  afx_msg void OnInstallationChosen();
  afx_msg void OnConnectionSets();
  afx_msg void OnManifolds();
  afx_msg void OnAccessories();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void changeManufacturer();
  // "Kein Material gewählt" or the current installation's accessories; empty without one.
  void showAccessoryText();

  CvxImageWnd m_logo;
  CString m_logoFile;
};
