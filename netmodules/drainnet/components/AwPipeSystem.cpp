// The pipe system and the dimension of pipes and fittings, old record values and technical-data
// numbers.
#include "drainnet/AwPipeSystem.h"

#include <PipeTab/DimTab.h>

#include <cmath>
#include <cstdlib>
#include <cwctype>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"

DimTabClass* ResolveAwDimTab(int32_t& index, bool rigid) {
  DimTabBufferClass* tables = GetAwPipeTables();
  DimTabClass* table = nullptr;
  if (index >= 0) {
    CDrawingVariableList& systems = GetAwManufacturerSystems();
    const CString name = index < systems.GetSize() ? systems.GetAt(index) : CString();
    if (!name.IsEmpty() && tables) table = tables->GetTab(rigid, name);
    if (!table) index = -1;
  }
  if (!table && tables) {
    const C12056Config* config = GetAwConfig();
    const CString fallback = config ? (rigid ? config->defaultStarr : config->defaultFlex) : CString();
    if (!fallback.IsEmpty()) table = tables->GetTab(rigid, fallback);
  }
  return table;
}

int LookupAwDimension(DimTabClass& table, SDim& entry, uint16_t& fixedDN, int dn) {
  const bool byHand = fixedDN != 0;
  DimTabBufferClass* tables = GetAwPipeTables();
  const int found = table.Dimensioniere(tables ? tables->GetMode() : 4, &entry, byHand ? fixedDN : dn, 1);
  if (byHand && found < 0) fixedDN = static_cast<uint16_t>(entry.DN > 0 ? entry.DN : 0);
  return found;
}

double AwDrawingUnit() {
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return unit > 0.0 ? unit : 1.0;
}

int TecInt(const CString& value) { return static_cast<int>(std::wcstol(value.GetString(), nullptr, 10)); }

double TecReal(const CString& value) {
  const double v = std::wcstod(value.GetString(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

bool TecTagIs(const CString& rowTag, const wchar_t* tag) {
  for (int i = 0; i < 4; ++i) {
    const wchar_t a = i < rowTag.GetLength() ? rowTag[i] : 0;
    const wchar_t b = tag[i];
    if (std::towupper(a) != std::towupper(b)) return false;
    if (b == 0) return true;
  }
  return true;
}

float LegacyFloat(const uint8_t* p) {
  float v = 0.0f;
  std::memcpy(&v, p, sizeof v);
  return std::isfinite(v) ? v : 0.0f;
}

double LegacyDouble(const uint8_t* p) {
  double v = 0.0;
  std::memcpy(&v, p, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

int32_t LegacyInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
