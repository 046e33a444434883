// Scopes of the CAD host's project transactions: only the outermost scope of
// each kind (plain transaction or transaction group) reaches the host.
#pragma once

// How a scope ends; any other value ends it without a host call.
enum TransactionEnd : int { kTransactionCommit = 0, kTransactionRollBack = 1 };

class CProjectTransaction {
 public:
  // endMode: a TransactionEnd, or any other value to end without a host call.
  CProjectTransaction(int endMode, bool group);
  ~CProjectTransaction();
  CProjectTransaction(const CProjectTransaction&) = delete;
  CProjectTransaction& operator=(const CProjectTransaction&) = delete;

  // A scope with the group flag set; the entry of every command opens one.
  static CProjectTransaction* beginGroup(int endMode);

  // Ends the scope once; `mode` replaces the construction's end mode. An
  // inner scope ended with roll back makes the outermost end of its kind
  // roll back instead of committing.
  void end(int mode, int hostFlag);

  // True when the host refused to start the outermost scope of this kind:
  // the caller must not change the drawing. Such a scope ends without a
  // host call.
  bool failed() const { return m_failed; }
  bool isActive() const { return m_active; }
  bool isGroup() const { return m_group; }

  // Open scopes of each kind in this module.
  static int plainDepth();
  static int groupDepth();

 private:
  bool m_group = false;
  bool m_active = false;
  int m_endMode = 0;
  bool m_failed = false;
};
