#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "io/writer.hpp"
#include "model/action.hpp"

namespace tarvik {

using ActionIterator = ActionList::const_iterator;

// Writes the actions from `begin`, at most `most` of them and none from
// `end` on, into `out`, and returns where it stopped: for the event section,
// their lines. It stops early once `out` has been refused. Called on several
// threads at once, each time for other actions and with another writer.
using FormActions =
    std::function<ActionIterator(ActionIterator begin, ActionIterator end, std::size_t most, Writer& out)>;

// How the work is shared out.
struct RunShape {
  // Each run is one piece of work, however long: for runs that are short
  // already, as ActionList::split gives them when asked for enough.
  static constexpr std::size_t kWholeRuns = ~std::size_t{0};

  unsigned workers = 1;             // threads that form, the calling thread one of them
  std::size_t chunkActions = 2048;  // actions formed as one piece of work, or kWholeRuns
};

// Writes what `form` makes of the actions of the runs (run starts as
// ActionList::split gives them, then the end of the list) to `out`, in list
// order, exactly as the calling thread would alone, with up to
// shape.workers - 1 threads forming ahead of it.
//
// The runs are taken in chunks of shape.chunkActions, which helpers find by
// walking the runs (whole runs need no walk). The calling thread
// writes every line: the chunks a helper has formed it writes whole, the
// others it forms itself, so that it never waits for a helper, and whatever
// forming raises is raised on it, in its place in the list. Helpers form
// only a few chunks ahead, which bounds the lines held in memory. Once `out`
// has been refused, nothing more is formed.
void formRunsInOrder(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end,
                     const RunShape& shape, const FormActions& form);

}  // namespace tarvik
