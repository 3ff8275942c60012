// Freeing that need not hold the main thread: a large table's frees, the
// join of threads that are ending anyway. One thread runs the releases in
// the order given.
#pragma once

#include <functional>

void ReleaseInBackground(std::function<void()> release);
// Waits until every release given so far has run (the end of the program,
// a test that counts what the heap holds).
void WaitForBackgroundReleases();
