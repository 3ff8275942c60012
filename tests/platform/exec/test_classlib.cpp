// A class library whose class is a use counter: expunge is refused while
// the counter is not 0.
#include "platform/exec/class_library.h"
#include "platform/exec/exec.h"

#include "test_classlib.h"

extern "C" int orv_test_expunges;  // in the test program

namespace {

struct TestBase {
    // Must stay first: Open and Close cast the ClassLibrary pointer to TestBase.
    exec::ClassLibrary lib;
    LONG opens;
    LONG closes;
};

BOOL Init(exec::ClassLibrary* base) {
    // MEMF_CLEAR starts instances at 0, so a library without objects can be expunged.
    auto* c = static_cast<TestClass*>(exec::AllocVec(sizeof(TestClass), exec::MEMF_CLEAR));
    if (!c) return FALSE;
    base->cl_Class = c;
    return TRUE;
}

void Open(exec::ClassLibrary* base) { ++reinterpret_cast<TestBase*>(base)->opens; }
void Close(exec::ClassLibrary* base) { ++reinterpret_cast<TestBase*>(base)->closes; }

BOOL Expunge(exec::ClassLibrary* base) {
    auto* c = static_cast<TestClass*>(base->cl_Class);
    // Refuses before anything is freed, so live objects keep their class and a later call can try
    // again.
    if (c->instances != 0) return FALSE;
    exec::FreeVec(c);
    ++orv_test_expunges;
    return TRUE;
}

// Gives sizeof(TestBase), not the size of ClassLibrary, so that opens and closes have room behind
// lib.
const OrvClassLibraryEntry kEntry = {
    ORV_CLASS_LIBRARY_ABI, "testclass.gadget", 1, 7, "testclass 1.7 (14.12.2026)\r\n",
    sizeof(TestBase), Init, Open, Close, Expunge,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const OrvClassLibraryEntry* orvane_class_library(void) {
    return &kEntry;
}
