// Water-heater demand after DIN 4708 part 2: the tapping points, the apartment types of a building,
// the demand characteristic N and what follows from it (heat demands, storage volume, charging
// power, demand flow), and the "TWE" text block the water heater keeps.
#pragma once

#include <afx/string.h>

#include <corebase/DataTree.h>
#include <corebase/Interpolation.h>

#include <cstdint>
#include <memory>
#include <vector>

// A data tree as text followed by the end marker "[ENDE_<root>]".
CString WriteMarkedTree(const CNode& root);
// The tree of a text that ends with "[ENDE_<rootName>]" and is rooted at rootName; null otherwise.
std::unique_ptr<CNode> ReadMarkedTree(const CString& text, const wchar_t* rootName);

// A tapping point: DIN 4708 uses name, code, volume and w_v; VDI 6003 the level values and counts.
struct Zapfstelle {
  CString name;
  CString code;
  int16_t volume = 0;        // l per use
  int16_t waermebedarf = 0;  // w_v, Wh per use
  int16_t id = 0;
  double stufe1 = 0.0;  // l/min of 60 °C water, comfort levels 1 to 3
  double stufe2 = 0.0;
  double stufe3 = 0.0;
  double zapftemperatur = 0.0;  // °C
  int32_t anzahl = -1;          // the user's count, -1 none
  int32_t anzahlErfasst = -1;   // found in the network, -1 none
};

class CTWEDaten;

// One apartment type of the building.
class Wohnungstyp {
 public:
  struct Index {
    int16_t id = 0;
    int16_t anzahl = 0;
  };

  // The entered occupancy when positive, else by the number of rooms.
  float getBelegungszahl() const;
  // The entered N when positive, else p · Σ count · w_v / 20370.
  float getBedarfskennzahl(const CTWEDaten& data) const;
  bool isBedarfskennzahlBerechnet() const { return bedarfskennzahl <= 0.0f; }
  bool isBelegungszahlBerechnet() const { return belegungszahl <= 0.0f; }
  void setBelegungszahl(float p) { belegungszahl = p > 0.0f ? p : -1.0f; }
  void setBedarfskennzahl(float n) { bedarfskennzahl = n > 0.0f ? n : -1.0f; }
  void setValues(int16_t apartments, const CString& typeName, float rooms, float occupancy, float n);
  int16_t getZapfstellenAnzahl(int16_t id) const;
  // A count of 0 or below removes the entry.
  void setZapfstellenAnzahl(int16_t id, int16_t count);
  // Σ of the counts of the table's tapping points.
  int32_t getZapfstellenSumme(const CTWEDaten& data) const;
  const std::vector<Index>& getIndizes() const { return indizes; }

  CString name;
  float raumzahl = 0.0f;
  float belegungszahl = -1.0f;
  float bedarfskennzahl = -1.0f;
  int16_t anzahl = 0;
  std::vector<Index> indizes;
};

// The DIN 4708 data of one water heater.
class CWnd;

class CTWEDaten {
 public:
  CTWEDaten();

  void initTables();
  const std::vector<Zapfstelle>& getZapfstellen() const { return m_zapfstellen; }
  const Zapfstelle* findZapfstelle(int16_t id) const;
  std::vector<std::unique_ptr<Wohnungstyp>>& getWohnungstypen() { return m_wohnungstypen; }
  Wohnungstyp& addWohnungstyp();

  float getBedarfskennzahl() const { return bedarfskennzahl > 0.0f ? bedarfskennzahl : bedarfskennzahlBerechnet; }
  bool isBedarfskennzahlBerechnet() const { return bedarfskennzahl <= 0.0f; }
  void setBedarfskennzahl(float n) { bedarfskennzahl = n; }
  void setTemperaturen(float cold, float hot);
  void recalculate();
  // Computed first when it is exactly 0.
  float getBedarfsvolumenstrom();
  // erf: the table inside its points, the exact function beyond the last.
  double erf(double x) const;

  // The demand dialog on these data (DIN 4708 page, and the VDI 6003 page when allowed). On OK the flow of
  // the tab shown last (l/min) goes into `demandFlow`; on cancel it is untouched. Returns the result.
  INT_PTR showDemandDialog(CWnd* parent, bool allowVdi6003, int helpId, double& demandFlow);

  // The "TWE" block; empty without apartment types and entered N.
  CString toText() const;
  // False (apartment types deleted, other values kept) for a text that is damaged anywhere.
  bool fromText(const CString& text);

  float bedarfskennzahl = -1.0f;
  float bedarfskennzahlBerechnet = 0.0f;
  float erfArgumente[5] = {};
  float periode2TN = 0.0f;
  float waermebedarfZ = 0.0f;
  float waermebedarf10 = 0.0f;
  float waermebedarf60 = 0.0f;
  float waermebedarf2TN = 0.0f;
  float bedarfszeitraum = 1.0f;
  float speichervolumen = 0.0f;
  float ladeleistung = 0.0f;
  float warmwasserTemperatur = 60.0f;
  float kaltwasserTemperatur = 10.0f;
  float bedarfsvolumenstrom = 0.0f;

 private:
  std::vector<Zapfstelle> m_zapfstellen;
  std::vector<std::unique_ptr<Wohnungstyp>> m_wohnungstypen;
  CLinearInterpolation m_erf;
};
