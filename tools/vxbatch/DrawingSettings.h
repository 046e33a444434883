// The drawing settings a user gives on the command line ("--set NAME=VALUE"): each medium's
// table of the settings its configuration dialog writes, the check of a given value against it,
// and the writing into the open drawing before the module starts, as the dialog's OK writes them.
#pragma once

#include <afx/string.h>

#include <vector>

class CADWrapper;

namespace vxbatch {

enum class Medium { Potable, Heating, Gas, Drainage };

struct DrawingSetting {
  enum class Kind { Integer, Real, Text };
  const wchar_t* name;  // the drawing variable, as the module reads it
  Kind kind;
  double lo, hi;            // the range of a number (both included)
  const wchar_t* unit;      // "" without one
  const wchar_t* meaning;   // one line for the docs and the messages
  const wchar_t* fallback;  // the module's default, as text
};

// Each medium's table, in its own source under settings/.
const std::vector<DrawingSetting>& PotableDrawingSettings();
const std::vector<DrawingSetting>& HeatingDrawingSettings();
const std::vector<DrawingSetting>& GasDrawingSettings();
const std::vector<DrawingSetting>& DrainageDrawingSettings();
const std::vector<DrawingSetting>& DrawingSettingsOf(Medium medium);
// "drinking water", "heating", … for messages; the medium of a command ("network", "heating", "gas",
// "drainage"); false for a command that reads no drawing settings.
const wchar_t* MediumName(Medium medium);
bool MediumOfCommand(const char* command, Medium& medium);

// One checked "--set": the setting's row and its value as text (numbers in the "C" notation).
struct SettingAssignment {
  const DrawingSetting* setting = nullptr;
  CString value;
  int integer = 0;
  double real = 0.0;
};

// Checks "NAME=VALUE" against the medium's table; empty when it holds (then `out` has it), else the
// message: no "=", unknown name (with the names the medium knows), empty value, a number that is
// not one (a comma decimal among them), a whole number expected, a value out of range.
CString CheckSetting(Medium medium, const CString& text, SettingAssignment& out);

// The run's settings, in the order given (a later one of the same name wins when written).
std::vector<SettingAssignment>& RunSettings();
// The run's medium for its settings.
Medium& RunSettingsMedium();
// The project data given by "--project" for the run's report, empty when none.
CString& RunProjectFile();
// Stores the values of the run's project data (each leaf of the tree) into the open drawing as the
// project dialog stores them, for the report's cover; without "--project" the project name says
// that none was given (`command` names the subcommand in that text). The reason when one cannot be
// read or written, else empty.
CString StoreRunProjectData(CADWrapper& cad, const wchar_t* command);

// Writes the run's settings into the open drawing with the medium's module type, each as its
// module's configuration dialog stores it; says each in the log. The reason when one cannot be
// written, else empty.
CString WriteRunSettings(CADWrapper& cad);

}  // namespace vxbatch
