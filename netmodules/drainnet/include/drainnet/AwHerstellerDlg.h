// The drainage product-data dialog: the global manufacturer with its logo, the fixtures' material
// and each installation's accessories.
#pragma once

#include <afx/string.h>
#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>

class AwHerstellerDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 3046,
    IDC_HELP_BUTTON = 9,
    IDC_INSTALLATION = 1015,
    IDC_MANUFACTURER = 1213,
    IDC_LOGO = 1231,
    IDC_FIXTURES = 1383,
    IDC_ACCESSORY_TEXT = 1415,
    IDC_ACCESSORIES = 30358,
  };
  static constexpr UINT kHelpTopic = 0x27250000;

  explicit AwHerstellerDlg(CWnd* parent = nullptr);

  // The catalogue's logo value as a file name: ".bmp" appended unless it ends so (any case);
  // empty for a value that is not a plain file name (a separator, a drive, "..").
  static CString LogoFileName(const CString& value);
  const CvxImageWnd& logo() const { return m_logo; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnManufacturerChosen();
  afx_msg void OnInstallationChosen();
  afx_msg void OnAccessories();
  afx_msg void OnFixtures();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void changeManufacturer();
  void showAccessoryText();

  CvxImageWnd m_logo;
};

// 12056PRODUKTE and the start dialog's "Produktdaten": the dialog over the parent; its result.
INT_PTR RunProductDialog(CWnd* parent);
