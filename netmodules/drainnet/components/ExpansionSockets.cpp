// The expansion sockets of siphonic flow paths: their places along each run of pipes, their
// articles in the pipes' article sets and their symbols on the reduction layer.
#include <cmath>
#include <utility>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/WaitMessage.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CADWrapperTypes.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/ReductionSymbols.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using P = vxBasePoint3d;

// The block folder of the catalogue that holds the handle: its data file in upper case cut before
// "MMD\", then "2D\" for the 2D drawing type, else "3D\".
CString BlockFolderOf(MATHANDLE handle) {
  CADWrapper* cad = CadInterface::Get();
  CString name;
  // Without a drawing interface or a readable catalogue name the folder stays empty; the callers
  // treat an empty folder as not found yet.
  if (!cad || matdbGetCatalogName(matdbGetHandleCatalog(handle), name) != MATDB_OK) return CString();
  CatalogList catalogues;
  cad->getCatalogList(catalogues, L"RS_DEW", true, nullptr);
  const C12056Config* c = GetAwConfig();
  for (POSITION pos = catalogues.GetHeadPosition(); pos;) {
    const CatalogListEntry& entry = catalogues.GetNext(pos);
    // The catalogue name is matched without regard to case. An entry that matches but yields no
    // block folder does not end the search, so a later entry with the same name can still supply
    // one.
    if (entry.id.CompareNoCase(name) != 0) continue;
    if (CString folder = CatalogueBlockFolder(entry.mmdFile, c && c->drawingType == 1 ? L"2D" : L"3D");
        !folder.IsEmpty())
      return folder;
  }
  return CString();
}

// Finds the pipe's article key in two tables: the socket table gives article, spacing and minimum
// from columns 0 to 2, the pipe table gives d from column 1. A missing row or a failed read of one
// of these four cells makes the whole lookup fail, and fields read before that point stay filled,
// so the result counts only when true is returned.
bool CatalogueSocketData(const vxNetBauteil& pipe, ExpansionSocketData& data) {
  const auto* rohr = dynamic_cast<const AwRohr*>(&pipe);
  const CRodeVuzeSystem* system = pipe.getRohrsystem();
  if (!rohr || !system || !system->GetSystem() || !rohr->getArtikel()) return false;
  const MATHANDLE table = AwFindNode(system->GetSystem(), L"AutoExpansionSocket");
  CString key;
  if (!table || matdbGetKeyText(rohr->getArtikel(), key) != MATDB_OK) return false;
  const MATHANDLE row = FixingCatalogueRow(table, key);
  MATHANDLE pipeData = AwFindNode(system->GetSystem(), L"Rohrdaten");
  // The pipe system's own table has priority; the search from node 0 is only the fallback.
  if (!pipeData) pipeData = AwFindNode(0, L"Rohrdaten");
  const MATHANDLE dataRow = pipeData ? FixingCatalogueRow(pipeData, key) : 0;
  if (!row || !dataRow || matdbReadCellHandle(data.article, table, row, 0, 0) != MATDB_OK ||
      matdbReadCellInt(data.spacing, table, row, 0, 1) != MATDB_OK ||
      matdbReadCellInt(data.minimum, table, row, 0, 2) != MATDB_OK ||
      matdbReadCellInt(data.d, pipeData, dataRow, 0, 1) != MATDB_OK)
    return false;
  const C12056Config* c = GetAwConfig();
  // The block file is optional: an unreadable cell leaves it empty, and PlaceSocket then uses the
  // module's own drawing instead of rejecting the pipe.
  if (matdbReadCellText(data.blockFile, table, row, 0, c && c->drawingType == 1 ? 3 : 4) != MATDB_OK)
    data.blockFile.Empty();
  // The list keeps the first folder found: the catalogue list is scanned only until then.
  if (GetExpansionSocketList().folder.IsEmpty()) data.folder = BlockFolderOf(table);
  return true;
}

// Holds the one reader that SocketData calls. It is returned by reference so that
// SetExpansionSocketSource can replace it in place.
ExpansionSocketSource& Source() {
  static ExpansionSocketSource source = CatalogueSocketData;
  return source;
}

// The socket data of a pipe; the list's folder set from the first pipe read.
bool SocketData(const vxNetBauteil& pipe, ExpansionSocketData& data) {
  // Clearing first keeps values of a previous pipe from surviving in a reused structure.
  data = ExpansionSocketData{};
  if (!Source()(pipe, data)) return false;
  ExpansionSocketList& list = GetExpansionSocketList();
  if (list.folder.IsEmpty()) list.folder = data.folder;
  return true;
}

// The fraction of a millimetre is cut off, not rounded: a length of 1.2346 gives 1234.
int32_t LengthMm(const vxNetBauteil& pipe) { return static_cast<int32_t>(pipe.getLength() * 1000.0); }

// The socket at fraction t of the pipe, from the pipe's socket data.
void PlaceSocket(vxNetBauteil& pipe, double t, const ExpansionSocketData& data) {
  // t counts from connection 0 towards connection 1. With the ends at x = 0 and x = 4, t = 0.25
  // puts the origin at x = 1.
  const P a = SymbolConnection(&pipe, 0), b = SymbolConnection(&pipe, 1);
  const P d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A pipe whose connections coincide has no direction, and dividing by l below would give
  // unusable axes. It gets neither a symbol nor an article.
  if (l <= 1e-12) return;
  ExpansionSocket s;
  s.origin = P{a.x + t * d.x, a.y + t * d.y, a.z + t * d.z};
  s.xAxis = P{d.x / l, d.y / l, d.z / l};
  s.yAxis = SymbolPerpendicular(s.xAxis);
  ExpansionSocketList& list = GetExpansionSocketList();
  // The module's drawing is scaled by the pipe's d, so d = 110 gives scale 110, while a catalogue
  // block is inserted with scale 1. DrawExpansionSockets multiplies both by the drawing's own
  // factors.
  if (data.blockFile.IsEmpty()) {
    s.blockFile = GetModuleImageFolder() + L"EXPANSIONSOCKET.DWG";
    s.scale = data.d * 1.0;
  } else {
    // The folder comes from the list, not from data: the catalogue reader fills data.folder only
    // while the list has none, so it is empty for later pipes.
    s.blockFile = list.folder + data.blockFile;
    s.scale = 1.0;
  }
  s.d = data.d;
  s.spacing = data.spacing;
  s.minimum = data.minimum;
  s.article = data.article;
  s.pipe = pipe.getId();
  list.sockets.push_back(s);
  // Each socket adds one piece, marked with kExpansionSocketItem. RemoveEarlierArticles recognises
  // the articles by this mark alone, so another mark here would leave them behind at the next
  // collection.
  if (auto* rohr = dynamic_cast<AwRohr*>(&pipe); rohr && data.article)
    rohr->getArtikelSet().Add(1.0f, data.article, kExpansionSocketItem);
}

// The three sequences run, pipes and data share one index, which is also the index the places come
// back with. A pipe without data therefore stays in the list with hasData false instead of being
// left out; a place that falls on it is passed over.
void ProcessRun(const std::vector<vxNetBauteil*>& run) {
  std::vector<ExpansionSocketPipe> pipes;
  std::vector<ExpansionSocketData> data(run.size());
  for (size_t i = 0; i < run.size(); ++i) {
    ExpansionSocketPipe e;
    e.lengthMm = LengthMm(*run[i]);
    e.hasData = SocketData(*run[i], data[i]);
    e.d = data[i].d;
    e.spacing = data[i].spacing;
    e.minimum = data[i].minimum;
    pipes.push_back(e);
  }
  for (const auto& [index, t] : ExpansionSocketPlaces(pipes))
    if (pipes[index].hasData) PlaceSocket(*run[index], t, data[index]);
}

// Takes the socket articles of an earlier collection out of every pipe's article set.
void RemoveEarlierArticles() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
    auto* rohr = dynamic_cast<AwRohr*>(pool->getBauteile()[i]);
    if (!rohr) continue;
    CArtikelSet& set = rohr->getArtikelSet();
    // The items are gathered first and removed afterwards, so that no removal disturbs the
    // position of the walk through the set.
    std::vector<const CArtikelSetItem*> earlier;
    for (POSITION pos = set.GetHeadPosition(); pos;)
      if (const CArtikelSetItem* item = set.GetNext(pos); item && item->m_nFlags == kExpansionSocketItem)
        earlier.push_back(item);
    for (const CArtikelSetItem* item : earlier) set.RemoveItem(item);
  }
}

}  // namespace

// Null brings back the catalogue reader. The previous reader is returned so that a caller can
// restore it after a temporary change.
ExpansionSocketSource SetExpansionSocketSource(ExpansionSocketSource source) {
  const ExpansionSocketSource before = Source();
  Source() = source ? source : CatalogueSocketData;
  return before;
}

ExpansionSocketList& GetExpansionSocketList() {
  static ExpansionSocketList list;
  return list;
}

// Rebuilds the list from scratch and returns the number of sockets. The list is emptied before the
// preconditions are tested, so a call without a usable network leaves nothing to draw.
int CollectExpansionSockets() {
  ExpansionSocketList& list = GetExpansionSocketList();
  list.sockets.clear();
  vxNetContainer* net = GetNetContainer();
  const C12056Config* c = GetAwConfig();
  // The folder is kept between collections of the same network and looked up again only for a
  // different one, whose pipes may come from another catalogue.
  if (list.container != net) list.folder.Empty();
  list.container = net;
  if (!net || !ModuleComponentPool() || !c || c->netState < 1) return 0;
  // This has to come before the first PlaceSocket; otherwise each repeated collection would add
  // its articles to those of the last one.
  RemoveEarlierArticles();
  // A marked section is passed over as a starting point, so marks left from other work would hide
  // flow paths. The marks are reset again at the end for the next user.
  net->resetTeilstreckenMarks();
  const vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    if (!path || !path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR k = 0; k < sections.GetSize(); ++k) {
      vxNetTeilstrecke* s = sections[k];
      if (!s || s->getMark() != 0) continue;
      s->setMark(1);
      // The walk starts at the first unmarked section that has the AW_MED_DRUCKENTWAESSERUNG bit
      // and lacks the AW_MED_DRUCKLEITUNG bit. Sections before it are marked as well.
      if (!(s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) || (s->getMedium() & AW_MED_DRUCKLEITUNG)) continue;
      // From here through the rest of the flow path; a run still open at its end is dropped.
      std::vector<vxNetBauteil*> run;
      // The run lives outside this loop, so pipes on both sides of a section boundary belong to
      // the same run.
      for (INT_PTR j = k; j < sections.GetSize(); ++j) {
        vxNetTeilstrecke* part = sections[j];
        if (!part) continue;
        part->setMark(1);
        for (INT_PTR m = 0; m < part->getBauteilCount(); ++m) {
          vxNetBauteil* b = part->getBauteilAt(m);
          if (!b) continue;
          const int type = b->getTypeCode(), sub = b->getSubType();
          if (type == AW_ROHR) {
            run.push_back(b);
          } else if (!(type == AW_APPARAT && (sub == AW_APP_BRANDSCHUTZ || sub == AW_APP_REINIGUNG ||
                                              sub == AW_APP_TRENNUNG || sub == AW_APP_ENTSPANNUNG))) {
            if (!run.empty()) ProcessRun(run);
            run.clear();
          }
        }
      }
      // The inner loop has already gone through the rest of this flow path, so looking for a
      // second start would repeat it.
      break;
    }
  }
  net->resetTeilstreckenMarks();
  return static_cast<int>(list.sockets.size());
}

int DrawExpansionSockets() {
  CADWrapper* cad = CadInterface::Get();
  const ExpansionSocketList& list = GetExpansionSocketList();
  // Sockets collected for another network are not drawn; after a change of network
  // CollectExpansionSockets must run first.
  if (!CanDrawSymbols(cad) || list.sockets.empty() || list.container != GetNetContainer()) return 0;
  const double factor = SymbolFactor(*cad);
  const double u = SymbolUnit(*cad);
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(TranslateModuleText(L"Schiebemuffen einsetzen..."), 0);
  int drawn = 0;
  const size_t n = list.sockets.size();
  for (size_t i = 0; i < n; ++i) {
    const ExpansionSocket& s = list.sockets[i];
    const vxBasePlane3d plane(s.origin, vxBaseVector3d{s.xAxis.x, s.xAxis.y, s.xAxis.z},
                              vxBaseVector3d{s.yAxis.x, s.yAxis.y, s.yAxis.z});
    // An empty result means that the block was not inserted, so the return value can be smaller
    // than the number of sockets.
    if (!cad->insertBlockAtPlane(s.blockFile, kReductionLayer, plane, s.scale * factor * u).IsEmpty()) ++drawn;
    // Multiplying before dividing keeps the integer percentage from staying at 0: three sockets
    // show 33, 66 and 100.
    if (wait) wait->SetProzent(static_cast<int>((i + 1) * 100 / n));
  }
  if (wait) wait->Hide();
  cad->updateDisplay();
  return drawn;
}
