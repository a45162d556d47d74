#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "io/writer.hpp"
#include "model/action.hpp"

namespace tarvik {

using ActionIterator = ActionList::const_iterator;

// Writes the actions from `begin` up to `end` into `out`: for the event
// section, their lines. It stops early once `out` has been refused. Called
// on several threads at once, each time for other actions and with another
// writer.
using FormActions = std::function<void(ActionIterator begin, ActionIterator end, Writer& out)>;

// Writes what `form` makes of the runs (run starts as ActionList::split
// gives them, then the end of the list) to `out`, in list order, exactly as
// the calling thread would alone, with up to `workers` - 1 threads forming
// runs ahead of it.
//
// The calling thread writes every line: the runs a helper has formed it
// writes whole, the others it forms itself, so that it never waits for a
// helper, and whatever forming raises is raised on it, in its place in the
// list. Helpers form only a few runs ahead, which bounds the lines held in
// memory: runs should be short, as split gives them when asked for enough.
// Once `out` has been refused, nothing more is formed.
//
// Memory that runs out costs only the help: a thread that cannot have it to
// form a run ahead stops, and the calling thread forms the rest. Only memory
// for the lines the calling thread forms itself raises std::bad_alloc, in
// its place, after the lines before it.
void formRunsInOrder(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end, unsigned workers,
                     const FormActions& form);

}  // namespace tarvik
