// Extended-data node lists: which value each group code holds, node ownership and freeing, the cursor,
// and the typed appends.
#include "netframework/vxResbufList.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Builds, walks and frees singly linked lists of nodes, each pairing a group code with a value.
// ResbufKindOf decides from the code whether the value is heap text, heap bytes or stored in the
// node itself, and both freeing and copying go by that answer. The typed Add methods get a zeroed
// node from NewNode, fill it and pass it to Append, which links it behind m_last. Find, FindAgain,
// Step and testedStep share the cursor m_current, so each goes on from, or resets, what the one
// before left.
constexpr int kPieceLength = 127;

// The length excludes the terminator, and the source needs none at that place, so AddString can
// cut pieces out of the middle of a text. The copy is released with delete[].
wchar_t* DupText(const wchar_t* text, size_t length) {
  wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
  if (!copy) return nullptr;
  if (length) std::wmemcpy(copy, text, length);
  copy[length] = L'\0';
  return copy;
}

}  // namespace

// A value must be stored as its code says: a number under a text code would be taken for a pointer
// and deleted by FreeResbufChain.
vxResbufKind ResbufKindOf(int code) {
  // Texts and handle texts of the DXF group ranges, and the text result type.
  if ((code >= 0 && code <= 9) || (code >= 100 && code <= 102) || code == 105 || (code >= 300 && code <= 309) ||
      (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479) || code == 999 ||
      (code >= 1000 && code <= 1003) || code == 1005 || code == 5005)
    return vxResbufKind::Text;
  if ((code >= 310 && code <= 319) || code == 1004) return vxResbufKind::Binary;
  switch (code) {
    case 1070: return vxResbufKind::Short;
    case 1071: return vxResbufKind::Long;
    case 1040: return vxResbufKind::Real;
    default: return vxResbufKind::InPlace;
  }
}

void FreeResbufChain(vxResbuf* node) {
  while (node) {
    // The link is read first because the node is gone after the delete below.
    vxResbuf* next = node->rbnext;
    switch (ResbufKindOf(node->restype)) {
      case vxResbufKind::Text: delete[] node->resval.rstring; break;
      case vxResbufKind::Binary: delete[] node->resval.rbinary.buf; break;
      default: break;
    }
    delete node;
    node = next;
  }
}

vxResbufList::~vxResbufList() { Empty(); }

void vxResbufList::Empty() {
  FreeResbufChain(m_head);
  m_head = m_current = m_last = nullptr;
}

// Restarts at the head. Without a match the cursor ends up null, and FindAgain and Step then
// return null too.
vxResbuf* vxResbufList::Find(int code) {
  for (m_current = m_head; m_current; m_current = m_current->rbnext)
    if (m_current->restype == code) return m_current;
  return nullptr;
}

// Searches behind the cursor: in 1000, 1070, 1000, Find(1000) gives the first node and
// FindAgain(1000) the third. At the end of the list the cursor stays on the last node.
vxResbuf* vxResbufList::FindAgain(int code) {
  if (!m_current) return nullptr;
  while (m_current->rbnext) {
    m_current = m_current->rbnext;
    const int type = m_current->restype;
    // A code outside -10 to 1999 ends the search with the cursor on that node; the test comes
    // before the comparison, so such a code is not found here.
    if (type < -10 || type >= 2000) return nullptr;
    if (type == code) return m_current;
  }
  return nullptr;
}

vxResbuf* vxResbufList::Step() {
  if (!m_current) return nullptr;
  m_current = m_current->rbnext;
  return m_current;
}

// Moves on even when the code differs, but unlike Step does not leave the last node.
bool vxResbufList::testedStep(int code) {
  if (!m_current || !m_current->rbnext) return false;
  m_current = m_current->rbnext;
  return m_current->restype == code;
}

vxResbuf* vxResbufList::SetLast() {
  m_last = m_head;
  while (m_last && m_last->rbnext) m_last = m_last->rbnext;
  return m_last;
}

// Takes over the chain and frees the former one, unless it is the same chain, which would
// otherwise be freed while still in use. Null empties the list.
void vxResbufList::Attach(vxResbuf* chain) {
  if (chain != m_head) FreeResbufChain(m_head);
  m_head = m_current = chain;
  SetLast();
}

bool vxResbufList::AllocString(vxResbufValue& slot, const wchar_t* text) {
  if (!text) text = L"";
  slot.rstring = DupText(text, std::wcslen(text));
  return slot.rstring != nullptr;
}

vxResbuf* vxResbufList::NewNode(int code) {
  vxResbuf* node = new (std::nothrow) vxResbuf;
  if (!node) return nullptr;
  // Zeroing makes rbnext null, which Append needs for the new end of the list, and leaves no stray
  // pointer in the value.
  std::memset(node, 0, sizeof(*node));
  node->restype = static_cast<short>(code);
  return node;
}

void vxResbufList::Append(vxResbuf* node) {
  if (!m_head) {
    // The first node also becomes the cursor; later appends leave the cursor where it is.
    m_head = m_current = m_last = node;
    return;
  }
  if (!m_last) SetLast();
  m_last->rbnext = node;
  m_last = node;
}

bool vxResbufList::AddCopy(const vxResbuf* src) {
  if (!src) return false;
  vxResbuf* node = NewNode(src->restype);
  if (!node) return false;
  // For texts and bytes this copies the source's pointer as well, so the cases below must replace
  // it before the node joins the list, or two owners would free one buffer.
  node->resval = src->resval;
  switch (ResbufKindOf(src->restype)) {
    case vxResbufKind::Text:
      if (src->resval.rstring) {
        node->resval.rstring = DupText(src->resval.rstring, std::wcslen(src->resval.rstring));
        if (!node->resval.rstring) {
          delete node;
          return false;
        }
      }
      break;
    case vxResbufKind::Binary:
      node->resval.rbinary.buf = nullptr;
      if (src->resval.rbinary.clen > 0 && src->resval.rbinary.buf) {
        const short len = src->resval.rbinary.clen;
        node->resval.rbinary.buf = new (std::nothrow) unsigned char[len];
        if (!node->resval.rbinary.buf) {
          delete node;
          return false;
        }
        std::memcpy(node->resval.rbinary.buf, src->resval.rbinary.buf, len);
      } else {
        node->resval.rbinary.clen = src->resval.rbinary.clen;
      }
      break;
    default: break;
  }
  Append(node);
  return true;
}

bool vxResbufList::AddString(int code, const CString& text) {
  const wchar_t* p = static_cast<const wchar_t*>(text);
  size_t remaining = static_cast<size_t>(text.GetLength());
  // Group 300 is limited to pieces of 127 characters; every other group
  // keeps the whole text in one node.
  const size_t piece = code == 300 ? kPieceLength : std::max<size_t>(remaining, 1);
  // Runs at least once, so an empty text still gives one node. In group 300, 300 characters become
  // pieces of 127, 127 and 46; if a later piece fails, the earlier ones stay in the list.
  do {
    const size_t n = std::min(piece, remaining);
    vxResbuf* node = NewNode(code);
    if (!node) return false;
    node->resval.rstring = DupText(p, n);
    if (!node->resval.rstring) {
      delete node;
      return false;
    }
    Append(node);
    p += n;
    remaining -= n;
  } while (remaining > 0);
  return true;
}

bool vxResbufList::AddShort(int code, short value) {
  vxResbuf* node = NewNode(code);
  if (!node) return false;
  node->resval.rint = value;
  Append(node);
  return true;
}

bool vxResbufList::AddLong(int code, int32_t value) {
  vxResbuf* node = NewNode(code);
  if (!node) return false;
  node->resval.rlong = value;
  Append(node);
  return true;
}

bool vxResbufList::AddDouble(int code, double value) {
  vxResbuf* node = NewNode(code);
  if (!node) return false;
  node->resval.rreal = value;
  Append(node);
  return true;
}

bool vxResbufList::AddPoint(int code, double x, double y, double z) {
  vxResbuf* node = NewNode(code);
  if (!node) return false;
  node->resval.rpoint[0] = x;
  node->resval.rpoint[1] = y;
  node->resval.rpoint[2] = z;
  Append(node);
  return true;
}

bool vxResbufList::AddBinary(int code, const unsigned char* bytes, short length) {
  if (ResbufKindOf(code) != vxResbufKind::Binary) return false;
  vxResbuf cell{};
  cell.restype = static_cast<short>(code);
  cell.resval.rbinary.clen = length;
  // The cell only borrows the bytes: AddCopy reads them and makes its own copy, so the cast leads
  // to no write.
  cell.resval.rbinary.buf = const_cast<unsigned char*>(bytes);
  return AddCopy(&cell);
}
