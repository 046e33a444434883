// The value of a single-line text, small in the object and in its block.
#include <cstring>
#include <new>

#include "arx/dbents.h"

namespace {

// A text value is held in one word, m_bits. Zero is the empty text, an odd word carries up to
// seven one-byte characters in itself, and any other even word is the address of an owned Block
// with its characters behind it. assign chooses the form, and the readers test for zero and then
// bit 0 before they go to the block.
bool TextValuePlain(wchar_t c) { return c >= 0x20 && c < 0x7F && c != L'^'; }

}  // namespace

void AcDbTextValue::release() {
  // Memory from new char[] has an even address, so a clear bit 0 in a word that is not zero means
  // an owned block.
  if (m_bits != 0 && (m_bits & 1) == 0) delete[] reinterpret_cast<char*>(m_bits);
  m_bits = 0;
}

void AcDbTextValue::assign(std::wstring_view text) {
  bool narrow = true, plain = true;
  for (wchar_t c : text) {
    if (static_cast<std::uint32_t>(c) > 0xFF) narrow = false;
    if (!TextValuePlain(c)) plain = false;
  }
  std::uintptr_t bits = 0;
  if (text.empty()) {
    bits = 0;
  } else if (narrow && text.size() <= 7) {
    // Bits 1 to 3 hold the length, bit 4 the plain flag, and the characters start at bit 8: L"DN"
    // gives 1 | 4 | 16 = 0x15, then 0x44 and 0x4E, so 0x4E4415.
    bits = 1 | text.size() << 1 | (plain ? 1u << 4 : 0u);
    for (size_t i = 0; i < text.size(); ++i)
      bits |= static_cast<std::uintptr_t>(static_cast<unsigned char>(text[i])) << (8 * (i + 1));
  } else {
    const size_t width = narrow ? 1 : sizeof(wchar_t);
    char* memory = new char[kBlockHead + text.size() * width];
    new (memory) Block{static_cast<std::uint32_t>(text.size()), static_cast<std::uint8_t>(!narrow),
                       static_cast<std::uint8_t>(plain)};
    char* chars = memory + kBlockHead;
    if (narrow)
      for (size_t i = 0; i < text.size(); ++i) chars[i] = static_cast<char>(static_cast<unsigned char>(text[i]));
    else
      std::memcpy(chars, text.data(), text.size() * sizeof(wchar_t));
    bits = reinterpret_cast<std::uintptr_t>(memory);
  }
  // The old block goes only once the new word is complete, so a throwing new leaves the old value
  // as it was.
  release();
  m_bits = bits;
}

void AcDbTextValue::copyFrom(const AcDbTextValue& o) {
  std::uintptr_t bits = o.m_bits;
  // Only a block needs duplicating, since two values with one address would both delete it.
  // Copying a value to itself works because release comes after the copy.
  if (bits != 0 && (bits & 1) == 0) {
    const Block* b = o.block();
    const size_t bytes = kBlockHead + b->size * (b->wide ? sizeof(wchar_t) : 1);
    char* memory = new char[bytes];
    std::memcpy(memory, b, bytes);
    bits = reinterpret_cast<std::uintptr_t>(memory);
  }
  release();
  m_bits = bits;
}

size_t AcDbTextValue::size() const {
  if (m_bits == 0) return 0;
  if (m_bits & 1) return (m_bits >> 1) & 7;
  return block()->size;
}

std::wstring AcDbTextValue::str() const {
  std::wstring text;
  if (m_bits == 0) return text;
  if (m_bits & 1) {
    const size_t n = (m_bits >> 1) & 7;
    text.resize(n);
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<wchar_t>((m_bits >> (8 * (i + 1))) & 0xFF);
    return text;
  }
  const Block* b = block();
  const char* chars = reinterpret_cast<const char*>(b) + kBlockHead;
  if (b->wide) {
    text.resize(b->size);
    std::memcpy(text.data(), chars, b->size * sizeof(wchar_t));
  } else {
    text.resize(b->size);
    // The step through unsigned char keeps 0x80 to 0xFF from being sign-extended.
    for (size_t i = 0; i < b->size; ++i) text[i] = static_cast<wchar_t>(static_cast<unsigned char>(chars[i]));
  }
  return text;
}

// On false, text is left untouched; the empty value also answers false. On true, the view points
// into scratch for an inline value and into this value's own block otherwise, so it must not
// outlive either, nor a later assign.
bool AcDbTextValue::plainAscii(std::string_view& text, char (&scratch)[8]) const {
  if (m_bits == 0) return false;
  if (m_bits & 1) {
    if (((m_bits >> 4) & 1) == 0) return false;
    const size_t n = (m_bits >> 1) & 7;
    for (size_t i = 0; i < n; ++i) scratch[i] = static_cast<char>((m_bits >> (8 * (i + 1))) & 0xFF);
    text = std::string_view(scratch, n);
    return true;
  }
  const Block* b = block();
  if (!b->plain) return false;
  text = std::string_view(reinterpret_cast<const char*>(b) + kBlockHead, b->size);
  return true;
}
