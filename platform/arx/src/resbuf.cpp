// Result buffers: the kind of value a group code holds, building, copying
// and freeing chains, and typed values to and from chains.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "dbimpl.h"

AcDbDxfKind acdbDxfKindOf(int c) {
  if (c >= 0 && c <= 4) return AcDbDxfKind::kString;
  if (c == 5) return AcDbDxfKind::kHandle;
  if (c >= 6 && c <= 9) return AcDbDxfKind::kString;
  if (c >= 10 && c <= 18) return AcDbDxfKind::kPoint;
  if (c >= 19 && c <= 59) return AcDbDxfKind::kDouble;
  if (c >= 60 && c <= 79) return AcDbDxfKind::kInt16;
  if (c >= 90 && c <= 99) return AcDbDxfKind::kInt32;
  if (c == 100 || c == 101 || c == 102) return AcDbDxfKind::kString;
  if (c == 105) return AcDbDxfKind::kHandle;
  if (c >= 110 && c <= 112) return AcDbDxfKind::kPoint;
  if (c >= 113 && c <= 149) return AcDbDxfKind::kDouble;
  if (c >= 160 && c <= 169) return AcDbDxfKind::kInt64;
  if (c >= 170 && c <= 179) return AcDbDxfKind::kInt16;
  if (c >= 210 && c <= 219) return AcDbDxfKind::kPoint;
  if (c >= 220 && c <= 239) return AcDbDxfKind::kDouble;
  if (c >= 270 && c <= 289) return AcDbDxfKind::kInt16;
  if (c >= 290 && c <= 299) return AcDbDxfKind::kBool;
  if (c >= 300 && c <= 309) return AcDbDxfKind::kString;
  if (c >= 310 && c <= 319) return AcDbDxfKind::kBinary;
  if (c >= 320 && c <= 369) return AcDbDxfKind::kHandle;
  if (c >= 370 && c <= 389) return AcDbDxfKind::kInt16;
  if (c >= 390 && c <= 399) return AcDbDxfKind::kHandle;
  if (c >= 400 && c <= 409) return AcDbDxfKind::kInt16;
  if (c >= 410 && c <= 419) return AcDbDxfKind::kString;
  if (c >= 420 && c <= 429) return AcDbDxfKind::kInt32;
  if (c >= 430 && c <= 439) return AcDbDxfKind::kString;
  if (c >= 440 && c <= 459) return AcDbDxfKind::kInt32;
  if (c >= 460 && c <= 469) return AcDbDxfKind::kDouble;
  if (c >= 470 && c <= 479) return AcDbDxfKind::kString;
  if (c >= 480 && c <= 481) return AcDbDxfKind::kHandle;
  if (c == 999) return AcDbDxfKind::kString;
  if (c >= 1000 && c <= 1003) return AcDbDxfKind::kString;
  if (c == 1004) return AcDbDxfKind::kBinary;
  if (c == 1005) return AcDbDxfKind::kHandle;
  if (c >= 1006 && c <= 1009) return AcDbDxfKind::kString;
  if (c >= 1010 && c <= 1013) return AcDbDxfKind::kPoint;
  if (c >= 1014 && c <= 1059) return AcDbDxfKind::kDouble;
  if (c >= 1060 && c <= 1070) return AcDbDxfKind::kInt16;
  if (c == 1071) return AcDbDxfKind::kInt32;
  return AcDbDxfKind::kInvalid;
}

static bool isObjectReference(int code) {
  return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

int acdbRbValueKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT: return RTREAL;
    case RTPOINT:
    case RT3DPOINT: return RT3DPOINT;
    case RTSHORT: return RTSHORT;
    case RTSTR: return RTSTR;
    case RTENAME:
    case RTPICKS: return RTENAME;
    case RTLONG: return RTLONG;
    case RTINT64: return RTINT64;
    case RTBINARY: return RTBINARY;
    case RTDXF0: return RTSTR;
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTNORM: return RTNONE;
    default: break;
  }
  if (type == -4 || type == -1 || type == -2) return type == -4 ? RTSTR : RTENAME;
  switch (acdbDxfKindOf(type)) {
    case AcDbDxfKind::kString: return RTSTR;
    case AcDbDxfKind::kHandle: return isObjectReference(type) ? RTENAME : RTSTR;
    case AcDbDxfKind::kDouble: return RTREAL;
    case AcDbDxfKind::kPoint: return RT3DPOINT;
    case AcDbDxfKind::kInt16:
    case AcDbDxfKind::kBool: return RTSHORT;
    case AcDbDxfKind::kInt32: return RTLONG;
    case AcDbDxfKind::kInt64: return RTINT64;
    case AcDbDxfKind::kBinary: return RTBINARY;
    case AcDbDxfKind::kInvalid: break;
  }
  return RTNONE;
}

resbuf* acutNewRb(int type) {
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  rb->restype = static_cast<short>(type);
  return rb;
}

wchar_t* acutNewString(const wchar_t* s) {
  if (!s) s = L"";
  size_t n = std::wcslen(s);
  auto* r = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  std::wmemcpy(r, s, n + 1);
  return r;
}

int acutRelRb(resbuf* rb) {
  while (rb) {
    resbuf* next = rb->rbnext;
    int kind = acdbRbValueKind(rb->restype);
    if (kind == RTSTR)
      std::free(rb->resval.rstring);
    else if (kind == RTBINARY)
      std::free(rb->resval.rbinary.buf);
    std::free(rb);
    rb = next;
  }
  return RTNORM;
}

resbuf* acutCopyRb(const resbuf* rb) {
  if (!rb) return nullptr;
  resbuf* r = acutNewRb(rb->restype);
  r->resval = rb->resval;
  int kind = acdbRbValueKind(rb->restype);
  if (kind == RTSTR) r->resval.rstring = rb->resval.rstring ? acutNewString(rb->resval.rstring) : nullptr;
  if (kind == RTBINARY) {
    short n = rb->resval.rbinary.clen;
    r->resval.rbinary.buf = static_cast<char*>(std::malloc(n > 0 ? n : 1));
    if (n > 0 && rb->resval.rbinary.buf) std::memcpy(r->resval.rbinary.buf, rb->resval.rbinary.buf, n);
  }
  return r;
}

resbuf* acutCopyRbChain(const resbuf* rb) {
  resbuf *head = nullptr, *tail = nullptr;
  for (; rb; rb = rb->rbnext) {
    resbuf* c = acutCopyRb(rb);
    if (tail)
      tail->rbnext = c;
    else
      head = c;
    tail = c;
  }
  return head;
}

resbuf* acutBuildList(int type, ...) {
  va_list ap;
  va_start(ap, type);
  resbuf *head = nullptr, *tail = nullptr;
  while (type != 0) {
    resbuf* rb = acutNewRb(type);
    switch (acdbRbValueKind(type)) {
      case RTSTR: rb->resval.rstring = acutNewString(va_arg(ap, const wchar_t*)); break;
      case RTREAL: rb->resval.rreal = va_arg(ap, double); break;
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RTLONG: rb->resval.rlong = static_cast<std::int32_t>(va_arg(ap, int)); break;
      case RTINT64: rb->resval.mnInt64 = va_arg(ap, std::int64_t); break;
      case RTENAME: {
        const std::int64_t* n = va_arg(ap, const std::int64_t*);
        rb->resval.rlname[0] = n ? n[0] : 0;
        rb->resval.rlname[1] = n ? n[1] : 0;
        break;
      }
      default: break;
    }
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
    type = va_arg(ap, int);
  }
  va_end(ap);
  return head;
}

// ---- typed values ----

AcDbTypedValue AcDbTypedValue::text(int code, const std::wstring& s) {
  AcDbTypedValue v;
  v.code = code;
  v.str = s;
  return v;
}
AcDbTypedValue AcDbTypedValue::real(int code, double d) {
  AcDbTypedValue v;
  v.code = code;
  v.dbl = d;
  return v;
}
AcDbTypedValue AcDbTypedValue::integer(int code, std::int64_t i) {
  AcDbTypedValue v;
  v.code = code;
  v.i = i;
  return v;
}
AcDbTypedValue AcDbTypedValue::point(int code, const AcGePoint3d& p) {
  AcDbTypedValue v;
  v.code = code;
  v.pt = p;
  return v;
}
AcDbTypedValue AcDbTypedValue::binaryChunk(int code, const std::vector<unsigned char>& b) {
  AcDbTypedValue v;
  v.code = code;
  v.bin = b;
  return v;
}

bool AcDbTypedValue::operator==(const AcDbTypedValue& o) const {
  if (code != o.code) return false;
  switch (acdbDxfKindOf(code)) {
    case AcDbDxfKind::kString:
    case AcDbDxfKind::kHandle: return str == o.str;
    case AcDbDxfKind::kDouble: return dbl == o.dbl;
    case AcDbDxfKind::kPoint: return pt.x == o.pt.x && pt.y == o.pt.y && pt.z == o.pt.z;
    case AcDbDxfKind::kInt16:
    case AcDbDxfKind::kInt32:
    case AcDbDxfKind::kInt64:
    case AcDbDxfKind::kBool: return i == o.i;
    case AcDbDxfKind::kBinary: return bin == o.bin;
    case AcDbDxfKind::kInvalid: break;
  }
  return str == o.str && dbl == o.dbl && i == o.i;
}

namespace {

// The packed form of a value: its group code, then what its kind holds. Integers (codes, integer
// values, lengths) take 7 bits a byte, signed ones zigzagged (-1 is 1, 1 is 2), so small values
// take one or two bytes; doubles and points their 8 and 24 bytes; a text its length and a flag
// (length * 2 + 1 when a character lies above 0xFF), then a byte per character, or 4 with the flag.
void PutVarint(unsigned char*& out, std::uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<unsigned char>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<unsigned char>(v);
}

std::uint64_t TakeVarint(const unsigned char*& p) {
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const unsigned char b = *p++;
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
}

size_t VarintSize(std::uint64_t v) {
  size_t n = 1;
  for (; v >= 0x80; v >>= 7) ++n;
  return n;
}

std::uint64_t Zigzag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ (v < 0 ? ~std::uint64_t(0) : 0); }

std::int64_t Unzigzag(std::uint64_t v) { return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1)); }

template <class T>
void PutBytes(unsigned char*& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(out, &v, sizeof v);
  out += sizeof v;
}

template <class T>
T TakeBytes(const unsigned char*& p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}

bool IsWide(const std::wstring& s) {
  for (wchar_t c : s)
    if (static_cast<std::uint32_t>(c) > 0xFF) return true;
  return false;
}

size_t PackedSize(const AcDbTypedValue& v) {
  const size_t n = VarintSize(Zigzag(v.code));
  switch (acdbDxfKindOf(v.code)) {
    case AcDbDxfKind::kDouble: return n + sizeof(double);
    case AcDbDxfKind::kPoint: return n + sizeof(AcGePoint3d);
    case AcDbDxfKind::kInt16:
    case AcDbDxfKind::kInt32:
    case AcDbDxfKind::kInt64:
    case AcDbDxfKind::kBool: return n + VarintSize(Zigzag(v.i));
    case AcDbDxfKind::kBinary: return n + VarintSize(v.bin.size()) + v.bin.size();
    default: {
      const bool wide = IsWide(v.str);
      return n + VarintSize(std::uint64_t(v.str.size()) * 2 + 1) + v.str.size() * (wide ? sizeof(wchar_t) : 1);
    }
  }
}

}  // namespace

AcDbPackedValues::AcDbPackedValues(const AcDbTypedValue* first, size_t count)
    : m_count(static_cast<std::uint32_t>(count)) {
  size_t room = 0;
  for (size_t k = 0; k < count; ++k) room += PackedSize(first[k]);
  if (room > UINT32_MAX || count > UINT32_MAX) throw std::length_error("extended data too large");
  m_room = static_cast<std::uint32_t>(room);
  if (!m_room) return;
  m_bytes = std::make_unique_for_overwrite<unsigned char[]>(m_room);
  unsigned char* out = m_bytes.get();
  for (size_t k = 0; k < count; ++k) {
    const AcDbTypedValue& v = first[k];
    PutVarint(out, Zigzag(v.code));
    switch (acdbDxfKindOf(v.code)) {
      case AcDbDxfKind::kDouble: PutBytes(out, v.dbl); break;
      case AcDbDxfKind::kPoint: PutBytes(out, v.pt); break;
      case AcDbDxfKind::kInt16:
      case AcDbDxfKind::kInt32:
      case AcDbDxfKind::kInt64:
      case AcDbDxfKind::kBool: PutVarint(out, Zigzag(v.i)); break;
      case AcDbDxfKind::kBinary:
        PutVarint(out, v.bin.size());
        if (!v.bin.empty()) std::memcpy(out, v.bin.data(), v.bin.size());
        out += v.bin.size();
        break;
      default: {
        const bool wide = IsWide(v.str);
        PutVarint(out, std::uint64_t(v.str.size()) * 2 + (wide ? 1 : 0));
        if (wide) {
          if (!v.str.empty()) std::memcpy(out, v.str.data(), v.str.size() * sizeof(wchar_t));
          out += v.str.size() * sizeof(wchar_t);
        } else {
          for (wchar_t c : v.str) *out++ = static_cast<unsigned char>(c);
        }
        break;
      }
    }
  }
}

AcDbPackedValues::AcDbPackedValues(const AcDbPackedValues& o) { *this = o; }

AcDbPackedValues& AcDbPackedValues::operator=(const AcDbPackedValues& o) {
  if (this == &o) return *this;
  std::unique_ptr<unsigned char[]> bytes;
  if (o.m_room) {
    bytes = std::make_unique_for_overwrite<unsigned char[]>(o.m_room);
    std::memcpy(bytes.get(), o.m_bytes.get(), o.m_room);
  }
  m_bytes = std::move(bytes);
  m_room = o.m_room;
  m_count = o.m_count;
  return *this;
}

AcDbTypedValueArray AcDbPackedValues::values() const {
  AcDbTypedValueArray out;
  appendTo(out);
  return out;
}

void AcDbPackedValues::appendTo(AcDbTypedValueArray& out) const {
  out.reserve(out.size() + m_count);
  const unsigned char* p = m_bytes.get();
  for (size_t k = 0; k < m_count; ++k) {
    AcDbTypedValue v;
    v.code = static_cast<int>(Unzigzag(TakeVarint(p)));
    switch (acdbDxfKindOf(v.code)) {
      case AcDbDxfKind::kDouble: v.dbl = TakeBytes<double>(p); break;
      case AcDbDxfKind::kPoint: v.pt = TakeBytes<AcGePoint3d>(p); break;
      case AcDbDxfKind::kInt16:
      case AcDbDxfKind::kInt32:
      case AcDbDxfKind::kInt64:
      case AcDbDxfKind::kBool: v.i = Unzigzag(TakeVarint(p)); break;
      case AcDbDxfKind::kBinary: {
        const auto n = static_cast<size_t>(TakeVarint(p));
        v.bin.assign(p, p + n);
        p += n;
        break;
      }
      default: {
        const std::uint64_t head = TakeVarint(p);
        const auto n = static_cast<size_t>(head >> 1);
        v.str.resize(n);
        if (head & 1) {
          std::memcpy(v.str.data(), p, n * sizeof(wchar_t));
          p += n * sizeof(wchar_t);
        } else {
          for (size_t c = 0; c < n; ++c) v.str[c] = static_cast<wchar_t>(*p++);
        }
        break;
      }
    }
    out.push_back(std::move(v));
  }
}

void AcDbPackedValues::writeTo(AcDbDxfFiler& f) const {
  const unsigned char* p = m_bytes.get();
  std::wstring text;
  std::vector<unsigned char> bin;
  for (size_t k = 0; k < m_count; ++k) {
    const int code = static_cast<int>(Unzigzag(TakeVarint(p)));
    switch (acdbDxfKindOf(code)) {
      case AcDbDxfKind::kDouble: f.writeDouble(code, TakeBytes<double>(p)); break;
      case AcDbDxfKind::kPoint: f.writePoint3d(code, TakeBytes<AcGePoint3d>(p)); break;
      case AcDbDxfKind::kInt16:
      case AcDbDxfKind::kBool: f.writeInt16(code, static_cast<int>(Unzigzag(TakeVarint(p)))); break;
      case AcDbDxfKind::kInt32: f.writeInt32(code, static_cast<std::int32_t>(Unzigzag(TakeVarint(p)))); break;
      case AcDbDxfKind::kInt64: f.writeInt64(code, Unzigzag(TakeVarint(p))); break;
      case AcDbDxfKind::kBinary: {
        const auto n = static_cast<size_t>(TakeVarint(p));
        bin.assign(p, p + n);
        p += n;
        f.writeBinary(code, bin);
        break;
      }
      case AcDbDxfKind::kInvalid: {
        // Kept as a text (the packed form's default): nothing is written of it.
        const std::uint64_t head = TakeVarint(p);
        p += static_cast<size_t>(head >> 1) * ((head & 1) ? sizeof(wchar_t) : 1);
        break;
      }
      default: {
        const std::uint64_t head = TakeVarint(p);
        const auto n = static_cast<size_t>(head >> 1);
        if (head & 1) {
          text.resize(n);
          std::memcpy(text.data(), p, n * sizeof(wchar_t));
          p += n * sizeof(wchar_t);
          f.writeString(code, text);
          break;
        }
        // Printable ASCII but the caret is written as it is.
        bool plain = true;
        for (size_t c = 0; c < n && plain; ++c) plain = p[c] >= 0x20 && p[c] < 0x7F && p[c] != '^';
        if (plain) {
          f.writeAscii(code, std::string_view(reinterpret_cast<const char*>(p), n));
        } else {
          text.resize(n);
          for (size_t c = 0; c < n; ++c) text[c] = static_cast<wchar_t>(p[c]);
          f.writeString(code, text);
        }
        p += n;
        break;
      }
    }
  }
}

resbuf* acdbTypedValuesToRb(const AcDbTypedValueArray& values, AcDbDatabase* db) {
  resbuf *head = nullptr, *tail = nullptr;
  for (const auto& v : values) {
    resbuf* rb = acutNewRb(v.code);
    switch (acdbRbValueKind(v.code)) {
      case RTSTR: rb->resval.rstring = acutNewString(v.str.c_str()); break;
      case RTREAL: rb->resval.rreal = v.dbl; break;
      case RT3DPOINT:
        rb->resval.rpoint[0] = v.pt.x;
        rb->resval.rpoint[1] = v.pt.y;
        rb->resval.rpoint[2] = v.pt.z;
        break;
      case RTSHORT: rb->resval.rint = static_cast<short>(v.i); break;
      case RTLONG: rb->resval.rlong = static_cast<std::int32_t>(v.i); break;
      case RTINT64: rb->resval.mnInt64 = v.i; break;
      case RTENAME: {
        AcDbHandle h(v.str);
        if (!h.isNull() && db) acdbGetAdsName(rb->resval.rlname, AcDbObjectId(db, h));
        break;
      }
      case RTBINARY: {
        size_t n = std::min<size_t>(v.bin.size(), 32767);
        rb->resval.rbinary.clen = static_cast<short>(n);
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n ? n : 1));
        if (n) std::memcpy(rb->resval.rbinary.buf, v.bin.data(), n);
        break;
      }
      default: break;
    }
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  return head;
}

Acad::ErrorStatus acdbRbToTypedValues(const resbuf* rb, AcDbTypedValueArray& out) {
  out.clear();
  // Counted first: a record's chain is long, and growing the array moves every value again.
  size_t count = 0;
  for (const resbuf* at = rb; at; at = at->rbnext) ++count;
  out.reserve(count);
  for (; rb; rb = rb->rbnext) {
    AcDbTypedValue v;
    v.code = rb->restype;
    if (acdbDxfKindOf(v.code) == AcDbDxfKind::kInvalid) return Acad::eInvalidDxfCode;
    switch (acdbRbValueKind(v.code)) {
      case RTSTR: v.str = rb->resval.rstring ? rb->resval.rstring : L""; break;
      case RTREAL: v.dbl = rb->resval.rreal; break;
      case RT3DPOINT: v.pt = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]); break;
      case RTSHORT: v.i = rb->resval.rint; break;
      case RTLONG: v.i = rb->resval.rlong; break;
      case RTINT64: v.i = rb->resval.mnInt64; break;
      case RTENAME: {
        AcDbObjectId id;
        if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) v.str = id.handle().ascii();
        break;
      }
      case RTBINARY:
        if (rb->resval.rbinary.clen > 0 && rb->resval.rbinary.buf)
          v.bin.assign(rb->resval.rbinary.buf, rb->resval.rbinary.buf + rb->resval.rbinary.clen);
        break;
      default: break;
    }
    out.push_back(std::move(v));
  }
  return Acad::eOk;
}
