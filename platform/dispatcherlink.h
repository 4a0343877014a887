#pragma once

// speech-dispatcher reached on its socket directly, from any thread and never
// waiting on it: whether it still takes connections, and cancelling what a
// client of it was given when the thread that talks to it through libspeechd
// is stuck, or when the program ends.

// Whether something listens on the socket (a daemon too busy to accept counts).
bool TakesConnections(const char* socket);

// Cancels the speech of that client of the daemon on the socket: a connection
// of its own, the request written if the socket takes it, and closed. Safe in a
// signal handler.
void CancelClient(const char* socket, int client) noexcept;

// The clients whose speech the program's end cancels, as long as they are open.
void NoteClient(const char* socket, int client);
void ForgetClient(int client);
// Cancels them all, once; from then on no speech report is handed on
// (ProgramEnding). Safe in a signal handler.
void CancelNotedClients() noexcept;
bool ProgramEnding();
