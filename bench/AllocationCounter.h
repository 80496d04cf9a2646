#pragma once
// Heap allocations of the whole program, counted by replacements of the C allocation functions
// that forward to glibc's own. Everything that takes heap memory passes here: operator new (below)
// and the C libraries underneath (GMP's limbs, FreeType's glyphs, SDL). A realloc counts when it is
// asked for memory; freeing is not counted. It defines the replacements: include it in one source
// file of a program.
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace ovbench {
inline std::atomic<std::uint64_t> g_allocations{0};
// While set, called with the size of each counted allocation (e.g. to record its call stack).
inline std::atomic<void (*)(std::size_t)> g_allocationHook{nullptr};
inline std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

inline void CountAllocation(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (auto* hook = g_allocationHook.load(std::memory_order_relaxed)) hook(n);
}
}  // namespace ovbench

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    ovbench::CountAllocation(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t k, std::size_t n) {
    ovbench::CountAllocation(k * n);
    return __libc_calloc(k, n);
}
void* realloc(void* p, std::size_t n) {
    if (n) ovbench::CountAllocation(n);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t a, std::size_t n) {
    ovbench::CountAllocation(n);
    return __libc_memalign(a, n);
}
void* aligned_alloc(std::size_t a, std::size_t n) {
    ovbench::CountAllocation(n);
    return __libc_memalign(a, n);
}
int posix_memalign(void** out, std::size_t a, std::size_t n) {
    ovbench::CountAllocation(n);
    void* p = __libc_memalign(a, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}  // extern "C"

// operator new goes through the counted malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
