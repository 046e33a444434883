// The tool settings of the plug-in as drawing variables: every definition
// with its kind, default and save type, the readers that fall back to those
// defaults, and the extended-data application names of a drawing.
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "afx/string.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/Translation.h"

namespace {

// Holds the plug-in's settings as constant tables with one row per variable and serves them in two
// ways. Define writes whole tables into a variable store for the three CApp methods. ToolInt,
// ToolDouble and ToolString find the row of a name with FindDefinition, start from its default and
// let the current store replace it. Both ways use the same rows, so definition and fallback agree
// as long as a name that stands in two tables has the same default in both.
struct ToolVar {
  const wchar_t* name;
  VEXAROVARS::Value::Kind kind;
  int i;
  double d;
  const wchar_t* s;
  int saveType;
};

constexpr VEXAROVARS::Value::Kind kIntVar = VEXAROVARS::Value::kInt;
constexpr VEXAROVARS::Value::Kind kRealVar = VEXAROVARS::Value::kReal;
constexpr VEXAROVARS::Value::Kind kTextVar = VEXAROVARS::Value::kText;

// Each macro fills the one value field that fits its kind and leaves the others at zero or null;
// the readers rely on that when they are asked for another kind. L## makes a wide literal, so the
// name must be written as a plain string literal. Names must be in upper case, because
// FindDefinition looks them up that way.
#define VI(n, v, st) \
  { L##n, kIntVar, v, 0.0, nullptr, st }
#define VR(n, v, st) \
  { L##n, kRealVar, 0, v, nullptr, st }
// The text default is widened too, so it must also be a plain literal; an empty one is stored as
// an empty string and not as null.
#define VT(n, v, st) \
  { L##n, kTextVar, 0, 0.0, L##v, st }

// Last values of the dialogs.
const ToolVar kLastValues[] = {
    VI("LAST_PROPAGE", 0, 3),
    VI("ROHR_DNIN", 100, 3),
    VI("ROHR_DNOUT", 100, 3),
    VI("ROHR_PNIN", 6, 3),
    VI("ROHR_PNOUT", 6, 3),
    VT("ROHR_BOGENTYP", "3D", 3),
    VR("ROHR_ISO", 0.0, 3),
    VI("ROHR_MODUS", 0, 3),
    VI("VERTEILER_RESTHOEHE", 200, 3),
    VI("VERTEILER_STUTZENABSTAND", 150, 3),
    VI("VERTEILER_RANDABSTAND", 100, 3),
    VR("VERTEILER_DICHTUNG", 2.0, 3),
    VR("VERTEILER_SCHWEISSSPALT", 2.0, 3),
    VI("VERTEILER_POSNUMMERN", 1, 3),
    VI("STROMPFAD_TYP", 2, 3),
    VR("STROMPFAD_ABSTAND", 3.75, 3),
    VI("STROMPFAD_ANZAHL", 10, 3),
    VI("NUM_XTYP", 1, 3),
    VI("NUM_YTYP", 2, 3),
    VI("NUM_XSTEP", 1, 3),
    VI("NUM_YSTEP", 1, 3),
    VR("NUM_XTOL", 0.0, 3),
    VR("NUM_YTOL", 0.0, 3),
    VI("NUM_TRENNER", 1, 3),
    VT("NUM_XSTART", "1", 3),
    VT("NUM_YSTART", "A", 3),
    VT("NUM_ATT", "NR", 3),
    VT("NUM_PREFIX", "", 3),
    VT("LTKENNUNG", "", 3),
    VI("SHOW_MARKIERUNG", 0, 3),
    VI("FITKREUZTSTUECKE", 0, 3),
    VI("FITBOEGEN", 1, 3),
    VT("SYMBOLS_FILELIST_SUPPORT", "", 3),
    VT("SYMBOLS_FILELIST_STANDARDS", "", 3),
};

// The user's configuration. The texts of KLAYER, LTYP_ACHSEN and
// LTYP_VERDECKT are keys, translated when the definition runs.
const ToolVar kToolVariables[] = {
    VI("FITWARNING", 1, 1),
    VI("TEXTLINIE_KNOTEN", 1, 1),
    VI("TEXTLINIE_STRICH", 0, 1),
    VI("TEXTLINIE_KNOTENMODUS", 1, 1),
    VI("TEXTLINIE_SELECT_MEDIUMS", 0, 1),
    VI("ANBINDEN_KNOTENSETZEN", 0, 1),
    VI("ANBINDEN_SPRUNGSYMBOL", 0, 1),
    VI("ANBINDEN_DURCHSCHLEIFEN", 0, 1),
    VR("ANBINDEN_TOLERANZ", 10.0, 1),
    VT("HK_TEXTG", "HK_TEXTG", 1),
    VT("HK_TEXTS", "HK_TEXTS", 1),
    VI("HK_EQUALSIZE", 0, 1),
    VI("HK_FILLCOLOR", 7, 1),
    VI("HK_FUELLEN", 0, 1),
    VI("HK_DRAW_VALVE", 0, 1),
    VT("HK_VALVE_BLOCK", "HkVentil", 1),
    VT("HK_PUMP_BLOCK", "HkPump", 1),
    VT("HK_PREVENTER_BLOCK", "HkRfv", 1),
    VT("HK_LAST_USED_LABEL", "Heizung_Heizkoerper3", 1),
    VI("VERTEILER_RESTHOEHE", 200, 1),
    VI("VERTEILER_STUTZENABSTAND", 150, 1),
    VI("VERTEILER_RANDABSTAND", 100, 1),
    VR("VERTEILER_DICHTUNG", 2.0, 1),
    VR("VERTEILER_SCHWEISSSPALT", 2.0, 1),
    VI("VERTEILER_POSNUMMERN", 1, 1),
    VI("FBH_HEIZKREISE", 0, 1),
    VT("BKT_TEXT", "BKModul", 1),
    VR("LEGENDE_ABSTANDHOR", 10.0, 1),
    VR("LEGENDE_ABSTANDVER", 10.0, 1),
    VR("LEGENDE_HOEHETITEL", 5.0, 1),
    VR("LEGENDE_HOEHEZEILE", 2.5, 1),
    VI("LEGENDE_COLTITEL", 7, 1),
    VI("LEGENDE_COLZEILE", 7, 1),
    VR("LEGENDE_SYMBOLFAKTOR", 1.0, 1),
    VI("COLOR_018", 7, 1),
    VI("COLOR_025", 7, 1),
    VI("COLOR_035", 7, 1),
    VI("COLOR_050", 7, 1),
    VI("COLOR_070", 7, 1),
    VI("COLOR_100", 7, 1),
    VI("COLOR_140", 7, 1),
    VI("COLOR_200", 7, 1),
    VI("COLOR_FREI", 7, 1),
    VI("COLOR_ACHSEN", 7, 1),
    VI("COLOR_VERDECKT", 7, 1),
    VI("LST_ACHSEN", 25, 1),
    VI("LST_VERDECKT", 18, 1),
    VI("LONGFILENAMES", 1, 1),
    VI("TEILAEND_MODUS", 7, 1),
    VI("TEILAEND_FARBE", 7, 1),
    VT("TEILAEND_LAYER", "", 1),
    VT("TEILAEND_LTYP", "", 1),
    VR("TEILAEND_LSTAERKE", 0.25, 1),
    VI("COPYDREHTEXTE", 0, 1),
    VI("COPYBLOCKDREHUNG", 0, 1),
    VT("SCHRAFFUR_NAME", "SOLID", 1),
    VR("SCHRAFFUR_FAKTOR", 1.0, 1),
    VR("SCHRAFFUR_WINKEL", 0.0, 1),
    VR("KANAL2D_INNENRADIUS", 100.0, 1),
    VR("KANAL2D_BOGENRADIUS", 1.0, 1),
    VR("KANAL2D_ANLAENGUNG", 50.0, 1),
    VR("KANAL2D_UEBERGANGSLAENGE", 500.0, 1),
    VI("KANAL2D_BESCHRIFTEN", 1, 1),
    VR("KANAL2D_TEXTHOEHE", 2.5, 1),
    VI("KANAL2D_GERAETEFARBE", 254, 1),
    VR("KANAL2D_FLEXWELLENABSTAND", 75.0, 1),
    VT("KANAL2D_BLOCKNAMEEINBAUTEIL", "Gitter_u.dwg", 1),
    VI("KANAL2D_REGENAUTO", 1, 1),
    VI("FMBEREINIGMODUS", 0, 1),
    VR("FMBEREINIGZHOEHE", 0.0, 1),
    VR("GSCHNITT_LAENGE", 0.0, 1),
    VI("GSCHNITT_LAENGE_ZEIGEN", 1, 1),
    VT("TRASSENDEFINITION", "vlrl.trd", 1),
    VT("KLAYER", "@Layername@Konstruktion", 1),
    VT("LTYP_ACHSEN", "@ACAD-Linientyp@STRICHPUNKT", 1),
    VT("LTYP_VERDECKT", "@ACAD-Linientyp@VERDECKT", 1),
    VT("ACT_ANBINDESYSTEM", "", 1),
    VI("SYMBOLE_MULTIPLE", 1, 1),
    VI("SYMBOLE_MIRROR", 0, 1),
    VI("SYMBOLE_USE_HELPLINE", 0, 1),
    VT("SYMBOLE_PATH", "", 1),
    VI("SYMBOLE_MARK_CORNER", 1, 1),
    VI("SYMBOLE_USE_BUTTON_COLOR", 0, 1),
    VI("SYMBOLE_BUTTON_COLOR", 16768220, 1),
    VT("TRASSE_DEF_S", "0:S:TWK;100:S:TWW;100:S:SW", 1),
    VT("TRASSE_DEF_H", "0:H:VL;100:H:RL", 1),
    VT("TRASSE_DEF_E", "0:E:STR;100:E:KBR", 1),
    VT("TRASSE_DEF_A", "", 1),
    // The third entry is separated by ';' like every other one.
    VT("TRASSE_DEF_L", "0:L:ABL;100:L:AUL;100:L:FOL", 1),
    VT("TRASSE_DEF_G", "0:G:GAS", 1),
    VT("TRASSE_DEF_K", "0:K:VLK;100:K:RLK", 1),
    VT("TRASSE_DEF_B", "0:B:FEL", 1),
    VT("ROHRMATERIALDATEN", "DIN2448.rmd", 1),
    // 0 only for an edition of kind 0; this platform numbers no editions.
    VI("ANBINDEN_PRESELECT_MEDIUM", 1, 1),
};

// The drawing's own settings, before the radiator catalogue selection.
const ToolVar kDrawingVariables1[] = {
    VI("STUTZENMODUS", 1, 0),
    VI("FITSELECT", 0, 0),
    VI("FITSTATE", 1, 0),
    VI("FITOPTION", 0, 0),
    VI("TEXTFARBE", 7, 0),
    VI("TEXTMODUS", 0, 0),
    VI("EIGWECHSMODUS", 15, 0),
    VI("ELAYERMODUS", 0, 0),
    VI("KNOTENMODUS", 1, 0),
    VI("MATCHCASE", 0, 0),
    VI("REPLACESELECT", 0, 0),
    VI("SYMBOLE_USE_MEDIUM", 1, 0),
    VI("SYMBOLE_BESCHRIFTEN", 0, 0),
    VI("ANBINDEN_UEBERSPRUNG", 0, 0),
    VI("ANBINDEN_NACHHINTEN", 0, 0),
    VI("ANBINDEN_RICHTUNGSMODUS", 0, 0),
    VI("ANBINDEN_ANSCHLUSS", 4, 0),
    VI("KANAL2D_TYP", 0, 0),
    VI("KANAL2D_WINKEL", 0, 0),
    VI("KANAL2D_EINBAUEN", 0, 0),
    VI("KANAL2D_FUELLEN", 1, 0),
    VR("KANAL2D_BREITE", 500.0, 0),
    VR("KANAL2D_HOEHE", 300.0, 0),
    VR("KANAL2D_DURCHMESSER", 250.0, 0),
    VR("KANAL2D_SCHUSSLAENGE", 2000.0, 0),
    VR("KANAL2D_FLANSCHBREITE", 20.0, 0),
    VR("KANAL2D_VERSATZ", 0.0, 0),
    VR("SYMBOLE_FAKTOR", 0.5, 0),
    VR("ANFASENABSTAND", 200.0, 0),
    VR("ANRUNDENABSTAND", 200.0, 0),
    VR("LDT_FASENFAKTOR", 1.0, 0),
    VR("LEITUNGSTARTHOEHE", 0.0, 0),
    VR("LEITUNGSSYMBOLGROESSE", 50.0, 5),
    VR("FITSCALE", 20.0, 0),
    VR("TEXTHOEHE", 3.5, 0),
    VR("TEXTHOEHE_FREI", 3.5, 0),
    VR("TEXTLSTAERKE", 0.35, 0),
    VR("TEXTWINKEL", 0.0, 0),
    VR("BRENNWEITE", 20.0, 0),
    VR("KNOTENDURCHMESSER", 1.0, 0),
    VR("KREUZUNGSBREITE", 3.0, 0),
    VR("SYMBOLE_BRUCHBREITE", 0.0, 0),
    VT("VERTEILERNAME", "", 0),
    VT("ANBINDETYPEN", "Vexaro.abt", 0),
    VT("FMDATABASE", "", 0),
    VT("FMATTRIBUTE", "Kein Datenschema", 0),
    VT("SEARCHSTRING", "", 0),
    VT("REPLACESTRING", "", 0),
    VT("KLAYER_SAVED", "", 0),
    VT("LTGSYMBOL_START", "", 0),
    VT("LTGSYMBOL_ENDE", "", 0),
};

// The drawing's own settings after the radiator catalogue selection.
const ToolVar kDrawingVariables2[] = {
    VI("HK_TYPMOD", 4, 0),
    VI("HK_OHNEZANTEIL", 0, 0),
    VR("VLTEMP", 55.0, 0),
    VR("RLTEMP", 45.0, 0),
    VI("HK_QHK", 0, 0),
    VI("HK_BH", 500, 0),
    VI("HK_BT", 100, 0),
    VI("HK_BL", 1000, 0),
    VR("HK_BODENABSTAND", 100.0, 5),
    VR("HK_WANDABSTAND", 30.0, 5),
    VR("HK_MS", 0.0, 0),
    VR("HK_WASSERINHALT", 0.0, 0),
    VT("HK_RAUMNR", "", 0),
    VT("HK_RAUMBEZ", "", 0),
    VT("HK_HERSTELLER", "", 0),
    VT("HK_MODELL", "", 0),
    VT("HK_TYP", "", 0),
    VT("HK_ANSCHLUSS", "HGU", 0),
    VI("HK_TEXTMITHERSTELLER", 1, 5),
    VR("FBHVLTEMP", 50.0, 0),
    VR("FBHRLTEMP", 45.0, 0),
    VI("LAYERMODUS", 1, 0),
    VI("LAYERLEVELS", 5, 0),
    VR("GEFAELLE_STARTHOEHE", 0.0, 5),
    VI("GEFAELLE_TYP", 0, 5),
    VR("GEFAELLE_PROZENT", 0.0, 5),
    VT("GEFAELLE_LABEL_V", "VLeitungshoehe", 5),
    VT("GEFAELLE_LABEL_O", "OLeitungshoehe", 5),
    VI("ROHR_FUELLEN", 1, 5),
    VT("TRASSE_DEF_VARNAME", "", 0),
    VT("EINBAUART_KZL", "", 0),
    // The installation catalogue's default id: no catalogue chosen yet.
    VT("EINBAUART_CATALOGID", "", 5),
    VI("DRUCKROHR_AUSLEGUNGSBELASTUNG", 80, 0),
    VR("REGENSPENDE", 300.0, 0),
    VR("JAHRHUNDERTREGEN", 500.0, 0),
};

// Defined by the drawing start itself; here for the readers' default.
const ToolVar kDrawingType[] = {VI("VX3D_ZEICHNUNGSTYP", 1, 0)};

#undef VI
#undef VR
#undef VT

// The order has no effect, and the count is taken from the array, so a new name needs only an
// entry here. It is then registered in each drawing that is defined and is also reported by
// ToolApplicationNames.
const wchar_t* const kApplicationNames[] = {
    L"VEXARO",   L"VX_TW_BT",  L"VX_TW_ANS", L"VX_TW_MAT",    L"VX_TW_TS",   L"VX_AW_BT",   L"VX_AW_ANS", L"VX_AW_MAT",
    L"VX_AW_TS", L"VX_GAS_BT", L"VX_GAS_TS", L"VEXARO_12056", L"VEXARO_DRE", L"VEXARO_SPR", L"VX_HZ_BT",
};

// The kind is tested first because s is null in number rows. An empty text has the terminator as
// its first character and so is no key. "@Layername@Konstruktion" is one, while "SOLID" is stored
// as it stands.
bool IsTranslatedKey(const ToolVar& v) { return v.kind == kTextVar && v.s && v.s[0] == L'@'; }

// Taking the table by reference to an array keeps its length N, so no separate count can go out of
// step; a bare pointer would not compile here.
template <std::size_t N>
void Define(VEXAROVARS* store, const ToolVar (&table)[N]) {
  // Without a store there is nothing to define, and the callers need no check of their own.
  if (!store) return;
  for (const ToolVar& v : table) {
    switch (v.kind) {
      // The type of the argument selects the overload of make, so i, d and the text must not be
      // converted to one another here. The save type of the row is passed on unchanged.
      case VEXAROVARS::Value::kInt: store->make(v.name, v.i, v.saveType); break;
      case VEXAROVARS::Value::kReal: store->make(v.name, v.d, v.saveType); break;
      default: {
        // A key is translated at the moment of definition, so the stored text is in the language
        // of that moment. The local string keeps the buffer alive for the call to make.
        const CString text = IsTranslatedKey(v) ? kdui::Tr(v.s) : CString(v.s);
        store->make(v.name, text.GetString(), v.saveType);
      }
    }
  }
}

// The definition of a name (the first one, as the last values are defined
// before the configuration); null for a name the plug-in does not define.
const ToolVar* FindDefinition(const wchar_t* name) {
  if (!name) return nullptr;
  // The names of all tables, indexed once; the first definition of a name wins.
  static const std::unordered_map<std::wstring, const ToolVar*> index = [] {
    // The map points into the constant tables, which live as long as the program, so the returned
    // pointers stay valid. It is built on the first lookup and not changed afterwards.
    std::unordered_map<std::wstring, const ToolVar*> names;
    // The order decides for names in two tables. VERTEILER_RESTHOEHE stands in the last values
    // with save type 3 and in the configuration with 1; emplace keeps the earlier row and ignores
    // the later one. A new table has to be added here, or the readers will not know its defaults.
    const std::pair<const ToolVar*, std::size_t> tables[] = {
        {kLastValues, std::size(kLastValues)},
        {kToolVariables, std::size(kToolVariables)},
        {kDrawingVariables1, std::size(kDrawingVariables1)},
        {kDrawingVariables2, std::size(kDrawingVariables2)},
        {kDrawingType, std::size(kDrawingType)},
    };
    for (const auto& t : tables)
      for (std::size_t i = 0; i < t.second; ++i) names.emplace(t.first[i].name, &t.first[i]);
    return names;
  }();
  // Upper-casing a copy makes the lookup independent of case: "fitscale" finds FITSCALE, and the
  // caller's string stays as it is. Only this lookup uses the changed name; the readers pass the
  // store the name they were given.
  const CString key = CString(name).MakeUpper();
  const auto it = index.find(key.GetString());
  return it != index.end() ? it->second : nullptr;
}

}  // namespace

void CApp::defineToolLastValues(VEXAROVARS* store) { Define(store, kLastValues); }

// The six VERTEILER_ names of this table are also in the last values. Change their defaults in
// both tables, since the readers take them from the last values.
void CApp::defineToolVariables(VEXAROVARS* store) { Define(store, kToolVariables); }

// Prepares one drawing: first its variables, then the application names that extended data must
// have registered before it can be attached to an entity.
void CApp::defineToolDrawingVariables(VEXAROVARS* store) {
  Define(store, kDrawingVariables1);
  // The radiator catalogue selection is loaded here by the radiator tools.
  Define(store, kDrawingVariables2);
  for (const wchar_t* name : kApplicationNames) {
    // A result means the name is already registered, and the returned buffer chain then has to be
    // released by this code. Only a name that is not found is registered, so running this twice
    // adds no second entry.
    resbuf* found = SearchSymbolTable(L"APPID", name);
    if (found)
      acutRelRb(found);
    else
      RegisterApplicationName(name);
  }
}

// The returned array is static and must not be freed; count tells how many entries may be read, as
// no null entry ends the list.
const wchar_t* const* ToolApplicationNames(int& count) {
  count = static_cast<int>(std::size(kApplicationNames));
  return kApplicationNames;
}

int ToolInt(const wchar_t* name) {
  const ToolVar* def = FindDefinition(name);
  // A real default is cut towards zero, so STROMPFAD_ABSTAND with 3.75 gives 3. A text row has i =
  // 0 and an unknown name has no row, so both start from 0.
  int value = def ? (def->kind == kRealVar ? static_cast<int>(def->d) : def->i) : 0;
  // The result of get is not checked: the reader relies on value keeping the default when the
  // store has nothing usable. Without a store the default is the answer.
  if (VEXAROVARS* store = KdUiVars()) store->get(name, value, VST_ANY);
  return value;
}

double ToolDouble(const wchar_t* name) {
  const ToolVar* def = FindDefinition(name);
  // An integer default is widened, so HK_BH gives 500.0; a text row falls back to its d, which is
  // 0.0.
  double value = def ? (def->kind == kIntVar ? def->i : def->d) : 0.0;
  if (VEXAROVARS* store = KdUiVars()) store->get(name, value, VST_ANY);
  return value;
}

CString ToolString(const wchar_t* name) {
  const ToolVar* def = FindDefinition(name);
  CString value;
  // Only text rows give a default here; a number row or an unknown name starts from an empty
  // string. A key is translated on each call, so this fallback follows the present language.
  if (def && def->kind == kTextVar) value = IsTranslatedKey(*def) ? kdui::Tr(def->s) : CString(def->s);
  if (VEXAROVARS* store = KdUiVars()) store->get(name, value, VST_ANY);
  return value;
}
