// Outside input as a message may show it: printable characters as they are,
// any other as \xNN (\uNNNN above U+00FF), at most `limit` characters and
// then "…". Bytes: well-formed UTF-8 of printable characters is kept, every
// other byte is shown as \xNN.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace afx {

std::wstring ShownText(std::wstring_view in, size_t limit = 40);
std::string ShownBytes(std::string_view in, size_t limit = 40);

}  // namespace afx
