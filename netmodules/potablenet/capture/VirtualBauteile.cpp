// Virtual components at pipe branches: a pipe with branches along it becomes
// pipe pieces, tees or crosses and end caps.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/PotableModule.h"

namespace {

// One branch along a pipe.
struct BranchRecord {
  double distance = 0.0;  // of the axis point from the pipe's first point
  CString text;
  double width = 0.0;
  vxBasePoint3d drawn;  // the branch's connection as the drawing gives it
  vxBasePoint3d axis;   // the pipe's intermediate connection
  // `before` and `after` bound the stretch of the pipe that the fitting takes. Pipe pieces run
  // from one record's `after` to the next one's `before`; two joined records hold the same pair.
  vxBasePoint3d before;
  vxBasePoint3d after;
  bool joined = false;  // met with the record before it
};

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// `unit` is a direction of length one here, not the drawing unit. A negative length goes
// backwards, and a zero direction returns the point itself.
vxBasePoint3d Along(const vxBasePoint3d& p, const vxBasePoint3d& unit, double length) {
  return {p.x + unit.x * length, p.y + unit.y * length, p.z + unit.z * length};
}

// The width of a reported connection: -1 when its size is unknown, else its
// first size when positive, else its second.
double BranchWidth(const vxNetAnschluss& connection) {
  if (!connection.sizeKnown) return -1.0;
  return connection.size1 > 0.0 ? connection.size1 : connection.size2;
}

// Pipe medium of a virtual pipe: ring-line closures count as their medium.
bool VirtualPipeMedium(uint16_t medium, uint16_t& result) {
  // On false `result` is untouched, and createVirtualRohr then leaves the piece's medium alone.
  // For example, 33 becomes MEDIUM_KALT and 34 MEDIUM_WARM.
  switch (medium) {
    case 1:
    case 32:
    case 33: result = MEDIUM_KALT; return true;
    case 2:
    case 34: result = MEDIUM_WARM; return true;
    case 3:
    case 35: result = MEDIUM_MISCH; return true;
    case MEDIUM_ZIRK:
    case MEDIUM_KALTZIRK: result = medium; return true;
    default: return false;
  }
}

vxNetAnschluss* NewConnection(const vxBasePoint3d& position) {
  auto* connection = new vxNetAnschluss;
  connection->position = position;
  return connection;
}

// Keeps the other data of the pipe's end but resets two fields: the copy must not point at the
// pipe's old partner, and must be enabled even when the pipe's end is closed, as a cap is to meet
// it there. A null source gives a fresh record.
vxNetAnschluss* CopiedConnection(const vxNetAnschluss* source, const vxBasePoint3d& position) {
  auto* connection = source ? new vxNetAnschluss(*source) : new vxNetAnschluss;
  connection->position = position;
  connection->enabled = true;
  connection->connected = nullptr;
  return connection;
}

// A component of the type made for the pipe: its identifier, network flag and origin.
vxNetBauteil* MakeVirtual(int16_t type, vxNetBauteil* pipe) {
  vxNetBauteil* component = CreateBauteilByType(GetBauteilFactoryMap(), type, CString());
  if (!component) return nullptr;
  // All parts made from one pipe share its identifier, so the identifier alone does not tell them
  // apart; the origin leads back to the pipe.
  component->setId(pipe->getId());
  component->setNetworkObject(pipe->isNetworkObject());
  component->setVirtualOrigin(pipe);
  return component;
}

// Without a store or a record for the key the component keeps the technical data it was made with.
void TakeTecData(vxNetBauteil* component, const wchar_t* key) {
  vxNetTecManager* store = GetTecManager();
  if (vxNetTecData* record = store ? store->findTecData(key) : nullptr) component->setTecData(record);
}

void ReportUnsplitPipe(vxNetBauteil* pipe) {
  const vxBasePoint3d mid = pipe->getAxisMidPoint();
  if (CADWrapper* cad = CadInterface::Get()) cad->insertReportSymbol(mid, L"error");
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Abzweige am Rohr nicht erfassbar"),
           TranslateModuleText(L"Die Zeichnung meldet für das Rohr eine andere Anzahl von Anschlüssen als "
                               L"erfasst. Das Rohr wird nicht an seinen Abzweigen geteilt."),
           {.component = pipe, .point = mid});
}

// The branch records of the pipe from its drawing element; false when the
// element reports another number of connections.
bool ReadBranches(vxNetBauteil* pipe, double unit, std::vector<BranchRecord>& records) {
  CADWrapper* cad = CadInterface::Get();
  const int n = pipe->getAnschlussCount();
  vxNetAnschlussPtrArray reported;
  const bool read = cad && cad->getConnectionRecords(pipe->getId(), L"", 1, reported);
  // The counts must agree because the drawing's records and the pipe's connections are paired by
  // index below.
  const bool ok = read && reported.GetSize() == n;
  if (ok) {
    const vxBasePoint3d first = pipe->getFirstConnectionPoint();
    const vxBasePoint3d second = pipe->getSecondConnectionPoint();
    const double length = Distance(first, second);
    vxBasePoint3d direction{0.0, 0.0, 0.0};
    // A pipe whose ends coincide keeps the zero direction, which avoids a division by zero; its
    // spans then shrink to the axis points.
    if (length > 0.0)
      direction = {(second.x - first.x) / length, (second.y - first.y) / length, (second.z - first.z) / length};
    // Connections 0 and 1 are the pipe's ends; the branches begin at index 2.
    for (int m = 2; m < n; ++m) {
      BranchRecord record;
      record.axis = pipe->getAnschlussAt(m)->position;
      record.drawn = reported[m]->position;
      record.width = BranchWidth(*reported[m]);
      // Half the width to each side of the axis point: at 100 along the pipe, with width 20 and
      // unit 1, the span runs from 90 to 110.
      record.before = Along(record.axis, direction, -unit * record.width * 0.5);
      record.after = Along(record.axis, direction, unit * record.width * 0.5);
      record.distance = Distance(record.axis, first);
      records.push_back(record);
    }
  }
  // The reported records belong to this function and are deleted on success and failure alike.
  // That is possible because the branch records hold copies of their values, not pointers.
  for (INT_PTR i = 0; i < reported.GetSize(); ++i) delete reported[i];
  return ok;
}

// Branches whose spans come closer than ten drawing units become one span.
void JoinCloseBranches(std::vector<BranchRecord>& records, const vxBasePoint3d& first, double unit) {
  // Needs the records sorted by distance from `first`, as only direct neighbours are compared.
  // Spans 90 to 110 and 115 to 135 are 5 apart, so with unit 1 both become 90 to 135; overlapping
  // spans give a negative gap and join as well.
  for (size_t i = 0; i + 1 < records.size(); ++i) {
    BranchRecord& a = records[i];
    BranchRecord& b = records[i + 1];
    if (Distance(b.before, first) - Distance(a.after, first) >= 10.0 * unit) continue;
    // Takes the outer bounds of both spans, which also holds when a wide branch encloses a narrow
    // one.
    const vxBasePoint3d before = Distance(a.before, first) <= Distance(b.before, first) ? a.before : b.before;
    const vxBasePoint3d after = Distance(a.after, first) >= Distance(b.after, first) ? a.after : b.after;
    a.before = b.before = before;
    a.after = b.after = after;
    b.joined = true;
    // Skips the partner just joined, so a span unites at most two branches, as many as a cross can
    // take.
    ++i;
  }
}

// A pipe of fixed length hands it to its pieces in the shares of their drawn
// lengths, so that the pieces together keep the length the user gave.
void ShareFixedLength(const vxNetBauteil* pipe, const std::vector<vxNetBauteil*>& pieces) {
  const auto* drawn = dynamic_cast<const TwRohr*>(pipe);
  if (!drawn || !drawn->hasFixedLength() || pieces.empty()) return;
  std::vector<double> lengths;
  double total = 0.0;
  for (vxNetBauteil* piece : pieces) {
    lengths.push_back(std::max(piece->calculateDrawnLength(), 0.0));
    total += lengths.back();
  }
  const double fixed = drawn->getFesteLaenge();
  // A fixed length of 10 over drawn lengths 2 and 3 gives 4 and 6. When all drawn lengths are zero
  // the length is split evenly, which avoids dividing by zero. The spans of the fittings get no
  // share.
  for (size_t i = 0; i < pieces.size(); ++i)
    pieces[i]->setFixedLength(total > 0.0 ? fixed * lengths[i] / total : fixed / static_cast<double>(pieces.size()));
}

}  // namespace

// Makes a straight piece with the pipe's end records at new positions and the pipe's dimension,
// system and data set. Returns null when the factory makes no component; the piece is not yet in
// the pool, the caller adds it.
vxNetBauteil* vxNetContainer::createVirtualRohr(vxNetBauteil* pipe, const vxBasePoint3d& from,
                                                const vxBasePoint3d& to) {
  vxNetBauteil* piece = MakeVirtual(BT_ROHR, pipe);
  if (!piece) return nullptr;
  piece->addAnschluss(CopiedConnection(pipe->getAnschlussAt(0), from));
  piece->addAnschluss(CopiedConnection(pipe->getAnschlussAt(1), to));
  uint16_t medium = 0;
  if (VirtualPipeMedium(pipe->getMedium(), medium)) piece->setMedium(medium);
  // A straight piece between its two points, whatever the element is.
  piece->setPolyline(false);
  piece->getDimension() = pipe->getDimension();
  piece->setRohrSystem(pipe->getRohrSystem());
  piece->setName(pipe->getName());
  piece->setDataSetName(pipe->getDataSetName());
  piece->setDataSetNumber(pipe->getDataSetNumber());
  piece->setMmdFileName(pipe->getMmdFileName());
  const auto* drawn = dynamic_cast<const TwRohr*>(pipe);
  if (auto* rohr = dynamic_cast<TwRohr*>(piece); rohr && drawn) rohr->copyPipeData(*drawn);
  piece->calculateDrawnLength();
  return piece;
}

vxNetBauteil* vxNetContainer::createVirtualTStueck(vxNetBauteil* pipe, const vxBasePoint3d& before,
                                                   const vxBasePoint3d& after, const vxBasePoint3d& branch) {
  vxNetBauteil* tee = MakeVirtual(BT_TSTUECK, pipe);
  if (!tee) return nullptr;
  // The order is fixed: the run through the pipe at 0 and 1, the branch at 2. This matches the
  // pipes, whose ends also come before their branches. The cross does the same with its branches
  // at 2 and 3.
  for (const vxBasePoint3d* p : {&before, &after, &branch}) tee->addAnschluss(NewConnection(*p));
  TakeTecData(tee, L"FIT_T90");
  return tee;
}

vxNetBauteil* vxNetContainer::createVirtualKreuz(vxNetBauteil* pipe, const vxBasePoint3d& before,
                                                 const vxBasePoint3d& after, const vxBasePoint3d& branch1,
                                                 const vxBasePoint3d& branch2) {
  vxNetBauteil* cross = MakeVirtual(BT_TSTUECKKREUZ, pipe);
  if (!cross) return nullptr;
  for (const vxBasePoint3d* p : {&before, &after, &branch1, &branch2}) cross->addAnschluss(NewConnection(*p));
  TakeTecData(cross, L"FIT_KT");
  return cross;
}

vxNetBauteil* vxNetContainer::createVirtualAbschluss(vxNetBauteil* pipe, const vxBasePoint3d& point) {
  vxNetBauteil* cap = MakeVirtual(BT_ABSCHLUSS, pipe);
  if (!cap) return nullptr;
  const vxNetAnschluss* end = pipe->getAnschlussAt(0);
  cap->addAnschluss(CopiedConnection(end, point));
  const int32_t kind = end ? end->kindNumber : -1;
  // A missing end record gives kind -1 and so falls to the last key.
  TakeTecData(cap, kind == 2 ? L"L_BO" : kind == 1 ? L"L_ODE" : L"L_RDE");
  return cap;
}

// Replaces each pipe that has branches by its parts. With unit 1, a pipe from 0 to 1000 with
// branches of width 20 at 100 and 500 becomes pieces 0 to 90, 110 to 490 and 510 to 1000, with a
// tee in each gap. Returns true also when a pipe could not be split; that is only reported.
bool vxNetContainer::createVirtualBauteile() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return true;
  // Collected beforehand because the loop below adds components to the pool it would otherwise be
  // walking through. More than two connections means at least one branch, so `records` is not
  // empty once ReadBranches succeeds.
  vxNetBauteilArray pipes;
  for (INT_PTR i = 0; i < pool->getCount(); ++i) {
    vxNetBauteil* component = pool->getBauteile()[i];
    if (component->getTypeCode() == BT_ROHR && component->getAnschlussCount() > 2) pipes.Add(component);
  }
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  std::unordered_set<const vxNetBauteil*> replaced;
  for (INT_PTR p = 0; p < pipes.GetSize(); ++p) {
    vxNetBauteil* pipe = pipes[p];
    std::vector<BranchRecord> records;
    if (!ReadBranches(pipe, unit, records)) {
      ReportUnsplitPipe(pipe);
      continue;
    }
    vxNetAnschluss* end0 = pipe->getAnschlussAt(0);
    vxNetAnschluss* end1 = pipe->getAnschlussAt(1);
    // Remembered now because both ends are enabled again further down; a closed end needs a cap.
    const bool closed0 = !end0->enabled;
    const bool closed1 = !end1->enabled;
    // Joining and cutting both rely on this order along the pipe, while the drawing may list
    // branches in any order. The stable sort keeps branches at equal distance in their connection
    // order.
    std::stable_sort(records.begin(), records.end(),
                     [](const BranchRecord& a, const BranchRecord& b) { return a.distance < b.distance; });
    const vxBasePoint3d first = end0->position;
    JoinCloseBranches(records, first, unit);

    auto* parent = new parentAndVirtuals(pipe);
    pool->getParents().Add(parent);
    // Enters a part both in the pool and under its pipe. Null is ignored, so the results of the
    // create methods can be passed on directly.
    const auto add = [pool, parent](vxNetBauteil* component) {
      if (!component) return;
      pool->addBauteil(component);
      parent->addVirtual(component, 0);
    };
    std::vector<vxNetBauteil*> pieces;
    const auto addPiece = [&](const vxBasePoint3d& from, const vxBasePoint3d& to) {
      vxNetBauteil* piece = createVirtualRohr(pipe, from, to);
      if (piece) pieces.push_back(piece);
      add(piece);
    };
    addPiece(first, records.front().before);
    for (size_t i = 0; i + 1 < records.size(); ++i) {
      const BranchRecord& next = records[i + 1];
      // Joined records share one span, so no pipe lies between them, and spans that touch would
      // give a piece of no length.
      if (next.joined || Distance(records[i].after, next.before) <= 1e-10) continue;
      addPiece(records[i].after, next.before);
    }
    addPiece(records.back().after, end1->position);
    // Needs all pieces at hand, since each share depends on the sum of the drawn lengths.
    ShareFixedLength(pipe, pieces);
    if (closed0) add(createVirtualAbschluss(pipe, end0->position));
    if (closed1) add(createVirtualAbschluss(pipe, end1->position));
    end0->enabled = true;
    end1->enabled = true;
    for (size_t i = 0; i < records.size(); ++i) {
      const BranchRecord& record = records[i];
      // Joined records have the same `before`, so their distance is 0 and they become one cross
      // with both drawn branch points; the extra step then skips the second record. A branch
      // standing alone becomes a tee.
      if (i + 1 < records.size() && Distance(records[i + 1].before, record.before) < unit) {
        add(createVirtualKreuz(pipe, record.before, record.after, record.drawn, records[i + 1].drawn));
        ++i;
      } else {
        add(createVirtualTStueck(pipe, record.before, record.after, record.drawn));
      }
    }
    replaced.insert(pipe);
  }
  // The replaced pipes leave the pool in one call after the loop, which still uses their pointers.
  // Pipes that could not be split are not in the set and stay whole.
  if (!replaced.empty()) pool->releaseBauteile(replaced);
  return true;
}
