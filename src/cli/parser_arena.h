#pragma once

#include <cstddef>

// tessera-cli reads a configuration's files once and ends. Every small page
// of memory a process touches for the first time costs a page fault, and on
// a virtual machine a fault costs about 10 microseconds: the XML documents of
// the largest configuration (2 MB) touched page by page cost more than their
// parse. So the parser takes its memory from one region that the system backs
// with huge pages, handed out front to back and given back only at the end.
// Linux only (parser_arena_linux.cpp); elsewhere the parser keeps the
// ordinary allocator.
namespace tessera::cli {

inline constexpr std::size_t kParserArenaCapacity = std::size_t{32} << 20;

// Gives pugixml its memory from a region of capacity bytes (reserved, backed
// only where it is used); beyond it, from the ordinary allocator. False,
// with nothing changed, when the region cannot be reserved. Once, before any
// document exists.
bool useParserArena(std::size_t capacity = kParserArenaCapacity);

// The ordinary allocator again and the region released: for tests, once no
// document of the region is left.
void stopParserArena();

} // namespace tessera::cli
