#pragma once

namespace tarvo::reports {

// A PDF of hundreds of pages passes many buffers of a few megabytes through the allocator.
// By default glibc maps each of them afresh and gives it back at once, so every page pays for
// zeroed memory and page faults (half the time of 500 traveller pages). Keeping such buffers
// in the heap, and not trimming it after each one, lets the next page reuse the memory.
// Called once at program start.
void keepLargeBuffersInHeap();

}  // namespace tarvo::reports
