// The caption table of the technical-data codes (#NUM, #BEZ, #ZTA ...).
#include "netframework/TecCodeCaption.h"

#include <corebase/Translation.h>

#include "netframework/TextHelpers.h"

namespace {

// Maps a technical-data code to the texts that surround its value in a list. A linear search over
// a constant table finds the code, and caption and unit are translated at the time of the lookup,
// so the table itself holds the untranslated texts.
struct CodeCaption {
  const wchar_t* code;
  // May be empty, as for #KOM; such a code is known but has nothing to show before its value.
  const wchar_t* caption;
  // Handed out untranslated, and it carries its own blanks, so a caller joins the parts without
  // adding any.
  const wchar_t* separator;
  // Follows the value and need not be a unit: #DMW has " (" as separator and ")" here, which puts
  // the value in brackets.
  const wchar_t* unit;
};

// Trailing blanks of the captions align the values in the list.
const CodeCaption kCaptions[] = {
    {L"#NUM", L"Nummer    ", L": ", L""},
    {L"#BLK", L"Muster f\u00fcr Blocknamen", L": ", L""},
    {L"#BEZ", L"Name      ", L": ", L""},
    {L"#TYP", L"Element wird generiert als", L" ", L""},
    {L"#DEF", L"Vorgabebauteil f\u00fcr Blocknamen", L": ", L""},
    {L"#KEN", L"Kennbuchstaben in Listen", L": ", L""},
    {L"#KOM", L"", L"", L""},
    {L"#ZTA", L"Zeta", L" = ", L""},
    {L"#ZTD", L"Zeta-Wert bei Dimension", L" DN", L""},
    {L"#DMW", L"Hier wechselt die Rohrdimension", L" (", L")"},
    {L"#FHO", L"F\u00f6rderh\u00f6he", L" = ", L"m"},
    {L"#ZVE", L"Zeta-Wert Verteilereintritt", L" =", L""},
    {L"#ZVA", L"Zeta-Wert Verteileraustritt", L" =", L""},
    {L"#DPP", L"Druckverlust", L" = ", L"mbar"},
    {L"#DPM", L"Max. Druckverlust ", L" = ", L"mbar"},
    {L"#AAT", L"Zeta-Wert f\u00fcr Abzweig, Stromtrennung     ", L" = ", L""},
    {L"#ADT", L"Zeta-Wert f\u00fcr Durchgang, Stromtrennung   ", L" = ", L""},
    {L"#GAT", L"Zeta-Wert f\u00fcr Gegenlauf, Stromtrennung   ", L" = ", L""},
    {L"#AAV", L"Zeta-Wert bei Abzweig, Stromvereinigung  ", L" = ", L""},
    {L"#GAV", L"Zeta-Wert f\u00fcr Gegenlauf, Stromvereinigung", L" = ", L""},
    {L"#TAT", L"Zeta Abzweig, Stromtrennung", L"", L""},
    {L"#TAV", L"Zeta Abzweig, Stromvereinigung", L"", L""},
    {L"#TDT", L"Zeta Durchgang, Stromtrennung", L"", L""},
    {L"#TDV", L"Zeta Durchgang, Stromvereinigung", L"", L""},
    {L"#TGT", L"Zeta Gegenlauf, Stromtrennung", L"", L""},
    {L"#TGV", L"Zeta Gegenlauf, Stromvereinigung", L"", L""},
    {L"#ZDA", L"Zeta-Wert Abzweig  ", L" =", L""},
    {L"#ZDD", L"Zeta-Wert Durchgang", L" =", L""},
    {L"#ZPD", L"Zeta-Wert/\u00d6ffnungsdruck bei Dim.", L" DN", L""},
    {L"#TMP", L"Temperatur Voreinstellung", L" = ", L"\u00b0C"},
    {L"#PVS", L"Versorgungsdruck", L" = ", L"bar"},
    {L"#PMN", L"Mindestflie\u00dfdruck", L" = ", L"mbar"},
    {L"#QKW", L"Berechnungsdurchfluss Kaltwasser", L" = ", L"l/s"},
    {L"#QWW", L"Berechnungsdurchfluss Warmwasser", L" = ", L"l/s"},
    {L"#QKD", L"Dauerdurchfluss Kaltwasser      ", L" = ", L"l/s"},
    {L"#QWD", L"Dauerdurchfluss Warmwasser      ", L" = ", L"l/s"},
    {L"#VRM", L"Maximaler Durchfluss Vrmax     ", L" = ", L"l/s"},
    {L"#VDM", L"Maximaler Dauerdurchfluss Vdmax", L" = ", L"l/s"},
    {L"#VOL", L"Speichervolumen                ", L" = ", L"l"},
    {L"#LEI", L"Heizleistung              ", L" = ", L"W"},
    {L"#BER", L"Berechnungsdurchfluss wird nicht ber\u00fccksichtigt", L" (", L")"},
    {L"#QMT", L"Tabelle max. Durchfl\u00fcsse", L": ", L"m\u00b3/h"},
    {L"#FUN", L"@Durchflusseinheit@Fixture Unit", L": ", L""},
    {L"#FUC", L"@Durchflusseinheit-Reihe@Flushometer Fixture Unit", L": ", L""},
    {L"#KVV", L"Herstellers. kv-Voreinst.", L"= ", L"m\u00b3/h"},
    {L"#KVS", L"kvs-Wert          ", L"= ", L"m\u00b3/h"},
    {L"#FHP", L"F\u00f6rderh\u00f6he        ", L"= ", L"m"},
    {L"#QFO", L"F\u00f6rderstrom", L" = ", L"l/h"},
    {L"#AWS", L"Anschlusswert", L" = ", L""},
    {L"#VEL", L"Wasserzufluss", L" = ", L"l/s"},
    {L"#BDN", L"Mindestnennweite(n)", L"", L""},
    {L"#SPM", L"Sp\u00fclmengen", L"", L"l"},
    {L"#AWC", L"Anzahl WCs f\u00fcr Berechnung ", L" = ", L""},
    {L"#FLA", L"Niederschlagsfl\u00e4che", L" = ", L"m\u00b2"},
};

}  // namespace

// The three texts are emptied before the search, so an unknown code leaves nothing of an earlier
// call in them. The result is needed to tell an unknown code from #KOM, which returns true with
// all three empty.
bool GetTecCodeCaption(const CString& code, CString& caption, CString& separator, CString& unit) {
  caption.Empty();
  separator.Empty();
  unit.Empty();
  // Only the first four characters count, so a whole line such as "#ZTA 0.5" finds the entry of
  // #ZTA. A shorter text such as "#ZT" matches no entry.
  const CString head = code.Left(4);
  for (const CodeCaption& entry : kCaptions) {
    // Case is ignored, so "#zta" is found as well.
    if (head.CompareNoCase(entry.code) != 0) continue;
    // An empty caption skips the translation and leaves the text emptied above.
    if (*entry.caption) caption = TranslateModuleText(entry.caption);
    separator = entry.separator;
    // The unit goes through the unit translation rather than the text translation used for the
    // caption.
    if (*entry.unit) unit = vxTranslation::TranslateUnits(entry.unit);
    return true;
  }
  return false;
}
