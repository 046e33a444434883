// What every gas component class shares: the technical-data tags it takes, the common label
// values by key or short code, the label element key of the rule set, the label-element tables
// rebuilt when the rule set changed, the description lines of the bill of material, the element
// parameters of a Revit host and the calculation step's inputs from the owning section.
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/HookScope.h>
#include <netframework/LabelInfo.h>

#include "gaspipe/GasCalc.h"
#include <netframework/vxReportUtil.h>

class vxNetBauteil;
class vxBauteilTecData;
class vxGasTeilstrecke;
struct vxAttribute;

// A value a component takes for a zeta, flow or loss: finite and not negative.
inline bool IsGasNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

// Walks the record's extension pairs in order (later pairs overwrite earlier ones in the
// caller); the tag and its value text.
void ForEachTecExtension(const vxBauteilTecData& data, const std::function<void(const CString&, const CString&)>& take);
// A tag's value as a decimal number (whole field, decimal point); false leaves the value.
bool TakeTecNumber(const CString& text, double& value);
bool TakeTecInteger(const CString& text, int& value);

// The common label values: "NUM" element number, "KBZ" display name, "DN", "DPG" total loss (Pa,
// 0 decimals), "L_Z" equivalent length (single-resistance loss over the section's R, m, 1 decimal,
// 0 without owner), "ZTA" zeta (1 decimal); each also by its VX_GS_ key. False for another key.
bool FillGasCommonLabel(vxNetBauteil& component, const GasPressureLossResult& result, int dn, vxAttribute& attribute);

// The labels of a device that sets a pressure: "NUM" number, "KBZ" display name (each also by its
// VX_GS_ key), VX_GS_ELEMENT_DN and the pressure's key (Pa, 0 decimals; its caption emptied under
// TRGI 2018). False for another key.
bool FillGasPressureDeviceLabel(vxNetBauteil& component, int dn, const wchar_t* pressureKey, double pascal,
                                vxAttribute& attribute);

// The key, with "_TRGI2018" appended under TRGI 2018.
CString GetGasLabelElementKey(const wchar_t* plainKey);

// A class's label-element tables, built on first use; with `followsProcedure` built again
// whenever the rule set differs from the one they were built for.
class GasLabelTables {
 public:
  using Builder = std::function<void(CLabelInfoArmaturList&)>;
  GasLabelTables(bool followsProcedure, Builder build) : m_follows(followsProcedure), m_build(std::move(build)) {}
  CLabelInfoArmaturList& get();
  int builtFor() const { return m_builtFor; }

 private:
  bool m_follows;
  Builder m_build;
  std::unique_ptr<CLabelInfoArmaturList> m_list;
  int m_builtFor = -2;
};

// The description lines of the bill of material: designation, the class's lines, "mit
// Passivschutz" for kind 1, the operating pressure in mbar and the connections when there are any.
// The name with its trailing size word (the word after `marker`, e.g. "GS 2,5", "DN 25", "G4")
// replaced by `size`; the name unchanged when it does not end so or no size is given.
CString ReplaceGasSizeWord(const CString& name, const wchar_t* marker, const CString& size);

CString BuildGasDescription(const CString& designation, const CStringArray& ownLines, int passiveKind,
                            double operatingPressurePa, const CString& connections);

// In a Revit host: the element parameter of the component, taken when read and above 1e-10 in
// magnitude. False elsewhere.
bool ReadGasParameter(const vxNetBauteil& component, const wchar_t* key, int unit, double& value);

// What the calculation step takes from the owning section.
struct GasStepInput {
  vxGasTeilstrecke* section = nullptr;
  int dn = 0;
  double operatingPressure = 0.0;  // Pa
  double flow = 0.0;               // m³/h
  double dynamicPressure = 0.0;    // Pa
};
// False without an owning section (the step then answers -1); a DN of the component of at least 1
// wins over the section's.
bool TakeGasStepInput(const vxNetBauteil& component, int ownDn, GasStepInput& input);
// Each connection gets the dimension: text of the DN and connection kind, DN, both diameters
// DN × 0.001 m.
void GiveConnectionsDimension(vxNetBauteil& component, int dn, int connectionKind = -1);

// Copies the seven values into the buffer; false for a null buffer.
bool CopyGasLossResult(const GasPressureLossResult& result, double* buffer);
class vxDbXDataFiler;
// The connection kind that ends a component's kind-8 record; -1 when an older record has none.
int ReadGasConnectionKind(vxDbXDataFiler& filer);

// The catalogue text and article key that end a kind-9 record; an older record without them
// leaves both as they are.
bool ReadGasArticleTexts(vxDbXDataFiler& filer, CString& catalogue, CString& article);
// A warning (kind 1) of the component for the current installation.
void ReportGasWarning(vxNetBauteil& component, ReportLevel level, const wchar_t* title, const wchar_t* text);
// The nominal supply pressure of the procedure (Pa): 2300 under TRGI 2008 and 2018, the general
// procedure and ÖVGW, 5000 under TRF 1996 and 2012; 0 without one.
double GetNominalSupplyPressure();
// The flow-monitor balancing state (0 none; 1 while the balancing holds the fixed entries).
int GetGasBalancingState();
void SetGasBalancingState(int state);
// The state set for a scope, as it was again after it.
using GasBalancingStateScope = vxSettingScope<int, GetGasBalancingState, SetGasBalancingState>;

// One item of a label-element table: shown by default, label unit number, key, caption.
struct GasLabelRow {
  bool shown;
  int unit;
  const wchar_t* key;
  const wchar_t* caption;
};
// Appends a table with the translated caption, the class and its items.
void AddGasLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, CRuntimeClass* cls,
                      std::initializer_list<GasLabelRow> rows);
void AddGasLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, CRuntimeClass* cls,
                      const std::vector<GasLabelRow>& rows);
// The text the label writes after the value (" E" corner, " D" straight form).
void SetLabelValueSuffix(vxAttribute& attribute, const CString& suffix);
