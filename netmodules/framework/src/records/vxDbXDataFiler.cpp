// Typed reads and writes over an extended-data record (texts over 127 characters span several
// nodes), and the readers of its byte chunks.
#include "netframework/vxDbXDataFiler.h"

#include <cstring>

namespace {

constexpr int kPieceLength = 127;

int TextLength(const vxResbuf* node) {
  return node->resval.rstring ? static_cast<int>(std::wcslen(node->resval.rstring)) : 0;
}

CString TextOf(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }

// The first byte chunk of the record whose first application name is appName,
// or null.
const vxResbuf* FirstChunk(vxResbufList& list, const CString& appName) {
  const vxResbuf* app = list.Find(kXdAppName);
  if (!app || TextOf(app).CompareNoCase(appName) != 0) return nullptr;
  for (const vxResbuf* n = app->rbnext; n && n->restype != kXdAppName; n = n->rbnext)
    if (n->restype == kXdBinary) return n;
  return nullptr;
}

}  // namespace

vxDbXDataFiler::vxDbXDataFiler(Vexaro::FilerType kind, vxResbufList* list) : m_kind(kind) { attachResbufList(list); }

void vxDbXDataFiler::attachResbufList(vxResbufList* list) {
  m_list = list;
  if (m_list) m_list->Rewind();
}

bool vxDbXDataFiler::StepTo(short code) {
  if (m_list && m_list->testedStep(code)) return true;
  m_status = false;
  return false;
}

bool vxDbXDataFiler::readString(CString& value) {
  if (!StepTo(kXdText)) return false;
  const vxResbuf* node = m_list->Current();
  CString text = TextOf(node);
  // A text stored in pieces of 127 characters continues in the next text node.
  int pieceLength = TextLength(node);
  while (pieceLength == kPieceLength && node->rbnext && node->rbnext->restype == kXdText) {
    node = m_list->Step();
    text += TextOf(node);
    pieceLength = TextLength(node);
  }
  value = text;
  return true;
}

bool vxDbXDataFiler::readHandle(CString& value) {
  if (!StepTo(kXdHandle)) return false;
  value = TextOf(m_list->Current());
  return true;
}

bool vxDbXDataFiler::readTextOrHandle(CString& value) {
  const vxResbuf* current = m_list ? m_list->Current() : nullptr;
  const vxResbuf* next = current ? current->rbnext : nullptr;
  if (next && next->restype == kXdText) return readString(value);
  return readHandle(value);
}

bool vxDbXDataFiler::readBool(bool& value) {
  if (!StepTo(kXdShort)) return false;
  value = m_list->Current()->resval.rint != 0;
  return true;
}

bool vxDbXDataFiler::readInt32(int32_t& value) {
  if (!StepTo(kXdLong)) return false;
  value = m_list->Current()->resval.rlong;
  return true;
}

bool vxDbXDataFiler::readDouble(double& value) {
  if (!StepTo(kXdReal)) return false;
  value = m_list->Current()->resval.rreal;
  return true;
}

bool vxDbXDataFiler::readFloat(float& value) {
  if (!StepTo(kXdReal)) return false;
  value = static_cast<float>(m_list->Current()->resval.rreal);
  return true;
}

bool vxDbXDataFiler::readInt16(int16_t& value) {
  if (!StepTo(kXdShort)) return false;
  value = m_list->Current()->resval.rint;
  return true;
}

size_t vxDbXDataFiler::remainingValues() const {
  if (!m_list) return 0;
  size_t count = 0;
  const vxResbuf* node = m_list->Current();
  for (node = node ? node->rbnext : nullptr; node; node = node->rbnext) ++count;
  return count;
}

bool vxDbXDataFiler::Appended(bool ok) {
  if (!ok) m_status = false;
  return m_status;
}

bool vxDbXDataFiler::writeString(const CString& value) {
  if (!m_list) return Appended(false);
  bool ok = m_list->AddString(kXdText, value);
  // A text of exactly one piece length would be joined with a following text
  // when read back; an empty piece after it ends the continuation.
  if (ok && value.GetLength() == kPieceLength) ok = m_list->AddString(kXdText, CString());
  return Appended(ok);
}

bool vxDbXDataFiler::writeHandle(const CString& value) {
  return Appended(m_list && m_list->AddString(kXdHandle, value));
}

bool vxDbXDataFiler::writeBool(bool value) { return Appended(m_list && m_list->AddShort(kXdShort, value ? 1 : 0)); }

bool vxDbXDataFiler::writeInt32(int32_t value) { return Appended(m_list && m_list->AddLong(kXdLong, value)); }

bool vxDbXDataFiler::writeInt16(int16_t value) { return Appended(m_list && m_list->AddShort(kXdShort, value)); }

bool vxDbXDataFiler::writeDouble(double value) { return Appended(m_list && m_list->AddDouble(kXdReal, value)); }

bool vxDbXDataFiler::writeFloat(float value) {
  return Appended(m_list && m_list->AddDouble(kXdReal, static_cast<double>(value)));
}

size_t GetXDataBinarySize(vxResbufList& list, const CString& appName) {
  size_t total = 0;
  for (const vxResbuf* n = FirstChunk(list, appName); n && n->restype == kXdBinary; n = n->rbnext)
    if (n->resval.rbinary.clen > 0) total += static_cast<size_t>(n->resval.rbinary.clen);
  return total;
}

bool ReadXDataBinary(vxResbufList& list, size_t bufferSize, void* buffer, const CString& appName, bool exact) {
  if (bufferSize == 0 || !buffer) return false;
  const vxResbuf* app = list.Find(kXdAppName);
  if (!app || TextOf(app).CompareNoCase(appName) != 0) return false;
  auto* out = static_cast<unsigned char*>(buffer);
  size_t used = 0;
  for (const vxResbuf* n = FirstChunk(list, appName); n && n->restype == kXdBinary; n = n->rbnext) {
    const short len = n->resval.rbinary.clen;
    if (len <= 0 || !n->resval.rbinary.buf) continue;
    if (static_cast<size_t>(len) > bufferSize - used) return false;
    std::memcpy(out + used, n->resval.rbinary.buf, static_cast<size_t>(len));
    used += static_cast<size_t>(len);
  }
  return exact ? used == bufferSize : used > 0;
}
