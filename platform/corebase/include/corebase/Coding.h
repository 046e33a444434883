// The reversible coding of the installation's protected data files (".defx"): a mark, then every
// byte mixed with a value of its position. It hides the text from a casual look and nothing more;
// it is no encryption and holds no secret.
#pragma once

#include <string>

#include <afx/string.h>

// The coded bytes of `plain`.
std::string Codieren(const std::string& plain);
// The plain bytes of `coded`; false (and `plain` empty) when `coded` does not carry the mark.
bool Decodieren(const std::string& coded, std::string& plain);
// The files: the source coded or decoded into the target; false when the source cannot be read,
// is not coded (decoding) or the target cannot be written.
bool Codieren(const CString& source, const CString& target);
bool Decodieren(const CString& source, const CString& target);
// The decoded bytes of a coded file, in memory; false as for the file form.
bool DecodierenInSpeicher(const CString& source, std::string& plain);
