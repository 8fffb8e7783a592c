#pragma once
// Under the test runner an engine made without folders of its own keeps its
// data and cache in folders that belong to the test process, removed when
// the process ends.

namespace engine {

// Empties those folders, so that the next engine of the process starts as on
// a fresh install: for a test program that runs all its tests in one process.
// Does nothing while an engine lives or outside a test.
void EmptyTestFolders();

}  // namespace engine
