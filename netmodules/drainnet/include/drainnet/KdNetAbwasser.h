// The drainage module object: the module interface through which the desktop and the
// riser-scheme plug-in drive the module, published as "KDNETABWASSER_PTR".
#pragma once

#include <netframework/KdRnModuleExports.h>

class C12056Config;

class CKdNetAbwasser : public CKdRnModuleExports {
 public:
  CKdNetAbwasser();
  ~CKdNetAbwasser() override;

  void resetNetwork() override;
  // The drainage forms: the pipe-system list "HERSTELLER_SYSTEME_1986", the defaults
  // "AW_DEFAULTSTARR"/"AW_DEFAULTFLEX", the sizes with the drainage flag, the reference line of
  // the label blocks and the kinds by the drainage type codes.
  bool getRohrDimensionen(bool flexible, int index, CSDimArray& dims) override;
  bool setDefaultRohrsystem(bool rigid, int index) override;
  void setDeaktivierteRohre(const CString& systems, const CString& deactivated) override;
  void setLabelBlocks(const CString& baseName) override;
  bool isBauteilKind(vxNetBauteil* component, int kind) override;
  // The drainage network as the framework's tree text, each object by its key in the text (so the
  // same network gives the same text); false, text unchanged, without a captured installation.
  bool exportNetToString(CString& text) override;
  // The bill through the drainage bill: the ASD file of the whole network, or the tender tree.
  void exportStuecklisteAsd(const CString& path) override;
  void exportStueckliste(CASCIIExport* tree) override;
  bool initialize() override;
  // The drainage catalogue "HERSTELLER_KATALOG1986" with its pipe tables; a captured network is
  // captured again.
  bool setKatalog(const CString& key, const CString& text) override;
  // Twelve ':'-separated values of the settings; an unreadable text resets the settings (the two
  // default pipe-system keys kept) unless inside normalizeSettingsString.
  void setSettingsString(const CString& settings) override;
  bool normalizeSettingsString(CString& settings) override;
  bool selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) override;
  bool getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) override;
  // In the host without editor the calculation takes the batch road (no dialog, no question),
  // its reports kept as they are handed to the host.
  void runCalculation() override;
  bool isNetCaptured() override;
  bool runLabelling() override;
  bool onDocumentActivated(const CString& document) override;
  bool onDocumentClosed(const CString& document) override;
  // The drainage module's own three.
  virtual int editRainSettings(CWnd* parent);
  virtual void getLeitungstypNames(CStringArray& names);
  virtual void decodeLeitungstyp(const CString& text, int& medium, int& type, int16_t& ventilation);

  // The settings string of the settings.
  static CString MakeSettingsString(const C12056Config& c);
  // Reads the twelve values into the settings; false (nothing changed) when the text does not
  // read whole.
  static bool ReadSettingsString(const CString& text, C12056Config& c);

 private:
  // The reports of the list, each component named by its handle when the module access names none.
  void collectComponentReports(const vxReportUtil& reports);

  bool m_normalizing = false;
};

CKdNetAbwasser& GetKdNetAbwasser();

// The build function handed out with each sub-theme of the module's print themes.
// With neither a device context nor a print request: whether the printout is available.
int PrintSubThemeCallback(int dc, int request, CPrintEngine* engine);
