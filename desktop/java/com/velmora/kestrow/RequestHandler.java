package com.velmora.kestrow;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.SocketTimeoutException;
import java.net.URI;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Game-server requests. Each exchange runs on a worker thread of its own so the frame
 * loop never waits on the network and no slow exchange holds up another; the reply
 * goes back to the library on the engine thread, with the call name it was sent
 * under. A failed exchange (an HTTP error, a refused or broken connection) delivers an
 * empty reply under its call name, so the library knows the request is no longer out.
 *
 * Every exchange has a deadline for the whole of it, not only for each read: a server
 * that sends a byte now and then would otherwise hold it for ever. At the deadline the
 * connection is dropped, the time-out is reported and an empty reply is delivered
 * under the call name, whatever the worker is still blocked in.
 *
 * A reply is read up to a limit far above the largest real one: one announced over it
 * is refused before its body is read, one that runs past it is dropped there, and
 * either is a failed request (an empty reply under its call name). However long or
 * endless a server's reply, the VM holds no more of it than the limit.
 *
 * The answers of one call name reach the library in the order their requests went
 * out (the library pairs an upload's answer with the oldest upload of that name out);
 * answers of different names do not wait for each other.
 */
public final class RequestHandler {
    private static final int DEADLINE_MILLIS = 15000;

    /**
     * The most bytes a reply may bring; the library refuses a longer text too. The
     * largest real replies (a solution of a long game, a list of every bookmark) are a
     * small part of it.
     */
    static final int MAX_REPLY_BYTES = 4 * 1024 * 1024;

    /** A reply that announced, or reached, more than MAX_REPLY_BYTES. */
    static final class ReplyTooLong extends java.io.IOException {
        private static final long serialVersionUID = 1L;

        ReplyTooLong(String what) {
            super(what);
        }
    }

    private static final ExecutorService workers = Executors.newCachedThreadPool(work -> {
        Thread thread = new Thread(work, "kestrow-request");
        thread.setDaemon(true);  // a request in flight must not keep the host from ending
        return thread;
    });

    private static final ScheduledExecutorService deadlines = Executors.newSingleThreadScheduledExecutor(work -> {
        Thread thread = new Thread(work, "kestrow-request-deadlines");
        thread.setDaemon(true);
        return thread;
    });

    // The exchanges of each call name not yet delivered, oldest first; guarded by itself.
    private static final Map<String, ArrayDeque<Exchange>> undelivered = new HashMap<>();

    /** One request: its answer, once settled, and the connection to drop at its deadline. */
    private static final class Exchange {
        final String callName;
        final AtomicBoolean settled = new AtomicBoolean();
        volatile HttpURLConnection connection;
        Runnable[] answers;  // guarded by undelivered

        Exchange(String callName) {
            this.callName = callName;
        }
    }

    private RequestHandler() {}

    public static void sendRequestToServer(String body, String callName, String endpoint) {
        String server = DesktopSide.server();
        if (server.isEmpty()) {
            DesktopSide.log("request " + callName + " dropped: no server given");
            return;
        }
        String address = addressOnServer(server, endpoint);
        String name = callName == null ? "" : callName;
        Exchange exchange = new Exchange(name);
        DesktopSide.requestStarted();
        synchronized (undelivered) {
            undelivered.computeIfAbsent(name, key -> new ArrayDeque<>()).add(exchange);
        }
        int deadline = deadlineMillis();
        deadlines.schedule(() -> timeOut(exchange, address), deadline, TimeUnit.MILLISECONDS);
        workers.execute(() -> exchange(exchange, address, body, deadline));
    }

    /** The whole-exchange deadline; a run may shorten it (-Dkestrow.requestDeadlineMillis). */
    static int deadlineMillis() {
        try {
            int millis = Integer.parseInt(System.getProperty("kestrow.requestDeadlineMillis", ""));
            return millis > 0 ? millis : DEADLINE_MILLIS;
        } catch (NumberFormatException e) {
            return DEADLINE_MILLIS;
        }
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

    private static void exchange(Exchange exchange, String address, String body, int deadline) {
        String callName = exchange.callName;
        HttpURLConnection connection = null;
        try {
            connection = (HttpURLConnection) new URL(address).openConnection();
            exchange.connection = connection;
            if (exchange.settled.get()) return;  // the deadline came first
            connection.setConnectTimeout(deadline);
            connection.setReadTimeout(deadline);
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
                settle(exchange, noReply(callName));
                return;
            }
            long announced = connection.getContentLengthLong();
            if (announced > MAX_REPLY_BYTES)
                throw new ReplyTooLong("reply of " + announced + " bytes announced, over the limit of " + MAX_REPLY_BYTES);
            String reply;
            try (InputStream in = connection.getInputStream()) {
                reply = readAll(in, MAX_REPLY_BYTES);
            }
            if (exchange.settled.get()) return;
            DesktopSide.log("request " + callName + " to " + address + " answered with " + reply.length() + " characters");
            settle(exchange, () -> AppActivity.getServerResponseString(reply, callName));
        } catch (SocketTimeoutException e) {
            timeOut(exchange, address);
        } catch (Exception e) {
            if (exchange.settled.get()) return;  // dropped at the deadline
            DesktopSide.log("request " + callName + " to " + address + " failed: " + e);
            settle(exchange, noReply(callName));
        } finally {
            if (connection != null) connection.disconnect();
        }
    }

    // The deadline: the time-out is reported and the request is no longer out.
    private static void timeOut(Exchange exchange, String address) {
        if (exchange.settled.get()) return;
        String callName = exchange.callName;
        if (settle(exchange, AppActivity::serverIsNotResponseOnLimitedTime, noReply(callName)))
            DesktopSide.log("request " + callName + " to " + address + " timed out");
        // Dropping the connection wakes the worker's blocked read; it may wait for the
        // worker's hold on the connection, so not on the deadline thread.
        HttpURLConnection connection = exchange.connection;
        if (connection != null) workers.execute(connection::disconnect);
    }

    private static Runnable noReply(String callName) {
        return () -> AppActivity.getServerResponseString("", callName);
    }

    /**
     * Settles the exchange with its answers, once (false when it was settled before),
     * and hands the engine thread every answer of its call name now due, in order.
     */
    private static boolean settle(Exchange exchange, Runnable... answers) {
        if (!exchange.settled.compareAndSet(false, true)) return false;
        int delivered = 0;
        synchronized (undelivered) {
            exchange.answers = answers;
            ArrayDeque<Exchange> waiting = undelivered.get(exchange.callName);
            while (waiting != null && !waiting.isEmpty() && waiting.peekFirst().answers != null) {
                for (Runnable answer : waiting.pollFirst().answers) DesktopSide.runOnEngineThread(answer);
                ++delivered;
            }
            if (waiting != null && waiting.isEmpty()) undelivered.remove(exchange.callName);
        }
        for (int i = 0; i < delivered; ++i) DesktopSide.requestFinished();
        return true;
    }

    /** The whole stream as UTF-8 text; ReplyTooLong as soon as it passes the limit. */
    static String readAll(InputStream in, int limit) throws java.io.IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[8192];
        for (int n; (n = in.read(buffer)) > 0;) {
            if (n > limit - bytes.size()) throw new ReplyTooLong("reply over the limit of " + limit + " bytes");
            bytes.write(buffer, 0, n);
        }
        return bytes.toString(StandardCharsets.UTF_8);
    }
}
