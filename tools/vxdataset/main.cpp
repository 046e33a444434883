// vxdataset: shows, reads values off and converts product data-set files, and
// runs the data-set library's self-check.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "afx/app.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "corebase/XmlUtils.h"
#include "tablestore/DataSet.h"
#include "tablestore/DataSetConversions.h"
#include "tablestore/DataSetMisc.h"

namespace {

// Each command handler takes the arguments after the command name and returns the exit status,
// which main passes on. Helpers hand an error text back to the handler, and the handler turns it
// into one message through fail. Text is UTF-8 on the command line and on output, and CString
// inside. The commands show and value share one path: read the set, check the id=number arguments
// against it, then narrow a slice or an interpolation one characteristic at a time. The command
// convert builds its whole result in memory before it touches the output folder.
const char kUsage[] =
    "usage: vxdataset <command> ...\n"
    "\n"
    "commands:\n"
    "  show <set.xml> [id=value ...]\n"
    "      the table of the data set, or of the slice with those characteristics\n"
    "      fixed at those support values (at most three left open)\n"
    "  value <set.xml> id=value ...\n"
    "      the value at that point, interpolated between the support values;\n"
    "      every characteristic must be given\n"
    "  convert <old.xml> <out.xml>\n"
    "      an older ventilation file (damper positions as \"setting\" elements) or\n"
    "      data sets of older versions brought to the current data sets; the\n"
    "      output never replaces the input and appears only when complete\n"
    "  selfcheck\n"
    "      the library's self-check\n"
    "\n"
    "options:\n"
    "  -h, --help     this text\n"
    "\n"
    "Exit status: 0 done; 1 failed (a message says why); 2 wrong usage.\n";

// Hands the given status back so that a caller can print and return in one statement: 0 with
// stdout for requested help, 2 with stderr for a wrong call.
int usage(FILE* to, int status) {
  std::fputs(kUsage, to);
  return status;
}

// Returns 1 for use in a return statement; wrong usage goes through usage instead.
int fail(const std::string& message) {
  std::fprintf(stderr, "vxdataset: %s\n", message.c_str());
  return 1;
}

std::string utf8(const CString& s) { return afx::EncodeUtf8(s.str()); }

CString wide(const std::string& s) { return CString(afx::NarrowToWide(s.c_str())); }

// Prints a text of the library with plain line ends.
void print(CString text) {
  text.Replace(L"\r\n", L"\n");
  std::fputs(utf8(text).c_str(), stdout);
}

// On false the error is set and the text must not be used. The file type is tested first, so a
// folder or a missing path ends here without an exception.
bool readText(const std::string& path, CString& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read " + path;
    return false;
  }
  if (!vxStrUtil::readStringBufferFromFile(wide(path), text)) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// A whole text as a number ("1e3", "-0.5"); false for anything else.
bool parseNumber(const std::string& text, double& value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  // White space after the number is accepted, anything else is not: "5 " passes, "5x" leaves the x
  // unread. An overflow such as "1e999" fails in the stream.
  return !text.empty() && in && (in >> std::ws).eof() && std::isfinite(value);
}

struct Fixed {
  CString id;
  double value;
};

// Appends in argument order and stops at the first bad argument, so out may be partly filled on
// false. The set is needed because an id it does not know is an error here, before any slice is
// made.
bool parseAssignments(const std::vector<std::string>& args, const CDataSet& set, std::vector<Fixed>& out,
                      std::string& error) {
  for (const auto& a : args) {
    const size_t eq = a.find('=');
    Fixed f;
    // The first "=" separates, so "a=b=3" fails as "b=3" is no number; "=3" fails for its empty
    // id.
    if (eq == std::string::npos || eq == 0 || !parseNumber(a.substr(eq + 1), f.value)) {
      error = "expected id=number, got \"" + a + "\"";
      return false;
    }
    f.id = wide(a.substr(0, eq));
    if (!set.getMerkmal(f.id)) {
      error = "the data set has no characteristic \"" + a.substr(0, eq) + "\"";
      return false;
    }
    out.push_back(f);
  }
  return true;
}

// The caller owns the set; null means that error holds the reason, either an unreadable file or
// content that is no data set.
std::unique_ptr<CDataSet> readSet(const std::string& path, std::string& error) {
  CString text;
  if (!readText(path, text, error)) return nullptr;
  std::unique_ptr<CDataSet> set(CDataSet::createViaXml(text));
  if (!set) error = path + " holds no valid data set";
  return set;
}

int show(const std::vector<std::string>& args) {
  if (args.empty()) return usage(stderr, 2);
  std::string error;
  auto set = readSet(args[0], error);
  if (!set) return fail(error);
  std::vector<Fixed> fixed;
  if (!parseAssignments({args.begin() + 1, args.end()}, *set, fixed, error)) return fail(error);
  // The slice is built from a bare pointer to the set; the set is declared earlier and so is
  // destroyed after it.
  CDataSubset slice(set.get());
  for (const auto& f : fixed) {
    // Only exact support values count here: with 0 and 90 stored, 45 is refused, whereas the value
    // command interpolates it.
    const int index = set->getIndexOfMerkmalAuspraegungByValue(f.id, f.value);
    if (index < 0) return fail(utf8(f.id) + " has no support value " + utf8(CString(std::to_wstring(f.value))));
    slice = slice.atIndex(f.id, index);
  }
  print(slice.getAsDebugString());
  return 0;
}

int value(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage(stderr, 2);
  std::string error;
  auto set = readSet(args[0], error);
  if (!set) return fail(error);
  std::vector<Fixed> fixed;
  if (!parseAssignments({args.begin() + 1, args.end()}, *set, fixed, error)) return fail(error);
  CDataSubsetInterpolation at(set.get());
  for (const auto& f : fixed) at = at.at(f.id, f.value);
  // Run before the value is taken, so that a characteristic left open is reported by its id. The
  // order of the arguments does not matter.
  for (int i = 0; i < set->getCountOfMerkmale(); ++i) {
    const CString id = set->getMerkmalAt(i)->id;
    bool given = false;
    for (const auto& f : fixed) given = given || f.id == id;
    if (!given) return fail("no value given for " + utf8(id));
  }
  const DataSetVarType v = at.getValue();
  if (v.getType() == eString) {
    // The library's answer for a text set without a value at this point; it must become exit
    // status 1 and not be printed as a result.
    if (v.getString() == L"ERROR!") return fail("a text set gives values only at its support values");
    std::printf("%s\n", utf8(v.getString()).c_str());
    return 0;
  }
  const double d = v.getDouble();
  // Magnitudes above 1e300, this one exact number and results that are not of type double all
  // count as no value.
  if (std::fabs(d) > 1e300 || d == -2.2250738585072014e-308 || v.getType() != eDouble)
    return fail("no value there: outside the support values or next to a cell without value");
  // The fewest digits (six at least) that give the same double back.
  char text[40];
  // Seventeen significant digits give back any finite double, so the loop ends with an exact text
  // at the latest there. 50 stops at six digits and prints "50"; 10 + 20 / 9 needs all seventeen.
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, d);
    if (std::strtod(text, nullptr) == d) break;
  }
  std::printf("%s\n", text);
  return 0;
}

// Data sets of older versions inside the text brought to the current ones;
// the text of the result, or empty when it holds no data set.
CString convertSets(const CString& text, bool& any) {
  // The caller has to test this flag and not the text: a root without a convertible data set still
  // yields a copy of itself.
  any = false;
  pugi::xml_document doc, out;
  if (!CPugiXmlUtils::readInViaXmlString(text, doc)) return CString();
  pugi::xml_node root = doc.document_element();
  // Takes the node through text into a data set, converts that in place and appends its new XML to
  // the parent. On false nothing was appended, so the caller can still copy the original node.
  auto converted = [&](const pugi::xml_node& node, pugi::xml_node parent) {
    std::ostringstream s;
    node.print(s, "", pugi::format_raw);
    std::unique_ptr<CDataSet> set(CDataSet::createViaXml(wide(s.str())));
    if (!set) return false;
    CDataSetConversions::convertDataSet(set.get());
    pugi::xml_document one;
    CPugiXmlUtils::readInViaXmlString(set->getAsXml(), one);
    // A deep copy, needed because the document it comes from ends with this call.
    parent.append_copy(one.document_element());
    any = true;
    return true;
  };
  if (!root) return CString();
  if (strcasecmp(root.name(), "dataSet") == 0) {
    if (!converted(root, out)) return CString();
  } else {
    pugi::xml_node wrapper = out.append_child(root.name());
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) wrapper.append_copy(a);
    // Keeps the order of all children. Comments, other elements and data sets that cannot be read
    // are copied unchanged; data sets deeper than the root's own children are not converted.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
      if (!(c.type() == pugi::node_element && strcasecmp(c.name(), "dataSet") == 0 && converted(c, wrapper)))
        wrapper.append_copy(c);
  }
  CString result = CPugiXmlUtils::xmlToString(out, true);
  result.Replace(L"\n", L"\r\n");
  return result;
}

int convert(const std::vector<std::string>& args) {
  if (args.size() != 2) return usage(stderr, 2);
  namespace fs = std::filesystem;
  const fs::path in(args[0]), outPath(args[1]);
  std::error_code ec;
  // Compares the files and not the spelling, so a link or another path to the input is caught too.
  // An output that does not exist yet cannot be the input.
  if (fs::exists(outPath, ec) && fs::equivalent(in, outPath, ec))
    return fail("the output " + args[1] + " is the input; choose another name");
  CString text;
  std::string error;
  if (!readText(args[0], text, error)) return fail(error);
  CDataSetMisc::convertOldXmlStructureToDataSetXml(text);
  bool any = false;
  const CString result = convertSets(text, any);
  if (!any) return fail(args[0] + " is neither an older ventilation file nor holds data sets");
  const fs::path folder = outPath.has_parent_path() ? outPath.parent_path() : fs::path(".");
  // Placed in the output's folder so that the rename stays within one file system and puts the
  // complete file in place in one step. For "new.xml" the template is "new.xml.XXXXXX"; mkstemp
  // writes the real name into temp.
  std::string temp = (folder / (outPath.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail("cannot write into " + folder.string() + ": " + std::strerror(errno));
  const std::string bytes = utf8(result);
  // A short write counts as a failure, as on a full disk.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  // The close stands first so that it runs even after a failed write; its own error counts as
  // well.
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    // A file from mkstemp is open to its owner only; this gives the output the usual read rights
    // for others.
    fs::permissions(
        temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
    fs::rename(temp, outPath, ec);
    ok = !ec;
  }
  if (!ok) {
    // Whatever stood under the output name before is still there, since only a successful rename
    // replaces it.
    fs::remove(temp, ec);
    return fail("cannot write " + args[1]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Looked for in every position and before the command, so "show -h" prints the help and reads no
  // file.
  for (const auto& a : args)
    if (a == "-h" || a == "--help") return usage(stdout, 0);
  if (args.empty()) return usage(stderr, 2);
  // Number output and strtod in the value command need the point as decimal sign.
  std::setlocale(LC_NUMERIC, "C");
  AfxWinInit();
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "show") return show(args);
  if (command == "value") return value(args);
  if (command == "convert") return convert(args);
  if (command == "selfcheck") {
    if (!args.empty()) return usage(stderr, 2);
    const CString report = CDataSet::debugPerformUnitTests();
    print(report);
    // One "[ ]" anywhere in the report makes the status 1; the report is printed either way.
    return report.Find(L"[ ]") >= 0 ? 1 : 0;
  }
  std::fprintf(stderr, "vxdataset: unknown command \"%s\"\n", command.c_str());
  return usage(stderr, 2);
}
