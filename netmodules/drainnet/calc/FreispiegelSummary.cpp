// The summary of a gravity installation: counts by medium, lengths, heights, the size and slope
// ranges, the vent kinds and the longest flow paths, as plain text lines.
#include <utility>

#include <netframework/ModuleTranslate.h>
#include <netframework/ResultFiles.h>

#include "drainnet/AwUtilities.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The flow path's own medium: that of its section at the drain end.
int PathMedium(const vxNetFliessweg* path) {
  // An empty path answers 0, the value by which buildFreispiegelSummary leaves it out.
  const vxNetTeilstreckeArray& run = path->getTeilstrecken();
  return run.GetSize() ? run[run.GetSize() - 1]->getMedium() : 0;
}

// Both results are set to zero before summing, so a path without sections gives 0 and 0 whatever
// the caller passed in.
void PathLengths(const vxNetFliessweg* path, float& length, float& height) {
  length = height = 0.0f;
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
    length += static_cast<float>(path->getTeilstrecken()[i]->getLength());
    height += static_cast<float>(path->getTeilstrecken()[i]->getHeightDifference());
  }
}

// The format is translated before the value goes in, so a translated text has to keep the one
// floating-point placeholder.
CString Fmt(const wchar_t* format, double value) {
  CString text;
  text.Format(ModuleTranslate(format), value);
  return text;
}

CString Count(const wchar_t* format, int value) {
  CString text;
  text.Format(ModuleTranslate(format), static_cast<long>(value));
  return text;
}

// A number, or "-" when no section gave one.
CString OrDash(bool given, const wchar_t* format, double value) {
  // The value has been computed by the caller even when the dash is returned, so a caller that
  // divides must guard its own division.
  if (!given) return L"-";
  CString text;
  text.Format(format, value);
  return text;
}

// The summary's lines from the installation's statistics: its name, the counts of each medium, the
// vent kinds, the sums of lengths and heights, the ranges of DN and slope, the longest flow paths.
void WriteSummaryLines(vxNetAnlage& installation, const vxNetAnlage::FreispiegelStatistik& st) {
  CStringArray& lines = installation.getSummaryLines();
  // Emptied first, so building the summary again replaces the old lines instead of adding to them.
  lines.RemoveAll();
  const CString hyphens80(L'-', 80), hyphens51(L'-', 51);
  auto add = [&lines](const CString& text) { AppendLineToArray(lines, text); };
  CString name = installation.getDisplayName();
  if (name.IsEmpty()) name = ModuleTranslate(L"Unbenannt");
  CString title;
  title.Format(ModuleTranslate(L"Aktuelle Anlage: \"%s\" "), name.GetString());
  add(title);
  add(L"");
  add(ModuleTranslate(installation.isNotentwaesserung() ? L"Das Freispiegel-Notentwässerungssystem enthält:"
                                                        : L"Das Freispiegel-Entwässerungssystem enthält:"));
  add(hyphens80);
  add(L"");
  // Heading and counts of one medium. The path line is turned off for mixed sections, because
  // buildFreispiegelSummary counts a mixed path under both rain and foul water and keeps no third
  // path count.
  auto block = [&](bool leadingBlank, int medium, int paths, int sections, int components, bool withPaths) {
    if (leadingBlank) add(L"");
    add(GetMediumName(medium) + L":");
    add(hyphens80);
    if (withPaths) add(Count(L"%ld Fließwege", paths));
    add(Count(L"%ld Teilstrecken", sections));
    add(Count(L"%ld Bauteile", components));
  };
  if (st.wastePaths > 0) block(false, 1, st.wastePaths, st.wasteSections, st.wasteComponents, true);
  if (st.rainPaths > 0) block(true, 2, st.rainPaths, st.rainSections, st.rainComponents, true);
  if (st.mixedSections > 0) block(true, 3, 0, st.mixedSections, st.mixedComponents, false);
  if (st.ventPaths > 0) {
    block(true, 4, st.ventPaths, st.ventSections, st.ventComponents, true);
    add(L"");
    add(ModuleTranslate(L"Verwendete Lüftungsarten:"));
    add(hyphens80);
    // Reads the bit mask set in buildFreispiegelSummary, where bit n stands for kind n, except
    // that bit 1 covers kinds 1 and 2. Bits 7 to 10 share one entry under the name of kind 7: a
    // network with kinds 8 and 9 prints that line once.
    const auto flagged = [&st](int bit) { return (st.ventKinds & (1u << bit)) != 0; };
    for (const auto& [shown, kind] :
         {std::pair{flagged(1), 1}, std::pair{flagged(5), 5}, std::pair{flagged(3), 3}, std::pair{flagged(4), 4},
          std::pair{flagged(6), 6}, std::pair{flagged(7) || flagged(8) || flagged(9) || flagged(10), 7}})
      if (shown) add(L" - " + GetLueftungsartName(kind));
  }
  const bool vent = installation.hasLueftung();
  add(L"");
  add(hyphens51);
  add(ModuleTranslate(L"Summe der Rohrlängen:"));
  add(Fmt(L"- Abwasser: %8.1f m", st.length));
  if (vent) add(Fmt(L"- Lüftung : %8.1f m", st.ventLength));
  add(L"");
  add(ModuleTranslate(L"Summe der Höhendifferenzen:"));
  add(Fmt(L"- Abwasser: %8.1f m", st.height));
  if (vent) add(Fmt(L"- Lüftung : %8.1f m", st.ventHeight));
  add(L"");
  add(ModuleTranslate(L"Minimale und maximale Dimensionen:"));
  const bool anySize = st.maxDn > 0;
  add(ModuleTranslate(L"- Abwasser von DN ") + OrDash(anySize, L"%.0f", st.minDn) + ModuleTranslate(L" bis DN ") +
      OrDash(anySize, L"%.0f", st.maxDn));
  if (vent) {
    const bool anyVent = st.ventSections > 0;
    add(ModuleTranslate(L"- Lüftung  von DN ") + OrDash(anyVent, L"%.0f", st.minVentDn) + ModuleTranslate(L" bis DN ") +
        OrDash(anyVent, L"%.0f", st.maxVentDn));
  }
  add(L"");
  add(ModuleTranslate(L"Minimale und maximale Gefälle:"));
  // Two flags are needed because the two ends are gathered under different conditions: a slope of
  // 0.5 or more can become the minimum but not the maximum. If no section is flatter than that,
  // the lower end has a number and the upper end a dash.
  const bool anySlope = st.minSlope<HUGE_VAL, anyMax = st.maxSlope> 0.0;
  // The stored slope is a ratio, so 0.02 prints as 2.0 cm/m here and as 1:50 in the next line.
  add(ModuleTranslate(L"- Von ") + OrDash(anySlope, L"%.1f", 100.0 * st.minSlope) + ModuleTranslate(L" cm/m bis ") +
      OrDash(anyMax, L"%.1f", 100.0 * st.maxSlope) + L" cm/m");
  // The arguments are evaluated before OrDash decides, hence the conditionals that keep a missing
  // slope out of the division. The smallest slope gives the largest number: 0.01 and 0.02 read as
  // 1:100 to 1:50.
  add(ModuleTranslate(L"- Entspricht 1:") + OrDash(anySlope, L"%.f", anySlope ? 1.0 / st.minSlope : 0.0) +
      ModuleTranslate(L" bis 1:") + OrDash(anyMax, L"%.f", anyMax ? 1.0 / st.maxSlope : 0.0));
  auto longest = [&](const wchar_t* caption, const vxNetFliessweg* path, float length, float height) {
    // Without a path of this kind the whole block is left out, caption included.
    if (!path) return;
    add(L"");
    add(ModuleTranslate(caption));
    add(Count(L"- Fließweg-Nr. %ld", path->getNumber()));
    CString line;
    line.Format(ModuleTranslate(L"- Länge: %6.1f m,  Höhe: %6.1f m"), length, height);
    add(line);
    if (path->getTeilstrecken().GetSize() > 0) {
      CString naming;
      FormatTsBenennung(naming, path->getTeilstrecken()[0]->getSettings(), true, false);
      if (!naming.IsEmpty()) add(naming);
    }
  };
  longest(L"Längster Fließweg Schmutzwasser:", st.longestWaste, st.longestWasteLength, st.longestWasteHeight);
  longest(L"Längster Fließweg Regenwasser:", st.longestRain, st.longestRainLength, st.longestRainHeight);
  add(L"");
}

}  // namespace

// Counts the installation's gravity part (foul, rain, mixed and vent paths, sections, components,
// lengths, heights, largest and smallest DN and slope) into its statistics, then writes the summary.
void vxNetAnlage::buildFreispiegelSummary() {
  FreispiegelStatistik& st = m_statistik;
  // The statistics are a member and outlive the call, so they are reset before counting; otherwise
  // a second run would add to the first.
  st = FreispiegelStatistik();
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetFliessweg* path = m_paths[p];
    const int medium = PathMedium(path);
    // Medium 0 is what PathMedium gives for a path without sections. Vent paths are counted
    // further down from their own array, and pressure drainage stays out of this summary.
    if (medium == 0 || (medium & AW_MED_LUEFTUNG) || (medium & AW_MED_DRUCKENTWAESSERUNG)) continue;
    float length = 0.0f, height = 0.0f;
    PathLengths(path, length, height);
    if (medium & AW_MED_REGEN) {
      ++st.rainPaths;
      // The null test lets the first path in even at length 0; the strict comparison keeps the
      // earlier of two equally long paths.
      if (!st.longestRain || length > st.longestRainLength) {
        st.longestRain = path;
        st.longestRainLength = length;
        st.longestRainHeight = height;
      }
      // A path carrying both media goes on into the foul count, so one mixed path adds one to
      // rainPaths and one to wastePaths.
      if (!(medium & AW_MED_SCHMUTZ)) continue;
    }
    ++st.wastePaths;
    if (!st.longestWaste || length > st.longestWasteLength) {
      st.longestWaste = path;
      st.longestWasteLength = length;
      st.longestWasteHeight = height;
    }
  }
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    const vxNetTeilstrecke* s = m_sections[i];
    const int medium = s->getMedium();
    if ((medium & AW_MED_LUEFTUNG) || (medium & AW_MED_DRUCKENTWAESSERUNG)) continue;
    const int components = static_cast<int>(s->getBauteile().GetSize());
    // Both bits are tested first, because a mixed section would also match the rain branch below.
    if ((medium & AW_MED_SCHMUTZ) && (medium & AW_MED_REGEN)) {
      ++st.mixedSections;
      st.mixedComponents += components;
    } else if (medium & AW_MED_REGEN) {
      ++st.rainSections;
      st.rainComponents += components;
    } else {
      ++st.wasteSections;
      st.wasteComponents += components;
    }
    const int dn = s->getNennweite();
    if (dn > st.maxDn) st.maxDn = static_cast<int16_t>(dn);
    // A size of 0 is skipped, or one section without a DN would pull the minimum down to 0.
    if (dn > 0 && dn < st.minDn) st.minDn = static_cast<int16_t>(dn);
    const double slope = s->getGefaelle();
    if (slope < 0.5 && slope > st.maxSlope) st.maxSlope = slope;
    if (slope > 0.0 && slope < st.minSlope) st.minSlope = slope;
    st.length += static_cast<float>(s->getLength());
    st.height += static_cast<float>(s->getHeightDifference());
  }
  if (hasLueftung()) {
    st.ventPaths = static_cast<int>(m_ventPaths.GetSize());
    st.ventSections = static_cast<int>(m_ventSections.GetSize());
    for (INT_PTR i = 0; i < m_ventSections.GetSize(); ++i) {
      const vxNetTeilstrecke* s = m_ventSections[i];
      st.ventComponents += static_cast<int>(s->getBauteile().GetSize());
      const int kind = s->getLueftungsart();
      // Kinds 1 and 2 share bit 1 and so appear as one line; a kind outside 1 to 10 sets no bit.
      if (kind == 1 || kind == 2) st.ventKinds |= 1u << 1;
      if (kind >= 3 && kind <= 10) st.ventKinds |= 1u << kind;
      const int dn = s->getNennweite();
      if (dn > st.maxVentDn) st.maxVentDn = static_cast<int16_t>(dn);
      if (dn < st.minVentDn) st.minVentDn = static_cast<int16_t>(dn);
      st.ventLength += static_cast<float>(s->getLength());
      st.ventHeight += static_cast<float>(s->getHeightDifference());
    }
  }

  WriteSummaryLines(*this, st);
}
