// Programmer-error checks: cheap tests for mistakes that would otherwise corrupt memory
// quietly (a dead handle dereferenced). On in Debug builds and wherever REEF_CHECKS=1 is
// defined (the sanitizer build sets it), compiled out of Release.
#pragma once

#ifndef REEF_CHECKS
#ifdef NDEBUG
#define REEF_CHECKS 0
#else
#define REEF_CHECKS 1
#endif
#endif
