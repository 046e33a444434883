// Riser valves: the valve block of each riser (shut-off valve, circulation
// control valve, regulating valve, differential-pressure regulator, gas
// shut-off device) where the riser meets the horizontal lines of its storey,
// the line there cut at the block.
#include <cmath>
#include <vector>

#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "cadcommon/Curves.h"

using namespace SG;

// An empty name makes DrawRiserValve skip the riser altogether. The wanted flag is separate
// because a sanitary riser can have a name while its Valves entry is 0: the bypass lines are then
// still drawn, just without a block. For heating and gas, wanted only tells whether a name was
// found.
CString CSgDrawing::GetRiserValveBlock(const tStrangData& data, int pipeType, double& rotation, BOOL& wanted) const {
  rotation = 0.0;
  wanted = FALSE;
  CString block;
  if (!m_pFiler) return block;
  switch (m_pFiler->GetNetType()) {
    case NetSanitary: {
      const int slot = DrawRecordSlot(pipeType);
      if (pipeType == 8 || pipeType == 16) {
        block = L"S_VALVE";
      } else if (pipeType == 32) {
        block = m_pFiler->Settings.StrangCircValveType == 0 ? L"S_CONTROLVALVE_THST" : L"S_CONTROLVALVE_STAT";
        bool pipeRunManifold = false;
        for (const tSymbol* s : m_allSymbols)
          if (s && s->Is(SymPipeRunManifold)) pipeRunManifold = true;
        // With a single used riser, or a SymPipeRunManifold among the symbols, the plain valve
        // replaces either control valve; the rotation set next still applies to it.
        if (m_usedStrangs.size() == 1 || pipeRunManifold) block = L"S_VALVE";
        rotation = !m_pipeTypes.empty() && m_pipeTypes[0] == 32 ? 0.0 : M_PI;
      } else {
        return block;
      }
      wanted = data.Valves[slot] != 0;
      return block;
    }
    case NetHeating:
      // Both pipes read the same ValveType: 1 gives H_701 on type 1 and H_STRV on type 2, 2 gives
      // H_DIFFREG_A (turned by half a turn) and H_DIFFREG_B, 3 gives H_701 on both. Other values
      // leave the name empty.
      if (pipeType == 1) {
        if (data.ValveType == 1 || data.ValveType == 3) block = L"H_701";
        if (data.ValveType == 2) {
          block = L"H_DIFFREG_A";
          rotation = M_PI;
        }
      } else if (pipeType == 2) {
        block = data.ValveType == 1   ? L"H_STRV"
                : data.ValveType == 2 ? L"H_DIFFREG_B"
                : data.ValveType == 3 ? L"H_701"
                                      : L"";
      }
      break;
    case NetGas: block = data.CutoffValveType == 1 ? L"G_AH" : data.CutoffValveType == 2 ? L"G_AH_TAE" : L""; break;
    default: return block;
  }
  wanted = !block.IsEmpty();
  return block;
}

void CSgDrawing::DrawRiserValves(std::vector<std::unique_ptr<tSymbolChain>>& list) {
  // Shared by the whole list, so that a line cut for one chain is recognised in a later one. The
  // ids start null and so match no drawn line.
  AcDbObjectId lastLines[3];
  for (auto& chain : list)
    if (chain) DrawRiserValve(chain.get(), lastLines);
}

// Places the riser's valves (shut-off, balancing, circulation valves by the riser data) on the
// chain's riser line and cuts the line at their ports; lastLines keeps each medium's last line.
void CSgDrawing::DrawRiserValve(tSymbolChain* chain, AcDbObjectId lastLines[3]) {
  if (!chain || !m_pFiler) return;
  const double u = m_drawingUnit;
  const ENetType net = m_pFiler->GetNetType();
  if (net != NetSanitary && net != NetHeating && net != NetGas) return;
  const int t = chain->PipeType;
  const int slot = DrawRecordSlot(t);
  const int entry = chain->Distribution ? 1 : 0;
  const bool smart = net == NetSanitary && m_pFiler->IsTessaplanSmart();
  double f = 0.75;
  // Walks the chain's riser entities in order; the count is checked before each search so that it
  // never starts past the last entity.
  for (int r = chain->GetCount() > 0 ? chain->FindRiserEntity(-1, 0) : -1; r >= 0;
       r = r + 1 < chain->GetCount() ? chain->FindRiserEntity(-1, r + 1) : -1) {
    const tSymbolEntity& e = chain->Entities[r];
    tStrang* riser = const_cast<tStrang*>(e.Riser);
    if (!riser || !riser->Draw.Data) continue;
    tStrangData& data = *riser->Draw.Data;
    double base = 0.0;
    BOOL wanted = FALSE;
    const CString block = GetRiserValveBlock(data, t, base, wanted);
    if (block.IsEmpty()) continue;
    // References into the riser's own side records: assigning leftId or rightId after a cut
    // changes which line the riser holds from then on.
    AcDbObjectId& leftId = riser->Sides[0].Draw.LineIds[slot][entry];
    AcDbObjectId& rightId = riser->Sides[1].Draw.LineIds[slot][entry];
    // Side lines run from left to right.
    if (chain->Name != L"Kellerverteiler")
      for (const AcDbObjectId& id : {leftId, rightId}) {
        tLineSeg s;
        // The one-sided cases below take left.end and right.start as the end at the riser. A line
        // from x 500 to x 200 is therefore turned round and written back first.
        if (!id.isNull() && s.Read(id) && s.start.x > s.end.x) {
          s.Reverse();
          s.Write();
        }
      }
    // A record without drawn parts has no riser to carry a valve.
    const int refSlot = net == NetHeating ? 1 : 0;
    if (data.Draw.RiserLines[refSlot].empty() || data.Draw.RiserLines[slot].empty()) continue;
    tLineSeg ref;
    if (!ref.Read(data.Draw.RiserLines[refSlot].front().id)) continue;
    const AcDbObjectId riserId = data.Draw.RiserLines[slot].front().id;
    tLineSeg R;
    R.Read(riserId);
    const double size = m_halfSymbolScale.sx * 6.25 * f;
    // Distance from the joint to the block's centre: 53 u of free pipe plus half the block. With u
    // = 1 and size = 40 it is 73, so the block begins 53 from the joint.
    const double half = 53 * u + size / 2;
    AcDbObjectId& valve = data.Draw.ValveBlock[slot];
    const CArray<double>& joints = data.Draw.Media[slot].Levels;
    // The second joint height for cold water beside a plain consumer.
    auto jointHeight = [&](double y) {
      if (t == 8 && joints.GetSize() >= 3 &&
          (riser->Sides[0].Symbols.FindByType(0) >= 0 || riser->Sides[1].Symbols.FindByType(0) >= 0))
        return joints[1];
      return y;
    };
    // The valve on the riser at P; the riser cut at it.
    auto onRiser = [&](AcGePoint3d P) {
      // The extra quarter turn sets the block along the vertical riser; on horizontal lines base
      // is used alone.
      PlaceOnRiser(data, slot, P, size, f);
      InsertBlock(valve, P, base + M_PI / 2, t, block, 0, f);
      AcDbObjectId part;
      if (!valve.isNull() && SplitLineAtBlock(valve, riserId, part)) {
        SplitLine(riserId, part);
        AddFittingId(part);
      }
    };
    tLineSeg left, right;
    const bool hasLeft = !leftId.isNull() && left.Read(leftId);
    const bool hasRight = !rightId.isNull() && right.Read(rightId);
    if (!hasLeft) {
      if (!hasRight || !wanted) continue;
      if (smart) {
        const double y = jointHeight(right.start.y);
        // A joint at or above the riser's top leaves no pipe above it to carry the valve.
        if (y >= R.end.y) continue;
        onRiser(AcGePoint3d(R.start.x, y + half, 0));
      } else {
        const AcGeVector3d dir = right.Length() > 0 ? (right.end - right.start).normal() : AcGeVector3d(1, 0, 0);
        // Measured from the reference riser, not from this one, so in a heating net the valves of
        // both pipes line up in x. With ref.start.x = 1000 and half = 73 the centre lies at 1073.
        const AcGePoint3d P(ref.start.x + dir.x * half, right.start.y, 0);
        InsertBlock(valve, P, base, t, block, 0, f);
        AcDbObjectId part;
        if (valve.isNull() || !SplitLineAtBlock(valve, rightId, part)) continue;
        // The old id keeps the part beyond the valve, the new one the part at the riser.
        tLineSeg oldPart, newPart;
        if (oldPart.Read(rightId) && newPart.Read(part)) {
          // Only the geometry is swapped, not the ids: a neighbouring riser that holds this line
          // as its left line keeps an id that still reaches it.
          std::swap(oldPart.start, newPart.start);
          std::swap(oldPart.end, newPart.end);
          oldPart.Write();
          newPart.Write();
        }
        if ((net == NetSanitary && t == 32) || (net == NetHeating && (data.ValveType == 1 || data.ValveType == 2)))
          AddSectionFrom(t, data.Section, part);
        // Must come before rightId is overwritten: the id remembered is that of the part leading
        // away from the riser.
        lastLines[slot] = rightId;
        rightId = part;
      }
    } else if (!hasRight) {
      if (!wanted || leftId == lastLines[slot]) continue;
      const AcGeVector3d dir = left.Length() > 0 ? (left.end - left.start).normal() : AcGeVector3d(1, 0, 0);
      if (smart) {
        const double y = jointHeight(left.start.y);
        if (y >= R.end.y) continue;
        onRiser(AcGePoint3d(R.start.x, y + half, 0));
      } else if (net == NetHeating && (left.end.y == R.start.y || left.end.y == R.end.y)) {
        // The factor is 1 for slot 0 and 0 for slot 1, so at the riser's top the slot 0 valve
        // hangs lower by HorTraceDist. With top 3000, half 73, distance 50 and u = 1 the centres
        // lie at 2877 and 2927.
        const double k = (1 - slot) * m_pFiler->Settings.HorTraceDist;
        const double y = left.start.y >= R.end.y ? R.end.y - k * u - half : R.start.y + half;
        onRiser(AcGePoint3d(R.start.x, y, 0));
      } else {
        if (net == NetHeating) f = 0.4;
        const AcGePoint3d P(left.end.x - dir.x * half, left.start.y, 0);
        InsertBlock(valve, P, base, t, block, 0, f);
        AcDbObjectId part;
        if (valve.isNull() || !SplitLineAtBlock(valve, leftId, part)) continue;
        if ((net != NetHeating && t == 32) || (net == NetHeating && (data.ValveType == 1 || data.ValveType == 2)))
          SplitLine(leftId, part);
        lastLines[slot] = leftId;
        // No swap is needed on this side: the riser is at the line's end, so the new part is
        // already the one next to it.
        leftId = part;
      }
    } else {
      if (riserId.isNull() || R.id.isNull()) continue;
      // Strictly between the ends; a line level with an end of the riser goes to the other case,
      // where the valve stands on the riser itself.
      if (left.end.y > R.start.y && left.end.y < R.end.y) {
        // The branch meets the riser in the middle of its run: a bypass.
        double d = 70 * u;
        if (net == NetHeating && t == 2) d = -d;
        if (net == NetSanitary && t == 32) d = -d;
        if (net == NetSanitary && t == 8 && chain->Name == L"Kellerverteiler") {
          const int m = chain->FindSymbolOfType(SymMainManifold, FALSE, 0, FALSE, FALSE);
          if (m > r) d = -d;
        }
        const double s = R.start.x, y0 = left.start.y;
        // With s = 1000, y0 = 500, d = 70 and u = 1, the bypass rises from (1250, 500) to (1250,
        // 570) and returns to the riser at (1000, 570); a valve would sit at (1125, 570).
        tLineSeg up(AcGePoint3d(s + 250 * u, y0, 0), AcGePoint3d(s + 250 * u, y0 + d, 0));
        tLineSeg across(up.end, AcGePoint3d(s, y0 + d, 0));
        up.Draw(data.Draw.PipeLayer[slot]);
        across.Draw(data.Draw.PipeLayer[slot]);
        SetObjectIndex2Entry(across.id, e.GetPos().StoreyInd);
        for (tLineSeg* side : {&left, &right}) {
          const AcGePoint3d at(s, y0, 0);
          // The side ends that met at the riser move to the foot of the bypass, so the riser is
          // joined through the bypass instead of at y0. A line with neither end at the joint stays
          // as it is.
          AcGePoint3d* p = side->start.isEqualTo(at, m_tol) ? &side->start
                           : side->end.isEqualTo(at, m_tol) ? &side->end
                                                            : nullptr;
          if (!p) continue;
          p->x = s + 250 * u;
          side->Write();
        }
        if (wanted && !across.id.isNull()) {
          InsertBlock(valve, across.start + (across.end - across.start) * 0.5, base, t, block, 0, f);
          AcDbObjectId part;
          if (!valve.isNull()) SplitLineAtBlock(valve, across.id, part);
        }
      } else if (wanted) {
        const double y = jointHeight(left.start.y);
        AcGePoint3d P(R.start.x, 0, 0);
        // A joint at or above the top puts the valve below the riser's top; otherwise heating
        // measures from the riser's foot plus the pipe offset, and the other nets from the joint
        // height.
        if (y >= R.end.y)
          P.y = R.end.y - half;
        else if (net == NetHeating)
          P.y = R.start.y + half + GetPipeOffset(e.GetPos().StrangInd, t);
        else
          P.y = y + half;
        double length = size;
        PlaceOnRiser(data, slot, P, length, f);
        // The circulation valve clear of the hot-water valve.
        AcDbExtents hot;
        // Takes effect only once the type 16 block of this riser is drawn, so the order of the
        // chains matters.
        if (t == 32 && GetBlockRefExtents(data.Draw.ValveBlock[DrawRecordSlot(16)], hot) && IsInsideXY(hot, P)) {
          double shift = length;
          if (R.Length() < 300 * u) {
            // The shift is taken from the full length before that is reduced: a length of 40 gives
            // a shift of 24 and a block of 30.
            shift = 0.6 * length;
            length *= 0.75;
            f *= 0.75;
          }
          // Moves the valve along the riser away from the side line: upwards when the line lies
          // below the riser's top, otherwise downwards.
          P.y += left.start.y < R.end.y ? shift : -shift;
          PlaceOnRiser(data, slot, P, length, f);
        }
        InsertBlock(valve, P, base + M_PI / 2, t, block, 0, f);
        AcDbObjectId part;
        if (!valve.isNull() && SplitLineAtBlock(valve, riserId, part)) {
          SplitLine(riserId, part);
          AddFittingId(part);
        }
      }
    }
    // The supply's and the return's regulating valves work as a pair.
    if (net == NetHeating && t == 2 && (data.ValveType == 1 || data.ValveType == 2))
      LinkComponentPair(data.Draw.ValveBlock[0], data.Draw.ValveBlock[1], nullptr, 0, data.ValveType == 2);
  }
}
