// The heating main manifold: flow and return bars with one pair of pipes per
// riser group, heat generator and hot-water tank, each pipe with the
// hydraulic group its circuit asks for.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "VexaroKDUI/SgFiler.h"
#include "cadcommon/Blocks.h"

using namespace SG;

namespace {

// A null symbol gives false, so the null m_pSymbol of a riser group's socket can be passed
// straight in.
bool HkIsGenerator(const tSymbol* s) { return s && (s->Is(SymHeatGenerator) || s->Is(SymGasWaterHeater)); }

// Null for a drawing that is not a heating drawing; the callers test for it and go on without
// hot-water tank and buffer tank.
CSgDrawingHeating* HkHeating(CSgDrawing* d) { return dynamic_cast<CSgDrawingHeating*>(d); }

// A generator drawn in its parts: the lines from its connection line down to its unit, through its
// inline parts (ports "P1", "P2"), take the chain's layer, by which the heating capture knows their
// medium.
void TakeChainLayer(const AcDbObjectIdArray& parts, const tLineSeg& from, const AcDbObjectId& layer) {
  const double tol = AcGeContext::gTol.equalPoint();
  // The connection line takes the layer first and on its own, since it need not be among the
  // parts.
  AcDbEntity* own = nullptr;
  if (acdbOpenObject(own, from.id, AcDb::kForWrite) == Acad::eOk) {
    own->setLayer(layer);
    own->close();
  }
  // A walk over touching geometry: `open` holds the points still to be followed, `done` the parts
  // already taken. Both ends of the connection line are starting points, so it does not matter
  // which way it was drawn.
  std::vector<AcGePoint3d> open = {from.start, from.end};
  std::vector<AcDbObjectId> done = {from.id};
  while (!open.empty()) {
    const AcGePoint3d p = open.back();
    open.pop_back();
    for (const AcDbObjectId& id : parts) {
      // Without this check two touching lines would hand the walk back and forth for ever.
      if (std::find(done.begin(), done.end(), id) != done.end()) continue;
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      if (auto* line = AcDbLine::cast(e)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        // One end at the point is enough; the walk goes on from the line's other end. The
        // tolerance absorbs rounding between separately computed end points.
        if (a.distanceTo(p) <= tol || b.distanceTo(p) <= tol) {
          line->setLayer(layer);
          done.push_back(id);
          open.push_back(a.distanceTo(p) <= tol ? b : a);
        }
      } else if (auto* ref = AcDbBlockReference::cast(e)) {
        // A block passes the walk on from one port to the other but keeps its own layer. A block
        // with neither a P1 nor a P2 at the point ends the walk there.
        std::vector<AcGePoint3d> ports;
        bool met = false;
        if (AcDbObjectIterator* it = ref->attributeIterator()) {
          for (; !it->done(); it->step()) {
            AcDbEntity* a = nullptr;
            if (it->entity(a, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* att = AcDbAttribute::cast(a); att && (att->tag() == L"P1" || att->tag() == L"P2")) {
              if (att->position().distanceTo(p) <= tol)
                met = true;
              else
                ports.push_back(att->position());
            }
            a->close();
          }
          // The caller owns the attribute iterator and has to delete it.
          delete it;
        }
        if (met) {
          done.push_back(id);
          open.insert(open.end(), ports.begin(), ports.end());
        }
      }
      // Closed again on each round, because the next point opens all parts not yet done once more,
      // and an entity still open for write could not be opened.
      e->close();
    }
  }
}

// The shut-off valve on a manifold pipe: an inline block with ports P1/P2
// (the palette's two-pipe valve has its flow and return far apart).
const wchar_t* const kShutOffValve = L"H_701_Inline";

}  // namespace

// A binary record of 40 bytes: four doubles in bytes 0 to 31, then a 32-bit -1 in bytes 32 to 35.
// The temperatures go in as kelvin, so 70 °C is stored as 343.15. Layout and size have to stay as
// they are for whatever reads the record back from the link.
std::vector<unsigned char> MixingValveRecord(double flowCelsius, double returnCelsius) {
  std::vector<unsigned char> bytes(40, 0);
  const double values[4] = {flowCelsius + 273.15, returnCelsius + 273.15, 0.3, 0.0};
  std::memcpy(bytes.data(), values, sizeof values);
  const int32_t none = -1;
  std::memcpy(bytes.data() + 32, &none, 4);
  // Bytes 36 to 39 are reserved and stay zero.
  return bytes;
}

double CSgManifoldHeating::HeightFactor(double storeyHeight, int groups) {
  // In millimetres: the storey height against 2400 mm and 100 mm per group.
  const double H = std::fabs(storeyHeight);
  // From 2400 mm upwards the factor is 1 whatever the number of groups. Below that the groups
  // count too: 2000 mm with 4 groups gives 2000 / 2800, about 0.71. The sign of the height does
  // not matter.
  return H < 2400 ? H / (2400.0 + 100.0 * groups) : 1.0;
}

// The manifold owns the socket; the returned pointer stays good when further sockets are added, as
// the list holds pointers and not the sockets themselves. Inserting at the front shifts the
// positions, so m_index has no meaning until Build numbers the sockets.
CSgManifoldSocketHeating* CSgManifoldHeating::AddSocket(BOOL append) {
  auto socket = std::make_unique<CSgManifoldSocketHeating>(m_pDrawing);
  CSgManifoldSocketHeating* out = socket.get();
  if (append)
    m_sockets.push_back(std::move(socket));
  else
    m_sockets.insert(m_sockets.begin(), std::move(socket));
  return out;
}

// Walks from `start` in the direction of `step` and skips sockets without a connection. A start
// outside the list, such as -1 to the left of the first socket, gives null. The step must not be
// 0, or the walk would stay on an unconnected socket.
CSgManifoldSocketHeating* CSgManifoldHeating::FindConnectedSocket(int start, int step) const {
  const int end = step >= 0 ? int(m_sockets.size()) : -1;
  for (int i = start; i != end && i >= 0 && i < int(m_sockets.size()); i += step)
    if (m_sockets[size_t(i)]->IsConnected()) return m_sockets[size_t(i)].get();
  return nullptr;
}

BOOL CSgManifoldSocketHeating::IsConnected() const {
  // A device's socket counts as connected by having its symbol; a riser group needs at least one
  // active entity of one of its risers in a chain of the flow pipe's medium.
  if (m_pSymbol) return TRUE;
  if (!m_range.IsValid() || !m_pDrawing) return FALSE;
  // Layout sets the pipe type; while it is still 0, type 1 is searched.
  const int t = m_pipes[0].chain.PipeType;
  for (const auto& chain : m_pDrawing->GetChainsOfPipeType(t ? t : 1))
    for (int r = m_range.Low; r <= m_range.High; ++r) {
      const int i = chain->FindRiserEntity(r, 0);
      if (i >= 0 && chain->Entities[i].IsActive()) return TRUE;
    }
  return FALSE;
}

CSgManifoldSocketHeating* CSgManifoldHeating::FindSocket(int riser, const tSymbol* symbol) const {
  // Either key may be left out, with -1 for the riser or null for the symbol. The null test on the
  // symbol matters: riser sockets have a null m_pSymbol and would otherwise match a missing key.
  for (const auto& s : m_sockets)
    if ((riser >= 0 && s->m_range.Contains(riser)) || (symbol && s->m_pSymbol == symbol)) return s.get();
  return nullptr;
}

BOOL CSgManifoldHeating::ServesStrang(int riser) const {
  for (const auto& s : m_sockets)
    if (s->m_range.Contains(riser)) return TRUE;
  return FALSE;
}

// Pipe 0 is the flow, 1 the return. On FALSE the value behind `y` is left untouched. The height
// comes from Layout, and DrawConnection moves it for a gas water heater.
BOOL CSgManifoldHeating::GetStubTop(int riser, const tSymbol* symbol, int pipe, double* y) const {
  const CSgManifoldSocketHeating* s = FindSocket(riser, symbol);
  if (!s || pipe < 0 || pipe > 1) return FALSE;
  if (y) *y = s->m_pipes[pipe].stub.end.y;
  return TRUE;
}

// Answers for the two end sockets alone: the nearest connected socket further in. An inner socket,
// or the single socket of a manifold that has no other, gives null.
CSgManifoldSocketHeating* CSgManifoldHeating::GetEndNeighbour(const CSgManifoldSocketHeating* socket) const {
  if (!socket || m_sockets.empty()) return nullptr;
  if (socket == m_sockets.front().get()) return FindConnectedSocket(1, 1);
  if (socket == m_sockets.back().get()) return FindConnectedSocket(int(m_sockets.size()) - 2, -1);
  return nullptr;
}

BOOL CSgManifoldHeating::Build(CSgDrawing* drawing, const tSymbol* manifold) {
  // The sockets are built once; a second call leaves them as they are, even if the scheme's risers
  // have changed since.
  if (HasSockets()) return TRUE;
  m_pDrawing = drawing;
  m_groups.clear();
  CSgFiler& scheme = *drawing->Filer();
  const std::vector<int>& used = drawing->m_usedStrangs;
  // `due` tells whether the current riser opens a new group; it is false while the riser before
  // has already drawn it into its own.
  bool due = true;
  for (size_t i = 0; i < used.size(); ++i) {
    const tStrangData& d = scheme.GetStrangData(used[i]);
    bool join = false;
    if (i + 1 < used.size() && d.SingleMixed == 0) {
      const tStrangData& n = scheme.GetStrangData(used[i + 1]);
      // Neighbours in the list of used risers share a group when both temperatures are exactly
      // equal and neither has SingleMixed set. Four risers with 70/50, 70/50, 55/45 and 55/45 give
      // the groups 0 to 1 and 2 to 3. Equal risers that are not neighbours in that list stay in
      // separate groups.
      join = n.VLTemp == d.VLTemp && n.RLTemp == d.RLTemp && n.SingleMixed == 0;
    }
    if (due) {
      m_groups.emplace_back();
      m_groups.back().Extend(used[i]);
    }
    if (join) {
      // The range runs over riser indices, so joining the used risers 0 and 2 also takes in riser
      // 1.
      m_groups.back().High = used[i + 1];
      due = false;
    } else {
      due = true;
    }
  }
  for (const tRange& g : m_groups) {
    CSgManifoldSocketHeating* s = AddSocket(TRUE);
    s->m_range = g;
    // Lines of a riser group are booked on the manifold's own section, those of a device on the
    // section of the device.
    s->m_pPartnerSection = &manifold->Section1;
  }
  auto device = [&](const tSymbol* symbol) {
    if (!symbol) return;
    // A device placed after the manifold goes to the right end of the bar, any other to the left
    // end. Of two devices on the same side the one added later ends up outermost.
    CSgManifoldSocketHeating* s = AddSocket(manifold->Draw.Pos < symbol->Draw.Pos ? TRUE : FALSE);
    s->m_pSymbol = symbol;
    s->m_pPartnerSection = &symbol->Section1;
  };
  device(drawing->FindDistributionSymbol(manifold->Draw.Pos.StrangInd, 1));
  if (CSgDrawingHeating* heating = HkHeating(drawing)) device(heating->HotWaterTank());
  // Numbered last, when no more insertion at the front can shift the sockets. DrawConnection
  // relies on m_index to find the neighbour on the left.
  for (size_t i = 0; i < m_sockets.size(); ++i) {
    m_sockets[i]->m_index = int(i);
    m_sockets[i]->m_storey = manifold->Draw.Pos.StoreyInd;
  }
  return TRUE;
}

BOOL CSgManifoldHeating::Layout(tSymbol* manifold, int) {
  manifold->Draw.BlockExtents = AcDbExtents();
  // Build has to run first; without sockets the extents stay empty.
  if (!HasSockets() || !m_pDrawing) return FALSE;
  const double u = m_pDrawing->m_drawingUnit;
  CSgFiler& scheme = *m_pDrawing->Filer();
  const int storey = manifold->Draw.Pos.StoreyInd;
  // Storey height in millimetres, with 3000 in place of a storey that does not exist.
  const double H = storey >= 0 && storey < scheme.GetStoreyCount() ? scheme.GetStorey(storey).Height : 3000;
  const double f = HeightFactor(H, int(m_groups.size()));
  const CSgDrawingHeating* heating = HkHeating(m_pDrawing);
  const tSymbol* buffer = heating ? heating->BufferTank() : nullptr;
  AcDbExtents& ext = manifold->Draw.BlockExtents;
  for (int k = 0; k < 2; ++k) {
    const int t = k == 0 ? 1 : 2;
    AcGePoint3d P = manifold->Draw.InsertPoint;
    ext.addPoint(P);
    if (manifold->Draw.Pos.Id > 0) P.x += 500 * u;
    // The return bar lies 200 mm to the right of the flow bar and 100 mm above it, so the two sets
    // of pipes do not coincide.
    if (k == 1) {
      P.x += 200 * u;
      P.y += 100 * u;
    }
    m_pDrawing->GetMediumLayerId(m_pDrawing->m_chainLayerId, t, std::max(storey, 0), true);
    const double o = m_pDrawing->GetPipeOffset(0, t);
    int acc = 0;
    for (size_t i = 0; i < m_sockets.size(); ++i) {
      CSgManifoldSocketHeating& s = *m_sockets[i];
      // Height of the pipe above the bar. Devices have fixed heights, while riser groups rise in
      // steps so that their runs lie above one another: with f = 1 they get 1625, 1725, 1825 mm
      // and so on. `acc` starts again for the second bar, which gives both pipes of a group the
      // same step.
      double d = 0.0;
      if (HkIsGenerator(s.m_pSymbol))
        d = 1450 * u * f;
      else if (s.m_pSymbol && s.m_pSymbol->Is(SymHotWaterTank))
        d = 1550 * u * f;
      if (!s.m_pSymbol || d == 0.0) {
        d = (1625 + acc) * f * u;
        acc += 100;
      }
      CSgManifoldSocketHeating::tPipe& pipe = s.m_pipes[k];
      pipe.chain.PipeType = t;
      pipe.stub.start = pipe.stub.end = P;
      // The 100 mm taken off the return cancel the higher position of its bar, so flow and return
      // of a socket end at the same height but for their pipe offsets.
      pipe.stub.end.y = P.y + d - o - (k == 1 ? 100 * u : 0.0);
      // With a buffer tank the generator's return pipe moves towards the tank's side. Just the
      // stub is shifted, not P, so the spacing of the following sockets stays at 500 mm.
      if (s.m_pSymbol && buffer && k == 1 && HkIsGenerator(s.m_pSymbol)) {
        const double x = buffer->Draw.Pos < manifold->Draw.Pos   ? P.x - 1200 * u
                         : manifold->Draw.Pos < buffer->Draw.Pos ? P.x + 1100 * u
                                                                 : P.x;
        pipe.stub.start.x = pipe.stub.end.x = x;
      }
      ext.addPoint(P);
      if (i + 1 < m_sockets.size()) {
        P.x += 500 * u;
        ext.addPoint(P);
      }
    }
  }
  // The extents were gathered in drawing coordinates and are kept relative to the insertion point.
  // They cover the bars, not the height of the pipes.
  if (!ext.isEmpty()) TranslateExtents(ext, -manifold->Draw.InsertPoint.asVector());
  return TRUE;
}

// Puts one block on the pipe chosen by m_hydraulicsPipe, draws the line from the previous outlet
// (or the pipe's start) to its inlet and notes, without drawing it, the line from its outlet to
// the pipe's end. The next component replaces that pending line with a shorter one; DrawHydraulics
// draws the one left over. Components must therefore be inserted in order from the bar outwards.
AcDbObjectId& CSgManifoldSocketHeating::InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation,
                                                        const wchar_t* blockName, double scale) {
  tPipe& r = m_pipes[m_hydraulicsPipe];
  const int t = r.chain.PipeType;
  // Held by pointer because pPendingConn points into this symbol's connection list, which must not
  // move when the vector grows.
  r.components.push_back(std::make_unique<tSymbol>());
  tSymbol& symbol = *r.components.back();
  symbol.SetBlockName(blockName);
  symbol.Draw.InsertPoint = pos;
  m_pDrawing->InsertBlock(out, pos, rotation, t, blockName, m_storey, scale);
  symbol.Draw.ObjectId = out;
  // When the block could not be inserted, the pending connection stays as it was and the next
  // component joins on to the one before.
  if (out.isNull()) return out;
  std::vector<ConnTypes::tAttrData> attrs;
  int type = t;
  if (m_pDrawing->m_pMediaKeys) {
    m_pDrawing->m_pMediaKeys->GetConnAttrs(out, t, 1, attrs);
    if (attrs.empty()) {
      // An inline part: the pipe ends at its ports P1 and P2 whatever the
      // medium (a mixing valve's P3 is its bypass, joined by the return).
      m_pDrawing->m_pMediaKeys->GetConnAttrs(out, ConnTypes::kPort, 1, attrs);
      attrs.erase(std::remove_if(attrs.begin(), attrs.end(),
                                 [](const ConnTypes::tAttrData& a) { return a.tag != L"P1" && a.tag != L"P2"; }),
                  attrs.end());
      // The searches below have to ask for the same type under which the points were read.
      type = ConnTypes::kPort;
    }
  }
  tAttrConnList& list = symbol.Draw.GetConnList();
  for (const ConnTypes::tAttrData& a : attrs) list.Add(a);
  const AcGePoint3d from = r.pPendingConn ? r.pPendingConn->Pos : r.stub.start;
  tAttrConn* inlet = list.FindNearest(type, TRUE, from, 1);
  if (!inlet) return out;
  inlet->Line = tLineSeg(from, inlet->Pos);
  inlet->Line.Draw(m_pDrawing->m_chainLayerId);
  inlet->Connected = 1;
  if (m_pPartnerSection) m_pDrawing->AddSection(t, *m_pPartnerSection, inlet->Line.id, 0);
  const AcGeVector3d along = r.stub.IsValid() ? (r.stub.end - r.stub.start).normal() : AcGeVector3d(0, 1, 0);
  // Looking from 500 mm beyond the inlet, in the direction of the pipe, makes the port on the far
  // side the nearest one.
  tAttrConn* outlet = list.FindNearest(type, TRUE, inlet->Line.end + along * 500 * m_pDrawing->m_drawingUnit, 1);
  if (outlet) {
    outlet->Line = tLineSeg(outlet->Pos, r.stub.end);
    r.pPendingConn = outlet;
  }
  return out;
}

// The hydraulic group of one manifold pipe (mixing valve and motor, pump, shut-off and check valves,
// filter) placed on the pipe between its ports.
void CSgManifoldSocketHeating::DrawHydraulics(const tSymbol* manifold, int k) {
  tPipe& r = m_pipes[k];
  // A pipe of no length has no room or direction for parts; this also holds for a pipe that Layout
  // has not yet placed.
  if (r.stub.start.isEqualTo(r.stub.end)) return;
  const double u = m_pDrawing->m_drawingUnit;
  CSgFiler& scheme = *m_pDrawing->Filer();
  tHeatingCircuit c;
  // The first riser stands for its whole group: the temperatures are equal within it, but filter,
  // valve type and pump are taken from that riser alone. A tank supplies valve type and pump, and
  // the rest keeps the circuit's defaults.
  if (m_range.Low >= 0) {
    const tStrangData& d = scheme.GetStrangData(m_range.Low);
    c.VLTemp = d.VLTemp;
    c.RLTemp = d.RLTemp;
    c.Filter = d.Filter;
    c.ControlValveType = d.ControlValveType;
    c.PumpMedium = d.PumpMedium;
  } else if (m_pSymbol && m_pSymbol->Is(SymHotWaterTank)) {
    if (const tHotWaterTankData* tank = m_pSymbol->GetData<tHotWaterTankData>()) {
      c.ControlValveType = tank->ControlValveType;
      c.PumpMedium = tank->PumpMedium;
    }
  }
  // InsertComponent reads the pipe from here, so this must precede the first insertion.
  m_hydraulicsPipe = k;
  // A first pass only measures: where the parts would reach past the stub's
  // end (the run joins there), the steps between them shrink to fit.
  const double room = r.stub.end.y - r.stub.start.y - 150 * u;
  double q = 1.0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool dry = pass == 0;
    AcGePoint3d P = r.stub.start;
    // The flow starts 300 mm above its bar and the return 200 mm above its own, which is 100 mm
    // higher: unshrunk, the first valves of both are level. Any step added to P.y in this loop
    // must carry the factor q, or the parts would overrun the measured room.
    P.y += (200 * u + (1 - k) * 100 * u) * q;
    AcDbObjectId id, last;
    bool placed = false;  // a part placed since the first valve (measured in the first pass)
    // Shut-off valves at the two ends go through `insert` and do not count as parts; what goes
    // through `part` does, and calls for the closing valve. In the measuring pass both leave the
    // drawing alone and return a null id.
    auto insert = [&](const wchar_t* name, double rotation = M_PI / 2) {
      id = AcDbObjectId();
      if (!dry) InsertComponent(id, P, rotation, name, 1.0);
      return id;
    };
    auto part = [&](const wchar_t* name, double rotation = M_PI / 2) {
      placed = true;
      return last = insert(name, rotation);
    };
    // Both passes have to decide alike whether a closing valve follows. The measuring pass has no
    // ids and goes by the flag; the drawing pass asks whether the latest part really got a block.
    auto anyPlaced = [&] { return dry ? placed : !last.isNull(); };
    if (c.ControlValveType == 0 || c.ControlValveType == 1) insert(kShutOffValve);
    const double y0 = P.y;
    if (r.chain.PipeType == 1) {
      P.y += 250 * u * q;
      if (c.ControlValveType == 1 && dry) {
        part(L"H_MIXERVALVE_Armatur");
      } else if (c.ControlValveType == 1) {
        const CString folder = kdui::App().Get(6) + L"Hydraulics\\";
        BlockDefLoad(folder + L"H_MIXERVALVE_Armatur.dwg", CString());
        BlockDefLoad(folder + L"H_MIXER_Motor.dwg", CString());
        // Kept for the return pipe, which reads it from m_pipes[0] for the bypass and the valve
        // link. The flow pipe therefore has to be drawn before the return.
        r.valveId = part(L"H_MIXERVALVE_Armatur");
        AcDbObjectId motor;
        // The motor sits on the valve and is no part of the pipe, so it bypasses InsertComponent
        // and leaves the pending connection alone.
        m_pDrawing->InsertBlock(motor, P, 0.0, r.chain.PipeType, L"H_MIXER_Motor", m_storey, 1.0);
        if (!r.valveId.isNull()) {
          const std::vector<unsigned char> record = MixingValveRecord(c.VLTemp, c.RLTemp);
          // The record hangs on the valve itself, which is why both ids of the pair are the same.
          m_pDrawing->LinkComponentPair(r.valveId, r.valveId, record.data(), int(record.size()), FALSE);
        }
      } else if (c.ControlValveType == 2) {
        r.valveId = part(kShutOffValve);
      }
      // The steps are taken even without a pump, which keeps the flow's parts at fixed heights:
      // 250 + 300 + 250 = 800 mm up to the last of them.
      P.y += 300 * u * q;
      if (c.PumpMedium == 1) part(L"H_PUMP2");
      P.y += 250 * u * q;
      if (c.PumpMedium == 1) part(L"H_731");
      if (anyPlaced()) {
        P.y += 250 * u * q;
        insert(kShutOffValve);
      }
    } else {
      const tPipe& flow = m_pipes[0];
      bool pumpStep = false, filterStep = false;
      if (c.ControlValveType == 1) {
        if (!dry) BlockDefLoad(m_pDrawing->m_fittingFolder + L"FIT_T.dwg", CString());
        P.y += 250 * u * q;
        // The tee's P1/P2 take the pipe, its branch P3 the mixing valve's bypass.
        part(L"FIT_T");
        ConnTypes::tAttrData p3, p2;
        // In the measuring pass `last` is null, so the bypass line is drawn once. It is left out
        // when either block lacks its P3.
        if (m_pDrawing->m_pMediaKeys && !flow.valveId.isNull() && !last.isNull() &&
            m_pDrawing->m_pMediaKeys->GetNamedConnection(flow.valveId, L"P3", p3) &&
            m_pDrawing->m_pMediaKeys->GetNamedConnection(last, L"P3", p2))
          tLineSeg(p3.position, p2.position).Draw(m_pDrawing->m_chainLayerId);
      } else if (c.ControlValveType == 2) {
        P.y += 250 * u * q;
        part(L"H_STRV");
        // Links the return's valve with the one in the flow; the null `last` of the measuring pass
        // keeps this from happening twice.
        if (!flow.valveId.isNull() && !last.isNull())
          m_pDrawing->LinkComponentPair(flow.valveId, last, nullptr, 0, FALSE);
      } else if (c.PumpMedium != 2) {
        P.y += 250 * u * q;
      }
      if (c.PumpMedium == 2)
        pumpStep = true;
      else {
        P.y += 300 * u * q;
        filterStep = true;
      }
      if (pumpStep) {
        P.y += 250 * u * q;
        part(L"H_731");
        P.y += 300 * u * q;
        // Turned by 180° against the parts inserted with the default rotation, including the
        // flow's pump.
        part(L"H_PUMP2", -M_PI / 2);
        filterStep = true;
      }
      if (filterStep && c.Filter) {
        P.y += 250 * u * q;
        part(L"H_SF");
      }
      // The return takes at least the 800 mm that the flow takes, so that the closing valves come
      // out level. A tee without pump or filter reaches 250 + 300 = 550 mm and is raised to 800;
      // with pump and filter it reaches 1050 and stays.
      if (P.y - y0 < 800 * u * q) P.y = y0 + 800 * u * q;
      if (anyPlaced()) {
        P.y += 250 * u * q;
        insert(kShutOffValve);
      }
    }
    // If the parts need 1800 mm and 1200 are there, q becomes 0.67 and a step of 250 mm shrinks to
    // 167. Without any room q stays 1, which avoids a zero or negative step.
    if (dry && P.y - r.stub.start.y > room && room > 0.0) q = room / (P.y - r.stub.start.y);
  }
  // The rest of the pipe.
  if (r.pPendingConn) {
    // From the last outlet to the pipe's end; without any component the whole pipe is one line.
    // Either way stub.id is set, by which DrawConnection knows that the pipe is drawn.
    r.pPendingConn->Line.Draw(m_pDrawing->m_chainLayerId);
    r.pPendingConn->Connected = 1;
    r.stub.id = r.pPendingConn->Line.id;
  } else {
    r.stub.Draw(m_pDrawing->m_chainLayerId);
  }
  if (m_pPartnerSection) m_pDrawing->AddSection(r.chain.PipeType, *m_pPartnerSection, r.stub.id, 0);
  (void)manifold;
}

// Where a chain meets the main manifold: the segment's end moved to the bar of its medium and the
// manifold pipe of its riser group.
BOOL CSgManifoldHeating::DrawConnection(const tSymbolChain* chain, const tSymbol* manifold,
                                        const tSymbolEntity* element, tLineSeg* segment, LineUtils::ELineEdge edge) {
  // Two ways through: for a device the segment and its connecting lines are drawn here and the
  // result is FALSE even on success; for a riser just the segment's end is moved and TRUE is
  // returned.
  if (!m_pDrawing || !segment || !chain || !element) return FALSE;
  const int t = chain->PipeType;
  const int k = t == 2 ? 1 : 0;
  const double u = m_pDrawing->m_drawingUnit;
  // `pt` is the end at the manifold and `other` the one at the device. Both are references, so
  // assigning to them changes the caller's segment.
  AcGePoint3d& pt = edge == LineUtils::eEnd ? segment->end : segment->start;
  AcGePoint3d& other = edge == LineUtils::eEnd ? segment->start : segment->end;
  const AcDbObjectId layer = m_pDrawing->m_chainLayerId;
  if (const tSymbol* Y = element->Symbol) {
    CSgManifoldSocketHeating* socket = FindSocket(-1, Y);
    if (!socket) return FALSE;
    CSgManifoldSocketHeating::tPipe& r = socket->m_pipes[k];
    const double o = m_pDrawing->GetPipeOffset(Y->Draw.Pos.StrangInd, t);
    tAttrConnList& conns = const_cast<tSymbol*>(Y)->Draw.GetConnList();
    tAttrConn* c = conns.GetRecord(t, FALSE);
    // The device's connection points are read from its inserted block when the list has none of
    // this medium yet.
    if (!c && !Y->Draw.ObjectId.isNull()) {
      m_pDrawing->LoadConnAttrs(Y->Draw.ObjectId, t, 1, conns);
      c = conns.GetRecord(t, FALSE);
    }
    if (!c) return FALSE;
    if (Y->Is(SymHeatGenerator)) {
      // The generator's pipe from the bar up to the run.
      if (r.stub.id.isNull() && !r.stub.start.isEqualTo(r.stub.end)) r.stub.Draw(layer);
      pt.x = r.stub.start.x;
      other.x = c->Pos.x;
      segment->Draw(layer);
      m_pDrawing->RegisterChainLine(*chain, Y->Section0, segment->id, Y->Draw.Pos.StoreyInd);
      m_pDrawing->RegisterChainLine(*chain, manifold->Section0, segment->id, manifold->Draw.Pos.StoreyInd);
      SgDraw::tHeaterConn* H = GetOrCreateHeaterConn(const_cast<tSymbol*>(Y)->Draw);
      const int j = SgDraw::HeaterConnSlot(t);
      // The heater already has a connection line: its end nearest to the recorded connection point
      // moves to the run and the other end stays where it is.
      if (j >= 0 && !H->connLineIds[j].isNull() && c->Line.Read(H->connLineIds[j])) {
        (c->Line.GetNearestEdge(H->connPoints[j]) == LineUtils::eEnd ? c->Line.end : c->Line.start) = other;
        c->Line.Write();
        c->Connected = 1;
        m_pDrawing->RegisterChainLine(*chain, Y->Section1, c->Line.id, Y->Draw.Pos.StoreyInd);
      } else if (!c->Connected) {
        // A generator drawn as one block: its connection point rises to the run.
        c->Line = tLineSeg(c->Pos, other);
        if (c->Line.Draw(layer)) {
          c->Connected = 1;
          m_pDrawing->RegisterChainLine(*chain, Y->Section1, c->Line.id, Y->Draw.Pos.StoreyInd);
        }
      }
      // Comes after the line has its final position, since the walk through the heater's parts
      // starts from the line's ends.
      if (!H->entityIds.empty() && !c->Line.id.isNull()) TakeChainLayer(H->entityIds, c->Line, layer);
    } else if (Y->Is(SymGasWaterHeater)) {
      GetOrCreateHeaterConn(const_cast<tSymbol*>(Y)->Draw);
      // The pipe first leaves the heater sideways, 150 mm to the left for the flow and to the
      // right for the return, so that the two risers up to the run stay apart.
      tLineSeg L1(c->Pos, c->Pos + AcGeVector3d((t == 1 ? -150 : 150) * u, 0, 0));
      L1.Draw(layer);
      tLineSeg L2(L1.end, AcGePoint3d(L1.end.x, pt.y, 0));
      L2.Draw(layer);
      pt.x = r.stub.start.x;
      other.x = L1.end.x;
      segment->Draw(layer);
      m_pDrawing->RegisterChainLine(*chain, Y->Section0, segment->id, Y->Draw.Pos.StoreyInd);
      m_pDrawing->RegisterChainLine(*chain, manifold->Section0, segment->id, manifold->Draw.Pos.StoreyInd);
      // GetStubTop then reports the height at which the run really lies.
      r.stub.end.y = segment->start.y;
    } else if (Y->Is(SymHotWaterTank)) {
      const double s = Y->Draw.InsertPoint.x <= c->Pos.x ? 1.0 : -1.0;
      // The distance of the vertical pipe from the tank's connection, with the offset keeping flow
      // and return apart: an offset of 20 mm gives 70 or 80 mm. This compares with the incoming
      // pt.x and so must come before pt.x is set to the manifold pipe.
      const double v = c->Pos.x <= pt.x ? 50 * u + o : 100 * u - o;
      pt.x = r.stub.start.x;
      other.x = c->Pos.x + s * v;
      segment->Draw(layer);
      m_pDrawing->RegisterChainLine(*chain, Y->Section0, segment->id, Y->Draw.Pos.StoreyInd);
      tLineSeg L1(other, AcGePoint3d(other.x, c->Pos.y, 0));
      L1.Draw(layer);
      m_pDrawing->RegisterChainLine(*chain, Y->Section1, L1.id, Y->Draw.Pos.StoreyInd);
      tLineSeg L2(L1.end, AcGePoint3d(c->Pos.x, L1.end.y, 0));
      L2.Draw(layer);
      c->Connected = 1;
      socket->DrawHydraulics(manifold, k);
    }
    // The bar is drawn piece by piece, from this socket to the nearest connected one on its left;
    // unconnected sockets between are passed over. The leftmost socket finds no neighbour and
    // draws nothing.
    if (CSgManifoldSocketHeating* nb = FindConnectedSocket(socket->m_index - 1, -1)) {
      CSgManifoldSocketHeating::tPipe& nr = nb->m_pipes[k];
      const CSgDrawingHeating* heating = HkHeating(m_pDrawing);
      const tSymbol* buffer = heating ? heating->BufferTank() : nullptr;
      // In this arrangement the piece is drawn from a local line and the neighbour's bodyLine is
      // left as it was.
      if (buffer && buffer->Draw.Pos.Side == 0 && m_sockets.size() == 3) {
        tLineSeg body(nr.stub.start, r.stub.start);
        if (body.Draw(layer)) m_pDrawing->WriteMinimalComponentValue(t, body.id);
      } else {
        nr.bodyLine = tLineSeg(nr.stub.start, r.stub.start);
        if (nr.bodyLine.Draw(layer)) m_pDrawing->WriteMinimalComponentValue(t, nr.bodyLine.id);
      }
    }
    return FALSE;
  }
  if (!element->Riser || !element->Riser->Draw.Data) return FALSE;
  // A riser is looked up by its index, which finds the socket of the group containing it.
  CSgManifoldSocketHeating* socket = FindSocket(element->Riser->Draw.Data->Draw.Index, nullptr);
  if (!socket) return FALSE;
  CSgManifoldSocketHeating::tPipe& r = socket->m_pipes[k];
  pt.x = r.stub.start.x;
  // The first chain to arrive draws the group's hydraulics and its piece of the bar. For a group
  // of risers 0 and 1, the second riser then just gets its segment moved to the same pipe.
  if (r.stub.id.isNull() && !r.pPendingConn) {
    socket->DrawHydraulics(manifold, k);
    if (CSgManifoldSocketHeating* nb = FindConnectedSocket(socket->m_index - 1, -1)) {
      // Here the piece is kept in this socket's own bodyLine, whereas a device stores it in the
      // neighbour's.
      r.bodyLine = tLineSeg(nb->m_pipes[k].stub.start, r.stub.start);
      if (r.bodyLine.Draw(layer)) {
        m_pDrawing->WriteMinimalComponentValue(t, r.bodyLine.id);
        m_pDrawing->AddSectionFrom(t, manifold->Section1, r.bodyLine.id);
      }
    }
  }
  return TRUE;
}
