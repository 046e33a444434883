// The radiator: design records per network kind, room and catalogue data, records old and new,
// technical data and element parameters, the body's loss and kv, partial flow and design values.
#include "netmodel/HzHeizkoerper.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstring>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzDesignTemperatures.h"

namespace {

// ---- fixed-layout text fields

// A UTF-16 field of `chars` characters at `at`: the text up to its first zero or the field's end.
CString ReadWide(const unsigned char* b, size_t size, size_t at, size_t chars) {
  // A field starting behind the data is empty, and one running over the end is cut. The start is
  // tested first because size - at would wrap around otherwise. At offset 978 of 1106 bytes, 128
  // bytes remain, just enough for 64 characters.
  return at >= size ? CString() : HzWideTextOfBytes(b + at, std::min(2 * chars, size - at));
}

// Written cut to chars - 1 characters and zero-terminated within the field.
void WriteWide(unsigned char* b, size_t at, size_t chars, const CString& text) {
  // Clearing the whole field supplies the terminating zero and removes what stood there before. A
  // field of 16 characters takes 32 bytes and holds at most 15 characters of text.
  std::memset(b + at, 0, 2 * chars);
  const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), chars - 1);
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<uint16_t>(text[static_cast<int>(i)]);
    // The low byte goes first, whatever the byte order of the machine.
    b[at + 2 * i] = static_cast<unsigned char>(c & 0xff);
    b[at + 2 * i + 1] = static_cast<unsigned char>(c >> 8);
  }
}

// A single-byte field (the system code page, read as Latin-1) up to its first zero or its end.
CString ReadNarrow(const unsigned char* b, size_t size, size_t at, size_t bytes) {
  return at < size ? HzNarrowTextOfBytes(b + at, std::min(bytes, size - at)) : CString();
}

// A number that does not fit completely into the data reads as 0. It is copied bytewise because
// the packed layouts place numbers at odd offsets such as 51.
int32_t ReadInt(const unsigned char* b, size_t size, size_t at) {
  if (at + 4 > size) return 0;
  int32_t v = 0;
  std::memcpy(&v, b + at, 4);
  return v;
}

void WriteInt(unsigned char* b, size_t at, int32_t v) { std::memcpy(b + at, &v, 4); }

double ReadReal(const unsigned char* b, size_t size, size_t at) {
  if (at + 8 > size) return 0;
  double v = 0;
  std::memcpy(&v, b + at, 8);
  // Infinity and NaN from a stored record become 0, so they cannot spread into the calculation.
  return std::isfinite(v) ? v : 0.0;
}

void WriteReal(unsigned char* b, size_t at, double v) { std::memcpy(b + at, &v, 8); }

// A finite value, else 0.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// The 24-byte block of zeta, given loss, flow flags and valve mode.
void ReadFlowBlock(const unsigned char* b, size_t size, size_t at, HkDesignValues& d) {
  // Each read checks its own bounds, so a block lying behind the end of the data sets all four
  // values to 0. At offset 2090 the parts lie at 2090, 2098, 2106 and 2110 and end at 2114.
  d.zeta = ReadReal(b, size, at);
  d.givenPressureLoss = ReadReal(b, size, at + 8);
  d.flowFlags = ReadInt(b, size, at + 16);
  d.valveMode = ReadInt(b, size, at + 20);
}

}  // namespace

// ---------------------------------------------------------------- data

CString HkRadiatorData::getRoomText() const {
  if (!roomNumber.IsEmpty() && !roomName.IsEmpty())
    return TranslateModuleText(L"Raum Nr.") + L" " + roomNumber + L"\n" + roomName;
  if (!roomName.IsEmpty()) return roomName;
  if (!roomNumber.IsEmpty()) return TranslateModuleText(L"Raum Nr.") + L" " + roomNumber;
  return CString();
}

HzHeizkoerper::HzHeizkoerper(const CString& id) : HzBauteilFrame(id, HZ_HEIZKOERPER) { HzHeizkoerper::setDefaults(); }

vxNetBauteil* HzHeizkoerper::create(const CString& id) { return new (std::nothrow) HzHeizkoerper(id); }

// Net kind 1 selects the cooling values and every other kind the heating values. The kind is asked
// on each call, so design() can refer to the other set as soon as it changes; do not keep the
// reference across such a change.
int HzHeizkoerper::kindIndex() { return GetHzNetKind() == 1 ? 1 : 0; }

HkDesignValues& HzHeizkoerper::design() { return kindIndex() == 1 ? designCooling : designHeating; }
const HkDesignValues& HzHeizkoerper::design() const { return kindIndex() == 1 ? designCooling : designHeating; }

// Kelvin values: 283.15 is 10 °C and 323.15 is 50 °C.
double HzHeizkoerper::GetDefaultMeanTemperature() { return GetHzNetKind() == 1 ? 283.15 : 323.15; }

// Only the first two characters count, and each pair is listed in both orders. "CDxx" and "DC"
// match; a single letter or lower case does not.
bool HzHeizkoerper::isValveRadiatorCode(const CString& code) {
  const CString two = code.Left(2);
  for (const wchar_t* c : {L"CD", L"DC", L"EF", L"FE", L"MN", L"NM"})
    if (two == c) return true;
  return false;
}

// Puts back everything including the design values of both kinds, valves, connection set and pump,
// whereas resetCalculation clears results only.
void HzHeizkoerper::setDefaults() {
  // A radiator ends its pipe section: the supply sections of its flow path end at it.
  setLinked(true);
  radiatorData.reset();
  designHeating.reset();
  designCooling.reset();
  partialFlowKind = 0;
  dimension.reset();
  throttlePressure = kvRequired = kvTotal = 0;
  kvThermostatic = kvReturn = kvThermostaticTarget = kvReturnTarget = 0;
  circuitPressureLoss = requiredHead = 0;
  // Starts at -1 rather than 0, as in resetCalculation; pumpCurveIndex does the same.
  authority = -1.0;
  for (int i = 0; i < 2; ++i) {
    thermostaticValve[i].clear();
    returnValve[i].clear();
  }
  singlePipeFitting.clear();
  connectionSet.reset();
  pumpCurveIndex = -1;
  pumpManager.removeAll();
  radiatorLinePass = 0;
}

// Only size, setting and type of the valves are cleared. The ids nId and nLokal, which the
// ftMaterial record stores, stay, so the chosen articles survive a reset.
void HzHeizkoerper::clearSelectionResults() {
  for (ARMATUR* a :
       {&thermostaticValve[0], &thermostaticValve[1], &returnValve[0], &returnValve[1], &singlePipeFitting}) {
    a->nDN = 0;
    a->nEinstellung = -1;
    a->nTyp = -1;
  }
}

// Leaves design values, room and catalogue data, dimension and pump as they are. A result field
// added to the class has to be reset both here and in setDefaults.
void HzHeizkoerper::resetCalculation() {
  vxNetBauteil::resetCalculation();
  requiredHead = throttlePressure = kvRequired = kvTotal = 0;
  kvThermostatic = kvReturn = kvThermostaticTarget = kvReturnTarget = 0;
  circuitPressureLoss = 0;
  authority = -1.0;
  pumpCurveIndex = -1;
  partialFlowKind = 0;
  radiatorLinePass = 0;
  clearSelectionResults();
}

// ---------------------------------------------------------------- records

void HzHeizkoerper::setFromRadiatorRecord(const HkRadiatorRecord& record) {
  // Offsets count bytes and field lengths count characters of two bytes: the room name starts at
  // 32 and takes 128 bytes, so the next field is at 160. The design numbers go to the heating set
  // whatever the net kind is, and getRadiatorRecord has to use the same offsets.
  const unsigned char* b = record.bytes;
  const size_t n = HkRadiatorRecord::kSize;
  HkRadiatorData& r = radiatorData;
  r.roomNumber = ReadWide(b, n, 0, 16);
  r.roomName = ReadWide(b, n, 32, 64);
  designHeating.roomTemperature = ReadInt(b, n, 160);
  designHeating.heatRate = ReadInt(b, n, 164);
  m_dataSetName = ReadWide(b, n, 168, 64);
  r.typeName = ReadWide(b, n, 296, 64);
  r.modelName = ReadWide(b, n, 424, 64);
  r.height = ReadInt(b, n, 552);
  r.depth = ReadInt(b, n, 556);
  r.length = ReadInt(b, n, 560);
  r.sections = ReadInt(b, n, 564);
  designHeating.massFlow = ReadReal(b, n, 568);
  designHeating.waterVolume = ReadReal(b, n, 576);
  // The field has room for four characters and the terminating zero; the cut holds even if that
  // zero is missing. It ends at byte 594, and the bytes up to 626 are not read.
  r.connectionCode = ReadWide(b, n, 584, 5).Left(4);
  r.apartmentNumber = ReadWide(b, n, 626, 16);
  r.apartmentName = ReadWide(b, n, 658, 64);
  r.storeyNumber = ReadWide(b, n, 786, 16);
  r.storeyName = ReadWide(b, n, 818, 64);
  r.furtherText1 = ReadWide(b, n, 946, 16);
  r.furtherText2 = ReadWide(b, n, 978, 64);
}

void HzHeizkoerper::getRadiatorRecord(HkRadiatorRecord& record) const {
  unsigned char* b = record.bytes;
  // Cleared as a whole, so the bytes between the fields, such as 594 to 625, have a defined value.
  std::memset(b, 0, HkRadiatorRecord::kSize);
  const HkRadiatorData& r = radiatorData;
  WriteWide(b, 0, 16, r.roomNumber);
  WriteWide(b, 32, 64, r.roomName);
  WriteInt(b, 160, designHeating.roomTemperature);
  // The record holds the heat rate as a whole number: 1234.6 is stored as 1235, and NaN as 0. The
  // clamp comes before the cast because converting a double outside the range of int32_t is
  // undefined.
  const double q = std::round(Finite(designHeating.heatRate));
  WriteInt(b, 164, static_cast<int32_t>(std::clamp(q, -2147483648.0, 2147483647.0)));
  WriteWide(b, 168, 64, m_dataSetName);
  WriteWide(b, 296, 64, r.typeName);
  WriteWide(b, 424, 64, r.modelName);
  WriteInt(b, 552, r.height);
  WriteInt(b, 556, r.depth);
  WriteInt(b, 560, r.length);
  WriteInt(b, 564, r.sections);
  WriteReal(b, 568, designHeating.massFlow);
  WriteReal(b, 576, designHeating.waterVolume);
  WriteWide(b, 584, 5, r.connectionCode);
  WriteWide(b, 626, 16, r.apartmentNumber);
  WriteWide(b, 658, 64, r.apartmentName);
  WriteWide(b, 786, 16, r.storeyNumber);
  WriteWide(b, 818, 64, r.storeyName);
  WriteWide(b, 946, 16, r.furtherText1);
  WriteWide(b, 978, 64, r.furtherText2);
}

// The sequence of writes is the format: values carry no names, so readXData has to read the same
// types in the same order. A change here needs the matching change there.
bool HzHeizkoerper::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  const HkDesignValues& h = designHeating;
  const HkDesignValues& c = designCooling;
  if (filer.filerType() == Vexaro::ftBauteil) {
    const HkRadiatorData& r = radiatorData;
    filer.writeDouble(h.zeta);
    filer.writeDouble(h.givenPressureLoss);
    filer.writeInt32(h.flowFlags);
    filer.writeInt32(h.valveMode);
    filer.writeInt32(h.roomTemperature);
    filer.writeDouble(h.heatRate);
    filer.writeDouble(h.massFlow);
    filer.writeDouble(h.waterVolume);
    for (int32_t v : {r.height, r.depth, r.length, r.sections}) filer.writeInt32(v);
    for (const CString* t : std::initializer_list<const CString*>{&r.roomNumber, &r.roomName, &m_dataSetName,
                                                                  &r.typeName, &r.modelName, &r.connectionCode})
      filer.writeString(*t);
    // These two blocks of four texts and a number only keep the positions of the values behind
    // them; readXData reads and drops them.
    for (int block = 0; block < 2; ++block) {
      for (int i = 0; i < 4; ++i) filer.writeString(CString());
      filer.writeInt32(0);
    }
    filer.writeInt32(c.roomTemperature);
    filer.writeDouble(c.heatRate);
    filer.writeDouble(c.massFlow);
    filer.writeDouble(c.givenPressureLoss);
    // The single-pipe flag and share exist once, in the heating set, and are used from there for
    // both net kinds.
    filer.writeInt16(h.singlePipe ? 1 : 0);
    filer.writeDouble(h.singlePipeShare);
    for (const HkDesignValues* d : {&h, &c}) {
      filer.writeDouble(d->designTemperatures.supply);
      filer.writeDouble(d->designTemperatures.ret);
      filer.writeDouble(d->reservedValue);
    }
    filer.writeDouble(c.zeta);
    filer.writeInt32(c.flowFlags);
    filer.writeInt32(c.valveMode);
    filer.writeDouble(c.waterVolume);
    writePumpData();
    for (const CString* t : std::initializer_list<const CString*>{&r.apartmentNumber, &r.apartmentName, &r.storeyNumber,
                                                                  &r.storeyName, &r.furtherText1, &r.furtherText2})
      filer.writeString(*t);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    // The order of the five valves is repeated in the targets array of readXData. Only their ids
    // are stored; sizes and settings are not.
    for (const ARMATUR* a :
         {&thermostaticValve[0], &returnValve[0], &singlePipeFitting, &thermostaticValve[1], &returnValve[1]}) {
      filer.writeInt32(a->nId);
      filer.writeInt32(a->nLokal);
    }
  }
  return filer.status();
}

bool HzHeizkoerper::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    // Read into copies: a record that ends early leaves the radiator as it was.
    HkDesignValues h = designHeating, c = designCooling;
    HkRadiatorData r = radiatorData;
    CString dataSet = m_dataSetName;
    // On a failed read the target keeps its value; a number that is not finite is stored as 0.
    auto real = [&](double& v) {
      double x = 0;
      if (!filer.readDouble(x)) return false;
      v = Finite(x);
      return true;
    };
    auto int32 = [&](int32_t& v) { return filer.readInt32(v); };
    auto text = [&](CString& t) { return filer.readString(t); };
    // The && chain reads strictly from left to right and stops at the first failure, so the order
    // of the terms is the order in the record.
    bool ok = real(h.zeta) && real(h.givenPressureLoss) && int32(h.flowFlags) && int32(h.valveMode) &&
              int32(h.roomTemperature);
    if (ok) {
      // A whole number in the heat rate's place is taken as such.
      if (filer.peekNextGroup() == kXdLong) {
        // A stored whole number 1500 becomes 1500.0. The type has to be looked at before reading,
        // since readDouble and readInt32 expect different groups.
        int32_t q = 0;
        ok = int32(q);
        h.heatRate = q;
      } else {
        ok = real(h.heatRate);
      }
    }
    ok = ok && real(h.massFlow) && real(h.waterVolume) && int32(r.height) && int32(r.depth) && int32(r.length) &&
         int32(r.sections) && text(r.roomNumber) && text(r.roomName) && text(dataSet) && text(r.typeName) &&
         text(r.modelName) && text(r.connectionCode);
    // Takes up the two filler blocks so that the cooling values behind them are read from the
    // right place.
    CString dropped;
    int32_t droppedInt = 0;
    for (int block = 0; ok && block < 2; ++block) {
      for (int i = 0; ok && i < 4; ++i) ok = text(dropped);
      ok = ok && int32(droppedInt);
    }
    int16_t single = 0;
    ok = ok && int32(c.roomTemperature) && real(c.heatRate) && real(c.massFlow) && real(c.givenPressureLoss) &&
         filer.readInt16(single) && real(h.singlePipeShare) && real(h.designTemperatures.supply) &&
         real(h.designTemperatures.ret) && real(h.reservedValue) && real(c.designTemperatures.supply) &&
         real(c.designTemperatures.ret) && real(c.reservedValue) && real(c.zeta) && int32(c.flowFlags) &&
         int32(c.valveMode) && real(c.waterVolume) && text(r.apartmentNumber) && text(r.apartmentName) &&
         text(r.storeyNumber) && text(r.storeyName) && text(r.furtherText1) && text(r.furtherText2);
    // Up to here only copies have changed; the members are assigned together below, and the pump
    // data is read only after a complete record.
    if (!ok) return false;
    h.singlePipe = single != 0;
    r.connectionCode = r.connectionCode.Left(4);
    designHeating = h;
    designCooling = c;
    radiatorData = r;
    m_dataSetName = dataSet;
    readPumpData();
    return true;
  }
  if (filer.filerType() == Vexaro::ftMaterial) {
    // All five id pairs are read before the first valve is touched, so a short record does not
    // leave a mixture of old and new articles.
    ARMATUR read[5];
    for (ARMATUR& a : read)
      if (!filer.readInt32(a.nId) || !filer.readInt32(a.nLokal)) return false;
    ARMATUR* targets[5] = {&thermostaticValve[0], &returnValve[0], &singlePipeFitting, &thermostaticValve[1],
                           &returnValve[1]};
    for (int i = 0; i < 5; ++i) {
      targets[i]->nId = read[i].nId;
      targets[i]->nLokal = read[i].nLokal;
    }
    takeConnectionSetFromList();
  }
  return true;
}

bool HzHeizkoerper::readLegacyXData() {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  return readLegacyBytes(bytes.data(), bytes.size());
}

// The byte count alone selects the layout. True is returned only for 2114 and 746 bytes; the other
// known sizes also fill the radiator and run finishLegacy but return false. So false does not mean
// that nothing was taken over. An unknown size changes nothing.
bool HzHeizkoerper::readLegacyBytes(const unsigned char* b, size_t n) {
  HkDesignValues& h = designHeating;
  bool result = false;
  // The long form starts with the product record and ends with the flow block, since 2090 + 24 =
  // 2114. The short form is the product record by itself.
  if (n == 2114 || n == 1106) {
    HkRadiatorRecord record;
    std::memcpy(record.bytes, b, HkRadiatorRecord::kSize);
    setFromRadiatorRecord(record);
    // A product record alone holds no flow flags: its values say what is given.
    if (n == 2114)
      ReadFlowBlock(b, n, 2090, h);
    else
      h.flowFlags = 0;
    result = n == 2114;
  } else if (n == 746 || n == 450 || n == 226) {
    HkRadiatorData& r = radiatorData;
    // Here texts take one byte per character and the fields are packed without gaps: 0 + 10 = 10,
    // 10 + 41 = 51, 51 + 4 = 55.
    r.roomNumber = ReadNarrow(b, n, 0, 10);
    r.roomName = ReadNarrow(b, n, 10, 41);
    h.roomTemperature = ReadInt(b, n, 51);
    h.heatRate = ReadInt(b, n, 55);
    m_dataSetName = ReadNarrow(b, n, 59, 41);
    r.typeName = ReadNarrow(b, n, 100, 41);
    r.modelName = ReadNarrow(b, n, 141, 41);
    r.height = ReadInt(b, n, 182);
    r.depth = ReadInt(b, n, 186);
    r.length = ReadInt(b, n, 190);
    r.sections = ReadInt(b, n, 194);
    h.massFlow = ReadReal(b, n, 198);
    h.waterVolume = ReadReal(b, n, 206);
    r.connectionCode = ReadNarrow(b, n, 214, 5).Left(4);
    ReadFlowBlock(b, n, n == 746 ? 722 : 426, h);  // a 226-byte record yields zeros
    result = n == 746;
  } else if (n == 663 || n == 415 || n == 143) {
    // An older kind of layout with shorter texts. The four bytes from 119 to 122, between the
    // sections and the mass flow, are skipped.
    HkRadiatorData& r = radiatorData;
    r.roomNumber = ReadNarrow(b, n, 0, 7);
    r.roomName = ReadNarrow(b, n, 7, 21);
    h.roomTemperature = ReadInt(b, n, 28);
    h.heatRate = ReadInt(b, n, 32);
    m_dataSetName = ReadNarrow(b, n, 36, 25);
    r.typeName = ReadNarrow(b, n, 61, 21);
    r.modelName = ReadNarrow(b, n, 82, 21);
    r.height = ReadInt(b, n, 103);
    r.depth = ReadInt(b, n, 107);
    r.length = ReadInt(b, n, 111);
    r.sections = ReadInt(b, n, 115);
    h.massFlow = ReadReal(b, n, 123);
    // This layout has no water volume, so the old value is cleared instead of being left to mix
    // with the new data.
    h.waterVolume = 0;
    r.connectionCode = ReadNarrow(b, n, 131, 5).Left(4);
    if (n != 143)
      ReadFlowBlock(b, n, n == 663 ? 343 : 391, h);
    else
      h.flowFlags = 0;
  } else {
    return false;
  }
  // Must follow the reading, because it derives missing flags from the mass flow and heat rate
  // just read.
  finishLegacy();
  return result;
}

// Cuts a trailing "#AL" or "#AR" off the key: "K12#AL" gives name "K12" and side "#AL". A key
// without such an ending becomes the name unchanged, with an empty side.
void HzHeizkoerper::splitConnectionSetSide(const CString& keyWithSide, CHzAnbindesystem& reference) {
  CString key = keyWithSide;
  reference.side.Empty();
  if (key.Right(3) == L"#AL" || key.Right(3) == L"#AR") {
    reference.side = key.Right(3);
    key = key.Left(key.GetLength() - 3);
  }
  reference.name = key;
}

void HzHeizkoerper::takeConnectionSetFromList() {
  // The reset comes first, so nothing of the previous set remains; with an empty list the
  // reference ends up without name and side.
  connectionSet.reset();
  const CStringArray& list = getMaterialStrings();
  const CString first = list.GetSize() > 0 ? list.GetAt(0) : CString();
  // The reference's text form ("key;side letter;flag word"), else a key with its side at the end.
  if (first.Find(L';') >= 0)
    connectionSet.parse(first);
  else
    splitConnectionSetSide(first, connectionSet);
}

void HzHeizkoerper::finishLegacy() {
  HkDesignValues& h = designHeating;
  // Runs only if the record names neither value as given. A mass flow other than 0 wins, then a
  // positive heat rate, and mass flow again if both are missing. Mass flow 0 with heat rate 1200
  // sets kHeatRateGiven; mass flow 86 with heat rate 1000 sets kMassFlowGiven.
  if (!(h.flowFlags & (HkDesignValues::kMassFlowGiven | HkDesignValues::kHeatRateGiven)))
    h.flowFlags |= h.massFlow != 0  ? HkDesignValues::kMassFlowGiven
                   : h.heatRate > 0 ? HkDesignValues::kHeatRateGiven
                                    : HkDesignValues::kMassFlowGiven;
  if (h.valveMode == 0) h.valveMode = HkDesignValues::kReturnFitting;
  takeConnectionSetFromList();
  readPumpData();
}

// Attributes go into the design set of the current net kind; the room and product data are common
// to both. Missing, empty and near-zero attributes leave the stored value, and the result is true
// as soon as one value was taken.
bool HzHeizkoerper::readParameterValues() {
  HkDesignValues& d = design();
  bool taken = false;
  auto number = [&](const wchar_t* key, int unit, auto&& store) {
    double v = 0;
    if (ReadElementAttributeDouble(getId(), MakeNetKindKey(key), unit, v) && std::isfinite(v) && std::fabs(v) > 1e-10) {
      store(v);
      taken = true;
    }
  };
  // Cuts towards zero, so 20.9 becomes 20, and limits to two thousand million either way, which
  // still fits into int32_t.
  auto whole = [](double v) { return static_cast<int32_t>(std::clamp(std::trunc(v), -2e9, 2e9)); };
  number(L"VX_HT_DESIGN_HEATRATE", 7001, [&](double v) { d.heatRate = v; });
  number(L"VX_HT_MASSFLOWRATE", 16001, [&](double v) { d.massFlow = v; });
  number(L"VX_HT_ZETA", 22003, [&](double v) { d.zeta = v; });
  number(L"VX_HT_PRESSURE_DIFFERENCE", 19001, [&](double v) { d.givenPressureLoss = v; });
  number(L"VX_HT_FLUID_VOLUME", 3003, [&](double v) { d.waterVolume = v; });
  number(L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5002, [&](double v) { d.designTemperatures.supply = v; });
  number(L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5002, [&](double v) { d.designTemperatures.ret = v; });
  number(L"VX_HT_ROOM_TEMPERATURE", 5002, [&](double v) { d.roomTemperature = whole(v); });
  number(L"VX_PR_HEIGHT", 1004, [&](double v) { radiatorData.height = whole(v); });
  number(L"VX_PR_LENGTH", 1004, [&](double v) { radiatorData.length = whole(v); });
  number(L"VX_PR_WIDTH", 1004, [&](double v) { radiatorData.depth = whole(v); });
  int sections = 0;
  if (ReadElementAttributeInt(getId(), MakeNetKindKey(L"VX_HT_QUANTITY_RADIATOR_SECTIONS"), sections) &&
      sections != 0) {
    radiatorData.sections = sections;
    taken = true;
  }
  auto text = [&](const wchar_t* key, CString& target) {
    CString v;
    if (!GetElementAttributeText(getId(), MakeNetKindKey(key), v) || v.IsEmpty()) return false;
    target = v;
    taken = true;
    return true;
  };
  // The room name is asked for only when no room number was found.
  if (!text(L"VX_ROOM_NUMBER", radiatorData.roomNumber)) text(L"VX_ROOM_NAME", radiatorData.roomName);
  text(L"VX_HT_ELEMENT_MANUFACTURER_NAME", m_dataSetName);
  text(L"VX_HT_ELEMENT_MODEL_NAME", radiatorData.modelName);
  text(L"VX_HT_ELEMENT_TYPE_NAME", radiatorData.typeName);
  return taken;
}

bool HzHeizkoerper::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  if (tecData) {
    for (int i = 0; i < tecData->getRowCount(); ++i) {
      const vxTecRow* row = tecData->getRow(i);
      if (!row || row->getRawValue().IsEmpty()) continue;
      const CString tag = row->getTag().Left(4);
      double value = 0.0;
      // Unreadable, zero and negative entries all count as 0.
      const double v = ParseHzTecNumber(row->getRawValue(), value) && value > 0 ? value : 0.0;
      // The product belongs to the radiator and not to a net kind, so both design sets receive its
      // values.
      for (HkDesignValues* d : {&designHeating, &designCooling}) {
        if (tag.CompareNoCase(L"#ZTA") == 0) {
          d->zeta = v;
          // A positive zeta switches to calculating the loss, a positive #DPP below switches to
          // the given loss. If a product has both, the later row decides; a 0 is stored but leaves
          // the flag alone.
          if (v > 0) d->flowFlags &= ~HkDesignValues::kGivenLoss;
        } else if (tag.CompareNoCase(L"#DPP") == 0) {
          d->givenPressureLoss = v;
          if (v > 0) d->flowFlags |= HkDesignValues::kGivenLoss;
        } else if (tag.CompareNoCase(L"#WAI") == 0) {
          d->waterVolume = v;
        }
      }
    }
  }
  // Runs for a null product as well, since the results so far belong to the previous one.
  resetCalculation();
  return true;
}

// ---------------------------------------------------------------- hydraulics

double HzHeizkoerper::getVolumeFlow() const {
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  // The factor 3600 turns a flow per second into one per hour, which getKv needs: 0.5 m/s through
  // 0.0002 m² gives 0.36 m³/h.
  return static_cast<float>(r.velocity * r.crossSection * 3600.0f);
}

double HzHeizkoerper::getPressureLoss() const {
  const HkDesignValues& d = design();
  if (d.flowFlags & HkDesignValues::kGivenLoss) return d.givenPressureLoss;
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  const double w = r.velocity;
  // Multiplying w by its magnitude instead of squaring it keeps the sign, so reversed flow gives a
  // negative loss. With zeta 2, density 1000 and w = 0.5 the loss is 250; with w = -0.5 it is
  // -250.
  return d.zeta * w * std::fabs(w) * r.density * 0.5;
}

double HzHeizkoerper::getKv() const {
  double V = getVolumeFlow();
  // In a single-pipe loop only the radiator's share of the flow passes through the body.
  if (designHeating.singlePipe) V *= designHeating.singlePipeShare;
  const double dp = getPressureLoss();
  // Written as a negated comparison so that NaN is caught too. Zero and negative losses also give
  // 0, which avoids the division and the root of a negative number.
  if (!(dp > 1e-10)) return 0.0;
  // Relates the flow to a loss of 1 bar (1e5 Pa) and a density of 1000: 0.36 m³/h at 10000 Pa
  // gives 0.36 times the root of 10, about 1.14.
  return V * std::sqrt(1e5 / dp * getOwnDruckverlustDaten().density / 1000.0);
}

// Both are needed: the pump bit in the valve mode of the current net kind, and a pump in the
// manager.
bool HzHeizkoerper::hasActivePump() const {
  return (design().valveMode & HkDesignValues::kPump) && pumpManager.hasPumpe();
}

void HzHeizkoerper::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  // Gain and fixed loss are set to 0 explicitly, because the branches below set them only in some
  // cases.
  r.setPressureGain(0);
  r.setFixedPressureLoss(0);
  const HkDesignValues& d = design();
  if (designHeating.singlePipe) {
    // The radiator and its thermostatic valve lie in series, and together in series with the
    // passage of the fitting. The bypass runs parallel to them, and parallel kv values add up: 0.8
    // and 1.2 give 2.0. Fixed loss, valve setting and pump are not applied on this path.
    const double kS = RnArmaturContainer::_kvSerie(getKv(), kvThermostatic);
    double bypass = 0, passage = 0;
    HzArmaturContainer::instance().getKvIstEAV(singlePipeFitting, bypass, passage);
    r.setKv(RnArmaturContainer::_kvSerie(passage, kS) + bypass);
    return;
  }
  // Either the given loss or zeta enters the calculation, never both; getPressureLoss makes the
  // same choice.
  if (d.flowFlags & HkDesignValues::kGivenLoss)
    r.setFixedPressureLoss(d.givenPressureLoss);
  else
    r.setZeta(d.zeta);
  if (hasValves()) {
    const CHzKonfiguration* config = GetHzKonfiguration();
    const bool preset = config && config->valveSettingMode != 0;
    // The required kv is used only when a valve setting mode is configured and a value above 1e-5
    // exists. Otherwise, and without a configuration, the total kv applies.
    r.setKvEinstellung(preset && kvRequired > 1e-5 ? kvRequired : kvTotal);
  }
  if (hasActivePump()) r.setPressureGain(getPumpHeadOnCurve());
}

bool HzHeizkoerper::getPartialFlux(HzFlux::HzPartialFlux& part) const {
  const HkDesignValues& d = design();
  part.kind = partialFlowKind;
  part.consumerCount = 1;
  const double q = d.heatRate > 0 ? d.heatRate : 0.0;
  // The design mass flow is kept per hour and passed on per second. In a single-pipe loop it is
  // only the radiator's share, so it is divided by that share to get the loop's flow: 36 per hour
  // is 0.01, and with a share of 0.5 the loop carries 0.02.
  double m = d.massFlow > 0 ? d.massFlow / 3600.0 : 0.0;
  if (designHeating.singlePipe && designHeating.singlePipeShare > 0) m /= designHeating.singlePipeShare;
  part.maxHeatFlow = part.heatFlowGlz = part.heatFlow100 = q;
  part.maxMassFlow = part.massFlowGlz = part.massFlow100 = m;
  return true;
}

// Brings heat rate and mass flow into line for the temperature pair. Mode 0 only fills in a
// missing partner of the given value, 1 derives the mass flow, 2 the heat rate, and 3 derives
// whichever follows from the given one, heat rate first. True means that values changed and were
// saved.
bool HzHeizkoerper::updateDesignValues(int mode, const CHzTemperaturPaar& t, int fluid) {
  HkDesignValues& d = design();
  // Works with magnitudes and with the mass flow per second; the factor 3600 is put back when
  // storing.
  const double oldQ = std::fabs(d.heatRate), oldM = std::fabs(d.massFlow) / 3600.0;
  double Q = oldQ, m = oldM;
  auto heatFromMass = [&] { Q = std::fabs(CalcHeatFromMassFlow(fluid, m, t.supply, t.ret)); };
  auto massFromHeat = [&] { m = std::fabs(CalcMassFlowFromHeat(fluid, Q, t.supply, t.ret)); };
  const bool heatGiven = d.flowFlags & HkDesignValues::kHeatRateGiven;
  const bool massGiven = d.flowFlags & HkDesignValues::kMassFlowGiven;
  switch (mode) {
    case 0:
      if (heatGiven) {
        if (m < 1e-10) massFromHeat();
      } else if (massGiven && Q < 1e-10) {
        heatFromMass();
      }
      break;
    case 1: massFromHeat(); break;
    case 2: heatFromMass(); break;
    case 3:
      if (heatGiven)
        massFromHeat();
      else if (massGiven)
        heatFromMass();
      break;
    default: return false;
  }
  // A result that is not finite, as an unusable temperature pair could produce, is dropped before
  // anything is stored.
  if (!std::isfinite(Q) || !std::isfinite(m)) return false;
  // Unchanged values end here, so repeated calls do not write the records again.
  if (std::fabs(Q - oldQ) <= 1e-10 && std::fabs(m - oldM) <= 1e-10) return false;
  d.massFlow = m * 3600.0;
  d.heatRate = Q;
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  saveXData(kinds);
  return true;
}

// The counterpart of the division in getPartialFlux: a loop flow of 0.02 with a share of 0.5 is
// stored as 0.02 * 0.5 * 3600 = 36. The heat rate is not adjusted.
bool HzHeizkoerper::applySeriesLoopFlow(double loopMassFlow) {
  HkDesignValues& d = design();
  // Zero, negative and non-finite loop flows leave the design value alone.
  if (!std::isfinite(loopMassFlow) || loopMassFlow < 1e-10) return false;
  const bool share = designHeating.singlePipe && designHeating.singlePipeShare > 0;
  const double m = (share ? loopMassFlow * designHeating.singlePipeShare : loopMassFlow) * 3600.0;
  // The stored flow is per hour, so the tolerance is scaled by 3600 as well to match the one in
  // updateDesignValues.
  if (std::fabs(m - d.massFlow) <= 1e-10 * 3600.0) return false;
  d.massFlow = m;
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  saveXData(kinds);
  return true;
}

bool HzHeizkoerper::applyTemperaturModus(int mode) {
  // The section's design pair once the design run has set it; before that, or where the radiator's
  // own pair was given with it (its attributes), the radiator's own.
  if (!getTeilstrecke()) return false;
  CHzTemperaturPaar pair = design().designTemperatures;
  const bool own = (design().flowFlags & HkDesignValues::kOwnPair) && pair.isValid();
  // The pair is assigned again on failure, so whatever the failed call may have left in it is not
  // used.
  if (!own && !GetOwnerDesignTemperatures(this, pair)) pair = design().designTemperatures;
  return updateDesignValues(mode, pair, GetProcessedFluidIndex(getFluidIndex()));
}

// The pair is overwritten even when the result is false, so callers have to check the result
// before using it.
bool HzHeizkoerper::getVerbraucherTemperaturen(CHzTemperaturPaar& pair) const {
  pair = design().designTemperatures;
  return pair.isValid();
}

void HzHeizkoerper::setVerbraucherTemperaturen(const CHzTemperaturPaar& pair) { design().designTemperatures = pair; }

bool HzHeizkoerper::getWaterVolume(double& volume, bool) const {
  // Scales the stored volume by 0.001: 6.5 becomes 0.0065.
  volume = design().waterVolume * 0.001;
  return true;
}

int16_t HzHeizkoerper::assignDimension() {
  vxNetBauteil* a = nullptr;
  vxNetBauteil* b = nullptr;
  // Both connections must be joined and both neighbours must know their size; otherwise the result
  // is -4 and the previous dimension stays.
  if (!getConnectedBauteil(0, a) || !getConnectedBauteil(1, b) || !a || !b) return -4;
  SDim* first = a->getConnectionDimension(this);
  SDim* second = b->getConnectionDimension(this);
  if (!first || !second) return -4;
  for (const SDim* e : {first, second}) {
    if (e->DN == dimension.DN) continue;
    // The valve size of the neighbour's dimension is preferred where it has one. The loop runs
    // through both sides in turn, so where they differ the second wins: starting from 0, DN 15 and
    // then DN 20 without valve sizes give 20.
    dimension.DN = e->armatur > 0 ? e->armatur : e->DN;
    dimension.armatur = dimension.DN;
    dimension.di = e->di;
    dimension.name.Format(TranslateModuleText(L"DN %d"), dimension.DN);
  }
  // The calculation data keeps its own copy of the DN, so it has to be set along with the
  // dimension.
  getOwnDruckverlustDaten().DN = static_cast<int16_t>(dimension.DN);
  return static_cast<int16_t>(dimension.DN);
}

int32_t HzHeizkoerper::getDimensionText(CString& text) const {
  int dn = dimension.DN;
  // A pump with a size of its own takes precedence over the size found from the connections. The
  // text stays empty if the resulting number is not positive.
  if (const vxPumpe* p = pumpManager.getPumpe(); p && p->getDN() > 0) dn = p->getDN();
  text.Empty();
  if (dn > 0) text.Format(TranslateModuleText(L"DN %d"), dn);
  return dn;
}
