// The drinking-water module's colour-data entries of the colour display: the
// network's or the circulation's ("Z") entries, then the common ones.
#include <netframework/ModuleTranslate.h>
#include <netframework/model/DisplayColor.h>

#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"

namespace {

// Rebuilds the list of values that the colour display offers for the drinking-water module. The
// member function empties the list and appends entries through the two helpers, so the order of
// its statements is the order of the list. The calculation standard from the module settings and
// netKind decide which rows appear; the insulation, geometry and hygiene rows follow in both
// cases. Each entry carries a data key, and the colour-data dialog looks that key up in its own
// table to find the values, so a new key needs a row there as well.
constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);

// The caption is the translation key as well as the German text. The unit is only a label: nothing
// here converts a value to it.
struct Row {
  const wchar_t* caption;
  const wchar_t* key;
  const wchar_t* unit;
  bool scale;
  int precision;
};

void Add(vxDisplayColor& d, const CString& caption, const wchar_t* key, const CString& unit, bool scale, int precision,
         COLORREF low = kBlue, COLORREF high = kRed, BYTE hygiene = 0) {
  SColorData e;
  e.caption = caption;
  e.dataKey = key;
  e.unit = unit;
  e.continuous = scale ? 1 : 0;
  // An entry without a scale stores 0 for both colours whatever the caller passed, so the blue and
  // red defaults count only for continuous entries.
  e.lowColor = scale ? low : 0;
  e.highColor = scale ? high : 0;
  e.precision = precision;
  // The hygiene argument ends up in the hidden field: 1 for the simulation entries at the end of
  // the list, 0 for the rest.
  e.hidden = hygiene;
  d.addColorData(e);
}

// Covers the plain case only. Entries with their own colours, a translated unit or the hygiene
// mark have to call Add directly.
void AddRow(vxDisplayColor& d, const Row& r, bool translate = true) {
  Add(d, translate ? ModuleTranslate(r.caption) : CString(r.caption), r.key, r.unit, r.scale, r.precision);
}

}  // namespace

void vxDisplayColor::initColorData() {
  clearColorData();
  const C1988Config* settings = GetModuleSettings();
  // Without settings the list is built as for DIN 1988-300, so it then includes the simultaneity
  // and usage-unit rows.
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const bool snip = standard == kStdSnip;
  // Any other value of netKind, an empty one included, gets the network rows.
  if (netKind != L"Z") {
    for (const Row& r : {Row{L"Geschwindigkeit", L"CLR_GESCHW", L"m/s", true, 2},
                         Row{L"Summenvolumenstrom Warm+Kalt", L"CLR_QKW_QWW", L"l/s", true, 2},
                         Row{L"Dauervolumenstrom Warm+Kalt", L"CLR_QKD_QWD", L"l/s", true, 2},
                         Row{L"Löschwasservolumenstrom", L"CLR_QLW", L"l/s", true, 2},
                         Row{L"Spitzenvolumenstrom", L"CLR_QS", L"l/s", true, 2}})
      AddRow(*this, r);
    // SNIP replaces the two simultaneity rows by the number of persons and of draw-off points
    // further down.
    if (!snip) {
      Add(*this, ModuleTranslate(L"Gleichzeitigkeit"), L"CLR_GLEICHZEITIGKEIT", ModuleTranslate(L"@Einheit@%"), true,
          0);
      AddRow(*this, {L"Sondergebäude Gleichzeitigkeit", L"CLR_SONDER_GLZ", L"", false, 0});
    }
    AddRow(*this, {L"Gebäudetyp", L"CLR_GEBTYP", L"", false, 0});
    if (snip) {
      AddRow(*this, {L"Anzahl Personen U", L"CLR_PERSONEN", L"", false, 0});
      AddRow(*this, {L"Anzahl Entnahmestellen N", L"CLR_NUMBERSINKS", L"", false, 0});
    }
    if (standard == kStdDin1988_300) AddRow(*this, {L"Nutzungseinheiten", L"CLR_NUTZEINH", L"", false, 0});
    AddRow(*this, {L"Teilstreckendruckverlust", L"CLR_DPGES", L"hPa", true, 2});
    // This caption is shown as written; the false skips the translation.
    AddRow(*this, {L"Ts-DruckLevel", L"CLR_TSPRESSLEVEL", L"", false, 0}, false);
    for (const Row& r :
         {Row{L"R-Wert", L"CLR_RWERT", L"hPa/m", true, 2}, Row{L"Fließdruck", L"CLR_PREST", L"hPa", true, 0},
          Row{L"Ruhedruck", L"CLR_PRUHEREST", L"hPa", false, 0},
          Row{L"Ungünstigste Fließwege", L"CLR_UFLTS", L"", false, 0}})
      AddRow(*this, r);
  } else {
    for (const Row& r : {Row{L"Zirkulation: Ts-Druckverlust", L"CLR_ZDPGES", L"hPa", true, 2},
                         Row{L"Zirkulation: R-Wert", L"CLR_ZRWERT", L"hPa/m", true, 2},
                         Row{L"Zirkulation: Massenstrom", L"CLR_ZMASSSTROM", L"kg/h", true, 1},
                         Row{L"Zirkulation: Geschwindigkeit", L"CLR_ZGESCHW", L"m/s", true, 2},
                         Row{L"Zirkulation: Temperatur", L"CLR_ZTEMP", L"°C", true, 1}})
      AddRow(*this, r);
    AddRow(*this, {L"Zirkulation: Temperaturänderung", L"CLR_ZTEMPDIFF", L"K/m", true, 3});
    AddRow(*this, {L"Zirkulation: Rohrwärmeverlust", L"CLR_ZQSPEZ", L"W/m", true, 1});
  }
  Add(*this, ModuleTranslate(L"Umgebung: Prozentuale Dämmstärke (EnEV)"), L"CLR_ISOPROZENT", L"%", false, 2);
  for (const Row& r : {Row{L"Umgebung: Dämmungsdicke", L"CLR_ISODICKE", L"mm", false, 2},
                       Row{L"Umgebung: Wärmeleitfähigkeit Dämmung", L"CLR_ISOLAMBDA", L"W/(mK)", false, 2},
                       Row{L"Umgebung: Dämmungssystem", L"CLR_ISOSYSTEM", L"-", false, 2},
                       Row{L"Umgebung: Temperatur", L"CLR_UMGTEMP", L"°C", false, 2},
                       Row{L"Umgebung: Materialsystem", L"CLR_MATERIAL", L"-", false, 2},
                       Row{L"Material-Einstellung", L"CLR_MATEINSTELLUNG", L"-", false, 2},
                       Row{L"Geometrie: Außendurchmesser x Wandstärke", L"CLR_DAxS", L"mm", false, 2},
                       Row{L"Geometrie: Nennweite", L"CLR_DN", L"-", false, 2},
                       Row{L"Geometrie: festgesetzte Nennweite", L"CLR_DNFIX", L"-", false, 2},
                       Row{L"Geometrie: Innendurchmesser", L"CLR_DINNEN", L"mm", false, 2},
                       Row{L"Geometrie: Editierte TS-Länge", L"CLR_EDITLAENGE", L"-", false, 2},
                       Row{L"Geometrie: Zusatzbogen", L"CLR_ZUSATZBOGEN", L"", false, 2}})
    AddRow(*this, r);
  // The entries of the hygiene simulation.
  Add(*this, ModuleTranslate(L"Transienter Temperaturverlauf"), L"CLR_HPLUS_TRANSIENT_TEMPERATUR", L"°C", true, 1,
      kBlue, kRed, 1);
  // Caption and unit equal those of the CLR_AQLOP_ZEIT entry below, so only the key tells the two
  // apart.
  Add(*this, ModuleTranslate(L"Zeit"), L"CLR_HPLUS_ZEIT", L"min", true, 0, kBlue, kRed, 1);
  // The standstill themes of the ambient-temperature commands read the same pipe values.
  Add(*this, ModuleTranslate(L"Transienter Temperaturverlauf"), L"CLR_AQLOP_TRANSIENT_TEMPERATUR", L"°C", true, 1,
      kBlue, kRed, 1);
  Add(*this, ModuleTranslate(L"Zeit"), L"CLR_AQLOP_ZEIT", L"min", true, 0, kBlue, kRed, 1);
  Add(*this, ModuleTranslate(L"Hygiene-Status"), L"CLR_HYGIENE_STATUS", L"", false, 0, 0, 0, 1);
  // The scale runs from red to green, so a low flushing velocity stands out as the poor end.
  Add(*this, ModuleTranslate(L"Spülgeschwindigkeit"), L"CLR_HYGIENE_SPUELUNG", L"m/s", true, 2, kRed, kGreen, 1);
  Add(*this, ModuleTranslate(L"Strömungsform"), L"CLR_HYGIENE_SPUELUNG2", L"", false, 2, 0, 0, 1);
  // Only the low end of the Reynolds scale depends on the firm key: blue for HARNEK, orange
  // otherwise.
  Add(*this, ModuleTranslate(L"Reynoldszahl"), L"CLR_HYGIENE_SPUELUNG3", L"-", true, 0,
      GetModuleProfile().firmKey == L"HARNEK" ? kBlue : RGB(255, 100, 0), kGreen, 1);
}
