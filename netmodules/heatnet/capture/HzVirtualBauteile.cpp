// Connection frames of the captured pipes, and the virtual components of the capture: a pipe
// with side connections becomes virtual pipes with a virtual tee or cross tee at each branch.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetBauteil.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

const wchar_t* const kFbhSupplyKey = L"HSW_VFM";
const wchar_t* const kFbhReturnKey = L"HRW_VFM";

// A unit vector perpendicular to d: d crossed with the world axis least parallel to it.
vxBaseVector3d Perpendicular(const vxBaseVector3d& d) {
  // Picking the axis with the smallest component keeps the cross product well away from zero. For
  // d = (0, 0, 1) the x axis is taken, since ties go to x first, and the result is (0, 1, 0); for
  // d = (1, 0, 0) the y axis is taken and the result is (0, 0, 1).
  const double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  const vxBaseVector3d axis = ax <= ay && ax <= az ? vxBaseVector3d{1, 0, 0}
                              : ay <= az           ? vxBaseVector3d{0, 1, 0}
                                                   : vxBaseVector3d{0, 0, 1};
  return normalized(cross(d, axis));
}

// A missing connection is passed over, so callers need not test the one they hand in.
void SetFrame(vxNetAnschluss* c, const vxBaseVector3d& x, const vxBaseVector3d& y, const vxBaseVector3d& z) {
  if (!c) return;
  c->xAxis = x;
  c->yAxis = y;
  c->normal = z;
}

// An index past the last connection gives a default point instead of reading outside the list.
vxBasePoint3d PointOf(const vxNetBauteil* c, int i) {
  return i < c->getAnschlussCount() ? c->getAnschlussAt(i)->position : vxBasePoint3d{};
}

// A component of the type for the drawing component's identifier, without the connections the
// identifier's element gives: the capture sets its own.
vxNetBauteil* MakeVirtual(int32_t type, const vxNetBauteil* source) {
  // The factory gets the source's own identifier, so source and virtual component share one; the
  // copy source set below leads back to the drawn component. The result is null when the factory
  // makes nothing, and each caller tests for that.
  vxNetBauteil* c = CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), source->getId());
  if (!c) return nullptr;
  c->dropOpenConnections();
  c->setCopySource(const_cast<vxNetBauteil*>(source));
  c->setMirrored(source->isMirrored());
  return c;
}

// Makes an unjoined connection at the point, as a copy of `from` or fresh when there is none. The
// link must be cleared because the copy would otherwise still point to the template's neighbour.
// The generated mark keeps it from counting as an open end, a test that asks for connections not
// generated.
vxNetAnschluss* Connection(const vxNetAnschluss* from, const vxBasePoint3d& at) {
  auto* c = from ? new vxNetAnschluss(*from) : new vxNetAnschluss;
  c->connected = nullptr;
  c->position = at;
  c->generated = true;
  return c;
}

// Without a store, or without a record for the key, the component keeps the data it has.
void TakeTecData(vxNetBauteil* c, const wchar_t* key) {
  vxNetTecManager* store = GetTecManager();
  if (vxNetTecData* record = store ? store->findTecData(key) : nullptr) c->setTecData(record);
}

// One side connection of a pipe while the pipe is being split. The zone is the stretch of the
// pipe's axis that the tee or cross takes up, so the pipe pieces run from zone to zone. `drawn` is
// the position from the drawing's record and becomes the branch end of the fitting, while `point`
// and `distance` come from the pipe's own connection.
struct BranchPlace {
  double distance = 0.0;
  double width = 0.0;
  vxBasePoint3d drawn;
  vxBasePoint3d point;
  vxBasePoint3d zoneStart;
  vxBasePoint3d zoneEnd;
};

}  // namespace

// Connections 0 and 1 are the pipe's ends, so side connection i sits at index i + 2. A pipe with
// five connections answers for i = 0 to 2 and gives null for other values.
vxNetAnschluss* GetInnerAnschluss(const vxNetBauteil* pipe, int i) {
  if (!pipe || i < 0 || i > pipe->getAnschlussCount() - 2) return nullptr;
  return i + 2 < pipe->getAnschlussCount() ? pipe->getAnschlussAt(i + 2) : nullptr;
}

// Gives both ends of each unmirrored pipe a frame whose normal points out of the pipe, and gives
// the neighbour's matching connection the reversed normal, so that joined connections face each
// other. Side connections from index 2 on are left as they are. Without a pool there is nothing to
// do, which counts as success.
bool CHzRodevuze::setConnectionFrames() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return true;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
    vxNetBauteil* pipe = pool->getBauteile()[i];
    if (pipe->getTypeCode() != HZ_ROHR || pipe->isMirrored() || pipe->getAnschlussCount() == 0) continue;
    const vxBasePoint3d s = PointOf(pipe, 0);
    const vxBasePoint3d e = pipe->getAnschlussCount() > 1 ? PointOf(pipe, 1) : s;
    const vxBaseVector3d d = normalized(e - s);
    const vxBaseVector3d p = Perpendicular(d);
    // For a pipe along x, d = (1, 0, 0) gives p = (0, 0, 1) and y = (0, 1, 0). The y axis is the
    // same at both ends; x and the normal change sign between them.
    const vxBaseVector3d y = -normalized(cross(d, p));
    SetFrame(pipe->getAnschlussAt(0), -p, y, -d);
    if (pipe->getAnschlussCount() > 1) SetFrame(pipe->getAnschlussAt(1), p, y, d);
    for (int k = 0; k < 2 && k < pipe->getAnschlussCount(); ++k) {
      vxNetBauteil* n = pipe->getAnschlussAt(k)->connected;
      if (!n || n->isMirrored()) continue;
      // The neighbour is searched for its connection back to this pipe. When it holds none, the
      // link is one-sided and there is no connection to set.
      const int back = n->findAnschlussIndex(pipe);
      if (back < 0) continue;
      if (k == 0)
        SetFrame(n->getAnschlussAt(back), p, y, d);
      else
        SetFrame(n->getAnschlussAt(back), -p, y, -d);
    }
  }
  return true;
}

// The points a and b are the two ends of the run and c is the end of the branch. All three
// connections are fresh ones, in this order. The tee is not yet in the pool; the caller adds it.
vxNetBauteil* CHzRodevuze::createVirtualTStueck(vxNetBauteil* pipe, const vxBasePoint3d& a, const vxBasePoint3d& b,
                                                const vxBasePoint3d& c) {
  vxNetBauteil* tee = MakeVirtual(HZ_TSTUECK, pipe);
  if (!tee) return nullptr;
  for (const vxBasePoint3d* p : {&a, &b, &c}) tee->addAnschluss(Connection(nullptr, *p));
  TakeTecData(tee, L"FIT_T90");
  return tee;
}

// The points a and b are the ends of the run, c and d the two branch ends. The connections are
// copies of the pipe's own ends, the first from its start and the other three from its end, so the
// pipe must have both.
vxNetBauteil* CHzRodevuze::createVirtualTStueckKreuz(vxNetBauteil* pipe, const vxBasePoint3d& a, const vxBasePoint3d& b,
                                                     const vxBasePoint3d& c, const vxBasePoint3d& d) {
  vxNetBauteil* cross = MakeVirtual(HZ_TSTUECKKREUZ, pipe);
  if (!cross) return nullptr;
  cross->addAnschluss(Connection(pipe->getAnschlussAt(0), a));
  for (const vxBasePoint3d* p : {&b, &c, &d}) cross->addAnschluss(Connection(pipe->getAnschlussAt(1), *p));
  TakeTecData(cross, L"FIT_KT");
  return cross;
}

// The components the drawing does not hold, made as virtual components of the pool: each pipe with
// side connections split there into pipe pieces and tees or crosses, then the stations' parts.
bool CHzRodevuze::createVirtualBauteile() {
  // The order of the two halves matters: the manifolds are made after the split pipes have left
  // the pool, because createFbhVerteiler takes the first pipe it finds there as its model. The
  // result is false only when a component with the station's type code is not an HzFlatstation.
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return true;
  CADWrapper* cad = Cad();
  const double u = cad ? cad->getDrawingUnit(false) : 1.0;
  // The pipes are gathered before any is split, because splitting adds components to the pool that
  // is being walked. Three connections are the least that include a side connection.
  vxNetBauteilArray pipes;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = pool->getBauteile()[i];
    if (c->getTypeCode() == HZ_ROHR && c->getAnschlussCount() >= 3) pipes.Add(c);
  }
  bool split = false;
  for (vxNetBauteil* pipe : pipes) {
    const int n = pipe->getAnschlussCount();
    const int m = n - 2;
    const vxBasePoint3d s = PointOf(pipe, 0);
    const vxBasePoint3d e = PointOf(pipe, 1);
    const vxBaseVector3d d = normalized(e - s);
    vxNetAnschlussPtrArray drawn;
    const bool read = cad && cad->getConnectionRecords(pipe->getId(), L"", 1, drawn);
    std::vector<BranchPlace> places;
    // Records and connections are matched by index, so a record list of another length cannot be
    // used and the pipe then gets no branch places.
    if (read && drawn.GetSize() == n) {
      for (int k = 0; k < m; ++k) {
        const vxNetAnschluss* side = GetInnerAnschluss(pipe, k);
        if (!side) continue;
        const vxNetAnschluss& record = *drawn[k + 2];
        BranchPlace place;
        // A record without a known size is a marker: no width.
        place.width = !record.sizeKnown ? -1.0 : record.size1 > 0.0 ? record.size1 : record.size2;
        place.drawn = record.position;
        place.point = side->position;
        place.distance = distance(s, side->position);
        place.zoneStart = side->position - d * (u * place.width / 2);
        place.zoneEnd = side->position + d * (u * place.width / 2);
        places.push_back(place);
      }
    }
    // The records read from the drawing belong to this loop. What is needed from them has been
    // copied into the places by now.
    for (INT_PTR i = 0; i < drawn.GetSize(); ++i) delete drawn[i];
    if (places.empty()) continue;
    // An end the drawing marks open (its record switched off) gets an end part.
    const bool open0 = !pipe->getAnschlussAt(0)->enabled && !pipe->getAnschlussAt(0)->generated;
    // Both ends are judged before the pipe's connections are marked as generated further down,
    // since that mark would make an open end look closed.
    const bool open1 = !pipe->getAnschlussAt(1)->enabled && !pipe->getAnschlussAt(1)->generated;
    // Pairing and cutting look only at neighbours in the list, so the places must run from the
    // pipe's start to its end. Places at the same distance keep their connection order.
    std::stable_sort(places.begin(), places.end(),
                     [](const BranchPlace& a, const BranchPlace& b) { return a.distance < b.distance; });
    // Two neighbouring places with less than 10 units between their zones share one zone, which
    // later makes them a cross. With u = 1 and widths of 20 at 100 and 125, the zones 90 to 110
    // and 115 to 135 leave a gap of 5 and become 90 to 135 for both. The extra step over the
    // partner keeps a place from joining two pairs: of three close branches the first two are
    // paired and the third stands alone.
    for (size_t k = 0; k + 1 < places.size(); ++k) {
      BranchPlace& a = places[k];
      BranchPlace& b = places[k + 1];
      if (distance(s, b.zoneStart) - distance(s, a.zoneEnd) >= 10.0 * u) continue;
      const vxBasePoint3d start = distance(s, a.zoneStart) <= distance(s, b.zoneStart) ? a.zoneStart : b.zoneStart;
      const vxBasePoint3d end = distance(s, a.zoneEnd) >= distance(s, b.zoneEnd) ? a.zoneEnd : b.zoneEnd;
      a.zoneStart = b.zoneStart = start;
      a.zoneEnd = b.zoneEnd = end;
      ++k;
    }
    // The record ties the pipe to its virtual components. Each of them goes into the pool and into
    // the record together, so the parent can later be found from them.
    auto* record = new parentAndVirtuals(pipe);
    const auto add = [&](vxNetBauteil* c) {
      if (!c) return;
      pool->addBauteil(c);
      record->addVirtual(c, 0);  // the record owns the split pipe
    };
    // A straight piece takes the medium side and pipe system of the split pipe, and its ends copy
    // that pipe's ends, with new positions.
    const auto piece = [&](const vxBasePoint3d& from, const vxBasePoint3d& to) {
      vxNetBauteil* c = MakeVirtual(HZ_ROHR, pipe);
      if (!c) return;
      c->setMediumSide(pipe->getMediumSide());
      c->setRohrSystem(pipe->getRohrSystem());
      c->setPolyline(false);
      c->addAnschluss(Connection(pipe->getAnschlussAt(0), from));
      c->addAnschluss(Connection(pipe->getAnschlussAt(1), to));
      add(c);
    };
    piece(s, places.front().zoneStart);
    if (open0) pipe->getAnschlussAt(0)->generated = true;
    if (open1) pipe->getAnschlussAt(1)->generated = true;
    // The two places of a pair have the same zone end, so no piece is made between them.
    for (size_t k = 0; k + 1 < places.size(); ++k)
      if (distance(places[k].zoneEnd, places[k + 1].zoneEnd) > 1e-10) piece(places[k].zoneEnd, places[k + 1].zoneStart);
    piece(places.back().zoneEnd, e);
    // The end part takes the record and the kind of the pipe's own connection at that end.
    const auto endPart = [&](int index, const vxBasePoint3d& at) {
      vxNetBauteil* c = MakeVirtual(HZ_ENDBAUTEIL, pipe);
      if (!c) return;
      const vxNetAnschluss* end = pipe->getAnschlussAt(index);
      c->addAnschluss(Connection(end, at));
      // The open end's kind number chooses the technical data: 2 gives L_BO, 1 gives L_ODE and
      // other values L_RDE.
      TakeTecData(c, end->kindNumber == 2 ? L"L_BO" : end->kindNumber == 1 ? L"L_ODE" : L"L_RDE");
      add(c);
    };
    if (open0) endPart(0, s);
    if (open1) endPart(1, e);
    // Places that share a zone have the same start and therefore lie closer than one unit; they
    // give one cross with both drawn branch ends, and the second place is skipped. The other
    // places give a tee each.
    for (size_t k = 0; k < places.size(); ++k) {
      if (k + 1 < places.size() && distance(places[k].zoneStart, places[k + 1].zoneStart) < u) {
        add(createVirtualTStueckKreuz(pipe, places[k].zoneStart, places[k].zoneEnd, places[k].drawn,
                                      places[k + 1].drawn));
        ++k;
      } else {
        add(createVirtualTStueck(pipe, places[k].zoneStart, places[k].zoneEnd, places[k].drawn));
      }
    }
    // The record must be in the pool's list before the pipes are released below, because that step
    // tells split from unsplit pipes by it.
    pool->getParents().Add(record);
    split = true;
  }
  if (split) {
    // Every pipe with side connections leaves the pool; the split ones live on in their records.
    std::unordered_set<const vxNetBauteil*> out;
    std::vector<vxNetBauteil*> unsplit;
    for (vxNetBauteil* pipe : pipes) {
      out.insert(pipe);
      if (!pool->getVirtualsOfParent(pipe)) unsplit.push_back(pipe);
    }
    // Releasing only takes the pipes out of the pool. Those without a record then have no owner
    // and are deleted here, after the pool has let go of them.
    pool->releaseBauteile(out);
    for (vxNetBauteil* pipe : unsplit) delete pipe;
  }
  // Floor-heating manifolds of apartment stations.
  const bool systemTypes = cad && cad->getHostKind() == HostKind::Families;
  // The stations are gathered first too, since each manifold adds two pipes and an outlet to the
  // pool.
  vxNetBauteilArray stations;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = pool->getBauteile()[i];
    if (c->getTypeCode() == HZ_FLATSTATION && (c->getSubType() == 30800 || c->getSubType() == 30802)) stations.Add(c);
  }
  for (vxNetBauteil* c : stations) {
    auto* station = dynamic_cast<HzFlatstation*>(c);
    if (!station) return false;
    vxNetAnschluss* supply = nullptr;
    vxNetAnschluss* ret = nullptr;
    if (systemTypes || station->isMirrored()) {
      // Copies beside the station's first supply and return connections.
      vxNetAnschluss* firstSupply = nullptr;
      vxNetAnschluss* firstReturn = nullptr;
      // Both originals are found before a copy is added, so the search does not meet the copies.
      for (int k = 0; k < station->getAnschlussCount(); ++k) {
        vxNetAnschluss* a = station->getAnschlussAt(k);
        if (!firstSupply && a->flowDirection == 0) firstSupply = a;
        if (!firstReturn && a->flowDirection == 1) firstReturn = a;
      }
      // The copy lies 25 further along x and carries the flow mark it is given, 0 for supply and 1
      // for return.
      const auto copyOf = [&](const vxNetAnschluss* from, int32_t mark) {
        vxNetAnschluss* copy = Connection(from, from->position + vxBaseVector3d{25.0, 0.0, 0.0});
        copy->flowDirection = mark;
        station->addAnschluss(copy);
        return copy;
      };
      if (firstSupply) supply = copyOf(firstSupply, 0);
      if (firstReturn) ret = copyOf(firstReturn, 1);
    } else {
      for (int k = 0; k < station->getAnschlussCount(); ++k) {
        vxNetAnschluss* a = station->getAnschlussAt(k);
        if (a->systemName.CompareNoCase(kFbhSupplyKey) == 0) supply = a;
        if (a->systemName.CompareNoCase(kFbhReturnKey) == 0) ret = a;
      }
    }
    if (!supply || !ret) continue;
    // The marks must be set before the call, because createFbhVerteiler checks them when it picks
    // the connections by side.
    supply->flowDirection = 0;
    ret->flowDirection = 1;
    vxNetBauteil* made = createFbhVerteiler(station, supply, ret);
    // The cast needs no check of its own: createFbhVerteiler returns either null or a component it
    // has tested to be an outlet.
    auto* outlet = static_cast<HzStrangausgang*>(made);
    if (!outlet) continue;
    outlet->setHeatingCircuitCount(station->getManifoldCircuitCount());
    outlet->setDesignHeatRate(station->getManifoldHeatRate());
    outlet->setMassFlow(station->getManifoldMassFlow());
    outlet->setDesignPressureLoss(station->getManifoldPressureLoss());
    outlet->setWaterContent(station->getManifoldWaterContent());
    CHzTemperaturPaar pair;
    if (station->getSchaltungsValues(pair)) outlet->setSchaltungsValues(pair);
    outlet->setLinked(true);
    pool->addBauteil(outlet);
    auto* record = new parentAndVirtuals(station);
    record->addVirtual(outlet, 1);  // the pool keeps the station
    pool->getParents().Add(record);
  }
  return true;
}

// Builds the supply pipe, the return pipe and the outlet at their far ends, joined in both
// directions. It needs a pipe in the pool as a model and gives null without one. The two pipes
// enter the pool here, while the outlet is handed back for the caller to fill and add.
vxNetBauteil* CHzRodevuze::createFbhVerteiler(vxNetBauteil* station, vxNetAnschluss* supply, vxNetAnschluss* ret) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool || !station || !supply || !ret) return nullptr;
  const vxNetBauteil* model = nullptr;
  for (INT_PTR i = 0; i < pool->getBauteile().GetSize() && !model; ++i)
    if (pool->getBauteile()[i]->getTypeCode() == HZ_ROHR) model = pool->getBauteile()[i];
  if (!model) return nullptr;
  // The manifold's connections lie 200 lower in y than the station's, so a supply at (0, 500, 0)
  // leads to (0, 300, 0).
  const vxBasePoint3d ps = supply->position - vxBaseVector3d{0.0, 200.0, 0.0};
  const vxBasePoint3d pr = ret->position - vxBaseVector3d{0.0, 200.0, 0.0};
  CADWrapper* cad = Cad();
  // This must be the same choice that createVirtualBauteile makes for finding the two connections,
  // since copies are recognised by pointer and mark, the others by system name.
  const bool bySide = (cad && cad->getHostKind() == HostKind::Families) || station->isMirrored();
  // A virtual pipe from `from` to `to`, the end at the station (`atStation`) joined with it.
  const auto pipe = [&](vxNetAnschluss* at, const vxBasePoint3d& from, const vxBasePoint3d& to, int32_t side,
                        int atStation) -> vxNetBauteil* {
    vxNetBauteil* p = MakeVirtual(HZ_ROHR, station);
    if (!p) return nullptr;
    p->setMediumSide(side);
    p->setRohrSystem(model->getRohrSystem());
    p->setPolyline(false);
    p->addAnschluss(Connection(model->getAnschlussCount() > 0 ? model->getAnschlussAt(0) : nullptr, from));
    p->addAnschluss(Connection(model->getAnschlussCount() > 1 ? model->getAnschlussAt(1) : nullptr, to));
    p->getAnschlussAt(atStation)->connected = station;
    at->connected = p;
    pool->addBauteil(p);
    auto* record = new parentAndVirtuals(station);
    record->addVirtual(p, 1);  // the pool keeps the station
    pool->getParents().Add(record);
    return p;
  };
  vxNetBauteil* supplyPipe = nullptr;
  vxNetBauteil* returnPipe = nullptr;
  for (int k = 0; k < station->getAnschlussCount() && !(supplyPipe && returnPipe); ++k) {
    vxNetAnschluss* a = station->getAnschlussAt(k);
    const bool isSupply =
        bySide ? a == supply && a->flowDirection == 0 : a->systemName.CompareNoCase(kFbhSupplyKey) == 0;
    const bool isReturn = bySide ? a == ret && a->flowDirection == 1 : a->systemName.CompareNoCase(kFbhReturnKey) == 0;
    // Each pipe runs with the flow. The supply pipe starts at the station, so its connection 0 is
    // joined there; the return pipe ends at the station, so it is connection 1. The free ends,
    // supply 1 and return 0, are joined with the outlet at the end.
    if (isSupply && !supplyPipe) supplyPipe = pipe(a, a->position, ps, 1, 0);
    if (isReturn && !returnPipe) returnPipe = pipe(a, pr, a->position, 0, 1);
  }
  if (!supplyPipe || !returnPipe) return nullptr;
  vxNetBauteil* made = CreateBauteilByType(GetBauteilFactoryMap(), HZ_STRANGAUSGANG, station->getId());
  // Only an outlet takes the manifold's values; the pipes then stay open.
  if (!dynamic_cast<HzStrangausgang*>(made)) {
    delete made;
    return nullptr;
  }
  made->dropOpenConnections();
  made->setCopySource(station);
  made->setMirrored(station->isMirrored());
  made->setSubType(30308);
  made->setName(TranslateModuleText(L"Fu\u00dfbodenheizungsverteiler"));
  vxNetAnschluss* in = Connection(supply, ps);
  vxNetAnschluss* out = Connection(ret, pr);
  // The connections were copied from the station and may carry another system name, so both keys
  // are written explicitly.
  in->systemName = kFbhSupplyKey;
  out->systemName = kFbhReturnKey;
  in->connected = supplyPipe;
  out->connected = returnPipe;
  made->addAnschluss(in);
  made->addAnschluss(out);
  supplyPipe->getAnschlussAt(1)->connected = made;
  returnPipe->getAnschlussAt(0)->connected = made;
  return made;
}
