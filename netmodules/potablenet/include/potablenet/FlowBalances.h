// The pressure balance of a flow path grouped by kind of apparatus, as the calculation report shows
// it, and the booster pumps' design flow paths and heads.
#pragma once

#include <afx/string.h>

class TwPumpe;
class vxNetAnlage;
class vxNetFliessweg;

// The flat balance of a flow path or of one of its partial balances; pressures in Pa.
struct CFliesswegBilanz {
  bool zaehlerAlsApparat = false;  // every water meter counts as apparatus (house connection not 50600)
  float verfuegbarerDruck = 0.0f;  // the first component's outlet pressure
  float endDruck = 0.0f;           // flow pressure at the second component, or the pressure at a pump
  float dmAusgangsdruck = 0.0f;    // outlet pressure of the last pressure reducer that has one
  float geodaetischerDruck = 0.0f;
  float hauptzaehler = 0.0f;  // the main water meter
  float filter = 0.0f;
  float druckminderer = 0.0f;
  float dosierung = 0.0f;
  float enthaertung = 0.0f;
  float wassererwaermer = 0.0f;
  float pumpe = 0.0f;  // pump head
  float apparate = 0.0f;
  float rohrbauteile = 0.0f;
  float einzelwiderstaende = 0.0f;
  float laenge = 0.0f;     // m
  float refLaenge = 0.0f;  // m, of the circulation loop

  void reset() { *this = CFliesswegBilanz(); }
  // Geodetic difference, every apparatus and the end pressure, less the pump's gain.
  float getSummeVerluste() const {
    return geodaetischerDruck + hauptzaehler + filter + druckminderer + enthaertung + dosierung + wassererwaermer +
           apparate + endDruck - pumpe;
  }
  float getVerfuegbarNachVerlusten() const { return verfuegbarerDruck - getSummeVerluste(); }
  float getVerfuegbarFuerRohrreibung() const { return getVerfuegbarNachVerlusten() - einzelwiderstaende; }
};

// Fills the record for the whole flow path (index below 0) or its partial balance g, and appends the
// translated short names of the apparatus groups met to the text, "/"-separated, each once. A part
// that is not a finite number counts 0.
void GetFliesswegBilanz(CString& text, vxNetFliessweg* path, CFliesswegBilanz& record, int g);
// The flow path of the installation's first array that holds the pump and needs the largest pressure
// (losses plus geodetic difference, above 0; the first of equal ones). False for a circulation pump.
bool FindPumpenFliessweg(vxNetAnlage* installation, TwPumpe* pump, vxNetFliessweg*& path);
// Each booster pump, last to first: its design flow path, and unless its data are fixed its head,
// handed to its selection until one selection answers true. Answers whether one did. The flag is
// kept for its callers; the selection takes none.
bool SelectAnlagePumpen(vxNetAnlage* installation, bool flag);
// SelectAnlagePumpen(installation, true) once per booster pump; false without one.
bool SelectAllePumpen(vxNetAnlage* installation);
