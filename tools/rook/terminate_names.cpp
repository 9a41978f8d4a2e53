// Linked into rook's fully static build only (CMakeLists.txt). libstdc++'s
// default terminate handler names an uncaught exception's type through the
// ABI's demangler, and so a static binary carries the whole demangler: 47 KB,
// more than a tenth of rook. Here it declines every name, which the handler
// then shows as compiled ("St12length_error" for std::length_error), what()
// after it as ever. rook demangles nothing else, and a programming error is
// reported by the front itself before it aborts (argot/run/run.hpp), so its
// words are the same either way. Were the runtime ever to need the real
// demangler for something else, the link would fail on the name defined twice.
#include <cstddef>  // defines __GLIBCXX__ with libstdc++

#if defined(__GLIBCXX__)
#include <cxxabi.h>

// -2: not a name the demangler takes; the handler prints it unchanged.
extern "C" char* __cxa_demangle(const char*, char*, std::size_t*, int* status) {
    if (status != nullptr) *status = -2;
    return nullptr;
}
#endif
