// The reference zeta values of the drainage fittings and size changes: a built-in table of
// defaults, and per material design table the manufacturer's values from the material database,
// read on first use and kept until the module unloads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/ZetaWert.h>

class DimTabClass;

// One entry of a zeta list: the value from its DN on.
struct ZETA {
  ZETA(int16_t dn, float value) : DN(dn), value(value) {}
  virtual ~ZETA() = default;
  int16_t DN = 0;
  float value = 0.0f;
};

// A list of zeta entries in table order (ascending DN), owning them.
using ZetaList = std::vector<std::unique_ptr<ZETA>>;

// A reduction entry: its own list holds the values by the second DN.
struct ZETA_RED : ZETA {
  using ZETA::ZETA;
  ZetaList byDn2;
};

// The value of the first entry whose DN is at least dn1 (else the last); for a reduction entry
// and dn2 >= 1 the same in its own list with dn2. False (value 0) for an empty list.
bool LookupZeta(const ZetaList& list, int32_t dn1, int32_t dn2, double& value);

class CZetaReferenz {
 public:
  using ZetaMap = std::map<CString, ZetaList>;

  CZetaReferenz() = default;
  ~CZetaReferenz() { clear(); }
  CZetaReferenz(const CZetaReferenz&) = delete;
  CZetaReferenz& operator=(const CZetaReferenz&) = delete;

  // Determines the record's value for the code at dn1 (dn2 the other size of a reduction or
  // widening, 0 or -1 for none): the pipe system's material design table when the settings ask
  // for manufacturer values and it holds the code, else the defaults. An entered record keeps
  // its source. False when neither knows the code (the determined value is 0 then).
  bool getZeta(const DimTabClass* pipeSystem, const CString& code, CZetaWert& zeta, int32_t dn1, int32_t dn2);
  // The same with the material design table named by its reference text (empty: none).
  bool getZeta(const CString& materialReference, const CString& code, CZetaWert& zeta, int32_t dn1, int32_t dn2);
  void loadDefaults();
  // The tables of the codes under the material reference, one list per code (empty when the
  // database has no table or no readable row for it).
  ZetaMap loadMaterialTables(const CString& materialReference);
  static bool findInMap(const ZetaMap& map, const CString& code, int32_t dn1, int32_t dn2, double& value);
  void clear();
  const ZetaMap& getDefaults() const { return m_defaults; }

 private:
  CStringArray m_codes;
  ZetaMap m_defaults;
  std::map<CString, ZetaMap> m_materials;
};

// The module's reference object: made at the first call, freed by ReleaseZetaReferenz (the module
// unloading).
CZetaReferenz& GetZetaReferenz();
void ReleaseZetaReferenz();
