// The sub-network outlet: its kind from the technical data, its design values per network kind,
// the tags of its record and its component record.
#include "netmodel/HzStrangausgang.h"

#include <cmath>
#include <cwchar>
#include <limits>

#include <corebase/Translation.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"

// ---- the design-value record's text form

CString CHzAuslegungswerte::toText() const {
  CString text;
  text.Format(L"%d:%d:%.17g:%.17g:%.17g:%.17g:%.17g:%d:%.17g", aktiv, anzahl, massenstrom, auslegungsleistung,
              druckverlust, reserve, zeta, wertModus, spezifischeLeistung);
  return text;
}

bool CHzAuslegungswerte::fromText(const CString& text) {
  double v[9] = {};
  int count = 0, start = 0;
  const int n = text.GetLength();
  for (;;) {
    int end = text.Find(L':', start);
    if (end < 0) end = n;
    if (count == 9) return false;
    CString piece = text.Mid(start, end - start);
    piece.Trim();
    wchar_t* stop = nullptr;
    const double value = piece.IsEmpty() ? 0.0 : std::wcstod(piece.GetString(), &stop);
    if (piece.IsEmpty() || !stop || *stop != L'\0' || !std::isfinite(value)) return false;
    v[count++] = value;
    if (end == n) break;
    start = end + 1;
  }
  if (count != 9) return false;
  for (int i : {0, 1, 7})
    if (v[i] < std::numeric_limits<int32_t>::min() || v[i] > std::numeric_limits<int32_t>::max() ||
        v[i] != std::floor(v[i]))
      return false;
  aktiv = static_cast<int32_t>(v[0]);
  anzahl = static_cast<int32_t>(v[1]);
  massenstrom = v[2];
  auslegungsleistung = v[3];
  druckverlust = v[4];
  reserve = v[5];
  zeta = v[6];
  wertModus = static_cast<int32_t>(v[7]);
  spezifischeLeistung = v[8];
  return true;
}

// ---- the outlet

HzStrangausgang::HzStrangausgang(const CString& id) : HzBauteilFrame(id, HZ_STRANGAUSGANG) {
  HzStrangausgang::setDefaults();
}

vxNetBauteil* HzStrangausgang::create(const CString& id) { return new (std::nothrow) HzStrangausgang(id); }

void HzStrangausgang::setDefaults() {
  heizwerte.reset();
  kuehlwerte.reset();
  dynamischesRegulierventil = anzahlHeizkreise = reserveZahl = anzahlAnschluesse = 0;
  wasservolumen = 0.0;
  anbindungsKey.Empty();
  verteilerNummer.Empty();
  fwsVorlauftemperatur = fwsRuecklauftemperatur = fwsKvWert = fwsSollDifferenzdruck = -1.0;
  fwsVerlustModus = -1;
  teilstromArt = 0;
  istAngebunden = 0;
  setSubType(-1);
}

CHzAuslegungswerte& HzStrangausgang::current() { return GetHzNetKind() == 1 ? kuehlwerte : heizwerte; }
const CHzAuslegungswerte& HzStrangausgang::current() const { return GetHzNetKind() == 1 ? kuehlwerte : heizwerte; }

bool HzStrangausgang::hasOwnDemand() const { return !(getSubType() == HZ_AUSGANG_TEILNETZENDE && istAngebunden != 0); }

bool HzStrangausgang::isConsumerKind() const {
  return hasOwnDemand() && getSubType() >= HZ_AUSGANG_UEBERTRAGER && getSubType() <= HZ_AUSGANG_WOHNUNGSSTATION;
}

bool HzStrangausgang::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  setSubType(-1);
  dynamischesRegulierventil = anzahlHeizkreise = reserveZahl = anzahlAnschluesse = 0;
  wasservolumen = 0.0;
  anbindungsKey.Empty();
  verteilerNummer.Empty();
  heizwerte.reset();
  kuehlwerte.reset();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getTag().IsEmpty()) continue;
    double value = 0.0;
    if (!ParseHzTecNumber(row->getRawValue(), value) || !(value > 0.0)) value = 0.0;
    const CString tag = row->getTag().Left(4);
    for (CHzAuslegungswerte* w : {&heizwerte, &kuehlwerte}) {
      if (tag.CompareNoCase(L"#QPU") == 0) {
        w->auslegungsleistung = value;
        if (value > 0.0) w->wertModus = (w->wertModus & ~6) | CHzAuslegungswerte::kLeistung;
      } else if (tag.CompareNoCase(L"#MPU") == 0) {
        w->massenstrom = value;
        if (value > 0.0) w->wertModus = (w->wertModus & ~6) | CHzAuslegungswerte::kMassenstrom;
      } else if (tag.CompareNoCase(L"#ZTA") == 0) {
        w->zeta = value;
        if (value > 0.0) w->wertModus &= ~CHzAuslegungswerte::kDruckverlust;
      } else if (tag.CompareNoCase(L"#DPP") == 0) {
        w->druckverlust = value;
        if (value > 0.0) w->wertModus |= CHzAuslegungswerte::kDruckverlust;
      }
    }
    if (tag.CompareNoCase(L"#WAI") == 0) wasservolumen = value;
  }
  const CString key = tecData->getSubtypeText();
  if (key.IsEmpty()) {
    const CString description = tecData->getBezeichnung();
    const struct {
      const wchar_t* word;
      int32_t subtype;
    } words[] = {{L"Fu\u00dfbodenheizungs-Verteiler", HZ_AUSGANG_FBH_VERTEILER},
                 {L"Fu\u00dfbodenheizung", HZ_AUSGANG_FBH_MODUL},
                 {L"Fu\u00dfbodenheizkreisverteiler", HZ_AUSGANG_FBH_MODUL},
                 {L"BKMODUL", HZ_AUSGANG_BK_MODUL},
                 {L"W\u00e4rmetauscher", HZ_AUSGANG_UEBERTRAGER},
                 {L"W\u00e4rmeverbraucher", HZ_AUSGANG_UEBERTRAGER},
                 {L"Warmwasserbereiter", HZ_AUSGANG_WASSERERWAERMER}};
    int32_t kind = HZ_AUSGANG_TEILNETZENDE;
    for (const auto& w : words) {
      const CString translated = CTranslationManager::GetInstance().GetDataText(w.word, GetModuleTranslationModule());
      if ((!translated.IsEmpty() && description.Find(translated) >= 0) || description.Find(w.word) >= 0) {
        kind = w.subtype;
        break;
      }
    }
    setSubType(kind);
  } else {
    const struct {
      const wchar_t* key;
      int32_t subtype;
    } keys[] = {{L"Manifold", HZ_AUSGANG_FBH_VERTEILER},
                {L"HeatExchanger", HZ_AUSGANG_UEBERTRAGER},
                {L"BKModule", HZ_AUSGANG_BK_MODUL},
                {L"FHK_Circuit", HZ_AUSGANG_FBH_KREIS},
                {L"Manifold_FHKModule", HZ_AUSGANG_FBH_MODUL},
                {L"WaterHeater", HZ_AUSGANG_WASSERERWAERMER},
                {L"FRIWASTATION", HZ_AUSGANG_FRISCHWASSERSTATION}};
    int32_t kind = HZ_AUSGANG_TEILNETZENDE;
    for (const auto& k : keys)
      if (key.CompareNoCase(k.key) == 0) kind = k.subtype;
    setSubType(kind);
  }
  return true;
}

bool HzStrangausgang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double skipped = 0.0;
  CString name;
  bool read = filer.readDouble(heizwerte.auslegungsleistung) && filer.readDouble(heizwerte.massenstrom) &&
              filer.readInt32(heizwerte.wertModus) && filer.readDouble(heizwerte.zeta) &&
              filer.readDouble(heizwerte.druckverlust) && filer.readDouble(heizwerte.spezifischeLeistung) &&
              filer.readDouble(wasservolumen) && filer.readDouble(skipped) && filer.readDouble(skipped) &&
              filer.readInt32(anzahlHeizkreise) && filer.readInt32(reserveZahl) && filer.readInt32(anzahlAnschluesse) &&
              filer.readTextOrHandle(anbindungsKey) && filer.readString(verteilerNummer) && filer.readString(name);
  if (read && !name.IsEmpty()) setName(name);
  const bool coolingLoss = read && filer.readDouble(kuehlwerte.auslegungsleistung) &&
                           filer.readDouble(kuehlwerte.massenstrom) && filer.readDouble(kuehlwerte.druckverlust);
  read = coolingLoss && filer.readDouble(fwsRuecklauftemperatur) && filer.readDouble(fwsVorlauftemperatur) &&
         filer.readInt32(fwsVerlustModus) && filer.readDouble(fwsKvWert) && filer.readDouble(fwsSollDifferenzdruck) &&
         filer.readInt32(dynamischesRegulierventil) && filer.readInt32(kuehlwerte.wertModus) &&
         filer.readDouble(kuehlwerte.zeta) && filer.readDouble(kuehlwerte.spezifischeLeistung);
  // An older record without cooling values: cooling works on the heating values.
  if (GetHzNetKind() == 1 && !coolingLoss && !(kuehlwerte.auslegungsleistung > 0.0)) {
    kuehlwerte.auslegungsleistung = heizwerte.auslegungsleistung;
    kuehlwerte.wertModus = heizwerte.wertModus;
    kuehlwerte.massenstrom = heizwerte.massenstrom;
    kuehlwerte.druckverlust = heizwerte.druckverlust;
    kuehlwerte.zeta = heizwerte.zeta;
  }
  if (anbindungsKey == L"0") anbindungsKey.Empty();
  return read;
}

bool HzStrangausgang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  filer.writeDouble(heizwerte.auslegungsleistung);
  filer.writeDouble(heizwerte.massenstrom);
  filer.writeInt32(heizwerte.wertModus);
  for (double v : {heizwerte.zeta, heizwerte.druckverlust, heizwerte.spezifischeLeistung, wasservolumen, 0.0, 0.0})
    filer.writeDouble(v);
  for (int32_t v : {anzahlHeizkreise, reserveZahl, anzahlAnschluesse}) filer.writeInt32(v);
  filer.writeHandle(anbindungsKey.IsEmpty() ? CString(L"0") : anbindungsKey);
  filer.writeString(verteilerNummer);
  filer.writeString(CString());
  for (double v : {kuehlwerte.auslegungsleistung, kuehlwerte.massenstrom, kuehlwerte.druckverlust,
                   fwsRuecklauftemperatur, fwsVorlauftemperatur})
    filer.writeDouble(v);
  filer.writeInt32(fwsVerlustModus);
  filer.writeDouble(fwsKvWert);
  filer.writeDouble(fwsSollDifferenzdruck);
  filer.writeInt32(dynamischesRegulierventil);
  filer.writeInt32(kuehlwerte.wertModus);
  filer.writeDouble(kuehlwerte.zeta);
  filer.writeDouble(kuehlwerte.spezifischeLeistung);
  return filer.status();
}
