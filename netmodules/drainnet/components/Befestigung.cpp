// The pipe-fixing records and their fixed layouts, the fixing code, the two segment tests, the
// fixing layer and the removal of fixing blocks.
#include "drainnet/Befestigung.h"

#include <cmath>
#include <cstring>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelPlacementGrid.h>
#include <netframework/vxResbufList.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

void PutPoint(double (&field)[3], const vxBasePoint3d& p) {
  field[0] = p.x;
  field[1] = p.y;
  field[2] = p.z;
}

}  // namespace

schienenInfo::~schienenInfo() { FreeSchienenInfo(*this); }

// The list owns its position objects and deletes them here. It is emptied afterwards, so calling
// this and then running the destructor does not delete anything twice.
void FreeSchienenInfo(schienenInfo& info) {
  for (INT_PTR i = info.positionen.GetSize() - 1; i >= 0; --i) delete info.positionen[i];
  info.positionen.RemoveAll();
  info.meldung.Empty();
  info.anlagenSchluessel.Empty();
}

void ToFields(const befestigungGlobals& record, BefestigungGlobalsFields& fields) {
  PutFieldText(fields.katalog, record.katalog);
  PutFieldText(fields.system, record.system);
  PutFieldText(fields.variante, record.variante);
  PutFieldText(fields.befestigung, record.befestigung);
  fields.reserved = record.reserved;
}

void FromFields(const BefestigungGlobalsFields& fields, befestigungGlobals& record) {
  record.katalog = GetFieldText(fields.katalog);
  record.system = GetFieldText(fields.system);
  record.variante = GetFieldText(fields.variante);
  record.befestigung = GetFieldText(fields.befestigung);
  record.reserved = fields.reserved;
}

void ToFields(const schienenAbschnitt& record, SchienenAbschnittFields& fields) {
  // Clears the whole block first, padding included, so that bytes no field writes are zero in the
  // fixed layout.
  std::memset(&fields, 0, sizeof fields);
  PutFieldText(fields.ersterRohr, record.ersterRohr);
  PutFieldText(fields.letzterRohr, record.letzterRohr);
  PutPoint(fields.start, record.start);
  PutPoint(fields.ende, record.ende);
  PutFieldText(fields.optionen, record.optionen);
  fields.minDn = record.minDn;
  fields.maxDn = record.maxDn;
  fields.minLaenge = record.minLaenge;
  fields.maxLaenge = record.maxLaenge;
}

void FromFields(const SchienenAbschnittFields& fields, schienenAbschnitt& record) {
  record.ersterRohr = GetFieldText(fields.ersterRohr);
  record.letzterRohr = GetFieldText(fields.letzterRohr);
  record.start = vxBasePoint3d{fields.start[0], fields.start[1], fields.start[2]};
  record.ende = vxBasePoint3d{fields.ende[0], fields.ende[1], fields.ende[2]};
  record.optionen = GetFieldText(fields.optionen);
  record.minDn = fields.minDn;
  record.maxDn = fields.maxDn;
  record.minLaenge = fields.minLaenge;
  record.maxLaenge = fields.maxLaenge;
}

// Compares the horizontal run with the height difference: 1 is level, 0 upright, 2 anything
// between. A run of 100 with a rise of 1 gives 0.01 and so 1; a rise of 100 with a run of 1 gives
// 0. The length tests avoid dividing by zero, and a segment without length ends as 2.
int32_t LINESEG::classifyDirection() const {
  const double a = std::hypot(start.x - end.x, start.y - end.y);
  const double b = std::fabs(start.z - end.z);
  if (a > 1e-10 && b / a <= 0.02) return 1;
  if (b > 1e-10 && a / b <= 0.02) return 0;
  return 2;
}

// Measures the distance from the point to its foot on the line and compares it with the tolerance.
// With bounded false the line runs on beyond both ends.
bool LINESEG::isPointOnSegment(const vxBasePoint3d& p, double tolerance, bool bounded) const {
  const double vx = end.x - start.x, vy = end.y - start.y, vz = end.z - start.z;
  const double wx = p.x - start.x, wy = p.y - start.y, wz = p.z - start.z;
  const double l2 = vx * vx + vy * vy + vz * vz;
  // A segment without length has no direction, so the distance to its start decides, and the
  // division by l2 is avoided.
  if (std::sqrt(l2) < 1e-10) return std::sqrt(wx * wx + wy * wy + wz * wz) <= tolerance;
  // t is the place of the foot, 0 at the start and 1 at the end. For a segment from (0,0,0) to
  // (10,0,0) and the point (4,0.1,0), t is 0.4 and the distance 0.1.
  const double t = (wx * vx + wy * vy + wz * vz) / l2;
  // The tolerance does not extend the ends: on that segment a point at x 10.1 has t 1.01 and
  // fails, even with a tolerance of 0.5.
  if (bounded && (t < -1e-10 || t > 1.0000000001)) return false;
  const double dx = start.x + t * vx - p.x, dy = start.y + t * vy - p.y, dz = start.z + t * vz - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance;
}

// A missing component or section counts as pipe type 0 and so gets the default code SA.
CString GetBefestigungsCode(const vxNetBauteil* component) {
  const vxNetTeilstrecke* section = component ? component->getTeilstrecke() : nullptr;
  switch (section ? section->getLeitungstyp() : 0) {
    case 1: return L"EA";
    case 3: return L"FA";
    case 4: return L"SL";
    default: return L"SA";
  }
}

// Falls back to the default name when the setting is missing or empty, and stores it so that later
// calls find the same layer. Without a CAD connection the default is returned but not stored.
void GetBefestigungsLayer(CString& layer) {
  constexpr const wchar_t* kDefault = L"S____ZEICHNEN_FIX";
  layer.Empty();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) {
    layer = kDefault;
    return;
  }
  if (!cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0) || layer.IsEmpty()) {
    layer = kDefault;
    cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
  }
}

// Without an installation the blocks of all installations go; with one, only those whose stored
// handle equals the id of its central component.
void RemoveBefestigungen(vxNetAnlage* installation) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString layer;
  GetBefestigungsLayer(layer);
  CStringList layers, types;
  layers.AddTail(layer);
  types.AddTail(L"INSERT");
  CStringArray handles;
  if (!cad->selectObjects(L"X", handles, layers, types, CString())) return;
  const vxNetBauteil* central = installation ? installation->getZentralBauteil() : nullptr;
  const CString key = central ? central->getId() : CString();
  // The handles were collected before the loop, so deleting objects does not disturb the
  // iteration.
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxResbufList data;
    if (!cad->getXData(handles[i], data, L"Vexaro") || data.IsEmpty()) continue;
    data.Rewind();
    // Only a block with its own handle record can be deleted; other inserts drawn on the same
    // layer stay.
    if (!data.testedStep(1005)) continue;
    const wchar_t* handle = data.Current()->resval.rstring;
    const CString blockKey(handle ? handle : L"");
    // An installation without its central component has no fixing blocks of its own.
    if (installation && (key.IsEmpty() || blockKey != key)) continue;
    cad->deleteObject(handles[i]);
  }
}
