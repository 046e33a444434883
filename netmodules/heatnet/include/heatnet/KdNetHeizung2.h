// The heating module object: the module interface through which the desktop's extension module
// of heating networks drives the module; published under "KDNETHEIZUNG2_PTR" while the library
// is loaded. Its operations keep their order: the caller is built against it.
#pragma once

#include <cstddef>
#include <cstdint>

#include <netframework/KdRnModuleExports.h>

// The exchange record of a sub-network outlet (fixed offsets, 8-bit texts cut with their zero).
#pragma pack(push, 8)
struct HzStrangausgangRecord {
  double designHeatRate = 0;
  double massFlow = 0;
  double waterVolume = 0;
  double designPressureLoss = 0;
  double zeta = 0;
  int32_t flags = 0;
  char linkedInletKey[33] = {};
  char connectionText[20] = {};
  char name[80] = {};
  char alignment[7] = {};
  char reserved[16] = {};
  double connectionNumber = 0;
  int32_t connectionValue1 = 0;
  int32_t connectionValue2 = 0;
  int32_t connectionValue3 = 0;
};
#pragma pack(pop)
static_assert(offsetof(HzStrangausgangRecord, flags) == 40);
static_assert(offsetof(HzStrangausgangRecord, linkedInletKey) == 44);
static_assert(offsetof(HzStrangausgangRecord, connectionText) == 77);
static_assert(offsetof(HzStrangausgangRecord, name) == 97);
static_assert(offsetof(HzStrangausgangRecord, reserved) == 184);
static_assert(offsetof(HzStrangausgangRecord, connectionNumber) == 200);
static_assert(offsetof(HzStrangausgangRecord, connectionValue3) == 216);

// Copies the text into the 8-bit field, cut to the field with its terminating zero.
void CopyToField(const CString& text, char* field, size_t size);

class CKdNetHeizung2 : public CKdRnModuleExports {
 public:
  CKdNetHeizung2();
  ~CKdNetHeizung2() override;

  // Heating forms of the base.
  bool getRohrDimensionen(bool flexible, int index, CSDimArray& dims) override;
  bool setDefaultRohrsystem(bool rigid, int index) override;
  void setDeaktivierteRohre(const CString& systems, const CString& deactivated) override;
  void resetNetwork() override;
  // The bill of materials of the whole network: as ASD file, or into the given export tree.
  void exportStuecklisteAsd(const CString& path) override;
  void exportStueckliste(CASCIIExport* tree) override;
  // Appends one report per entry of the network's list (nothing for null); the identifier list
  // holds the report's section's components, then those of each section of its flow path.
  void collectReports(const vxReportUtil* reports);

  bool initialize() override;
  void setSettingsString(const CString& settings) override;
  // Takes a catalogue other than the configuration's: stored in the drawing, the project data
  // reloaded for it; true without action for an empty or the same key.
  bool setKatalog(const CString& key, const CString& text) override;
  bool normalizeSettingsString(CString& settings) override;
  bool selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) override;
  bool getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) override;
  void runCalculation() override;
  bool isNetCaptured() override;
  bool runLabelling() override;
  bool onDocumentActivated(const CString& document) override;
  bool onDocumentClosed(const CString& document) override;

  virtual int reservedOperation1(int, int);
  virtual int chooseOldValveEntry();
  virtual bool getArmaturStrings(CStringArray& sections);
  virtual bool readArmaturNode(CNode* node);
  virtual bool setArmaturStrings(const CStringArray& sections);
  virtual bool selectArmatur(CString& text, int kind);
  virtual bool setStrangventilAuswahl(const CString& text);
  virtual void setThermostatventilAuswahl(const CString& thermostaticValves, const CString& returnValves);
  virtual bool setErzeugerTemperaturen(const CString& id, double supply, double returnTemperature);
  virtual int reservedOperation2();
  virtual bool setHeizkoerperArmaturen(const CString& id, const CString& thermostaticValve, const CString& returnValve);
  virtual bool getHeizkoerperDaten(const CString& id, void* product, void* recordA, void* recordB, CString& text);
  virtual bool setHeizkoerperDaten(const CString& id, const void* product, const void* recordA, const void* recordB,
                                   const CString& text);
  virtual bool getStrangausgangDaten(const CString& id, HzStrangausgangRecord& record);
  virtual bool setStrangausgangDaten(const CString& id, const HzStrangausgangRecord& record);
  virtual int confirmDesignTemperatures(int first, int second, int third, int fourth);

  // The 25 values of the configuration as a ":"-list.
  static CString buildSettingsString();

 private:
  void applySettingsString(const CString& text, bool resetOnFailure);
};

// The print entry of every heating sub-theme: with both arguments 0 whether the theme can be
// printed (only a calculated network); otherwise its build function runs. 0 for an engine of no
// sub-theme.
int HzPrintEntry(int deviceContext, int job, CPrintEngine* engine);

// The module's one object (made at the library's load).
CKdNetHeizung2& GetKdNetHeizung2();

// A valve model's text wrapped in its section ("Armature", "HzTHKV", "HzRLV") and back; a text
// with another head stays as it is.
CString FormatHzValveSection(const CString& name, const CString& body);
CString ExtractHzValveSection(const CString& text);

// Whether the module runs inside the riser-scheme generator ("InSchemeGenerator" not 0).
bool isInSchemeGenerator();
