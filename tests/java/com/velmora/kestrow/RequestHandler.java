package com.velmora.kestrow;

/** Stand-in for the app's game-server request class. */
public class RequestHandler {
    public static void sendRequestToServer(String body, String callName, String endpoint) { Recorder.call(body, callName, endpoint); }
}
