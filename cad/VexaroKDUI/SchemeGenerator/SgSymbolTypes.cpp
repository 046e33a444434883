// The module-wide table of symbol kinds and flags by block name.
#include "VexaroKDUI/SgSymbolTypes.h"

#include "VexaroKDUI/SgTypes.h"
#include "afx/collections.h"

namespace SG {

namespace {

// Turns a block name into a kind number and a bit mask of flags. One table object, filled from a
// fixed list of exact names, answers both questions; a name outside the list is classified by its
// prefix. The flags follow from the kind and, for kind 0, from the name's prefix. Both answers are
// stored in the table's maps when first worked out, so even a plain query can write to state
// shared by all callers.
struct tKindRow {
  int type;
  // Slots a row leaves unfilled are null, and the table's constructor skips them. The longest row
  // uses 14 of the 15; a row with more than 15 names does not compile.
  const wchar_t* names[15];
};

// Block names that name a kind; names not listed take their kind from the
// prefixes "ConnType_", "Radiator" and "TPeace".
const tKindRow kKinds[] = {
    {0,
     {L"S_461", L"S_461a", L"EN806_461", L"S_479", L"EN806_6_4_12_1", L"S_Auslaufventil_2LU",
      L"S_Auslaufventil_Sicherung_2LU"}},
    {2, {L"PipeRunStart"}},
    {3, {L"PipeRunEnd"}},
    {10, {L"WWB_Direkt", L"WWB_Indirekt", L"EN806_WWB_Direkt", L"EN806_WWB_Indirekt"}},
    {11, {L"X_DWH_V", L"S_87", L"EN806_87"}},
    {12, {L"WZ", L"S_WWZ", L"S_4102", L"S_Wasserzaehler_CHE", L"EN806_6_10_8"}},
    {13, {L"HouseConnection", L"EN806_HouseConnection"}},
    {15, {L"S_460", L"S_CONTROLVALVE_STAT", L"S_CONTROLVALVE_THST"}},
    {16, {L"S_VALVE_FREEFLOW_UP"}},
    {17, {L"S_76", L"S_77", L"S_77_HP", L"S_771"}},
    {18, {L"S_MainManifold", L"H_MainManifold"}},
    {19,
     {L"S_45_Manifold_WZ_K_W", L"S_45_Manifold_WZ_K", L"S_45_Manifold_WZ_W", L"S_45_Manifold", L"W3_Manifold_WZ_K_W",
      L"W3_Manifold_WZ_K", L"W3_Manifold_WZ_W", L"W3_45_Manifold"}},
    {20, {L"S_Auslaufventil_5LU", L"S_Auslaufventil_Sicherung_5LU"}},
    {21, {L"X_TEZ_FWS_HS_V", L"X_TE_FWS_HS_V", L"HS_TEZ_FWS", L"HS_TE_FWS"}},
    {22, {L"MultiWaterCounter"}},
    {23, {L"S_PotableWaterConsumer"}},
    {24, {L"S_PipeRunManifold"}},
    {25, {L"SVGW_TEKomponente_dezentral"}},
    {26, {L"S_98"}},
    {27, {L"S_28"}},
    {28, {L"S_BV"}},
    {30, {L"X_WP_V", L"X_KESSELKomponente_V", L"X_Pelletkessel_Puffer_Solar", L"X_Therme_Puffer_Solar"}},
    {32, {L"H_1105"}},
    {33, {L"H_WTe"}},
    {34, {L"H_WMZ"}},
    {35, {L"X_TE_SIB_V", L"X_TEZ_SIB_V", L"X_TEZ_SSIB_V"}},
    {36, {L"FHManifold"}},
    {37, {L"H_11"}},
    {38, {L"G_AH", L"G_AH_TAE", L"G_AH_FED", L"G_AEH_FED", L"S_VALVE", L"H_701"}},
    {39, {L"H_PUMPE", L"H_PUMP2", L"H_1320"}},
    {40, {L"H_MAG2"}},
    {41, {L"H_Manometer1"}},
    {42, {L"H_Valve_Fill"}},
    {43, {L"H_Valve_Cap"}},
    {44, {L"H_SafetyValve_Corner"}},
    {45, {L"WoSt"}},
    {46, {L"H_PUFFERSPEICHER"}},
    {50, {L"X_UWH_V", L"X_KWH_V"}},
    {51,
     {L"GasMeter", L"G_GZE", L"G_GZZ", L"X_GZE_AEH", L"X_GZE_AEHTAE", L"X_GZE_AEHGS", L"X_GZZ_AEH", L"X_GZZ_AEHTAE",
      L"X_GZZ_AEHGS", L"X_GZZ_AEHDRGGS"}},
    {52,
     {L"G_HAE", L"X_HAE_DRG_GS_H", L"X_HAE_GS_DRG_H", L"X_HAE_DRGGS_H", L"X_HAE_GS_H", L"X_HAE_DRG_GS_V",
      L"X_HAE_GS_DRG_V", L"X_HAE_DRGGS_V", L"X_HAE_GS_V", L"X_HAE_DRG_H", L"X_HAE_DRG_V", L"G_HAE_TRF",
      L"X_FLUE_HAE_GDR_GS", L"X_FLUE_HAE_GS"}},
    {53, {L"MultiGasMeter"}},
    {54, {L"G_GS", L"G_AH_GS", L"G_AEH_GS", L"G_AEH1_GS"}},
    {55, {L"G_DRG", L"G_DRG_GS"}},
    {56, {L"OutsideBuilding"}},
    {57, {L"G_LA"}},
    {58, {L"G_FLUEBEH1_TRF", L"G_FLUEBEH2_TRF", L"G_FLUEFLABEH1_TRF", L"G_FLUEFLABEH2_TRF"}},
};

// True only for a match at position 0; the comparison is case-sensitive.
bool StartsWith(const CString& name, const wchar_t* prefix) { return name.Find(prefix) == 0; }

// Flags of a kind; kind 0 by the name's prefix.
int FlagsOf(int type, const CString& name) {
  // The results are sums of single bits: 3 is 2 + 1, 72 is 64 + 8, 48 is 32 + 16 and 112 is 64 +
  // 32 + 16. Callers must therefore test bits, not compare whole values.
  switch (type) {
    case 10:
    case 13:
    case 25: return 8;
    case 11:
    case 57: return 64;
    case 12:
    case 14:
    case 34:
    case 39:
    case 41:
    case 51:
    case 52:
    case 58: return 1;
    case 15:
    case 16:
    case 38:
    case 42:
    case 43:
    case 44:
    case 54:
    case 55: return 3;
    case 17:
    case 19:
    case 20:
    case 23: return 16;
    case 21:
    case 31:
    case 32:
    case 33:
    case 36:
    case 37: return 32;
    case 30:
    case 50: return 72;
    case 45: return 48;
    // Kind 0 covers listed names such as "S_461", which yields 16, as well as names nothing else
    // recognises. Without one of these prefixes the name gets all three bits, 112.
    case 0:
      if (StartsWith(name, L"S_") || StartsWith(name, L"EN806_")) return 16;
      if (StartsWith(name, L"H_")) return 32;
      if (StartsWith(name, L"G_")) return 64;
      return 112;
    // Kinds without a case carry no flags, for example 24 and 56.
    default: return 0;
  }
}

class CSymbolTable {
 public:
  CSymbolTable() {
    // A name listed in two rows would silently take the kind of the later row.
    for (const tKindRow& row : kKinds)
      for (const wchar_t* name : row.names)
        if (name) m_types[CString(name)] = row.type;
  }

  int Type(const CString& name) {
    if (name.IsEmpty()) return 0;
    int type = 0;
    // Exact names win over prefixes, because the prefixes are tried only after this lookup fails.
    if (m_types.Lookup(name, type)) return type;
    if (StartsWith(name, L"ConnType_"))
      type = SymConnType;
    else if (StartsWith(name, L"Radiator"))
      type = SymRadiator;
    else if (StartsWith(name, L"TPeace"))
      type = SymTee;
    // Unrecognised names are stored too, with kind 0, so the prefix tests run once per distinct
    // name and the map grows with the names asked for.
    m_types[name] = type;
    return type;
  }

  int Flags(const CString& name) {
    // An empty name has no flags. Without this exit it would reach the kind 0 branch and get 112.
    if (name.IsEmpty()) return 0;
    int flags = 0;
    if (m_flags.Lookup(name, flags)) return flags;
    // Type() may add the name to m_types as a side effect.
    flags = FlagsOf(Type(name), name);
    m_flags[name] = flags;
    return flags;
  }

 private:
  CMap<CString, const CString&, int, int> m_types;
  CMap<CString, const CString&, int, int> m_flags;
};

CSymbolTable& Table() {
  // Built on the first call, so other static objects can query it during their own initialisation.
  static CSymbolTable table;
  return table;
}

}  // namespace

// A null name is treated as an empty one and gives kind 0.
int GetSymbolType(const wchar_t* blockName) { return Table().Type(CString(blockName ? blockName : L"")); }

int GetSymbolFlags(const wchar_t* blockName) { return Table().Flags(CString(blockName ? blockName : L"")); }

// Kinds match when equal, except that the water heater valve and the fresh water station also
// match each other, in either order.
bool SymbolTypesMatch(int a, int b) {
  return a == b || (a == SymWaterHeaterValve && b == SymFreshWaterStation) ||
         (a == SymFreshWaterStation && b == SymWaterHeaterValve);
}

}  // namespace SG
