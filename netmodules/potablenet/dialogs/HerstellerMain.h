// The product data dialog: the manufacturer catalogue whose products the
// module uses, with the manufacturer's logo.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>

class CHerstellerMain : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20189,
    IDC_HELP_BUTTON = 9,
    IDC_CATALOGUE = 1000,
    IDC_LOGO = 21029,
    IDC_TAP_FITTINGS = 21233,
    IDC_MANIFOLDS = 30004,
  };
  static constexpr UINT kHelpTopic = 0x1F630000;

  explicit CHerstellerMain(CWnd* parent = nullptr);
  const CvxImageWnd& logo() const { return m_logo; }

 protected:
  BOOL OnInitDialog() override;
  void OnCatalogueChanged();
  void OnHelpButton();
  // The default manifold-cabinet set of the catalogue, kept in the drawing.
  void OnManifolds();
  void OnTapFittings();
  DECLARE_MESSAGE_MAP()

 private:
  void chooseCatalogue(int index);
  CvxImageWnd m_logo;
};

// The catalogue's texts of its "StringTable": the bill-of-material key
// ("%s1988STL" with the key when missing; the edition's for "USER") and the
// logo file name (".bmp" appended unless it ends so, in any case; empty when
// missing).
struct CatalogueProductTexts {
  CString billOfMaterialKey;
  CString logoFile;
};
CatalogueProductTexts ReadCatalogueProductTexts(const CString& catalogueKey);

// The drawing variable of the chosen manifold-cabinet set table.
inline constexpr const wchar_t* kStandardManifoldSetVariable = L"STDVERTEILER_1988";
// The set table the manifold button offers: the stored one when it names the catalogue, else the
// cabinet sets of the catalogue's first drinking-water system ("Trabic P" in the HARNEK edition).
CString StandardManifoldSetTable(const CString& stored, const CString& catalogueKey);
// The set choice over that table of the settings' catalogue; the chosen set's table is stored in the
// drawing. False when cancelled or without a table.
bool ChooseStandardManifoldSet(CWnd* parent);

// The article-set dialog over the article sets of the settings' catalogue, its standard
// drinking-water system current; the dialog's result, -1 when there is no such system.
INT_PTR EditTapFittingSets(CWnd* parent);
