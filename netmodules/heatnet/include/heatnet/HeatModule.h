// The heating module's identity and network kind (heating or cooling), its component pool and
// the few module services the model asks for.
#pragma once

#include <afx/string.h>

class vxNetBauteil;
class vxNetBauteilPool;
class vxNetTecData;

// 0 heating, 1 cooling. Switching sets the module number (1, 7), the net key and key infix
// ("HT", "CO"); the extended-data code stays "HZ" and the catalogue keys "TEC_HZ"/"TecFile_HZ".
int GetHzNetKind();
void SetHzNetKind(int kind);
// The sign of heat flows and spreads as entered and shown: 1 in heating, -1 in cooling.
double HzHeatFlowSign();
// "HT" or "CO".
CString GetNetKindCode();
// The key with its first "_HT_" (after the first character) given the network kind's code.
CString MakeNetKindKey(const CString& key);
// Whether `candidate` is MakeNetKindKey(key), compared without making it.
bool IsNetKindKey(const CString& candidate, const wchar_t* key);

// The module's component pool (made at the library's load, renewed by each capture).
vxNetBauteilPool*& ModuleComponentPool();
void RenewModuleComponentPool();
void DeleteModuleComponentPool();

// Medium side of a pipe's layer: 1 supply, 0 return, -1 undefined (no layer list yet).
int GetHzMediumSideOfLayer(const CString& layer);
// The data text of a technical-data record in the current language; empty for null.
CString GetHzTecDataText(const vxNetTecData* tecData);
// A pipe takes its material entry again.
void ApplyHzPipeMaterialEntry(vxNetBauteil* pipe);
// The application name of the old material record given by the configuration; empty while the
// module has no configuration.
CString GetHzOldMaterialRecordName();
// The label value definition of a kind (0-76): prefix, value type and selectable units; it lives
// as long as the module. Null for any other kind.
struct LabelValueFormat;
const LabelValueFormat* GetLabelValueDef(int kind);
