// The drainage module's identity, its component pool and the few module services the model
// asks for.
#pragma once

#include <afx/string.h>

class vxNetBauteilPool;
class vxNetTecData;
class C12056Config;

// The names the module's identity gives: net code of the records, medium key, technical-data
// file and medium group.
inline constexpr const wchar_t* kAwXDataCode = L"AW";
inline constexpr const wchar_t* kAwMediumKey = L"WW";
inline constexpr const wchar_t* kAwTecFileName = L"12056";
inline constexpr const wchar_t* kAwMediumGroup = L"MG_AW";

// The module's component pool (made at the library's load, renewed by each capture).
vxNetBauteilPool*& ModuleComponentPool();
void RenewModuleComponentPool();
void DeleteModuleComponentPool();

// The data text of a technical-data record in the current language; empty for null.
CString GetAwTecDataText(const vxNetTecData* tecData);

// The module's one settings object; null before the module made it. A test or the start-up
// sets it (the module does not own what is set).
C12056Config* GetAwConfig();
void SetAwConfig(C12056Config* config);
