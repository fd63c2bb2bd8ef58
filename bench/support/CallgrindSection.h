#pragma once

#include <valgrind/callgrind.h>

namespace bench {

// Marks the measured part of a benchmark for `bench/gate`: under callgrind started with
// --instr-atstart=no only the code run while a section lives is counted; outside valgrind it costs
// nothing. Set-up before the section (a boot, a drop) runs uninstrumented and fast.
class CallgrindSection {
public:
    CallgrindSection() { CALLGRIND_START_INSTRUMENTATION; }
    ~CallgrindSection() { CALLGRIND_STOP_INSTRUMENTATION; }
    CallgrindSection(const CallgrindSection&) = delete;
    CallgrindSection& operator=(const CallgrindSection&) = delete;
};

}  // namespace bench
