#pragma once

#include <cstddef>
#include <functional>

/// Fork and join on the pooled threads. The program's thread waits while the others work, so they may read
/// its state, as painting does, as long as nothing they call changes it.
namespace AllCores {

/// False on a pooled thread already, where waiting for the others could block them all, or with one thread.
bool CanShareOut();

/// Whether Qt paints a large fill of a pooled thread on that thread, and hands those of other threads to
/// the pooled ones. Qt up to 6.4 does; a later one may spread them over a pool of its own, from any thread.
bool QtFillsOnThePool();

/// Whether the calling thread runs parts too, or only waits for the pooled threads.
enum class Caller {
    Works,
    /// For painting. Where Qt fills on the pool, the caller only waits: its large fills would be handed to
    /// the pooled threads, busy with the other parts. Elsewhere every part runs on the calling thread, and
    /// Qt alone spreads the large fills, which our threads besides would outnumber the cores.
    Waits,
};

/// Runs `work` for each number below `count` on the pooled threads and, unless told otherwise, the calling
/// one, and waits for all of them. The numbers are handed out in rising order, one at a time, to whichever
/// thread is free. Where it cannot share out, and for a single part, all run on the calling thread, and an
/// exception ends the run there. Shared out, the first exception that a part throws is thrown again once
/// every part has ended.
void Run(std::size_t count, const std::function<void(std::size_t part)>& work, Caller caller = Caller::Works);

/// `Run` over the indices below `count`, handed out `perPart` at a time in rising order: one index alone is
/// too little work to be worth handing out.
void ForEach(std::size_t count, std::size_t perPart, const std::function<void(std::size_t index)>& work);

} // namespace AllCores
