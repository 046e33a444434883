// A module's replaceable answers (a writer, a question to the user) are an object in a slot of the
// module; a batch run or a test puts its own in place for a scope, and the one before comes back
// at the scope's end. The module keeps the slot to itself and derives its scope from this one.
#pragma once

template <class Hook>
class vxHookScope {
 public:
  vxHookScope(Hook*& slot, Hook& hook) : m_slot(slot), m_before(slot) { slot = &hook; }
  ~vxHookScope() { m_slot = m_before; }
  vxHookScope(const vxHookScope&) = delete;
  vxHookScope& operator=(const vxHookScope&) = delete;

 private:
  Hook*& m_slot;
  Hook* m_before;
};
