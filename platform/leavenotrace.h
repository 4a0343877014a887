#pragma once

// The program writes nothing but its printout, also where Qt and the libraries
// under it would. Call it first in main, before Qt starts a thread: it sets
// environment variables of the process.
//
// - When the desktop runs no session bus, none is started on demand: D-Bus
//   would start a daemon that outlives the program, with files in the home
//   and runtime folders.
// - Temporary files, the print spool among them, go to a private folder in
//   the runtime folder (or in TMPDIR, or /tmp, when there is none). Without a
//   runtime folder it stands in for one, so that Qt makes none.
// - That folder is removed when the program ends: on return from main, on
//   exit() (Qt's way out when the X server goes away), and on SIGTERM, SIGINT,
//   SIGHUP, SIGQUIT and SIGABRT (Qt's way out when there is no display at all),
//   which then end the program by their default action, as if it had none.
//   A signal that was ignored when the program started stays ignored.
// - Where the folder stands in for the runtime folder, a speech daemon started
//   on demand keeps its socket there: it is ended before the folder goes.
void LeaveNoTrace();

// Removes the private folder now, ending such a speech daemon first, as the end of the
// program would; for an exit handler that must not wait for Qt's own teardown. Safe to
// call again, and from a signal handler.
void RemovePrivateFolder() noexcept;
