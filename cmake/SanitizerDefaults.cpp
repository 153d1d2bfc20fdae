// Built into every executable of a sanitized build (KELVO_SANITIZE).
//
// The sanitizer runtime of GCC 12 (and LLVM up to 16) watches __tls_get_addr
// to learn where the dynamic TLS of loaded libraries lies. It takes a block
// whose address is 16 bytes past a page boundary for one with a glibc 2.19
// header and reads the two words before it as an address and a length. Since
// glibc 2.25 there is no such header: those words are the allocator's own, and
// the leak check at exit scans a wild range and dies ("Tracer caught signal
// 11"). A library opened with dlopen that has thread-local data (libjpeg,
// behind Qt's JPEG plug-in, is one) gets a small block from malloc; for the
// smallest blocks one placement in 128 lands on that offset, so the crash
// comes and goes with the allocations made before it, and a library update
// can bring it on every run.
//
// Those blocks come from malloc and the thread's vector of TLS blocks points
// to them, so the leak check reaches them without the interception: turning
// it off loses nothing. The environment's ASAN_OPTIONS still apply on top.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
