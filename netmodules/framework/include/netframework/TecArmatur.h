// Valves described by technical-data tags: one size variant per nominal
// diameter, read from "DN:value" entries.
#pragma once

#include <functional>

#include <afx/collections.h>
#include <afx/string.h>

class CComboBox;

// One size variant of a valve.
class CArmatur {
 public:
  CString m_sText;
  CString m_sBestellnummer;
  CString m_sAnschluss1;
  CString m_sAnschluss2;
  CString m_sEntry;
  int m_nDN = 0;
  double m_dWert1 = 0;
  double m_dWert2 = 0;
  double m_dKvs = 0;    // m³/h, 0 = not given
  double m_dZeta = 0;   // 0 = not given
  double m_dDpMin = 0;  // hPa, 0 = not given
};

// One valve of a maker's technical data: its size variants by DN, built entry by entry, and the maker
// and catalogue code that the data check asks for.
class CTecArmatur {
 public:
  // Receives a check's findings (kind, level, title, text) for the report
  // list of the module's current network; none set: nothing is reported.
  using ReportFunc = std::function<void(int, int, const CString&, const CString&)>;
  static void setReportFunc(ReportFunc func);

  CTecArmatur();
  ~CTecArmatur();
  CTecArmatur(const CTecArmatur&) = delete;
  CTecArmatur& operator=(const CTecArmatur&) = delete;

  CArmatur* findOrAddVariant(const CString& entry, CString& value);
  void setBestellnummerFromEntry(const CString& entry);
  void setKvsFromEntry(const CString& entry);
  void setZetaFromEntry(const CString& entry);
  void setZetaAndDpMinFromEntry(const CString& entry);
  void setDpMinFromEntry(const CString& entry);
  void setAnschluss1FromEntry(const CString& entry);
  void setAnschluss2FromEntry(const CString& entry);
  // "DN:a:b:c" (four DNs, the first the variant's): the whole entry becomes the variant's
  // connection text (m_sAnschluss1).
  void setConnectionsFromEntry(const CString& entry);
  void setEntryText(const CString& entry);

  CArmatur* findByDn(int dn) const;
  CArmatur* firstVariant() const;
  CArmatur* lastVariant() const;
  void sortByDn();
  // The first variant whose loss at Q (m³/h) is within the limit (hPa)
  // and whose DN is at least dnMin.
  CArmatur* findByPressureLoss(double limit, double Q, int dnMin) const;
  bool hasKvsValues() const;
  // At least one variant has an order number.
  bool hasBestellnummern() const;
  bool hasZetaValues() const;
  bool hasDpMinValues() const;
  void clear();
  void fillSizeCombo(CComboBox* box) const;
  bool checkData(bool bCheckKvsZeta);
  // No maker's data: the material-file code is empty or "USER".
  bool isUserDefined() const { return m_sMmdKuerzel.IsEmpty() || m_sMmdKuerzel == L"USER"; }

  int getCount() const { return static_cast<int>(m_variants.GetSize()); }
  CArmatur* getAt(int i) const { return m_variants.GetAt(i); }

  CString m_sHersteller;
  CString m_sMmdKuerzel;
  double m_dLimit[4];

 private:
  CArray<CArmatur*, CArmatur*> m_variants;
};
