// A library of the roof library's name that lacks its entry, for the tests.
extern "C" __attribute__((visibility("default"))) int somethingElse() { return 1; }
