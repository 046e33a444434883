// The gas module object: the interface through which the other libraries of the process drive
// the gas module; published under "KDNETGAS_PTR" while the library is loaded. Its operations keep
// their order: the callers are built against it.
#pragma once

#include <netframework/KdRnModuleExports.h>

class CKdNetGas : public CKdRnModuleExports {
 public:
  CKdNetGas();
  ~CKdNetGas() override;

  // Gas forms of the base: the settings live in the current container.
  bool editBauteil(const CString& id, CWnd* parent) override;
  bool getRohrsystemName(bool flexible, int index, CString& name) override;
  bool getRohrDimensionen(bool flexible, int index, CSDimArray& dims) override;
  // Stores the entry's name as the container's default; writes no variable.
  bool setDefaultRohrsystem(bool rigid, int index) override;
  void setDeaktivierteRohre(const CString& systems, const CString& deactivated) override;
  void resetNetwork() override;
  // The bill of material as ASD file (the current installation, else the whole network), and the
  // whole network's bill into another module's tender tree (emptied first).
  void exportStuecklisteAsd(const CString& path) override;
  void exportStueckliste(CASCIIExport* tree) override;
  // The module's catalogues, the container's one selected.
  void fillKatalogCombo(CComboBox* combo) override;
  bool setKatalog(const CString& key, const CString& text) override;
  bool isBauteilKind(vxNetBauteil* component, int kind) override;
  bool getLabelRef(const CString& id, CString& labelId) override;
  bool setLabelRef(const CString& id, const CString& labelId) override;

  bool initialize() override;
  void setSettingsString(const CString& settings) override;
  // Applies the string silently, lets the user edit the settings and rebuilds the string; true
  // when it changed.
  bool normalizeSettingsString(CString& settings) override;
  bool selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) override;
  bool getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) override;
  void runCalculation() override;
  bool isNetCaptured() override;
  bool runLabelling() override;
  bool onDocumentActivated(const CString& document) override;
  bool onDocumentClosed(const CString& document) override;

  // The supply pressure (hPa) of the main shut-off device of that drawing object; true when a
  // device took it.
  virtual bool setHAEDruck(const CString& id, double pressure);
  virtual void setHoehenlage(double value);
  virtual double getHoehenlage();
  virtual bool isOevgw();

 private:
  friend int PrintEngineCallback(int deviceContext, int job, CPrintEngine* engine);
  void applySettingsString(const CString& text, bool silent);
};

// A component that keeps a supply pressure (the main shut-off device).
class GasSupplyPressureHolder {
 public:
  virtual ~GasSupplyPressureHolder() = default;
  virtual void setSupplyPressure(double pascal) = 0;
};

// The print entry of every gas sub-theme; with both arguments 0 whether the theme can be printed
// (only a calculated network).
int PrintEngineCallback(int deviceContext, int job, CPrintEngine* engine);

CKdNetGas& GetKdNetGas();
