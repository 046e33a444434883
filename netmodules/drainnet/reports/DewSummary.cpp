// The summary of a siphonic installation the calculation dialog shows (each line ending in a line
// break): contents, lengths,
// heights, sizes, areas, special components, the most unfavourable flow path, static pressures,
// fill time, flow balance, its roof elements and the balance of every roof element of the project.
#include <afx/string.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/ResultFiles.h>

#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/CAnlaufbedingung.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Returns a temporary, so a pointer taken with T(...).GetString() is good only until the end of
// the full expression. The calls below pass it straight to a format function and do not store it.
CString T(const wchar_t* text) { return ModuleTranslate(text); }

// Keeps a reference to the caller's array, not a copy, so it must not outlive that array. Blank
// lines, separators and formatted text all go through add, the one place that hands a line to
// AppendLineToArray.
class Lines {
 public:
  explicit Lines(CStringArray& out) : m_out(out) {}
  void add(const CString& text) { AppendLineToArray(m_out, text); }
  void empty() { add(CString()); }
  void sep() { add(CString(L'-', 35)); }
  template <typename... A>
  void fmt(const wchar_t* pattern, A... args) {
    // The arguments reach Format unchecked, so each must match its placeholder in type: counts are
    // cast to long for %ld, and strings are passed with GetString() for %s. Many patterns are
    // translated first, so a translation has to keep the same placeholders in the same order.
    CString text;
    text.Format(pattern, args...);
    add(text);
  }

 private:
  CStringArray& m_out;
};

// The apparatus of a subtype among the installation's components.
int CountApparatus(const vxNetAnlage* installation, int subType) {
  // Null entries are skipped, and the subtype is compared only on components whose type code is
  // AW_APPARAT.
  int n = 0;
  const vxNetBauteilArray& parts = installation->getBauteile();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (parts[i] && parts[i]->getTypeCode() == AW_APPARAT && parts[i]->getSubType() == subType) ++n;
  return n;
}

// A null section means that no pressure was determined; the label is then printed with a note
// instead of a number.
void PressureLine(Lines& out, const wchar_t* label, const vxNetTeilstrecke* s) {
  if (s) {
    CString text;
    // The factor 0.01 turns the section's pressure into the mbar shown: -25000 prints as -250.0
    // mbar.
    text.Format(L"%s (TS %d): %.1f %s ", T(label).GetString(), static_cast<int>(s->getNumber()),
                s->getStaticFlowPressure() * 0.01, T(L"mbar").GetString());
    out.add(text);
  } else {
    out.add(T(label) + L": " + T(L"(nicht ermittelt)") + L" ");
  }
}

}  // namespace

// The summary lines of a siphonic installation for the calculation dialog.
void DruckentwaesserungZusammenfassung(CStringArray& lines, vxNetAnlage* installation) {
  // Emptied before the checks, so a null or non-siphonic installation leaves an empty list and not
  // the lines of an earlier call.
  lines.RemoveAll();
  if (!installation || !installation->isDruckentwaesserung()) return;
  // The calculation's figures live on the siphonic installation; another shows them as none.
  static const C3806Anlage kNone;
  const auto* found = dynamic_cast<const C3806Anlage*>(installation);
  // Only the figures fall back to kNone. Name, counts, roof elements and critical flow path are
  // still asked of the installation itself, so they are unaffected when the cast fails.
  const C3806Anlage& figures = found ? *found : kNone;
  vxNetAnlage* siphonic = installation;
  Lines out(lines);
  const bool emergency = siphonic->isNotentwaesserung();
  const CString name = siphonic->getDisplayName();
  out.fmt(T(L"Aktuelle Anlage: \"%s\" ").GetString(), (name.IsEmpty() ? T(L"Unbenannt") : name).GetString());
  out.empty();

  out.add(T(emergency ? L"Das Not-Druckentwässerungssystem enthält:" : L"Das Druckentwässerungssystem enthält:"));
  out.sep();
  out.empty();
  out.fmt(T(L"%ld Fließwege").GetString(), static_cast<long>(siphonic->getFliesswege().GetSize()));
  out.fmt(T(L"%ld Teilstrecken").GetString(), static_cast<long>(siphonic->getTeilstrecken().GetSize()));
  out.fmt(T(L"%ld Bauteile").GetString(), static_cast<long>(siphonic->getBauteile().GetSize()));
  out.empty();
  out.sep();

  const C3806Anlage::Kennwerte& k = figures.kennwerte;
  out.add(T(L"Summe der Rohrlängen:"));
  out.fmt(L"- %s %8.1f m", T(L"Druckentwässerung:").GetString(), k.pipeLength);
  out.empty();
  out.add(T(L"Fließweglängen"));
  out.fmt(T(L"- von %.1f bis %.1f m").GetString(), k.longest, k.shortest);
  out.empty();
  out.add(T(L"Fließweghöhen"));
  out.fmt(T(L"- von %.1f bis %.1f m").GetString(), k.highest, k.lowest);
  out.empty();
  out.add(T(L"Minimale und maximale Dimensionen:"));
  out.fmt(T(L"- von DN %d bis DN %d").GetString(), k.smallestDn, k.largestDn);
  out.empty();
  out.add(T(L"Angeschlossene Gesamtdachfläche:"));
  out.fmt(T(L"- gesamt %.1f m²").GetString(), figures.connectedArea);
  out.fmt(T(L"- effektiv %.1f m²").GetString(), figures.effectiveArea);
  out.empty();
  out.sep();

  // Fetched once and used twice: for the counts here and for the block per roof element further
  // down. The entries are dereferenced without a null test, so the list must not contain null.
  const std::vector<CDachflaeche*> roofs = RoofElementsOf(siphonic);
  int gutters = 0, roofAreas = 0;
  // The conditional selects the counter itself, which is then raised. Whatever is not AW_RINNE
  // counts as a roof area, so one gutter and three other elements give 1 and 3.
  for (const CDachflaeche* r : roofs) (r->getTypeCode() == AW_RINNE ? gutters : roofAreas) += 1;
  // The labels are stored untranslated; the loop below translates each one as it prints it.
  const std::pair<const wchar_t*, int> counts[] = {
      {L"Anzahl Rinnen:", gutters},
      {L"Anzahl Dachflächen:", roofAreas},
      {L"Anzahl Entspannungsübergänge:", CountApparatus(siphonic, AW_APP_ENTSPANNUNG)},
      {L"Anzahl Übergänge auf Teilfüllung:", CountApparatus(siphonic, AW_APP_DRUCKUEBERGANG)},
      {L"Anzahl Reinigungsöffnungen:", CountApparatus(siphonic, AW_APP_REINIGUNG)},
      {L"Anzahl Brandschutzmanschetten:", CountApparatus(siphonic, AW_APP_BRANDSCHUTZ)},
      {L"Anzahl Schiebemuffen:", CountApparatus(siphonic, AW_APP_SCHIEBEMUFFE)},
  };
  for (const auto& [label, n] : counts) out.fmt(L"%s %d", T(label).GetString(), n);
  out.empty();
  out.sep();

  out.add(T(L"Ungünstigster Fließweg:"));
  // The result may be null; the block is still printed then, with number 0 and 0.0 for length and
  // height.
  const vxNetFliessweg* critical = FindCriticalFliessweg(siphonic);
  out.fmt(T(L"- Fließweg-Nr. %ld").GetString(), static_cast<long>(critical ? critical->getNumber() : 0));
  out.fmt(T(L"- Länge: %6.1f m,  Höhe: %6.1f m").GetString(), critical ? critical->getLength() : 0.0,
          critical ? critical->getSiphonicHeight() : 0.0);
  out.empty();
  out.sep();

  PressureLine(out, L"Max. statischer Fließdruck", figures.highestPressure);
  PressureLine(out, L"Min. statischer Fließdruck", figures.lowestPressure);
  out.empty();
  out.sep();

  out.add(T(L"Geschätzte Füllzeit/ Anlaufzeit der Anlage:"));
  for (const CAnlaufbedingung& record : figures.getAnlaufbedingungen()) {
    // Records of other kinds are passed over. Each record of kind 2 prints its own group of three
    // lines, so without one only the heading remains.
    if (record.kind != 2) continue;
    out.fmt(L"%s %.1f %s (%s)", T(L"Leitungsvolumen:").GetString(), record.volume, T(L"l").GetString(),
            T(L"@Leitungsvolumen@ohne Einzelanschluss- und Entspannungsleitung").GetString());
    // The fill time line below spells out factor * volume / flow sum, but the result is
    // record.seconds as stored, not recomputed. With factor 1.2, 500 l and 30 l/s the stored value
    // should be 20, or the printed equation will not add up.
    out.fmt(L"%s %.1f %s", T(L"Summe Anlaufvolumenströme:").GetString(), record.flowSum, T(L"l/s").GetString());
    // Without start-up flows there is no fill time to divide out.
    if (record.flowSum > 1e-10)
      out.fmt(L"%s %.1f * %.1f %s / %.1f %s = %.0f %s", T(L"Füllzeit:").GetString(), record.factor, record.volume,
              T(L"l").GetString(), record.flowSum, T(L"l/s").GetString(), record.seconds, T(L"s").GetString());
    else
      out.fmt(L"%s %s", T(L"Füllzeit:").GetString(), T(L"nicht bestimmbar (keine Anlaufvolumenströme)").GetString());
  }
  out.empty();
  out.sep();

  out.add(T(L"Volumenstrombilanz der Anlage:"));
  out.fmt(L"- %s %.1f l/s", T(L"Qsoll:").GetString(), figures.qSoll);
  out.fmt(L"- %s %.1f l/s", T(L"Qist:").GetString(), figures.qIst);
  out.empty();
  out.sep();

  out.add(T(L"Dachflächen/ Rinnen der Anlage:"));
  out.empty();
  if (roofs.empty()) {
    out.add(T(L"Keine Dächer oder Rinnen angeschlossen!"));
    out.empty();
  }
  for (const CDachflaeche* r : roofs) {
    // Roof and facade area together are the base for the installation's share, so facadeArea
    // counts in the percentage too.
    const double total = r->area + r->facadeArea;
    const double served = r->getConnectedArea(siphonic);
    out.add(T(L"Bezeichnung:") + L" " + r->getName());
    out.fmt(L"- %s %.1f %s", T(L"Dachfläche:").GetString(), r->area, T(L"m²").GetString());
    out.fmt(L"- %s %.1f %s", T(L"Fassadenfläche:").GetString(), r->facadeArea, T(L"m²").GetString());
    out.fmt(L"- %s %.1f %s", T(L"Gesamtfläche:").GetString(), total, T(L"m²").GetString());
    out.fmt(L"- %s %g", T(L"Abflussbeiwert:").GetString(), r->c);
    // The label and the load must switch on the same flag, so that an emergency installation shows
    // the emergency runoff under its own label.
    out.fmt(L"- %s %.1f %s", T(emergency ? L"Belastung (Not):" : L"Belastung:").GetString(),
            emergency ? r->getNotentwaesserungAbfluss() : r->getRegenwasserabfluss(), T(L"l/s").GetString());
    // With 200 m² of roof, 50 m² of facade and 100 m² served, this prints 40 %. A roof element
    // without any area prints 0 % instead of dividing by zero.
    out.fmt(L"- %s %.0f %% (%.1f %s/ %.1f %s)", T(L"Anteil der Anlage am Dach:").GetString(),
            total > 0.0 ? served / total * 100.0 : 0.0, served, T(L"m²").GetString(), total, T(L"m²").GetString());
    out.empty();
  }

  const vxNetContainer* net = GetNetContainer();
  // Leaves before the separator is written, so a project without roof elements does not end in an
  // empty section.
  if (!net || net->getDachflaechenArray().GetSize() == 0) return;
  out.sep();
  out.add(T(L"Volumenstrombilanz aller Dachflächen im Projekt:"));
  out.empty();
  // A target of zero gives 0 % and avoids the division. The percentage is not capped: 12 l/s
  // required and 15 l/s achieved print 125.0 %.
  const auto balance = [&](double soll, double ist) {
    out.fmt(L"%s %4.1f l/s,   %s %4.1f l/s,   %3.1f %%", T(L"Qsoll:").GetString(), soll, T(L"Qist:").GetString(), ist,
            soll > 0.0 ? ist / soll * 100.0 : 0.0);
  };
  for (INT_PTR i = 0; i < net->getDachflaechenArray().GetSize(); ++i) {
    const CDachflaeche* r = net->getDachflaechenArray()[i];
    // Unlike the installation's own list above, the project's array is tested for null entries.
    if (!r) continue;
    out.add(T(L"Dachbezeichnung:") + L" " + r->getName());
    // Both balances are printed for each roof element, whichever kind of installation the dialog
    // is showing.
    out.add(T(L"Hauptentwässerung"));
    balance(r->getRegenwasserabfluss(), r->getEntwaesserungsleistung(nullptr));
    out.add(T(L"Notentwässerung"));
    balance(r->getNotentwaesserungAbfluss(), r->getNotentwaesserungsleistung(nullptr));
    out.empty();
  }
}
