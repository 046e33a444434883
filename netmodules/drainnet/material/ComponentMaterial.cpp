// The material determination of the drainage components: the generic form, the pipe with its
// pieces, sockets and lines, the elbow, the branch, the double branch and the discharge point.
#include <cmath>
#include <vector>

#include <PipeTab/DimTab.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/BomArticles.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AWFormteil.h"
#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwFrameworkUtils.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Picks the key of the component's generic bill line from its type code. Hoses and apparatus share
// "ee", and a type without a case of its own falls to "aa". The "hh" of
// Verbraucher::determineMaterial does not come from here but is passed in directly.
const wchar_t* GenericKey(int type) {
  switch (type) {
    case AW_ABZWEIG: return L"bb";
    case AW_DOPPELABZWEIG: return L"cc";
    case AW_SCHLAUCH:
    case AW_APPARAT: return L"ee";
    case AW_DRUCKABLAUF: return L"ff";
    case AW_ABLAUF: return L"gg";
    default: return L"aa";
  }
}

// The section's nominal width wins when it is positive. With no section, or with a width of zero
// or less, the fallback counts: a section width of 0 with a fallback of 100 gives 100.
int SectionDn(const vxNetBauteil& c, int fallback) {
  const vxNetTeilstrecke* s = c.getTeilstrecke();
  const int dn = s ? s->getNennweite() : 0;
  return dn > 0 ? dn : fallback;
}

bool Eccentric(const vxNetBauteil& c) { return AwEccentricReduction(c); }

void FinishOwnSet(vxNetBauteil& c, const CString& catalogue, CArtikelSet& set, bool brackets) {
  AwFinishOwnSet(c, catalogue, set, brackets, GenericKey(c.getTypeCode()));
}

// Looks the name up below the system's own node, unlike ArtikelInfo2, which starts at the root
// with a catalogue prefix. The result is 0 without a system or without its handle, so callers test
// the table before they search it.
MATHANDLE SystemTable(const CRodeVuzeSystem* system, const CString& name) {
  return system && system->GetSystem() ? AwFindNode(system->GetSystem(), name) : 0;
}

// Column 5 of the catalogue's "ArtikelInfo2": the first part of a pipe line's key.
CString ArtikelInfo2(const CString& catalogue, MATHANDLE article) {
  // Stays empty when the article handle is 0 or the table is not found. A line key built from it
  // then consists of the article key alone.
  CString text;
  if (const MATHANDLE table = article ? AwFindNode(0, catalogue + L".ArtikelInfo2") : 0)
    matdbReadCellText(text, table, article, 0, 5);
  return text;
}

// The neighbour at connection i, null when open.
vxNetBauteil* At(const vxNetBauteil& c, int i) {
  vxNetBauteil* other = nullptr;
  return c.getConnectedBauteil(i, other) ? other : nullptr;
}

// The siphonic-drain bend test of an elbow: a steep pipe of at most `metres` at connection 1 that
// ends at a siphonic roof drain.
bool DrainBendTest(const vxNetBauteil& elbow, double metres, MATHANDLE& drainMaterial) {
  // Cleared first, so that each early return leaves 0. A true result can also come with 0, when
  // the drain's connection 0 carries no text, and the caller then needs another source for the
  // kind.
  drainMaterial = 0;
  const int angle = elbow.getAngle();
  // In whole degrees this admits 85 to 95; 84 and 96 are refused.
  if (!(angle > 84 && angle <= 95)) return false;
  vxNetBauteil* pipe = At(elbow, 1);
  if (!pipe || !pipe->isRohr()) return false;
  const double length = pipe->getLength();
  // Written as negated comparisons so that a NaN length is refused too. A limit of 0 admits
  // nothing, because the length must also be above 0.
  if (!(length <= metres) || !(length > 0.0)) return false;
  vxNetBauteil* drain = At(*pipe, 1);
  if (!drain || drain->getTypeCode() != AW_DRUCKABLAUF) return false;
  const vxBasePoint3d a = pipe->getFirstConnectionPoint(), b = pipe->getSecondConnectionPoint();
  const bool alongZ = AwHeightAlongZ();
  const double unit = AwDrawingUnit();
  // With the height along z the horizontal run is the plan distance; otherwise the drawing is read
  // as an elevation, where x is the run and y the height. A run of practically nothing counts as
  // 90 degrees, which avoids the division by zero. A rise of 1.0 over a run of 0.1 gives about
  // 84.3 degrees and passes, over a run of 0.2 about 78.7 degrees and fails. A rising and a
  // falling pipe are treated alike.
  const double horizontal = (alongZ ? std::hypot(b.x - a.x, b.y - a.y) : std::fabs(b.x - a.x)) / unit;
  const double vertical = std::fabs(alongZ ? b.z - a.z : b.y - a.y) / unit;
  const double steep = horizontal <= 1e-8 ? 90.0 : std::atan(vertical / horizontal) * 180.0 / M_PI;
  if (!(steep > 80.0)) return false;
  if (const vxNetAnschluss* c0 = drain->getAnschlussAt(0); c0 && !c0->text.IsEmpty())
    drainMaterial = matdbGetKeyHandle(c0->text);
  return true;
}

// The material handle named by the text of connection i, or 0 when the connection is missing or
// has no text.
MATHANDLE KindOf(const vxNetBauteil& c, int i) {
  const vxNetAnschluss* a = c.getAnschlussAt(i);
  return a && !a->text.IsEmpty() ? matdbGetKeyHandle(a->text) : 0;
}

// Joints of a branch or double branch: where the neighbour is missing, is no pipe, or is a listed
// pipe.
void BranchJoints(vxNetBauteil& c, const CString& catalogue, bool brackets) {
  const bool eccentric = Eccentric(c);
  for (int i = 0; i < c.getAnschlussCount(); ++i) {
    vxNetBauteil* other = At(c, i);
    // A pipe that needs its own article is passed over, while an open connection goes on to
    // DetermineJoint like one with a fitting behind it.
    if (other && other->isRohr() && !other->needsRohrArticle()) continue;
    DetermineJoint(c, i, catalogue, eccentric, brackets);
  }
}

}  // namespace

// The generic form searches for no article: it writes one line under the type's key. The old
// material is cleared before the system is checked, so a false result leaves the component without
// its former lines.
bool vxNetBauteil::determineMaterial() {
  clearMaterial();
  if (!AwMaterialSystem(*this)) return false;
  AddAwGenericLine(*this, m_stueckliste, GenericKey(m_typeCode));
  SetAnschlussMarke(*this, true);
  return true;
}

// Tries up to two tables for the elbow's article: a special drain bend if the pipe at connection 1
// passes DrainBendTest, then the plain bend of its angle. Finding no article is no failure; the
// set then stays empty, FinishOwnSet still runs and the result is true.
bool Bogen::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = getRohrsystem();
  if (!system) return false;
  const CString catalogue = GetMaterialKatalog(*this);
  const C12056Config* config = GetAwConfig();
  const int dn = SectionDn(*this, m_dim.DN);
  MATHANDLE article = 0, drain = 0;
  // The setting is in millimetres and pipe lengths are in metres: 300 becomes 0.3. Without a
  // configuration the limit is 0, so the first bend test cannot pass.
  const double shortBend = config ? config->distanceAblaufBogen * 0.001 : 0.0;
  if (DrainBendTest(*this, shortBend, drain)) {
    // A pipe shorter than this distance gets no lines in AwRohr::determineMaterial, so the bend is
    // matched directly to the drain's kind. The elbow's own connection 1 stands in when the drain
    // names none.
    const MATHANDLE pair[2] = {KindOf(*this, 0), drain ? drain : KindOf(*this, 1)};
    if (const MATHANDLE table = SystemTable(system, L"Anschlussbogen 90°"))
      if (system->FindUebergang(article, table, pair) && article)
        if (vxNetBauteil* pipe = At(*this, 1)) AssignAnschlussTypen(article, *pipe, catalogue);
  } else if (DrainBendTest(*this, 5.0, drain)) {
    // For a drain pipe beyond the short distance but at most 5 m long, the bend is chosen by
    // nominal width instead of by a pair of materials.
    if (const MATHANDLE table = SystemTable(system, L"Ablaufbogen 90°"))
      system->FindArtikelByDimension(article, table, dn);
  }
  // Reached by ordinary elbows and also when a special table is missing or has no match. The angle
  // forms the table name, so 45 looks in "Bogen 45°".
  if (!article) {
    CString name;
    name.Format(L"Bogen %d°", getAngle());
    if (const MATHANDLE table = SystemTable(system, name)) system->FindArtikelByDimension(article, table, dn);
  }
  CArtikelSet set;
  if (article) {
    AssignAnschlussTypen(article, *this, catalogue);
    set.Add(1.0f, article, 0);
  }
  FinishOwnSet(*this, catalogue, set, true);
  // Only connection 0 is joined here. An elbow is not among the neighbours that keep a pipe from
  // determining the joint at its own connection 0.
  DetermineJoint(*this, 0, catalogue, Eccentric(*this), true);
  return true;
}

bool Abzweig::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = getRohrsystem();
  if (!system) return false;
  const CString catalogue = GetMaterialKatalog(*this);
  MATHANDLE m[3] = {KindOf(*this, 0), KindOf(*this, 1), KindOf(*this, 2)};
  int first = -1;
  // Stops at the first connection whose flow direction is 1; first stays -1 when there is none.
  for (int k = 0; k < getAnschlussCount() && k < 3 && first < 0; ++k)
    if (getAnschlussAt(k)->flowDirection == 1) first = k;
  MATHANDLE q[3] = {0, 0, 0};
  if (first >= 0) {
    // The search takes the materials in flow order: the connection found above, connection 1, then
    // the remaining end. With first = 2 the order is m[2], m[1], m[0].
    q[0] = m[first];
    q[1] = m[1];
    q[2] = m[first == 0 ? 2 : 0];
  }
  // FindAbzweig has no angle argument, so the kind of branch is set on the system object, and this
  // must happen before the call.
  system->m_nAbzweigArt = AwAbzweigArt(getAngle());
  MATHANDLE article = 0, r[3] = {0, 0, 0};
  const int found = system->FindAbzweig(article, q[0], q[1], q[2], r[0], r[1], r[2]);
  CArtikelSet set;
  if (found != 0 && article) {
    // Turns the answers back into connection order. With first = 2, connection 0 takes r[2],
    // connection 1 takes r[1] and connection 2 takes r[0].
    const MATHANDLE answer[3] = {r[first], r[1], first == 0 ? r[2] : r[0]};
    for (int k = 0; k < getAnschlussCount() && k < 3; ++k) {
      CString text;
      // A connection without an answer, or whose key text cannot be read, keeps the text it had.
      if (answer[k] && matdbGetKeyText(answer[k], text) == MATDB_OK) getAnschlussAt(k)->text = text;
    }
    set.Add(1.0f, article, 0);
  }
  FinishOwnSet(*this, catalogue, set, false);
  // Brackets for the joints are asked for only in the catalogue "ACO_", whereas the double branch
  // asks for them in every catalogue.
  BranchJoints(*this, catalogue, catalogue == L"ACO_");
  return true;
}

bool Doppelabzweig::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = getRohrsystem();
  if (!system) return false;
  const CString catalogue = GetMaterialKatalog(*this);
  const int n = getAnschlussCount();
  // Connection 0 is the start when no connection has flow direction 1.
  int t = 0;
  for (int k = 0; k < n && k < 4; ++k)
    if (getAnschlussAt(k)->flowDirection == 1) {
      t = k;
      break;
    }
  MATHANDLE wanted[4] = {0, 0, 0, 0}, out[4] = {0, 0, 0, 0};
  // Rotates the connections so that the search begins at t. With t = 2 the wanted kinds come from
  // connections 2, 3, 0 and 1, and the loop after the search uses the same rotation: out[1] goes
  // back to connection 3.
  for (int k = 0; k < 4; ++k) wanted[k] = KindOf(*this, (t + k) % 4);
  system->m_nAbzweigArt = AwAbzweigArt(getAngle());
  MATHANDLE article = 0;
  CArtikelSet set;
  if (system->FindDoppelAbzweig(article, wanted, out, getEckFlag()) != 0 && article) {
    for (int k = 0; k < 4; ++k) {
      CString text;
      if (vxNetAnschluss* c = getAnschlussAt((t + k) % 4); c && out[k] && matdbGetKeyText(out[k], text) == MATDB_OK)
        c->text = text;
    }
    set.Add(1.0f, article, 0);
  }
  FinishOwnSet(*this, catalogue, set, true);
  BranchJoints(*this, catalogue, true);
  return true;
}

// Combines stored articles or a consumer set with accessories, and adds the generic line in either
// case. Without stored articles and without a set key, that generic line is all this method writes
// to the bill.
bool Verbraucher::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = AwMaterialSystem(*this);
  if (!system) return false;
  const CString catalogue = AwDataSetCatalogue(getMmdFileName());
  // An empty catalogue name leaves the current selection as it is.
  if (!catalogue.IsEmpty()) matdbSelectCatalog(catalogue);
  // The stored articles of the component (its consumer-set choice), the material that the
  // neighbour's connection offers and the consumer-set key of the technical data.
  CArtikelSet stored;
  LoadArtikelSetFromStrings(m_articleTexts, stored);
  MATHANDLE wanted[4] = {0, 0, 0, 0}, out[4] = {0, 0, 0, 0};
  if (vxNetBauteil* neighbour = At(*this, 0)) {
    // The neighbour's connection that faces this component supplies the wanted material; a
    // negative index means that it has none. If wanted[0] stays 0, the set search receives null
    // instead of the array.
    const int back = neighbour->findAnschlussTo(this);
    if (const vxNetAnschluss* facing = back >= 0 ? neighbour->getAnschlussAt(back) : nullptr;
        facing && !facing->text.IsEmpty())
      wanted[0] = matdbGetKeyHandle(facing->text);
  }
  const vxTecRow* row = m_tecData ? m_tecData->findRow(L"#STD") : nullptr;
  const CString key = row ? row->getValue() : CString();
  if (!key.IsEmpty()) {
    const int mounting = m_setIndex > 0 ? m_setIndex : 0;
    if (!stored.IsEmpty()) {
      // The stored articles stay; only the set key and the chosen row come from the lookup.
      CArtikelSet scratch;
      if (system->GetVerbraucherSet(&scratch, wanted[0] ? wanted : nullptr, out, key, mounting, 0, 0, false)) {
        // Taken over only when the lookup succeeds; otherwise the stored set keeps its own group
        // table and group.
        stored.m_hGruppenTabelle = scratch.m_hGruppenTabelle;
        stored.m_hGruppe = scratch.m_hGruppe;
      }
    } else {
      system->GetVerbraucherSet(&stored, wanted[0] ? wanted : nullptr, out, key, mounting, 0, 0, false);
    }
  }
  if (!stored.IsEmpty()) {
    // Accessories are gathered in a separate set while the stored one is read, then merged, so
    // that both go to the bill together.
    CArtikelSet extras;
    CollectAnschlusszubehoer(catalogue, system, stored, extras);
    stored += extras;
    AddAwArtikelSet(catalogue, stored, m_stueckliste, 1.0);
  }
  AddAwGenericLine(*this, m_stueckliste, L"hh");
  SetAnschlussMarke(*this, true);
  return true;
}

// The pipe's lines (pieces or length), sockets, accessories, insulation and first-end joint.
bool AwRohr::determineMaterial() {
  // Several pipes end early with true and without lines: those needing no article, short ones
  // before a siphonic drain, and stubs of a house connection. False is kept for a missing system
  // or section.
  clearMaterial();
  CRodeVuzeSystem* system = getRohrsystem();
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!system || !section) return false;
  vxNetBauteil* first = At(*this, 0);
  vxNetBauteil* second = At(*this, 1);
  if (!needsRohrArticle()) {
    // A pipe without an article passes the material through: its connection 1 takes the text of
    // the neighbour's connection that faces its first end. Without that neighbour or connection
    // the text is left alone.
    if (first && getAnschlussAt(1)) {
      const int back = first->findAnschlussTo(this);
      if (const vxNetAnschluss* facing = back >= 0 ? first->getAnschlussAt(back) : nullptr)
        getAnschlussAt(1)->text = facing->text;
    }
    return true;
  }
  const C12056Config* config = GetAwConfig();
  const double length = getLength();
  // With a distance of 300, a pipe of 0.25 m that ends at the siphonic drain gets no lines, as the
  // elbow's connection bend is matched to the drain itself. A distance of 0 switches this off.
  if (config && config->distanceAblaufBogen > 0.0 && length < config->distanceAblaufBogen * 0.001 && second &&
      second->getTypeCode() == AW_DRUCKABLAUF)
    return true;
  if (isHausanschlussStub()) return true;

  // Must come before the entry's values are read below, since they are taken from the pipe's
  // dimension.
  if (!m_dimTab) resolveRohrsystem();
  const SDim& entry = m_dim;
  const int dn = SectionDn(*this, entry.DN);
  const CString catalogue = GetMaterialKatalog(*this);
  const ArticleTexts entryTexts = ReadArticle(entry.hRow);
  CString maker = entryTexts.manufacturer;
  if (maker.IsEmpty() && config) maker = config->catalogueKey;

  // Pieces or the entry's article by length.
  CArtikelSet set;
  const int maxPiece = config && config->catalogueKey == L"LORO" ? config->maxPassLength : 0;
  // Rounded, not cut off: 2.4996 m gives 2500. A length that is not finite becomes 0, because it
  // has no integer value.
  const int millimetres = std::isfinite(length) ? static_cast<int>(std::lround(length * 1000.0)) : 0;
  CollectPassstueckArtikel(system->GetSystem(), entry.DN, millimetres, maxPiece, set);
  // Whether pieces were found decides the meaning of the quantities below: in piece mode an item's
  // quantity is a count, otherwise the set holds the entry's article once and the line is measured
  // by length.
  const bool pieceMode = !set.IsEmpty();
  if (!pieceMode && entry.hRow) set.Add(1.0f, entry.hRow, 0);

  // The clamp at the pipe's end (pressure drainage) and the accessories of its articles go with
  // the connection articles.
  {
    CArtikelSet extras;
    AddSicherungsschelleAnschluss(*this, catalogue, system, extras);
    AddAwArtikelSet(catalogue, extras, m_anschlussStueckliste, 1.0);
    CollectAnschlusszubehoer(catalogue, system, set, extras);
    AddAwArtikelSet(catalogue, extras, m_anschlussStueckliste, 1.0);
  }

  // In the catalogue "ACO_" an elbow at the pipe's end takes the clamps of the pipe's first article.
  if (catalogue == L"ACO_" && second && second->getTypeCode() == AW_BOGEN && !set.IsEmpty()) {
    // Only the head article counts, with quantity 1, so the clamps do not grow with the number of
    // pieces. Inside this block, first is a set and hides the neighbour of the same name.
    POSITION pos = set.GetHeadPosition();
    CArtikelSet first, clamps;
    const CArtikelSetItem* item = set.GetNext(pos);
    first.Add(1.0f, item->m_hArtikel, 0);
    CollectSicherungsschellen(catalogue, system, first, clamps, false);
    AddAwArtikelSet(catalogue, clamps, m_anschlussStueckliste, 1.0);
  }

  // Sockets of socket pipes, one per whole bar length.
  double bar = 5.0;
  ReadRohrStangenlaenge(entry, system, bar);
  // Pipes made up of pieces get no sockets here. The bar must be positive because the length is
  // divided by it, and no longer than the pipe, so that at least one socket results: 12 m in bars
  // of 5 m gives 2, and 4 m gives none.
  if (!pieceMode && m_dimTab && (m_dimTab->m_nRohrtyp & 0x20000000u) && bar > 0.0 && bar <= length) {
    const int type = section->getLeitungstyp();
    const bool siphonic = (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
    // For siphonic drainage the section's dynamic pressure decides, with 0 counting as pressure;
    // for other media the line type decides. A pressure pipe falls back to the ordinary socket
    // table when the system has no pressure table.
    const bool pressure = siphonic ? section->getDynamicPressure() >= 0.0 : !(type == 5 || type == 9);
    MATHANDLE table = pressure ? SystemTable(system, L"MuffenUeberdruck") : 0;
    if (!table) table = SystemTable(system, L"Muffen");
    MATHANDLE socket = 0, pair[2] = {entry.hKey, entry.hKey}, out[2] = {0, 0};
    if (table && system->FindKupplung(socket, table, pair, out, false, false) && socket) {
      CArtikelSet sockets;
      sockets.Add(static_cast<float>(std::floor(length / bar)), socket, 0);
      AddAwArtikelSet(catalogue, sockets, m_anschlussStueckliste, 1.0);
    }
  }

  // The tender text of the entry, a text-only line before the pipe lines.
  if (const CString tender = GetRohrVortext(entry.hFurther); !tender.IsEmpty())
    m_stueckliste.AddMMDArtikel(1.0f, L"_VT", maker, catalogue, CString(), tender, CString(), 0, L"000001", 0);

  // The pipe lines.
  const CString pieces = AwStlUnitPieces(), metres = AwStlUnitMetres();
  // The pipe lines carry "-1" in place of an empty manufacturer, while the tender text above
  // receives the empty name unchanged.
  const CString makerText = maker.IsEmpty() ? CString(L"-1") : maker;
  // GetNext moves the position before an item is tested, so skipping an empty one cannot stall the
  // loop. The text of a line comes from the article's short text, else from its material set, else
  // from the pipe's display name.
  for (POSITION pos = set.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !item->m_hArtikel) continue;
    const ArticleTexts a = ReadArticle(item->m_hArtikel);
    const float q = item->m_fMenge;
    CString number, text, key, unit;
    double factor = 1.0;
    bool line = true;
    if (!a.shortText.IsEmpty()) {
      number = a.key;
      text = a.shortText;
      key = ArtikelInfo2(catalogue, item->m_hArtikel) + a.key;
      // The article's own unit is used only for pieces; a line by length is in metres here
      // whatever unit the article names.
      unit = pieceMode ? (a.unit.IsEmpty() ? pieces : a.unit) : metres;
    } else if (const std::vector<RohrMaterialSetRow> rows =
                   ReadRohrMaterialSet(system->m_hRohrmaterialsets, item->m_hArtikel);
               !rows.empty()) {
      // By length, row 0 becomes the pipe line itself after this loop, so the loop starts at 1.
      // For pieces each row is written here and the common line at the end is suppressed.
      for (size_t r = pieceMode ? 0 : 1; r < rows.size(); ++r) {
        const ArticleTexts s = ReadArticle(rows[r].article);
        // For pieces the quantity is the item's count and the row's factor is not used; by length
        // it is the row's factor, not multiplied by the length.
        m_stueckliste.AddMMDArtikel(pieceMode ? q : rows[r].factor, s.unit.IsEmpty() ? pieces : s.unit, makerText,
                                    catalogue, s.key, s.shortText + L"\n", CString(), 0,
                                    L"ZZ" + ArtikelInfo2(catalogue, rows[r].article) + s.key, 0);
      }
      if (pieceMode) {
        line = false;
      } else {
        const ArticleTexts head = ReadArticle(rows[0].article);
        number = head.key;
        text = head.shortText;
        key = ArtikelInfo2(catalogue, rows[0].article) + head.key;
        // Scales the length of the pipe line: a factor of 1.05 on 6 m gives 6.3.
        factor = rows[0].factor;
        unit = head.unit.IsEmpty() ? metres : head.unit;
      }
    } else {
      text = getDisplayName() + L"\n" + GetConnectionMaterialText(*this) + L"\n";
      // The width is padded to four digits, so a width of 100 ends the key in "0100". The article
      // number stays empty on such a line.
      key.Format(L"USER%s%04d", getDisplayName().GetString(), dn);
      unit = pieceMode ? pieces : metres;
    }
    if (line)
      m_stueckliste.AddMMDArtikel(pieceMode ? q : static_cast<float>(factor * length), unit, makerText, catalogue,
                                  number, text, CString(), dn, key, 0);
  }
  if (catalogue == L"USER") SetAnschlussMarke(*this, true);

  // Insulation follows the pipe's full length, in piece mode as well.
  addDaemmungToStueckliste(&m_stueckliste, length);

  // The joint towards connection 0, unless a pipe, inlet, branch, house connection or transition
  // apparatus answers it.
  bool joint = true;
  if (first) {
    // The subtype matters only for an apparatus. An open first end skips this test and keeps its
    // joint.
    const int t = first->getTypeCode(), sub = first->getSubType();
    joint =
        !(t == AW_ROHR || t == AW_STRANGEINGANG || t == AW_ABZWEIG || t == AW_DOPPELABZWEIG || t == AW_HAUSANSCHLUSS ||
          (t == AW_APPARAT && (sub == AW_APP_DRUCKUEBERGANG || sub == AW_APP_ENTSPANNUNG || sub == AW_APP_TRENNUNG)));
  }
  if (joint) DetermineJoint(*this, 0, catalogue, Eccentric(*this), true);

  // The pipe's own articles with their accessories and clamps go with the connection articles.
  // They are gathered in a copy, so that the set keeps what was given it and a second
  // determination gives the same lines.
  if (!m_artikelSet.IsEmpty()) {
    CArtikelSet own = m_artikelSet;
    // An expansion socket's mark would read as "alternative" and "not in the bill".
    for (POSITION pos = own.GetHeadPosition(); pos;)
      if (CArtikelSetItem* item = own.GetNext(pos); item && item->m_nFlags == kExpansionSocketItem) item->m_nFlags = 0;
    // Works on the copy after the marks are reset; accessories and clamps are added to that same
    // set, so one call bills them with the articles.
    AddZubehoerUndSchellen(*this, catalogue, own, true);
    AddAwArtikelSet(catalogue, own, m_anschlussStueckliste, 1.0);
  }
  return true;
}
