// The reversible coding of protected data files: the mark "VXCODE1\n", then each byte XORed with a
// value of its position.
#include "corebase/Coding.h"

#include <fstream>
#include <iterator>

#include <afx/path.h>

namespace {

constexpr char kMark[] = "VXCODE1\n";
constexpr size_t kMarkLength = sizeof kMark - 1;

unsigned char Mix(size_t position) {
  const size_t p = position & 0xFFFF;
  return static_cast<unsigned char>((p * 131u + (p >> 8) * 7u + 89u) & 0xFFu);
}

std::string Mixed(const std::string& in, size_t from) {
  std::string out;
  out.reserve(in.size() - from);
  for (size_t i = from; i < in.size(); ++i)
    out.push_back(static_cast<char>(static_cast<unsigned char>(in[i]) ^ Mix(i - from)));
  return out;
}

bool ReadAll(const CString& path, std::string& bytes) {
  std::ifstream in(AfxNativePath(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const CString& path, const std::string& bytes) {
  std::ofstream out(AfxNativePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

std::string Codieren(const std::string& plain) { return kMark + Mixed(plain, 0); }

bool Decodieren(const std::string& coded, std::string& plain) {
  plain.clear();
  if (coded.compare(0, kMarkLength, kMark) != 0) return false;
  plain = Mixed(coded, kMarkLength);
  return true;
}

bool Codieren(const CString& source, const CString& target) {
  std::string plain;
  return ReadAll(source, plain) && WriteAll(target, Codieren(plain));
}

bool Decodieren(const CString& source, const CString& target) {
  std::string plain;
  return DecodierenInSpeicher(source, plain) && WriteAll(target, plain);
}

bool DecodierenInSpeicher(const CString& source, std::string& plain) {
  std::string coded;
  plain.clear();
  return ReadAll(source, coded) && Decodieren(coded, plain);
}
