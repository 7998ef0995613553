/*
 * Builds request addresses from two replaceable server bases and fixed paths. Each base is a
 * function-local static, filled from its build setting on first use and overwritten by its setter,
 * so a change reaches only addresses built afterwards.
 */
#include "server/ServerEndpoints.h"

#include "build/BuildSettings.h"

namespace {

// A base given as "http://host:8080/" would otherwise make "//KestrowService".
std::string withoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string& gameServerBase() {
    static std::string base = withoutTrailingSlash(build::kGameServerBase);
    return base;
}

std::string& loggingServerBase() {
    static std::string base = withoutTrailingSlash(build::kLoggingServerBase);
    return base;
}

}  // namespace

const char* endpointPath(ServerEndpoint endpoint) {
    switch (endpoint) {
    case ServerEndpoint::Home:
        return "/KestrowService/HomeServlet";
    case ServerEndpoint::Statistics:
        return "/KestrowService/StatsServlet";
    // The server's own spelling of its leaderboard servlet.
    case ServerEndpoint::Leaderboard:
        return "/KestrowService/LeaderboardServler";
    case ServerEndpoint::Logging:
        return "/LoggingService/Logger";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string endpointAddress(ServerEndpoint endpoint) {
    // With an empty base the result is the bare path.
    const std::string& base = endpoint == ServerEndpoint::Logging ? loggingServerBase() : gameServerBase();
    return base + endpointPath(endpoint);
}

std::string getGameServerBase() { return gameServerBase(); }
void setGameServerBase(const std::string& base) { gameServerBase() = withoutTrailingSlash(base); }

std::string getLoggingServerBase() { return loggingServerBase(); }
void setLoggingServerBase(const std::string& base) { loggingServerBase() = withoutTrailingSlash(base); }
