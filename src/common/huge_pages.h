#pragma once

#include <cstddef>

// Asks the kernel to back the array at data (bytes long) with huge pages where it can. A large
// array that is filled once — the entity lists of a drawing of a million entities — otherwise
// takes a page fault for every 4 KiB it touches, and on a virtual machine those faults cost more
// than reading the records. Only the whole huge pages inside the array are advised; elsewhere,
// and where the system has no such advice, it does nothing.
void AdviseHugePages(const void* data, std::size_t bytes);
