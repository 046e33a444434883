/*
 * Keeps a device and a path per context number in one shared map; a context that isn't set reads
 * back as a default CHtPrinter.
 */
#include "calcbase/Printer.h"

#include <map>

namespace {
std::map<int, CHtPrinter>& Printers() {
  static std::map<int, CHtPrinter> printers;
  return printers;
}
}  // namespace

void htSetPrinter(int context, const CString& device, const CString& path) { Printers()[context] = {device, path}; }

CHtPrinter htGetPrinter(int context) {
  auto it = Printers().find(context);
  return it == Printers().end() ? CHtPrinter{} : it->second;
}

void htClearPrinters() { Printers().clear(); }
