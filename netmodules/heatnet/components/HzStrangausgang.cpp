// The sub-network outlet: its kind from the technical data, its design values per network kind,
// the tags of its record and its component record.
#include "netmodel/HzStrangausgang.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>
#include <limits>

#include <corebase/CheckedNumber.h>
#include <corebase/Translation.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/SubnetLink.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzBktModuleCatalog.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzStrangeingang.h"

// ---- the design-value record's text form

CString CHzAuslegungswerte::toText() const {
  // Seventeen significant digits bring each double back unchanged when the text is read. The order
  // of the nine fields is the one fromText expects.
  CString text;
  text.Format(L"%d:%d:%.17g:%.17g:%.17g:%.17g:%.17g:%d:%.17g", aktiv, anzahl, massenstrom, auslegungsleistung,
              druckverlust, reserve, zeta, wertModus, spezifischeLeistung);
  return text;
}

// Accepts exactly nine numbers and assigns the members only after all checks, so a rejected text
// such as "1:2:0.5" leaves the record unchanged.
bool CHzAuslegungswerte::fromText(const CString& text) {
  double v[9] = {};
  int count = 0, start = 0;
  const int n = text.GetLength();
  for (;;) {
    int end = text.Find(L':', start);
    if (end < 0) end = n;
    // Stops a tenth field before it would be stored behind the end of v.
    if (count == 9) return false;
    CString piece = text.Mid(start, end - start);
    piece.Trim();
    double value = 0.0;
    if (!vxNumber::Parse(std::wstring_view(piece.GetString(), size_t(piece.GetLength())), value)) return false;
    v[count++] = value;
    if (end == n) break;
    start = end + 1;
  }
  if (count != 9) return false;
  // Fields 0, 1 and 7 go into 32-bit integers. Converting an out-of-range double is undefined in
  // C++, so the range is tested first; the floor comparison turns away fractions and NaN.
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

// ---- the old binary record

bool ParseHzStrangausgangLegacyRecord(const unsigned char* b, size_t size, HzStrangausgangLegacyValues& v) {
  // The three lengths are stages of one layout: 44 bytes hold five doubles and the mode, 80 add
  // the link key and a three-byte number, and 224 extend that number and add the name, the volume
  // and the counts.
  if (size != 224 && size != 80 && size != 44) return false;
  v = HzStrangausgangLegacyValues();
  // memcpy reads the value at any offset without needing aligned memory. Infinite and NaN values
  // become 0.
  const auto real = [b](size_t at) {
    double value = 0.0;
    std::memcpy(&value, b + at, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  };
  const auto integer = [b](size_t at) {
    int32_t value = 0;
    std::memcpy(&value, b + at, sizeof value);
    return value;
  };
  CHzAuslegungswerte& w = v.werte;
  w.auslegungsleistung = real(0);
  w.massenstrom = real(8);
  w.zeta = real(16);
  w.druckverlust = real(24);
  w.spezifischeLeistung = real(32);
  w.wertModus = integer(40);
  if (size >= 80) {
    v.anbindungsKey = NormalisedLinkKey(HzNarrowTextOfBytes(b + 44, 33));
    v.verteilerNummer = HzNarrowTextOfBytes(b + 77, 3);
  }
  if (size == 224) {
    // Reads the same offset as above again, because the long record gives the number 20 bytes
    // instead of 3.
    v.verteilerNummer = HzNarrowTextOfBytes(b + 77, 20);
    v.name = HzNarrowTextOfBytes(b + 97, 103);
    v.wasservolumen = real(200) > 0.0 ? real(200) : 0.0;
    v.anzahlHeizkreise = integer(208);
    v.reserveZahl = integer(212);
    v.anzahlAnschluesse = integer(216);
  }
  // A record that names neither mass flow nor power gets one from its values: 0 mass flow with
  // power 5000 selects power, any mass flow selects mass flow, and so does a record with both at
  // 0.
  if ((w.wertModus & (CHzAuslegungswerte::kMassenstrom | CHzAuslegungswerte::kLeistung)) == 0)
    w.wertModus |= w.massenstrom != 0.0 || w.auslegungsleistung == 0.0 ? CHzAuslegungswerte::kMassenstrom
                                                                       : CHzAuslegungswerte::kLeistung;
  return true;
}

// ---- the concrete-core block

bool ParseBktBlockName(const CString& name, CString& model, double& firstMm) {
  // The defaults are set before the name is tested, so both results are filled even when the
  // function returns false.
  model = L"EM17_15";
  firstMm = 2100.0;
  const int at = name.Find(L"BKT_");
  if (at < 0) return false;
  // At most eight characters after the prefix form the model; if nothing follows, the default
  // stays.
  const CString after = name.Mid(at + 4, 8);
  if (!after.IsEmpty()) model = after;
  const int var = name.Find(L"VARx");
  if (var >= 0) {
    // Up to three leading digits count in steps of ten millimetres, so "VARx180" gives 1800.
    // Without a digit the default width stays.
    const CString digits = name.Mid(var + 4, 3);
    int value = 0, count = 0;
    for (int i = 0; i < digits.GetLength() && digits[i] >= L'0' && digits[i] <= L'9'; ++i, ++count)
      value = value * 10 + (digits[i] - L'0');
    if (count > 0) firstMm = value * 10.0;
  }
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
  bkModul.reset();
  teilstromArt = 0;
  istAngebunden = 0;
  trennungAusstehend = 0;
  angebundenerEingang = nullptr;
  zusatzDruckverlust = kvZusatz = kvEinstellung = 0.0;
  benoetigterDifferenzdruck[0] = benoetigterDifferenzdruck[1] = 0.0;
  einstellungIndex = -1;
  for (SDim& d : anschlussDimensionen) d.reset();
  setStationsDaten(nullptr);
  pumpe.removeAll();
  pumpeFoerderhoehe = 0.0;
  pumpeKennlinieVorgabe = pumpeKennlinie = -1;
  pumpeVorgabeSollwert = pumpeSollwert = -1.0;
  pumpeKennlinieVorgegeben = pumpeRegelArt = 0;
  // -1 stands for a kind not decided yet; setTecData tests for it before it derives one.
  setSubType(-1);
}

// Network kind 1 works on the cooling values and every other kind on the heating values. The
// reference points at the member itself, so writing through it changes the outlet.
CHzAuslegungswerte& HzStrangausgang::current() { return GetHzNetKind() == 1 ? kuehlwerte : heizwerte; }
const CHzAuslegungswerte& HzStrangausgang::current() const { return GetHzNetKind() == 1 ? kuehlwerte : heizwerte; }

// Only a sub-network end that is linked to its inlet has no demand of its own; an unlinked end
// keeps its design values.
bool HzStrangausgang::hasOwnDemand() const { return !(getSubType() == HZ_AUSGANG_TEILNETZENDE && istAngebunden != 0); }

// Relies on the numeric order of the outlet kinds: every kind between the two named ones counts as
// a consumer, so a new kind placed there becomes one too.
bool HzStrangausgang::isConsumerKind() const {
  return hasOwnDemand() && getSubType() >= HZ_AUSGANG_UEBERTRAGER && getSubType() <= HZ_AUSGANG_WOHNUNGSSTATION;
}

// Clears what came from earlier technical data, then settles the kind in steps: the drawn
// concrete-core block, then a link to an inlet, which overrides the block, and last the subtype
// key or description. Without technical data the last step is skipped and the kind may stay -1.
bool HzStrangausgang::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  setSubType(-1);
  setStationsDaten(nullptr);
  pumpe.removeAll();
  dynamischesRegulierventil = anzahlHeizkreise = reserveZahl = anzahlAnschluesse = 0;
  wasservolumen = 0.0;
  verteilerNummer.Empty();
  heizwerte.reset();
  kuehlwerte.reset();
  zusatzDruckverlust = kvZusatz = kvEinstellung = 0.0;
  einstellungIndex = -1;
  takeConcreteCoreBlock();
  checkLink();
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getTag().IsEmpty()) continue;
    double value = 0.0;
    // Unreadable, zero and negative entries all become 0. Such a 0 is still stored, but it does
    // not change the mode.
    if (!ParseHzTecNumber(row->getRawValue(), value) || !(value > 0.0)) value = 0.0;
    const CString tag = row->getTag().Left(4);
    // A row applies to heating and cooling alike; the two sets can differ only through later
    // input.
    for (CHzAuslegungswerte* w : {&heizwerte, &kuehlwerte}) {
      if (tag.CompareNoCase(L"#QPU") == 0) {
        w->auslegungsleistung = value;
        // The bits 2 and 4 are cleared before the new one is set, so with positive rows for both
        // power and mass flow the lower row decides.
        if (value > 0.0) w->wertModus = (w->wertModus & ~6) | CHzAuslegungswerte::kLeistung;
      } else if (tag.CompareNoCase(L"#MPU") == 0) {
        w->massenstrom = value;
        if (value > 0.0) w->wertModus = (w->wertModus & ~6) | CHzAuslegungswerte::kMassenstrom;
      } else if (tag.CompareNoCase(L"#ZTA") == 0) {
        w->zeta = value;
        // Zeta and pressure loss exclude each other through one flag: a positive zeta clears it, a
        // positive pressure loss sets it, and the later row wins.
        if (value > 0.0) w->wertModus &= ~CHzAuslegungswerte::kDruckverlust;
      } else if (tag.CompareNoCase(L"#DPP") == 0) {
        w->druckverlust = value;
        if (value > 0.0) w->wertModus |= CHzAuslegungswerte::kDruckverlust;
      }
    }
    // The water volume belongs to the outlet and not to one of the two value sets, hence its place
    // outside the inner loop.
    if (tag.CompareNoCase(L"#WAI") == 0) wasservolumen = value;
  }
  const CString key = tecData->getSubtypeText();
  // A kind set by the concrete-core block or by the link is kept.
  if (getSubType() == -1) {
    if (key.IsEmpty()) {
      const CString description = tecData->getBezeichnung();
      // The order matters because the first word found wins: the floor-heating manifold contains
      // the plain floor-heating word and has to be tried before it.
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
        // The description may be in the program's language or in German, so both words are tried.
        // An empty translation is left out, since a search for empty text would match every
        // description.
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
      // Keys are compared whole and without regard to case, so their order does not matter. An
      // unknown key leaves a sub-network end.
      int32_t kind = HZ_AUSGANG_TEILNETZENDE;
      for (const auto& k : keys)
        if (key.CompareNoCase(k.key) == 0) kind = k.subtype;
      setSubType(kind);
    }
  }
  // A drawn floor-heating manifold ends its pipe section as the capture's virtual manifold does: the
  // supply reaches it, the return leaves it.
  if (getSubType() == HZ_AUSGANG_FBH_VERTEILER) setLinked(true);
  // A fresh-water station reads its data set and pump data from its element, with or without a record
  // (the record's reading loads them when one follows).
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION) LoadElementDataAfterTecData([this] { loadStationData(); });
  return true;
}

// Reads the outlet's fields in exactly the order writeBauteilXData writes them. The chained reads
// stop at the first failure: the fields read up to there keep their new values and the result is
// false.
bool HzStrangausgang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) {
    // A component record that ends early may have read a link: the outlet's key follows it, so
    // that what is written reads back the same.
    if (filer.filerType() == Vexaro::ftBauteil) {
      const CString read = vxNetBauteil::getLinkedHandle();
      setLinkedHandle(NormalisedLinkKey(read).IsEmpty() ? anbindungsKey : read);
    }
    return false;
  }
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // Kept aside now, because the outlet's own key is read further down and may turn out empty.
  const CString common = vxNetBauteil::getLinkedHandle();
  double skipped = 0.0;
  CString name;
  bool read = filer.readDouble(heizwerte.auslegungsleistung) && filer.readDouble(heizwerte.massenstrom) &&
              filer.readInt32(heizwerte.wertModus) && filer.readDouble(heizwerte.zeta) &&
              filer.readDouble(heizwerte.druckverlust) && filer.readDouble(heizwerte.spezifischeLeistung) &&
              filer.readDouble(wasservolumen) && filer.readDouble(skipped) && filer.readDouble(skipped) &&
              filer.readInt32(anzahlHeizkreise) && filer.readInt32(reserveZahl) && filer.readInt32(anzahlAnschluesse) &&
              filer.readTextOrHandle(anbindungsKey) && filer.readString(verteilerNummer) && filer.readString(name);
  // writeBauteilXData leaves this text empty, so only a record that carries a name replaces the
  // current one.
  if (read && !name.IsEmpty()) setName(name);
  // True once the first three cooling values are read; this tells a record that ends before them
  // from one that is only cut off later.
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
  // A record without a key of its own keeps the common record's link.
  setLinkedHandle(NormalisedLinkKey(anbindungsKey).IsEmpty() ? common : anbindungsKey);
  if (getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION) {
    loadStationData();
    ElementDataLoadedWithRecord();
  }
  return read;
}

// Nothing changes unless the bytes can be read and have a known length. The old record knows no
// cooling values, so those stay as they are.
bool HzStrangausgang::readLegacyXData() {
  std::vector<unsigned char> bytes;
  HzStrangausgangLegacyValues v;
  if (!ReadHzLegacyBytes(getId(), bytes) || !ParseHzStrangausgangLegacyRecord(bytes.data(), bytes.size(), v))
    return false;
  // Copied one by one because the old record has no aktiv, anzahl or reserve; assigning the whole
  // structure would reset them.
  heizwerte.auslegungsleistung = v.werte.auslegungsleistung;
  heizwerte.massenstrom = v.werte.massenstrom;
  heizwerte.zeta = v.werte.zeta;
  heizwerte.druckverlust = v.werte.druckverlust;
  heizwerte.spezifischeLeistung = v.werte.spezifischeLeistung;
  heizwerte.wertModus = v.werte.wertModus;
  // A 44-byte record holds no key, so reading one clears an existing link.
  setLinkedHandle(v.anbindungsKey);
  verteilerNummer = v.verteilerNummer;
  if (!v.name.IsEmpty()) setName(v.name);
  wasservolumen = v.wasservolumen;
  anzahlHeizkreise = v.anzahlHeizkreise;
  reserveZahl = v.reserveZahl;
  anzahlAnschluesse = v.anzahlAnschluesse;
  return true;
}

// The order and types here are the format that readXData takes apart, so both must change
// together. The two fixed 0.0 values fill the places the reader skips.
bool HzStrangausgang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  filer.writeDouble(heizwerte.auslegungsleistung);
  filer.writeDouble(heizwerte.massenstrom);
  filer.writeInt32(heizwerte.wertModus);
  for (double v : {heizwerte.zeta, heizwerte.druckverlust, heizwerte.spezifischeLeistung, wasservolumen, 0.0, 0.0})
    filer.writeDouble(v);
  for (int32_t v : {anzahlHeizkreise, reserveZahl, anzahlAnschluesse}) filer.writeInt32(v);
  // The handle field is always filled; a missing link goes out as "0".
  filer.writeHandle(anbindungsKey.IsEmpty() ? CString(L"0") : anbindungsKey);
  filer.writeString(verteilerNummer);
  filer.writeString(CString());
  // The return temperature stands before the supply temperature, as in readXData.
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

// ---- the link with the inlet

namespace {

// The captured inlet of the key: among the pool's linked inlets, else any pool component.
vxNetBauteil* CapturedInlet(const CString& key) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool || key.IsEmpty()) return nullptr;
  for (vxNetBauteil* inlet : pool->getStrangEingaenge())
    if (inlet->getId() == key) return inlet;
  // A hit here can be a component of any type, which is why checkLink and resetCalculation test
  // the type code afterwards.
  return pool->findBauteil(key);
}

}  // namespace

// Recognises a concrete-core module by its block name, measures it and looks it up in the
// catalogue. The kind and the module's pipe data are set only when the catalogue has that model in
// that size; otherwise the kind is left for the later steps of setTecData.
void HzStrangausgang::takeConcreteCoreBlock() {
  bkModul.reset();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || getId().IsEmpty()) return;
  CString model;
  // The second side keeps this default when the block has no usable "Abstand" value.
  double first = 0.0, second = 1350.0;
  if (!ParseBktBlockName(CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_HEIZUNG, getId()), model, first))
    return;
  double spacing = 0.0;
  if (cad->getDynamicBlockValue(getId(), L"Abstand", spacing) && std::isfinite(spacing)) second = spacing;
  const double unit = cad->getDrawingUnit(false);
  // The unit divides both sides below, so zero, negative and non-finite values end the attempt
  // here.
  if (!std::isfinite(unit) || !(unit > 0.0)) return;
  // Converts to metres, rounded to four decimals for the catalogue search: 2100 at a drawing unit
  // of 1 gives 2.1.
  const auto metres = [unit](double v) { return std::round(v / unit / 1000.0 * 10000.0) / 10000.0; };
  bkModul.breite = metres(first);
  bkModul.laenge = metres(second);
  CHzBktModel found;
  CHzBktModelEntry entry;
  if (!GetHzBktModuleCatalog().findEntry(model, bkModul.breite, bkModul.laenge, found, entry)) return;
  setSubType(HZ_AUSGANG_BK_MODUL);
  bkModul.innendurchmesser = found.value2;
  bkModul.rauheit = found.value3;
  bkModul.rohrlaenge = entry.value4;
  bkModul.flaeche = entry.value5;
  // Has to follow the assignments above, since the volume is worked out from the completed module.
  wasservolumen = BkModulWaterVolume(bkModul);
}

// Keeps the outlet's own key and the base class's handle equal and normalised; setting only one of
// them would let the two drift apart.
void HzStrangausgang::setLinkedHandle(const CString& handle) {
  anbindungsKey = NormalisedLinkKey(handle);
  vxNetBauteil::setLinkedHandle(anbindungsKey);
}

// Drops a key that names no element. A valid key whose inlet is not found stays, so a later call
// can still make the link. Once linked, the outlet becomes a sub-network end.
void HzStrangausgang::checkLink() {
  if (!LinkKeyNamesElement(anbindungsKey)) {
    setLinkedHandle(CString());
    istAngebunden = 0;
    return;
  }
  if (angebundenerEingang) return;
  vxNetBauteil* inlet = CapturedInlet(anbindungsKey);
  if (!inlet || inlet->getTypeCode() != HZ_STRANGEINGANG) return;
  angebundenerEingang = inlet;
  istAngebunden = 1;
  setSubType(HZ_AUSGANG_TEILNETZENDE);
}

// Forgets the inlet pointer and finds it again from the key, so each calculation starts from the
// components now in the pool. Unlike checkLink it leaves key and kind alone and does not link an
// inlet of the outlet's own sub-network.
void HzStrangausgang::resetCalculation() {
  vxNetBauteil::resetCalculation();
  angebundenerEingang = nullptr;
  istAngebunden = 0;
  zusatzDruckverlust = kvZusatz = kvEinstellung = 0.0;
  teilstromArt = 0;
  benoetigterDifferenzdruck[0] = benoetigterDifferenzdruck[1] = 0.0;
  if (!LinkKeyNamesElement(anbindungsKey)) return;
  vxNetBauteil* inlet = CapturedInlet(anbindungsKey);
  if (!inlet || inlet->getTypeCode() != HZ_STRANGEINGANG || InOwnSubnet(this, inlet)) return;
  angebundenerEingang = inlet;
  istAngebunden = 1;
}

// Asks the linked inlet first and otherwise searches the pool's inlets by key, so a name is also
// found before the link is made. Without either the text is empty.
CString HzStrangausgang::getLinkageName() const {
  if (const auto* inlet = dynamic_cast<const HzStrangeingang*>(angebundenerEingang)) return inlet->getLinkageName();
  if (vxNetBauteilPool* pool = ModuleComponentPool())
    for (vxNetBauteil* c : pool->getStrangEingaenge())
      if (c->getId() == anbindungsKey)
        if (const auto* inlet = dynamic_cast<const HzStrangeingang*>(c)) return inlet->getLinkageName();
  return CString();
}

void HzStrangausgang::unlinkInlet() {
  if (trennungAusstehend != 0) {
    // Cleared before the inlet is told, so a call coming back from its unlink cannot enter this
    // branch again.
    trennungAusstehend = 0;
    // Needs the key, so it must run before the key is emptied below.
    const LinkPartner inlet(anbindungsKey, CapturedInlet(anbindungsKey), [](const CString& id) {
      return CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
    });
    if (auto* start = inlet.as<HzStrangeingang>()) start->unlink();
  }
  setLinkedHandle(CString());
  istAngebunden = 0;
  angebundenerEingang = nullptr;
  heizwerte.reset();
  kuehlwerte.reset();
  // Saving comes last so that the record holds the emptied link and the reset design values.
  saveXData(ComponentRecordKinds());
}

// Takes the element's attributes into the value set of the current network kind, but only the
// quantities its mode selects. The result tells whether at least one value was taken.
bool HzStrangausgang::readParameterValues() {
  CHzAuslegungswerte& w = current();
  const int32_t mode = w.wertModus;
  // Pressure difference and zeta have opposite conditions, so exactly one of them is read; the
  // water volume is always read. A fresh-water station's power goes to the heating values even in
  // a cooling network. Only the mass flow is rounded, to two decimals: 12.346 becomes 12.35.
  struct {
    const wchar_t* key;
    int unit;
    bool taken;
    double* target;
    int decimals;  // -1 as read
  } params[] = {
      {L"VX_HT_MASSFLOWRATE", 16001, (mode & CHzAuslegungswerte::kMassenstrom) != 0, &w.massenstrom, 2},
      {L"VX_HT_DESIGN_HEATRATE", 7001, (mode & CHzAuslegungswerte::kLeistung) != 0,
       getSubType() == HZ_AUSGANG_FRISCHWASSERSTATION ? &heizwerte.auslegungsleistung : &w.auslegungsleistung, -1},
      {L"VX_HT_PRESSURE_DIFFERENCE", 19001, (mode & CHzAuslegungswerte::kDruckverlust) != 0, &w.druckverlust, -1},
      {L"VX_HT_ZETA", 22003, (mode & CHzAuslegungswerte::kDruckverlust) == 0, &w.zeta, -1},
      {L"VX_HT_FLUID_VOLUME", 3003, true, &wasservolumen, -1}};
  bool any = false;
  for (const auto& p : params) {
    if (!p.taken) continue;
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(p.key), p.unit, value)) continue;
    // An attribute of 0 counts as not filled in and leaves the present value, so a value cannot be
    // set to zero this way.
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    *p.target = p.decimals >= 0 ? std::round(value * 100.0) / 100.0 : value;
    any = true;
  }
  return any;
}
