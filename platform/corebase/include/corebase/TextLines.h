// A text file handed on line by line as it is read, so that a long file is never held whole.
#pragma once

#include <functional>

#include "afx/string.h"

#define CB_API __attribute__((visibility("default")))

namespace vxStrUtil {

// The lines of the file as readStringlistFromFile (SubStr.h) reads them, one call of `take` each,
// in order: a UTF-16 file (with its byte-order mark, as the system writes its lists) piece by
// piece; a file in another encoding is read whole first. False, having handed on the lines before,
// when the file cannot be read or is no valid text; readStringlistFromFile refuses such a file
// before handing on any.
CB_API bool forEachLineOfFile(const wchar_t* path, const std::function<void(const CString& line)>& take);
// The same until `take` returns false: the rest of the file is not read (true then).
CB_API bool forEachLineOfFileUntil(const wchar_t* path, const std::function<bool(const CString& line)>& take);

}  // namespace vxStrUtil
