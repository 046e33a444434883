// The water heater and the drinking-water cooler: their own water temperatures, which fall back
// to the module settings' defaults, and the heater's flow limitation.
#pragma once

#include "netmodel/TwBauteile.h"

class TwWassererwaermer : public TwBauteilFrame {
 public:
  explicit TwWassererwaermer(const CString& id, int32_t typeCode = BT_WASSERERWAERMER) : TwBauteilFrame(id, typeCode) {}
  static vxNetBauteil* create(const CString& id);
  // The kind of heater that never limits the flow.
  static constexpr int32_t kOhneBegrenzung = 50100;

  // Hot-water temperature (K): the heater's own value when set (≥ 0), else TW_TEMPERATUR_WW.
  double getWarmwassertemperatur() const;
  // Writes where the getter reads: the heater's own value when set, else the module default.
  void setWarmwassertemperatur(double kelvin);
  // The heater's own value (K, -1 not set).
  double getEigeneWarmwassertemperatur() const { return m_warmwassertemperatur; }
  void setEigeneWarmwassertemperatur(double kelvin) { m_warmwassertemperatur = kelvin; }

  // Flow limitation: on when the switch is on, the largest flow (m³/s) the heater lets through is above 0
  // and the heater is not of kind 50100.
  bool hasDurchflussBegrenzung() const {
    return getSubType() != kOhneBegrenzung && m_durchflussbegrenzung == 1 && getMaxDurchfluss() > 0.0f;
  }
  // The largest flow when not negative, else 0.
  float getMaxDurchfluss() const { return m_maxDurchfluss >= 0.0f ? m_maxDurchfluss : 0.0f; }
  void setDurchflussbegrenzung(unsigned char on, float maxFlow) {
    m_durchflussbegrenzung = on;
    m_maxDurchfluss = maxFlow;
  }

  // Lowered operation: two stages with their hot-water temperature (°C) and spread (K).
  struct UFCStufe {
    bool on = false;
    double temperature = 0.0;
    double spread = 0.0;
  };
  struct UFCData {
    bool enabled = false;
    int32_t activeStage = -1;  // -1 none, 1 or 2
    UFCStufe stufe1;
    UFCStufe stufe2;
    // A temperature or spread of 0 stands for 50 °C and 5 K.
    UFCStufe getStufe1() const;
    // A temperature or spread of 0 stands for 45 °C and 3 K.
    UFCStufe getStufe2() const;
  };
  // The heater's lowered-operation flag.
  bool hasAbsenkbetrieb() const { return m_absenkbetrieb; }
  void setAbsenkbetrieb(bool on) { m_absenkbetrieb = on; }
  UFCData& getUFCData() { return m_ufc; }
  const UFCData& getUFCData() const { return m_ufc; }

 private:
  double m_warmwassertemperatur = -1.0;
  unsigned char m_durchflussbegrenzung = 0;
  float m_maxDurchfluss = 0.0f;
  bool m_absenkbetrieb = false;
  UFCData m_ufc;
};

class TwWasserkuehler : public TwBauteilFrame {
 public:
  explicit TwWasserkuehler(const CString& id, int32_t typeCode = BT_WASSERKUEHLER) : TwBauteilFrame(id, typeCode) {}
  static vxNetBauteil* create(const CString& id);

  // Cold-water temperature (K): the cooler's own value when set (≥ 0), else TW_TEMPERATUR_KW.
  double getKaltwassertemperatur() const;
  double getEigeneKaltwassertemperatur() const { return m_kaltwassertemperatur; }
  void setEigeneKaltwassertemperatur(double kelvin) { m_kaltwassertemperatur = kelvin; }

 private:
  double m_kaltwassertemperatur = -1.0;
};
