#pragma once

#include <string>

#include "server/ServerCalls.h"

// Where requests go. An endpoint address is a server's base (scheme, host and
// port, such as "http://host:8080") followed by a fixed path. No host is built
// into the game: the bases come from the build settings KESTROW_GAME_SERVER_BASE
// and KESTROW_LOGGING_SERVER_BASE (empty when unset), and a host may replace
// them at start-up (the desktop host does so from its --server option).

/// The fixed path of an endpoint ("/KestrowService/HomeServlet" for Home).
const char* endpointPath(ServerEndpoint endpoint);

/// The whole address handed over with a request: the endpoint's base, then its path.
std::string endpointAddress(ServerEndpoint endpoint);

/// The game server's base (home, statistics and leaderboard endpoints).
std::string getGameServerBase();
/// Replaces the game server's base; a trailing "/" is dropped.
void setGameServerBase(const std::string& base);

/// The logging server's base.
std::string getLoggingServerBase();
/// Replaces the logging server's base; a trailing "/" is dropped.
void setLoggingServerBase(const std::string& base);
