// The module settings in the real host: defaults of an empty drawing, the
// round trip of every variable through a saved drawing, defaults by region
// and edition, valves, the legacy marker point and bad input.
#include <cmath>
#include <limits>
#include <algorithm>
#include <set>

#include <corebase/Units.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/IsoCatalog.h>
#include <netframework/vxResbufList.h>

#include "potablenet/UmgebungOrte.h"
#include "PotableHostFixture.h"
#include "potablenet/ProjectData.h"

namespace {

// One entry of the table below. Only the value field that matches kind carries meaning, so code
// that reads an entry must switch on kind first. The texts are plain pointers to literals and are
// not owned.
struct Var {
  const wchar_t* name;
  char kind;  // 'I' integer, 'R' real, 'T' text
  int i;
  double d;
  const wchar_t* s;
};

// I, R and T set the kind and the matching value together and put zero or nullptr in the other
// fields, so an entry cannot claim one type and carry another.
Var I(const wchar_t* n, int v) { return {n, 'I', v, 0.0, nullptr}; }
Var R(const wchar_t* n, double v) { return {n, 'R', 0, v, nullptr}; }
Var T(const wchar_t* n, const wchar_t* v) { return {n, 'T', 0, 0.0, v}; }

// Every variable of the settings with a value other than its default.
const std::vector<Var>& AllVariables() {
  // Built on the first call and shared afterwards. A new entry must hold a value that the load
  // accepts unchanged, because the round trip expects it back equal. INLINER_MAXDN is 40 here for
  // that reason: a value below 25 would come back as 32.
  static const std::vector<Var> vars = {
      I(L"TW_BUILDINGMAX", 0),
      I(L"TW_Z_HYDABGLEICH", 0),
      I(L"ZIRKULATION_AUTOVOLUMENSTROM", 0),
      I(L"ZUSCHLAG1988", 15),
      I(L"TW_ZIRK_DELTA_T", 2),
      I(L"INLINER_ZIRKULATION", 1),
      I(L"TW_ZIRKSIMULATION", 1),
      I(L"TW_RINGLEITUNG", 0),
      I(L"TW_HERSTELLERZETA", 1),
      I(L"TW_USE_WOST_DURCHFLUSS", 1),
      I(L"TW_VERGLEICHSZETA", 1),
      I(L"TW_VERFAHREN", 4),
      I(L"TW_VERFAHRENRWERT", 1),
      I(L"TW_CONSIDER_NE", 0),
      I(L"TW_ZIRK_ETA", 80),
      I(L"TW_CONSIDERRWERTZIRK", 1),
      I(L"TW_ZDNMIN", 15),
      I(L"TW_DIMFALLEND", 0),
      I(L"TW_NELABEL", 1),
      I(L"GEBAEUDE", 7),
      I(L"TW_BTPARAMETER_CHOOSEALL", 0),
      I(L"TW_BTPARAMETER_ALL", 0),
      I(L"TW_BTPARAMETER_COPYPAR", 0),
      I(L"TW_BTPARAMETER_COPYPAR2", 0),
      I(L"TW_LAENGEN", 0),
      I(L"TW_HOEHEN", 0),
      I(L"TW_3DKONSLAYER", 0),
      I(L"TW_AUSSTOSS", 0),
      I(L"TW_AUSSTOSSVERFAHREN", 3),
      I(L"RAUMBUCH_DATEN", 1),
      I(L"TW_HC", 2),
      I(L"TW_GOCC", 1),
      I(L"TW_GKOMFORTSTUFE", 3),
      I(L"TW_GRUPPENDIM", 1),
      I(L"ALWAYS_RECALCMAT", 0),
      I(L"ROHRSTUECKLISTE_EINZELN", 1),
      I(L"INLINER_MAXDN", 40),
      R(L"TW_Z_MAXVENTILDP", 150.5),
      R(L"TW_ZIRK_GLOBALTAMB", 12.5),
      R(L"TW_ZIRK_GLOBALTAMB_WARM", 28.0),
      R(L"MAXRUHEDRUCK", 600000.0),
      R(L"MINRUHEDRUCKSNIP", 150000.0),
      R(L"MAXOHNEZIRK", 2.5),
      R(L"TW_MAXVOLKALT", 1.5),
      R(L"TW_VZIRK", 0.7),
      R(L"TW_VZIRKINLINER", 1.2),
      R(L"TW_RWERTZIRK", 90.0),
      R(L"TW_TEMPERATUR_K", 285.15),
      R(L"TW_TEMPERATUR_WW", 331.15),
      R(L"TW_TEMPERATUR_WTH", 343.15),
      R(L"TW_TEMPERATUR_KW", 290.15),
      R(L"TW_TEMPERATUR_KTH", 291.15),
      R(L"TW_DTZIRK", 4.0),
      R(L"TW_DTZIRK_TH", 6.0),
      R(L"TW_DTZIRK_KW", 3.0),
      R(L"TW_DTZIRK_KTH", 2.0),
      R(L"TW_PMINTOL", 0.1),
      R(L"TW_VMAX1", 1.9),
      R(L"TW_VMAX2", 2.9),
      R(L"TW_VMAX3", 1.8),
      R(L"TW_VMAXD", 2.8),
      R(L"TW_VMAXFLEX", 3.9),
      R(L"TW_VERTEILERSUCHRADIUS", 250.0),
      R(L"TW_LFAKTOR", 1.1),
      R(L"TW_HFAKTOR", 1.2),
      R(L"TW_PRUEFTEMPERATUR", 50.0),
      R(L"TW_PRUEFZEIT", 12.0),
      R(L"TW_SNiP_BETRIEBSDAUER", 18.0),
      T(L"HERSTELLER_STL1988", L"EIGEN1988STL"),
      T(L"HERSTELLER_DIN1988", L"Normrohre"),
      T(L"HERSTELLER_KATALOG1988", L"NORMROHR"),
      T(L"DEAKTIVIERTE_ROHRE_1988", L"CU#RL01:1:0:1;"),
      T(L"TW_ZETA_TO_SYSTEM", L"Kupfer;RL01;RefZeta_Metall#"),
      T(L"TW_RLE_TO_SYSTEM", L"Kupfer;RL01;RLE_A#"),
      T(L"TW_DEFAULTSTARR", L"NORMROHR#DIN1988#CU#RL01#NORMROHR"),
      T(L"TW_DEFAULTFLEX", L"a#b#c#d#e"),
      T(L"TW_PRUEFNAME", L"Eigene Prüfung"),
      // The fixture-unit series, in the form the settings write: id, then name and (count, units) pairs.
      T(L"TW_FU1", L"1;WC:1:2:3:1.5:;2;Bad:2:4:;"),
      // Texts of parts kept elsewhere: back unchanged, byte for byte.
      T(L"TW_DEFAULTISO", L"NESY:Dämm\"stoff\";RSKAlu|100  "),
      T(L"TW_SNIP_USER_BUILDINGS", L" Gebäude A;\tB;;C "),
      T(L"TW_SNIP_SG_WERTE", L"0.5:0,7;ü"),
  };
  return vars;
}

// Adds a matching pair of helpers to the host fixture: store puts a table entry into the drawing,
// expectStored reads it back with the accessor of the same type.
class SettingsTest : public PotableHostFixture {
 protected:
  // A failing ASSERT leaves this helper, not the calling test, so the remaining variables are
  // still stored and the failure is reported all the same.
  void store(const Var& v) {
    switch (v.kind) {
      case 'I': ASSERT_NE(cad->storeIntVariable(kTW, v.name, v.i, 0), 0); break;
      case 'R': ASSERT_NE(cad->storeDoubleVariable(kTW, v.name, v.d, 0), 0); break;
      default: ASSERT_NE(cad->storeStringVariable(kTW, v.name, v.s, 0), 0); break;
    }
  }
  // Uses EXPECT so that one run reports every variable that differs, each with its name.
  void expectStored(const Var& v) {
    switch (v.kind) {
      case 'I': EXPECT_EQ(intVar(v.name), v.i) << CString(v.name).GetString(); break;
      case 'R': {
        // The start value -1 occurs nowhere in the table, so a read that leaves d untouched cannot
        // pass as equal.
        double d = -1.0;
        EXPECT_NE(cad->getDoubleVariable(kTW, v.name, d, 2), 0) << CString(v.name).GetString();
        EXPECT_DOUBLE_EQ(d, v.d) << CString(v.name).GetString();
        break;
      }
      default: EXPECT_EQ(textVar(v.name).str(), std::wstring(v.s)) << CString(v.name).GetString(); break;
    }
  }
};

// The variables must be in the drawing before initialise, which loads them into the settings.
// saveToDrawing then writes the members back, and the comparison runs on the reopened drawing.
TEST_F(SettingsTest, EveryVariableIsWrittenSavedAndReadBackEqual) {
  for (const Var& v : AllVariables()) store(v);
  initialise();
  // These two checks look at the members themselves. A variable that neither the load nor the save
  // touched would also compare equal later on, so the drawing alone does not prove that the load
  // took the values in.
  EXPECT_EQ(settings().calculationStandard, 4);
  EXPECT_EQ(settings().ejection.method, 3);
  settings().saveToDrawing();
  ASSERT_TRUE(saveAndReopen());
  for (const Var& v : AllVariables()) expectStored(v);
  double version = 0.0;
  EXPECT_NE(cad->getDoubleVariable(kTW, L"VERSION_1988", version, 0), 0);
  EXPECT_DOUBLE_EQ(version, 17.0);
  // The unit settings live in the process, not in the settings object, so the stored text is
  // compared with what vxUnits writes at this moment.
  EXPECT_EQ(textVar(L"TW_UNITSETTINGS"), vxUnits::saveSettingsString());

  // A fresh load of the reopened drawing gives the same members.
  ResetModuleForTest();
  initialise();
  // Saving again after the fresh load makes the next comparison depend on what was just loaded: a
  // value lost in the load would be replaced here by its default and show up as a difference.
  settings().saveToDrawing();
  for (const Var& v : AllVariables()) expectStored(v);
  EXPECT_DOUBLE_EQ(settings().vmaxFlexible, 3.9);
  EXPECT_EQ(settings().parameterCopy.copyPar2, 0);
  EXPECT_EQ(settings().getDefaultIsoText(), CString(L"NESY:Dämm\"stoff\";RSKAlu|100  "));
}

TEST_F(SettingsTest, InlinerLimitBelow25BecomesTheDefault) {
  // Pairs of stored and loaded value around the limit: 24 is still replaced by the default 32,
  // while 25 is the first value that is kept.
  const std::pair<int, int> cases[] = {{20, 32}, {24, 32}, {25, 25}, {40, 40}};
  for (const auto& [stored, loaded] : cases) {
    // The reset comes before the store and the load, so that each pass reads the new value instead
    // of keeping the settings of the previous one.
    ResetModuleForTest();
    ASSERT_NE(cad->storeIntVariable(kTW, L"INLINER_MAXDN", stored, 0), 0);
    initialise();
    EXPECT_EQ(settings().inlinerMaxDn, loaded) << stored;
  }
}

TEST_F(SettingsTest, ValvesFiveToThreeLeaveTwoEmptyVariables) {
  // Builds the stored text of a model whose index is the number n. The index serves as a mark that
  // tells later which model ended up at which place.
  auto modelText = [](int n) {
    vxVDIArmaturen::vxArmaturenModell m;
    m.setHersteller(L"Aquavia");
    m.setModellTyp(L"STRV");
    m.setIndex(CString(std::to_wstring(n).c_str()));
    return m.writeToString(L"TwArm");
  };
  for (int n = 0; n < 5; ++n) {
    CString name;
    name.Format(L"TW_ARM_%d", n);
    // Slot 1 gets a text that is no model, between readable ones, so the test also shows that
    // reading goes on after a failure.
    ASSERT_NE(cad->storeStringVariable(kTW, name, n == 1 ? CString(L"kein Ventil {") : modelText(n), 0), 0);
  }
  initialise();
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  EXPECT_EQ(valves.getCount(), 4);  // the unreadable text is skipped
  EXPECT_TRUE(logHas(L"TW_ARM_1"));
  // The list closes the gap: slots 0, 2, 3 and 4 were readable, so position 1 holds the model with
  // index 2. A position in the list is therefore not the number in the variable name.
  EXPECT_EQ(valves.getLocalAt(1)->getIndex(), CString(L"2"));

  valves.removeAll();
  for (int n = 0; n < 3; ++n) {
    auto* m = new vxVDIArmaturen::vxArmaturenModell;
    // Goes through the same text form as the drawing, so the model saved below can be compared
    // with modelText(12) as a whole.
    m->readFromString(modelText(10 + n), L"TwArm");
    valves.addLocal(m);
  }
  settings().saveToDrawing();
  // The three models with index 10, 11 and 12 fill slots 0 to 2, so slot 2 must hold number 12.
  EXPECT_EQ(textVar(L"TW_ARM_2"), modelText(12));
  // Slots 3 and 4 still held models 3 and 4 from the start of the test. They have to be emptied,
  // otherwise the next load would bring those two back.
  EXPECT_EQ(textVar(L"TW_ARM_3"), CString());
  EXPECT_EQ(textVar(L"TW_ARM_4"), CString());
  // A slot that was not in use before is not created; textVar reports it as missing, which differs
  // from an empty text.
  EXPECT_EQ(textVar(L"TW_ARM_5"), CString(L"<missing>"));
  settings().loadValves();
  // An empty slot adds no valve, so the reload gives three. The ASSERT also protects the access to
  // position 2 below.
  ASSERT_EQ(valves.getCount(), 3);
  EXPECT_EQ(valves.getLocalAt(2)->getIndex(), CString(L"12"));
}

// The module's start has read the shipped valve catalogue (once per process);
// a preselected model the catalogue of its type no longer holds is dropped at
// the load and gone from the drawing at the next save; a model of a type the
// catalogue has no file for stays.
TEST_F(SettingsTest, ValveCatalogueAtStartDropsModelsThatLeftIt) {
  // Here the model is identified by catalogue id and type, the two values the check against the
  // catalogue needs.
  auto modelText = [](const wchar_t* katalog, enArmaturenTyp typ) {
    vxVDIArmaturen::vxArmaturenModell m;
    m.setKatalogId(katalog);
    m.setArmaturenTyp(typ);
    return m.writeToString(L"TwArm");
  };
  const CString kept = modelText(L"RV-EA", AT_RUECKFLUSSVERHINDERER);
  const CString other = modelText(L"VENTURI-1", static_cast<enArmaturenTyp>(5590));  // a type without a file
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_ARM_0", kept, 0), 0);
  // The model to be dropped sits between the two that stay, so both the load and the save have to
  // close a gap.
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_ARM_1", modelText(L"RV-ALT", AT_RUECKFLUSSVERHINDERER), 0), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_ARM_2", other, 0), 0);
  initialise();
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  // The shipped files: shut-off valves, balancing and thermostatic valves,
  // backflow preventers and system separators.
  for (int typ :
       {AT_FESTWIDERSTAND, AT_STRANGVENTIL, AT_THERMOSTRANGVENTIL, AT_RUECKFLUSSVERHINDERER, AT_SYSTEMTRENNER})
    EXPECT_GT(valves.getCountOf(typ, true), 0) << typ;
  // Three were stored and one is dropped, so VENTURI-1 moves from slot 2 to position 1. The ASSERT
  // keeps the two lookups below within the list.
  ASSERT_EQ(valves.getCount(), 2);
  EXPECT_EQ(valves.getLocalAt(0)->getKatalogId(), CString(L"RV-EA"));
  EXPECT_EQ(valves.getLocalAt(1)->getKatalogId(), CString(L"VENTURI-1"));
  // The log entry has to name both the model and the variable it came from, so that a user can
  // tell which preselection is gone.
  EXPECT_TRUE(logHas(L"\"RV-ALT\" in \"TW_ARM_1\""));
  EXPECT_TRUE(valves.bHasGlobalArmaturenmodell(AT_RUECKFLUSSVERHINDERER));

  settings().saveToDrawing();
  // The models that stay are written back with exactly the same text, packed from slot 0 on. Slot
  // 2, in use before, is left empty.
  EXPECT_EQ(textVar(L"TW_ARM_0"), kept);
  EXPECT_EQ(textVar(L"TW_ARM_1"), other);
  EXPECT_EQ(textVar(L"TW_ARM_2"), CString());
}

// Each bad value is bad in its own way: out of range, not a number, negative, or a text where a
// number or a unit description is expected. All of them are in the drawing at once, so one
// rejected value must not stop the reading of the others.
TEST_F(SettingsTest, BadValuesKeepTheDefaultAndAreLogged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ASSERT_NE(cad->storeIntVariable(kTW, L"TW_VERFAHREN", 42, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kTW, L"TW_TEMPERATUR_WW", nan, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kTW, L"TW_VMAX1", -1.0, 0), 0);
  // The variable is stored as text although the settings read it as an integer, so this covers a
  // wrong type and not just a wrong value.
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_ZDNMIN", L"zwölf", 0), 0);
  ASSERT_NE(cad->storeIntVariable(kTW, L"TW_GKOMFORTSTUFE", 7, 0), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_UNITSETTINGS", L"{{{ kein Text der Einheiten", 0), 0);
  // Length and height factors that would make the lengths (floats) infinite or 0.
  ASSERT_NE(cad->storeDoubleVariable(kTW, L"TW_LFAKTOR", 1e300, 0), 0);
  // As doubles both factors are finite and positive. The trouble appears in float: 1e300 is beyond
  // the float maximum of about 3.4e38, and 1e-300 is below the smallest float above zero, about
  // 1.4e-45.
  ASSERT_NE(cad->storeDoubleVariable(kTW, L"TW_HFAKTOR", 1e-300, 0), 0);
  // Taken before the load, because the unreadable unit text must leave the process-wide unit
  // settings exactly as they were.
  const CString units = vxUnits::saveSettingsString();
  initialise();
  EXPECT_DOUBLE_EQ(settings().lengthFactor, 1.0);
  EXPECT_DOUBLE_EQ(settings().heightFactor, 1.0);
  EXPECT_EQ(settings().calculationStandard, 3);
  EXPECT_DOUBLE_EQ(settings().hotWaterTemperature, 333.15);
  EXPECT_DOUBLE_EQ(settings().vmaxHouseConnection, 2.0);
  EXPECT_EQ(settings().minCirculationDn, 12);
  EXPECT_EQ(settings().comfortLevel, 1);
  EXPECT_EQ(vxUnits::saveSettingsString(), units);
  // The names are searched with their quotation marks, so an entry about a variable whose name
  // merely begins the same does not count.
  for (const wchar_t* name : {L"\"TW_VERFAHREN\"", L"\"TW_TEMPERATUR_WW\"", L"\"TW_VMAX1\"", L"\"TW_ZDNMIN\"",
                              L"\"TW_GKOMFORTSTUFE\"", L"\"TW_UNITSETTINGS\"", L"\"TW_LFAKTOR\"", L"\"TW_HFAKTOR\""})
    EXPECT_TRUE(logHas(name)) << CString(name).GetString();
}

// The marker point of older versions: read once, then gone.
TEST_F(SettingsTest, LegacyMarkerPointIsImportedOnce) {
  AcDbDatabase* db = HostBridgeInterface::curDb();
  addLayer(L"VEXARO");
  // Returns the handle and not the object id, because a handle stays the same when the drawing is
  // saved and reopened, while an object id holds for one session.
  auto addPoint = [&](double z) {
    auto* p = new AcDbPoint(AcGePoint3d(3.4, 3.4, z));
    p->setLayer(L"VEXARO");
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, p), Acad::eOk);
    // The point and the block table record are open for write after the append. Both must be
    // closed before other code can open them again.
    p->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  };
  const CString marker = addPoint(3.4);
  // Only z differs, by 0.0001, and the layer is the same. So the exact position decides what
  // counts as the marker, and a user's point close by must survive.
  const CString other = addPoint(3.4001);
  // Extended data can be attached only under a registered application name, so this has to come
  // before attach.
  cad->registerAppName(L"Vexaro_1988");
  // The data is a sequence of name and value: 1001 opens it with the application name, 1000 is a
  // text, 1040 a real and 1070 a short integer.
  auto attach = [&](const CString& handle, double vzirk) {
    vxResbufList data;
    data.AddString(1001, L"Vexaro_1988");
    data.AddString(1000, L"VZIRK");
    data.AddDouble(1040, vzirk);
    data.AddString(1000, L"ZDNMIN");
    data.AddShort(1070, 15);
    data.AddString(1000, L"ROHRDEFAULT");
    data.AddString(1000, L"A#B#C#D#E");
    data.AddString(1000, L"STRANG");
    data.AddString(1000, L"S1;S2;;S3");
    // An unknown name with a value. PARCOPY after it is still expected to arrive, so the reader
    // has to step over both items.
    data.AddString(1000, L"UNBEKANNT");
    data.AddShort(1070, 1);
    data.AddString(1000, L"PARCOPY");
    data.AddShort(1070, 0);
    data.AddShort(1070, 9);  // no text: the record ends here
    data.AddString(1000, L"KTEMP");
    data.AddDouble(1040, 290.0);
    ASSERT_TRUE(cad->setXData(handle, data));
  };
  // The different velocities, 0.8 and 0.9, tell which of the two points was read.
  attach(marker, 0.8);
  attach(other, 0.9);

  initialise();
  EXPECT_DOUBLE_EQ(settings().circulationVelocity, 0.8);
  EXPECT_EQ(settings().minCirculationDn, 15);
  EXPECT_EQ(settings().defaultRigidPipeSystem, CString(L"A#B#C#D#E"));
  EXPECT_EQ(settings().parameterCopy.copyPar, 0);
  // KTEMP with 290.0 stands after the item that ends the record, so the cold water temperature
  // keeps its default of 283.15 K, which is 10 °C.
  EXPECT_DOUBLE_EQ(settings().coldWaterTemperature, 283.15);
  // The strands went on into the room book, which imports the older variable once.
  ASSERT_EQ(GetUmgebungOrtListe(kOrtStraenge)->size(), 2u);
  EXPECT_EQ((*GetUmgebungOrtListe(kOrtStraenge))[1]->name, CString(L"S2"));
  EXPECT_EQ(textVar(L"TW_BEZ_STRAENGE"), CString());
  EXPECT_EQ(textVar(L"TW_BEZ_GESCHOSSE"), CString());
  // No save was called up to here, so the load itself must have written the imported values to the
  // drawing. That matters because the marker is erased in the same step.
  EXPECT_EQ(intVar(L"TW_BTPARAMETER_COPYPAR"), 0);
  EXPECT_FALSE(cad->isValidObject(marker));
  EXPECT_TRUE(cad->isValidObject(other));

  ASSERT_TRUE(saveAndReopen());
  EXPECT_FALSE(cad->isValidObject(marker));
  EXPECT_TRUE(cad->isValidObject(other));
  double vzirk = 0.0;
  EXPECT_NE(cad->getDoubleVariable(kTW, L"TW_VZIRK", vzirk, 0), 0);
  EXPECT_DOUBLE_EQ(vzirk, 0.8);
  // A second load finds no marker any more.
  ResetModuleForTest();
  // A value different from the marker's 0.8. If the marker were imported again, it would overwrite
  // this 0.6.
  ASSERT_NE(cad->storeDoubleVariable(kTW, L"TW_VZIRK", 0.6, 0), 0);
  initialise();
  EXPECT_DOUBLE_EQ(settings().circulationVelocity, 0.6);
}

class EmptyDrawingTest : public EmptyDrawingFixture {};

// An empty drawing loads the defaults and gains exactly the variables that
// the load defines (and the drawing unit of the project reload).
TEST_F(EmptyDrawingTest, LoadsTheDefaultsAndDefinesOnlyItsVariables) {
  // The names are taken before and after the load and compared as sets. Comparing the full
  // difference catches an extra variable as well as one that was not created.
  CStringList before;
  cad->findVariableNames(L"*", before);
  initialise();
  CStringList after;
  cad->findVariableNames(L"*", after);
  std::set<std::wstring> gained;
  for (POSITION pos = after.GetHeadPosition(); pos;) gained.insert(after.GetNext(pos).str());
  for (POSITION pos = before.GetHeadPosition(); pos;) gained.erase(before.GetNext(pos).str());
  const std::set<std::wstring> expected = {L"LAYER_TW_SYM",     L"LAYER_TW_TWK",      L"LAYER_TW_TWW",
                                           L"LAYER_TW_TWM",     L"LAYER_TW_TWR",      L"LAYER_TW_TWZ",
                                           L"LAYER_TW_TEXT",    L"TW_ZETA_TO_SYSTEM", L"INLINER_MAXDN",
                                           L"TW_RLE_TO_SYSTEM", L"ZEICHNUNGSEINHEIT"};
  EXPECT_EQ(gained, expected);

  // Except for the layer texts and a few others, these defaults exist in the members alone: the
  // set above shows that the load does not write them to the drawing.
  const C1988Config& c = settings();
  EXPECT_EQ(c.calculationStandard, 3);
  EXPECT_DOUBLE_EQ(c.hotWaterTemperature, 333.15);
  EXPECT_DOUBLE_EQ(c.vmaxHouseConnection, 2.0);
  EXPECT_DOUBLE_EQ(c.vmaxConsumerLowZeta, 5.0);
  EXPECT_DOUBLE_EQ(c.vmaxFlexible, 5.0);
  EXPECT_EQ(c.inlinerMaxDn, 32);
  EXPECT_EQ(c.groupDimension, 0);
  EXPECT_EQ(c.circulationEfficiency, 100);
  EXPECT_EQ(c.ejection.method, 2);
  EXPECT_EQ(c.ejection.name, CString(L"Urteil AG Schöneberg (102 C 55/94)"));
  EXPECT_EQ(c.catalogueName, CString(L"Benutzerdefiniert"));
  EXPECT_EQ(c.catalogueKey, CString(L"USER"));
  EXPECT_EQ(c.billOfMaterialKey, CString(L"VX1988STL"));
  EXPECT_EQ(c.inlinerPipeSystem, CString(L"HRNK#DIN1988#Trabic P#PE-Xc-Rohr als innen liegende Zirkulationsleitung"));
}

// Puts every process-wide unit setting back as it was.
class UnitSettingsGuard {
 public:
  UnitSettingsGuard() {
    for (vxUnitSetting* s : vxUnits::getUnitSettingsArray())
      m_saved.push_back({s, s->getTargetUnit(), s->getFormat(), s->getPrecision()});
  }
  ~UnitSettingsGuard() {
    for (const Saved& v : m_saved) {
      // Unit first, then format and precision, so the saved values stand at the end even if a
      // change of unit brings its own format along.
      v.setting->setTargetUnit(v.unit);
      v.setting->setFormat(v.format);
      v.setting->setPrecision(v.precision);
    }
  }

 private:
  struct Saved {
    vxUnitSetting* setting;
    int unit, format, precision;
  };
  std::vector<Saved> m_saved;
};

// One drawing serves all cases in turn. That works because the load stores only a few variables,
// none of them compared here, so no case finds the defaults of the one before.
TEST_F(EmptyDrawingTest, DefaultsByRegionAndEdition) {
  UnitSettingsGuard units;
  struct Case {
    const wchar_t* region;
    const wchar_t* edition;
    bool usSwitch;
    int standard;
    // Stored in base units: kelvin, metres per second and pascal. In the US case 2.4384 m/s is 8
    // ft/s, and 338.15 K in the first two cases is 65 °C.
    double hotWater, velocity, maxStatic, vmax1;
    int building, efficiency, zeta, method;
  };
  const Case cases[] = {
      {L"RUS", L"VexaroKD", false, 2, 338.15, 1.5, 450000.0, 1.5, 305, 100, 0, 0},
      {L"ukr", L"VexaroKD", false, 2, 338.15, 1.5, 450000.0, 1.5, 305, 100, 0, 0},
      {L"CHE", L"VexaroKD", false, 4, 333.15, 0.5, 500000.0, 2.0, 1, 100, 0, 0},
      {L"USA", L"VexaroKD", false, 3, 333.15, 0.5, 500000.0, 2.0, 1, 100, 0, 0},
      {L"USA", L"VexaroKD", true, 9, 333.15, 0.5, 551580.0, 2.4384, 1, 100, 0, 1},
      {L"DEU", L"KALCAD", false, 3, 333.15, 0.5, 500000.0, 2.0, 1, 100, 1, 0},
      {L"DEU", L"Dremlo", false, 3, 333.15, 0.5, 500000.0, 2.0, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ResetModuleForTest();
    // Region and edition must be set before initialise, because the defaults are chosen during the
    // load. The lower-case "ukr" has to give the same result as "RUS" does.
    CLocalizer::instance()->changeRegionTo(c.region);
    CLocalizer::instance()->SetEditionData(c.edition, L"21.0.0");
    // The switch is on just for the load and is taken away again for every case, so that it cannot
    // leak into the next one.
    if (c.usSwitch) BetaCode::Add(L"PLORMBEK");
    initialise();
    BetaCode::Remove(L"PLORMBEK");
    const C1988Config& s = settings();
    const CString what = CString(c.region) + L" " + c.edition;
    EXPECT_EQ(s.calculationStandard, c.standard) << what.GetString();
    EXPECT_DOUBLE_EQ(s.hotWaterTemperature, c.hotWater) << what.GetString();
    EXPECT_DOUBLE_EQ(s.circulationVelocity, c.velocity) << what.GetString();
    EXPECT_DOUBLE_EQ(s.maxStaticPressure, c.maxStatic) << what.GetString();
    EXPECT_DOUBLE_EQ(s.vmaxHouseConnection, c.vmax1) << what.GetString();
    EXPECT_EQ(s.buildingType, c.building) << what.GetString();
    EXPECT_EQ(s.circulationEfficiency, c.efficiency) << what.GetString();
    EXPECT_EQ(s.manufacturerZeta, c.zeta) << what.GetString();
    EXPECT_EQ(s.pressureLossMethod, c.method) << what.GetString();
  }
  CLocalizer::instance()->changeRegionTo(L"DEU");
}

TEST_F(EmptyDrawingTest, UsVariantShowsUsUnits) {
  UnitSettingsGuard units;
  // An unknown key gives NaN, which fails every EXPECT_NEAR, so a missing setting shows up as a
  // failed check and not as a null access. unitOf uses 0 in the same way.
  auto shown = [](const wchar_t* key, double base) {
    const vxUnitSetting* s = vxUnits::findSetting(key);
    return s ? vxUnits::base2TargetVal(base, s) : std::nan("");
  };
  auto unitOf = [](const wchar_t* key) {
    const vxUnitSetting* s = vxUnits::findSetting(key);
    return s ? s->getTargetUnit() : 0;
  };
  CLocalizer::instance()->changeRegionTo(L"USA");
  // Without the feature switch the units stay metric.
  ResetModuleForTest();
  initialise();
  // The region alone must not change the units; this is the metric state that the second load is
  // measured against.
  EXPECT_EQ(unitOf(L"usLeitungslaenge_m"), 1001);
  EXPECT_EQ(unitOf(L"usFliessDruck_Pa"), 19002);

  ResetModuleForTest();
  BetaCode::Add(L"PLORMBEK");
  initialise();
  BetaCode::Remove(L"PLORMBEK");
  // The region can go back right away, since the checks below read just the unit settings, which
  // keep what the load has set.
  CLocalizer::instance()->changeRegionTo(L"DEU");
  // Hand conversions: 1 psi = 0.45359237 kg * 9.80665 m/s² / (0.0254 m)² = 6894.757 Pa,
  // 1 gpm = 3.785411784 l / 60 s, 1 ft = 0.3048 m, °F = K * 9/5 - 459.67, 1 Btu = 1055.05585 J.
  const struct {
    const wchar_t* key;
    int unit;
    // The tolerance is absolute and follows the digits written in expected. Note the base unit in
    // each key: a storey height is in mm, so 3048 gives 10 ft, whereas a pipe length is in m. A
    // temperature difference is scaled without the offset: 5 K * 9/5 = 9.
    double base, expected, tolerance;
  } cases[] = {
      {L"usFliessDruck_Pa", 19008, 551580.0, 79.99991, 1e-4},  // the US static pressure limit
      {L"usVolumenStrom_ls", 15006, 1.0, 15.850323, 1e-5},     // 1 l/s
      {L"usLeitungslaenge_m", 1006, 10.0, 32.808399, 1e-5},    // 10 m
      {L"usGeschosshoehe_mm", 1006, 3048.0, 10.0, 1e-9},       // 3048 mm
      {L"usTemperatur_K", 5003, 333.15, 140.0, 1e-9},          // 60 °C
      {L"usTemperaturDifferenz_K", 6003, 5.0, 9.0, 1e-9},      // 5 K
      {L"usSpuelMenge_l", 3009, 3.785411784, 1.0, 1e-9},       // one US gallon
      {L"usEnergie_kWh", 27011, 1.0, 3.4121416, 1e-6},         // 3.6 MJ
      {L"usLeistung_W", 7006, 1000.0, 3412.1416, 1e-3},        // 1 kW
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unitOf(c.key), c.unit) << CString(c.key).GetString();
    EXPECT_NEAR(shown(c.key, c.base), c.expected, c.tolerance) << CString(c.key).GetString();
  }
  // The shown precision is the new unit's standard one.
  int format = -1, precision = -1;
  // The expected precision is asked from vxUnits, so the test holds whatever the standard format
  // of unit 19008 is.
  vxUnits::getUnitStandardFormat(19008, format, precision);
  EXPECT_EQ(vxUnits::findSetting(L"usFliessDruck_Pa")->getPrecision(), precision);
}

// Loading a catalogue reads the insulation catalogue anew: what was added to the old tree is gone.
TEST_F(EmptyDrawingTest, CatalogueLoadRenewsTheInsulationCatalogue) {
  initialise();
  ASSERT_NE(GetIsoManager(), nullptr);
  const int makers = GetIsoManager()->getChildCount();
  IsoBaseObject* stale = GetIsoManager()->addChild();
  stale->m_key = L"STALE";
  // Set so that the false at the end says something: the load must replace the tree even when it
  // is marked as changed, and the new one must start unmarked.
  GetIsoManager()->m_modified = true;
  ASSERT_TRUE(LoadCatalogueData(settings().catalogueKey));
  // The manager is fetched again after the load, as the old tree may be gone. For the same reason
  // stale must not be used from here on.
  ASSERT_NE(GetIsoManager(), nullptr);
  EXPECT_LT(GetIsoManager()->findChildIndex(L"STALE"), 0);
  EXPECT_EQ(GetIsoManager()->getChildCount(), makers);
  EXPECT_FALSE(GetIsoManager()->m_modified);
}

}  // namespace

namespace {

class SettingsRulesTest : public PotableHostFixture {};

// A standard may be restricted to a switch or a profile flag: 8 needs the feature switch, 1 the
// Dutch and 5 the French profile. Without it the standard falls back to 3.
TEST_F(SettingsRulesTest, StandardRestrictionsBeforeACalculation) {
  initialise();
  struct Case {
    int stored, method;
    bool usSwitch, dutch, french;
    int standard, methodAfter;
  };
  // In the last case standard 4 stays but method 1 still becomes 0, so the method is checked on
  // its own. In this table method 1 survives solely together with standard 8 and the switch.
  const Case cases[] = {
      {8, 1, false, false, false, 3, 0}, {8, 1, true, false, false, 8, 1},  {1, 0, false, false, false, 3, 0},
      {1, 0, false, true, false, 1, 0},  {5, 1, false, false, false, 3, 0}, {5, 0, false, false, true, 5, 0},
      {4, 1, false, false, false, 4, 0},
  };
  for (const Case& c : cases) {
    settings().calculationStandard = c.stored;
    settings().pressureLossMethod = c.method;
    // Both flags are written in every pass, because the profile is shared and would otherwise
    // carry a flag over into the next case.
    GetModuleProfile().dutchStandard = c.dutch;
    GetModuleProfile().frenchStandard = c.french;
    if (c.usSwitch) BetaCode::Add(L"PLORMBEK");
    ApplyStandardRestrictions();
    BetaCode::Remove(L"PLORMBEK");
    EXPECT_EQ(settings().calculationStandard, c.standard) << c.stored;
    EXPECT_EQ(settings().pressureLossMethod, c.methodAfter) << c.stored;
  }
}

TEST_F(SettingsRulesTest, EjectionCheckUnderSvgwW3) {
  initialise();
  // Values that differ from the fixed ones of W3, to show which of the two the getters return.
  settings().ejection.testTemperature = 55.0;
  settings().ejection.testTime = 20.0;
  settings().calculationStandard = kStdSvgwW3;
  EXPECT_DOUBLE_EQ(settings().ejection.getPruefTemperatur(), 40.0);
  // Under W3 the stored 20 s is ignored, and the argument selects between the two ends of the
  // range, 10 s and 15 s. The text below shows both.
  EXPECT_DOUBLE_EQ(settings().ejection.getPruefzeit(true), 10.0);
  EXPECT_DOUBLE_EQ(settings().ejection.getPruefzeit(false), 15.0);
  CString text;
  settings().ejection.getPruefzeitText(text, false);
  EXPECT_EQ(text, CString(L"10.0...15.0"));  // seconds with one decimal
  EXPECT_EQ(GetDauerdurchflussKuerzel(), CString(L"S"));
  settings().calculationStandard = kStdDin1988_300;
  // The stored 55 is back once the standard changes, so W3 overrides the value when it is read and
  // does not overwrite it.
  EXPECT_DOUBLE_EQ(settings().ejection.getPruefTemperatur(), 55.0);
  EXPECT_EQ(GetDauerdurchflussKuerzel(), CString(L"D"));
  settings().ejection.method = 3;
  settings().comfortLevel = 2;
  // With method 3 the comfort level becomes part of the text, so the name alone does not identify
  // the method.
  EXPECT_EQ(settings().ejection.getMethodText(), settings().ejection.name + L" Komfortstufe 2");
  settings().calculationStandard = kStdSnip;
  EXPECT_FALSE(IsAusstosszeitAktiv(settings().calculationStandard));
}

TEST_F(SettingsRulesTest, NetworkLayersStopAtAnEmptyPartAndDrawingTypeChangesResetTheState) {
  initialise();
  for (const wchar_t* layer : {L"SYM_A", L"SYM_B", L"K1", L"K2"}) addLayer(layer);
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_SYM", L"SYM_A;SYM_B", 0), 0);
  for (const wchar_t* name : {L"LAYER_TW_TWK", L"LAYER_TW_TWW", L"LAYER_TW_TWM", L"LAYER_TW_TWR", L"LAYER_TW_TWZ"})
    ASSERT_NE(cad->storeStringVariable(kTW, name, L"", 0), 0);
  // Has to follow the loop, which empties this variable too. The gap between K1 and K2 is the case
  // under test.
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_TWK", L"K1;;K2", 0), 0);
  CStringList layers;
  settings().getNetLayers(layers);
  std::vector<CString> names;
  for (POSITION pos = layers.GetHeadPosition(); pos;) names.push_back(layers.GetNext(pos));
  // The named parts in order, up to the first empty part; the host's layers
  // of the kinds without a text come first.
  const std::vector<CString> tail = {L"SYM_A", L"SYM_B", L"K1"};
  // Guards the step back by three from the end in the next check, which would be invalid on a
  // shorter list.
  ASSERT_GE(names.size(), tail.size());
  EXPECT_EQ(std::vector<CString>(names.end() - 3, names.end()), tail);
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(L"K2")), 0);

  // The house is a plan drawn in 3D (type 2): unchanged, the state stays; turned into a scheme, it
  // is reset.
  settings().networkState = 3;
  EXPECT_EQ(settings().checkDrawingType(), 2);
  EXPECT_EQ(settings().networkState, 3);
  // Changing the variable alone does nothing yet. The next checkDrawingType call notices that the
  // type went from 2 to 1, returns the new one and sets the state to 0.
  ASSERT_NE(cad->storeIntVariable(kTW, L"VX3D_ZEICHNUNGSTYP", 1, 0), 0);
  EXPECT_EQ(settings().checkDrawingType(), 1);
  EXPECT_EQ(settings().networkState, 0);
}

}  // namespace
