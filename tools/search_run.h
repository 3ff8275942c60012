// What the quick and the advanced search share once the criteria are set:
// the result list made ready, the walk over the roots with the search's own
// progress window, and the hits shown.
#pragma once

#include <string>
#include <vector>

// A new tab for the results (SearchResultsNewTab) or the current list
// emptied; the list kind and path stay those the user looked at.
void PrepareSearchResultList();

// Searches each root in order and shows the hits, sorted, as the search
// result list; a root that cannot be searched is reported and ends the walk,
// Cancel ends it silently. false when the progress window did not open
// (nothing searched).
bool RunSearch(const std::vector<std::string>& roots);
