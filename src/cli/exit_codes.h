#pragma once

namespace tessera::cli {

// The exit codes every command shares; each command adds its own below 64.
inline constexpr int kUsageError = 64;   // the arguments are not what the command takes
inline constexpr int kNoSuchFolder = 66; // the folder named is not one
inline constexpr int kOutputFailed = 74; // the standard output could not be written
// Another program writes the configuration (the writing commands: compile,
// import-ede, import); nothing was written.
inline constexpr int kConfigurationBusy = 75;

} // namespace tessera::cli
