// Writes slides and slide libraries byte by byte, in either byte order.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Builds a slide in memory as a growing byte vector: the constructor puts down the id, and each
// public method that appends data returns the object, so calls chain in file order. The records'
// 16-bit values pass through Word, which applies the byte order chosen at construction. Nothing
// checks that a slide is complete, so a test can leave out Header or End, or shorten the public
// bytes, to get a damaged file. SaveSlideLibrary joins several slides into one file.
class SlideBytes {
 public:
  explicit SlideBytes(bool bigEndian = false, const char* id = "AutoCAD Slide") : m_big(bigEndian) {
    char head[17] = {};
    std::strncpy(head, id, 13);
    head[13] = '\r';
    head[14] = '\n';
    head[15] = 0x1A;
    head[16] = 0;
    bytes.assign(head, head + 17);
  }
  SlideBytes& Header(std::uint16_t highX, std::uint16_t highY) {
    Byte(0x56);
    Byte(2);
    Word(highX);
    Word(highY);
    for (int i = 0; i < 4; ++i) Byte(0);  // aspect ratio, unused
    Word(0);                              // hardware fill
    if (m_big) {
      Byte(0x12);
      Byte(0x34);
    } else {
      Byte(0x34);
      Byte(0x12);
    }
    return *this;
  }
  SlideBytes& Vector(int fx, int fy, int tx, int ty) {
    Word(static_cast<std::uint16_t>(fx));
    Word(static_cast<std::uint16_t>(fy));
    Word(static_cast<std::uint16_t>(tx));
    Word(static_cast<std::uint16_t>(ty));
    return *this;
  }
  SlideBytes& Offset(int dx1, int dy1, int dx2, int dy2) {
    // The first distance shares its word with the marker 0xFB: Offset(20, 20, 30, -10) gives the
    // word 0xFB14 and then the bytes 14 1E F6, five bytes in all.
    Word(static_cast<std::uint16_t>(0xFB00 | static_cast<std::uint8_t>(dx1)));
    Byte(static_cast<std::uint8_t>(dy1));
    Byte(static_cast<std::uint8_t>(dx2));
    Byte(static_cast<std::uint8_t>(dy2));
    return *this;
  }
  SlideBytes& Common(int dx, int dy) {
    // Without the inner cast a negative distance would overwrite the marker: -5 must become 0xFB
    // to give 0xFEFB, while a plain OR would give 0xFFFB, which is a colour record.
    Word(static_cast<std::uint16_t>(0xFE00 | static_cast<std::uint8_t>(dx)));
    Byte(static_cast<std::uint8_t>(dy));
    return *this;
  }
  SlideBytes& Fill(int x, int y) {
    Word(0xFD00);
    Word(static_cast<std::uint16_t>(x));
    Word(static_cast<std::uint16_t>(y));
    return *this;
  }
  SlideBytes& Colour(int c) {
    Word(static_cast<std::uint16_t>(0xFF00 | c));
    return *this;
  }
  SlideBytes& Raw(std::uint16_t w) {
    Word(w);
    return *this;
  }
  SlideBytes& End() {
    Word(0xFC00);
    return *this;
  }
  void Save(const std::string& path) const {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::vector<std::uint8_t> bytes;

 private:
  void Byte(std::uint8_t b) { bytes.push_back(b); }
  void Word(std::uint16_t w) {
    if (m_big) {
      Byte(static_cast<std::uint8_t>(w >> 8));
      Byte(static_cast<std::uint8_t>(w & 0xFF));
    } else {
      Byte(static_cast<std::uint8_t>(w & 0xFF));
      Byte(static_cast<std::uint8_t>(w >> 8));
    }
  }
  bool m_big;
};

// A library: header, directory (name, address), an empty closing entry,
// then the slides. `cut` bytes are left off the end.
inline void SaveSlideLibrary(const std::string& path, const std::vector<std::pair<std::string, SlideBytes>>& slides,
                             size_t cut = 0) {
  std::vector<std::uint8_t> out(32, 0);
  const char id[] = "AutoCAD Slide Library 1.0\r\n\x1a";
  std::memcpy(out.data(), id, sizeof(id) - 1);
  // Slide data starts after the header, one entry per slide and the closing entry: with three
  // slides at 32 + 36 * 4 = 176.
  std::uint32_t address = static_cast<std::uint32_t>(32 + 36 * (slides.size() + 1));
  for (const auto& [name, slide] : slides) {
    std::uint8_t entry[36] = {};
    std::strncpy(reinterpret_cast<char*>(entry), name.c_str(), 31);
    // Addresses go out low byte first, even when the slides themselves are big-endian.
    for (int i = 0; i < 4; ++i) entry[32 + i] = static_cast<std::uint8_t>(address >> (8 * i));
    out.insert(out.end(), entry, entry + 36);
    address += static_cast<std::uint32_t>(slide.bytes.size());
  }
  out.insert(out.end(), 36, 0);
  for (const auto& [name, slide] : slides) out.insert(out.end(), slide.bytes.begin(), slide.bytes.end());
  // A cut as long as the file or longer leaves it empty; the plain unsigned difference would wrap
  // to a huge size.
  out.resize(out.size() > cut ? out.size() - cut : 0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}
