package com.velmora.kestrow;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.SocketTimeoutException;
import java.net.URI;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Game-server requests. The exchange runs on a worker thread so the frame loop
 * never waits on the network; the reply goes back to the library on the engine
 * thread, with the call name it was sent under. A failed exchange (an HTTP error,
 * a refused or broken connection) delivers an empty reply under its call name, so
 * the library knows the request is no longer out; a time-out is reported as one.
 */
public final class RequestHandler {
    private static final int TIMEOUT_MILLIS = 15000;

    private static final ExecutorService worker = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "kestrow-requests");
        thread.setDaemon(true);  // a request in flight must not keep the host from ending
        return thread;
    });

    private RequestHandler() {}

    public static void sendRequestToServer(String body, String callName, String endpoint) {
        String server = DesktopSide.server();
        if (server.isEmpty()) {
            DesktopSide.log("request " + callName + " dropped: no server given");
            return;
        }
        String address = addressOnServer(server, endpoint);
        DesktopSide.requestStarted();
        worker.execute(() -> {
            try {
                exchange(address, body, callName);
            } finally {
                DesktopSide.requestFinished();
            }
        });
    }

    /**
     * The endpoint's path on the server given to the host: the library's endpoints
     * name the shipped server, the desktop talks to the one it was told.
     */
    static String addressOnServer(String server, String endpoint) {
        String path = endpoint == null ? "" : endpoint;
        try {
            URI uri = new URI(path);
            if (uri.getScheme() != null) {
                path = uri.getRawPath() == null ? "" : uri.getRawPath();
                if (uri.getRawQuery() != null) path += "?" + uri.getRawQuery();
            }
        } catch (Exception e) {
            // Not an address: take it as a path.
        }
        String base = server.endsWith("/") ? server.substring(0, server.length() - 1) : server;
        if (!path.isEmpty() && !path.startsWith("/")) path = "/" + path;
        return base + path;
    }

    private static void exchange(String address, String body, String callName) {
        HttpURLConnection connection = null;
        try {
            connection = (HttpURLConnection) new URL(address).openConnection();
            connection.setConnectTimeout(TIMEOUT_MILLIS);
            connection.setReadTimeout(TIMEOUT_MILLIS);
            connection.setRequestMethod("POST");
            connection.setDoOutput(true);
            connection.setRequestProperty("Content-Type", "application/json; charset=utf-8");
            byte[] bytes = (body == null ? "" : body).getBytes(StandardCharsets.UTF_8);
            connection.setFixedLengthStreamingMode(bytes.length);
            try (OutputStream out = connection.getOutputStream()) {
                out.write(bytes);
            }
            int status = connection.getResponseCode();
            if (status < 200 || status >= 300) {
                DesktopSide.log("request " + callName + " to " + address + " failed: HTTP " + status);
                deliverNoReply(callName);
                return;
            }
            String reply;
            try (InputStream in = connection.getInputStream()) {
                reply = readAll(in);
            }
            DesktopSide.log("request " + callName + " to " + address + " answered with " + reply.length() + " characters");
            DesktopSide.runOnEngineThread(() -> AppActivity.getServerResponseString(reply, callName));
        } catch (SocketTimeoutException e) {
            DesktopSide.log("request " + callName + " to " + address + " timed out");
            DesktopSide.runOnEngineThread(AppActivity::serverIsNotResponseOnLimitedTime);
        } catch (Exception e) {
            DesktopSide.log("request " + callName + " to " + address + " failed: " + e);
            deliverNoReply(callName);
        } finally {
            if (connection != null) connection.disconnect();
        }
    }

    private static void deliverNoReply(String callName) {
        DesktopSide.runOnEngineThread(() -> AppActivity.getServerResponseString("", callName));
    }

    private static String readAll(InputStream in) throws java.io.IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[8192];
        for (int n; (n = in.read(buffer)) > 0;) bytes.write(buffer, 0, n);
        return bytes.toString(StandardCharsets.UTF_8);
    }
}
