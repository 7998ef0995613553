package com.velmora.kestrow;

import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.Condition;
import java.util.concurrent.locks.ReentrantLock;

/**
 * What the desktop host gives the app's Java classes in place of the phone: the
 * settings of this run, the engine-thread queue and the log.
 *
 * The library expects every native entry point to be called on its engine thread.
 * A phone queues such calls on the GL thread; here they wait in a queue that the
 * host's frame loop empties between frames, on the engine thread.
 */
public final class DesktopSide {
    private static final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();
    private static final ReentrantLock lock = new ReentrantLock();
    private static final Condition queued = lock.newCondition();
    private static int requestsInFlight = 0;  // guarded by lock

    private DesktopSide() {}

    /**
     * Loads the game library; the VM then runs its JNI_OnLoad, which starts the game.
     * The server given to the host is handed over before the first frame, so the
     * library's own downloads and the addresses it shares name that server too.
     */
    public static void loadLibrary(String path) {
        System.load(path);
        String server = server();
        if (!server.isEmpty()) AppActivity.setServerBase(server);
    }

    /** Language code from --lang, else the locale's language. */
    public static String language() {
        String lang = System.getProperty("kestrow.lang", "");
        if (lang.isEmpty()) lang = java.util.Locale.getDefault().getLanguage();
        return lang.isEmpty() ? "en" : lang;
    }

    /** What getGameModeValue answers (--game-mode). */
    public static int gameMode() {
        try {
            return Integer.parseInt(System.getProperty("kestrow.gameMode", "1"));
        } catch (NumberFormatException e) {
            return 1;
        }
    }

    /** The game server's base address (--server), "" when offline. */
    public static String server() {
        return System.getProperty("kestrow.server", "");
    }

    /** Queues work for the engine thread; any thread may call it. */
    public static void runOnEngineThread(Runnable work) {
        queue.add(work);
        lock.lock();
        try {
            queued.signalAll();
        } finally {
            lock.unlock();
        }
    }

    /**
     * Runs what was queued before this call, on the calling (engine) thread, and
     * returns how many ran. Work queued by that work waits for the next frame, so a
     * call that answers itself cannot keep a frame from ending.
     */
    public static int runPending() {
        int count = queue.size();
        int ran = 0;
        for (; ran < count; ++ran) {
            Runnable work = queue.poll();
            if (work == null) break;
            try {
                work.run();
            } catch (Throwable t) {
                // A native entry point the library does not have yet, or a fault in
                // the work: the frame loop goes on.
                log("engine-thread work failed: " + t);
            }
        }
        return ran;
    }

    /** Waits until something is queued or the time is up; true when something is. */
    public static boolean awaitPending(long millis) throws InterruptedException {
        return awaitUntil(() -> !queue.isEmpty(), millis);
    }

    /** A server exchange has started on a worker thread. */
    static void requestStarted() {
        lock.lock();
        try {
            ++requestsInFlight;
        } finally {
            lock.unlock();
        }
    }

    /** A server exchange is over; its answer, if any, is queued already. */
    static void requestFinished() {
        lock.lock();
        try {
            --requestsInFlight;
            queued.signalAll();
        } finally {
            lock.unlock();
        }
    }

    /**
     * Waits until no server exchange is under way or the time is up; true when none
     * is. The headless host waits so, to make the network take no game time.
     */
    public static boolean awaitRequests(long millis) throws InterruptedException {
        return awaitUntil(() -> requestsInFlight == 0, millis);
    }

    // Waits, under the lock, until the condition holds or the time is up.
    private static boolean awaitUntil(java.util.function.BooleanSupplier condition, long millis)
        throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(millis);
        lock.lock();
        try {
            while (!condition.getAsBoolean()) {
                long left = deadline - System.nanoTime();
                if (left <= 0) return false;
                queued.awaitNanos(left);
            }
            return true;
        } finally {
            lock.unlock();
        }
    }

    /** Writes one line to the platform log under the tag "java". */
    public static void log(String line) {
        try {
            nativeLog(line);
        } catch (UnsatisfiedLinkError e) {
            // No host registered the log (a bare VM): standard error will do.
            System.err.println("[java] " + line);
        }
    }

    /** Asks the host to turn the screen; it reports the new surface size afterwards. */
    static void requestOrientation(int orientation) {
        runOnEngineThread(() -> {
            try {
                nativeRequestOrientation(orientation);
            } catch (UnsatisfiedLinkError e) {
                log("changeScreenOrientation " + orientation + ": no host to turn the screen");
            }
        });
    }

    private static native void nativeLog(String line);

    private static native void nativeRequestOrientation(int orientation);
}
