#pragma once
// The run of the program from start-up to the end, in the order the shell defines.

namespace ormel {

/// Runs the application on the working directory: configuration, colour scheme, catalog, windows,
/// event loop, then catalog release and configuration write-back. Returns the exit status
/// (1 when the catalog cannot be loaded).
int RunApplication(int argc, char** argv);

}  // namespace ormel
