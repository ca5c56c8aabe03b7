#pragma once

namespace tessera {

// Hands the memory the program freed back to the system where the C
// library keeps it for later (glibc keeps a large freed heap in the
// process); elsewhere nothing to do.
void returnFreedMemory();

} // namespace tessera
