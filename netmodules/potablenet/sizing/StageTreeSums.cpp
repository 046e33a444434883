// Sums of a stage along the tree of a flow-path store: the places in the order of a walk of the
// tree (each place followed by every place beyond it), a tree of partial sums over that order
// holding each place's parts added over its range, so that the sums at a place are those of the
// places on the way from the root to it.
#include "sizing/StageTreeSums.h"

#include <bit>
#include <cstring>

#include "netmodel/CalculationCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

std::unique_ptr<StageTreeSums> StageTreeSums::of(const vxNetFliesswegArray& paths, int stage,
                                                 const vxNetFliessweg::SectionLengths* lengths) {
  if (GetCalculationCase() == kCalcLoweredTemperature) return nullptr;
  const vxNetFliesswegStore* store = vxNetFliessweg::sumTree(paths);
  if (!store) return nullptr;
  auto sums = std::unique_ptr<StageTreeSums>(new StageTreeSums);
  sums->m_store = store;
  sums->m_stage = stage;
  sums->m_lengths = lengths;
  // Parents come before their children: the sizes from the last place back, then each place's
  // range right after its parent's earlier children.
  const std::vector<uint32_t> parents = vxNetFliessweg::treeParents(*store, paths);
  const size_t n = store->size();
  sums->m_size.assign(n, 1);
  for (size_t i = n; i-- > 0;)
    if (parents[i] != vxNetFliessweg::kNoPlace) sums->m_size[parents[i]] += sums->m_size[i];
  sums->m_enter.resize(n);
  std::vector<uint32_t> next(n);
  uint32_t roots = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t& from = parents[i] == vxNetFliessweg::kNoPlace ? roots : next[parents[i]];
    sums->m_enter[i] = from;
    from += sums->m_size[i];
    next[i] = sums->m_enter[i] + 1;
  }
  // Each place's parts added over its range: in differences by the order's index, then summed into
  // the partial sums.
  sums->m_own.resize(n);
  sums->m_partial.assign(n + 1, Sums{});
  for (size_t i = 0; i < n; ++i) {
    __builtin_prefetch(store->data()[i + 1 < n ? i + 1 : i]);
    sums->m_own[i] = sums->own(static_cast<uint32_t>(i));
    const uint32_t begin = sums->m_enter[i], end = begin + sums->m_size[i];
    Sums& first = sums->m_partial[begin + 1];
    const Sums& v = sums->m_own[i];
    first.add(v);
    if (end < n) sums->m_partial[end + 1].add(v, -1.0);
  }
  for (size_t i = 1; i <= n; ++i) {
    const size_t up = i + (i & (~i + 1));
    if (up > n) continue;
    sums->m_partial[up].add(sums->m_partial[i]);
  }
  sums->m_noted.assign(n, 0);
  return sums;
}

StageTreeSums::Sums StageTreeSums::own(uint32_t place) const {
  const vxNetTeilstrecke* section = m_store->data()[place];
  if (!section || (m_stage >= 0 && section->getDruckzone() != m_stage)) return {};
  const vxNetFliessweg::SectionParts parts = vxNetFliessweg::SectionParts::of(*section);
  const float* held = m_lengths ? m_lengths->find(section) : nullptr;
  return {parts.apparatusLoss1, parts.apparatusLoss2, parts.zetaLoss,     parts.frictionLoss,
          parts.total,          parts.geodetic,       parts.pumpPressure, held ? *held : section->getLength()};
}

void StageTreeSums::add(uint32_t at, const Sums& v, double sign) {
  for (size_t i = static_cast<size_t>(at) + 1; i < m_partial.size(); i += i & (~i + 1)) {
    m_partial[i].add(v, sign);
  }
}

StageTreeSums::Sums StageTreeSums::sumsAt(uint32_t place) const {
  Sums s;
  for (size_t i = static_cast<size_t>(m_enter[place]) + 1; i > 0; i -= i & (~i + 1)) {
    s.add(m_partial[i]);
  }
  return s;
}

void StageTreeSums::update(uint32_t place) {
  const Sums now = own(place);
  const Sums before = m_own[place];
  if (std::memcmp(&now, &before, sizeof now) == 0) return;
  const uint32_t begin = m_enter[place], end = begin + m_size[place];
  add(begin, before, -1.0);
  add(begin, now, 1.0);
  add(end, before, 1.0);
  add(end, now, -1.0);
  m_own[place] = now;
  if (m_noted[place]) return;
  m_noted[place] = 1;
  m_changed.push_back({place, before.apparatusLoss1, before.geodetic});
}

void StageTreeSums::balance(vxNetFliessweg& path) const {
  if (path.isZirkFliessweg()) return;
  const Sums s = sumsAt(path.lastPlace());
  path.takeBalance(m_stage, s.toBalance(), static_cast<float>(s.length));
}

std::vector<uint32_t> StageTreeSums::takeChanged() {
  // Those whose apparatus loss or geodetic pressure is another than when first changed since.
  std::vector<uint32_t> changed;
  for (const Noted& n : m_changed) {
    m_noted[n.place] = 0;
    const Sums& now = m_own[n.place];
    if (!SameBits(now.apparatusLoss1, n.apparatusLoss1) || !SameBits(now.geodetic, n.geodetic))
      changed.push_back(n.place);
  }
  m_changed.clear();
  return changed;
}
