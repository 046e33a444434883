// What a heating run asks of its surroundings: the design temperatures that an installation lacks
// (the module asks the user in its dialog), the writing of a component's label attribute data to
// its drawing element and the cross fitting of a pipe system. A batch run or a test puts its own
// answers in place for a scope.
#pragma once

#include <matdb/matdbtypes.h>
#include <netframework/HookScope.h>

class CRodeVuzeSystem;
class CWnd;
class vxNetBauteil;

class HzRunHooks {
 public:
  virtual ~HzRunHooks() = default;
  // True when the user gave the design temperatures (the dialog's OK).
  virtual bool askDesignTemperatures(CWnd* parent);
  // HzWriteLabelAttributeData: below 0 when the element refused the data.
  virtual int writeLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second);
  // The cross fitting of the pipe system for four connection articles (-1 found, 0 none): the
  // framework's CRodeVuzeSystem::FindDoppelAbzweig with variant 0.
  virtual int findCrossFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE wanted[4],
                               MATHANDLE found[4]);
};

// The hooks in place: the innermost scope's, else the module's own.
HzRunHooks& CurrentHzRunHooks();

// Puts hooks in place while it lasts; the ones before come back at its end.
class HzRunHooksScope : public vxHookScope<HzRunHooks> {
 public:
  explicit HzRunHooksScope(HzRunHooks& hooks);
};
