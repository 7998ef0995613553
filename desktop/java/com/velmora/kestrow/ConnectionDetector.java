package com.velmora.kestrow;

/** Connectivity: the desktop is online exactly when a game server was given. */
public final class ConnectionDetector {
    private ConnectionDetector() {}

    public static boolean isConnectingToInternet() {
        return !DesktopSide.server().isEmpty();
    }
}
