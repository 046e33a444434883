// Valve containers (this drawing's and the catalogue's models), their kv
// arithmetic, and the pump series of the valve library.
#pragma once

#include <cmath>
#include <stdexcept>
#include <vector>

#include <afx/string.h>

#include "vdiparts/Armatur.h"

// The valve models at hand, local (this drawing's) and global (the
// catalogue's), owned by the container; and the kv arithmetic of valves.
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
  // Deletes every model.
  void removeAll();

 private:
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_local;
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_global;
};

// The drinking-water valve container.
class TwArmaturContainer : public RnArmaturContainer {
 public:
  // The one container of the process.
  static TwArmaturContainer& instance();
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

// A pump of the catalogue; here only its manufacturer.
class vxPumpe {
 public:
  const CString& getHersteller() const { return m_sHersteller; }
  void setHersteller(const CString& s) { m_sHersteller = s; }
  // That manufacturer's pumps come with a characteristic field.
  bool isHerstMitKennlinienFeld() const { return m_sHersteller == L"PELMO"; }

 private:
  CString m_sHersteller;
};
