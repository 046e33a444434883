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

// A module-wide setting (a switch, a percentage) behind its getter and setter, changed for a
// scope: the value found comes back at the scope's end, also when the code inside sets it again.
// Without a value the scope only keeps what it found.
template <class T, T (*Get)(), void (*Set)(T)>
class vxSettingScope {
 public:
  vxSettingScope() : m_before(Get()) {}
  explicit vxSettingScope(T value) : m_before(Get()) { Set(value); }
  ~vxSettingScope() { Set(m_before); }
  vxSettingScope(const vxSettingScope&) = delete;
  vxSettingScope& operator=(const vxSettingScope&) = delete;

 private:
  T m_before;
};
