// The contents of the four gravity printouts: the processing data with the network statistics,
// the calculation results per section, the drainage fixtures and the venting.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/SnipGebaeude.h>
#include <netframework/FormattedText.h>

#include "drainnet/AwAblauf.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The value of the configured calculation method that switches the printouts to their SP30 form:
// other column headings, extra notes in the processing data and a different split of the flow
// columns in the section rows.
constexpr int kSp30 = 3;

CString Unit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

// The text to look up is the prefix joined to the heading, so plain and marked form are two
// separate lookups. With textRun the plain form is taken, otherwise the one carrying the <sub>
// tags.
CString Heading(const wchar_t* plain, const wchar_t* marked, bool textRun) {
  return ModuleTranslate(CString(L"@Spaltenüberschrift@") + (textRun ? plain : marked));
}

// Without a configuration the result is 0, which never equals kSp30, so the callers fall back to
// the DU and Qww layout.
int Standard() {
  const C12056Config* c = GetAwConfig();
  return c ? c->verfahren : 0;
}

CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// A null installation is allowed and gives a head with the program name only; the processing data
// use it that way. An installation without a display name gets a translated substitute, so ANLAGE
// is never left blank for want of a name.
void AddHead(CDataTree* node, vxNetAnlage* installation) {
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetAwModuleTitle());
  if (!installation) return;
  CString name = installation->getDisplayName();
  if (name.IsEmpty()) name = ModuleTranslate(L"Unbenannte Anlage");
  node->AddValue(L"ANLAGE", name);
}

// The medium abbreviation of a section's medium code ("D" for a pressure pipe).
CString MediumAbbreviation(int medium) {
  // A pressure pipe hands its whole medium code to the lookup. For the rest the code is first cut
  // down to the waste, rain and vent bits, so that additional flags do not disturb the lookup.
  return GetMediumKuerzel((medium & AW_MED_DRUCKLEITUNG) ? medium : (medium & (AW_MED_MISCH | AW_MED_LUEFTUNG)));
}

// With an abbreviation "S" and the number 12 the result is "S12". The section must not be null.
CString SectionName(const vxNetTeilstrecke* s) {
  CString text;
  text.Format(L"%s%ld", MediumAbbreviation(s->getMedium()).GetString(), static_cast<long>(s->getNumber()));
  return text;
}

// The section's stack, storey and room names joined by ", ".
CString NamingText(const vxNetTeilstrecke* s) {
  const C12056Config* c = GetAwConfig();
  // Callers pass the first section of a path unchecked, so a null section has to end here with an
  // empty text.
  if (!s || !c) return CString();
  CString text;
  for (const CString& part : {c->getStrangName(s->getSettings().strang), c->getGeschossName(s->getSettings().geschoss),
                              c->getRaumName(s->getSettings().raum)}) {
    // Skipping empty parts before the separator is added avoids stray commas: stack "F1", no
    // storey and room "Bad" give "F1, Bad".
    if (part.IsEmpty()) continue;
    if (!text.IsEmpty()) text += L", ";
    text += part;
  }
  return text;
}

// A line break and a ':' or '|' in a name stay as they are in the tree; only the fixture names
// the layout prints on one line have their line feeds replaced.
CString OneLine(CString text) {
  // The pair has to be replaced before the single characters, otherwise a line end of "\r\n" would
  // turn into two spaces instead of one.
  text.Replace(L"\r\n", L" ");
  text.Replace(L'\n', L' ');
  text.Replace(L'\r', L' ');
  return text;
}

CString StringVariable(const wchar_t* name) {
  CString value;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(Module(), name, value, 2);
  return value;
}

// A rain variable as the calculation takes it (its default when the drawing has none).
double DoubleVariable(const wchar_t* name) {
  // The three rain names are answered from the calculation's own reading, so the printout shows
  // the values the sizing uses. Other names are read from the drawing directly and give 0.0 when
  // there is no host, no such variable or no finite number.
  const AwRainValues rain = ReadAwRainValues();
  const CString key(name);
  if (key == L"REGENSPENDE") return rain.design;
  if (key == L"FREIFLREGENSPENDE") return rain.openArea;
  if (key == L"JAHRHUNDERTREGEN") return rain.century;
  double value = 0.0;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->getDoubleVariable(Module(), name, value, 2) || !std::isfinite(value)) return 0.0;
  return value;
}

// The key is shown only when it is a known rain column key; otherwise the value stands alone. A
// known key K with 300.0 prints as "K = 300 l/(s ha)" before unit translation, since %g drops
// trailing zeros.
CString RainText(const CString& key, const wchar_t* variable) {
  CString prefix = key;
  prefix.Trim();
  prefix = IsRainColumnKey(prefix) ? prefix + L" = " : CString();
  CString text;
  text.Format(L"%s%g %s", prefix.GetString(), DoubleVariable(variable), Unit(L"l/(s ha)").GetString());
  return text;
}

// The slope is a plain ratio and must not be zero because its reciprocal is printed: 0.02 gives
// "2.0 cm/m (1:50)". AddStatistics checks for positive values before it calls this.
CString SlopeText(double slope) {
  CString text;
  text.Format(L"%.1f %s (1:%.0f)", slope * 100.0, Unit(L"cm/m").GetString(), 1.0 / slope);
  return text;
}

// Whether the captured network holds an open manhole.
bool HoldsOpenManhole() {
  // The pointer is part of the loop condition, so a missing network simply counts as one without
  // an open manhole. The search ends at the first hit.
  const vxNetContainer* net = GetNetContainer();
  for (INT_PTR i = 0; net && i < net->getTeilstrecken().GetSize(); ++i)
    if (const vxNetTeilstrecke* s = net->getTeilstrecken()[i])
      for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
        if (s->getBauteile()[k] && s->getBauteile()[k]->getSubType() == AW_APP_SCHACHT_OFFEN) return true;
  return false;
}

// The filling-degree notes of the processing data; "-" when there are none.
CString Notes(const C12056Config& c, const CNetzDaten& n) {
  CString notes;
  // These two flags choose the wording in both filling-degree blocks below. With neither foul nor
  // rain paths the blocks print their first sentence without the bracketed details.
  const bool foul = n.foulPaths > 0, rain = n.rainPaths > 0;
  if (c.verfahren == kSp30) {
    const auto line = [&notes](const CString& label, const CString& value) { notes += label + L": " + value + L"\n"; };
    line(ModuleTranslate(L"Gebäudetyp"), GetGebaeudetypName(c.gebaeude, false));
    // The building type's flows of one fixture from the standard's building table (0 for a type
    // the table does not hold).
    SNiP_GebaudeDaten building;
    GetSnipGebaeudeDaten(c.gebaeude, building);
    line(ModuleTranslate(L"@Stündlicher Durchfluss SP30.13330.2016@q0(tot,hr)"),
         FormattedNumber(L"%.2f", building.q0hrTot) + L" " + Unit(L"l/h"));
    line(ModuleTranslate(L"@Sekündlicher Durchfluss SP30.13330.2016@q0(tot)"),
         FormattedNumber(L"%.2f", building.q0Tot) + L" " + Unit(L"l/s"));
    notes += L"\n";
    line(ModuleTranslate(L"Niederschlags-Regionsfaktor n"), FormattedNumber(L"%.2f", c.rain.site.n));
    // The printed value is the design rain multiplied by 4 to the power n. With n = 0.5 the factor
    // is 2, so a design rain of 100 is shown as 200.0.
    line(ModuleTranslate(L"@Regenspende@r1,5 (Dachneigungen > 1,5%)"),
         FormattedNumber(L"%.1f", std::pow(4.0, c.rain.site.n) * DoubleVariable(L"REGENSPENDE")) + L" " +
             Unit(L"l/(s ha)"));
  }
  // This block and the manhole block are independent: with both options set and an open manhole in
  // the network, both notes appear, separated by the blank line added at the end of each.
  if (c.fuellPlus) {
    notes += ModuleTranslate(
                 L"Grundleitungen hinter dem Einleiten eines Volumenstroms aus Hebeanlagen werden mit "
                 L"erhöhtem Füllgrad bemessen") +
             L"\n";
    // The combined case has to be tested first, because each of the single cases would also match
    // a network that has both media.
    if (rain && foul)
      notes += ModuleTranslate(L"(innen/außen: SW/MW mit 0.7, außen: SW/MW nach off. Schacht mit 1.0, RW mit 0.7).");
    else if (foul)
      notes += ModuleTranslate(L"(innen/außen: SW mit 0.7, außen: SW nach off. Schacht mit 1.0).");
    else if (rain)
      notes += ModuleTranslate(c.fuellPlusSchacht ? L"(RW mit 0.7, RW nach off. Schacht mit 1.0)." : L"(RW mit 0.7).");
    notes += L"\n\n";
  }
  // The note on ground pipes after an open manhole only where the network has one.
  if (c.fuellPlusSchacht && HoldsOpenManhole()) {
    notes += ModuleTranslate(L"Grundleitungen nach offenem Schacht werden mit erhöhtem Füllgrad bemessen") + L"\n";
    if (rain && foul)
      notes +=
          ModuleTranslate(L"(außen: SW/MW mit 0.7, MW ab DN 150 mit 1.0, RW mit 0.7, RW nach off. Schacht mit 1.0).");
    else if (rain)
      notes += ModuleTranslate(L"(RW mit 0.7, RW nach off. Schacht mit 1.0).");
    else if (foul)
      notes +=
          ModuleTranslate(c.fuellPlus ? L"(innen: SW mit 0.7, außen: SW mit 1.0 nach off. Schacht)." : L"(SW mit 0.7)");
    notes += L"\n\n";
  }
  // Under SP30 the text is never empty, as the building type and flow lines are written
  // unconditionally; the dash can appear only for the other methods.
  return notes.IsEmpty() ? CString(L"-") : notes;
}

// "S1" … "S4" (or "R1" … "R4") of a longest flow path; "-" each without one.
void AddLongestPath(CDataTree* node, const wchar_t* prefix, const vxNetFliessweg* path, float length, float height) {
  // Builds the key from the prefix and a running number. The four entries are the start component,
  // the path number with its naming, the length and the height.
  const auto key = [prefix](int i) {
    CString k;
    k.Format(L"%s%d", prefix, i);
    return k;
  };
  if (!path) {
    for (int i = 1; i <= 4; ++i) node->AddValue(key(i), L"-");
    return;
  }
  if (const vxNetBauteil* start = path->getStartBauteil()) node->AddValue(key(1), OneLine(start->getDisplayName()));
  CString number;
  number.Format(ModuleTranslate(L"Nr. %ld"), static_cast<long>(path->getNumber()));
  // The naming comes from the section at index 0 and is appended only if it holds something, so a
  // path without names prints just its number.
  const CString naming = NamingText(path->getTeilstreckeAt(0));
  if (!naming.IsEmpty()) number += L" - " + naming;
  node->AddValue(key(2), number);
  node->AddValue(key(3), FormattedNumber(L"%.1f", length) + L" " + Unit(L"m"));
  node->AddValue(key(4), FormattedNumber(L"%.1f", height) + L" " + Unit(L"m"));
}

// Reads figures the container already holds and calculates none itself, so RefreshStatistics has
// to run first, as FillAwBearbeitungData does.
void AddStatistics(CDataTree* node, vxNetContainer& net) {
  const CNetzDaten& n = net.getNetzDaten();
  const CLuNetzDaten& v = net.getLuNetzDaten();
  int next = 1;
  // The keys are consecutive numbers over all groups, and a group that is left out moves the later
  // ones up. Foul water takes 1 to 4; with mixed sections present those take 5 to 7 and venting
  // starts at 8, without them venting starts at 5. The order of the blocks below therefore decides
  // which key a figure gets.
  const auto numbered = [node, &next](auto value) {
    CString key;
    key.Format(L"%d", next++);
    node->AddValue(key, value);
  };
  const auto count = [&numbered](int value) { numbered(value); };
  if (n.foulPaths > 0) {
    numbered(GetMediumName(1));
    count(n.foulPaths);
    count(n.foulSections);
    count(n.foulComponents);
  }
  if (n.mixedSections > 0) {
    numbered(GetMediumName(3));
    count(n.mixedSections);
    count(n.mixedComponents);
  }
  if (v.paths > 0) {
    numbered(GetMediumName(4));
    count(v.paths);
    count(v.sections);
    count(v.components);
  }
  if (n.rainPaths > 0) {
    numbered(GetMediumName(2));
    count(n.rainPaths);
    count(n.rainSections);
    count(n.rainComponents);
  }
  const double drain = n.totalLength, vent = v.totalLength;
  node->AddValue(L"AWRL", FormattedNumber(L"%.2f m", drain));
  node->AddValue(L"LURL", FormattedNumber(L"%.2f m", vent));
  // The label says rain water only if there are rain paths and no foul paths at all. It is used
  // for the lengths and for the size range, so both texts agree.
  const CString label = ModuleTranslate(n.foulPaths == 0 && n.rainPaths > 0 ? L"Regenwasser" : L"Abwasser");
  const CString m = Unit(L"m");
  CString lengths;
  lengths.Format(L"%s: %.2f %s\n%s: %.2f %s\n%s: %.2f %s", label.GetString(), drain, m.GetString(),
                 ModuleTranslate(L"Lüftung").GetString(), vent, m.GetString(), ModuleTranslate(L"Gesamt").GetString(),
                 drain + vent, m.GetString());
  node->AddValue(L"L1", lengths);
  // A range no section gave a size to is "-", not the search's start values.
  const auto range = [](const CString& what, int smallest, int largest) {
    // For example 50 and 100 give "DN 50 - DN 100", while a largest size of 0 or a smallest above
    // the largest gives the dash.
    if (largest <= 0 || smallest > largest) return what + L": -";
    CString text;
    text.Format(L"%s: DN %d - DN %d", what.GetString(), smallest, largest);
    return text;
  };
  CString sizes;
  // Each part depends on its own pipe length, so the entry can hold one line, two lines or
  // nothing. The line feed belongs to the drainage part and remains even when no vent line
  // follows.
  if (drain > 0.0) sizes = range(label, n.smallestDn, n.largestDn) + L"\n";
  if (vent > 0.0) sizes += range(ModuleTranslate(L"Lüftung"), v.smallestDn, v.largestDn);
  node->AddValue(L"D1", sizes);
  const double smallest = n.smallestSlope, largest = n.largestSmallSlope;
  CString slopes = L"-";
  // Values outside these limits leave the dash, which also keeps a zero away from the reciprocal
  // in SlopeText. For 0.01 and 0.02 the text becomes "1.0 cm/m (1:100) - 2.0 cm/m (1:50)"; equal
  // values are printed once.
  if (smallest > 0.0 && smallest < 0.5 && largest > 0.0) {
    slopes = SlopeText(smallest);
    if (std::fabs(smallest - largest) > 1e-9) slopes += L" - " + SlopeText(largest);
  }
  node->AddValue(L"G1", slopes);
  AddLongestPath(node, L"S", n.longestFoul, n.longestFoulLength, n.longestFoulHeight);
  AddLongestPath(node, L"R", n.longestRain, n.longestRainLength, n.longestRainHeight);
}

// Scopes in place, and whether the statistics were made under them (and for which network).
struct StatisticsKept {
  // A counter instead of a flag, so that scopes can be nested and only the end of the outermost
  // one counts.
  int scopes = 0;
  // Used only to compare addresses and never dereferenced. Null means that no statistics have been
  // made under the present scopes.
  const vxNetContainer* madeFor = nullptr;
};

// The one record shared by all scopes and by RefreshStatistics; it is created at the first call
// and lives until the program ends.
StatisticsKept& Kept() {
  static StatisticsKept kept;
  return kept;
}

// The flow paths' lengths summed from their sections (each section's taken once), then the
// network statistics.
void RefreshStatistics(vxNetContainer& net) {
  // Outside a scope each call recalculates. Inside one, only the first call for a network does,
  // and a call for a different network recalculates and takes its place. Changes to the network
  // made after that first call stay unnoticed until the scopes have ended, so the network has to
  // stay as it is during a scope.
  StatisticsKept& kept = Kept();
  if (kept.scopes > 0) {
    if (kept.madeFor == &net) return;
    kept.madeFor = &net;
  }
  // The same sums object goes through the drainage and the vent paths; a new one per path would
  // lose the knowledge of which sections have been taken already.
  vxNetFliessweg::SectionSums sums;
  for (const vxNetFliesswegArray* paths : {&net.getFliesswege(), &net.getLuFliesswege()})
    for (INT_PTR i = 0; i < paths->GetSize(); ++i)
      if ((*paths)[i]) (*paths)[i]->updateSums(sums);
  net.calculateNetzDaten();
}

// Like PressurePipe this expects a section that is not null; the callers test the pointer first.
bool Siphonic(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0; }
bool PressurePipe(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKLEITUNG) != 0; }

// Both methods fill the same two keys, so the layout needs no fields of its own for SP30; only the
// texts differ.
void AddColumnHeadings(CDataTree* heading, bool textRun) {
  if (Standard() == kSp30) {
    heading->AddValue(L"TEXTDU", Heading(L"Q0", L"Q<sub>0</sub>", textRun));
    heading->AddValue(L"TEXTQWW", Heading(L"Qs", L"Q<sub>s</sub>", textRun));
  } else {
    heading->AddValue(L"TEXTDU", Heading(L"DU", L"DU", textRun));
    heading->AddValue(L"TEXTQWW", Heading(L"Qww", L"Q<sub>ww</sub>", textRun));
  }
}

// The runoff coefficient of a longest flow path's start drain ("PS").
// The runoff coefficient C of a rain start (its roof area's, else its own); else its record's value.
double RunoffCoefficient(const vxNetBauteil* start) {
  // A dynamic_cast of a null pointer gives null, so a missing start falls through both casts and
  // ends as 0.0. StartCoefficient relies on this when it has no path.
  if (const auto* drain = dynamic_cast<const AwAblauf*>(start)) return drain->getEffectiveCoefficient();
  if (const auto* inlet = dynamic_cast<const AwStrangeingang*>(start)) return inlet->c;
  return start ? start->getTsDaten().abflusskennzahl : 0.0;
}

double StartCoefficient(const vxNetFliessweg* path) {
  return RunoffCoefficient(path ? path->getStartBauteil() : nullptr);
}

// One row of the results: list 1 (longest waste-water path), 2 (longest rain-water path) or 3.
void AddSectionRow(CDataTree* row, const vxNetTeilstrecke* s, int list) {
  // Most values are added only when they are above zero, so an absent key stands for an empty cell
  // rather than a printed 0.
  const CTsDaten& d = s->getTsDaten();
  const int medium = s->getMedium();
  const int type = s->getLeitungstyp();
  const bool sp30 = Standard() == kSp30;
  const bool pressure = PressurePipe(s);
  row->AddValue(L"TS", SectionName(s));
  row->AddValue(L"T", GetLeitungstypKuerzel(type, s->getLage()));
  // The list of the longest rain-water path carries no waste-water columns, even where its
  // sections also take foul water.
  if (list != 2) {
    if (d.kitchenSinks != 0) row->AddValue(L"KU", static_cast<int>(d.kitchenSinks));
    if (d.wcs != 0) row->AddValue(L"W", static_cast<int>(d.wcs));
    if (d.du > 0.0f) row->AddValue(L"DU", d.du, L"%.1f");
    // Under SP30 the same flow is placed by pipe type: types 3 and 7 show it here, type 5 and
    // non-pressure type 4 show it as QTOT further down. A type 5 section with 2.5 thus has QTOT
    // 2.5 and no QWW. Other methods print QWW for every type and take QTOT from its own field.
    if (d.qww > 0.0f && (!sp30 || type == 3 || type == 7)) row->AddValue(L"QWW", d.qww, L"%.1f");
    if (d.qp > 0.0f) row->AddValue(L"QP", d.qp, L"%.1f");
    if (d.qc > 0.0f) row->AddValue(L"QC", d.qc, L"%.1f");
    if (!sp30) {
      if (d.qtot > 0.0f) row->AddValue(L"QTOT", d.qtot, L"%.1f");
    } else if (d.qww > 0.0f && (type == 5 || (type == 4 && !pressure))) {
      row->AddValue(L"QTOT", d.qww, L"%.1f");
    }
  }
  if (const double fill = GetFuellungsgradAmDurchfluss(s); fill > 0.0 && !pressure) row->AddValue(L"FG", fill, L"%.1f");
  // Area and rain flow are written even when they are zero, unlike the waste-water values above.
  // The start drain's coefficient belongs to the longest-path lists only; list 3 does not get it.
  if ((medium & AW_MED_REGEN) && !pressure) {
    row->AddValue(L"A", d.rainArea, L"%.0f");
    if (list != 3) {
      const CNetzDaten& n = GetNetContainer()->getNetzDaten();
      row->AddValue(L"PS", StartCoefficient(list == 1 ? n.longestFoul : n.longestRain), L"%.2f");
    }
    row->AddValue(L"QR", d.qr, L"%.1f");
  }
  // Both the waste and the rain bit must be set, and the low three bits may hold nothing besides
  // them; foul-only and rain-only sections get no mixed flow.
  if ((medium & AW_MED_MISCH) == AW_MED_MISCH && (medium & 7) == AW_MED_MISCH) row->AddValue(L"QM", d.qm, L"%.1f");
  const double slope = s->getGefaelle();
  // The ratio is printed in percent, 0.02 as 2.0. A slope of 0.5 or more is left out, matching the
  // limit in the statistics, and so are pressure pipes and types 3 and 7.
  if (type != 3 && type != 7 && !pressure && slope < 0.5) row->AddValue(L"J", slope * 100.0, L"%.1f");
  if (d.velocity > 0.0f) row->AddValue(L"V", d.velocity, L"%.1f");
  const int dn = s->getNennweite();
  if (dn > 0) {
    if (list == 1)
      row->AddValue(L"DN", static_cast<double>(dn), L"%.0f");
    else
      row->AddValue(L"DN", dn);
  }
  const double length = s->getLength();
  // Only the full section list shows two decimals, and only up to 100 m: 12.25 stays "12.25",
  // while 120.50 is printed as "120.5". The longest-path lists always use one decimal.
  if (length > 0.0) row->AddValue(L"LAE", length, list == 3 && length <= 100.0 ? L"%.2f" : L"%.1f");
}

// Without a path the whole block is omitted, heading included. The rows hang below the heading
// node, in the order in which the path holds its sections, without the siphonic ones.
void AddLongestPathRows(CDataTree* block, const vxNetFliessweg* path, const wchar_t* title, int list, bool textRun) {
  if (!path) return;
  CDataTree* heading = block->AddChild(list == 1 ? L"A1" : L"A2");
  heading->AddValue(L"TEXT", ModuleTranslate(title));
  AddColumnHeadings(heading, textRun);
  const vxNetTeilstreckeArray& run = path->getTeilstrecken();
  for (INT_PTR i = 0; i < run.GetSize(); ++i)
    if (run[i] && !Siphonic(run[i])) AddSectionRow(heading->AddChild(L"TS"), run[i], list);
}

// The installation's own longest flow paths of each medium.
void LongestPaths(const vxNetAnlage* installation, const vxNetFliessweg*& foul, const vxNetFliessweg*& rain) {
  foul = rain = nullptr;
  // Starting below zero lets a path of length 0 be chosen when there is no other. As the
  // comparisons are strict, the first of several equally long paths wins. The lengths are read as
  // they stand, so they must have been summed before.
  float foulLength = -1.0f, rainLength = -1.0f;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    // The medium of the section the path starts in, as the network statistics take it.
    const vxNetTeilstrecke* first = path ? path->lastTeilstrecke() : nullptr;
    // If that section carries neither waste nor rain water, the path's own start medium is used. A
    // null path yields 0 and is dropped by the next test, which is what makes the later accesses
    // to the path valid.
    const int m = first && (first->getMedium() & AW_MED_MISCH) ? first->getMedium() : path ? path->getStartMedium() : 0;
    if (m == 0 || (m & (AW_MED_LUEFTUNG | AW_MED_DRUCKENTWAESSERUNG))) continue;
    // As the network statistics count them: a path of rain water only is no waste-water path.
    if (m & AW_MED_REGEN) {
      // A mixed path competes in both lists. With a mixed path of 12 m and a rain path of 15 m,
      // the rain result is the 15 m path and the foul result the 12 m one.
      if (path->getLength() > rainLength) {
        rain = path;
        rainLength = path->getLength();
      }
      if ((m & AW_MED_SCHMUTZ) == 0) continue;
    }
    if (path->getLength() > foulLength) {
      foul = path;
      foulLength = path->getLength();
    }
  }
}

}  // namespace

// Creating a scope calculates nothing; it only makes the next refresh keep its result. Nested
// scopes share the statistics made under the outer one.
AwPrintStatisticsScope::AwPrintStatisticsScope() { ++Kept().scopes; }

AwPrintStatisticsScope::~AwPrintStatisticsScope() {
  // With two scopes in place the first to end leaves a count of 1 and the result is kept; the last
  // one forgets the network, so the next refresh calculates again.
  if (--Kept().scopes == 0) Kept().madeFor = nullptr;
}

// Does nothing without a captured network. Under a scope that already has statistics for this
// network the call returns without recalculating.
void RefreshAwPrintStatistics() {
  if (vxNetContainer* net = GetNetContainer()) RefreshStatistics(*net);
}

// Fills the KOPF and STATISTIK nodes. If the network or the configuration is missing, the tree
// stays untouched. The second parameter is not used.
void FillAwBearbeitungData(CDataTree& root, bool) {
  vxNetContainer* net = GetNetContainer();
  const C12056Config* c = GetAwConfig();
  if (!net || !c) return;
  // Has to come before the figures are read: the foul-path test, the notes and the statistics node
  // below all depend on them.
  RefreshStatistics(*net);
  const CNetzDaten& n = net->getNetzDaten();
  CDataTree* head = root.AddChild(L"KOPF");
  AddHead(head, nullptr);
  // The names serve twice, as the drawing's variables and as the keys in the tree.
  for (const wchar_t* key : {L"Z_NR", L"INHALT_1", L"INHALT_2", L"GEZ_NAME", L"GEZ_DAT"})
    head->AddValue(key, StringVariable(key));
  // Copies the date just read, so this must follow the loop that fills GEZ_DAT.
  head->AddValue(L"PR_DATUM", head->GetValue(L"GEZ_DAT"));
  CADWrapper* cad = CadInterface::Get();
  head->AddValue(L"Z_NAME", cad ? cad->getDrawingName(false) : CString());
  head->AddValue(L"VERFAHREN", GetAwNormName(c->verfahren));
  head->AddValue(L"ORT", c->rain.site.name);
  head->AddValue(L"RS", RainText(c->rain.designKey, L"REGENSPENDE"));
  head->AddValue(L"FFRS", RainText(c->rain.openAreaKey, L"FREIFLREGENSPENDE"));
  head->AddValue(L"JRS", RainText(c->rain.centuryKey, L"JAHRHUNDERTREGEN"));
  // The building type and its discharge coefficient concern foul water only; a pure rain-water
  // network prints dashes for both.
  if (n.foulPaths > 0) {
    head->AddValue(L"GEBAEUDE", GetGebaeudetypName(c->gebaeude, false));
    head->AddValue(L"K", c->getAbflusskennzahl(c->gebaeude), L"%.2f");
  } else {
    head->AddValue(L"GEBAEUDE", L"-");
    head->AddValue(L"K", L"-");
  }
  head->AddValue(L"H1", Notes(*c, n));
  CDataTree* statistics = root.AddChild(L"STATISTIK");
  AddHead(statistics, nullptr);
  AddStatistics(statistics, *net);
}

// Node A receives the longest paths, node B the complete list of sections. The path lengths are
// not refreshed here, so RefreshAwPrintStatistics belongs before the first installation.
void AddAwBerechnungAnlage(vxNetAnlage* installation, CDataTree* node, bool textRun) {
  if (!installation || !node) return;
  CDataTree* a = node->AddChild(L"A");
  AddHead(a, installation);
  const vxNetFliessweg *foul = nullptr, *rain = nullptr;
  LongestPaths(installation, foul, rain);
  AddLongestPathRows(a, foul, L"Dimensionierung des längsten Fließwegs (Schmutzwasser)", 1, textRun);
  AddLongestPathRows(a, rain, L"Dimensionierung des längsten Fließwegs (Regenwasser)", 2, textRun);
  CDataTree* b = node->AddChild(L"B");
  AddHead(b, installation);
  CDataTree* b1 = b->AddChild(L"B1");
  AddColumnHeadings(b1, textRun);
  // The marks live on the sections themselves and are used elsewhere too, so they are cleared
  // before the walk, since leftovers would hide rows, and again after it.
  installation->clearTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  CString note;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    const vxNetFliessweg* path = paths[p];
    if (!path || path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& run = path->getTeilstrecken();
    for (INT_PTR i = 0; i < run.GetSize(); ++i) {
      vxNetTeilstrecke* s = run[i];
      if (!s || Siphonic(s)) continue;
      // The note of the previous row is written before the mark test. It therefore follows its row
      // directly, even when the next section was already listed by an earlier path; after the test
      // it would slip behind some later row.
      if (!note.IsEmpty()) {
        b1->AddChild(L"NOTIZ")->AddValue(L"TEXT", note);
        note.Empty();
      }
      // Paths share their downstream sections. Such a section is listed with the first path that
      // reaches it and skipped in the others.
      if (s->getMark() != 0) continue;
      s->setMark(1);
      CDataTree* row = b1->AddChild(L"TS");
      AddSectionRow(row, s, 3);
      // The text is kept in the variable after it has gone into the row, and the next section that
      // is not siphonic takes it up. After the last section it stays in the row alone.
      if (const vxNetTeilstrecke* vent = s->getLueftungsLink()) {
        note.Format(ModuleTranslate(L"- belüftet durch L%d %s"), static_cast<int>(vent->getNumber()),
                    GetLueftungsartName(vent->getLueftungsart()).GetString());
        row->AddChild(L"NOTIZ")->AddValue(L"TEXT", note);
      }
    }
  }
  installation->clearTeilstreckenMarks();
}

// Writes one row per flow path, described by the component the path starts at. Paths without a
// start component and siphonic paths are left out.
void AddAwEntwaesserungAnlage(vxNetAnlage* installation, CDataTree* node, bool textRun) {
  if (!installation || !node) return;
  const bool sp30 = Standard() == kSp30;
  CDataTree* block = node->AddChild(L"BLOCK");
  AddHead(block, installation);
  CDataTree* heading = block->AddChild(L"KOPF");
  heading->AddValue(L"TEXTDU", sp30 ? Heading(L"Q0", L"Q<sub>0</sub>", textRun) : Heading(L"DU", L"DU", textRun));
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    const vxNetFliessweg* path = paths[p];
    const vxNetBauteil* start = path ? path->getStartBauteil() : nullptr;
    if (!start || path->isDruckentwaesserung()) continue;
    const CTsDaten& d = start->getTsDaten();
    CDataTree* row = heading->AddChild(L"ZEILE");
    row->AddValue(L"FL", static_cast<int>(path->getNumber()));
    CString name = OneLine(start->getDisplayName());
    const int type = start->getTypeCode();
    if (sp30 && type == AW_STRANGEINGANG) {
      // The stack inlet's roof-slope mark: set for a roof of at most 1.5 %.
      if (const auto* inlet = dynamic_cast<const AwStrangeingang*>(start))
        name += L" (" + ModuleTranslate(inlet->flatRoof ? L"Neigung <= 1,5%" : L"Neigung > 1,5%") + L")";
    }
    const CString naming = NamingText(path->getTeilstreckeAt(0));
    // The name was freed of its line feeds above, so this break reliably separates it from the
    // stack, storey and room.
    if (!naming.IsEmpty()) name += L"\n" + naming;
    row->AddValue(L"BEZ", name);
    if (d.du > 0.0f) row->AddValue(L"DU", d.du, L"%.1f");
    if (d.qc > 0.0f) row->AddValue(L"QC", d.qc, L"%.1f");
    if (d.rainArea > 0.0f) {
      row->AddValue(L"A", d.rainArea, L"%.0f");
      row->AddValue(L"C", RunoffCoefficient(start), L"%.2f");
    }
    if (d.qr > 0.0f) {
      row->AddValue(L"QR", d.qr, L"%.1f");
      // A gully's or roof drain's capacity at its damming height.
      if (type == AW_ABLAUF) {
        const auto* drain = dynamic_cast<const AwAblaufEx*>(start);
        // A start that is not of the drain class counts as having no capacity. QRM is then still
        // added, but empty, whereas starts of another type get no QRM at all.
        const double capacity = drain ? drain->getCapacity(drain->getDesignWaterLevel()) : 0.0;
        if (capacity > 0.0)
          row->AddValue(L"QRM", capacity, L"%.1f");
        else
          row->AddValue(L"QRM", L"");
      }
    }
    // The size shown at the component takes precedence; the minimum size from its record is used
    // only when none is shown. If neither is above zero, the cell stays empty.
    const int dn = start->getShownDN() > 0 ? start->getShownDN() : d.minDn;
    if (dn > 0) row->AddValue(L"DN", dn);
  }
}

void AddAwLueftungAnlage(vxNetAnlage* installation, CDataTree* node) {
  if (!installation || !node) return;
  CDataTree* block = node->AddChild(L"BLOCK");
  AddHead(block, installation);
  CDataTree* rows = block->AddChild(L"LISTE");
  // Vent sections have clearing functions of their own. As in the section list, the marks are
  // reset on both sides of the walk, so that each section shared by several vent paths appears
  // once.
  installation->clearVentTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getLuFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& run = paths[p]->getTeilstrecken();
    for (INT_PTR i = 0; i < run.GetSize(); ++i) {
      vxNetTeilstrecke* s = run[i];
      if (!s || s->getMark() != 0) continue;
      s->setMark(1);
      CDataTree* row = rows->AddChild(L"TS");
      CString name;
      name.Format(L"%s%d", ModuleTranslate(L"@Kuerzel Lueftung@L").GetString(), static_cast<int>(s->getNumber()));
      row->AddValue(L"TS", name);
      row->AddValue(L"BEZ", GetLueftungsartName(s->getLueftungsart()));
      if (s->getNennweite() > 0) row->AddValue(L"DN", s->getNennweite());
      // The link is read here from the vent's side and leads to the section it serves;
      // AddAwBerechnungAnlage reads it from the other side to name the vent.
      if (const vxNetTeilstrecke* vented = s->getLueftungsLink()) row->AddValue(L"BELTS", SectionName(vented));
    }
  }
  installation->clearVentTeilstreckenMarks();
}
