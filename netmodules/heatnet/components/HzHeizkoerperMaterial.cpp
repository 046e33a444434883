// The radiator's connection material: the connection set filled from its key, the nearby pipes and
// fittings it covers marked, reducers and sleeves added; the side of a neighbour; the connection-set
// dialog.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <matdb/ArtikelSet.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzAnschlussSetDlg.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr int32_t kBendSubtype = 30700;
constexpr double kCoveredLength = 0.6;  // m next to the radiator that a connection set covers

// Falls back to 1.0 without a CAD interface and for zero, negative, infinite or NaN units, because
// callers divide by the result and scale limits with it.
double RadiatorDrawingUnit() {
  CADWrapper* cad = CadInterface::Get();
  const double f = cad ? cad->getDrawingUnit(false) : 1.0;
  return f > 0.0 && std::isfinite(f) ? f : 1.0;
}

// The component at the other end of the pipe than `from`; null when none.
vxNetBauteil* FarEnd(const vxNetBauteil* pipe, const vxNetBauteil* from) {
  // Returns the first connected component by connection index that is not `from`. With a null
  // `from` this is simply the first neighbour, and a null pipe gives null, so callers can pass
  // unchecked pointers.
  if (!pipe) return nullptr;
  for (int i = 0; i < pipe->getAnschlussCount(); ++i) {
    vxNetBauteil* c = nullptr;
    if (pipe->getConnectedBauteil(i, c) && c && c != from) return c;
  }
  return nullptr;
}

// A pipe's connection key (query 130); 0 when it does not answer.
MATHANDLE PipeConnectionKey(vxNetBauteil* pipe) {
  if (!pipe) return 0;
  MATHANDLE key = 0;
  return pipe->queryValue(130, &key, 0) ? key : 0;
}

// No item of the set lacks its article.
bool EveryItemHasArticle(const CArtikelSet& set) {
  // An empty set passes, as there is no item to fail.
  POSITION pos = set.GetHeadPosition();
  while (pos)
    if (const CArtikelSetItem* item = set.GetNext(pos); !item || !item->m_hArtikel) return false;
  return true;
}

// Accepts null, which lets callers pass elbows and far ends that were not found. The mark is
// normally the handle of the article that covers the part.
void Cover(vxNetBauteil* c, MATHANDLE mark) {
  if (c) c->setBillOfMaterialsMark(static_cast<int32_t>(mark));
}

}  // namespace

// Takes over the whole reference and reduces the material strings to its one formatted entry, or
// to none when the name is empty. determineMaterial reads these strings first, so entries left
// over from an earlier set would otherwise win over the new one.
void HzHeizkoerper::setConnectionSet(const CHzAnbindesystem& reference) {
  connectionSet = reference;
  CStringArray& list = getMaterialStrings();
  list.RemoveAll();
  if (!reference.name.IsEmpty()) list.Add(reference.format());
}

// Searches installations, flow paths, sections and parts for this very object and returns the
// first path that holds it. Null means there is no network or the radiator is in no path; null
// entries on the way are skipped.
vxNetFliessweg* HzHeizkoerper::findFlowPath() const {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return nullptr;
  for (INT_PTR a = 0; a < net->getAnlagen().GetSize(); ++a) {
    const vxNetAnlage* installation = net->getAnlagen()[a];
    if (!installation) continue;
    for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
      vxNetFliessweg* path = installation->getFliesswege()[p];
      if (!path) continue;
      for (INT_PTR s = 0; s < path->getTeilstrecken().GetSize(); ++s) {
        const vxNetTeilstrecke* section = path->getTeilstrecken()[s];
        if (!section) continue;
        const vxNetBauteilArray& parts = section->getBauteile();
        for (INT_PTR i = 0; i < parts.GetSize(); ++i)
          if (parts[i] == this) return path;
      }
    }
  }
  return nullptr;
}

// Walks the flow path both ways from the radiator and marks bends, pipes and the first tee that
// the connection set covers. It needs the pipe system and a filled article set 0, because the
// covering articles are looked up there; without them it changes nothing.
void HzHeizkoerper::markConnectionParts() {
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system || getArtikelSet(0).IsEmpty()) return;
  const MATHANDLE tee = system->FindAnbindeFormstueck(getArtikelSet(0), 2);
  const MATHANDLE bend = system->FindAnbindeFormstueck(getArtikelSet(0), 0);
  const vxNetFliessweg* path = findFlowPath();
  if (!path) return;
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  INT_PTR at = -1;
  // The radiator has to be the last part of a section. The walk back uses that section and the
  // walk on uses the next one, so without a following section nothing is marked.
  for (INT_PTR s = 0; s < sections.GetSize() && at < 0; ++s)
    if (sections[s] && sections[s]->getBauteilCount() > 0 &&
        sections[s]->getBauteile()[sections[s]->getBauteilCount() - 1] == this)
      at = s;
  if (at < 0 || at + 1 >= sections.GetSize() || !sections[at + 1]) return;
  // The walk away from the radiator: true while it goes on.
  double sum = 0.0;
  auto handle = [&](vxNetBauteil* c) {
    if (!c || c == this) return true;
    // The length is added before the test, so the part that crosses the limit is not marked.
    // Lengths of 0.3, 0.25 and 0.1 add up to 0.3, 0.55 and 0.65: two parts are covered and the
    // third ends the walk. Parts of other types get no mark but use up length too.
    sum += c->getOwnDruckverlustDaten().length;
    if (sum > kCoveredLength) return false;
    if (c->getTypeCode() == HZ_FORMSTUECK && c->getSubType() == kBendSubtype) {
      if (bend) Cover(c, bend);
    } else if (c->getTypeCode() == HZ_ROHR) {
      // A pipe takes the tee's article when the set has one and the bend's otherwise.
      if (tee || bend) Cover(c, tee ? tee : bend);
    } else if (c->getTypeCode() == HZ_TSTUECK) {
      if (tee) Cover(c, tee);
      // A tee ends the walk even when the set has no tee article to mark it with.
      return false;
    }
    return true;
  };
  const vxNetBauteilArray& before = sections[at]->getBauteile();
  // Starts two from the end because the last part is the radiator itself, and goes backwards to
  // move away from it.
  for (INT_PTR i = before.GetSize() - 2; i >= 0; --i)
    if (!handle(before[i])) break;
  // The lambda shares this sum by reference; the reset gives the second direction its own full
  // length.
  sum = 0.0;
  const vxNetBauteilArray& after = sections[at + 1]->getBauteile();
  for (INT_PTR i = 0; i < after.GetSize(); ++i)
    if (!handle(after[i])) break;
}

// Sets exactly one of left and right when it returns true. On false both are false, be it for a
// null neighbour, fewer than two connections, a missing position or equal coordinates, so callers
// need a rule for the undecided case.
bool HzHeizkoerper::getSupplySide(const vxNetBauteil* neighbour, bool& left, bool& right) const {
  left = right = false;
  if (!neighbour || getAnschlussCount() < 2) return false;
  vxBasePoint3d insertion;
  if (!GetElementPosition(getId(), insertion)) return false;
  const vxNetAnschluss* a0 = getAnschlussAt(0);
  const vxNetAnschluss* a1 = getAnschlussAt(1);
  if (!a0 || !a1) return false;
  const vxBasePoint3d c0 = a0->position, c1 = a1->position;
  const vxBasePoint3d m = neighbour->getMidPoint();
  const CHzKonfiguration* config = GetHzKonfiguration();
  // Equal values decide nothing. Otherwise a = 5 and b = 3 give left when leftWhenGreater is true
  // and right when it is false.
  auto decide = [&](double a, double b, bool leftWhenGreater) {
    if (a == b) return false;
    left = (a > b) == leftWhenGreater;
    right = !left;
    return true;
  };
  // For drawing type 1 the x coordinates of the supply connection and the neighbour suffice; the
  // rotation below is not needed.
  if (config && config->drawingType == 1) return decide(c0.x, m.x, true);
  const double f = RadiatorDrawingUnit();
  const double vx = c0.x - c1.x, vy = c0.y - c1.y, vz = c0.z - c1.z;
  const double length = std::sqrt(vx * vx + vy * vy + vz * vz);
  // Connections that almost coincide give no usable direction. Leaving here also keeps the
  // division by length below away from zero.
  if (length / f <= 1.0) return false;
  // The clamp keeps rounding from pushing the quotient outside -1 to 1, where acos gives NaN. acos
  // covers just 0 to pi, so the next step mirrors the angle for a negative y: vx = 0 and vy =
  // -length first give pi/2 and then 3 pi/2.
  double alpha = std::acos(std::clamp(vx / length, -1.0, 1.0));
  if (std::fabs(std::sin(alpha) - vy / length) > 1e-9) alpha = 2.0 * std::numbers::pi - alpha;
  const double cs = std::cos(alpha), sn = std::sin(alpha);
  auto rx = [&](const vxBasePoint3d& p) { return p.x * cs - p.y * sn; };
  auto ry = [&](const vxBasePoint3d& p) { return p.x * sn + p.y * cs; };
  const double g = (ry(insertion) - ry(c0)) / f;
  if (g > 1.0) return decide(rx(c0), rx(m), true);
  if (g < 1.0) return decide(rx(c0), rx(m), false);
  return false;
}

// Both article sets of a radiator anew from its connection set.
void HzHeizkoerper::determineMaterial() {
  CArtikelSet& set = getArtikelSet(0);
  CArtikelSet& extra = getArtikelSet(1);
  // Both sets are emptied before any early return, so a radiator without a pipe system ends up
  // with no material and not with stale articles.
  set.RemoveAll();
  extra.RemoveAll();
  // A radiator holds no pipe system of its own: its supply pipe's (else its return pipe's) serves.
  if (!getRohrSystem())
    for (int k = 0; k < 2 && !getRohrSystem(); ++k)
      if (vxNetBauteil* pipe = GetConnectedPipe(this, k)) setRohrSystem(pipe->getRohrSystem());
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  const double f = RadiatorDrawingUnit();
  const CString& key = connectionSet.name;
  // A local copy: the side worked out further down is used for loading and is not written back to
  // the connection set.
  CString side = connectionSet.side;
  int variant = side == L"#AR" ? 1 : side == L"#AL" ? 2 : 3;
  // The stored material strings come first; the key with its side is tried when they yield
  // nothing. The set is cleared again so that nothing from the first attempt mixes with the
  // second.
  if (LoadArtikelSetFromStrings(getMaterialStrings(), set) <= 0 && !key.IsEmpty()) {
    set.RemoveAll();
    system->LoadVerbraucherSet(key + side, set, nullptr, nullptr);
  }
  // Has to follow the loading, as it reads its articles from set 0. The marks given further down
  // come after it and may concern the same parts again.
  markConnectionParts();
  const MATHANDLE tee = system->FindAnbindeFormstueck(set, 2);
  const MATHANDLE bend = system->FindAnbindeFormstueck(set, 0);
  const bool setHasFittings = tee || bend;
  // The quantity field carries the dialog's flags, so bit 0 is tested and not the amount: 1 and 3
  // switch own fittings on, 2 does not.
  const bool ownFittings = (connectionSet.quantity & 1) != 0;

  vxNetBauteil* pipe[2] = {GetConnectedPipe(this, 0), GetConnectedPipe(this, 1)};
  vxNetBauteil* elbow[2] = {nullptr, nullptr};
  vxNetBauteil* beyond[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    vxNetBauteil* direct = nullptr;
    if (!pipe[k] || !getConnectedBauteil(k, direct) || !direct || direct->getTypeCode() != HZ_FORMSTUECK) continue;
    elbow[k] = direct;
    const vxNetAnschluss* e0 = pipe[k]->getAnschlussAt(0);
    const vxNetAnschluss* e1 = pipe[k]->getAnschlussAt(1);
    const double z = e0 && e1 ? std::fabs(e0->position.z - e1->position.z) : 0.0;
    // The part behind a pipe counts when the pipe's ends differ in height. With a drawing unit of
    // 1 a difference of 150 is enough, while 250 needs a set that contains a tee or bend. Level
    // pipes leave it null.
    if (z > 0.0 && (z < 200.0 * f || setHasFittings)) beyond[k] = FarEnd(pipe[k], elbow[k]);
  }
  // The branch elements: the component behind the next elbow, or the other branches of a tee.
  vxNetBauteil* x = pipe[0];
  vxNetBauteil* y = pipe[1];
  bool teeBranch = false;
  if (pipe[0] && pipe[0]->isRohr()) {
    for (int i = 0; i < pipe[0]->getAnschlussCount(); ++i) {
      vxNetBauteil* n = nullptr;
      // Skips what lies towards the radiator, so the component left over is the next one further
      // out on the supply pipe.
      if (!pipe[0]->getConnectedBauteil(i, n) || !n || n == elbow[0] || n == beyond[0] || n == pipe[0] || n == this)
        continue;
      if (n->getTypeCode() == HZ_FORMSTUECK) {
        vxNetBauteil* c0 = nullptr;
        vxNetBauteil* c1 = nullptr;
        n->getConnectedBauteil(0, c0);
        n->getConnectedBauteil(1, c1);
        x = c0 != pipe[0] ? c0 : c1;
        break;
      }
      if (n->getTypeCode() == HZ_TSTUECK) {
        vxNetBauteil* found[2] = {nullptr, nullptr};
        int count = 0;
        // Collects the first two connected branches other than the supply pipe. With fewer than
        // two, teeBranch stays false and y, possibly x too, is null; the calls below that take
        // them accept null.
        for (int b = 0; b < 3 && count < 2; ++b) {
          vxNetBauteil* branch = nullptr;
          if (n->getConnectedBauteil(b, branch) && branch && branch != pipe[0]) found[count++] = branch;
        }
        x = found[0];
        y = found[1];
        teeBranch = count == 2;
        break;
      }
    }
  }
  const bool sleeves = pipe[0] && pipe[0]->queryValue(55, nullptr, 0) == 1;
  if (teeBranch) {
    variant = ownFittings && tee ? 3 : 2;
    // With two branches there is no left or right, so a later load uses the key without a side
    // suffix.
    side.Empty();
  } else {
    bool l = false, r = false;
    getSupplySide(x, l, r);
    // An undecided side counts as left, since r is then false.
    side = r ? L"#AR" : L"#AL";
  }
  const bool byBranches = ownFittings && tee;
  const MATHANDLE keyL = byBranches ? PipeConnectionKey(x) : PipeConnectionKey(pipe[0]);
  // Without a second branch its key falls back to the first one's, so the set is adapted with the
  // same key on both sides.
  const MATHANDLE keyM = byBranches ? (y ? PipeConnectionKey(y) : keyL) : PipeConnectionKey(pipe[1]);
  if (keyL || keyM) {
    bool loaded = true;
    // Second chance for a set that is still empty, now with the side found from the pipes. If this
    // fails too, adapting, marks, reducers and sleeves are skipped. With an empty key nothing is
    // loaded and the flag stays true.
    if (!key.IsEmpty() && set.IsEmpty()) {
      set.RemoveAll();
      loaded = system->LoadVerbraucherSet(key + side, set, nullptr, nullptr) && !set.IsEmpty();
    }
    if (loaded) {
      // Adapts the articles to the pipes before the connection ends are read, because the reducers
      // below have to start from the adapted ends.
      system->AdaptVerbraucherSet(set, keyL, keyM);
      MATHANDLE ends[2] = {0, 0};
      system->GetAnbindeAnschluesse(set, ends, false, false);
      const MATHANDLE fitting = variant == 3 ? tee : bend;
      const int fittingType = variant == 3 ? HZ_TSTUECK : HZ_FORMSTUECK;
      if (ownFittings && fitting) {
        for (int k = 0; k < 2; ++k) {
          Cover(elbow[k], fitting);
          Cover(beyond[k], fitting);
          vxNetBauteil* far = FarEnd(pipe[k], this);
          if (!far || far->getTypeCode() != fittingType) continue;
          Cover(far, fitting);
          vxNetBauteil* branch = k == 0 ? x : y;
          if (branch && !branch->isPolyline()) Cover(branch, fitting);
          Cover(far, tee ? tee : bend);
        }
      } else if (const MATHANDLE r = system->FindAnbindeFormstueck(set, 1)) {
        Cover(pipe[0], r);
        Cover(pipe[1], r);
      }
      for (int k = 0; k < 2; ++k) {
        if (!pipe[k]) continue;
        system->AddReduzierungen(&extra, keyL, ends[0], 0, false);
        if (y && variant > 2) system->AddReduzierungen(&extra, keyM, ends[1], 0, false);
      }
      if (sleeves && EveryItemHasArticle(set)) {
        const MATHANDLE cold = FindHzSleeveList(*system, true);
        const MATHANDLE warm = FindHzSleeveList(*system, false);
        AddHzSleeve(*system, cold, keyL, extra);
        if (pipe[1] && variant > 2) AddHzSleeve(*system, cold, keyM, extra);
        AddHzSleeve(*system, warm, keyM, extra);
        if (pipe[1] && variant > 2) AddHzSleeve(*system, warm, keyL, extra);
      }
    }
  }
  // Runs even when no pipe key was found. An elbow on a polyline pipe gets the plain mark 1 in
  // place of an article handle, and this comes last, after the marks given above.
  for (int k = 0; k < 2; ++k)
    if (elbow[k] && pipe[k] && pipe[k]->isPolyline()) Cover(elbow[k], 1);
}

// Returns 1 when the choice was taken over and 2 when there is no pipe system or the dialog was
// cancelled.
INT_PTR HzHeizkoerper::showConnectionDialog(CWnd* parent) {
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system) {
    ShowModuleMessageBox(TranslateModuleText(L"Kein Rohrsystem gefunden !"), MB_ICONINFORMATION);
    return 2;
  }
  CArtikelSet& set = getArtikelSet(0);
  if (set.IsEmpty()) LoadArtikelSetFromStrings(getMaterialStrings(), set);
  // Lowers a higher net state to 2 and leaves smaller ones alone. This happens before the dialog
  // opens, so it stays in effect after a cancel.
  if (CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 2) config->netState = 2;
  HzAnschlussSetDlg dialog(parent);
  dialog.m_strCode = radiatorData.connectionCode;
  dialog.m_nFlags = connectionSet.quantity;
  const CString key = connectionSet.name + connectionSet.side;
  if (set.IsEmpty()) dialog.SetArtikelSet(set, key);
  dialog.Setup(key, connectionSet.quantity);
  dialog.m_strCaption = TranslateModuleText(L"Heizk\u00f6rper-Anbindungen");
  if (dialog.DoModal() != IDOK) return 2;
  // Starts from the current set so that fields the dialog does not handle survive. The dialog's
  // key joins name and side in one string, which splitConnectionSetSide takes apart again.
  CHzAnbindesystem taken = connectionSet;
  taken.quantity = dialog.m_nFlags;
  splitConnectionSetSide(dialog.m_strKey, taken);
  radiatorData.connectionCode = dialog.m_strCode;
  // Also rewrites the material strings, so it must come before the records are saved.
  setConnectionSet(taken);
  saveMainRecords();
  return 1;
}

// Works on the caller's reference and code and leaves the radiator itself unchanged. After a
// cancel both arguments keep their values. An empty reference name is replaced, for the dialog, by
// the key derived from the code.
bool HzHeizkoerper::editConnectionMaterial(CWnd* parent, CHzAnbindesystem& reference, CString& code) const {
  HzAnschlussSetDlg dialog(parent);
  CString key = reference.name;
  if (key.IsEmpty()) key = getConnectionSetKeyForCode(code);
  CArtikelSet set;
  dialog.m_strCode = code;
  dialog.SetArtikelSet(set, key + reference.side);
  dialog.Setup(key + reference.side, reference.quantity);
  dialog.m_strCaption = TranslateModuleText(L"Material am Heizk\u00f6rper");
  if (dialog.DoModal() != IDOK) return false;
  splitConnectionSetSide(dialog.m_strKey, reference);
  reference.quantity = dialog.m_nFlags;
  code = dialog.m_strCode;
  return true;
}
