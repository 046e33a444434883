// Pumps after VDI 3805: manufacturers, series and pumps of the pump
// catalogue, their characteristic curves, and the pump manager that a pump
// component holds (one assigned pump) or that a selection shares (the
// catalogue).
//
// Units: curves give the head in Pa over the flow in m³/s (10000 Pa per
// metre of head); setpoints of a pump are catalogue values in hPa (100 Pa);
// temperatures °C; PN bar. A curve value of DBL_MAX means "undefined".
#pragma once

#include <cfloat>
#include <memory>
#include <utility>
#include <vector>

#include <afx/string.h>

class CLinearInterpolation;
class CNode;
class CStringArray;
class CWnd;

// One characteristic curve: points of flow (m³/s, rising) and head (Pa).
class vxPumpenKennlinie {
 public:
  static constexpr double kUndefiniert = DBL_MAX;
  static constexpr double kPaProMeter = 10000.0;  // Pa per metre of head, as the pump component counts

  const CString& getName() const { return m_sName; }
  void setName(const CString& s) { m_sName = s; }
  int getSize() const { return static_cast<int>(m_punkte.size()); }
  bool isEmpty() const { return m_punkte.empty(); }
  void addPunkt(double Q, double H) { m_punkte.emplace_back(Q, H); }
  // Flow and head of a point; DBL_MAX past the end.
  double getQAt(int i) const;
  double getHAt(int i) const;
  void removeAll() { m_punkte.clear(); }
  // The curve as an interpolation table; left empty with fewer than two
  // points, so that it gives no value.
  void getFunktion(CLinearInterpolation& f) const;
  // Head at the flow along a table: DBL_MAX outside its points, for an empty
  // table, and between two points of which one is undefined.
  static double getWert(const CLinearInterpolation& f, double Q);
  // Smallest and largest flow of a table or of the curve; DBL_MAX when empty.
  static double getQmin(const CLinearInterpolation& f);
  static double getQmax(const CLinearInterpolation& f);
  double getQmin() const { return m_punkte.empty() ? DBL_MAX : m_punkte.front().first; }
  double getQmax() const { return m_punkte.empty() ? DBL_MAX : m_punkte.back().first; }

 private:
  CString m_sName;
  std::vector<std::pair<double, double>> m_punkte;  // (Q, H)
};

// A pump manufacturer: its name and the identifier of its article data set.
class vxPumpenHersteller {
 public:
  const CString& getName() const { return m_sName; }
  void setName(const CString& s) { m_sName = s; }
  const CString& getID() const { return m_sID; }
  void setID(const CString& s) { m_sID = s; }

 private:
  CString m_sName, m_sID;
};

// A pump series with the mask of the usage areas it serves.
class vxPumpenSerie {
 public:
  const CString& getName() const { return m_sName; }
  void setName(const CString& s) { m_sName = s; }
  unsigned getEinsatzbereich() const { return m_nEinsatz; }
  void setEinsatzbereich(unsigned mask) { m_nEinsatz = mask; }
  bool bIsForEinsatzbereich(unsigned area) const { return (m_nEinsatz & area) == area; }

 private:
  CString m_sName;
  unsigned m_nEinsatz = 0;
};

// An operating point asked of the catalogue selection.
struct Netzpunkt {
  double dQ = 0;  // m³/s
  double dH = 0;  // Pa
};

// A catalogue pump: texts, data, its static curves (one per stage, the last
// the highest) and its control curves.
class vxPumpe {
 public:
  // Control kinds.
  enum enRegelung {
    RG_STUFEN = 0,         // stepped: one static curve per stage
    RG_DPC = 1,            // controlled to a constant head at the setpoint
    RG_OHNE_SOLLWERT = 2,  // controlled, no setpoint search
    RG_DPV = 3,            // controlled to a head rising from half the setpoint
  };

  const CString& getName() const { return m_sName; }
  void setName(const CString& s) { m_sName = s; }
  const CString& getBestellNr() const { return m_sBestellNr; }
  void setBestellNr(const CString& s) { m_sBestellNr = s; }
  const vxPumpenHersteller& getPumpenHersteller() const { return m_hersteller; }
  vxPumpenHersteller& getPumpenHersteller() { return m_hersteller; }
  const vxPumpenSerie& getSerie() const { return m_serie; }
  vxPumpenSerie& getSerie() { return m_serie; }
  const CString& getHersteller() const { return m_hersteller.getName(); }
  void setHersteller(const CString& s) { m_hersteller.setName(s); }
  // The identifier of the manufacturer's article data set; empty when none.
  const CString& getManufacturerID() const { return m_hersteller.getID(); }
  // That manufacturer's pumps come with a characteristic field.
  bool isHerstMitKennlinienFeld() const { return getHersteller() == L"PELMO"; }

  int getRegelungsart() const { return m_nRegelung; }
  void setRegelungsart(int kind) { m_nRegelung = kind; }
  // The control type as the catalogue names it ("3-stufig", "Δp-c" ...).
  const CString& getRegelungTyp() const { return m_sRegelungTyp; }
  void setRegelungTyp(const CString& s) { m_sRegelungTyp = s; }
  // Stages of a stepped pump (its static curves).
  int getStufen() const { return static_cast<int>(m_kennlinien.size()); }
  double getSollwertMin() const { return m_dSollMin; }  // hPa
  double getSollwertMax() const { return m_dSollMax; }  // hPa
  void setSollwertbereich(double lo, double hi) {
    m_dSollMin = lo;
    m_dSollMax = hi;
  }
  int getDN() const { return m_nDN; }
  void setDN(int dn) { m_nDN = dn; }
  double getPN() const { return m_dPN; }  // bar
  void setPN(double pn) { m_dPN = pn; }
  const CString& getSpannung() const { return m_sSpannung; }  // V
  void setSpannung(const CString& s) { m_sSpannung = s; }
  double getTmin() const { return m_dTmin; }
  double getTmax() const { return m_dTmax; }
  double getTkurz() const { return m_dTkurz; }  // short-time medium temperature
  void setTemperaturen(double tmin, double tmax, double tkurz) {
    m_dTmin = tmin;
    m_dTmax = tmax;
    m_dTkurz = tkurz;
  }

  // The type text of the catalogue ("TYP"), for instance the connection a decentral pump suits.
  const CString& getTyp() const { return m_sTyp; }
  void setTyp(const CString& s) { m_sTyp = s; }
  // A decentral pump that sits in a consumer's supply instead of its valve ("DEZENTRAL" 1).
  bool isDezentralePumpe() const { return m_bDezentral; }
  void setDezentralePumpe(bool b) { m_bDezentral = b; }

  std::vector<vxPumpenKennlinie>& getKennlinien() { return m_kennlinien; }
  const std::vector<vxPumpenKennlinie>& getKennlinien() const { return m_kennlinien; }
  // The static curve of a stage (index from 0); false (c emptied) for an
  // index without a curve.
  bool getStatischeKennlinie(int index, CLinearInterpolation& c) const;
  // The control curve at the setpoint (Pa) into c1; c2 is emptied (these
  // pumps have no lower limit curve). The curve follows the head of the
  // setpoint (selector 1, and selector 0 for kind 1) or rises from half of
  // it (selector 0 for kind 3) up to the highest static curve, then that
  // curve. False (both empty) without static curves, for a setpoint not
  // above 0, above the highest setpoint (when one is given) or above the
  // highest curve's head. nReserve: callers pass 0.
  bool getRegelkennlinie(double dSollwert, int nAuswahl, CLinearInterpolation& c1, CLinearInterpolation& c2,
                         int nReserve) const;
  // Some stage (stepped) or the highest curve (controlled) gives at least
  // the point's head at its flow.
  bool erreicht(const Netzpunkt& p) const;

  // Reads a node "PUMPE": curves in m³/h and m (catalogue files) or, with
  // bSI, in m³/s and Pa (the text form). False, the reason in getFehler(),
  // for a missing name, a control kind outside 0 to 3, a number that is not
  // one, or a curve point that is faulty; curves of any number of points
  // are kept (they give no value below two).
  bool read(const CNode* node, bool bSI);
  // Writes the pump with its manufacturer and series, the curves when asked
  // for, in m³/s and Pa.
  void write(CNode* node, bool bMitKennlinien) const;
  const CString& getFehler() const { return m_sFehler; }

 private:
  CString m_sName, m_sBestellNr, m_sRegelungTyp, m_sSpannung, m_sFehler;
  CString m_sTyp;
  bool m_bDezentral = false;
  vxPumpenHersteller m_hersteller;
  vxPumpenSerie m_serie;
  int m_nRegelung = RG_STUFEN;
  double m_dSollMin = 0, m_dSollMax = 0;
  int m_nDN = 0;
  double m_dPN = 0;
  double m_dTmin = 0, m_dTmax = 0, m_dTkurz = 0;
  std::vector<vxPumpenKennlinie> m_kennlinien;
};

// The pump manager: a pump component's assigned pump (held as a copy), and
// the pump catalogue that a selection reads.
class vxPumpenManager {
 public:
  // Largest text form read; a longer text is refused unread.
  static constexpr int kMaxTextLaenge = 65536;

  vxPumpenManager() = default;
  ~vxPumpenManager() = default;
  // Copies the assigned pump (not the catalogue).
  vxPumpenManager(const vxPumpenManager& o);
  vxPumpenManager& operator=(const vxPumpenManager& o);

  // ---- the assigned pump
  bool hasPumpe() const { return m_pumpe != nullptr; }
  const vxPumpe* getPumpe() const { return m_pumpe.get(); }
  // Assigns a copy of the pump.
  void assign(const vxPumpe& p) { m_pumpe = std::make_unique<vxPumpe>(p); }
  // Drops the assigned pump.
  void removeAll() { m_pumpe.reset(); }
  // Text form of the assigned pump (one line, root "PMP"); empty without one.
  CString write(bool bMitKennlinien) const;
  // Reads a text form: false, with the manager empty and the reason in
  // getFehler(), for an empty, too long, foreign or faulty text. sKatalog
  // is the catalogue the text came from (empty: any).
  bool read(const CString& text, const CString& sKatalog);
  const CString& getFehler() const { return m_sFehler; }

  // ---- the shared catalogue
  static vxPumpenManager* instance();
  static void removeInstance();
  // Reads the catalogue file "<root>Support\Pumpen\<key>.txt" ("PMP_TW" for
  // drinking water) in place of the catalogue; a faulty pump is passed over
  // with a message. Returns the number of pumps read.
  int readAllPumpData(const CString& key, CStringArray* messages = nullptr);
  // The same from a file.
  int readKatalogDatei(const CString& path, CStringArray* messages = nullptr);
  int getKatalogCount() const { return static_cast<int>(m_katalog.size()); }
  const vxPumpe* getKatalogAt(int i) const;
  // The catalogue pump of the manufacturer and name, or null.
  const vxPumpe* findKatalogPumpe(const CString& hersteller, const CString& name) const;
  // The selection dialog over the catalogue for the operating points: pumps
  // that reach every point are marked, the first of them chosen at start.
  // OK answers the pump chosen (the catalogue's); cancel, and batch runs,
  // answer null.
  const vxPumpe* katalogauswahl(CWnd* parent, const std::vector<Netzpunkt>& punkte);
  // The same choice; with `ohnePumpe` "no pump" can be chosen too. 1 on OK (`chosen` the
  // catalogue's pump, null for none), 2 when cancelled (`chosen` null). `bearbeiten` is the
  // caller's edit switch, handed to the dialog.
  int katalogauswahl(CWnd* parent, const std::vector<Netzpunkt>& punkte, bool ohnePumpe, const vxPumpe*& chosen,
                     bool bearbeiten = false);

 private:
  std::unique_ptr<vxPumpe> m_pumpe;
  std::vector<std::unique_ptr<vxPumpe>> m_katalog;
  CString m_sFehler;
  CString m_sKatalog;
};
