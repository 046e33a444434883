// The automatic fixing run: the rules of the pipe systems, the cutting of a siphonic installation
// into straight runs, the choice of a rule per run and the hand-over to the fixing module through
// fixed record layouts.
#include "drainnet/AutoBefestigung.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <PipeTab/DimTab.h>
#include <afx/library.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelPlacementGrid.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetAnschluss.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Length bounds up to this tiny value count as not set. ReadRegel stores 0 for a bound it can't
// read, which therefore means open.
constexpr float kNoBound = 1.1920929e-7f;

// A missing part or connection yields the origin, so callers get a point in every case.
vxBasePoint3d Connection(const vxNetBauteil* c, int i) {
  const vxNetAnschluss* a = c ? c->getAnschlussAt(i) : nullptr;
  return a ? a->position : vxBasePoint3d{0, 0, 0};
}

bool IsPipe(const vxNetBauteil* c) { return c && c->getTypeCode() == AW_ROHR; }

// Every point between the first and the last lies on the segment between them within the
// tolerance; two points or fewer always fit.
bool FitsLine(const std::vector<vxBasePoint3d>& points, double tolerance) {
  if (points.size() <= 2) return true;
  const LINESEG line(points.front(), points.back());
  for (size_t i = 1; i + 1 < points.size(); ++i)
    if (!line.isPointOnSegment(points[i], tolerance, true)) return false;
  return true;
}

// Cuts an installation into straight runs of pipes, one for each call of next(). Its progress is
// kept in the visited marks of the parts and not in the object, so the marks must be cleared
// before the first call. It holds only a reference, and the installation has to outlive it.
class RunCollector {
 public:
  RunCollector(vxNetAnlage& installation, double tolerance) : m_inst(installation), m_tol(tolerance) {}

  // The section of the first pipe without traversal mark; null when none is left.
  vxNetTeilstrecke* startSection() const {
    const vxNetFliesswegArray& paths = m_inst.getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p)
      for (INT_PTR s = 0; paths[p] && s < paths[p]->getTeilstrecken().GetSize(); ++s) {
        vxNetTeilstrecke* section = paths[p]->getTeilstrecken()[s];
        for (INT_PTR k = 0; section && k < section->getBauteilCount(); ++k)
          if (IsPipe(section->getBauteilAt(k)) && !section->getBauteilAt(k)->isVisited()) return section;
      }
    return nullptr;
  }

  // Appends the section's pipes while they stay on the run's line; each pipe once.
  bool collect(vxNetTeilstrecke* section, BefestigungsLauf& run) const {
    const size_t before = run.rohre.size();
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
      vxNetBauteil* c = section->getBauteilAt(k);
      if (!IsPipe(c) || c->isVisited()) continue;
      // Pipes are marked as visited only when next() finishes the run, so until then the run's own
      // list has to be searched for duplicates.
      if (std::find(run.rohre.begin(), run.rohre.end(), c) != run.rohre.end()) continue;
      // The test works on a copy, so a rejected pipe leaves the run untouched. All earlier points
      // are checked again, because each new end point shifts the line they are measured against.
      std::vector<vxBasePoint3d> points = run.punkte;
      points.push_back(Connection(c, 0));
      points.push_back(Connection(c, 1));
      // The first pipe off the line ends this section's share. Going on could pick up a parallel
      // piece behind a bend.
      if (!FitsLine(points, m_tol)) break;
      run.punkte.swap(points);
      run.rohre.push_back(c);
    }
    return run.rohre.size() > before;
  }

  // The sections that follow the section in the installation's flow paths, in order, once each.
  std::vector<vxNetTeilstrecke*> following(const vxNetTeilstrecke* section) const {
    std::vector<vxNetTeilstrecke*> next;
    const vxNetFliesswegArray& paths = m_inst.getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      // A null path behaves like an empty one; the reference keeps the temporary array alive for
      // the loop.
      const vxNetTeilstreckeArray& all = paths[p] ? paths[p]->getTeilstrecken() : vxNetTeilstreckeArray();
      // The bound leaves out the last section, which has no successor, and also copes with an
      // empty path.
      for (INT_PTR s = 0; s + 1 < all.GetSize(); ++s)
        if (all[s] == section && all[s + 1] && std::find(next.begin(), next.end(), all[s + 1]) == next.end())
          next.push_back(all[s + 1]);
    }
    return next;
  }

  // The next run; false when no pipe is left.
  bool next(BefestigungsLauf& run) const {
    run = BefestigungsLauf{};
    vxNetTeilstrecke* current = startSection();
    if (!current) return false;
    if (collect(current, run)) {
      // Follows the flow paths as long as a following section adds at least one pipe. That section
      // becomes the new starting point, so the list of followers must be fetched again. The loop
      // ends because a pipe can join a run only once.
      for (bool grew = true; grew;) {
        grew = false;
        for (vxNetTeilstrecke* s : following(current))
          if (collect(s, run)) {
            current = s;
            collect(current, run);
            grew = true;
            break;
          }
      }
    }
    // Pipe-kind filter: a run keeps the kind of its first pipe ("EA" may follow "SA").
    size_t keep = 0;
    const CString code = run.rohre.empty() ? CString() : GetBefestigungsCode(run.rohre.front());
    for (; keep < run.rohre.size(); ++keep) {
      const CString c = GetBefestigungsCode(run.rohre[keep]);
      // With "SA" first, the kinds SA, EA, SA all stay. With "EA" first, a following "SA" ends the
      // run after one pipe.
      if (c != code && !(code == L"SA" && c == L"EA")) break;
    }
    run.rohre.resize(keep);
    // Each pipe contributed exactly two points, so keeping 2 of 3 pipes leaves 4 points.
    run.punkte.resize(std::min(run.punkte.size(), 2 * keep));
    run.laenge = 0.0;
    for (vxNetBauteil* c : run.rohre) {
      run.laenge += c->getLength();
      // Only the pipes that were kept are marked; those cut off stay available for a later run.
      // The first pipe always matches its own kind, so each run marks at least one pipe and the
      // caller's loop comes to an end.
      c->setVisited(true);
    }
    return !run.rohre.empty();
  }

 private:
  vxNetAnlage& m_inst;
  double m_tol;
};

// SetFixingModuleName changes the name through this reference, and FixingModuleHandle reads it on
// each call.
CString& FixingModuleName() {
  static CString name = kFixingModuleLibrary;
  return name;
}

// Gives null when the module or the export is missing, so callers must test the result. The cast
// is unchecked: F has to match the exported function's real signature.
template <typename F>
F FixingEntry(const char* name) {
  HMODULE library = FixingModuleHandle();
  return library ? reinterpret_cast<F>(::GetProcAddress(library, name)) : nullptr;
}

using EditGlobalsEntry = int (*)(BefestigungGlobalsFields**);
using AutoBefestigungEntry = int (*)(const char16_t*, const char16_t*, const double*, const double*, const double*,
                                     const BefestigungsPunktFields*, int32_t);

// Fills the field with zeros and copies at most N - 1 units, so the text is always terminated. A
// field of 64 takes 63 units, and longer text is cut.
template <size_t N>
void PutUtf16(char16_t (&field)[N], const CString& text) {
  std::fill(field, field + N, u'\0');
  for (int i = 0; i < text.GetLength() && i + 1 < static_cast<int>(N); ++i) field[i] = static_cast<char16_t>(text[i]);
}

// The pipe belongs to the system when it carries the system's entry as its pipe system, when its
// pipe table lies below that entry (a further system of the catalogue), or by the system's name
// (a configuration without catalogue entry).
bool SystemMatches(const AutoBefestigungsSystem& system, const vxNetBauteil* pipe) {
  // A system without a key applies to every pipe.
  if (system.key.IsEmpty()) return true;
  const CRodeVuzeSystem* own = pipe ? pipe->getRohrsystem() : nullptr;
  if (system.entry) {
    if (own && own->GetSystem() == system.entry) return true;
    const auto* rohr = dynamic_cast<const AwRohr*>(pipe);
    // A part that is not an AwRohr has no table here and can't match by this route.
    const DimTabClass* table = rohr ? rohr->getDimTab() : nullptr;
    CString entryName, tableName;
    // The full name of the table must start with the entry's name and a dot. The dot makes the
    // match stop at a level: entry "A.B" accepts "A.B.C" but not "A.BX".
    return table && table->m_hNode && matdbGetFullName(system.entry, entryName) == MATDB_OK &&
           matdbGetFullName(table->m_hNode, tableName) == MATDB_OK && !entryName.IsEmpty() &&
           tableName.Left(entryName.GetLength() + 1).CompareNoCase(entryName + L".") == 0;
  }
  return own && own->GetName().CompareNoCase(system.key) == 0;
}

// A rule from its row, completed from the fixing's logic row; false when any of them is missing.
bool ReadRegel(MATHANDLE table, MATHANDLE row, MATHANDLE fixings, AutoBefestigungsRegel& rule) {
  CString name;
  if (matdbGetKeyText(row, name) != MATDB_OK) return false;
  // The first two characters of the row key are the pipe kind, so rows "SA1" and "SA2" both serve
  // "SA". FixInstallation compares this with the code of a run's first pipe.
  rule.typ = name.Left(2);
  if (matdbReadCellText(rule.befestigung, table, row, 0, 0) != MATDB_OK || rule.befestigung.IsEmpty()) return false;
  if (matdbReadCellText(rule.befehl, table, row, 0, 1) != MATDB_OK) return false;
  // An unreadable flag makes the rule inactive but does not discard it.
  if (matdbReadCellInt(rule.aktiv, table, row, 0, 2) != MATDB_OK) rule.aktiv = 0;
  const MATHANDLE fixing = AwFindNode(fixings, rule.befestigung);
  const MATHANDLE logic = fixing ? AwFindNode(fixing, L"Logik") : 0;
  // The logic row is found with the command from the rule's own row. This has to come first, since
  // the command may be replaced by the logic row's text below.
  const MATHANDLE line = logic ? FixingCatalogueRow(logic, rule.befehl) : 0;
  if (!line || matdbReadCellText(rule.anzeige, logic, line, 0, 0) != MATDB_OK) return false;
  CString text;
  if (matdbReadCellText(text, logic, line, 0, 3) == MATDB_OK && !text.IsEmpty()) rule.befehl = text;
  if (matdbReadCellText(text, logic, line, 0, 4) == MATDB_OK && !text.IsEmpty()) rule.optionen = text;
  if (matdbReadCellInt(rule.variante, logic, line, 0, 1) != MATDB_OK) rule.variante = 0;
  // Variant and bounds are optional, and a cell that can't be read becomes 0.
  if (matdbReadCellInt(rule.dnVon, logic, line, 0, 5) != MATDB_OK) rule.dnVon = 0;
  if (matdbReadCellInt(rule.dnBis, logic, line, 0, 6) != MATDB_OK) rule.dnBis = 0;
  if (matdbReadCellFloat(rule.laengeVon, logic, line, 0, 7) != MATDB_OK) rule.laengeVon = 0.0f;
  if (matdbReadCellFloat(rule.laengeBis, logic, line, 0, 8) != MATDB_OK) rule.laengeBis = 0.0f;
  return true;
}

// Removes the existing fixings and then has the module draw new ones run by run. The result counts
// the runs for which the module returned a positive number; it is 0 when the module or its globals
// can't be reached.
int FixInstallation(vxNetAnlage& installation) {
  CADWrapper* cad = CadInterface::Get();
  RemoveBefestigungen(&installation);
  if (cad) cad->updateDisplay();
  const auto edit = FixingEntry<EditGlobalsEntry>("editGlobals");
  BefestigungGlobalsFields* globals = nullptr;
  if (!edit || !edit(&globals) || !globals) return 0;
  // The globals belong to the module and are overwritten for each rule tried. This copy is put
  // back at the end, so a new early return after this point would have to restore it too.
  const BefestigungGlobalsFields kept = *globals;
  const double u = cad ? cad->getDrawingUnit(false) : 1.0;
  // The tolerance is ten drawing units; a unit that is zero or negative is replaced by 1, which
  // gives 10.
  const double tolerance = 10.0 * (u > 0.0 ? u : 1.0);
  const vxNetBauteilArray& parts = installation.getBauteile();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (parts[i]) parts[i]->setVisited(false);
  const C12056Config* c = GetAwConfig();
  // The configuration can only raise the minimum: 0.1 still gives 0.2, while 0.5 gives 0.5.
  const double minimum = std::max(c ? c->minLengthFix : 0.2, 0.2);
  const AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  const RunCollector collector(installation, tolerance);
  int fixed = 0;
  BefestigungsLauf run;
  while (collector.next(run)) {
    // Pipes of a short run are already marked, so they are passed over and don't turn up again.
    if (run.laenge < minimum) continue;
    schienenAbschnitt section;
    section.ersterRohr = run.rohre.front()->getId();
    section.letzterRohr = run.rohre.back()->getId();
    section.start = Connection(run.rohre.front(), 0);
    section.ende = Connection(run.rohre.back(), 1);
    const vxBasePoint3d direction = MountingDirection(section.start, section.ende);
    const CString code = GetBefestigungsCode(run.rohre.front());
    // Set by the first rule that yields fixing points, and no further rule is then tried for this
    // run. This holds even if the drawing call fails afterwards.
    bool done = false;
    for (const AutoBefestigungsSystem& system : config.systeme) {
      // The first pipe stands for the whole run, both for the system and for the pipe kind.
      if (done || !SystemMatches(system, run.rohre.front())) continue;
      for (const AutoBefestigungsRegel& rule : system.regeln) {
        if (done || rule.aktiv <= 0 || rule.typ != code) continue;
        const bool rail = rule.befehl == kCmdSchieneUndSchellen;
        if (!rail && rule.befehl != kCmdSchellenOhneSchiene) {
          ShowModuleMessageBox(L"Error Automatic-Fixation: Command is not valid!", MB_OK | MB_ICONINFORMATION);
          continue;
        }
        befestigungGlobals record;
        record.katalog = config.hersteller;
        record.system = rule.befestigung;
        // Variants below 1 leave the text empty; variant 2 becomes "_2".
        if (rule.variante >= 1) record.variante.Format(L"_%d", rule.variante);
        record.befestigung = rail ? L"RohrschellenSchiene" : L"RohrschellenWand";
        // Writes straight into the module's own globals, so it must happen before the module is
        // asked to draw.
        ToFields(record, *globals);
        section.optionen = rule.optionen;
        section.minDn = rule.dnVon;
        section.maxDn = rule.dnBis;
        section.minLaenge = rule.laengeVon;
        section.maxLaenge = rule.laengeBis;
        SchienenInfo info;
        // Without usable points the search goes on with the next rule.
        if (!GetSchienenInfo(section, info) || info.punkte.empty()) continue;
        done = true;
        const auto draw = FixingEntry<AutoBefestigungEntry>("autoBefestigung");
        if (!draw) break;
        // The module takes plain arrays in a fixed layout, so the points are converted into a
        // local vector that lives until the call returns.
        std::vector<BefestigungsPunktFields> points(info.punkte.size());
        for (size_t k = 0; k < points.size(); ++k) ToFields(info.punkte[k], points[k]);
        char16_t options[192], start[64];
        PutUtf16(options, rule.optionen);
        PutUtf16(start, info.startElement);
        const double a[3] = {section.start.x, section.start.y, section.start.z};
        const double e[3] = {section.ende.x, section.ende.y, section.ende.z};
        const double d[3] = {direction.x, direction.y, direction.z};
        if (draw(options, start, a, e, d, points.data(), static_cast<int32_t>(points.size())) > 0) ++fixed;
      }
    }
  }
  *globals = kept;
  return fixed;
}

}  // namespace

void ToFields(const BefestigungsPunkt& point, BefestigungsPunktFields& fields) {
  // Clears every byte, including padding between the fields, so the module receives no leftover
  // memory contents.
  std::fill(reinterpret_cast<uint8_t*>(&fields), reinterpret_cast<uint8_t*>(&fields) + sizeof fields, uint8_t{0});
  fields.position[0] = point.position.x;
  fields.position[1] = point.position.y;
  fields.position[2] = point.position.z;
  PutUtf16(fields.element, point.element);
  fields.festpunkt = point.festpunkt ? 1 : 0;
  fields.dn = point.dn;
}

// Walks the rows one by one and returns the first whose key equals the text exactly. 0 means not
// found, which is why ReadRegel tests the result.
uint32_t FixingCatalogueRow(uint32_t table, const CString& key) {
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    CString text;
    if (matdbGetKeyText(row, text) == MATDB_OK && text == key) return row;
  }
  return 0;
}

// One configuration for the whole program: LoadAutoBefestigungsKonfig fills it and FixInstallation
// reads it. While it holds no systems, a run finds no rule and nothing is drawn.
AutoBefestigungsKonfig& GetAutoBefestigungsKonfig() {
  static AutoBefestigungsKonfig config;
  return config;
}

bool LoadAutoBefestigungsKonfig() {
  AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  const C12056Config* c = GetAwConfig();
  const CString key = c ? c->catalogueKey : CString();
  // Reloads only when the catalogue key has changed or no system was found before, so an empty
  // result is tried again on the next call.
  if (!config.systeme.empty() && config.hersteller == key) return true;
  // The old systems go before the catalogue is checked, so a failed load leaves none from another
  // catalogue behind.
  config.systeme.clear();
  config.hersteller = key;
  if (key.IsEmpty() || matdbSelectCatalog(key) != MATDB_OK) return false;
  const MATHANDLE fixings = AwFindNode(0, L"Befestigungen");
  const MATHANDLE systems = fixings ? AwFindNode(0, L"DIN1986.Systeme") : 0;
  if (!systems) return false;
  MATHANDLE entry = 0;
  for (int r = matdbGetFirstRow(systems, entry); r == MATDB_OK; r = matdbGetNextRow(systems, entry, entry)) {
    AutoBefestigungsSystem system;
    system.entry = entry;
    matdbGetKeyText(entry, system.key);
    system.name = system.key;
    const MATHANDLE rules = AwFindNode(entry, L"AutoBefestigung");
    MATHANDLE row = 0;
    for (int k = rules ? matdbGetFirstRow(rules, row) : -1; k == MATDB_OK; k = matdbGetNextRow(rules, row, row)) {
      AutoBefestigungsRegel rule;
      if (ReadRegel(rules, row, fixings, rule)) system.regeln.push_back(rule);
    }
    // Only systems with a rule.
    if (!system.regeln.empty()) config.systeme.push_back(system);
  }
  return !config.systeme.empty();
}

// Switches one rule on and switches off those of the same pipe kind whose length range may overlap
// with it. An index outside the list changes nothing.
void ActivateRegel(AutoBefestigungsSystem& system, size_t index) {
  if (index >= system.regeln.size()) return;
  AutoBefestigungsRegel& q = system.regeln[index];
  for (size_t i = 0; i < system.regeln.size(); ++i) {
    AutoBefestigungsRegel& p = system.regeln[i];
    if (i == index || p.typ != q.typ) continue;
    // Ranges that only touch count as separate: q from 2.0 and p up to 2.0 may both be active.
    // With q 1.0 to 3.0 and p 2.0 to 4.0 neither test holds, and p is switched off. An unset bound
    // can't prove separation, so it leads to the same result.
    const bool below = q.laengeVon > kNoBound && p.laengeBis > kNoBound && q.laengeVon >= p.laengeBis;
    const bool above = q.laengeBis > kNoBound && p.laengeVon > kNoBound && q.laengeBis <= p.laengeVon;
    if (!below && !above) p.aktiv = 0;
  }
  q.aktiv = 1;
}

HMODULE FixingModuleHandle() {
  static HMODULE held = nullptr;
  static CString heldName;
  // The kept handle is valid only for the name it was loaded under, so a renamed module is looked
  // up afresh.
  if (held && heldName == FixingModuleName()) return held;
  HMODULE library = ::GetModuleHandle(FixingModuleName());
  if (!library) library = ::LoadLibrary(FixingModuleName());
  // A library without this export is not accepted as the fixing module. Nothing is remembered in
  // that case, and the next call tries again.
  if (!library || !::GetProcAddress(library, "startBefestModuleFunc")) return nullptr;
  held = library;
  heldName = FixingModuleName();
  return held;
}

// Returns the former name so that the caller can restore it later.
CString SetFixingModuleName(const CString& name) {
  const CString before = FixingModuleName();
  FixingModuleName() = name;
  return before;
}

std::vector<BefestigungsLauf> CollectBefestigungsLaeufe(vxNetAnlage& installation, double tolerance) {
  // Old marks would hide pipes from the collector. Afterwards the pipes of the returned runs stay
  // marked.
  const vxNetBauteilArray& parts = installation.getBauteile();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (parts[i]) parts[i]->setVisited(false);
  std::vector<BefestigungsLauf> runs;
  const RunCollector collector(installation, tolerance);
  BefestigungsLauf run;
  while (collector.next(run)) runs.push_back(run);
  return runs;
}

vxBasePoint3d MountingDirection(const vxBasePoint3d& start, const vxBasePoint3d& end) {
  const double h = std::hypot(end.x - start.x, end.y - start.y);
  const double v = std::fabs(end.z - start.z);
  // A slope of up to 2 percent counts as level: a rise of 0.1 over 5.0 gives exactly 0.02 and the
  // direction straight up.
  if (h > 1e-10 && v / h <= 0.02) return {0, 0, 1};
  // The same limit applies to a nearly vertical run, which gets the x axis because up would point
  // along the pipe.
  if (v > 1e-10 && h / v <= 0.02) return {1, 0, 0};
  // Perpendicular to the run, in the vertical plane through it.
  const vxBasePoint3d d{end.x - start.x, end.y - start.y, end.z - start.z};
  // For d = (3, 0, 4) this gives (-12, 0, 9) with length 15, so the direction is (-0.8, 0, 0.6).
  // Its product with d is 0, and its z part is never negative.
  vxBasePoint3d n{-d.x * d.z, -d.y * d.z, d.x * d.x + d.y * d.y};
  const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Identical start and end points fail both slope tests and give a zero vector; they get the
  // upward direction instead of a division by zero.
  return l > 1e-12 ? vxBasePoint3d{n.x / l, n.y / l, n.z / l} : vxBasePoint3d{0, 0, 1};
}

// A null argument handles all pressure drainage installations of the network. A given installation
// is handled only if it is in the network's list and is of that kind.
int RunAutoBefestigung(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return 0;
  int fixed = 0;
  const vxNetAnlageArray& all = net->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    if (!all[i] || !all[i]->isDruckentwaesserung()) continue;
    if (installation && all[i] != installation) continue;
    fixed += FixInstallation(*all[i]);
  }
  return fixed;
}

void DeleteBefestigungen(vxNetAnlage* installation) { RemoveBefestigungen(installation); }

CString GetFixingLayerName() {
  CString layer;
  GetBefestigungsLayer(layer);
  return layer;
}
