// Byte blocks in extended data and the small shared services of the tools.
#include "VexaroKDUI/DrawingUtils.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/dbents.h"

// Keeps raw bytes as runs of 1004 items in a result-buffer chain and reads them back, next to
// small helpers for text, names, category bits, line weights and attribute tags. The writer cuts a
// block into chunks of kBinaryChunkSize, and the reader and the length count rely on that same
// size. The name list is the only state here that outlives a call; the other helpers work on their
// arguments and the drawing.
ConnTypes::tAttrData::tAttrData() : type(0), isSocketPoint(0), reserved(1), connection(nullptr) {}

ConnTypes::tAttrData::tAttrData(int pipeType, const AcDbObjectId& attribute, const AcGePoint3d& at,
                                const CString& attributeTag)
    : type(pipeType),
      id(attribute),
      position(at),
      isSocketPoint(0),
      reserved(1),
      connection(nullptr),
      tag(attributeTag) {}

namespace {

// The first loop stops at the 1001 item whose name matches, ignoring case; the second goes on from
// there. When no name matches, rb is already null and the second loop does not start.
const resbuf* FirstBinaryOfApplication(const resbuf* chain, const wchar_t* application) {
  if (!chain || !application) return nullptr;
  const resbuf* rb = chain;
  for (; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && ::wcscasecmp(rb->resval.rstring, application) == 0) break;
  for (; rb; rb = rb->rbnext)
    if (rb->restype == 1004) return rb;
  return nullptr;
}

void FreeItems(resbuf* first) {
  while (first) {
    // acutRelRb releases a whole list, so the item is cut from its successors first and the walk
    // goes on from the saved pointer.
    resbuf* next = first->rbnext;
    first->rbnext = nullptr;
    acutRelRb(first);
    first = next;
  }
}

}  // namespace

// Puts the bytes in place of the first run of 1004 items behind the chain's head, or at the
// chain's end when there is none. On RTERROR the chain is as it was.
int SetBinaryXData(resbuf* chain, int count, const void* bytes) {
  if (!chain) return RTERROR;
  // A count of zero or less succeeds without removing a run that is already there.
  if (count <= 0) return RTNORM;
  if (!bytes) return RTERROR;
  // The new run, made whole before the chain is touched.
  resbuf* head = nullptr;
  resbuf** tail = &head;
  const char* src = static_cast<const char*>(bytes);
  for (int offset = 0; offset < count; offset += kBinaryChunkSize) {
    // Only the last piece can be shorter: two and a half chunks of data give three items, the last
    // one half full.
    const int piece = count - offset < kBinaryChunkSize ? count - offset : kBinaryChunkSize;
    resbuf* item = acutNewRb(1004);
    char* block = item ? static_cast<char*>(std::malloc(piece)) : nullptr;
    if (!block) {
      if (item) acutRelRb(item);
      FreeItems(head);
      return RTERROR;
    }
    std::memcpy(block, src + offset, piece);
    item->resval.rbinary.clen = static_cast<short>(piece);
    item->resval.rbinary.buf = block;
    *tail = item;
    tail = &item->rbnext;
  }
  // The item before the old run (or the last item), and what follows the run.
  resbuf* before = chain;
  while (before->rbnext && before->rbnext->restype != 1004) before = before->rbnext;
  resbuf* old = before->rbnext;
  resbuf* after = old;
  resbuf* oldLast = nullptr;
  while (after && after->restype == 1004) {
    oldLast = after;
    after = after->rbnext;
  }
  // Ends the old run at its last item, so that FreeItems below does not run on into the items now
  // linked behind the new run.
  if (oldLast) oldLast->rbnext = nullptr;
  before->rbnext = head;
  *tail = after;
  FreeItems(old);
  return RTNORM;
}

// Returns 1 only after exactly count bytes were copied. On 0 the output may already hold the first
// chunks, so its content must not be used.
int GetBinaryXData(const resbuf* chain, unsigned count, void* out, const wchar_t* application, int strict) {
  const resbuf* rb = FirstBinaryOfApplication(chain, application);
  if (!rb) return 0;
  char* dst = static_cast<char*>(out);
  unsigned read = 0;
  while (read < count) {
    if (!rb || rb->restype != 1004 || rb->resval.rbinary.clen < 0 ||
        (rb->resval.rbinary.clen > 0 && !rb->resval.rbinary.buf))
      return 0;
    const unsigned have = static_cast<unsigned>(rb->resval.rbinary.clen);
    const unsigned rest = count - read;
    // The last piece may sit in an item longer than needed. With strict equal to 1 such a surplus
    // is refused, otherwise it is ignored.
    if (rest < static_cast<unsigned>(kBinaryChunkSize)) {
      if (have < rest) return 0;
      if (strict == 1 && have + read > count) return 0;
      std::memcpy(dst + read, rb->resval.rbinary.buf, rest);
      read += rest;
    } else {
      if (have < static_cast<unsigned>(kBinaryChunkSize)) return 0;
      std::memcpy(dst + read, rb->resval.rbinary.buf, kBinaryChunkSize);
      read += kBinaryChunkSize;
    }
    rb = rb->rbnext;
  }
  return 1;
}

int GetBinaryXDataLength(const resbuf* chain, const wchar_t* application) {
  int total = 0;
  for (const resbuf* rb = FirstBinaryOfApplication(chain, application); rb && rb->restype == 1004; rb = rb->rbnext) {
    const int n = rb->resval.rbinary.clen;
    // Capped because the reader takes no more than one chunk from an item.
    total += n < 0 ? 0 : (n > kBinaryChunkSize ? kBinaryChunkSize : n);
  }
  return total;
}

// Empty parts in the middle are kept, a separator at the end adds none: with ";" the text "a;;b"
// gives "a", "" and "b", while "a;" gives only "a".
int SplitText(const CString& text, const wchar_t* separator, CStringArray& parts) {
  parts.RemoveAll();
  if (!separator || !*separator) return 0;
  const int sepLength = static_cast<int>(std::wcslen(separator));
  int pos = 0;
  while (pos < text.GetLength()) {
    int found = text.Find(separator, pos);
    if (found < 0) found = text.GetLength();
    parts.Add(text.Mid(pos, found - pos));
    pos = found + sepLength;
  }
  return static_cast<int>(parts.GetSize());
}

CString GetMediumDisplayName(int pipeType) {
  switch (pipeType) {
    case 0: return L"None";
    case 1: return L"Vorlauf";
    case 2: return L"Rücklauf";
    case 8: return L"Kaltwasser";
    case 16: return L"Warmwasser";
    case 32: return L"Zirkulation";
    case 128: return L"Schmutzwasser";
    case 4096: return L"Lüftung";
    case 8192: return L"Gas";
    // Only single values have names; a combination such as 3 comes out as the number "3".
    default: {
      CString number;
      number.Format(L"%i", pipeType);
      return number;
    }
  }
}

int MatchSymbolCategory(int bits, int wanted, int acceptPort) {
  // The equality matters for zero: 0 wanted and 0 present share no bit but still match.
  if (bits == wanted || (bits & wanted) != 0) return 1;
  return acceptPort && (bits & ConnTypes::kPort) ? 1 : 0;
}

AcDb::LineWeight NearestLineWeight(double width) {
  static const int kWeights[] = {5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50, 53,
                                 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (!(width > 0.0)) return static_cast<AcDb::LineWeight>(5);
  // Rounds up to the next listed weight: 2.25 becomes 22.5, is cut to 22 and yields 25. A width of
  // 21.5 gives 215, beyond the list, and ends in 0.
  const double scaled = std::trunc(width * 10.0);
  for (int w : kWeights)
    if (w >= scaled) return static_cast<AcDb::LineWeight>(w);
  return static_cast<AcDb::LineWeight>(0);
}

namespace {

// The module's list of names, released when the library unloads.
struct NameList {
  resbuf* head = nullptr;
  ~NameList() {
    if (head) acutRelRb(head);
  }
};

NameList& Names() {
  static NameList list;
  return list;
}

}  // namespace

// Returns 1 only when the text was added; null, a name already listed (case counts) and a failed
// allocation give 0.
int AddUniqueName(const wchar_t* text) {
  if (!text) return 0;
  // Follows the search to the last link, so a new name is appended without a second walk; in an
  // empty list it stays on the head itself.
  resbuf** tail = &Names().head;
  for (resbuf* rb = Names().head; rb; rb = rb->rbnext) {
    if (rb->restype == RTSTR && rb->resval.rstring && std::wcscmp(rb->resval.rstring, text) == 0) return 0;
    tail = &rb->rbnext;
  }
  resbuf* item = acutNewRb(RTSTR);
  if (!item) return 0;
  item->resval.rstring = acutNewString(text);
  *tail = item;
  return 1;
}

CString GetAttributeTag(const ConnTypes::tAttrData& point) {
  AcDbAttribute* attribute = nullptr;
  if (acdbOpenObject(attribute, point.id, AcDb::kForRead) != Acad::eOk || !attribute) return CString();
  // Copied while the attribute is still open, since its text must not be used after the close.
  const CString tag(attribute->tag().c_str());
  attribute->close();
  return tag;
}
