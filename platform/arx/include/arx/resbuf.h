// Result buffers: chains of typed values (group code and value) as the
// drawing database hands them out for extended data, records, filters and
// entity descriptions; and the typed value used inside the database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arx/ge.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef std::int64_t ads_name[2];

// Result types and status codes.
enum {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDOTE = 5018,
  RTNIL = 5019,
  RTDXF0 = 5020,
  RTT = 5021,
  RTRESBUF = 5023,
  RTINT64 = 5031,
  RTBINARY = 5032,
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005
};

// One link of a result-buffer chain: a type (group code or RT* type) and its value.
struct resbuf {
  resbuf* rbnext;
  short restype;
  union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    wchar_t* rstring;
    std::int32_t rlong;
    std::int64_t mnInt64;
    ads_name rlname;
    struct ads_binary {
      short clen;
      char* buf;
    } rbinary;
  } resval;
};

// A new node of the type (a result type or a group code), zeroed. Free a
// chain with acutRelRb: it frees the texts and binary chunks too.
resbuf* acutNewRb(int type);
int acutRelRb(resbuf* rb);
// A copy of a text on the heap, freed by acutRelRb when held in a node.
wchar_t* acutNewString(const wchar_t* s);
// A chain from pairs (type, value) ended by 0: texts as const wchar_t*,
// reals as double, points as const double*, 16-bit and 32-bit values as int,
// entity names as const std::int64_t*. Binary chunks are not supported here.
resbuf* acutBuildList(int type, ...);
// Deep copy of one node (without its successor) or of a whole chain.
resbuf* acutCopyRb(const resbuf* rb);
resbuf* acutCopyRbChain(const resbuf* rb);

// What a node of a given type (result type or group code) holds: one of
// RTSTR, RTREAL, RT3DPOINT, RTSHORT, RTLONG, RTINT64, RTENAME, RTBINARY,
// or RTNONE for a type without value (and for invalid group codes).
int acdbRbValueKind(int type);

// Value kinds of DXF group codes.
enum class AcDbDxfKind { kInvalid, kString, kHandle, kDouble, kPoint, kInt16, kInt32, kInt64, kBool, kBinary };
AcDbDxfKind acdbDxfKindOf(int groupCode);

// A typed value inside the database (extended data, records, drawing
// variables). Handle references (groups 320-369, 390-399, 480-481, 1005)
// are kept as hexadecimal text.
struct AcDbTypedValue {
  AcDbTypedValue() = default;
  static AcDbTypedValue text(int code, const std::wstring& s);
  static AcDbTypedValue real(int code, double v);
  static AcDbTypedValue integer(int code, std::int64_t v);
  static AcDbTypedValue point(int code, const AcGePoint3d& p);
  static AcDbTypedValue binaryChunk(int code, const std::vector<unsigned char>& b);
  bool operator==(const AcDbTypedValue& o) const;
  bool operator!=(const AcDbTypedValue& o) const { return !(*this == o); }

  int code = 0;
  std::wstring str;
  double dbl = 0.0;
  std::int64_t i = 0;
  AcGePoint3d pt;
  std::vector<unsigned char> bin;
};
using AcDbTypedValueArray = std::vector<AcDbTypedValue>;

// Typed values packed tightly, each its group code and the value of its kind only: how an object
// keeps its extended data (a tenth of the room of the values themselves). Codes, integers and
// lengths take a byte or two; a text of characters up to 0xFF a byte per character.
class AcDbDxfFiler;

class AcDbPackedValues {
 public:
  AcDbPackedValues() = default;
  AcDbPackedValues(const AcDbTypedValue* first, size_t count);
  AcDbPackedValues(const AcDbPackedValues& o);
  AcDbPackedValues& operator=(const AcDbPackedValues& o);
  AcDbPackedValues(AcDbPackedValues&& o) noexcept = default;
  AcDbPackedValues& operator=(AcDbPackedValues&& o) noexcept = default;
  bool empty() const { return m_count == 0; }
  size_t size() const { return m_count; }
  AcDbTypedValueArray values() const;
  void appendTo(AcDbTypedValueArray& out) const;
  // Each value into the filer as writeTypedValue writes it, without unpacking it first (a text of
  // printable ASCII goes in as its bytes).
  void writeTo(AcDbDxfFiler& filer) const;

 private:
  std::unique_ptr<unsigned char[]> m_bytes;  // exactly m_room bytes
  std::uint32_t m_room = 0;
  std::uint32_t m_count = 0;
};
