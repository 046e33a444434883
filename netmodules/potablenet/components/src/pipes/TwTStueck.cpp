// The tee: zeta values by flow case (material table, fixed values of the old standards or the
// reference tables), their hand-over to the sections, the US reference lengths, its dimension and
// dimension text, records, labels, bill-of-material line and property dialog.
#include "netmodel/TwTStueck.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingServices.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TStueckDlg.h"
#include "netmodel/vxNetContainer.h"
#include <netcommon/CadInterface.h>
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/RefLength.h"
#include "sizing/ZetaReferenz.h"

namespace {

// The old standards' values as the tables hold them (single precision).
constexpr double kFixDisjunctBranch = static_cast<double>(1.3f);
// The float literals are widened, not rewritten as doubles, so 0.9f stays 0.89999998 rather than
// 0.9. Writing 0.9 here would shift results in the last digits against tables held in single
// precision.
constexpr double kFixConjunctBranch = static_cast<double>(0.9f);
constexpr double kFixTransit = static_cast<double>(0.3f);
constexpr double kFixConjunctCounter = 3.0;
constexpr double kFixDisjunctCounter = 1.5;
// Two counterflow values closer together than this count as equal in determineZetaValues.
constexpr double kZetaCompareTolerance = 1e-10;
constexpr int kQueryDimensionId = 21;

// Ties a tag of the technical data to the zeta member it fills, so that resetting, tag reading,
// hashing and remembering can all loop over one table.
struct ZetaTag {
  const wchar_t* tag;
  CZetaWert TwTStueck::*member;
};
// The row order is also the index order of ReferenceZetas::before and after. Both arrays take
// their size from this table, so a new row is hashed, compared and remembered without further
// changes.
const ZetaTag kTeeTags[] = {
    {L"#AAT", &TwTStueck::zetaDisjunctBranch},      {L"#ADT", &TwTStueck::zetaDisjunctTransit},
    {L"#AAV", &TwTStueck::zetaConjunctBranch},      {L"#ADV", &TwTStueck::zetaConjunctTransit},
    {L"#GAT", &TwTStueck::zetaDisjunctCounterflow}, {L"#GAV", &TwTStueck::zetaConjunctCounterflow},
};

// The key serves twice: as the parameter name an entered value is read from and as the label key
// the effective value is shown under.
struct ZetaLabel {
  const wchar_t* key;
  CZetaWert TwTStueck::*member;
};
const ZetaLabel kTeeLabels[] = {
    {L"VX_PW_ZETA_DISJUNCT_BRANCH", &TwTStueck::zetaDisjunctBranch},
    {L"VX_PW_ZETA_DISJUNCT_TRANSIT", &TwTStueck::zetaDisjunctTransit},
    {L"VX_PW_ZETA_CONJUNCT_BRANCH", &TwTStueck::zetaConjunctBranch},
    {L"VX_PW_ZETA_CONJUNCT_TRANSIT", &TwTStueck::zetaConjunctTransit},
    {L"VX_PW_ZETA_DISJUNCT_COUNTERFLOW", &TwTStueck::zetaDisjunctCounterflow},
    {L"VX_PW_ZETA_CONJUNCT_COUNTERFLOW", &TwTStueck::zetaConjunctCounterflow},
};

// Replaces the whole value, the entered part included. Recalculation uses ClearDeterminedZeta
// instead, because the user's entries have to outlast it.
void ResetZeta(CZetaWert& zeta) { zeta = CZetaWert(); }

// A stored entered value: ≤ 0 is none.
void TakeEntered(CZetaWert& zeta, double value) { zeta.setEingegeben(value); }

// Entered zeta values from the element's parameters, one per row of a key/member table.
template <class Component, class Table>
void ReadEnteredZetas(Component& component, const Table& table) {
  // The template only needs rows with `key` and `member`, so the tee's and the cross tee's tables
  // both fit.
  for (const auto& row : table) {
    // The preset of -1 means "none": if the read leaves it untouched, TakeEntered gets a value ≤ 0
    // and no entry results.
    double value = -1.0;
    ReadParameterValues(component.getId(), {{row.key, 22003, &value}});
    TakeEntered(component.*row.member, value);
  }
}

// The label value of a key/member table's zeta, when the attribute names one.
template <class Component, class Table>
bool FillZetaLabel(Component& component, vxAttribute& attribute, const Table& table) {
  return FillBauteilLabelAttribute(component, attribute, [&component, &table](vxAttribute& a) {
    // The first row whose key matches wins. Without a match the result is false and the attribute
    // is not written here.
    for (const auto& row : table)
      if (IsLabelKey(a, row.key)) {
        SetLabelReal(a, (component.*row.member).getZeta(), 22003, 2);
        return true;
      }
    return false;
  });
}

// In this code 1 means the flow leaves the tee through the connection and 0 that it enters. A
// missing connection gives -1, which matches neither and so ends up as an unknown flow case.
int32_t DirectionOf(const vxNetBauteil& c, int index) {
  const vxNetAnschluss* a = c.getAnschlussAt(index);
  return a ? a->flowDirection : -1;
}

// Checks connections 0 to 2 only. For the cross tee this means that a missing neighbour at the
// fourth connection does not count.
bool AllThreeConnected(const vxNetBauteil& c) {
  for (int i = 0; i < 3; ++i) {
    vxNetBauteil* n = nullptr;
    if (!c.getAnschlussAt(i) || !c.getConnectedBauteil(i, n)) return false;
  }
  return true;
}

// Null both for a connection without a neighbour and for a neighbour without a section, so callers
// must not dereference the result unchecked.
vxNetTeilstrecke* SectionAt(const vxNetBauteil& c, int index) {
  vxNetBauteil* n = nullptr;
  return c.getConnectedBauteil(index, n) ? n->getTeilstrecke() : nullptr;
}

// The pipe system from the first connected component that has one.
void TakePipeSystem(vxNetBauteil& c) {
  // A system already set is kept. Otherwise the lowest connection index with a system decides,
  // which matters when the neighbours belong to different systems.
  if (c.getRohrSystem()) return;
  for (int i = 0; i < 3; ++i) {
    vxNetBauteil* n = nullptr;
    if (c.getConnectedBauteil(i, n) && n->getRohrSystem()) {
      c.setRohrSystem(n->getRohrSystem());
      return;
    }
  }
}

// The material table's six values of a branch fitting, null without a table or record.
const ZetaAbzweigRecord* MaterialBranchRecord(vxNetBauteil& c) {
  CRodeVuzeSystem* system = c.getRohrSystem();
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  if (!system || !tables || !tables->loadForMaterial(system->GetSystem())) return nullptr;
  CArray<int32_t, int32_t> ids;
  // Four slots, because the cross tee fills four and the tee three. They are zeroed since
  // PipeDimensionIds leaves the slot of a neighbour that is not a pipe untouched. Only the first
  // three are used below: both run ends, then the branch.
  ids.SetSize(4);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) ids[i] = 0;
  c.getConnectionDimensions(ids);
  const MATHANDLE h0 = static_cast<MATHANDLE>(ids[0]), h1 = static_cast<MATHANDLE>(ids[1]),
                  h2 = static_cast<MATHANDLE>(ids[2]);
  // The table's mode 2 is passed to both searches as flag 1, every other mode as 0.
  const int flag = tables->getMode() == 2 ? 1 : 0;
  if (const ZetaAbzweigRecord* r = system->FindZetaAbzweig(h0, h1, h2, flag)) return r;
  // The tee the material determination chooses, when the search by connections found none.
  c.determineMaterial(0);
  // Read only after determineMaterial has run, as that call fills the article sets. The fallback
  // therefore changes the component's material as a side effect of looking up a zeta value.
  const std::vector<MATHANDLE> own = SetArticles(c.getArtikelSet(0));
  return system->FindZetaAbzweigByArticles(h0, h1, h2, own.empty() ? 0 : own.front(), SetArticles(c.getArtikelSet(1)),
                                           flag);
}

// A record value of 0 or less means the table has none. The zeta then stays undetermined, and the
// fixed or reference values may still fill it.
void TakeTableValue(CZetaWert& zeta, float value) {
  if (value > 0.0f) SetDeterminedZeta(zeta, value, CZetaWert::kMaterial);
}

// Ranks below the material table: a zeta that already counts as a table value is kept.
void TakeFixed(CZetaWert& zeta, double value) {
  if (!zeta.isTabellenwert()) SetDeterminedZeta(zeta, value, CZetaWert::kReference);
}

MATHANDLE MaterialOf(const vxNetBauteil& c) { return c.getRohrSystem() ? c.getRohrSystem()->GetSystem() : 0; }

// Same precedence as TakeFixed. The skip also makes the result depend on what the zeta held
// before, which is why ReferenceLookup compares the earlier values too.
void TakeReference(const vxNetBauteil& c, const CString& family, const wchar_t* key, int dn, CZetaWert& zeta) {
  if (!zeta.isTabellenwert()) GetZetaReferenz().getZeta(MaterialOf(c), family, key, dn, zeta);
}

// The reference tables' values of tees, by everything they are read with: thousands of tees read
// the same few hundred combinations at every section calculation, and the tables stay until the
// reference holder forgets them (its generation). A combination may sit in any of kReferenceProbes
// slots from the one its hash names; when all of them hold others, they are taken in turn.
constexpr size_t kReferenceSlots = 1024;  // a power of two
// The probed slots are consecutive and wrap at the end of the table: from slot 1022 they are 1022,
// 1023, 0 and 1.
constexpr size_t kReferenceProbes = 4;

// One remembered lookup. Everything down to `before` is the key, `after` is the result. The
// earlier zetas belong to the key because values from the material table suppress single lookups,
// so the same DNs can lead to different results.
struct ReferenceZetas {
  bool used = false;
  uint64_t generation = 0;
  MATHANDLE material = 0;
  int dn0 = 0, dnBranch = 0, dnRun = 0;
  bool manufacturer = false;
  CString family;
  std::array<CZetaWert, std::size(kTeeTags)> before, after;  // in the order of kTeeTags
};

// Compares bit patterns, matching the hash, which mixes the same bits. A NaN therefore equals an
// identical NaN, while 0.0 and -0.0 differ; such a difference only costs a repeated lookup.
bool SameZeta(const CZetaWert& a, const CZetaWert& b) {
  return std::bit_cast<uint64_t>(a.entered) == std::bit_cast<uint64_t>(b.entered) &&
         std::bit_cast<uint64_t>(a.determined) == std::bit_cast<uint64_t>(b.determined) && a.source == b.source;
}

// The inputs of one tee's reference lookups and the slot they fall into.
class ReferenceLookup {
 public:
  // Must be constructed after the material table's values are in and before the first reference
  // lookup, because the hash is taken from the zetas as they stand now. The order of use is
  // take(), and if that fails keepInputs(), the lookups, keepResults().
  ReferenceLookup(TwTStueck& tee, const CString& family, MATHANDLE material, int dn0, int dnBranch, int dnRun)
      : m_tee(tee), m_family(family), m_material(material), m_dn0(dn0), m_dnBranch(dnBranch), m_dnRun(dnRun) {
    const C1988Config* settings = GetModuleSettings();
    // Without module settings the manufacturer option counts as off. It is part of the key, so
    // switching it cannot bring back values remembered under the other setting.
    m_manufacturer = settings && settings->manufacturerZeta != 0;
    // Read once here, so inputs and results are filed under the generation that was valid before
    // the lookups began.
    m_generation = GetZetaReferenz().generation();
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(material);
    // Packs the three DNs into one word, 20 bits apart, so that DNs below 1048576 do not overlap:
    // run A 25, branch 20 and run B 15 differ from the same numbers in another order. holds()
    // compares each DN separately, so a collision here does no harm.
    mix(static_cast<uint64_t>(dn0) << 40 ^ static_cast<uint64_t>(dnBranch) << 20 ^ static_cast<uint64_t>(dnRun));
    mix(m_manufacturer);
    // The family by where its text lives (the pipe table's, or the one default): the slot is only
    // where the search starts, holds() compares the text itself.
    mix(reinterpret_cast<uintptr_t>(static_cast<const wchar_t*>(family)));
    mix(static_cast<uint64_t>(family.GetLength()));
    // The zetas enter the hash with entered value, determined value and source, the same three
    // parts SameZeta compares. Tees with different entries thus usually start at different slots.
    for (const ZetaTag& t : kTeeTags) {
      const CZetaWert& z = tee.*t.member;
      mix(std::bit_cast<uint64_t>(z.entered));
      mix(std::bit_cast<uint64_t>(z.determined));
      mix(static_cast<uint64_t>(static_cast<uint32_t>(z.source)));
    }
    // The multiplications above carry no high bits into the low ones: mixed down (fmix64).
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    // The mask replaces a modulo, which is only correct while the number of slots is a power of
    // two.
    m_first = h & (kReferenceSlots - 1);
  }

  // Takes the remembered values when one of the combination's slots holds it.
  bool take() {
    // All probes are tried even past an empty slot, since a slot of an old generation may lie
    // before a valid one.
    for (size_t p = 0; p < kReferenceProbes; ++p) {
      ReferenceZetas& r = Slots()[(m_first + p) & (kReferenceSlots - 1)];
      if (!holds(r)) continue;
      // Copies whole zetas with their sources, so the tee afterwards looks as it would after real
      // lookups, and isTabellenwert() answers alike.
      for (size_t i = 0; i < std::size(kTeeTags); ++i) m_tee.*kTeeTags[i].member = r.after[i];
      return true;
    }
    return false;
  }
  // Before the lookups: their inputs (into a free slot of the combination's, else the next in
  // turn); after them: their results.
  void keepInputs() {
    // Looks for a slot that is unfinished or from an older generation. Stale entries are not
    // cleared anywhere, they are simply overwritten here.
    m_slot = nullptr;
    for (size_t p = 0; p < kReferenceProbes && !m_slot; ++p) {
      ReferenceZetas& r = Slots()[(m_first + p) & (kReferenceSlots - 1)];
      if (!r.used || r.generation != m_generation) m_slot = &r;
    }
    if (!m_slot) {
      // The counter is shared by all combinations of the thread. `%` binds before `+`, so it picks
      // an offset from 0 to 3: turn 5 replaces the second probe slot.
      thread_local size_t turn = 0;
      m_slot = &Slots()[(m_first + turn++ % kReferenceProbes) & (kReferenceSlots - 1)];
    }
    ReferenceZetas& r = *m_slot;
    // The slot is invalid while it is being rewritten. Should a lookup leave by an exception, the
    // half-filled entry is not found by a later take().
    r.used = false;
    r.generation = m_generation;
    r.material = m_material;
    r.dn0 = m_dn0;
    r.dnBranch = m_dnBranch;
    r.dnRun = m_dnRun;
    r.manufacturer = m_manufacturer;
    // Stored as a string of its own, because m_family only refers to the section's text, which the
    // slot may outlive.
    r.family = m_family;
    // Has to happen before the lookups, which overwrite these members in the tee.
    for (size_t i = 0; i < std::size(kTeeTags); ++i) r.before[i] = m_tee.*kTeeTags[i].member;
  }
  // Requires keepInputs() before it: m_slot is null until then.
  void keepResults() {
    ReferenceZetas& r = *m_slot;
    for (size_t i = 0; i < std::size(kTeeTags); ++i) r.after[i] = m_tee.*kTeeTags[i].member;
    // Set last, as this is what makes the entry visible to holds().
    r.used = true;
  }

 private:
  // One table per thread, created at the first use there, so no locking is needed. It is not
  // resized afterwards, which keeps m_slot valid between keepInputs() and keepResults().
  static std::vector<ReferenceZetas>& Slots() {
    thread_local std::vector<ReferenceZetas> slots(kReferenceSlots);
    return slots;
  }
  // Compares the full key, not the hash, so two combinations that share a slot cannot be mistaken
  // for each other.
  bool holds(const ReferenceZetas& r) const {
    if (!r.used || r.generation != m_generation || r.material != m_material || r.dn0 != m_dn0 ||
        r.dnBranch != m_dnBranch || r.dnRun != m_dnRun || r.manufacturer != m_manufacturer || r.family != m_family)
      return false;
    for (size_t i = 0; i < std::size(kTeeTags); ++i)
      if (!SameZeta(r.before[i], m_tee.*kTeeTags[i].member)) return false;
    return true;
  }
  // The tee and the family are held by reference, so both must stay alive and unmoved as long as
  // this object. It is meant as a local variable of one calculation.
  TwTStueck& m_tee;
  const CString& m_family;
  MATHANDLE m_material;
  int m_dn0, m_dnBranch, m_dnRun;
  bool m_manufacturer = false;
  uint64_t m_generation = 0;
  size_t m_first = 0;  // the first of the combination's slots
  ReferenceZetas* m_slot = nullptr;
};

// Fills the dimension ids of the pipes at the given connections, in that order.
bool PipeDimensionIds(const vxNetBauteil& c, std::initializer_list<int> order, CArray<int32_t, int32_t>& keys) {
  // Grows a list that is too short but does not shrink a longer one, so the four slots of
  // MaterialBranchRecord remain.
  if (keys.GetSize() < static_cast<INT_PTR>(order.size())) keys.SetSize(static_cast<INT_PTR>(order.size()));
  int position = 0;
  for (int index : order) {
    vxNetBauteil* n = nullptr;
    // Any neighbour other than a pipe leaves its slot as the caller set it. Callers therefore fill
    // the list with 0 first and read 0 as "no pipe here".
    if (c.getConnectedBauteil(index, n) && n->getTypeCode() == BT_ROHR) {
      int32_t id = 0;
      n->queryValue(kQueryDimensionId, &id, 0);
      keys[position] = id;
    }
    // Advances even when nothing was written, so that each position keeps its role, for example
    // the branch at position 2.
    ++position;
  }
  return true;
}

// The entry of connection `index` takes a changed DN of its neighbour; a larger one raises the
// component dimension. False when the connection has no neighbour.
bool TakeNeighbourEntry(vxNetBauteil& c, int index, SDim& entry) {
  // The dimension is asked of the neighbour for the connection that faces this component, since a
  // neighbour such as a reducer can have a different one at each end.
  vxNetBauteil* n = nullptr;
  if (!c.getConnectedBauteil(index, n)) return false;
  const SDim* theirs = n->getConnectionDimension(&c);
  // With no entry at the neighbour or the same DN, nothing is written but the connection still
  // counts as present, hence true.
  if (!theirs || theirs->DN == entry.DN) return true;
  entry.DN = theirs->DN;
  entry.armatur = theirs->DN;
  entry.di = theirs->di;
  FormatDimensionText(entry.DN, entry.name);
  CRohrDimension& own = c.getDimension();
  // The component dimension only grows here: with entries of DN 25, 20 and 32 it ends at 32 if it
  // started lower. A neighbour that becomes smaller changes its entry but not the component's DN.
  if (entry.DN > own.DN) {
    own.DN = entry.DN;
    // The entries hold diameters in millimetres, the component dimension in metres: 26 becomes
    // 0.026.
    own.innerDiameter = theirs->di * units::kMetresPerMillimetre;
    own.outerDiameter = theirs->da * units::kMetresPerMillimetre;
  }
  return true;
}

}  // namespace

// Derives the case from flow directions alone. It returns kUnknown when one of the first three
// connections is missing or the branch has no valid direction.
TeeFlowCase GetTeeFlowCase(const vxNetBauteil& tee, bool counterflow) {
  if (!tee.getAnschlussAt(0) || !tee.getAnschlussAt(1) || !tee.getAnschlussAt(2)) return TeeFlowCase::kUnknown;
  // Components that are not a TwTStueck, such as the cross tee, are judged with the default roles.
  const auto* own = dynamic_cast<const TwTStueck*>(&tee);
  const TeeRoles roles = own ? own->getRoles() : TeeRoles();
  const int32_t d0 = DirectionOf(tee, roles.runA), d2 = DirectionOf(tee, roles.runB);
  const int32_t branch = DirectionOf(tee, roles.branch);
  // The counterflow cases come first because the branch alone would mislead: if both run ends lead
  // out, the branch leads in (0) and would be taken for an ordinary combining tee. With
  // `counterflow` false exactly that simpler answer is given.
  if (counterflow && d0 == 1 && d2 == 1) return TeeFlowCase::kDividingCounter;
  if (counterflow && d0 == 0 && d2 == 0) return TeeFlowCase::kCombiningCounter;
  if (branch == 1) return TeeFlowCase::kDividing;
  if (branch == 0) return TeeFlowCase::kCombining;
  return TeeFlowCase::kUnknown;
}

// Finds the branch as the connection left over when the other two point in opposite directions
// from the centre. Returns its index, or -1 when there is not exactly one such pair.
int TeeBranchByGeometry(const vxBasePoint3d& centre, const vxBasePoint3d (&points)[3]) {
  // The cosine of 175°, about -0.9962: the run may deviate from a straight line by up to 5°.
  const double kOpposite = -std::cos(5.0 * 3.14159265358979323846 / 180.0);
  double d[3][3];
  double longest = 0.0;
  double length[3];
  for (int i = 0; i < 3; ++i) {
    d[i][0] = points[i].x - centre.x;
    d[i][1] = points[i].y - centre.y;
    d[i][2] = points[i].z - centre.z;
    length[i] = std::sqrt(d[i][0] * d[i][0] + d[i][1] * d[i][1] + d[i][2] * d[i][2]);
    // Rejects NaN and infinite coordinates, which would otherwise slip through the comparisons
    // below.
    if (!std::isfinite(length[i])) return -1;
    longest = std::max(longest, length[i]);
  }
  // A connection practically at the centre has no usable direction. The limit is relative to the
  // longest arm, so it does not depend on the drawing unit. Written as a negated `>`, it also
  // catches three arms of length 0, as 0 > 0 is false.
  for (double l : length)
    if (!(l > 1e-6 * longest)) return -1;
  int branch = -1, pairs = 0;
  for (int k = 0; k < 3; ++k) {
    // i and j are the two connections other than k: for k = 1 they are 2 and 0.
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    // With arms (-1,0,0), (0,1,0) and (1,0,0) only k = 1 gives a cosine of -1, the others give 0,
    // so the branch is connection 1.
    const double cosine = (d[i][0] * d[j][0] + d[i][1] * d[j][1] + d[i][2] * d[j][2]) / (length[i] * length[j]);
    if (cosine <= kOpposite) {
      ++pairs;
      branch = k;
    }
  }
  // Two pairs arise when two arms point the same way and the third against them. Which one is the
  // branch is then undecidable, so the result is -1 and not the last hit.
  return pairs == 1 ? branch : -1;
}

// Decides which connection is the branch and which are the run ends, and writes the result to
// m_roles. Flow case, zeta hand-over, reference lengths, dimension text and dimension ids all read
// it.
void TwTStueck::findRolesByGeometry() {
  // Back to the defaults first, so that every early return below leaves the roles of the block
  // definition and not those of an earlier drawing state.
  m_roles = TeeRoles();
  CADWrapper* cad = CadInterface::Get();
  const int count = getAnschlussCount();
  // The block's name, asked of the drawing only for a report.
  const auto blockName = [&] { return cad && !getId().IsEmpty() ? cad->getBlockName(getId()) : CString(); };
  CString text;
  if (count != 3) {
    const CString block = blockName();
    text.Format(Translate(L"T-Stück %s (Block %s): %d statt drei Anschlüsse; Durchgang und Abzweig fehlen."),
                static_cast<const wchar_t*>(getId()), static_cast<const wchar_t*>(block), count);
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"T-Stück: Anschlüsse", text);
    return;
  }
  vxBasePoint3d centre;
  double rotation = 0.0;
  // Without a drawing, an id or an insertion point the default roles stay, and no report is
  // written.
  if (!cad || getId().IsEmpty() || !cad->getInsertionPoint(getId(), centre, rotation)) return;
  // The three accesses are covered by the count check above.
  const vxBasePoint3d points[3] = {getAnschlussAt(0)->position, getAnschlussAt(1)->position,
                                   getAnschlussAt(2)->position};
  const int branch = TeeBranchByGeometry(centre, points);
  if (branch < 0) {
    const CString block = blockName();
    text.Format(Translate(L"T-Stück %s (Block %s): keine zwei entgegengesetzten Anschlussrichtungen; Anschluss 2 "
                          L"der Blockdefinition gilt als Abzweig."),
                static_cast<const wchar_t*>(getId()), static_cast<const wchar_t*>(block));
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"T-Stück: Abzweig nicht aus der Geometrie bestimmbar", text);
    return;
  }
  // Geometry and block definition agree: the defaults already hold, and there is nothing to
  // report.
  if (branch == m_roles.branch) return;
  m_roles.branch = branch;
  // The run ends are the two remaining connections in ascending order: branch 0 gives 1 and 2,
  // branch 2 gives 0 and 1.
  m_roles.runA = branch == 0 ? 1 : 0;
  m_roles.runB = branch == 2 ? 1 : 2;
  const CString block = blockName();
  text.Format(Translate(L"T-Stück %s (Block %s): Anschluss %d ist der Abzweig, nicht Anschluss 2 der "
                        L"Blockdefinition."),
              static_cast<const wchar_t*>(getId()), static_cast<const wchar_t*>(block), branch + 1);
  AddBauteilReport(*this, kReportNote, kLevelFirst, L"T-Stück: Abzweig aus der Geometrie bestimmt", text);
}

// Builds the dimension text and returns a number for it. The arguments are run end, branch, run
// end; the order of the two run ends does not affect the result.
int32_t FormatTeeDimensionText(int32_t dn0, int32_t dn1, int32_t dn2, CString& text) {
  constexpr int32_t kAllEqual = 900000;
  if (dn0 <= 0 && dn1 <= 0 && dn2 <= 0) {
    text.Empty();  // not linked yet: no dimension
    return 0;
  }
  // A tee with three equal DNs shows just one: 25, 25, 25 gives "DN 25" and 25 + 900000 = 900025.
  if (dn0 == dn1 && dn1 == dn2) {
    text.Format(Translate(L"DN %d"), dn0);
    return dn0 + kAllEqual;
  }
  // The larger run end goes first, so mirrored tees read alike: 20, 15, 25 becomes "DN 25x15x20"
  // with the number 2500 + 150 + 20 = 2670.
  if (dn0 < dn2) std::swap(dn0, dn2);
  text.Format(Translate(L"DN %dx%dx%d"), dn0, dn1, dn2);
  return dn0 * 100 + dn1 * 10 + dn2;
}

// Adds the frame's generic line with the run ends swapped while entry 0 is the smaller one.
template <size_t N>
bool AddTeeGenericLine(vxNetBauteil& tee, std::array<SDim, N>& dims, StListeClass& list, StListeClass* materialList,
                       double quantity) {
  // The generic line is built by the base class from the component's own state. The entries and
  // neighbours at 0 and 2 are therefore really exchanged for the call, so that mirrored tees come
  // out in the same order. `dims` must be the tee's own connectionDims, otherwise the exchange has
  // no effect on the line.
  const bool swap = dims[0].DN < dims[2].DN;
  vxNetBauteil *n0 = nullptr, *n2 = nullptr;
  if (swap) {
    tee.getConnectedBauteil(0, n0);
    tee.getConnectedBauteil(2, n2);
    std::swap(dims[0], dims[2]);
    tee.setConnectedBauteil(0, n2);
    tee.setConnectedBauteil(2, n0);
  }
  // The qualified name bypasses virtual dispatch. A plain call would reach the override that calls
  // this function and recurse without end.
  const bool added = tee.vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
  // Puts everything back after the line is built, as the network calculation relies on the real
  // connection order.
  if (swap) {
    std::swap(dims[0], dims[2]);
    tee.setConnectedBauteil(0, n0);
    tee.setConnectedBauteil(2, n2);
  }
  return added;
}

// ---- the tee

TwTStueck::TwTStueck(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

// Returns null instead of throwing when memory runs out, so the caller has to check.
vxNetBauteil* TwTStueck::create(const CString& id) { return new (std::nothrow) TwTStueck(id); }

CString TwTStueck::getLabelElementKey() const { return L"VX_PW_FITTING_TEE"; }

bool TwTStueck::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  // The values belong to the technical data. Without the reset, a value of the previous data would
  // survive if the new data lacks its tag.
  for (const ZetaTag& t : kTeeTags) ResetZeta(this->*t.member);
  inlinerRun = nullptr;
  // Only the subtype text "INL" makes the tee an inliner head. Everything else, including no data
  // at all, gives -1.
  m_subType =
      tecData && !tecData->getSubtypeText().IsEmpty() && tecData->getSubtypeText() == L"INL" ? kInlinerKopf : -1;
  // Values from tags count as entered and thus survive ClearDeterminedZeta in later calculations.
  for (TecTagWalker tag(tecData); tag.next();)
    for (const ZetaTag& t : kTeeTags)
      if (tag.is(t.tag)) TakeEntered(this->*t.member, tag.value());
  return true;
}

void TwTStueck::setDefaults() {
  TwBauteilFrame::setDefaults();
  for (const ZetaTag& t : kTeeTags) ResetZeta(this->*t.member);
  // Negative means "not entered". 0 cannot serve for that, because getRefLengths accepts it as an
  // entered length.
  refLengthBranch = refLengthTransit = -1.0;
  for (SDim& d : connectionDims) d = SDim();
  inlinerRun = nullptr;
  m_diameterChange = true;
}

bool TwTStueck::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // The reader covers this class's own values, which follow those of the base class. If it is not
  // active there are none, which is not an error.
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // -1 marks values the reader did not fill, and these leave the member unchanged in the loop
  // below.
  double v[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  own(v[0])(v[1])(v[2])(v[3])(v[4])(v[5])(refLengthBranch)(refLengthTransit);
  // The order of the stored values, which differs from kTeeTags. It has to match writeBauteilXData
  // position by position, or values of existing drawings land in the wrong flow case.
  CZetaWert* order[6] = {&zetaDisjunctBranch,      &zetaConjunctBranch,      &zetaDisjunctTransit,
                         &zetaDisjunctCounterflow, &zetaConjunctCounterflow, &zetaConjunctTransit};
  for (int i = 0; i < 6; ++i)
    if (v[i] != -1.0) TakeEntered(*order[i], v[i]);
  return true;
}

// Stores only entered values. Determined ones depend on standard, material and DN and are found
// again at the next calculation.
bool TwTStueck::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  // Same sequence as in readXData; new values may only be added in both places together.
  return own(zetaDisjunctBranch.entered)(zetaConjunctBranch.entered)(zetaDisjunctTransit.entered)(
             zetaDisjunctCounterflow.entered)(zetaConjunctCounterflow.entered)(zetaConjunctTransit.entered)(
             refLengthBranch)(refLengthTransit)
      .ok();
}

bool TwTStueck::readParameterValues() {
  ReadEnteredZetas(*this, kTeeLabels);
  return true;
}

bool TwTStueck::fillLabelAttribute(vxAttribute& attribute) { return FillZetaLabel(*this, attribute, kTeeLabels); }

bool TwTStueck::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  legacyData.fill(0);
  // Splits each 32-bit word into bytes, lowest first, whatever the byte order of the machine:
  // 0x01020304 becomes 04 03 02 01.
  for (size_t i = 0; i < legacyData.size() / 4; ++i) {
    const uint32_t v = static_cast<uint32_t>(block.int32At(i));
    for (size_t b = 0; b < 4; ++b) legacyData[i * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
  }
  return true;
}

void TwTStueck::prepareCalculation() {
  // Has to come first, because determineZetaValues picks the DNs and the sections by the roles
  // found here.
  findRolesByGeometry();
  determineZetaValues();
  CheckOnlyPipesConnected(*this, L"unzulässige Bauteilanordnung T-Stück");
}

int32_t TwTStueck::calculate() {
  // The tee carries no loss of its own. Its zeta values act through the sections they are handed
  // to.
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.zetaLoss = 0.0f;
  const int standard = GetCalculationStandard();
  const CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  // US standards work with reference lengths instead of zeta. For the others the values are
  // determined again only where they depend on DNs, through reference or material tables. The
  // fixed values do not change with the dimension, so those of prepareCalculation stay valid.
  if (IsUsNorm(standard))
    assignRefLengths();
  else if (IsReferenceTableStandard(standard) || (tables && tables->isEnabled()))
    determineZetaValues();
  return 99;
}

// Determines the six values in order of precedence, material table first, then fixed values or
// reference tables for what is left, and hands those of the present flow case to the sections.
void TwTStueck::determineZetaValues() {
  // Clears before any early return, so a tee that lost a connection does not keep values of its
  // former state.
  for (const ZetaTag& t : kTeeTags) ClearDeterminedZeta(this->*t.member);
  if (!GetNetContainer()) return;
  TakePipeSystem(*this);
  if (!AllThreeConnected(*this)) return;

  if (const ZetaAbzweigRecord* r = MaterialBranchRecord(*this)) {
    // The record holds the dividing values at 0 to 2 and the combining values at 3 to 5, each as
    // branch, transit, counterflow.
    TakeTableValue(zetaDisjunctBranch, r->zeta[0]);
    TakeTableValue(zetaDisjunctTransit, r->zeta[1]);
    TakeTableValue(zetaDisjunctCounterflow, r->zeta[2]);
    TakeTableValue(zetaConjunctBranch, r->zeta[3]);
    TakeTableValue(zetaConjunctTransit, r->zeta[4]);
    TakeTableValue(zetaConjunctCounterflow, r->zeta[5]);
  }

  const int standard = GetCalculationStandard();
  // Fixed values fill only the gaps of the material table, as TakeFixed skips zetas that already
  // have a table value.
  if (IsFixedValueStandard(standard)) {
    TakeFixed(zetaDisjunctBranch, kFixDisjunctBranch);
    TakeFixed(zetaConjunctBranch, kFixConjunctBranch);
    TakeFixed(zetaDisjunctTransit, kFixTransit);
    TakeFixed(zetaConjunctTransit, kFixTransit);
    TakeFixed(zetaConjunctCounterflow, kFixConjunctCounter);
    TakeFixed(zetaDisjunctCounterflow, kFixDisjunctCounter);
  } else if ((IsReferenceTableStandard(standard) || IsUsNorm(standard)) && getTeilstrecke()) {
    const CString& family = getTeilstrecke()->getZetaTableName();
    const auto dnAt = [this](int index) { return connectionDims[static_cast<size_t>(index)].DN; };
    // Branch and counterflow combining values are looked up with the branch's DN, transit values
    // with that of run end B. Run end A matters only for the dividing counterflow.
    const int dnBranch = dnAt(m_roles.branch), dnRun = dnAt(m_roles.runB), dnRunA = dnAt(m_roles.runA);
    ReferenceLookup remembered(*this, family, MaterialOf(*this), dnRunA, dnBranch, dnRun);
    // On a hit all six values are already set and the lookups are skipped altogether.
    if (!remembered.take()) {
      remembered.keepInputs();
      TakeReference(*this, family, L"TA", dnBranch, zetaDisjunctBranch);
      TakeReference(*this, family, L"TVA", dnBranch, zetaConjunctBranch);
      TakeReference(*this, family, L"TVG", dnBranch, zetaConjunctCounterflow);
      TakeReference(*this, family, L"TD", dnRun, zetaDisjunctTransit);
      TakeReference(*this, family, L"TVD", dnRun, zetaConjunctTransit);
      if (!zetaDisjunctCounterflow.isTabellenwert()) {
        // Works on two copies, since each lookup writes into the zeta it is given and the second
        // would otherwise start from the result of the first.
        CZetaWert from0 = zetaDisjunctCounterflow, from2 = zetaDisjunctCounterflow;
        GetZetaReferenz().getZeta(MaterialOf(*this), family, L"TG", dnRunA, from0);
        GetZetaReferenz().getZeta(MaterialOf(*this), family, L"TG", dnRun, from2);
        // The larger value of the two run ends applies: 1.5 at A and 1.2 at B gives 1.5. If they
        // are equal within the tolerance, run end B's is taken.
        zetaDisjunctCounterflow = from0.determined - from2.determined > kZetaCompareTolerance ? from0 : from2;
      }
      // Follows the last lookup, the counterflow included; an earlier call would remember
      // unfinished values.
      remembered.keepResults();
    }
  }

  // Hand-over by flow case.
  vxNetTeilstrecke* s0 = SectionAt(*this, m_roles.runA);
  vxNetTeilstrecke* s1 = SectionAt(*this, m_roles.branch);
  vxNetTeilstrecke* s2 = SectionAt(*this, m_roles.runB);
  // Needed to tell the two run ends apart in the ordinary cases: one of them flows the same way as
  // the branch, the other carries the total flow.
  const int32_t d0 = DirectionOf(*this, m_roles.runA);
  switch (GetTeeFlowCase(*this)) {
    // In counterflow both run ends are partial flows and get the same value. The branch carries
    // the total flow and gets none.
    case TeeFlowCase::kDividingCounter:
      HandZetaToSection(s0, zetaDisjunctCounterflow.getZeta());
      HandZetaToSection(s2, zetaDisjunctCounterflow.getZeta());
      break;
    case TeeFlowCase::kCombiningCounter:
      HandZetaToSection(s0, zetaConjunctCounterflow.getZeta());
      HandZetaToSection(s2, zetaConjunctCounterflow.getZeta());
      break;
    case TeeFlowCase::kDividing:
      HandZetaToSection(s1, zetaDisjunctBranch.getZeta());
      // The transit value goes to the run end the flow leaves through. With A entering (0), branch
      // and B leaving (1), the branch section gets the branch value and B's section the transit
      // value.
      HandZetaToSection(d0 == 1 ? s0 : s2, zetaDisjunctTransit.getZeta());
      break;
    case TeeFlowCase::kCombining:
      HandZetaToSection(s1, zetaConjunctBranch.getZeta());
      // Mirrored for combining: the transit value belongs to the run end the flow enters through.
      HandZetaToSection(d0 == 0 ? s0 : s2, zetaConjunctTransit.getZeta());
      break;
    case TeeFlowCase::kUnknown: break;
  }
}

// With `useEntered` false the entered lengths are ignored and the table's come back, which the
// dialog uses as its reset values.
void TwTStueck::getRefLengths(double& branch, double& transit, bool useEntered) {
  vxNetTeilstrecke* section = getTeilstrecke();
  const CString table = section ? section->getRefLaengenTabelle() : CString();
  // The section's DN decides; the component's own DN is only the substitute when there is no
  // section.
  const int dn = section ? section->getDimension().DN : m_dimension.DN;
  C1988Config* settings = GetModuleSettings();
  const auto lookup = [&](int kind) {
    // Without module settings the length is 0.
    return settings ? settings->getRefLengthManager().getRefLength(table, kind, dn) : 0.0;
  };
  // An entered 0 is valid and suppresses the table. Only a negative value means no entry.
  branch = useEntered && refLengthBranch >= 0.0 ? refLengthBranch : lookup(kRefLengthTA);
  transit = useEntered && refLengthTransit >= 0.0 ? refLengthTransit : lookup(kRefLengthTD);
}

void TwTStueck::assignRefLengths() {
  double branch = 0.0, transit = 0.0;
  getRefLengths(branch, transit, true);
  if (!AllThreeConnected(*this)) return;
  vxNetTeilstrecke* s0 = SectionAt(*this, m_roles.runA);
  vxNetTeilstrecke* s1 = SectionAt(*this, m_roles.branch);
  vxNetTeilstrecke* s2 = SectionAt(*this, m_roles.runB);
  const auto give = [](vxNetTeilstrecke* s, double length) {
    if (s) s->setExtraUsValue(length);
  };
  const TeeFlowCase flowCase = GetTeeFlowCase(*this);
  // As with the zeta values, both partial flows of a counterflow tee get the branch length, and
  // the total flow gets nothing.
  if (flowCase == TeeFlowCase::kDividingCounter || flowCase == TeeFlowCase::kCombiningCounter) {
    give(s0, branch);
    give(s2, branch);
  } else if (flowCase == TeeFlowCase::kDividing || flowCase == TeeFlowCase::kCombining) {
    give(s1, branch);
    // The run end whose direction equals the branch's is the partial flow, which covers dividing
    // and combining in one expression.
    give(DirectionOf(*this, m_roles.runA) == DirectionOf(*this, m_roles.branch) ? s0 : s2, transit);
  }
}

// Null for a null or unconnected neighbour, else a pointer into this tee, so the caller can change
// the entry directly.
SDim* TwTStueck::getConnectionDimension(vxNetBauteil* neighbour) {
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 && index < 3 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
}

// Stops with -4 at the first connection without a neighbour. Entries taken before that, and a
// component DN they raised, stay changed.
int16_t TwTStueck::assignDimension() {
  for (int i = 0; i < 3; ++i)
    if (!TakeNeighbourEntry(*this, i, connectionDims[static_cast<size_t>(i)])) return -4;
  return static_cast<int16_t>(m_dimension.DN);
}

int32_t TwTStueck::getDimensionText(CString& text) const {
  const auto dn = [this](int index) { return connectionDims[static_cast<size_t>(index)].DN; };
  return FormatTeeDimensionText(dn(m_roles.runA), dn(m_roles.branch), dn(m_roles.runB), text);
}

bool TwTStueck::getConnectionDimensions(CArray<int32_t, int32_t>& keys) {
  // The order run end A, run end B, branch is a fixed agreement: determineMaterial takes the
  // positions as its `keys`, MaterialBranchRecord as h0, h1 and h2.
  return PipeDimensionIds(*this, {m_roles.runA, m_roles.runB, m_roles.branch}, keys);
}

namespace {

// The dimension key (query 21) of the element at a connection of the tee; 0 where none.
MATHANDLE TeeNeighbourKey(const vxNetBauteil& tee, int index) {
  vxNetBauteil* n = nullptr;
  int32_t key = 0;
  if (!tee.getConnectedBauteil(index, n) || !n || !n->queryValue(kQueryArticleKey, &key, 0)) return 0;
  return static_cast<MATHANDLE>(key);
}

}  // namespace

void TwTStueck::determineMaterial(int) {
  // The system is dereferenced right after this, so the function relies on BeginMaterial returning
  // true only when a pipe system is set.
  if (!BeginMaterial(*this)) return;
  CRodeVuzeSystem& system = *getRohrSystem();
  CArtikelSet& own = getArtikelSet(0);
  const vxNetTeilstrecke* section = getTeilstrecke();
  const bool inliner = AreInlinerPipesAllowed() && section && section->getDimension().hasInliner();
  // Keys by role: run end A, run end B, branch.
  MATHANDLE keys[3] = {0, 0, 0};
  MATHANDLE inlinerKey = 0;
  bool inlinerBranch = false;
  if (inliner) {
    vxNetBauteil* first = nullptr;
    // The run side that carries the inliner: connection 0 if its neighbour reports one, otherwise
    // connection 2.
    const int carrier =
        getConnectedBauteil(0, first) && first && first->queryValue(kQueryHasInliner, nullptr, 0) == 1 ? 0 : 2;
    // Both run ends get the carrier's key, so the tee is searched with an unreduced run.
    keys[0] = keys[1] = TeeNeighbourKey(*this, carrier);
    vxNetBauteil* carrierElement = nullptr;
    int32_t carrierInliner = 0;
    if (getConnectedBauteil(carrier, carrierElement) && carrierElement &&
        carrierElement->queryValue(kQueryMinDnArticleKey, &carrierInliner, 0))
      inlinerKey = static_cast<MATHANDLE>(carrierInliner);
    keys[2] = TeeNeighbourKey(*this, 1);
    vxNetBauteil* branch = nullptr;
    int16_t branchDn = 0;
    const C1988Config* settings = GetModuleSettings();
    // Only a branch strictly below the configured DN limit uses its smallest-DN article. At the
    // limit or above, its normal key stays.
    if (getConnectedBauteil(1, branch) && branch && branch->queryValue(kQueryDnShort, &branchDn, 0) && settings &&
        branchDn < settings->inlinerMaxDn) {
      int32_t small = 0;
      if (branch->queryValue(kQueryMinDnArticleKey, &small, 0) && small) {
        keys[2] = static_cast<MATHANDLE>(small);
        // Remembered so that later only the branch is joined to its article, not all three
        // connections.
        inlinerBranch = true;
      }
    }
  } else {
    CArray<int32_t, int32_t> read;
    read.SetSize(3);
    // Zeroed because a neighbour that is not a pipe writes nothing, and 0 means "no key" in the
    // checks below.
    for (INT_PTR i = 0; i < 3; ++i) read[i] = 0;
    getConnectionDimensions(read);
    for (int i = 0; i < 3; ++i) keys[i] = static_cast<MATHANDLE>(read[i]);
  }
  // Without a single key there is nothing to search for.
  if (!keys[0] && !keys[1] && !keys[2]) return;
  // The table depends on the medium: cold water has its own sleeves, every other medium uses the
  // warm ones.
  const MATHANDLE sleeves =
      FindSystemTable(system, m_medium == MEDIUM_KALT ? SystemTable::kSleevesCold : SystemTable::kSleevesWarm);

  // The inliner head's own fitting: run DN to the inliner's DN.
  if (inliner && m_subType == kInlinerKopf && inlinerKey)
    if (const MATHANDLE table = FindSystemTableNamed(system, L"Bauteile.Inlinerformstuecke")) {
      // This fitting is added in addition to the tee itself, joining the run's key to the
      // inliner's.
      MATHANDLE pair[2] = {keys[0], inlinerKey};
      MATHANDLE found[2] = {0, 0};
      MATHANDLE fitting = 0;
      if (system.FindKupplung(fitting, table, pair, found, true, false) && fitting) own.Add(1.0f, fitting, 0);
    }

  const MATHANDLE wanted[3] = {keys[0], keys[1], keys[2]};
  MATHANDLE found[3] = {0, 0, 0};
  MATHANDLE article = 0;
  // 0 means no tee was found. For -1 each connection is joined from the article found to the one
  // wanted; other results add the tee alone.
  const int result = system.FindTStueck(article, false, wanted, found);
  if (result != 0 && article) {
    applyMaterialArticle(article);
    own.Add(1.0f, article, 0);
    if (inlinerBranch)
      JoinConnectionArticle(*this, found[2], keys[2]);
    else if (result == -1)
      for (int i = 0; i < 3; ++i) JoinConnectionArticle(*this, found[i], keys[i]);
  }
  // Sleeves are added per connection, only where the neighbour reports a protective tube. They go
  // into article set 1, apart from the tee in set 0.
  if (sleeves) {
    const int connectionOf[3] = {m_roles.runA, m_roles.runB, m_roles.branch};
    for (int i = 0; i < 3; ++i) {
      vxNetBauteil* n = nullptr;
      if (!keys[i] || !getConnectedBauteil(connectionOf[i], n) || !n ||
          n->queryValue(kQueryProtectiveTube, nullptr, 0) != 1)
        continue;
      // The sleeve connects equal ends, so the same key stands on both sides of the search.
      MATHANDLE both[2] = {keys[i], keys[i]};
      MATHANDLE pair[2] = {0, 0};
      MATHANDLE sleeve = 0;
      if (system.FindKupplung(sleeve, sleeves, both, pair, true, false) && sleeve)
        getArtikelSet(1).Add(1.0f, sleeve, 0);
    }
  }
  // With no article found, the name and data set of an earlier determination would otherwise
  // remain on the tee.
  if (own.IsEmpty()) {
    setName(CString());
    setDataSetName(CString());
    setDataSetNumber(CString());
  }
}

bool TwTStueck::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // No line without technical data, with the parts-list flag off, or for a copy.
  if (!m_tecData || m_tecData->getStlFlag() == 0 || hasCopySource()) return false;
  // Determined articles take precedence over the generic lines below. A piece count of 0 or less
  // counts as one piece: quantity 2 with count 0 gives 2.
  if (AddArticleSetLines(*this, list, materialList, quantity * std::max<int>(1, m_pieceCount))) return true;
  // An inliner head without any articles is listed as a set of its own instead of as a plain tee.
  if (AreInlinerPipesAllowed() && m_subType == kInlinerKopf && readExtras().artikelSet1.IsEmpty() &&
      readExtras().artikelSet2.IsEmpty()) {
    CString dimensionText;
    const int32_t number = getDimensionText(dimensionText);
    list.AddMMDArtikel(static_cast<float>(quantity * std::max<int>(1, m_pieceCount)),
                       Translate(L"@Stückliste_Menge@Stck"), CString(), CString(), m_tecData->getNumber(),
                       Translate(L"Inliner-Set\nbestehend aus Kopf- und Fussstück"), dimensionText, number, CString(),
                       0);
    return true;
  }
  return AddTeeGenericLine(*this, connectionDims, list, materialList, quantity);
}

CLabelInfoArmaturList& TwTStueck::getLabelElements() {
  // Static, so the returned reference stays valid after the call and is shared by all tees.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Fitting: T-Stück", BT_TSTUECK, {-1, kInlinerKopf}, [](LabelInfoArmatur& t) {
    const struct {
      const wchar_t* caption;
      int unit;
      const wchar_t* key;
    } kItems[] = {
        {L"@Label@Zeta-Wert (Trennung, Durchgang)", 21, L"VX_PW_ZETA_DISJUNCT_TRANSIT"},
        {L"@Label@Zeta-Wert (Trennung, Abzweig)", 22, L"VX_PW_ZETA_DISJUNCT_BRANCH"},
        {L"@Label@Zeta-Wert (Vereinigung, Durchgang)", 23, L"VX_PW_ZETA_CONJUNCT_TRANSIT"},
        {L"@Label@Zeta-Wert (Vereinigung, Abzweig)", 24, L"VX_PW_ZETA_CONJUNCT_BRANCH"},
        {L"@Label@Zeta-Wert (Gegenstrom, Trennung)", 25, L"VX_PW_ZETA_DISJUNCT_COUNTERFLOW"},
        {L"@Label@Zeta-Wert (Gegenstrom, Vereinigung)", 26, L"VX_PW_ZETA_CONJUNCT_COUNTERFLOW"},
    };
    // Each key offered here must also be a row of kTeeLabels, or fillLabelAttribute finds no value
    // for the label.
    for (const auto& i : kItems) t.items.Add(LabelInfoItem(0, GetLabelUnit(i.unit), i.key, Translate(i.caption)));
  });
  return list;
}

INT_PTR TwTStueck::showPropertiesDialog(CWnd* parent) {
  CTStueckDlg dlg(this, parent);
  const bool us = IsUsNorm(GetCalculationStandard());
  if (us) {
    dlg.m_mode = 1;
    // The first call fetches the plain table lengths for resetting, the second the lengths in
    // effect, entered ones included.
    getRefLengths(dlg.m_resetBranch, dlg.m_resetTransit, false);
    getRefLengths(dlg.m_refBranch, dlg.m_refTransit, true);
    dlg.m_changedBranch = refLengthBranch >= 0.0;
    dlg.m_changedTransit = refLengthTransit >= 0.0;
  }
  const TeeFlowCase flowCase = GetTeeFlowCase(*this);
  // With a known flow case only its own fields can be edited. If the connections exist but the
  // direction is unknown, all fields are opened; without connections the dialog's own presets
  // remain.
  if (flowCase != TeeFlowCase::kUnknown || (getAnschlussAt(0) && getAnschlussAt(1) && getAnschlussAt(2))) {
    for (bool& e : dlg.m_enabled) e = false;
    switch (flowCase) {
      case TeeFlowCase::kDividingCounter: dlg.m_enabled[CTStueckDlg::kDisjunctCounterflow] = true; break;
      case TeeFlowCase::kDividing:
        dlg.m_enabled[CTStueckDlg::kDisjunctBranch] = dlg.m_enabled[CTStueckDlg::kDisjunctTransit] = true;
        break;
      case TeeFlowCase::kCombining:
        dlg.m_enabled[CTStueckDlg::kConjunctBranch] = dlg.m_enabled[CTStueckDlg::kConjunctTransit] = true;
        break;
      case TeeFlowCase::kCombiningCounter: dlg.m_enabled[CTStueckDlg::kConjunctCounterflow] = true; break;
      case TeeFlowCase::kUnknown:
        for (bool& e : dlg.m_enabled) e = true;
        break;
    }
  }
  dlg.m_inlinerRun = inlinerRun;
  // The order has to follow the value indices of the dialog. It is used for both directions of the
  // copy, and differs from the stored order in readXData.
  CZetaWert* values[CTStueckDlg::kValues] = {&zetaDisjunctBranch,  &zetaDisjunctTransit,     &zetaConjunctBranch,
                                             &zetaConjunctTransit, &zetaDisjunctCounterflow, &zetaConjunctCounterflow};
  for (int i = 0; i < CTStueckDlg::kValues; ++i) dlg.m_zeta[i] = *values[i];
  if (!dlg.m_pParentWnd)
    if (CADWrapper* cad = CadInterface::Get()) dlg.m_pParentWnd = cad->getMainWindow();
  dlg.m_name = getDisplayName();
  const INT_PTR result = dlg.DoModal();
  // Everything before this only changed the dialog, so cancelling leaves the tee as it was.
  if (result != IDOK) return result;
  for (int i = 0; i < CTStueckDlg::kValues; ++i) *values[i] = dlg.m_zeta[i];
  // A length that is not marked as changed goes back to "not entered" and keeps following the
  // table, even though the dialog showed a number.
  refLengthBranch = dlg.m_changedBranch ? dlg.m_refBranch : -1.0;
  refLengthTransit = dlg.m_changedTransit ? dlg.m_refTransit : -1.0;
  // The new entries reach the sections only through a fresh determination.
  prepareCalculation();
  return result;
}

// ---- the cross tee

namespace {

// Tag and label key stand in one row here, so a single table serves technical data, parameters and
// labels.
struct CrossTag {
  const wchar_t* tag;
  const wchar_t* key;
  CZetaWert TwTStueckKreuz::*member;
};
// The cross tee has no counterflow values, so it knows only dividing and combining, each for
// branch and transit.
const CrossTag kCrossValues[] = {
    {L"#AAT", L"VX_PW_ZETA_DISJUNCT_BRANCH", &TwTStueckKreuz::zetaDisjunctBranch},
    {L"#ADT", L"VX_PW_ZETA_DISJUNCT_TRANSIT", &TwTStueckKreuz::zetaDisjunctTransit},
    {L"#AAV", L"VX_PW_ZETA_CONJUNCT_BRANCH", &TwTStueckKreuz::zetaConjunctBranch},
    {L"#ADV", L"VX_PW_ZETA_CONJUNCT_TRANSIT", &TwTStueckKreuz::zetaConjunctTransit},
};

}  // namespace

TwTStueckKreuz::TwTStueckKreuz(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

vxNetBauteil* TwTStueckKreuz::create(const CString& id) { return new (std::nothrow) TwTStueckKreuz(id); }

CString TwTStueckKreuz::getLabelElementKey() const { return L"VX_PW_FITTING_CROSS"; }

bool TwTStueckKreuz::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  inlinerRun = nullptr;
  // Reset before the tags are read, for the same reason as in the tee: tags missing in the new
  // data must not leave old values behind.
  for (const CrossTag& t : kCrossValues) ResetZeta(this->*t.member);
  for (TecTagWalker tag(tecData); tag.next();)
    for (const CrossTag& t : kCrossValues)
      if (tag.is(t.tag)) TakeEntered(this->*t.member, tag.value());
  return true;
}

void TwTStueckKreuz::setDefaults() {
  TwBauteilFrame::setDefaults();
  for (const CrossTag& t : kCrossValues) ResetZeta(this->*t.member);
  for (SDim& d : connectionDims) d = SDim();
  inlinerRun = nullptr;
  m_diameterChange = true;
}

bool TwTStueckKreuz::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // A stored value counts as entered (as the tee's): read "as stored" with its source unset, it
  // would give way to the determined value at the next calculation.
  double v[4] = {-1.0, -1.0, -1.0, -1.0};
  own(v[0])(v[1])(v[2])(v[3]);
  // The stored order, with the two branch values first. It must match writeBauteilXData and is not
  // that of kCrossValues.
  CZetaWert* order[4] = {&zetaDisjunctBranch, &zetaConjunctBranch, &zetaDisjunctTransit, &zetaConjunctTransit};
  for (int i = 0; i < 4; ++i)
    if (v[i] != -1.0) TakeEntered(*order[i], v[i]);
  return true;
}

bool TwTStueckKreuz::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(zetaDisjunctBranch.entered)(zetaConjunctBranch.entered)(zetaDisjunctTransit.entered)(
             zetaConjunctTransit.entered)
      .ok();
}

bool TwTStueckKreuz::readParameterValues() {
  ReadEnteredZetas(*this, kCrossValues);
  return true;
}

bool TwTStueckKreuz::fillLabelAttribute(vxAttribute& attribute) {
  return FillZetaLabel(*this, attribute, kCrossValues);
}

void TwTStueckKreuz::prepareCalculation() {
  // No search for roles as in the tee: the cross tee takes connections 0 and 2 as the run and 1 as
  // the branch.
  determineZetaValues();
  CheckOnlyPipesConnected(*this, L"Unzulässige Bauteilanordnung Kreuz-T-Stück");
}

int32_t TwTStueckKreuz::calculate() {
  m_druckverlust.zeta = 0.0f;
  const CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  // Fixed values do not depend on the DN, so for those standards the determination in
  // prepareCalculation is enough.
  if (IsReferenceTableStandard(GetCalculationStandard()) || (tables && tables->isEnabled())) determineZetaValues();
  return 99;
}

void TwTStueckKreuz::determineZetaValues() {
  for (const CrossTag& t : kCrossValues) ClearDeterminedZeta(this->*t.member);
  if (!GetNetContainer()) return;
  TakePipeSystem(*this);
  // Unlike in the tee, the values are determined before the connections are checked, so labels and
  // dialog can show them on an incomplete cross tee. Record entries 2 and 5, the counterflow
  // values, are not used.
  if (const ZetaAbzweigRecord* r = MaterialBranchRecord(*this)) {
    TakeTableValue(zetaDisjunctBranch, r->zeta[0]);
    TakeTableValue(zetaDisjunctTransit, r->zeta[1]);
    TakeTableValue(zetaConjunctBranch, r->zeta[3]);
    TakeTableValue(zetaConjunctTransit, r->zeta[4]);
  }
  const int standard = GetCalculationStandard();
  if (IsFixedValueStandard(standard)) {
    TakeFixed(zetaDisjunctBranch, kFixDisjunctBranch);
    TakeFixed(zetaConjunctBranch, kFixConjunctBranch);
    TakeFixed(zetaDisjunctTransit, kFixTransit);
    TakeFixed(zetaConjunctTransit, kFixTransit);
  } else if (IsReferenceTableStandard(standard) && getTeilstrecke()) {
    const CString& family = getTeilstrecke()->getZetaTableName();
    // All four lookups use the component's own DN, not the DN of the single connection as in the
    // tee.
    const int dn = m_dimension.DN;
    TakeReference(*this, family, L"TA", dn, zetaDisjunctBranch);
    TakeReference(*this, family, L"TVA", dn, zetaConjunctBranch);
    TakeReference(*this, family, L"TD", dn, zetaDisjunctTransit);
    TakeReference(*this, family, L"TVD", dn, zetaConjunctTransit);
  }
  if (!AllThreeConnected(*this)) return;
  const int32_t branch = DirectionOf(*this, 1);
  // Without a valid branch direction neither set of values applies, and nothing is handed over.
  if (branch != 0 && branch != 1) return;
  // The run end the flow leaves through (dividing) or enters through (combining).
  const int runEnd = DirectionOf(*this, 0) == branch ? 0 : DirectionOf(*this, 2) == branch ? 2 : -1;
  HandZetaToSection(SectionAt(*this, 1), (branch == 1 ? zetaDisjunctBranch : zetaConjunctBranch).getZeta());
  if (runEnd >= 0)
    HandZetaToSection(SectionAt(*this, runEnd), (branch == 1 ? zetaDisjunctTransit : zetaConjunctTransit).getZeta());
}

SDim* TwTStueckKreuz::getConnectionDimension(vxNetBauteil* neighbour) {
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 && index < 4 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
}

int16_t TwTStueckKreuz::assignDimension() {
  // Runs in ascending order, which matters because entry 2 is copied from entry 0 and needs it
  // finished.
  for (int i = 0; i < getAnschlussCount() && i < 4; ++i) {
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    if (i != 2) {
      if (!TakeNeighbourEntry(*this, i, entry)) return -4;
      continue;
    }
    vxNetBauteil* n = nullptr;
    // The neighbour at connection 2 must exist, though its dimension is not asked: the run keeps
    // the DN of connection 0 on both sides.
    if (!getConnectedBauteil(2, n)) return -4;
    entry.DN = connectionDims[0].DN;
    entry.armatur = connectionDims[0].DN;
    entry.di = connectionDims[0].di;
    FormatDimensionText(entry.DN, entry.name);
  }
  return static_cast<int16_t>(m_dimension.DN);
}

int32_t TwTStueckKreuz::getDimensionText(CString& text) const {
  // The fourth connection does not appear in the text or in the number.
  return FormatTeeDimensionText(connectionDims[0].DN, connectionDims[1].DN, connectionDims[2].DN, text);
}

bool TwTStueckKreuz::getConnectionDimensions(CArray<int32_t, int32_t>& keys) {
  // Run ends first, then connections 1 and 3. MaterialBranchRecord evaluates only the first three
  // positions, so connection 3 has no influence on the record found.
  return PipeDimensionIds(*this, {0, 2, 1, 3}, keys);
}

bool TwTStueckKreuz::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0 || hasCopySource()) return false;
  if (AddArticleSetLines(*this, list, materialList, quantity * std::max<int>(1, m_pieceCount))) return true;
  // Only the run ends 0 and 2 are exchanged for the generic line; connections 1 and 3 keep their
  // places.
  return AddTeeGenericLine(*this, connectionDims, list, materialList, quantity);
}

CLabelInfoArmaturList& TwTStueckKreuz::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Fitting: Kreuz-T-Stück", BT_TSTUECKKREUZ, {}, [](LabelInfoArmatur& t) {
    const struct {
      const wchar_t* caption;
      int unit;
      const wchar_t* key;
    } kItems[] = {
        {L"@Label@Zeta (Trennung, Durchgang)", 21, L"VX_PW_ZETA_DISJUNCT_TRANSIT"},
        {L"@Label@Zeta (Trennung, Abzweig)", 22, L"VX_PW_ZETA_DISJUNCT_BRANCH"},
        {L"@Label@Zeta (Vereinigung, Durchgang)", 23, L"VX_PW_ZETA_CONJUNCT_TRANSIT"},
        {L"@Label@Zeta (Vereinigung, Abzweig)", 24, L"VX_PW_ZETA_CONJUNCT_BRANCH"},
    };
    for (const auto& i : kItems) t.items.Add(LabelInfoItem(0, GetLabelUnit(i.unit), i.key, Translate(i.caption)));
  });
  return list;
}

INT_PTR TwTStueckKreuz::showPropertiesDialog(CWnd* parent) {
  CTStueckKreuzDlg dlg(this, parent);
  if (getAnschlussAt(0) && getAnschlussAt(1) && getAnschlussAt(2)) {
    const int32_t d0 = DirectionOf(*this, 0), d2 = DirectionOf(*this, 2), branch = DirectionOf(*this, 1);
    // Both run ends flowing the same way is the counterflow case, for which the cross tee has no
    // values, so no field can be edited.
    if (d0 == d2 && (d0 == 0 || d0 == 1)) {
      dlg.m_enabled.fill(false);
    } else if (branch == 1) {
      // Only the fields of the opposite case are switched off; the others keep the dialog's
      // presets, and with an unknown direction all do.
      dlg.m_enabled[CTStueckKreuzDlg::kConjunctBranch] = dlg.m_enabled[CTStueckKreuzDlg::kConjunctTransit] = false;
    } else if (branch == 0) {
      dlg.m_enabled[CTStueckKreuzDlg::kDisjunctBranch] = dlg.m_enabled[CTStueckKreuzDlg::kDisjunctTransit] = false;
    }
  }
  // The order has to match the dialog's value indices, as both copy functions below go through
  // this array.
  CZetaWert* values[CTStueckKreuzDlg::kValues] = {&zetaDisjunctBranch, &zetaDisjunctTransit, &zetaConjunctBranch,
                                                  &zetaConjunctTransit};
  const INT_PTR result = RunBauteilDialog(
      *this, dlg,
      [&] {
        for (int i = 0; i < CTStueckKreuzDlg::kValues; ++i) dlg.m_zeta[static_cast<size_t>(i)] = *values[i];
      },
      [&] {
        for (int i = 0; i < CTStueckKreuzDlg::kValues; ++i) *values[i] = dlg.m_zeta[static_cast<size_t>(i)];
      });
  // Only a confirmed dialog leads to a new determination, which also hands the changed values to
  // the sections.
  if (result == IDOK) prepareCalculation();
  return result;
}
