// Valves after VDI 3805 as the network modules read them.
#pragma once

#include <cstdint>
#include <vector>

#include <afx/string.h>

#include "vdiparts/Kurve.h"

class CNode;

// Valve type codes of the drinking-water and heating components.
enum enArmaturenTyp {
  AT_KEIN = -1,
  AT_THKV = 4446,                     // thermostatic radiator valve body (with or without flow limiter)
  AT_RUECKLAUFVERSCHRAUBUNG = 4447,   // return screw fitting set by kv
  AT_EINROHRVERSCHRAUBUNG = 4457,     // single-pipe connection fitting (bypass and passage)
  AT_HZ_ABSPERRARMATUR = 4445,        // heating shut-off valve, a fixed resistance
  AT_HZ_ABSPERRARMATUR_VERKN = 4449,  // heating shut-off valve linked with a second element
  AT_VARIABLER_WIDERSTAND = 4448,     // throttle and balancing valve set by kv
  AT_DIFFDRUCKREGLER = 4450,          // differential-pressure controller set by its set point
  AT_DIFFDRUCKGEBER = 4451,           // differential-pressure sensor (measuring fitting), a fixed resistance
  AT_DURCHFLUSSREGLER = 4452,         // flow regulator set by flow
  AT_DREIWEGE_MISCHVENTIL = 4453,     // three-way mixing control valve: kvs and DN per valve
  AT_DIFFDRUCKREGLER_DFR = 4454,      // differential-pressure controller with a flow limiter
  AT_DREIWEGE_VERTEILVENTIL = 4455,   // three-way diverting control valve: kvs and DN per valve
  AT_ZWEIWEGEVENTIL = 4456,           // two-way control valve: kvs and DN per valve
  AT_HZ_RUECKSCHLAGVENTIL = 4458,     // heating check valve, a fixed resistance
  AT_SECHSWEGEVENTIL = 4459,          // six-way valve, a fixed resistance
  AT_SECHSWEGEVENTIL_DFR = 4460,      // six-way valve with a flow-regulator part
  AT_FESTWIDERSTAND = 5556,           // shut-off valve, a fixed resistance
  AT_STRANGVENTIL = 5557,             // circulation balancing valve set by kv
  AT_THERMOSTRANGVENTIL = 5558,       // thermostatic circulation regulating valve
  AT_RUECKFLUSSVERHINDERER = 5559,
  AT_SYSTEMTRENNER = 5569,
  AT_DRUCKMINDERER = 5570,    // pressure reducer with outlet-pressure settings
  AT_ZAEHLER = 5571,          // water meter
  AT_VENTURI = 5572,          // flow divider
  AT_ENTNAHMEARMATUR = 5560,  // tapping valve of a fixture
};

// A reference to one catalogue valve.
struct ARMATUR {
  int32_t nId = 0;            // above 0 names a valve
  int32_t nDN = 0;            // asked before a search, the valve's after it
  int32_t nEinstellung = -1;  // setting chosen by a search
  int32_t nTyp = -1;          // enArmaturenTyp of the chosen valve
  int32_t nLokal = 0;         // 1: chosen for this component
  void clear() { *this = ARMATUR(); }
};

// What the valve selection hands to its callbacks: the valve type code and,
// for a general valve picked in the drawing, its technical-data identifier.
struct ArmaturSelection {
  int32_t nTyp = AT_KEIN;
  CString sId;
};

namespace vxVDIArmaturen {

class vxArmaturenModell;

enum en700ArmaturTyp {
  AT_UNBEKANNT = 0,
  AT_1702 = 1702,
  AT_1703 = 1703,
};

// Base of the valve library's objects: the link to the owning object, and
// reading and writing in a data tree.
class vxArmaturObject {
 public:
  vxArmaturObject() = default;
  vxArmaturObject(const vxArmaturObject& o) : m_pParent(o.m_pParent) {}
  vxArmaturObject& operator=(const vxArmaturObject& o) {
    m_pParent = o.m_pParent;
    return *this;
  }
  virtual ~vxArmaturObject() = default;
  virtual bool read(const CNode*) { return true; }
  virtual bool write(CNode*) const { return true; }
  void setParent(vxArmaturObject* p) { m_pParent = p; }
  vxArmaturObject* getParent() const { return m_pParent; }

 private:
  vxArmaturObject* m_pParent = nullptr;
};

// A connection of a valve: its key, a number and a text.
struct vxArmAnschluss {
  CString sKey;
  int nValue = 0;
  CString sText;
};

// An accessory of a valve: article number, text, quantity per valve, its kind (0 a quantity per
// valve, 1 a line without real quantity, other kinds are not listed) and the flag its
// bill-of-material line carries.
struct vxArmaturZubehoer {
  CString sArtikelNr;
  CString sText;
  float fMenge = 1.0f;
  int32_t nArt = 0;
  int32_t nFlag = 0;
};

// A valve of a catalogue model: article data, nominal diameter, limits, kvs
// and zeta, connections, its characteristic curve and accessories. Each kind
// of valve derives from it with its own curves.
class vxArmatur : public vxArmaturObject {
 public:
  // Reads the fields and curves of the node "ARMATUR"; false when a value
  // is missing or faulty (the reason in getFehler()).
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  const CString& getFehler() const { return m_sFehler; }

  int getId() const { return m_nId; }
  void setId(int id) { m_nId = id; }
  // The model it belongs to.
  vxArmaturenModell* getModell() const;
  // Manufacturer and catalogue id of its model (empty without one).
  CString getManufacturer() const;
  CString getVxCatID() const;
  const CString& getAusfuehrung() const { return m_sAusfuehrung; }
  void setAusfuehrung(const CString& s) { m_sAusfuehrung = s; }
  void clearAusfuehrung() { m_sAusfuehrung.Empty(); }
  const CString& getArtikelNr() const { return m_sArtikelNr; }
  void setArtikelNr(const CString& s) { m_sArtikelNr = s; }
  const CString& getDatanorm() const { return m_sDatanorm; }
  void setDatanorm(const CString& s) { m_sDatanorm = s; }
  const CString& getStLB() const { return m_sStLB; }
  void setStLB(const CString& s) { m_sStLB = s; }
  const CString& getEAN() const { return m_sEAN; }
  void setEAN(const CString& s) { m_sEAN = s; }
  int getDN() const { return m_nDN; }
  void setDN(int dn) { m_nDN = dn; }
  double getMaxTemp() const { return m_dMaxTemp; }
  void setMaxTemp(double v) { m_dMaxTemp = v; }
  double getMaxBetriebsdruck() const { return m_dMaxDruck; }
  void setMaxBetriebsdruck(double v) { m_dMaxDruck = v; }
  double getMaxDifferenzdruck() const { return m_dMaxDp; }
  void setMaxDifferenzdruck(double v) { m_dMaxDp = v; }
  double getKvs() const { return m_dKvs; }  // m³/h
  void setKvs(double v) { m_dKvs = v; }
  double getSchliessdruck() const { return m_dSchliessdruck; }  // hPa
  void setSchliessdruck(double v) { m_dSchliessdruck = v; }
  double getZeta() const { return m_dZeta; }
  void setZeta(double v) { m_dZeta = v; }

  int getAnschlussCount() const { return static_cast<int>(m_anschluesse.size()); }
  int getAnschlussUpperBound() const { return getAnschlussCount() - 1; }
  const CString& getAnschlussKeyAt(int i) const {
    if (i < 0 || i >= getAnschlussCount()) throw std::invalid_argument("connection index");
    return m_anschluesse[static_cast<size_t>(i)].sKey;
  }
  const vxArmAnschluss& getAnschlussAt(int i) const {
    if (i < 0 || i >= getAnschlussCount()) throw std::invalid_argument("connection index");
    return m_anschluesse[static_cast<size_t>(i)];
  }
  void addAnschluss(const vxArmAnschluss& a) { m_anschluesse.push_back(a); }

  CKurve& getKurve() { return m_kurve; }
  const CKurve& getKurve() const { return m_kurve; }

  int addZubehoer(const vxArmaturZubehoer& z) {
    m_zubehoer.push_back(z);
    return static_cast<int>(m_zubehoer.size()) - 1;
  }
  vxArmaturZubehoer& addZubehoer() {
    m_zubehoer.emplace_back();
    return m_zubehoer.back();
  }
  void removeAllZubehoer() { m_zubehoer.clear(); }
  int getZubehoerCount() const { return static_cast<int>(m_zubehoer.size()); }
  const vxArmaturZubehoer& getZubehoerAt(int i) const {
    if (i < 0 || i >= getZubehoerCount()) throw std::invalid_argument("accessory index");
    return m_zubehoer[static_cast<size_t>(i)];
  }

  // Not given for these kinds.
  virtual double getKvMin() const { return -1; }
  virtual double getKvMax() const { return -1; }
  double getKvmin() const { return getKvMin(); }
  double getKvmax() const { return getKvMax(); }

 protected:
  // The kind's own fields and curves, below the valve's node.
  virtual bool readKind(const CNode*) { return true; }
  virtual void writeKind(CNode*) const {}
  bool fehler(const CString& text) {
    m_sFehler = text;
    return false;
  }

  static float firstY(const CKurve& k) { return k.isEmpty() ? 0.0f : k.getFirst().y; }
  static float lastY(const CKurve& k) { return k.isEmpty() ? 0.0f : k.getLast().y; }

 private:
  CString m_sAusfuehrung, m_sArtikelNr, m_sDatanorm, m_sStLB, m_sEAN;
  CString m_sFehler;
  int m_nId = 0;
  int m_nDN = 0;
  double m_dMaxTemp = 0, m_dMaxDruck = 0, m_dMaxDp = 0, m_dKvs = 0, m_dSchliessdruck = 0, m_dZeta = 0;
  std::vector<vxArmAnschluss> m_anschluesse;
  CKurve m_kurve;
  std::vector<vxArmaturZubehoer> m_zubehoer;
};

// Throttle valve.
// Its setting curve: setting x ascending, kv y (m³/h) ascending.
class vxArmaturDross : public vxArmatur {
 public:
  double getKvMin() const override { return m_kurveDross.isEmpty() ? -1 : m_kurveDross.getFirst().y; }
  double getKvMax() const override { return m_kurveDross.isEmpty() ? -1 : m_kurveDross.getLast().y; }
  CString m_sEinstellEinheit;
  float m_fKvThermDesinf = 0;
  float m_fDpMin = 0;
  float m_fDpMax = 0;
  CKurve m_kurveDross;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Throttle valve set by temperature: one setting curve per temperature setting.
// Each curve: water temperature x (°C) ascending, kv y (m³/h) not rising;
// its setting text is the set temperature in °C.
class vxArmaturThermoDross : public vxArmatur {
 public:
  // The curve of the set temperature (°C), or with bNaechste the one
  // nearest to it; null without curves.
  const CEinstellungKurve* getFunktion(double dSollTemp, bool bNaechste) const;
  // kv (m³/h) of a curve at a temperature (°C): linear between points,
  // the end value outside them; DBL_MAX for an empty curve.
  static double getKv(const CKurve& kurve, double dTemp);
  // The largest kv over all set temperatures at the temperature.
  double getKvMaxByTemperatur(double dTemp) const;
  // The smallest and the largest kv of all its curves (-1 without curve points).
  double getKvMin() const override;
  double getKvMax() const override;
  // A curve still passes water at 70 °C.
  bool hasDesinfektion() const;
  // The lowest and the highest set temperature of its curves (°C); -1 without curves.
  double getReglerTempMin() const;
  double getReglerTempMax() const;
  // The lowest set temperature whose curve gives at least kv at the water temperature (°C), as the
  // searches take it: its value into dSollTemp, its curve index into nIndex and the next curve's
  // into nIndex2 (-1 when none). bNaechste: without such a curve, the curve of the largest kv there.
  // False, with -1 in all three, when no curve is taken.
  bool findEinstelltemperatur(double kv, double dTemp, double& dSollTemp, int& nIndex, int& nIndex2,
                              bool bNaechste) const;
  std::vector<CEinstellungKurve> m_kurven;  // one per temperature setting

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Flow divider. Its curve ("VENTURIKURVE") holds points flow (l/h) : divider loss (hPa) :
// through loss (hPa), flows ascending, losses not falling; flow limits in l/h (0: none), pressure
// limits in hPa.
class vxArmaturVenturi : public vxArmatur {
 public:
  // Whether the flow Q (l/h) is within the limits: at least QMIN, and at most QMAX when given,
  // else at most the curve's largest flow (a valve without curve points takes any flow).
  bool coversFlow(double Q) const;
  void setLimits(float dpMin, float dpMax, float qMin, float qMax) {
    m_dDpMin = dpMin;
    m_dDpMax = dpMax;
    m_dQMin = qMin;
    m_dQMax = qMax;
  }
  double m_dDpMin = 0, m_dDpMax = 0, m_dQMin = 0, m_dQMax = 0;
  CKurve m_kurveVenturi;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Flow regulator. Its curve ("DFRKURVE"), one point per setting: x the setting ascending, y the
// flow (m³/h) it holds at that setting, falling (the first point the largest flow), the point's
// text the setting's label. WIRKDRUCK: the least pressure difference (hPa) it needs to regulate.
class vxArmaturDFR : public vxArmatur {
 public:
  float getWirkdruck() const { return m_fWirkdruck; }
  void setWirkdruck(float v) { m_fWirkdruck = v; }
  float getDurchflussMax() const { return firstY(m_kurveDurchfluss); }
  float getDurchflussMin() const { return lastY(m_kurveDurchfluss); }
  // Smallest and largest flow of the setting range (m³/h); 0 without curve points.
  float getFlowRateMin() const { return getDurchflussMin(); }
  float getFlowRateMax() const { return getDurchflussMax(); }
  // The flow (m³/h) at a setting; 0 for a setting it does not have.
  float getFlowRateAt(int setting) const {
    return setting >= 0 && setting < m_kurveDurchfluss.getSize() ? m_kurveDurchfluss.getAt(setting).y : 0.0f;
  }
  double getKvMin() const override { return -1; }
  double getKvMax() const override { return -1; }
  float m_fWirkdruck = 0;
  CString m_sEinstellEinheit;
  CKurve m_kurveDurchfluss;

  // The regulator's fields below a node (also the part of a six-way valve).
  bool readDfr(const CNode* node, CString& fehler);
  void writeDfr(CNode* node) const;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Differential-pressure controller. KVMIN and KVMAX: the kv range (m³/h) it can take up; not
// given (0) both answer -1, and a KVMIN above KVMAX is refused. Its set-point table
// ("SOLLWERTKURVE"), one point per setting "setting:kv:set point[:text]": x the setting, y the kv
// (m³/h) it passes there (not used by the searches), z the set point (hPa), the text the
// setting's label. Points may come in any order; they are kept largest set point first, so that a
// walk from the last point to the first meets the set points from the smallest up. Its P-deviation
// curve ("KVXPKURVE"): x the kv (m³/h) rising, y the P deviation (hPa) at it.
class vxArmaturDDR : public vxArmatur {
 public:
  double getKvMin() const override { return m_dKvMax > 0 ? m_dKvMin : -1; }
  double getKvMax() const override { return m_dKvMax > 0 ? m_dKvMax : -1; }
  void setKvRange(double kvMin, double kvMax) {
    m_dKvMin = kvMin;
    m_dKvMax = kvMax;
  }
  int getSollwertCount() const { return m_kurveDp.getSize(); }
  // Set point of a point of the table in hPa; 0 outside it.
  double getSollwert(int i) const { return i >= 0 && i < getSollwertCount() ? m_kurveDp.getAt(i).z : 0.0; }
  // The settable set point for a required one (Pa): the table walked from its last point to its
  // first, the first whose set point × 100 rounded to whole Pa is at least the requirement rounded
  // to whole Pa; none such: the first point (the largest). -1 for an empty table. A requirement
  // not a number counts as 0.
  int findSollwert(double requiredPa) const;
  // The P deviation (hPa) at kv: linear between the curve's points, the end values outside them; 0
  // without points.
  double getPAbweichung(double kv) const;

  CString m_sEinstellEinheit;
  CKurve m_kurveDp;
  CKurve m_kurveKvXp;
  CKurve m_kurveQmax;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;

 private:
  double m_dKvMin = 0, m_dKvMax = 0;
};

// Differential-pressure controller with a flow limiter: the node "DFR" below the valve, read as a
// flow regulator's fields.
class vxArmaturDDRDFR : public vxArmaturDDR {
 public:
  float getWirkdruck() const { return m_dfr.getWirkdruck(); }
  const vxArmaturDFR& getDFRAnteil() const { return m_dfr; }
  vxArmaturDFR& getDFRAnteil() { return m_dfr; }
  vxArmaturDFR m_dfr;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Thermostatic valve body. Its presetting curve ("KVKURVE"): setting x ascending, kv y (m³/h at
// the P-band xp, K) not falling, the point's text the setting's label.
class vxArmaturTHKV : public vxArmatur {
 public:
  double getXp() const { return m_dXp; }
  double getKvMin() const override { return m_kurveKv.isEmpty() ? -1 : m_kurveKv.getFirst().y; }
  double getKvMax() const override { return m_kurveKv.isEmpty() ? -1 : m_kurveKv.getLast().y; }
  double m_dXp = 0;
  CString m_sEinstellEinheit;
  CEinstellungKurve m_kurveKv;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Thermostatic valve body with flow limiter. Its curve ("DFRKURVE"), one point per setting: x the
// setting, y1 the kv (m³/h) the body passes at that setting, y4 the flow (m³/h) it limits to;
// settings ascending, flows falling (the first point the largest flow).
class vxArmaturTHKVDFR : public vxArmatur {
 public:
  float getDurchflussMax() const { return m_kurve14.isEmpty() ? 0.0f : m_kurve14.getFirst().y4; }
  float getDurchflussMin() const { return m_kurve14.isEmpty() ? 0.0f : m_kurve14.getLast().y4; }
  // The flow of the last point (m³/h), 0 without points.
  double getFlowRateMin() const { return getDurchflussMin(); }
  double getXp() const { return m_dXp; }
  double getKvMin() const override { return -1; }
  double getKvMax() const override { return -1; }
  double m_dXp = 0;
  CString m_sEinstellEinheit;
  CKurve14 m_kurve14;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Single-pipe connection fitting ("EAVKURVE"), one point per setting: x the setting ascending,
// y1 the bypass kv, y2 the passage kv (m³/h) through the radiator; an xp of 0 or more means it
// has a thermostatic part.
class vxArmaturEAV : public vxArmatur {
 public:
  bool hasThermostat() const { return m_dXp >= 0; }
  CKurve14 m_kurve14;
  CString m_sEinstellEinheit;
  double m_dXp = -1;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Tapping valve: a curve of (loss x in mbar, flow z in l/h) and the unit of its setting.
class vxArmaturEA : public vxArmatur {
 public:
  // The largest and the smallest flow (l/h) of the curve's points, in whatever order they are
  // stored; 0 without points.
  float getQmax() const;
  float getQmin() const;
  // The loss in mbar at the flow Q (l/h), linear between the two points around it; 0 outside the
  // curve's flows or without points.
  double getDp(double Q) const;
  CKurve m_kurveEA;
  CString m_sEinstellEinheit;
  // The fixture kind it serves (enVerbrauchertyp of the consumer, 0 any outlet), its nominal flows
  // (l/h) and minimum flow pressures (bar) for cold and hot water, and whether it brings a flushing
  // kind of its own.
  int m_nVerbraucherTyp = 0;
  double m_dQKalt = 0, m_dQWarm = 0;
  double m_dPMinKalt = 0, m_dPMinWarm = 0;
  bool m_bEigeneSpuelart = false;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Curves of (pressure difference x, flow y).
class vxArmaturRSV : public vxArmatur {
 public:
  float getQmax() const { return firstY(m_kurveDpQ); }
  float getQmin() const { return lastY(m_kurveDpQ); }
  // x of the last point when its flow is 0, else 0.
  float getOeffnungsDruck() const {
    if (m_kurveDpQ.isEmpty()) return 0;
    const curveNode& last = m_kurveDpQ.getLast();
    return last.y == 0 ? last.x : 0.0f;
  }
  CString m_sEinstellEinheit;
  CKurve m_kurveDpQ;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Safety fitting (backflow preventer, system separator). Its curve: loss x
// (hPa) over flow y (l/h), both falling; a last point of flow 0 gives the
// opening loss.
class vxArmaturSicherung : public vxArmaturRSV {
 public:
  // Loss in hPa at the flow Q (l/h): 0 for Q <= 0; on the curve linear
  // between the points; above the largest flow, and below the smallest one
  // without an opening point, the nearest point's loss grows with Q²;
  // without curve points (Q / 1000 / kvs)² bar, 0 without kvs.
  double getDp(double Q) const;
  // Opening loss in hPa (0 when not given).
  double getOefnDp() const { return getOeffnungsDruck(); }
  // A fixed opening loss of the valve record ("OEFFNUNGSDP_FEST", Pa, as the
  // component takes it), which replaces the curve's opening point.
  bool hasFesterOefnDp() const { return m_bFesterOefnDp; }
  double getFesterOefnDp() const { return m_dFesterOefnDp; }
  void setFesterOefnDp(double pa) {
    m_bFesterOefnDp = true;
    m_dFesterOefnDp = pa;
  }
  // The least inlet pressure in bar ("PEMIN", 0 when not given).
  double getMinEingangsdruck() const { return m_dMinEingangsdruck; }
  void setMinEingangsdruck(double bar) { m_dMinEingangsdruck = bar; }

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;

 private:
  bool m_bFesterOefnDp = false;
  double m_dFesterOefnDp = 0;
  double m_dMinEingangsdruck = 0;
};

// Six-way control valve: a fixed resistance of its kvs between a heating and a cooling circuit;
// optional flow curves (l/h over the setting) for heating ("HEIZKURVE") and cooling ("KUEHLKURVE").
class vxArmaturSechsWegeRegelarmatur : public vxArmatur {
 public:
  float getDurchflussMax(bool bKuehlen) const { return firstY(bKuehlen ? m_kurveKuehlen : m_kurveHeizen); }
  float getDurchflussMin(bool bKuehlen) const { return lastY(bKuehlen ? m_kurveKuehlen : m_kurveHeizen); }
  double getKvMin() const override { return -1; }
  double getKvMax() const override { return -1; }
  double m_dDpMax = 0;
  CString m_sEinstellEinheit;
  CKurve m_kurveHeizen;
  CKurve m_kurveKuehlen;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Six-way control valve with a flow-regulator part (the node "DFR" below the valve, read as a
// flow regulator's fields).
class vxArmaturSechsWegeRegelarmaturMitDFR : public vxArmaturSechsWegeRegelarmatur {
 public:
  const vxArmaturDFR& getDFRAnteil() const { return m_dfr; }
  vxArmaturDFR& getDFRAnteil() { return m_dfr; }
  vxArmaturDFR m_dfr;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Pressure reducer. Its pressure curve: one point per setting, the setting
// number x rising, the outlet pressure y (bar) rising, the point's text the
// setting's label. QMAX: the largest flow (l/h) it passes; 0 = not given.
class vxArmaturDruckminderer : public vxArmatur {
 public:
  // Outlet pressure (bar) of the setting (index into the pressure curve);
  // 0 for an index without a point.
  double getdP_bar(int nEinstellung) const;
  // 0 when the curve is usable; -1 without points, -2 a pressure not above
  // 0 or not finite, -3 pressures or settings not rising.
  int checkDruckkurve() const;
  // The setting for an outlet pressure p (bar): the highest whose pressure
  // is not above p, else the lowest; p of 0 or less: the highest setting.
  // Negative without points.
  int findEinstellung(double p) const;
  int getEinstellungCount() const { return m_kurveDruck.getSize(); }
  double getQmax() const { return m_dQmax; }

  CString m_sEinstellEinheit;
  double m_dQmax = 0;  // l/h
  CKurve m_kurveDruck;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// Water meter. Its flows in m³/h, its loss in bar: QN the nominal flow (Q3 of a meter after the
// measuring-instruments series), DPN the loss at QN, QMAX the largest flow (Q4), QMIN the lower
// end of its flow range; EINSATZBEREICH its range of use (1 cold, 2 warm water). A meter without
// QN (0) is read; it gives no loss.
class vxArmaturZaehler : public vxArmatur {
 public:
  enum Einsatzbereich { EB_KALT = 1, EB_WARM = 2 };
  double getQn() const { return m_dQn; }
  double getDpn() const { return m_dDpn; }
  double getQmax() const { return m_dQmax; }
  double getQmin() const { return m_dQmin; }
  int getEinsatzbereich() const { return m_nEinsatzbereich; }
  // A loss can be computed: QN above 0 and DPN not negative.
  bool hasKennwerte() const { return m_dQn > 0 && m_dDpn >= 0; }
  // Loss in bar at the flow Q (m³/h): (Q / QN)² · DPN; 0 without QN.
  double getDp(double Q) const { return m_dQn > 0 ? (Q / m_dQn) * (Q / m_dQn) * m_dDpn : 0.0; }

  double m_dQn = 0, m_dDpn = 0, m_dQmax = 0, m_dQmin = 0;
  int m_nEinsatzbereich = EB_KALT;

 protected:
  bool readKind(const CNode* node) override;
  void writeKind(CNode* node) const override;
};

// One catalogue model with its valves (owned).
class vxArmaturenModell : public vxArmaturObject {
 public:
  vxArmaturenModell() = default;
  ~vxArmaturenModell() override;
  vxArmaturenModell(const vxArmaturenModell&) = delete;
  vxArmaturenModell& operator=(const vxArmaturenModell&) = delete;

  int getVersion() const { return m_nVersion; }
  void setVersion(int v) { m_nVersion = v; }
  const CString& getFileName() const { return m_sFileName; }
  void setFileName(const CString& s) { m_sFileName = s; }
  const CString& getModellTyp() const { return m_sModellTyp; }
  void setModellTyp(const CString& s) { m_sModellTyp = s; }
  const CString& getHersteller() const { return m_sHersteller; }
  void setHersteller(const CString& s) { m_sHersteller = s; }
  const CString& getIndex() const { return m_sIndex; }
  void setIndex(const CString& s) { m_sIndex = s; }
  const CString& getKatalogId() const { return m_sKatalogId; }
  void setKatalogId(const CString& s) { m_sKatalogId = s; }
  int getRichtlinienDatum() const { return m_nDatum; }
  void setRichtlinienDatum(int d) { m_nDatum = d; }
  en700ArmaturTyp getArmaturTyp() const { return m_eTyp; }
  void setArmaturTyp(en700ArmaturTyp t) { m_eTyp = t; }
  enArmaturenTyp getArmaturenTyp() const { return m_nTyp; }
  void setArmaturenTyp(enArmaturenTyp t) { m_nTyp = t; }
  const CString& getManufacturer() const { return m_sHersteller; }
  const CString& getModelType() const { return m_sModellTyp; }
  // The version texts of its valves, each once, joined by the separator.
  CString getAusfuehrung(const CString& sSeparator) const;
  int getSize() const { return getArmaturCount(); }

  // Reads a node "MODELL" with its valves "ARMATUR" (of the kind its type
  // asks for). False, with the reason in getFehler(), when a field or a
  // valve is faulty or two valves share a DN or an id; valves are sorted by
  // ascending DN. A control valve series (isRegelventilTyp) lists several kvs
  // to a DN instead: each valve needs a kvs above 0, no two share DN and kvs,
  // and they are sorted by DN, then kvs. bMitArmaturen: a model without
  // valves is refused.
  bool read(const CNode* node) override { return read(node, false); }
  bool read(const CNode* node, bool bMitArmaturen);
  bool write(CNode* node) const override;
  const CString& getFehler() const { return m_sFehler; }
  // A valve of the kind the type asks for (the caller owns it).
  static vxArmatur* createArmatur(enArmaturenTyp typ);
  // The three-way (4453, 4455) and two-way (4456) control valves: a series of kvs and DN.
  static bool isRegelventilTyp(int typ) {
    return typ == AT_DREIWEGE_MISCHVENTIL || typ == AT_DREIWEGE_VERTEILVENTIL || typ == AT_ZWEIWEGEVENTIL;
  }
  void removeAllArmaturen();

  // Takes ownership and sets the valve's parent.
  void addArmatur(vxArmatur* a) {
    a->setParent(this);
    m_armaturen.push_back(a);
  }
  int getArmaturCount() const { return static_cast<int>(m_armaturen.size()); }
  vxArmatur* getArmaturAt(int i) const {
    return i >= 0 && i < getArmaturCount() ? m_armaturen[static_cast<size_t>(i)] : nullptr;
  }
  CString getArtikelNrAt(int i) const {
    const vxArmatur* a = getArmaturAt(i);
    return a ? a->getArtikelNr() : CString();
  }

  // Text form of the model: its data tree with the root named by the key
  // ("TwArm"), written on one line. Reading takes a text of that key only;
  // false (nothing changed) for any other text or a faulty model.
  CString writeToString(const CString& key) const;
  bool readFromString(const CString& text, const CString& key);

 private:
  int m_nVersion = 0;
  CString m_sFileName, m_sModellTyp, m_sHersteller, m_sIndex, m_sKatalogId;
  int m_nDatum = 0;
  CString m_sFehler;
  std::vector<vxArmatur*> m_armaturen;
  en700ArmaturTyp m_eTyp = AT_UNBEKANNT;
  enArmaturenTyp m_nTyp = AT_KEIN;
};

inline vxArmaturenModell* vxArmatur::getModell() const { return dynamic_cast<vxArmaturenModell*>(getParent()); }
inline CString vxArmatur::getManufacturer() const { return getModell() ? getModell()->getManufacturer() : CString(); }
inline CString vxArmatur::getVxCatID() const { return getModell() ? getModell()->getKatalogId() : CString(); }

}  // namespace vxVDIArmaturen
