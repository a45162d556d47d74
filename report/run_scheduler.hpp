#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "io/writer.hpp"
#include "model/action.hpp"

namespace tarvik {

using ActionIterator = ActionList::const_iterator;

// Writes the actions [begin, end) into `out`; for the event section, their
// lines. Called on several threads at once, each time for other actions and
// with another writer.
using FormActions = std::function<void(ActionIterator begin, ActionIterator end, Writer& out)>;

// How the work is shared out.
struct RunShape {
  unsigned workers = 1;             // threads that form and write, the calling thread one of them
  std::size_t chunkActions = 2048;  // actions formed as one piece of work
};

// Forms the actions of the runs (run starts as ActionList::split gives them,
// then the end of the list) on shape.workers threads and writes what they
// form to `out` in list order, as though one thread had formed it all into
// `out`.
//
// Each run is walked once to cut it into chunks of shape.chunkActions; the
// threads take the chunks in list order, each forming into a buffer of its
// own, and only a few chunks ahead of the output: the lines in memory stay
// within a few of those buffers. When forming throws, the lines before it
// are written, nothing after it, and the error is raised here. Once `out`
// has been refused, nothing more is formed. Where no thread can be started,
// the calling thread does all the work.
void formRunsInOrder(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end,
                     const RunShape& shape, const FormActions& form);

}  // namespace tarvik
