#include "cli/parser_arena.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>
#include <sys/mman.h>

namespace tessera::cli {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

struct Region {
    void* mapping = nullptr;
    std::size_t mappingSize = 0;
    char* begin = nullptr;
    std::size_t capacity = 0;
    std::atomic<std::size_t> used{0};
};

Region& region()
{
    static Region instance;
    return instance;
}

bool inRegion(const void* pointer)
{
    const Region& r = region();
    const auto at = reinterpret_cast<std::uintptr_t>(pointer);
    const auto begin = reinterpret_cast<std::uintptr_t>(r.begin);
    return r.begin && at >= begin && at - begin < r.capacity;
}

void* allocate(std::size_t size)
{
    Region& r = region();
    // Every pointer a distinct one, as malloc's are, even for no bytes.
    const std::size_t wanted = size == 0 ? 1 : size;
    const std::size_t rounded = (wanted + kAlignment - 1) & ~(kAlignment - 1);
    const std::size_t offset = r.used.fetch_add(rounded, std::memory_order_relaxed);
    if (rounded >= wanted && offset <= r.capacity && rounded <= r.capacity - offset) return r.begin + offset;
    return std::malloc(size);
}

// Memory of the region is reused by no one before the process ends.
void deallocate(void* pointer)
{
    if (!inRegion(pointer)) std::free(pointer);
}

} // namespace

bool useParserArena(std::size_t capacity)
{
    Region& r = region();
    if (r.begin) return true;
    // One huge page more, to start the region on a huge page's boundary.
    const std::size_t size = capacity + kHugePage;
    void* mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) return false;
    const auto start = (reinterpret_cast<std::uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
    r.mapping = mapping;
    r.mappingSize = size;
    r.begin = reinterpret_cast<char*>(start);
    r.capacity = capacity;
    r.used = 0;
    // Without transparent huge pages the region works all the same, page by page.
    ::madvise(r.begin, capacity, MADV_HUGEPAGE);
    pugi::set_memory_management_functions(allocate, deallocate);
    return true;
}

void stopParserArena()
{
    Region& r = region();
    if (!r.begin) return;
    pugi::set_memory_management_functions(std::malloc, std::free);
    ::munmap(r.mapping, r.mappingSize);
    r.mapping = nullptr;
    r.begin = nullptr;
    r.capacity = 0;
    r.used = 0;
}

} // namespace tessera::cli
