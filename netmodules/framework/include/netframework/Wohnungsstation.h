// Apartment-station data: the product data an apartment station carries in its drawing element as
// the data-tree text "WOST_DATEN", read into one record.
#pragma once

#include <memory>

#include <afx/collections.h>
#include <afx/string.h>

struct WOHNUNGSSTATION_DATEN {
  struct sZusArtikel {
    double menge = 0.0;
    CString artikel;
    int32_t wert = 0;
  };
  struct STRVSetting {
    CString name;
    double wert = 0.0;
  };

  // The values of an empty record; handle, article set and the two controller names are kept.
  void reset();

  int32_t version = 0;
  CString mmd;
  CString name;
  CString handle;
  CString articleSet;
  double hzDpSekMin = -1.0;
  double hzDpSekMax = -1.0;
  double hzMassenstromMax = -1.0;
  double hzVlTempSekMin = -1.0;
  double hzVlTempSekMax = -1.0;
  double twDurchfluss = -1.0;  // l/min
  double twDurchflussKurve = -1.0;
  int32_t fbhIncl = -1;
  int32_t fbhKreise = -1;
  double fbhQ = -1.0;
  double fbhDp = -1.0;
  double fbhVol = -1.0;
  int32_t hzZaehler = 0;
  double hzZaehlerVol = -1.0;  // m³/h
  double hzZaehlerDp = -1.0;
  int32_t kwZaehler = 0;
  double kwZaehlerVol = -1.0;  // m³/h
  double kwZaehlerDp = -1.0;
  int32_t schaltung = -1;
  int32_t elektroHeizstab = -1;
  CArray<sZusArtikel, const sZusArtikel&> zusArtikel;
  CArray<STRVSetting, const STRVSetting&> strvSettings;
  CStringList dpSettings;
  CStringList kvSettings;
  CString strvName;
  CString ddrName;
  CString hzPrimVl, hzPrimRl, hzSekVl, hzSekRl, hzSekVl2, hzSekRl2;
  CString twPwcIn, twPwcOut, twPwhOut, twPwhC;
};

// The longest "WOST_DATEN" text that is read (characters); a longer one is taken as damaged.
constexpr int kMaxWohnungsstationText = 65536;

// The record of a "WOST_DATEN" text; null when the text is empty, too long, no data tree or not
// rooted at "WOST".
std::unique_ptr<WOHNUNGSSTATION_DATEN> ParseWohnungsstationDaten(const CString& text);
// The record of the element's "WOST_DATEN"; null when the element has none or it is damaged. The
// caller owns the record.
WOHNUNGSSTATION_DATEN* ReadWohnungsstationDaten(const CString& handle);
