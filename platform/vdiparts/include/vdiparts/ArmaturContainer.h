// Valve containers (this drawing's and the catalogue's models), their kv
// arithmetic, and the pump series of the valve library.
#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include <afx/string.h>

#include "vdiparts/Armatur.h"
#include "vdiparts/Pumpe.h"  // IWYU pragma: export

class CDblComboBox;
class CNode;
class CStringArray;
class CWnd;
class vxUnitSetting;

// One entry of a control valve's kvs list: kvs (m³/h), DN and a further value.
struct KVS_NENNWEITE {
  double kvs = 0.0;
  int32_t dn = 0;
  int32_t extra = 0;
};

// The valve catalogue, the project's preselection and the kv arithmetic of
// valves.
//
// Catalogue: the models read from the catalogue files, one file per valve
// type (kKatalogDateien); each valve has an id, unique in the catalogue, that
// references (ARMATUR) keep. A reference names a valve only while the
// catalogue knows its id.
// Preselection: the models added as local or global (the project's stored
// choice, owned). Each names its catalogue model by its catalogue id; one the
// catalogue does not know is passed over.
//
// Search rules (flows in l/h, pressures in bar, kv in m³/h, temperatures in
// °C). A global search looks at the catalogue models of the type that the
// preselection names, a local one at the model of the valve the reference
// names. Of these it takes the valve of the smallest DN that
// - is at least the reference's DN (any DN when that is 0 or less), or equals
//   it when the DN is fixed;
// - and suits the value asked: a fixed resistance always; a backflow
//   preventer or system separator when its curve reaches the flow (flow up to
//   the curve's largest; a valve without curve points but with kvs takes any
//   flow), a system separator also when the inlet pressure is within its
//   maximum operating pressure (when given); a flow divider when the flow lies
//   within its limits (vxArmaturVenturi::coversFlow); a balancing valve when the kv
//   lies in its setting range; a thermostatic valve when one of its set
//   temperatures gives at least the kv at the water temperature; a pressure
//   reducer when the flow is within its QMAX; a water meter when its nominal
//   flow reaches the flow (at a fixed DN whatever the flow) and, in a global
//   search, it serves the range of use asked (1 cold, 2 warm).
// Heating kinds set by kv (thermostatic valve bodies 4446 without flow limiter, return screw
// fittings 4447, throttle and balancing valves 4448): a valve suits a kv when its most open setting reaches it, or always for a kv of
// 1e9 or more (the most open setting asked, 1e10 by custom); its setting is the first whose kv
// reaches the kv (bNaechste: the nearest), the most open one for 1e9 or more. A kv below the
// least setting takes the first setting (the checks tell it is out of range).
// Fixed resistances (drinking-water 5556, heating shut-off 4445 and 4449, check valves 4458,
// six-way valves 4459): the smallest valve of at least the reference's DN, whatever its kvs.
// Equal DNs: the earlier model of the preselection. A search that finds a
// valve fills id, DN, type (and setting) and answers true; otherwise it sets
// the id to 0, keeps the DN asked and answers false. The key of
// findGlobalFestwiderstand does not narrow the choice.
class RnArmaturContainer {
 public:
  static constexpr double kEps = 2.220446e-16;

  RnArmaturContainer() = default;
  virtual ~RnArmaturContainer();
  RnArmaturContainer(const RnArmaturContainer&) = delete;
  RnArmaturContainer& operator=(const RnArmaturContainer&) = delete;

  // kv in m³/h from the flow Q in m³/h, the pressure loss dp in Pa and the density in kg/m³.
  static double _kvWert(double Q, double dp, double rho) {
    return dp > kEps ? Q * std::sqrt((100000.0 / dp) * (rho / 1000.0)) : 0.0;
  }
  // Pressure loss in Pa of the flow Q (m³/h) through kv.
  static double _dpWert(double Q, double kv, double rho) {
    return kv > kEps ? (Q / kv) * (Q / kv) * rho * 100000.0 / 1000.0 : 0.0;
  }
  // kv of two valves in series.
  static double _kvSerie(double kv1, double kv2) {
    const bool b1 = kv1 > kEps, b2 = kv2 > kEps;
    if (b1 && b2) return kv1 * kv2 / std::sqrt(kv1 * kv1 + kv2 * kv2);
    if (b1) return kv1;
    if (b2) return kv2;
    return 0.0;
  }
  // The standard kvs series of control valves (kvs : DN): 0.4, 0.63, 1.0, 1.6, 2.5, 4 at DN 15, 6.3 DN
  // 20, 10 DN 25, 16 DN 32, 25 DN 40, 40 DN 50, 63 DN 65, 100 DN 80, 160 DN 100, 250 DN 125, 400 DN
  // 150, 630 DN 200, 1000 DN 250, 1600 DN 300, 2500 DN 400, 4000 DN 500 (21 entries, ascending).
  static const std::vector<KVS_NENNWEITE>& kvsStandardreihe();
  // The kvs choice of a control valve for the flow Q (m³/h) and density: the list walked from its
  // last entry to its first, the first entry whose loss _dpWert(Q, kvs, rho) reaches the target
  // (any entry for a target of 0 or less) with a DN of at most the pipe's (15 for a pipe below DN
  // 16; any DN for a pipe DN of 0 or less); none such: the first entry. Its index; -1 for an empty
  // list.
  static int waehleKvs(const std::vector<KVS_NENNWEITE>& list, double Q, double rho, double target, int pipeDn);
  static double Pa_mbar(double x) { return x * 0.01; }
  static double mbar_Pa(double x) { return x * 100.0; }
  static double _pwr2(double x) { return x * x; }

  // Models are owned by the container.
  void addLocal(vxVDIArmaturen::vxArmaturenModell* m) { m_local.push_back(m); }
  void addGlobal(vxVDIArmaturen::vxArmaturenModell* m) { m_global.push_back(m); }
  int getLocalCount() const { return static_cast<int>(m_local.size()); }
  int getGlobalCount() const { return static_cast<int>(m_global.size()); }
  int getCount() const { return getLocalCount() + getGlobalCount(); }
  vxVDIArmaturen::vxArmaturenModell* getLocalAt(int i) const {
    if (i < 0 || i >= getLocalCount()) throw std::invalid_argument("local model index");
    return m_local[static_cast<size_t>(i)];
  }
  vxVDIArmaturen::vxArmaturenModell* getGlobalAt(int i) const {
    if (i < 0 || i >= getGlobalCount()) throw std::invalid_argument("global model index");
    return m_global[static_cast<size_t>(i)];
  }
  // Deletes every model of the preselection (the catalogue stays).
  void removeAll();
  // A model made by a module (taken over) joins the preselection; a model the
  // catalogue does not know also goes into the catalogue as a copy, under a
  // catalogue id of its own (kept when it has one) and with valve ids not yet
  // taken, so that searches and references find it. False when no copy could
  // be made (the model then is in the preselection only).
  bool append(vxVDIArmaturen::vxArmaturenModell* m);
  // The preselection as the stored choice counts it: the global models, then
  // the local ones (the order in which the project's settings keep them).
  int getCountGlobal() const { return getCount(); }
  // Null for an index outside the preselection.
  vxVDIArmaturen::vxArmaturenModell* getAtGlobal(int i) const;
  // Replaces the preselection by the models of the node's children named by
  // the key (each read as by readFromString); a child that cannot be read is
  // passed over. The number of models taken.
  int readArmaturesFromNode(const CNode* node, const CString& key);

  // ---- catalogue
  struct KatalogDatei {
    enArmaturenTyp typ;
    const wchar_t* name;
  };
  static const std::vector<KatalogDatei>& kKatalogDateien();
  // Replaces the catalogue by the files of the folder. A missing or
  // unreadable file, a model or valve that is faulty (no valves, a curve
  // with a value not finite or negative, points out of order), of another
  // type than its file's or with an id already taken is refused with a
  // message naming file and entry; the rest is loaded. Returns the number of
  // models taken.
  int loadKatalog(const CString& folder, CStringArray* messages = nullptr);
  // Adds the models of one catalogue file of the type (as above).
  int readKatalogDatei(const CString& path, enArmaturenTyp typ, CStringArray* messages = nullptr);
  void removeKatalog();
  int getKatalogCount() const { return static_cast<int>(m_katalog.size()); }
  vxVDIArmaturen::vxArmaturenModell* getKatalogAt(int i) const;
  vxVDIArmaturen::vxArmaturenModell* findKatalogModell(const CString& katalogId) const;

  // ---- the selection dialog
  // What the module hands the dialog: apply a model (an ARMATUR naming its
  // first valve) to valves the user selects in the drawing; pick one valve in
  // the drawing (its block or technical-data id, empty for none); the text of
  // a model.
  struct AuswahlCallbacks {
    std::function<void(CWnd*, void*)> assignToSelection;
    std::function<CString()> pick;
    std::function<CString(const vxVDIArmaturen::vxArmaturenModell&)> describe;
    // The caller's extra text of an entry (type and id), shown below the chosen model's sizes.
    std::function<CString(const ArmaturSelection&)> note;
  };
  // The units the dialog shows values in: kv, DN, pressure loss, flow (m³/h),
  // pressure (bar), temperature, mass flow, flow (l/s), flow pressure, opening
  // pressure.
  void setUnitSettings(const std::vector<vxUnitSetting*>& units) { m_units = units; }
  const std::vector<vxUnitSetting*>& getUnitSettings() const { return m_units; }
  // The catalogue's models by type: the chosen one joins the preselection and
  // is applied to a selection in the drawing (not in a host without an
  // editor). `chosen` gets its preselection index, -1 when none was chosen.
  // 1 when the preselection changed, else 0.
  int armaturenAuswahlDialog(CWnd* parent, const CString& iconPath, const AuswahlCallbacks& callbacks, int value,
                             bool editorlessHost, bool readExternal, bool checkButton, bool loadUncoded, int& chosen);
  // The same with the caller's setting "all valves instead of the preselection" (0/1), shown as a
  // check box and updated on OK; a changed setting answers 1 as a changed preselection does.
  int armaturenAuswahlDialog(CWnd* parent, const CString& iconPath, const AuswahlCallbacks& callbacks, int value,
                             bool editorlessHost, bool readExternal, bool checkButton, bool loadUncoded, int& chosen,
                             int& useAllValves);

  // ---- references
  // The catalogue valve of the reference's id, or null.
  vxVDIArmaturen::vxArmatur* getArmatur(const ARMATUR& ref) const;
  vxVDIArmaturen::vxArmaturenModell* getArmaturenModell(const ARMATUR& ref) const;
  // Clears a reference whose id the catalogue no longer knows; true when it did.
  bool dropUnknown(ARMATUR& ref) const;
  // Models of the type in the preselection (bKatalog: in the catalogue).
  int getCountOf(int typ, bool bKatalog) const;
  bool bHasGlobalArmaturenmodell(int typ) const { return getCountOf(typ, false) > 0; }
  // The DNs of the referenced valve's model, ascending; false without one.
  bool getNennweitenFromArmatur(const ARMATUR& ref, std::vector<int>& dns) const;
  CString getManufacturer(const ARMATUR& ref) const;
  CString getModelType(const ARMATUR& ref) const;
  CString getAusfuehrung(const ARMATUR& ref, const CString& sSeparator = L", ") const;
  CString getArtikelNr(const ARMATUR& ref) const;
  // The text of the reference's setting (balancing valves), else empty.
  CString getEinstellung(const ARMATUR& ref) const;

  // ---- searches (rules above)
  bool findGlobalFestwiderstand(const CString& key, int typ, ARMATUR& ref) const;
  bool findGlobalVariablenWiderstand(double kv, int typ, ARMATUR& ref, bool bNaechste, bool bDnFest) const;
  // The setting for kv of a valve of the locally chosen model.
  bool findArmaturenEinstellung(double kv, int typ, bool bNaechste, ARMATUR& ref) const;
  // kv within the valve's setting range (kv min to kv max).
  static bool isInKvRange(const vxVDIArmaturen::vxArmatur* valve, double kv);
  // Index of the setting point whose kv first reaches kv (bNaechste: the
  // point of the nearest kv); negative when none.
  static int findEinstellung(const vxVDIArmaturen::vxArmatur* valve, double kv, bool bNaechste);

  // Thermostatic valve bodies (4446, without flow limiter) of the preselection for the kv (heating
  // rule above). kvMax is the largest kv the body may pass (a kvMax of 1e9 or more sets no limit).
  // With bGrenze (a body left unpreset) the body is taken at its most open setting and suits only
  // when that kv does not exceed kvMax. Without it the setting is the first that reaches kv; when
  // that one passes more than kvMax the most open setting within kvMax is taken instead (the most
  // closed one when no setting is within it), so that the body throttles at least what kvMax
  // stands for. False, with the id 0, when none suits.
  bool findGlobalVariablesTHKV(double kv, double kvMax, bool bGrenze, ARMATUR& ref) const;
  // Whether the preselection holds a 4446 valve body of the runtime class (for instance
  // vxArmaturTHKVDFR, the bodies with flow limiter).
  bool bHasGlobalTHKVType(const std::type_info& kind) const;
  // The kv (m³/h) of the reference's setting: a setting curve's point (balancing valves, return
  // fittings, thermostatic bodies), a flow limiter's kv at its setting, a single-pipe fitting's
  // passage kv. False, kv 0, without valve or setting.
  bool getKvIst(const ARMATUR& ref, double& kv) const;
  // The kv of a setting of a valve, -1 when it has no such setting.
  static double getSettingKv(const vxVDIArmaturen::vxArmatur* valve, int setting);
  // A curve value (kept in single precision) reaches a target: at least the target less a
  // millionth of it.
  static bool reaches(double value, double target);
  // The regulator part of a valve: the valve itself for a flow regulator, the part of a six-way
  // valve with regulator; null for any other valve.
  static const vxVDIArmaturen::vxArmaturDFR* getDFR(const vxVDIArmaturen::vxArmatur* valve);
  // The number of settings of a valve (0 for a valve without settings).
  static int getSettingCount(const vxVDIArmaturen::vxArmatur* valve);

  // The catalogue's selection dialog for one type: lists the catalogue
  // models of the type; OK with a model takes its valve for the reference's
  // DN (rules above, any model size when none fits) as a local valve and
  // answers true; cancel (and batch runs) answer false and leave the
  // reference as it was. The saver is called when the choice is taken.
  bool selectLocalArmatur(CWnd* parent, int typ, ARMATUR& ref, bool bMehrfach,
                          const std::function<void()>& saver = nullptr);

  // Whether a valve suits a search; it may give a setting.
  using Passt = std::function<bool(const vxVDIArmaturen::vxArmatur&, int& einstellung)>;

  // The search of the rules above over the given models, with the fit rule as a parameter: the
  // valve of the smallest DN (of at least the reference's, or exactly it with bDnFest) that suits,
  // the earlier model on equal DNs; fills the reference (id, DN, type, setting), or empties its
  // id and setting when none suits.
  static bool findIn(const std::vector<vxVDIArmaturen::vxArmaturenModell*>& models, int typ, ARMATUR& ref, bool bDnFest,
                     const Passt& passt);

 protected:
  std::vector<vxVDIArmaturen::vxArmaturenModell*> globalModelle(int typ) const;
  std::vector<vxVDIArmaturen::vxArmaturenModell*> lokalesModell(const ARMATUR& ref) const;

 private:
  int auswahl(CWnd* parent, const CString& iconPath, const AuswahlCallbacks& callbacks, int value, bool editorlessHost,
              bool readExternal, bool checkButton, bool loadUncoded, int& chosen, int* useAllValves);

  std::vector<vxUnitSetting*> m_units;
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_local;
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_global;
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_katalog;
};

// The drinking-water valve container.
class TwArmaturContainer : public RnArmaturContainer {
 public:
  // The one container of the process.
  static TwArmaturContainer& instance();

  // Backflow preventers (5559) by flow Q.
  bool findGlobalRFV(double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalRFV(double Q, ARMATUR& ref, bool bDnFest) const;
  // System separators (5569) by flow Q and inlet pressure p.
  bool findGlobalTrenner(double Q, double p, ARMATUR& ref, bool bDnFest) const;
  bool findLocalTrenner(double Q, double p, ARMATUR& ref, bool bDnFest) const;
  // Thermostatic valves (5558) by kv at the water temperature: the lowest
  // set temperature that gives the kv goes to dSollTemp, the next higher
  // one (or -1) to dSollTemp2.
  bool findGlobalThermoDrossel(double kv, double dTemp, double& dSollTemp, double& dSollTemp2, ARMATUR& ref,
                               bool bDnFest) const;
  bool findLocalThermoDrossel(double kv, double dTemp, double& dSollTemp, ARMATUR& ref, bool bDnFest) const;
  // Pressure reducers (5570) by outlet pressure p and flow Q: the setting is
  // the valve's for p (vxArmaturDruckminderer::findEinstellung).
  bool findGlobalDM(double p, double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalDM(double p, double Q, ARMATUR& ref, bool bDnFest) const;
  // Water meters (5571) by range of use (1 cold, 2 warm) and flow Q (m³/h).
  bool findGlobalZaehler(int nEinsatzbereich, double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalZaehler(int nEinsatzbereich, double Q, ARMATUR& ref, bool bDnFest) const;
  // Flow dividers (5572) by flow Q for the divider's DN (the reference's DN becomes it first).
  bool findGlobalVenturi(double Q, ARMATUR& ref, int dn, bool bDnFest) const;
  bool findLocalVenturi(double Q, ARMATUR& ref, int dn, bool bDnFest) const;
  // Tapping valves (5560): the valve the reference names when it is one (local), else of the
  // preselected models the valve for the fixture kind, at least the reference's DN.
  const vxVDIArmaturen::vxArmaturEA* findLocalEntnahme(const ARMATUR& ref) const;
  bool findGlobalEntnahmeArmatur(int verbraucherTyp, ARMATUR& ref) const;
  // The settings of the referenced balancing valve into the list, each with its value: a valve set
  // by kv lists its settings from the most open one down (value the setting's kv, m³/h), a
  // thermostatic valve its set temperatures (°C). The entry of the value is selected (none when no
  // entry has it). The number of entries; 0 without valve or settings.
  int fillEinstellungsCombo(CDblComboBox* combo, const ARMATUR& ref, double value) const;

 private:
  static bool findThermoIn(const std::vector<vxVDIArmaturen::vxArmaturenModell*>& models, double kv, double dTemp,
                           double& dSollTemp, double& dSollTemp2, ARMATUR& ref, bool bDnFest);
};
