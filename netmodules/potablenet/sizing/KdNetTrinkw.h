// The drinking-water module object: the one object through which the
// desktop side, the extension modules and the planning library drive the
// module, published under "KDNETTRINKW_PTR"; the valve text section, the
// settings string, the print callback and the unit-test text output.
#pragma once

#include <netframework/KdRnModuleExports.h>

class C1988Config;
class CPrintEngine;

class CKdNetTrinkw : public CKdRnModuleExports {
 public:
  CKdNetTrinkw();
  ~CKdNetTrinkw() override;

  // The base's abstract operations.
  bool initialize() override;
  void setSettingsString(const CString& settings) override;
  bool normalizeSettingsString(CString& settings) override;
  bool selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) override;
  bool getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) override;
  void runCalculation() override;
  // The network state 0 and the module's report list emptied.
  void resetNetwork() override;
  bool isNetCaptured() override;
  bool runLabelling() override;
  bool onDocumentActivated(const CString& document) override;
  bool onDocumentClosed(const CString& document) override;

  // The module object's own operations, in the order of their slots.
  virtual bool reservedOperation1(int first, int second);
  virtual int reservedOperation2();
  virtual bool getArmaturStrings(CStringArray& sections);
  virtual void readArmaturNode(CNode* node);
  virtual void setArmaturStrings(const CStringArray& sections);
  virtual void setStrangventilAuswahl(const CString& balancingValves, const CString& thermostaticValves);
  virtual bool setHausanschlussDaten(const CString& id, int mode, double supplyPressure, double firstLoss,
                                     double secondLoss);
  virtual bool setDruckminderDruck(const CString& id, double pressure);
  virtual bool setPumpenDruck(const CString& id, double pressure);
  virtual void addNutzungseinheit(const CString& name, const CStringArray& ids, bool clear);
  virtual bool saveNutzungseinheiten();
  virtual bool isNormAbove2();
  virtual bool isSvgwNorm();
  virtual bool getVerbraucherName(const CString& id, CString& name);
  virtual bool getVerbraucherDurchfluss(const CString& id, double& cold, double& warm);
  virtual bool calculateBedarfsVolumenstrom(CWnd* owner, double& value);

 private:
  // The settings string read into the settings; with `resetOnFailure` a text
  // that cannot be read gives the defaults (keeping the pipe systems, the
  // deactivated pipes, the default insulation and the zeta tables).
  void applySettingsString(const CString& settings, bool resetOnFailure);
  // The calculation of the host without editor: what the calculation dialog's
  // "Rechnen" does, followed by the write-back and the result files.
  void calculateWithoutDialog();
};

// The module's one module object (it lives as long as the library).
CKdNetTrinkw& GetKdNetTrinkw();

// The settings as the ':'-separated settings string (sixteen fields).
CString BuildSettingsString(const C1988Config& settings);
// Reads the sixteen fields into the settings; false, leaving them as they
// were, for a text that cannot be read (empty, or a field that is no number).
bool ReadSettingsString(const CString& text, C1988Config& settings);

// One text section per model of the valve preselection (its stored order)
// into the array; true when the count or any entry changed.
bool WriteArmaturSections(CStringArray& sections);

// One valve model's text section: the header "[name]\r\nHeader:", the body,
// the end marker "\r\n[ENDE_name]".
CString FormatArmaturSection(const CString& name, const CString& body);
// The body of a section of the name "Armature"; any other text (also one cut
// before its end marker) comes back unchanged.
CString ExtractArmaturSection(const CString& text);

// The print engine's callback: 0 without a registered generator or without a
// captured network; else the generator's page count (see the definition).
int ReportPrintCallback(int firstQuery, int secondQuery, CPrintEngine* engine);

// The handler of "_UNITTEST_TEXTOUT_PW": capture, calculate and determine the
// materials, then the text-file export of the results (the file written is
// logged); true when the network was sized.
bool RunUnitTestTextOutput();
