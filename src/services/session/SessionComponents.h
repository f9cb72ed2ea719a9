#pragma once

// A new play session: the game came back after a longer pause than the remote "session_delay".
namespace services {

// On an entity of its own in the first home scene of a process that starts a session; never
// removed, so it lasts until that home scene ends.
struct SessionStartComponent {};

// Whether the current home scene is the first of the process.
struct Session {
    inline static bool FirstOpenControl = false; // the first home scene of the process has started
    inline static bool HomeOpenedFirst = false;  // true during that first home scene only
};

} // namespace services
